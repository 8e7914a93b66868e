// The game analysis with the database: in the moving phase a move is a blunder exactly
// when it changes the database's value for its mover, whatever the search thought.
#include <gtest/gtest.h>

#include <memory>

#include "cli/db_json.h"
#include "db/knowledge.h"
#include "db_fixture.h"
#include "game/game_analysis.h"
#include "game/game_setup.h"
#include "game/position_thinker.h"

using namespace orvane;
using namespace orvane::db;
using namespace orvane::db::testing;

namespace {

// A search that sees nothing: every position and every move is worth 0 points.
class BlinderDenker final : public PositionsDenker {
  public:
    bool Denke(const DenkAuftrag& a, DenkAntwort& antwort) override {
        antwort.Wert = {};
        antwort.GespielterWert = a.Gespielt ? std::optional<Bewertung>(Bewertung{}) : std::nullopt;
        antwort.Tiefe = 1;
        return true;
    }
};

TEST(AnalyseMitDatenbank, ABlunderIsExactlyAMoveThatChangesTheDatabaseValue) {
    const DatenbankWissen wissen(KleineEinheiten(), 40);
    const Datenbank& db = wissen.Db();
    // Three white stones to move against four: won for White.
    const std::string aufstellung = "W:a1,d1,g4 B:d7,e4,b4,f2 PW:9 PB:9 T:w";
    StummerReporter reporter;
    Partie partie(reporter);
    partie.engine.Einstellungen.RemisGrenze = 40;
    StelleAuf(partie, aufstellung);
    // White throws the win away, Black answers with its best, White keeps what is left.
    std::vector<Wert::Art> soll;
    std::vector<bool> patzer;
    for (int zug = 0; zug < 3; ++zug) {
        const StarkStellung p = StarkAusZug(partie.Stellung(), partie.AmZug());
        const Wert vorher = db.Bewerten(p.z, p.s, p.ohneZarke);
        ASSERT_NE(vorher.art, Wert::Art::unbekannt);
        if (zug == 0) {
            ASSERT_EQ(vorher.art, Wert::Art::sieg);
        }
        std::vector<Datenbank::ZugWert> zuege;
        ASSERT_TRUE(db.Zuege(p.z, p.s, p.ohneZarke, zuege));
        // The first move: the best one that does not win; then the best move.
        const Datenbank::ZugWert* wahl = &zuege.front();
        for (const auto& z : zuege)
            if (zug == 0 && z.wert.art != Wert::Art::sieg) {
                wahl = &z;
                break;
            }
        patzer.push_back(wahl->wert.art != vorher.art);
        SpieleZuege(partie, cli::DatenbankZugText(*wahl));
    }
    ASSERT_TRUE(patzer[0]);
    PartieAnalyse analyse;
    analyse.SetzeWissen(&wissen);
    analyse.Beginne(partie.spiel);
    BlinderDenker denker;
    while (analyse.NaechsteStellung(partie.spiel, denker)) {
    }
    ASSERT_TRUE(analyse.Fertig());
    for (int k = 1; k <= 3; ++k) {
        const ZugAnalyse z = analyse.Zug(k);
        EXPECT_TRUE(z.Bewertet) << k;
        EXPECT_EQ(z.Marke == Markierung::Patzer, patzer[std::size_t(k - 1)]) << "move " << k;
        EXPECT_NE(z.Marke, Markierung::Fehler) << "no mistakes between exact values";
        EXPECT_TRUE(analyse.Stellung(k).Exakt);
    }
    // The annotation carries the exact value: White has a forced result or a draw.
    const std::string eval = EvalKommando(*analyse.WertFuerWeiss(1), 1000);
    EXPECT_EQ(eval.rfind("[%eval #", 0), 0u) << eval;
    // Without the database the blind search marks nothing.
    PartieAnalyse ohne;
    ohne.Beginne(partie.spiel);
    while (ohne.NaechsteStellung(partie.spiel, denker)) {
    }
    EXPECT_EQ(ohne.Zug(1).Marke, Markierung::Keine);
}

} // namespace
