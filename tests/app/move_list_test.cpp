// The move list grid with its navigation buttons and take-back.
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {
// An empty point for the next placement, the lowest one free.
const char* FreierPunkt(const TZug& stellung) {
    static const char* namen[] = {"a1", "d1", "g1", "g4", "g7", "d7", "a7", "a4",
                                  "b2", "d2", "f2", "f4", "f6", "d6", "b6", "b4"};
    for (const char* n : namen)
        if (!(stellung.BrettNachZug.AlleSteine & MaskeAusNotation(n))) return n;
    return "c3";
}
} // namespace

class ZugListe : public Fenster {
  protected:
    // Two placements of the person, each answered by the computer.
    void VierZuege() {
        Klick("d1");
        Klick(FreierPunkt(s().StellungVon(s().ZugNummer)));
        ASSERT_EQ(s().SpielZuegeAnzahl, 4);
    }
    QColor ZellFarbe(int zeile, int spalte) {
        const QRect r = liste()->visualRect(liste()->model()->index(zeile, spalte));
        return liste()->viewport()->grab().toImage().pixelColor(r.left() + 20, r.top() + 3);
    }
    void ZeileKlicken(int zeile) {
        const QRect r = liste()->visualRect(liste()->model()->index(zeile, 1));
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(ZugListe, NewGameShowsStartAndTheNextMoveRow) {
    EXPECT_EQ(liste()->rowCount(), 2);
    EXPECT_EQ(Zelle(0, 0), "0");
    EXPECT_EQ(Zelle(1, 0), "Start");
    EXPECT_EQ(Zelle(1, 1), "Nächster Zug");
    EXPECT_EQ(ZellFarbe(0, 1), QColor(255, 255, 0));
    EXPECT_EQ(ZellFarbe(1, 1), QColor(Qt::white));
}

TEST_F(ZugListe, NavigationButtonsAndRowClicksShowRecordedPositions) {
    VierZuege();
    PlayPage* p = f->Spielseite;
    struct Schritt {
        QAbstractButton* knopf;
        int zugNummer;
    };
    const Schritt schritte[] = {
        {p->AllUp, 1},   {p->OneUp, 1}, // "<" at the start does nothing
        {p->OneDown, 2}, {p->OneDown, 3}, {p->OneUp, 2},
        {p->AllDown, 5}, {p->OneDown, 5}, // ">" at the end does nothing
    };
    for (const Schritt& st : schritte) {
        st.knopf->click();
        EXPECT_EQ(s().ZugNummer, st.zugNummer) << st.knopf->text().toStdString();
    }
    EXPECT_EQ(s().SpielZuegeAnzahl, 4); // looking never changes the record

    ZeileKlicken(2);
    EXPECT_EQ(s().ZugNummer, 3);
    EXPECT_EQ(ZellFarbe(2, 1), QColor(255, 255, 0)); // the move that led here
    EXPECT_EQ(ZellFarbe(0, 1), QColor(192, 192, 192));
    // White (the person) moved from here, so the board is open for white.
    EXPECT_EQ(s().ComputerFarbe, TFarbe::clSchwarz);
    EXPECT_FALSE(brett().EDBlock);
}

TEST_F(ZugListe, TakeBackCutsTheRecordBeforeTheCurrentMove) {
    VierZuege();
    f->Spielseite->ZurueckButn->click();
    EXPECT_EQ(s().SpielZuegeAnzahl, 3);
    EXPECT_EQ(s().ZugNummer, 4);
    EXPECT_EQ(liste()->rowCount(), 5);
    // Black is to move after the person's move: the computer's turn, the board blocked.
    EXPECT_EQ(s().ComputerFarbe, TFarbe::clSchwarz);
    EXPECT_TRUE(brett().EDBlock);
    EXPECT_TRUE(f->Spielseite->DenkeBut->isEnabled());

    f->Spielseite->AllUp->click();
    f->Spielseite->XBut->click();
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    EXPECT_EQ(s().ZugNummer, 1);
    EXPECT_EQ(liste()->rowCount(), 2);
    f->Spielseite->XBut->click(); // with only the start position the record stays empty
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
}

TEST_F(ZugListe, MoveInsideTheRecordAsksBeforeOverwriting) {
    VierZuege();
    f->Optionsseite->CBAuto->setChecked(false);
    ZeileKlicken(2); // white to move at move 3
    ASSERT_EQ(s().ZugNummer, 3);
    const TZug dritter = Eintrag(3);
    const char* punkt = FreierPunkt(s().StellungVon(4)); // free here and after move 3

    DialogBeantworter nein(QMessageBox::No);
    Klick(punkt);
    EXPECT_EQ(nein.texte, std::vector<std::string>{"Zug überschreiben ?"});
    EXPECT_EQ(s().SpielZuegeAnzahl, 4);
    EXPECT_EQ(s().ZugNummer, 3);
    EXPECT_EQ(Eintrag(3).NachPosition, dritter.NachPosition);

    nein.Antwort(QMessageBox::Yes);
    Klick(punkt);
    EXPECT_EQ(s().SpielZuegeAnzahl, 3);
    EXPECT_EQ(Eintrag(3).NachPosition, MaskeAusNotation(punkt));
    EXPECT_EQ(liste()->rowCount(), 5);
}
