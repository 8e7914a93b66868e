// The strong search with the database: at a covered position it never chooses a move that
// changes the database's value (the shortest win, the longest loss, a drawing move of a
// draw), and a unit that is missing is reported once and searched instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "db/knowledge.h"
#include "db_fixture.h"
#include "engine/strong/search.h"
#include "tests/engine/engine_fixture.h"

using namespace orvane;
using namespace orvane::db;
using namespace orvane::db::testing;

namespace {

class SucheMitDatenbank : public orvane::testing::EngineTest {
  protected:
    std::unique_ptr<StarkeSuche> suche = std::make_unique<StarkeSuche>(engine, 1, 4);

    const TZug& Gewaehlt(const TZug& stellung, int tiefe) {
        SuchAuftrag a;
        a.Grenzen.Tiefe = tiefe;
        a.Zug = stellung;
        a.ZugNummer = 1;
        a.Farbe = TFarbe::clWeiss;
        a.Stumm = true;
        suche->Suche(a);
        return engine.ErgebnisStep.Zuege[1];
    }
};

TEST_F(SucheMitDatenbank, ChoosesAMoveThatKeepsTheDatabaseValue) {
    const DatenbankWissen wissen(KleineEinheiten(), 40);
    suche->SetzeWissen(&wissen);
    suche->Einstellungen.Endspiel = false; // the database alone
    engine.Einstellungen.RemisGrenze = 40;
    const Datenbank& db = wissen.Db();
    int geprueft = 0;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 3}, {3, 4}, {4, 3}}) {
        // A few positions of every kind and distance of this sector.
        std::map<std::pair<int, int>, int> gesehen;
        const SektorIndex& ix = SektorIndex::Von(x, y);
        for (uint64_t i = 0; i < ix.Anzahl(); i += 7) {
            if (!ix.IstKanonisch(i)) continue;
            Bitboard z, s;
            ix.Stellung(i, z, s);
            for (int32_t c : {0, 30}) {
                const Wert w = db.Bewerten(z, s, c);
                if (gesehen[{int(w.art), w.distanz}]++ >= 2) continue;
                const TZug stellung = StellungNachZug(s, z, 9, 9, c);
                const TZug& zug = Gewaehlt(stellung, 2);
                Datenbank::ZugWert zw{
                    zug.VonPosition, zug.NachPosition, zug.EntfStein, zug.ErgibtZarke, {}};
                Wert gespielt;
                ASSERT_TRUE(db.ZugBewerten(z, s, c, zw, gespielt));
                std::vector<Datenbank::ZugWert> zuege;
                ASSERT_TRUE(db.Zuege(z, s, c, zuege));
                EXPECT_EQ(gespielt.art, w.art) << x << "/" << y << " index " << i << " C " << c;
                if (w.art != Wert::Art::remis) {
                    EXPECT_EQ(gespielt, zuege.front().wert) << "the database's best, index " << i;
                }
                ++geprueft;
            }
        }
    }
    EXPECT_GT(geprueft, 40);
}

TEST_F(SucheMitDatenbank, AMissingUnitIsReportedOnceAndSearched) {
    // Only {3,4}: a mill of the four stones leads into {3,3}, which is missing.
    const std::string ordner = NeuerOrdner("ohne-3-3");
    std::filesystem::copy_file(EinheitPfad(KleineEinheiten(), 40, {3, 4}),
                               EinheitPfad(ordner, 40, {3, 4}));
    SammelReporter meldungen;
    const DatenbankWissen wissen(ordner, 40, &meldungen);
    suche->SetzeWissen(&wissen);
    engine.Einstellungen.RemisGrenze = 40;
    // Four stones to move that can close a mill at once.
    const TZug stellung = orvane::testing::Stellung("g7 d7 b6", "a1 d1 c3 f4", 9, 9);
    for (int i = 0; i < 2; ++i) {
        const TZug& zug = Gewaehlt(stellung, 3);
        EXPECT_NE(zug.NachPosition, 0);
    }
    ASSERT_EQ(meldungen.meldungen.size(), 1u);
    EXPECT_NE(meldungen.meldungen[0].find(EinheitPfad(ordner, 40, {3, 3})), std::string::npos)
        << meldungen.meldungen[0];
    EXPECT_NE(meldungen.meldungen[0].find("fehlt"), std::string::npos);
}

} // namespace
