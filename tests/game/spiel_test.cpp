/*
 * Runs the game control of Spiel against a real engine and checks what reaches a recording window
 * port. A test sets options or a start position, presses a button handler or enters a move through
 * the fixture, and reads the outcome from the game record and from the last page, messages,
 * questions and beeps the port kept. Page values change only with a refresh, so tests that write
 * fields directly call SpielAktualisieren themselves before relying on the page. Scripted answers
 * must be in place before the action that asks. Doubles for the library and the search share the
 * fixture's engine, and two tests build a second Spiel on it with their own port.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/analysis_start.h"
#include "game/game_file.h"
#include "game/move_list.h"
#include "game/spiel_file.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// White to move closes the mill a1 d1 g1 with g4-g1 against black's three stones.
TZug WeissGewinntMitZarke() {
    // All stones are placed and white has four, so it moves along lines instead of jumping. The
    // capture takes black from 3 stones to 2, which ends the game.
    return Stellung(Punkte("a1 d1 g4 b2"), Punkte("d7 f6 c5"), 9, 9, TFarbe::clWeiss);
}

// White to move with four stones on the outer corners, each shut in by black.
TZug WeissBlockiert() {
    // The corners touch only d1, g4, d7 and a4, all black; d3 is a spare stone. White needs at
    // least four stones here, because with three it could jump and would not be blocked.
    return Stellung(Punkte("a1 g1 g7 a7"), Punkte("d1 g4 d7 a4 d3"), 9, 9, TFarbe::clWeiss);
}

// A library that answers with the legal moves of the position, the first three of them
// valued equal and best.
class TestBibliothek : public BibliothekAbfrage {
  public:
    // Keeps only a reference, so the engine must outlive this object.
    explicit TestBibliothek(Engine& e) : engine_(e) {}
    // Returning true means a hit. Move number and colour come from the members below and not from
    // the position, so a test asking about another move than white's first must set them
    // beforehand.
    bool GenMemStep(TStep& memStep, const TZug& position) override {
        ++anfragen;
        TStep& s = memStep;
        ListeLegaleZuege(engine_, position, zugNummer, farbe, s);
        for (int i = 1; i <= s.ZuegeAnzahl; ++i) {
            // Entries 4, 7 and 9 tie at 900, while the others stay far below, e.g. entry 5 gets
            // 105 and entry 24 gets 124. The tie gives the random choice exactly three candidates.
            double w = i == 4 || i == 7 || i == 9 ? 900 : 100 + i;
            s.Zuege[i].Wertung = {TZugResZiehend::rsZarke, 0, w, w};
            s.Zuege[i].BEWERTET = true;
        }
        s.STZugNummer = zugNummer;
        s.STFarbeZiehend = farbe;
        // Left nonzero on purpose: the library test expects 0 after the move, which holds only if
        // the caller resets the counter after the lookup.
        engine_.GenZuegeZaehler = 12345; // the lookup's own listing must not count
        return true;
    }
    // Lets a test prove that the library was asked once, or not again after the option is switched
    // off.
    int anfragen = 0;
    int zugNummer = 1;
    TFarbe farbe = TFarbe::clWeiss;

  private:
    Engine& engine_;
};

// A search that notes the request it gets and then fails, so one double shows both what game
// control passes on and how it recovers. It also counts how often it is told of a new game.
class FehlerSuche : public SuchVerfahren {
  public:
    explicit FehlerSuche(Engine& e) : engine_(e) {}
    void NeuesSpiel() override { ++neueSpiele; }
    uint64_t Zuege() const override { return 0; }
    double PunkteJeStein() const override { return 1; }
    int tiefe = 0, zugNummer = 0, neueSpiele = 0;
    TFarbe farbe = TFarbe::clWeiss;
    // Starts as true so that a later false proves Suchen ran and overwrote it.
    bool zeit = false, stumm = true;
    int64_t ms = 0;

  protected:
    Engine& SuchEngine() override { return engine_; }
    // Copies everything before throwing, since nothing after the throw would run and the tests
    // read these fields once the error has been handled.
    void Suchen(const SuchAuftrag& a) override {
        tiefe = a.Grenzen.Tiefe;
        zugNummer = a.ZugNummer;
        farbe = a.Farbe;
        // Read from the engine's budget and not from the request, so the budget has to be set up
        // before the search is called.
        zeit = engine_.Budget().Zeitvorgabe;
        ms = a.Grenzen.DenkzeitMs;
        // Either flag alone makes this true; the test's false therefore rules out both.
        stumm = a.Stumm || a.VolleTiefe;
        // The test compares this text with the message shown, so the two must stay identical.
        throw SuchFehler("rsNil in Steproutine gefunden");
    }

  private:
    Engine& engine_;
};

} // namespace

TEST_F(SpielTest, AtStartWhitePlaysAgainstTheComputersBlack) {
    spiel.SpielAktualisieren();
    // A reference, not a copy: it follows the next refresh. The checks for the first page must
    // therefore stand before the second SpielAktualisieren.
    const SpielSeite& s = port.seite;
    EXPECT_EQ(s.FarbeAmZug, TFarbe::clWeiss);
    EXPECT_TRUE(s.WeissAmZugSichtbar);
    EXPECT_FALSE(s.SchwarzAmZugSichtbar);
    EXPECT_EQ(s.RahmenWeiss, RahmenFarbe::Gelb);
    EXPECT_EQ(s.RahmenSchwarz, RahmenFarbe::Silber);
    EXPECT_EQ(s.RahmenComputer, TFarbe::clSchwarz);
    EXPECT_EQ(s.RahmenSpieler, TFarbe::clWeiss);
    EXPECT_EQ(s.Eingabe, BrettEingabe::Offen);
    EXPECT_TRUE(s.EingabeStarten);
    EXPECT_FALSE(s.DenkeAktiv);
    EXPECT_FALSE(s.StopAktiv);
    EXPECT_FALSE(s.ZiehAktiv);
    EXPECT_TRUE(s.NeuesSpielAktiv && s.SeitentauschAktiv && s.ZurueckAktiv);
    EXPECT_EQ(s.AblageWeiss, 9);
    EXPECT_EQ(s.AblageSchwarz, 9);
    // The fixture selects search by depth, which is why the depth label and its edit field are
    // expected here.
    EXPECT_EQ(s.TiefeLabel, "Denktiefe in Zügen:");
    EXPECT_TRUE(s.TiefeEditSichtbar);

    // The input is started once per position.
    spiel.SpielAktualisieren();
    EXPECT_FALSE(port.seite.EingabeStarten);

    // Item 3 switches to a time limit, so the label names the seconds and the depth field
    // disappears.
    spiel.DenkModusKlick(3);
    EXPECT_EQ(port.seite.TiefeLabel, "Computer Denkzeit: 10 Sek.");
    EXPECT_FALSE(port.seite.TiefeEditSichtbar);
}

// The port calls the refresh again from inside the refresh. Without a guard in SpielAktualisieren
// the two would call each other without end.
TEST_F(SpielTest, TheRefreshIgnoresCallsWhileItRuns) {
    struct WiederPort : AufzeichnenderPort {
        Spiel* spiel = nullptr;
        void SpielSeiteZeigen(const SpielSeite& s) override {
            AufzeichnenderPort::SpielSeiteZeigen(s);
            spiel->SpielAktualisieren(); // e.g. from an event handled during the listing
        }
    } wieder;
    Spiel s2(engine, wieder);
    // The port has to exist before the game that uses it, so the pointer can only be filled in
    // now; a page shown earlier would go through a null pointer.
    wieder.spiel = &s2;
    s2.SpielAktualisieren();
    EXPECT_EQ(wieder.aktualisierungen, 1);
    // A second refresh from outside must count again, which shows that the guard is released when
    // the first one returns.
    s2.SpielAktualisieren();
    EXPECT_EQ(wieder.aktualisierungen, 2);
}

// Taking over the side to move does not make the computer play by itself: the board is locked and
// the record stays empty until Denke is pressed.
TEST_F(SpielTest, SideSwapWaitsForDenke) {
    spiel.SpielAktualisieren();
    spiel.SeitentauschKlick();
    EXPECT_EQ(spiel.ComputerFarbe, TFarbe::clWeiss);
    EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Gesperrt);
    EXPECT_TRUE(port.seite.DenkeAktiv);
    EXPECT_EQ(port.seite.RahmenComputer, TFarbe::clWeiss);
    EXPECT_EQ(port.seite.RahmenSp2, TFarbe::clWeiss);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);

    spiel.DenkeKlick();
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_EQ(spiel.SpielZuege[1].Spieler, TSpieler::csComputer);
    EXPECT_EQ(spiel.SpielZuege[1].Farbe, TFarbe::clWeiss);
    EXPECT_EQ(port.pieptoene, 1);
    EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Offen); // black's turn, the person's
    EXPECT_TRUE(port.seite.EingabeStarten);
    // Nine stones less the one just placed.
    EXPECT_EQ(port.seite.AblageWeiss, 8);
    EXPECT_TRUE(port.meldungen.empty());
    EXPECT_TRUE(reporter.meldungen.empty());
}

TEST_F(SpielTest, APersonsMoveLeadsToTheReplyOnlyWithAutomaticMoves) {
    for (bool automatisch : {false, true}) {
        SCOPED_TRACE(automatisch);
        // The second pass replaces a game that already has moves, which accounts for the single
        // question expected at the end; the first pass starts on an empty record.
        spiel.NeuesSpiel();
        // The port adds up beeps over both passes, so each pass has to start from zero.
        port.pieptoene = 0;
        spiel.Optionen.AutomatischeZugziehung = automatisch;
        Eingeben("d1");
        ASSERT_EQ(spiel.SpielZuegeAnzahl, automatisch ? 2 : 1);
        EXPECT_EQ(spiel.SpielZuege[1].Spieler, TSpieler::csHuman);
        EXPECT_EQ(port.pieptoene, automatisch ? 1 : 0);
        EXPECT_EQ(port.seite.DenkeAktiv, !automatisch);
        EXPECT_EQ(port.seite.Eingabe, automatisch ? BrettEingabe::Offen : BrettEingabe::Gesperrt);
        if (automatisch) {
            EXPECT_EQ(spiel.SpielZuege[2].Spieler, TSpieler::csComputer);
            EXPECT_EQ(spiel.ZugNummer, 3);
        }
    }
    EXPECT_TRUE(port.meldungen.empty());
    EXPECT_EQ(port.fragen, std::vector<std::string>{"Spiel überschreiben ?"});
}

TEST_F(SpielTest, AGameEndingMoveShowsItsResultOnceAndStartsNoSearch) {
    // Written straight into the game, so the refresh on the next line is needed to bring the page
    // in step.
    spiel.StartZug = WeissGewinntMitZarke();
    spiel.SpielAktualisieren();
    Eingeben("g4-g1xd7");
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_EQ(port.meldungen, std::vector<std::string>{"Weiß gewinnt durch Zarke."});
    EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Gesperrt);
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, 2).Text, "Weiß gewinnt");

    // "Denke" (black, the computer, is to move) only repeats the result.
    EXPECT_TRUE(port.seite.DenkeAktiv);
    spiel.DenkeKlick();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 1);
    // One message from the winning move and one from Denke; the unchanged move count shows that
    // the second press did not search.
    EXPECT_EQ(port.meldungen, std::vector<std::string>(2, "Weiß gewinnt durch Zarke."));
}

TEST_F(SpielTest, ABlockedComputerReportsTheBlockade) {
    spiel.StartZug = WeissBlockiert();
    // Denke plays for the computer, so the blocked side must be the computer's.
    spiel.ComputerFarbe = TFarbe::clWeiss;
    spiel.SpielAktualisieren();
    spiel.DenkeKlick();
    EXPECT_EQ(port.meldungen, std::vector<std::string>{
                                  "Für Weiß sind keine Züge verfügbar. Schwarz blockiert Weiß."});
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    // Leaving early for lack of moves must still end the search state and enable the library
    // buttons again, or the window would stay locked.
    EXPECT_FALSE(engine.SucheLaeuft);
    EXPECT_TRUE(port.bibKnoepfeAktiv);
}

TEST_F(SpielTest, MovingInsideTheRecordAsksBeforeOverwriting) {
    spiel.Optionen.SpVsSp = true; // two people enter ten moves
    for (int i = 0; i < 10; ++i)
        ErsterZug();
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 10);
    spiel.Optionen.SpVsSp = false;
    spiel.Optionen.AutomatischeZugziehung = false;
    // Going to move 2 shows the position after it, so the next move to enter is number 3 and
    // entries 3 to 10 are at stake.
    GeheZuZug(spiel, 2);
    ASSERT_EQ(spiel.ZugNummer, 3);
    // A copy, because the entry itself is what a wrongly accepted move would overwrite.
    const TSpielZug dritter = spiel.SpielZuege[3];

    port.antworten = {false};
    Eingeben("c5");
    EXPECT_EQ(port.fragen, std::vector<std::string>{"Zug überschreiben ?"});
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 10);
    EXPECT_EQ(spiel.ZugNummer, 3);
    EXPECT_EQ(spiel.SpielZuege[3].Zug.NachPosition, dritter.Zug.NachPosition);

    port.antworten = {true};
    Eingeben("c5");
    // Accepting replaces entry 3 and drops 4 to 10, as they no longer follow from the position.
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 3);
    EXPECT_EQ(spiel.ZugNummer, 4);
    EXPECT_EQ(spiel.SpielZuege[3].Zug.NachPosition, Punkte("c5"));
    // Three moves give 5 rows; the new game test expects 2 for an empty record.
    EXPECT_EQ(port.zeilen, 5);

    // The computer thinking inside the record asks as well.
    GeheZuZug(spiel, 1);
    // Questions pile up in the port, so the earlier one must go before the exact comparison. After
    // move 1 it is black's turn, the computer's, and Denke may act.
    port.fragen.clear();
    port.antworten = {false};
    spiel.DenkeKlick();
    EXPECT_EQ(port.fragen, std::vector<std::string>{"Zug überschreiben ?"});
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 3);
}

TEST_F(SpielTest, PlayerVersusPlayerNeverBeepsNorThinks) {
    spiel.SpielerGegenSpielerKlick(true);
    EXPECT_EQ(port.aktivierungen, 1);
    EXPECT_TRUE(port.seite.SpVsSp);
    EXPECT_EQ(port.seite.InfoPanelTitel, "Spieler gegen Spieler");
    EXPECT_FALSE(port.seite.InfoFelderSichtbar);
    for (int i = 0; i < 6; ++i) {
        ErsterZug();
        EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Offen);
    }
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 6);
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(spiel.SpielZuege[b].Spieler,
                  b % 2 ? TSpieler::csHuman : TSpieler::csComputer); // black is ComputerFarbe
    EXPECT_EQ(port.pieptoene, 0);
    EXPECT_FALSE(engine.ErgebnisVorhanden);

    spiel.SpielerGegenSpielerKlick(false);
    EXPECT_EQ(port.seite.InfoPanelTitel, "");
    EXPECT_TRUE(port.seite.InfoFelderSichtbar);
}

TEST_F(SpielTest, TheDrawOptionSetsTheLimitOfMovesWithoutAMill) {
    struct Fall {
        int item;
        int32_t grenze;
        const char* meldung; // nullptr: the move does not draw
    };
    // The option counts full moves while the engine counts half-moves, so 20 moves become a limit
    // of 40. Item 0 switches the rule off with -1.
    const Fall faelle[] = {
        {0, -1, nullptr},
        {1, 40, "Remis durch 20. Zug ohne Zarke."},
        {2, 60, "Remis durch 30. Zug ohne Zarke."},
        {3, 100, "Remis durch 50. Zug ohne Zarke."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.item);
        spiel.NeuesSpiel();
        port.meldungen.clear();
        spiel.RemisGroupKlick(f.item);
        EXPECT_EQ(engine.Einstellungen.RemisGrenze, f.grenze);
        // One half-move short of the limit in force (the longest, when it is off).
        spiel.StartZug =
            Stellung(Punkte("a1 g1 b6 e4"), Punkte("d1 f2 d6 c4"), 9, 9, TFarbe::clWeiss);
        // For item 1 the count starts at 39 and the quiet move b6-b4 brings it to 40, a draw. With
        // the rule off it goes from 99 to 100, which would reach even the longest limit, and still
        // nothing may be reported.
        spiel.StartZug.ZugOhneZarke = (f.grenze > 0 ? f.grenze : 100) - 1;
        // Keeps the computer from replying, so that every message comes from the entered move.
        spiel.Optionen.AutomatischeZugziehung = false;
        spiel.SpielAktualisieren();
        Eingeben("b6-b4");
        if (f.meldung) {
            EXPECT_EQ(port.meldungen, std::vector<std::string>{f.meldung});
            EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Gesperrt);
        } else {
            EXPECT_TRUE(port.meldungen.empty());
        }
    }
}

TEST_F(SpielTest, StoppedSearchPlaysNothingUntilZieh) {
    spiel.Optionen.Denktiefe = 3;
    spiel.SeitentauschKlick();
    SpielSeite waehrend;
    // Runs inside DenkeKlick, while the search is still working. The page is copied there because
    // later refreshes overwrite port.seite.
    anzeige.beiErgebnis = [&] { // Stop pressed once a first result exists
        waehrend = port.seite;
        spiel.StopKlick();
    };
    spiel.DenkeKlick();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    // The stop request must be cleared after the search, otherwise it could cut short the next
    // one.
    EXPECT_FALSE(engine.Abbruch);
    EXPECT_FALSE(spiel.ZugAusgefuehrt);
    EXPECT_TRUE(port.seite.ZiehAktiv);
    EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Gesperrt);
    // While searching: only Stop is enabled, "Zieh" is left to the search.
    EXPECT_TRUE(waehrend.StopAktiv);
    EXPECT_FALSE(waehrend.DenkeAktiv || waehrend.NeuesSpielAktiv || waehrend.SeitentauschAktiv ||
                 waehrend.ZurueckAktiv);
    EXPECT_FALSE(waehrend.ZiehAendern);
    EXPECT_EQ(waehrend.Eingabe, BrettEingabe::Gesperrt);

    // Removed first, so that nothing presses Stop again while the kept result is being played.
    anzeige.beiErgebnis = nullptr;
    spiel.ZiehKlick();
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_EQ(spiel.SpielZuege[1].Spieler, TSpieler::csComputer);
    EXPECT_FALSE(port.seite.ZiehAktiv);
    spiel.ZiehKlick(); // a result is played once
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 1);
}

TEST_F(SpielTest, ZiehStaysDisabledOnceTheGameMovedOn) {
    spiel.Optionen.Denktiefe = 3;
    spiel.SeitentauschKlick();
    anzeige.beiErgebnis = [&] { spiel.StopKlick(); };
    spiel.DenkeKlick();
    ASSERT_TRUE(port.seite.ZiehAktiv);
    // The kept result is a move for the computer's side. After the swap the same colour belongs to
    // the person, so the button is disabled and a direct ZiehKlick must do nothing either.
    spiel.SeitentauschKlick(); // now the person is to move in this position
    EXPECT_FALSE(port.seite.ZiehAktiv);
    spiel.ZiehKlick();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
}

TEST_F(SpielTest, ALibraryHitPlaysWithoutSearching) {
    TestBibliothek bib(engine);
    spiel.Bibliothek = &bib;
    int gezogenAus = 0;
    // Records how many candidates are offered and picks the last one, which makes the choice
    // repeatable.
    spiel.Zufall = [&](int n) {
        gezogenAus = n;
        return n - 1;
    };
    spiel.SeitentauschKlick();
    // Earlier steps may have hidden the table already, so only the increase by one is checked.
    const int ausgeblendet = anzeige.ausgeblendet;
    spiel.DenkeKlick();
    EXPECT_EQ(bib.anfragen, 1);
    ASSERT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_EQ(gezogenAus, 3);
    EXPECT_EQ(spiel.SpielZuege[1].Zug.Wertung.PunktWertGes, 900);
    EXPECT_EQ(engine.GenZuegeZaehler, 0u) << "no search ran";
    EXPECT_EQ(engine.ErgebnisStep.Zuege[1].Wertung.PunktWertGes, 900); // sorted best first
    // The library's list must also land in the engine's first step, as a search would have left it
    // there.
    EXPECT_EQ(engine.Steps[1].ZuegeAnzahl, engine.MemStep.ZuegeAnzahl);
    EXPECT_EQ(anzeige.ausgeblendet, ausgeblendet + 1);
    EXPECT_EQ(port.pieptoene, 1);

    // With the option off the library is not asked.
    spiel.Optionen.BibliothekVerwenden = false;
    // The library stays attached, so only the option can keep it from being asked. The new game
    // gives the computer black again, hence the second swap.
    spiel.NeuesSpiel();
    spiel.SeitentauschKlick();
    spiel.DenkeKlick();
    EXPECT_EQ(bib.anfragen, 1);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 1);
    EXPECT_GT(engine.GenZuegeZaehler, 0u);
}

TEST_F(SpielTest, TheChosenSearchGetsTheRequestAndItsErrorIsShown) {
    FehlerSuche suche(engine);
    spiel.Verfahren = &suche;
    spiel.Optionen.Denktiefe = 7;
    spiel.SeitentauschKlick();

    struct Fall {
        int autoGroup;
        bool autoAktiv;
        bool zeit;
    };
    // Time control needs both a time item and the automatic mode. The third case has the item
    // without the mode and must fall back to depth, with no time limit and 0 ms.
    const Fall faelle[] = {{0, true, false}, {2, true, true}, {2, false, false}};
    for (const Fall& f : faelle) {
        port.meldungen.clear();
        // Cleared so that the 7 expected below must come from this pass and not from the one
        // before.
        suche.tiefe = 0;
        spiel.Optionen.AutoGroupIndex = f.autoGroup;
        spiel.Optionen.AutoGroupAktiv = f.autoAktiv;
        spiel.DenkeKlick();
        EXPECT_EQ(suche.tiefe, 7);
        // The failing search plays nothing, so every pass asks for move 1 again.
        EXPECT_EQ(suche.zugNummer, 1);
        EXPECT_EQ(suche.farbe, TFarbe::clWeiss);
        EXPECT_EQ(suche.zeit, f.zeit);
        EXPECT_FALSE(suche.stumm);
        EXPECT_EQ(suche.ms, f.zeit ? 5000 : 0) << "the time item's seconds";
        EXPECT_EQ(port.meldungen, std::vector<std::string>{"rsNil in Steproutine gefunden"});
        EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
        // After the error the game must be usable again: no search running, library buttons and
        // Denke enabled.
        EXPECT_FALSE(engine.SucheLaeuft);
        EXPECT_TRUE(port.bibKnoepfeAktiv);
        EXPECT_TRUE(port.seite.DenkeAktiv);
    }

    // Without a chosen search the engine's own step search plays.
    spiel.Verfahren = nullptr;
    spiel.Optionen.AutoGroupIndex = 0;
    spiel.Optionen.Denktiefe = 2;
    // Staying at 0 shows that the detached double was not called.
    suche.tiefe = 0;
    spiel.DenkeKlick();
    EXPECT_EQ(suche.tiefe, 0);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 1);
}

TEST_F(SpielTest, ReplacingTheGameDropsTheResultAndStartsTheSearchAfresh) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const auto datei = std::filesystem::temp_directory_path() /
                       ("orvane-ersetzt-" + std::to_string(::getpid()) + ".zk");
    Eingeben("d1");
    ASSERT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::Ok);
    FehlerSuche suche(engine);
    // Installed only after d1 is played and saved, because an automatic reply would otherwise run
    // into the search that throws.
    spiel.Verfahren = &suche;
    struct Fall {
        const char* name;
        std::function<void()> ersetzen;
    };
    const Fall faelle[] = {
        {"new game", [&] { spiel.NeuesSpielKlick(); }},
        {"loaded game", [&] { ASSERT_EQ(SpielLaden(spiel, datei), SpielDateiFehler::Ok); }},
        {"set-up position",
         [&] {
             spiel.NewNullZug =
                 Stellung(Punkte("a1 d1 g1 a4"), Punkte("b2 d2 f2 f4"), 9, 9, TFarbe::clWeiss);
             // White is to move in this record, so its moving side, the one that moved last, is
             // black. The colour must match how Stellung laid out the stones.
             spiel.NewNullZugFrb = TFarbe::clSchwarz;
             spiel.PlatzierteWeiss = spiel.PlatzierteSchwarz = 9;
             ASSERT_TRUE(AnalyseStarten(spiel, TFarbe::clSchwarz));
         }},
    };
    // Replacing an existing game can ask first; the default answer lets each case go through.
    port.standardAntwort = true;
    for (const Fall& f : faelle) {
        // Set by hand in each pass, since no search here produces a result that could be dropped.
        engine.ErgebnisVorhanden = true;
        const int vorher = suche.neueSpiele;
        f.ersetzen();
        // Exactly one more call: none would carry the old game's state into the new one.
        EXPECT_EQ(suche.neueSpiele, vorher + 1) << f.name;
        EXPECT_FALSE(engine.ErgebnisVorhanden) << f.name;
    }
    std::filesystem::remove(datei);
}

TEST_F(SpielTest, TheRecordStopsAtTwoHundredMoves) {
    TStep& a = Auswahl();
    // All entries come from one list for the empty board, so this is no playable game; only its
    // length matters. The index runs over the 24 placings from 1 to 24, e.g. move 24 takes entry 1
    // and move 200 takes entry 9.
    for (int b = 1; b <= kMaxSpielZuege; ++b)
        spiel.SpielZuege[b] = {b, spiel.FarbeVonZug(b), TSpieler::csHuman, a.VorDemZug,
                               a.Zuege[b % 24 + 1]};
    spiel.SpielZuegeAnzahl = kMaxSpielZuege;
    spiel.ZugNummer = kMaxSpielZuege + 1;
    // Gives the computer the turn at move 201, so that Denke gets as far as the limit check.
    spiel.ComputerFarbe = spiel.FarbeVonZug(spiel.ZugNummer);
    spiel.SpielAktualisieren();

    spiel.DenkeKlick();
    EXPECT_EQ(port.meldungen,
              std::vector<std::string>{"Die Anzahl der maximalen Züge (200) wurde erreicht"});
    EXPECT_FALSE(engine.ErgebnisVorhanden);

    // A person completing a move there does not grow the record.
    port.meldungen.clear();
    // The move is refused with a message, and neither the count nor the move number may go past
    // the limit.
    spiel.ZugAusfuehren(a.VorDemZug, a.Zuege[1], TSpieler::csHuman);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, kMaxSpielZuege);
    EXPECT_EQ(spiel.ZugNummer, kMaxSpielZuege + 1);
    ASSERT_EQ(port.meldungen.size(), 1u);
    EXPECT_NE(port.meldungen[0].find("200"), std::string::npos);
    EXPECT_NE(port.meldungen[0].find("nicht ausgeführt"), std::string::npos);

    // From move 200 the last entry can still be replaced.
    GeheZuZug(spiel, kMaxSpielZuege - 1);
    // Going to move 199 makes number 200 the next one. Entry 5 differs from the entry 9 stored
    // there, so the comparison below shows a real replacement.
    spiel.ZugAusfuehren(a.VorDemZug, a.Zuege[5], TSpieler::csHuman);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, kMaxSpielZuege);
    EXPECT_EQ(spiel.SpielZuege[kMaxSpielZuege].Zug.NachPosition, a.Zuege[5].NachPosition);
}

TEST_F(SpielTest, NewGameAsksAndKeepsTheEditorsPosition) {
    spiel.Optionen.SpVsSp = true;
    ErsterZug();
    ErsterZug();
    // Stands for a position left in the editor; a new game clears the played game but must leave
    // this and its placed count alone.
    spiel.NewNullZug = Stellung(Punkte("a1"), 0, 1, 0, TFarbe::clSchwarz);
    spiel.PlatzierteWeiss = 1;

    port.antworten = {false};
    spiel.NeuesSpielKlick();
    EXPECT_EQ(port.fragen, std::vector<std::string>{"Spiel überschreiben ?"});
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 2);

    // Both colours are set away from their starting values, so that the checks below can see the
    // reset.
    spiel.StartFarbe = TFarbe::clSchwarz;
    spiel.ComputerFarbe = TFarbe::clWeiss;
    // Imitates a running search. The click must then return before asking, which leaves the list
    // at one question.
    engine.SucheLaeuft = true;
    spiel.NeuesSpielKlick();
    EXPECT_EQ(port.fragen.size(), 1u) << "ignored during a search";
    engine.SucheLaeuft = false;

    const int ausgeblendet = anzeige.ausgeblendet;
    spiel.NeuesSpielKlick();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    EXPECT_EQ(spiel.ZugNummer, 1);
    EXPECT_EQ(spiel.StartFarbe, TFarbe::clWeiss);
    EXPECT_EQ(spiel.ComputerFarbe, TFarbe::clSchwarz);
    EXPECT_EQ(spiel.StartZug.BrettNachZug.AlleSteine, 0);
    EXPECT_EQ(port.zeilen, 2);
    EXPECT_EQ(spiel.NewNullZug.BrettNachZug.AlleSteine, Punkte("a1"));
    EXPECT_EQ(spiel.PlatzierteWeiss, 1);
    EXPECT_EQ(anzeige.ausgeblendet, ausgeblendet + 1);
    // Only the accepted new game resets the depth display; the refused and the ignored click must
    // not.
    EXPECT_EQ(anzeige.tiefeZurueckgesetzt, 1);
    EXPECT_TRUE(port.seite.EingabeStarten);
}

TEST_F(SpielTest, TheLogFileFollowsEveryMove) {
    // A folder of its own for each process, removed whole at the end.
    const auto ordner =
        std::filesystem::temp_directory_path() / ("orvane-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    spiel.Optionen.LogDatei = ordner / "Log.zk";
    spiel.Optionen.LogZk = true;
    spiel.Optionen.SpVsSp = true;
    for (int n = 1; n <= 4; ++n) {
        ErsterZug();
        // The size must match a file with exactly n moves after each entry, so the log holds the
        // current record in full and does not pile up older copies.
        EXPECT_EQ(std::filesystem::file_size(ordner / "Log.zk"), SpielDateiGroesse(n));
    }
    spiel.Optionen.SpVsSp = false; // the computer's reply is logged too
    // Four logged moves, the person's fifth and the computer's reply make six.
    ErsterZug();
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 6);
    EXPECT_EQ(std::filesystem::file_size(ordner / "Log.zk"), SpielDateiGroesse(6));
    std::filesystem::remove_all(ordner);
}

TEST_F(SpielTest, TwoPlayersFinishAWholeGame) {
    // The person always takes the last legal move, the computer searches; the board
    // lists the legal moves whenever the refresh asks it to start its input.
    struct BrettPort : AufzeichnenderPort {
        SpielTest* t = nullptr;
        Spiel* spiel = nullptr;
        bool offen = false;
        // Plays the part of the board: it notes whether input is open and, when asked to start,
        // fills the fixture's move list, from which the loop below takes the person's next move.
        void SpielSeiteZeigen(const SpielSeite& s) override {
            AufzeichnenderPort::SpielSeiteZeigen(s);
            offen = s.Eingabe == BrettEingabe::Offen;
            if (s.EingabeStarten) {
                ListeLegaleZuege(spiel->engine(), s.BrettStellung, s.ZugNummer, s.FarbeAmZug,
                                 *t->auswahl);
                t->auswahl->STSpieler = spiel->SpielerFuer(s.FarbeAmZug);
            }
        }
    } brett;
    // Shares the fixture's engine but has its own port and options, so depth search has to be
    // chosen again.
    Spiel s(engine, brett);
    brett.t = this;
    brett.spiel = &s;
    s.Optionen.AutoGroupIndex = 0;
    s.Optionen.Denktiefe = 2;
    s.SpielAktualisieren();
    int zuege = 0;
    // Each round plays the person's move and the reply, and the refresh supplies the next list.
    // The limit of 300 only stops a game that no longer advances.
    while (brett.offen && s.ZugNummer <= kMaxSpielZuege && ++zuege < 300) {
        TStep& a = *auswahl;
        ASSERT_GT(a.ZuegeAnzahl, 0);
        s.ZugAusfuehren(a.VorDemZug, a.Zuege[a.ZuegeAnzahl], a.STSpieler);
    }
    ASSERT_GE(s.SpielZuegeAnzahl, 2);
    const TSpielZug& letzter = s.SpielZuege[s.SpielZuegeAnzahl];
    // The loop may end for two reasons: a finished game with its one result message, or a full
    // record without any.
    const bool ende = Spiel::IstBeendet(letzter.Zug);
    EXPECT_TRUE(ende || s.SpielZuegeAnzahl == kMaxSpielZuege);
    EXPECT_EQ(brett.meldungen.size(), ende ? 1u : 0u);

    // The record is a chain: each move starts from the position the previous one left.
    for (int b = 1; b <= s.SpielZuegeAnzahl; ++b) {
        SCOPED_TRACE(b);
        const TSpielZug& e = s.SpielZuege[b];
        EXPECT_EQ(e.Nr, b);
        EXPECT_EQ(e.Farbe, s.FarbeVonZug(b));
        EXPECT_EQ(e.Spieler, b % 2 ? TSpieler::csHuman : TSpieler::csComputer);
        const TBrett& vorher = (b == 1 ? s.StartZug : s.SpielZuege[b - 1].Zug).BrettNachZug;
        // A record keeps the side that has just moved as the moving one, so the next move starts
        // from the same stones with the two sides exchanged.
        EXPECT_EQ(e.VorDemZug.BrettNachZug.SteineZiehend, vorher.SteineStehend);
        EXPECT_EQ(e.VorDemZug.BrettNachZug.SteineStehend, vorher.SteineZiehend);
        EXPECT_TRUE(IstPlausibel(e.Zug.BrettNachZug));
    }
    // One beep for each computer move. Black has the even numbers, so the division rounds down,
    // e.g. 7 moves give 3 beeps.
    EXPECT_EQ(brett.pieptoene, s.SpielZuegeAnzahl / 2);
    EXPECT_TRUE(reporter.meldungen.empty());
}
