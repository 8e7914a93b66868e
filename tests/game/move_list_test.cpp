#include <gtest/gtest.h>

#include "core/topology.h"
#include "game/move_list.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// A recorded entry: a placement on `nach` (or a move from `von`) by `spieler`.
TSpielZug Eintrag(int b, TFarbe farbe, TSpieler spieler, const char* nach,
                  const char* von = nullptr, const char* entf = nullptr) {
    TSpielZug e{};
    e.Nr = b;
    e.Farbe = farbe;
    e.Spieler = spieler;
    e.Zug.NachPosition = MaskeAusNotation(nach);
    if (von) e.Zug.VonPosition = MaskeAusNotation(von);
    if (entf) {
        e.Zug.EntfStein = MaskeAusNotation(entf);
        e.Zug.ErgibtZarke = true;
    }
    return e;
}

class ZugListeTest : public SpielTest {
  protected:
    // Records n alternating moves: odd ones by the person, even ones by the computer.
    void Aufnehmen(int n) {
        for (int b = 1; b <= n; ++b) {
            spiel.SpielZuege[b] =
                Eintrag(b, spiel.FarbeVonZug(b), b % 2 ? TSpieler::csHuman : TSpieler::csComputer,
                        Notation(PunktMaske(b)).c_str());
        }
        spiel.SpielZuegeAnzahl = n;
        spiel.ZugNummer = n + 1;
        spiel.SpielAktualisieren();
    }
};

} // namespace

TEST_F(ZugListeTest, NewGameShowsStartAndNextMove) {
    spiel.SpielAktualisieren();
    ASSERT_EQ(ZugListeZeilenAnzahl(spiel), 2);
    ZugZelle z00 = ZeichneZugZelle(spiel, 0, 0);
    EXPECT_EQ(z00.Text, "0");
    EXPECT_EQ(z00.Hintergrund, ZellFarbe::Silber);
    ZugZelle z10 = ZeichneZugZelle(spiel, 1, 0);
    EXPECT_EQ(z10.Text, "Start");
    EXPECT_EQ(z10.Hintergrund, ZellFarbe::Gelb);
    ZugZelle z01 = ZeichneZugZelle(spiel, 0, 1);
    EXPECT_EQ(z01.Text, "");
    EXPECT_EQ(z01.Hintergrund, ZellFarbe::Weiss);
    ZugZelle z11 = ZeichneZugZelle(spiel, 1, 1);
    EXPECT_EQ(z11.Text, "Nächster Zug");
    EXPECT_EQ(z11.Hintergrund, ZellFarbe::Weiss);
    EXPECT_EQ(z11.Schrift, ZellFarbe::Schwarz);
    EXPECT_TRUE(z11.Tahoma);
    EXPECT_EQ(port.seite.ZugListeAuswahlZeile, 1);
}

TEST_F(ZugListeTest, RowsShowWhoMovedWhatInTheMoversColours) {
    spiel.SpielZuege[1] = Eintrag(1, TFarbe::clWeiss, TSpieler::csHuman, "d1");
    spiel.SpielZuege[2] = Eintrag(2, TFarbe::clSchwarz, TSpieler::csComputer, "b4");
    spiel.SpielZuegeAnzahl = 2;
    spiel.ZugNummer = 3;
    spiel.SpielAktualisieren();

    struct Fall {
        int spalte, zeile;
        std::string text;
        ZellFarbe grund, schrift;
    };
    const Fall faelle[] = {
        {0, 1, "1", ZellFarbe::Creme, ZellFarbe::Schwarz},
        {1, 1, "S: --- d1", ZellFarbe::Creme, ZellFarbe::Schwarz},
        {0, 2, "2", ZellFarbe::Schwarz, ZellFarbe::Weiss},
        {1, 2, "C: --- b4", ZellFarbe::Gelb, ZellFarbe::Schwarz}, // led to the current position
        {1, 3, "Nächster Zug", ZellFarbe::Weiss, ZellFarbe::Schwarz},
        {1, 0, "Start", ZellFarbe::Silber, ZellFarbe::Schwarz},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        ZugZelle z = ZeichneZugZelle(spiel, f.spalte, f.zeile);
        EXPECT_EQ(z.Text, f.text);
        EXPECT_EQ(z.Hintergrund, f.grund);
        EXPECT_EQ(z.Schrift, f.schrift);
    }
    EXPECT_EQ(FarbeBGR(ZellFarbe::Creme), 0xF0FBFFu);

    // Showing move 1's position moves the yellow mark and lets row 2 take black's colours.
    GeheZuZug(spiel, 1);
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, 1).Hintergrund, ZellFarbe::Gelb);
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, 2).Hintergrund, ZellFarbe::Schwarz);
}

