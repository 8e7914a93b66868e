// Game control asking a real opening library through the adapter: a known position is
// answered without a search, mapped onto the board as it stands, and the depth gate
// follows the options game control holds.
#include <gtest/gtest.h>

#include <set>

#include "core/symmetry.h"
#include "game/library_adapter.h"
#include "library/errors.h"
#include "tests/game/spiel_fixture.h"

namespace orvane {
namespace {

using test::SpielTest;

class BibliothekSpielTest : public SpielTest {
  public:
    BibliothekSpielTest() {
        spiel.Bibliothek = &adapter;
        spiel.Zufall = [](int) { return 0; };
    }

    // Calculates the position after `position` (colour `farbe` to move at move number
    // `nummer`) with the real search and stores the result at `tiefe` under a free
    // canonical rC root in its segment.
    void Berechne(const TZug& position, int nummer, TFarbe farbe, int tiefe) {
        engine.StepRoutine(2, position, nummer, farbe, false, false, false);
        ASSERT_TRUE(engine.ErgebnisVorhanden);
        *ply = engine.ErgebnisStep;
        ply->STDenkTiefe = tiefe;
        const int k = int(BibSegmentVon(position.BrettNachZug));
        if (k == 0) {
            bib.StartEintraegeAnlegen();
        } else {
            TBibZug wurzel{};
            wurzel.Zug = position;
            wurzel.BibVon = wurzel.BibBis = -1;
            wurzel.BibZuBerechnen = wurzel.Frei = true;
            wurzel.rSC = TrSC::rC;
            bib.BibSegmente[k].BibZuege.push_back(wurzel);
        }
        bib.AddBibi(position, *ply);
        const auto& segment = bib.BibSegmente[k].BibZuege;
        ASSERT_TRUE(segment[k == 0 ? 0 : segment.size() - 1].BibBerechnet);
        engine.GenZuegeZaehler = 0;
        engine.ErgebnisVorhanden = false;
    }

    Bibliothek bib;
    BibliothekAdapter adapter{bib, spiel.Optionen};
    std::unique_ptr<TStep> ply = std::make_unique<TStep>();
};

TEST_F(BibliothekSpielTest, AKnownPositionIsPlayedWithoutSearchingAndOnlyWhenTheOptionIsOn) {
    Berechne(TZug{}, 1, TFarbe::clWeiss, 6);
    spiel.Optionen.Denktiefe = 6;

    spiel.SeitentauschKlick(); // the computer plays white and moves first
    spiel.DenkeKlick();
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_EQ(engine.GenZuegeZaehler, 0u) << "the library answered; no search ran";
    EXPECT_EQ(spiel.SpielZuege[1].Spieler, TSpieler::csComputer);
    EXPECT_EQ(spiel.SpielZuege[1].Zug.Wertung.PunktWertGes, ply->Zuege[1].Wertung.PunktWertGes)
        << "one of the library's best moves is played";
    EXPECT_EQ(engine.ErgebnisStep.ZuegeAnzahl, 24);

    spiel.Optionen.BibliothekVerwenden = false;
    spiel.NeuesSpiel();
    spiel.SeitentauschKlick();
    spiel.DenkeKlick();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_GT(engine.GenZuegeZaehler, 0u) << "without the library the computer searches";
}

TEST_F(BibliothekSpielTest, AnEntryStoredAsTheMirrorImageAnswersWithMovesOfTheActualBoard) {
    // White's a1 is stored as its mirror image g1; after a person's a1 the computer's
    // reply comes from that entry, mirrored back.
    Eingeben("a1");
    TZug bild = spiel.StellungVon(2);
    TransformiereZug(bild, Spiegeln);
    ASSERT_NE(bild.BrettNachZug.SteineZiehend, spiel.StellungVon(2).BrettNachZug.SteineZiehend);
    Berechne(bild, 2, TFarbe::clSchwarz, 6);
    spiel.Optionen.Denktiefe = 4;

    spiel.DenkeKlick();
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 2);
    EXPECT_EQ(engine.GenZuegeZaehler, 0u);
    const TZug& gespielt = spiel.SpielZuege[2].Zug;
    std::set<Bitboard> besteGespiegelt;
    for (int i = 1; i <= Engine::AnzahlBesteZuege(*ply); ++i)
        besteGespiegelt.insert(Spiegeln(ply->Zuege[i].NachPosition));
    EXPECT_TRUE(besteGespiegelt.count(gespielt.NachPosition));
    EXPECT_EQ(spiel.SpielZuege[2].VorDemZug.BrettNachZug.SteineZiehend,
              spiel.StellungVon(2).BrettNachZug.SteineStehend)
        << "the position before the move is the actual one, turned over";

    // The move is one the rules list for the actual position, with its resulting board.
    TStep& auswahl = *this->auswahl;
    ListeLegaleZuege(engine, spiel.StellungVon(2), 2, TFarbe::clSchwarz, auswahl);
    const int i =
        FindeZug(auswahl, {gespielt.VonPosition, gespielt.NachPosition, gespielt.EntfStein});
    ASSERT_GT(i, 0);
    EXPECT_EQ(auswahl.Zuege[i].BrettNachZug.SteineZiehend, gespielt.BrettNachZug.SteineZiehend);
    EXPECT_EQ(auswahl.Zuege[i].BrettNachZug.SteineStehend, gespielt.BrettNachZug.SteineStehend);
}

TEST_F(BibliothekSpielTest, TheDepthGateFollowsTheOptions) {
    Berechne(TZug{}, 1, TFarbe::clWeiss, 11);
    struct Fall {
        const char* name;
        int autoGroup; // 0 fixed depth, above 0 a thinking time
        int denktiefe;
        bool bibDenkTiefe;
        int bibSE;
        bool antwortet;
    };
    const Fall faelle[] = {
        {"fixed depth below the entry", 0, 10, true, 16, true},
        {"fixed depth equal to the entry", 0, 11, true, 16, true},
        {"fixed depth above the entry", 0, 12, false, 2, false},
        {"thinking time, BibSE equal to the entry", 3, 16, true, 11, true},
        {"thinking time, BibSE above the entry", 1, 2, true, 12, false},
        {"thinking time without the depth check box", 6, 16, false, 16, true},
    };
    auto mem = std::make_unique<TStep>();
    for (const Fall& f : faelle) {
        spiel.Optionen.AutoGroupIndex = f.autoGroup;
        spiel.Optionen.Denktiefe = f.denktiefe;
        spiel.Optionen.BibDenkTiefe = f.bibDenkTiefe;
        spiel.Optionen.BibSE = f.bibSE;
        EXPECT_EQ(adapter.GenMemStep(*mem, TZug{}), f.antwortet) << f.name;
    }
}

TEST_F(BibliothekSpielTest, AnInconsistentPositionIsReportedAndNothingIsPlayed) {
    Berechne(TZug{}, 1, TFarbe::clWeiss, 11);
    spiel.Optionen.AutoGroupIndex = 0;
    spiel.Optionen.Denktiefe = 2;
    spiel.StartZug.BrettNachZug.VerloreneSteineStehend = 1; // lost a stone never placed
    spiel.SeitentauschKlick();
    spiel.DenkeKlick();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    ASSERT_FALSE(port.meldungen.empty());
    EXPECT_EQ(port.meldungen.back(), "Plausifehler #01");
}

} // namespace
} // namespace orvane
