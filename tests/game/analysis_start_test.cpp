// Handing the editor's setup to the play page: the start record with sides exchanged,
// the question before a game with moves is replaced, and a computer move from the setup.
#include <gtest/gtest.h>

#include "game/analysis_start.h"
#include "game/setup_position.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {
constexpr TFarbe W = TFarbe::clWeiss;
constexpr TFarbe S = TFarbe::clSchwarz;
} // namespace

TEST(AnalyseStartZug, ExchangesTheSidesWhenTheSetupsMovingSideIsToMove) {
    // Setup with black as its moving side: 3 white stones placed 9, 5 black placed 8.
    const TZug setup = Stellung(Punkte("a1 d1 g1"), Punkte("b2 d2 f2 f4 f6"), 9, 8, W);
    ASSERT_EQ(setup.BrettNachZug.SteineZiehend, Punkte("b2 d2 f2 f4 f6"));

    // Black to move: the record is turned so that white (opposite of black) is its moving
    // side; only the position fields change.
    TZug start{};
    start.Nr = 7;
    start.ZugOhneZarke = 5;
    AnalyseStartZug(setup, S, S, start);
    EXPECT_TRUE(start.BrettNachZug ==
                Stellung(Punkte("a1 d1 g1"), Punkte("b2 d2 f2 f4 f6"), 9, 8, S).BrettNachZug);
    EXPECT_EQ(start.Nr, 7);
    EXPECT_EQ(start.ZugOhneZarke, 5);

    // White to move: the setup record as it is.
    AnalyseStartZug(setup, S, W, start);
    EXPECT_TRUE(start.BrettNachZug == setup.BrettNachZug);
    EXPECT_EQ(start.Nr, 0);
}

class AnalyseStart : public SpielTest {
  protected:
    // The editor holds 4 white and 4 black stones, all placed: both may move.
    void SetUp() override {
        spiel.Optionen.BibliothekVerwenden = false;
        spiel.NewNullZug = Stellung(Punkte("a1 d1 g1 a4"), Punkte("b2 d2 f2 f4"), 0, 0, W);
        spiel.NewNullZugFrb = S;
        spiel.PlatzierteWeiss = 9;
        spiel.PlatzierteSchwarz = 9;
    }
};

TEST_F(AnalyseStart, AnsweringNoLeavesTheGameAndItsColoursUntouched) {
    spiel.Optionen.AutomatischeZugziehung = false;
    Eingeben("d1");
    Eingeben("b2");
    const TZug startVorher = spiel.StartZug;
    port.antworten = {false};

    EXPECT_FALSE(AnalyseStarten(spiel, S));
    EXPECT_EQ(port.fragen, std::vector<std::string>{"Spiel überschreiben ?"});
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 2);
    EXPECT_EQ(spiel.ZugNummer, 3);
    EXPECT_EQ(spiel.StartFarbe, W);
    EXPECT_EQ(spiel.ComputerFarbe, S);
    EXPECT_TRUE(spiel.StartZug.BrettNachZug == startVorher.BrettNachZug);
}

TEST_F(AnalyseStart, StartsTheSetupWithTheComputerToMoveWaitingForDenke) {
    for (TFarbe c : {W, S}) {
        SCOPED_TRACE(c == W ? "white" : "black");
        port.fragen.clear();
        const int aktivierungen = port.aktivierungen;
        ASSERT_TRUE(AnalyseStarten(spiel, c));
        EXPECT_TRUE(port.fragen.empty()); // the game holds no moves
        EXPECT_EQ(spiel.StartFarbe, c);
        EXPECT_EQ(spiel.ComputerFarbe, c);
        EXPECT_EQ(spiel.FarbeAmZug, c);
        EXPECT_EQ(spiel.ZugNummer, 1);
        EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
        EXPECT_EQ(port.zeilen, 2);
        EXPECT_EQ(port.aktivierungen, aktivierungen + 1);
        // The start record shows c's stones on its standing side (c is to move).
        const TBrett& b = spiel.StartZug.BrettNachZug;
        EXPECT_EQ(b.SteineStehend, c == W ? Punkte("a1 d1 g1 a4") : Punkte("b2 d2 f2 f4"));
        EXPECT_EQ(b.GesetzteSteineStehend, 9);
        EXPECT_EQ(b.VerloreneSteineStehend, 5);
        EXPECT_EQ(b.SpielPhaseStehend, TSpielPhase::spZiehen);
        EXPECT_TRUE(IstPlausibel(b));
        // The computer waits for "Denke"; the board is blocked.
        EXPECT_TRUE(port.seite.DenkeAktiv);
        EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Gesperrt);
        EXPECT_FALSE(port.seite.ZiehAktiv);
        EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    }
}

TEST_F(AnalyseStart, DenkePlaysALegalMoveOfTheColourToMoveFromTheSetup) {
    AnalyseOptionenSetzen(spiel);
    EXPECT_EQ(spiel.Optionen.Denktiefe, 12);
    EXPECT_EQ(spiel.Optionen.AutoGroupIndex, 0);
    EXPECT_TRUE(engine.Einstellungen.CBVoll);
    spiel.Optionen.Denktiefe = 2; // keep the test fast
    ASSERT_TRUE(AnalyseStarten(spiel, S));
    spiel.DenkeKlick();

    ASSERT_EQ(spiel.SpielZuegeAnzahl, 1);
    const TSpielZug& e = spiel.SpielZuege[1];
    EXPECT_EQ(e.Farbe, S);
    EXPECT_EQ(e.Spieler, TSpieler::csComputer);
    // A black move of the moving phase, from one of black's setup stones.
    EXPECT_NE(e.Zug.VonPosition & Punkte("b2 d2 f2 f4"), 0);
    EXPECT_EQ(e.Zug.BrettNachZug.GesetzteSteineZiehend, 9);
    EXPECT_EQ(spiel.FarbeAmZug, W);
}

TEST_F(AnalyseStart, RefusesAColourTheEditorDoesNotLetMove) {
    spiel.PlatzierteWeiss = 4;
    spiel.PlatzierteSchwarz = 4; // placing 4/4: only white may move
    EXPECT_FALSE(AnalyseStarten(spiel, S));
    EXPECT_EQ(spiel.ComputerFarbe, S);
    EXPECT_EQ(spiel.StartFarbe, W);
    EXPECT_TRUE(AnalyseStarten(spiel, W));
}

// A result computed for the replaced game at move 1 must not be playable with "Zieh".
TEST_F(AnalyseStart, DropsAResultOfTheReplacedGame) {
    engine.ErgebnisVorhanden = true;
    engine.MemStep.STZugNummer = 1;
    engine.MemStep.STFarbeZiehend = W;
    ASSERT_TRUE(AnalyseStarten(spiel, W));
    EXPECT_FALSE(engine.ErgebnisVorhanden);
    EXPECT_FALSE(port.seite.ZiehAktiv);
}