TEST_F(ZugListeTest, MillMovesPrefixesAndTheAnnouncedWin) {
    spiel.SpielZuege[1] = Eintrag(1, TFarbe::clWeiss, TSpieler::csHuman, "g4", "g1", "a4");
    spiel.SpielZuege[2] = Eintrag(2, TFarbe::clSchwarz, TSpieler::csComputer, "b4");
    spiel.SpielZuege[2].Zug.Wertung = {TZugResZiehend::rsWIN, 3, 0, 0};
    spiel.SpielZuegeAnzahl = 2;
    spiel.ZugNummer = 3;

    EXPECT_EQ(ZeichneZugZelle(spiel, 1, 1).Text, "S: g1 g4 M:a4");
    ZugZelle sieg = ZeichneZugZelle(spiel, 0, 2);
    EXPECT_EQ(sieg.Text, "2 | 4");
    EXPECT_EQ(sieg.Hintergrund, ZellFarbe::Rot);
    EXPECT_EQ(sieg.Schrift, ZellFarbe::Weiss);

    spiel.Optionen.SpVsSp = true;
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, 1).Text, "S1: g1 g4 M:a4");
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, 2).Text, "S2: --- b4");
    EXPECT_EQ(ZeichneZugZelle(spiel, 0, 2).Hintergrund, ZellFarbe::Schwarz); // no announcement
}

TEST_F(ZugListeTest, StatusRowNamesTheResult) {
    struct Fall {
        int anzahl; // moves recorded; the last one carries the flag
        int flag;   // 0 mill win, 1 blockade, 2 limit, 3 repetition, 4 none
        int ohneZarke;
        std::string text;
    };
    const Fall faelle[] = {
        // White makes the odd moves: a mill win names the winner, not the side to move.
        {3, 0, 0, "Weiß gewinnt"},        {4, 0, 0, "Schwarz gewinnt"},
        {3, 1, 0, "Schwarz geblockt"},    {4, 1, 0, "Weiß geblockt"},
        {4, 2, 40, "20. Zug ohne Zarke"}, {4, 2, 60, "30. Zug ohne Zarke"},
        {4, 3, 0, "3. Zugwiederholung"},  {4, 4, 0, "Nächster Zug"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        Aufnehmen(f.anzahl);
        TZug& z = spiel.SpielZuege[f.anzahl].Zug;
        z.ZugOhneZarke = f.ohneZarke;
        TSmartZug& e = z.SmartZuege[1];
        e.GewinnDurchZarke = f.flag == 0;
        e.GewinnDurchBlock = f.flag == 1;
        e.RemisOhneZarke = f.flag == 2;
        e.RemisWiederholung = f.flag == 3;
        EXPECT_EQ(ZeichneZugZelle(spiel, 1, f.anzahl + 1).Text, f.text);
    }
}

TEST_F(ZugListeTest, GoingBackRederivesTheComputersColour) {
    Aufnehmen(6); // odd moves (white) by the person, even moves (black) by the computer
    struct Fall {
        int zeile;
        int zugNummer;
        TFarbe computer;
        BrettEingabe eingabe;
    };
    const auto offen = BrettEingabe::Offen, gesperrt = BrettEingabe::Gesperrt;
    const Fall faelle[] = {
        {2, 3, TFarbe::clSchwarz, offen},    // white moved here as a person
        {3, 4, TFarbe::clSchwarz, gesperrt}, // black moved here as the computer
        {0, 1, TFarbe::clSchwarz, offen},
        {6, 7, TFarbe::clSchwarz, offen}, // end: the last move was the computer's
        {99, 7, TFarbe::clSchwarz, offen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        spiel.ComputerFarbe = TFarbe::clWeiss; // anything else: the record decides
        GeheZuZug(spiel, f.zeile);
        EXPECT_EQ(spiel.ZugNummer, f.zugNummer);
        EXPECT_EQ(spiel.ComputerFarbe, f.computer);
        EXPECT_EQ(port.seite.Eingabe, f.eingabe);
    }

    // Going back to where the person had moved as black makes white the computer's.
    spiel.SpielZuege[4].Spieler = TSpieler::csHuman;
    GeheZuZug(spiel, 3);
    EXPECT_EQ(spiel.FarbeAmZug, TFarbe::clSchwarz);
    EXPECT_EQ(spiel.ComputerFarbe, TFarbe::clWeiss);
    EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Offen);
    EXPECT_TRUE(port.seite.EingabeStarten);

    // An empty record keeps the colour.
    spiel.SpielZuegeAnzahl = 0;
    spiel.ComputerFarbe = TFarbe::clWeiss;
    GeheZuZug(spiel, 0);
    EXPECT_EQ(spiel.ComputerFarbe, TFarbe::clWeiss);
}

TEST_F(ZugListeTest, NavigationIsIgnoredWhileTheComputerThinks) {
    Aufnehmen(4);
    engine.SucheLaeuft = true;
    GeheZuZug(spiel, 1);
    ZugZurueck(spiel);
    EXPECT_EQ(spiel.ZugNummer, 5);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 4);
    engine.SucheLaeuft = false;
}

TEST_F(ZugListeTest, TakeBackCutsTheRecord) {
    struct Fall {
        int anzahl, zugNummer;
        int neueAnzahl, neueZugNummer;
    };
    const Fall faelle[] = {
        {0, 1, 0, 1}, // only the start position: stays empty
        {5, 6, 4, 5}, // at the end: the last move goes
        {5, 3, 1, 2}, // an earlier position: cut before the move that led there
        {5, 1, 0, 1}, // at the start of a recorded game: everything goes
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.anzahl << "/" << f.zugNummer);
        Aufnehmen(f.anzahl);
        spiel.ZugNummer = f.zugNummer;
        ZugZurueck(spiel);
        EXPECT_EQ(spiel.SpielZuegeAnzahl, f.neueAnzahl);
        EXPECT_EQ(spiel.ZugNummer, f.neueZugNummer);
        EXPECT_EQ(port.zeilen, f.neueAnzahl + 2);
    }
}

TEST_F(ZugListeTest, NavigationButtonsAndScrolling) {
    port.sichtbareZeilen = 4;
    Aufnehmen(10);

    // ">" at the end does nothing; "<" at the start does nothing.
    EinZugVorZeigen(spiel);
    EXPECT_EQ(spiel.ZugNummer, 11);
    EXPECT_EQ(port.obersteZeile, 11 - 4 + 1);
    AnfangZeigen(spiel);
    EXPECT_EQ(spiel.ZugNummer, 1);
    EXPECT_EQ(port.obersteZeile, 0);
    EinZugZurueckZeigen(spiel);
    EXPECT_EQ(spiel.ZugNummer, 1);

    // ">" scrolls once the current row leaves the visible rows.
    for (int n = 2; n <= 6; ++n) {
        EinZugVorZeigen(spiel);
        EXPECT_EQ(spiel.ZugNummer, n);
        EXPECT_EQ(port.obersteZeile, ObersteZeileFuer(n, 4));
    }
    EXPECT_EQ(port.obersteZeile, 3);
    // "<" scrolls up only when row ZugNummer - 1 is above the top row.
    EinZugZurueckZeigen(spiel);
    EXPECT_EQ(spiel.ZugNummer, 5);
    EXPECT_EQ(port.obersteZeile, 3);
    port.obersteZeile = 6;
    EinZugZurueckZeigen(spiel);
    EXPECT_EQ(spiel.ZugNummer, 4);
    EXPECT_EQ(port.obersteZeile, 3);

    EndeZeigen(spiel);
    EXPECT_EQ(spiel.ZugNummer, 11);
    EXPECT_EQ(port.obersteZeile, 8);

    EXPECT_EQ(ObersteZeileFuer(4, 4), 0);
    EXPECT_EQ(ObersteZeileFuer(5, 4), 2);
    EXPECT_EQ(ZellTextOben(0, 35, 13), 10);
    EXPECT_EQ(ZellTextOben(35, 70, 14), 44);
}
