// The page "Eröffnungen" in the real window: the coupling of the "aktiv" boxes, the red
// label of a low minimum depth, the grid's text, colours and alignment, the strip
// following a sideways scroll, and the panel "Bibliothek..." with what closing then writes.
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/library_page.h"
#include "library/library.h"
#include "library/library_file.h"
#include "tests/app/window_fixture.h"
#include "tests/library/program_library.h"

namespace orvane {
namespace {

// Drives the page through the window it belongs to: boxes and buttons get mouse clicks, while
// depths, library entries and file paths are mostly set directly. GoogleTest builds a new fixture
// for each test, so window, library and folder start fresh every time.
class BibSeite : public test::Fenster {
  protected:
    void SetUp() override {
        // The base comes first because the lines after it already use the window behind f.
        Fenster::SetUp();
        // Whatever closing writes goes to a folder of the test's own.
        f->DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
        // A click needs a page that is on screen and laid out, so the page is made current and
        // pending events are handled before a test starts.
        f->PageControl->setCurrentWidget(f->BibSheet);
        QApplication::processEvents();
    }

    LibraryPage& p() { return *f->Bibliotheksseite; }
    Bibliothek& bib() { return f->bibliothek(); }
    QCheckBox* Box(int s) { return p().BibSpalten[std::size_t(s)].Aktiv; }
    void Klicke(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // Bit s: the "aktiv" box of segment s is checked.
    uint32_t Aktive() {
        // Boxes 0 to 4 checked, for instance, give 0x1F.
        uint32_t m = 0;
        for (int s = 0; s < kBibSpaltenAnzahl; ++s)
            if (Box(s)->isChecked()) m |= 1u << s;
        return m;
    }
    // Typing the code makes CBAktivKoppl and CheckButn visible, so a test must call this before
    // clicking either of them.
    void Experte() {
        // The code is typed with nothing focused, so the window itself sees the keys.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        for (char c : std::string("wudlax"))
            QTest::keyClick(f.get(), c);
    }
    QString Datei(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }
    // The ASSERT leaves only this helper. The calling test is marked as failed but goes on.
    void Speichere(const Bibliothek& b, const char* name) {
        StummerReporter still;
        ASSERT_TRUE(SpeichereBibliothek(Datei(name).toStdString(), b.BibSegmente, still));
    }
    std::string Zelle(int spalte, int zeile) { return p().BibZelle(spalte, zeile).toStdString(); }

    // The folder is deleted with the fixture and not by TearDown, so files survive when a test
    // calls SetUp a second time.
    QTemporaryDir ordner;
};

// With 18 boxes this is 0x3FFFF, bits 0 to 17.
constexpr uint32_t kAlle = (1u << kBibSpaltenAnzahl) - 1;

TEST_F(BibSeite, AktivBoxesFormOneBlockUnlessEinzelauswahlIsChecked) {
    // vorher may only be 0 or kAlle, since the loop below knows how to reach just these two start
    // states.
    struct Fall {
        const char* name;
        bool einzel;
        uint32_t vorher;
        int klick;
        uint32_t nachher;
    };
    // In the first case only bits 0 to 4 are left, 0x1F. In the second, bits 0 to 9 are set,
    // 0x3FF. The last two cases change the clicked bit alone.
    const Fall faelle[] = {
        {"unchecking 5 unchecks 6 to 17", false, kAlle, 5, 0x1F},
        {"checking 9 checks 0 to 8", false, 0, 9, 0x3FF},
        {"checking 0 checks it alone", false, 0, 0, 0x1},
        {"alone: unchecking 5", true, kAlle, 5, kAlle & ~(1u << 5)},
        {"alone: checking 9", true, 0, 9, 1u << 9},
    };
    Experte();
    ASSERT_TRUE(p().CBAktivKoppl->isVisible());
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The window is kept between cases, so a single-choice box left checked by the case before
        // is cleared first. Otherwise one click could not bring all boxes to the start state.
        if (p().CBAktivKoppl->isChecked()) Klicke(p().CBAktivKoppl);
        // The start state through the coupling itself: the last box on or the first off.
        if (fall.vorher == kAlle && !Box(17)->isChecked()) Klicke(Box(17));
        // Unchecking box 0 takes every later box with it. This also clears the gap at 5 that the
        // fourth case leaves behind.
        if (fall.vorher == 0 && Box(0)->isChecked()) Klicke(Box(0));
        ASSERT_EQ(Aktive(), fall.vorher);
        // Switched on only after the start state is reached, because that step relied on the
        // coupling.
        if (fall.einzel) Klicke(p().CBAktivKoppl);
        Klicke(Box(fall.klick));
        EXPECT_EQ(Aktive(), fall.nachher);
    }
}

TEST_F(BibSeite, DepthBelowTheDefaultColoursTheLabelRedAndActivatesTheSegment) {
    // The colour is read from the label's palette, so nothing has to be painted for these checks.
    auto farbe = [&](int s) {
        return p().BibSpalten[std::size_t(s)].Label->palette().color(QPalette::WindowText);
    };
    const QColor gruen(0, 128, 0), rot(255, 0, 0);
    for (int s = 0; s < kBibSpaltenAnzahl; ++s)
        EXPECT_EQ(farbe(s), gruen) << s;
    QSpinBox* tiefe = p().BibSpalten[6].Tiefe;
    EXPECT_EQ(tiefe->value(), 12);
    EXPECT_EQ(tiefe->minimum(), 2);
    EXPECT_EQ(tiefe->maximum(), 16);
    tiefe->setFocus();
    QTest::keyClick(tiefe, Qt::Key_Down);
    EXPECT_EQ(tiefe->value(), 11);
    EXPECT_EQ(farbe(6), rot);
    EXPECT_EQ(Aktive(), 0x7Fu) << "segment 6 and all before it";
    // Two steps lead from 11 over 12 to 13, and the label must be green again at the end.
    QTest::keyClick(tiefe, Qt::Key_Up);
    QTest::keyClick(tiefe, Qt::Key_Up);
    EXPECT_EQ(farbe(6), gruen);
}

TEST_F(BibSeite, GridShowsTheCountsWithTheirColoursAndAlignment) {
    // Segment 7: a canonical rC entry calculated at depth 11, one uncalculated, an rS.
    TBibZug e{};
    // One variable serves all three entries. push_back stores a copy, so later changes to e leave
    // the earlier entries alone, and whatever is not changed carries over into the next one.
    e.BibZuBerechnen = true;
    e.rSC = TrSC::rC;
    e.BibVon = e.BibBis = -1;
    std::vector<TBibZug>& seg7 = bib().BibSegmente[7].BibZuege;
    seg7.push_back(e);
    e.BibBerechnet = true;
    e.BibDenkTiefe = 11;
    seg7.push_back(e);
    e.rSC = TrSC::rS;
    // The third entry still holds depth 11 but is not calculated, and row 18 below nevertheless
    // shows only 1.
    e.BibBerechnet = false;
    seg7.push_back(e);
    // The entries were put straight into the library, so the page has to be told to count again.
    p().AktualisiereBibGrid();
    // Column 0 holds the row captions, which puts segment s in column s + 1.
    const int sp = 8; // column of segment 7

    struct Zeile {
        int zeile;
        const char* text;
    };
    // The rows for the depths start at 8 with depth 1, so depth 11 is found in row 18. Row 19, for
    // depth 12, has nothing to count and stays empty.
    for (const Zeile& z :
         {Zeile{0, "3"}, Zeile{1, "1 S"}, Zeile{2, "2 C"}, Zeile{3, "0,0"}, Zeile{4, "2"},
          Zeile{5, "1"}, Zeile{6, "1"}, Zeile{7, "1"}, Zeile{18, "1"}, Zeile{19, ""}})
        EXPECT_EQ(Zelle(sp, z.zeile), z.text) << z.zeile;
    EXPECT_EQ(Zelle(1, 0), "") << "an empty count is an empty cell";
    EXPECT_EQ(Zelle(0, 8), "Denktiefe 1 Zug");
    EXPECT_EQ(Zelle(0, 6), "Davon bereits kalkulierte Stelllungen");

    // Checked at 12: the entry of depth 11 is still open; unchecked it is calculated.
    QSpinBox* tiefe = p().BibSpalten[7].Tiefe;
    tiefe->setValue(12);
    EXPECT_TRUE(Box(7)->isChecked());
    // Row 5 gains the entry that row 6 loses: 1 becomes 2, and 1 becomes an empty cell. Row 18
    // goes by the depth stored in the entry and does not move.
    EXPECT_EQ(Zelle(sp, 5), "2");
    EXPECT_EQ(Zelle(sp, 6), "");
    EXPECT_EQ(Zelle(sp, 18), "1");
    Klicke(Box(7));
    EXPECT_EQ(Zelle(sp, 5), "1");
    EXPECT_EQ(Zelle(sp, 6), "1");

    // Colours at the cells' corners, and the text's right edge two blanks from the border.
    MemStepGrid* g = p().BibGrid;
    // The cell rectangles are used directly as pixel positions in this image, which holds only
    // while one viewport unit is one image pixel.
    const QImage bild = g->viewport()->grab().toImage();
    struct Farbe {
        int spalte, zeile;
        QColor farbe;
    };
    // The samples lie in rows on both sides of row 7, where the tint begins, and in neighbouring
    // columns, which differ in shade.
    for (const Farbe& c : {Farbe{1, 0, QColor(239, 239, 239)}, Farbe{1, 7, QColor(255, 245, 221)},
                           Farbe{2, 6, QColor(255, 255, 255)}, Farbe{2, 23, QColor(255, 251, 240)},
                           Farbe{3, 0, QColor(222, 222, 222)}, Farbe{3, 9, QColor(255, 240, 200)},
                           Farbe{sp, 0, QColor(255, 255, 255)}}) {
        const QRect r = g->ZellRechteck(c.spalte, c.zeile);
        ASSERT_FALSE(r.isEmpty()) << c.spalte << "/" << c.zeile;
        EXPECT_EQ(bild.pixelColor(r.topLeft() + QPoint(1, 1)), c.farbe)
            << c.spalte << "/" << c.zeile;
    }
    const QRect r = g->ZellRechteck(sp, 0);
    // x runs from left to right, so the last hit is the rightmost dark column. The value stays -1
    // if no text was drawn. The cell backgrounds sampled above are far lighter than the limit of
    // 100.
    int rechts = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if (bild.pixelColor(x, y).lightness() < 100) rechts = x;
    const int frei = QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("  "));
    ASSERT_GE(rechts, 0) << "the text is drawn";
    // The few pixels of tolerance allow for the blank space a digit has inside its own advance
    // width.
    EXPECT_GE(r.right() - rechts, frei - 2);
    EXPECT_LE(r.right() - rechts, frei + 3);
    EXPECT_GT(rechts - r.left(), r.width() / 2) << "right-aligned";
}

TEST_F(BibSeite, StripFollowsTheGridWhenItScrollsSideways) {
    MemStepGrid* g = p().BibGrid;
    const QFontMetrics fm(g->font());
    EXPECT_EQ(g->SpaltenBreite(1), fm.horizontalAdvance(QStringLiteral("1.234.567.987")));
    EXPECT_EQ(g->SpaltenBreite(19), g->SpaltenBreite(1));
    EXPECT_EQ(g->SpaltenBreite(0), fm.horizontalAdvance(QString(38, QLatin1Char('x'))));
    // Without room to scroll, every position in the loop below would be clamped to 0 and the test
    // would show nothing.
    ASSERT_GT(g->horizontalScrollBar()->maximum(), 0) << "the window is narrower than the grid";

    // The indent of the boxes is measured in the page's font, while the column widths come from
    // the grid's font.
    const int einzug = p().fontMetrics().horizontalAdvance(QStringLiteral("xxxxx."));
    for (int scroll : {0, 3, g->horizontalScrollBar()->maximum()}) {
        g->horizontalScrollBar()->setValue(scroll);
        int geprueft = 0;
        // The last segment is included although it has only a label, Label18. Its depth field and
        // box do not exist, so the loop leaves it after the label checks.
        for (int s = 0; s <= kBibLetztesSegment; ++s) {
            const QRect zelle = g->ZellRechteck(s + 1, 0);
            // Columns scrolled out of view or cut off at the right edge are passed over.
            if (zelle.isEmpty() || zelle.right() >= g->viewport()->width()) continue;
            const int mitte = g->viewport()->mapToGlobal(zelle.center()).x();
            const int links = g->viewport()->mapToGlobal(zelle.topLeft()).x();
            QLabel* label =
                s < kBibSpaltenAnzahl ? p().BibSpalten[std::size_t(s)].Label : p().Label18;
            // Positions are compared in global coordinates because label and cell have different
            // parents. One pixel is allowed for rounding when centring odd and even widths.
            EXPECT_LE(std::abs(label->mapToGlobal(label->rect().center()).x() - mitte), 1)
                << scroll << "/" << s;
            EXPECT_TRUE(label->isVisibleTo(f.get()));
            if (s == kBibLetztesSegment) continue;
            QSpinBox* t = p().BibSpalten[std::size_t(s)].Tiefe;
            EXPECT_LE(std::abs(t->mapToGlobal(t->rect().center()).x() - mitte), 1);
            EXPECT_EQ(Box(s)->mapToGlobal(QPoint(0, 0)).x(), links + einzug);
            ++geprueft;
        }
        // Makes sure the loop did not pass over nearly all columns and succeed without checking
        // much.
        EXPECT_GT(geprueft, 5) << scroll;
    }
}

// GoogleTest already calls SetUp before the body and TearDown after it. The loop calls both again
// to get a new window for each run, so both have to bear being repeated.
TEST_F(BibSeite, DeletingCompletelyResetsTheControlsAndClosingWritesWhatTheBoxSays) {
    for (bool speichern : {true, false}) {
        SCOPED_TRACE(speichern);
        SetUp();
        // Both runs share one folder. The file written by the first would otherwise be taken for
        // output of the second.
        QFile::remove(Datei("Bibliothek2.bib"));
        EXPECT_TRUE(p().BibSpClose->isChecked()) << "checked by default";
        bib().BibSegmente = testbib::ProgrammBibliothek(2, 1)->BibSegmente;
        p().BibSpalten[3].Tiefe->setValue(5);
        // Depth 5 lies below the default of 12 and so activates segments 0 to 3, which gives the
        // deletion something to reset.
        ASSERT_EQ(Aktive(), 0xFu);
        Klicke(p().BibLoeschen);
        EXPECT_EQ(Aktive(), 0u);
        EXPECT_EQ(p().BibSpalten[3].Tiefe->value(), 12);
        EXPECT_EQ(p().BibSpalten[3].Label->palette().color(QPalette::WindowText),
                  QColor(0, 128, 0));
        EXPECT_EQ(Zelle(1, 0), "");
        EXPECT_TRUE(bib().BibGeaendert);
        if (!speichern) Klicke(p().BibSpClose);
        EXPECT_TRUE(f->close());
        const QString bib2 = Datei("Bibliothek2.bib");
        ASSERT_EQ(QFileInfo::exists(bib2), speichern);
        if (speichern) {
            Bibliothek gelesen;
            // Filled beforehand so that the zero counts below prove that loading replaced the
            // entries.
            gelesen.StartEintraegeAnlegen();
            StummerReporter still;
            EXPECT_EQ(LadeBibliothek(bib2.toStdString(), nullptr, gelesen.BibSegmente, still), 0);
            for (const TBibSegm& s : gelesen.BibSegmente)
                EXPECT_EQ(s.BibCnt(), 0);
        }
        TearDown();
    }
}

TEST_F(BibSeite, RestoreWithTheBackupMissingAndPresentAndWhatClosingThenWrites) {
    const QString bib2 = Datei("Bibliothek2.bib");
    {
        // The block ends the life of the dialog helper before the restore that is expected to
        // succeed.
        test::DialogBeantworter meldungen;
        Klicke(p().Sicherung);
        ASSERT_EQ(meldungen.texte.size(), 1u);
        EXPECT_EQ(meldungen.texte[0],
                  "Sicherung.bib nicht im Programmverzeichnis enthalten. Wiederherstellung nicht "
                  "möglich!");
        EXPECT_FALSE(QFileInfo::exists(bib2));
    }

    auto sicherung = testbib::ProgrammBibliothek(3, 1);
    sicherung->BibSegmente[1].BibAktiv = true;
    // Depth 9 set by hand would activate segments 0 to 2, mask 0x7. The expected mask 0x2
    // therefore shows that restoring takes the file's settings without setting off the coupling.
    sicherung->BibSegmente[2].BibTiefe = 9;
    Speichere(*sicherung, "Sicherung2.bib");
    // Set beforehand so that the check below can see the restore clear it.
    bib().BibGeaendert = true;
    Klicke(p().Sicherung);
    // Comparing the written streams covers every value that SchreibeBibStrom puts out, not just
    // the counts.
    EXPECT_EQ(SchreibeBibStrom(bib().BibSegmente), SchreibeBibStrom(sicherung->BibSegmente));
    EXPECT_FALSE(bib().BibGeaendert);
    EXPECT_EQ(Aktive(), 0x2u) << "the file's boxes, not coupled";
    EXPECT_EQ(p().BibSpalten[2].Tiefe->value(), 9);
    EXPECT_EQ(p().BibSpalten[2].Label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(Zelle(1, 0), "2");
    ASSERT_TRUE(QFileInfo::exists(bib2)) << "restoring writes Bibliothek2.bib at once";
    // Removed so that a write on closing can be told apart from the one made by the restore.
    QFile::remove(bib2);
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(QFileInfo::exists(bib2)) << "an unchanged library is not written again";
}

TEST_F(BibSeite, OpenSaveMergeAndPruneThroughThePanel) {
    auto quelle = testbib::ProgrammBibliothek(12, 1);
    quelle->BibSegmente[4].BibAktiv = true;
    Speichere(*quelle, "q.bib");
    {
        // The block closes the file, and so flushes it, before the page opens it.
        QFile kaputt(Datei("kaputt.bib"));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("XI%X0123");
    }
    QString gewaehlt;
    // Replaces the file dialog for opening and saving alike. gewaehlt is captured by reference, so
    // assigning to it picks the file for the next click.
    p().DateiWaehlen = [&](bool) { return gewaehlt; };

    // A damaged file: both messages, the library as it was.
    bib().StartEintraegeAnlegen();
    {
        test::DialogBeantworter meldungen;
        gewaehlt = Datei("kaputt.bib");
        Klicke(p().BibOeffnen);
        EXPECT_EQ(meldungen.texte, (std::vector<std::string>{
                                       "Bibliotheksdatei beschädigt oder diese Orvane Version "
                                       "passt nicht zur Bibliotheksdatei.",
                                       "Öffnen der Bibliotheksdatei nicht möglich NoVorspann"}));
        // The two start entries of segment 0 are still there, so the failed load left them alone.
        EXPECT_EQ(bib().BibSegmente[0].BibCnt(), 2);
    }
    gewaehlt = Datei("q.bib");
    Klicke(p().BibOeffnen);
    EXPECT_EQ(SchreibeBibStrom(bib().BibSegmente), SchreibeBibStrom(quelle->BibSegmente));
    EXPECT_FALSE(bib().BibGeaendert) << "opening leaves the changed mark alone";
    EXPECT_EQ(Aktive(), 1u << 4);

    // Pruning with 0 to 9 active empties segments 11 and above, in the grid as well.
    Klicke(Box(9));
    Klicke(p().InaktivBut);
    EXPECT_TRUE(bib().BibGeaendert);
    EXPECT_EQ(bib().BibSegmente[11].BibCnt(), 0);
    EXPECT_EQ(Zelle(12, 0), "");
    // Column 11 is segment 10, the one right after the last active segment, and it keeps its
    // entries.
    EXPECT_NE(Zelle(11, 0), "");

    gewaehlt = Datei("gespeichert.bib");
    Klicke(p().BibSpeichern);
    EXPECT_TRUE(QFileInfo::exists(gewaehlt));
    EXPECT_TRUE(bib().BibGeaendert) << "Bibliothek2.bib is still written on closing";

    // The merge reads the file's settings onto the page.
    Klicke(p().BibLoeschen);
    // The deletion before it cleared boxes and entries, so box 4 can only come from the file.
    p().Fusionieren(Datei("q.bib"));
    EXPECT_EQ(Aktive(), 1u << 4);
    EXPECT_EQ(bib().BibSegmente[0].BibCnt(), 0) << "an empty library takes nothing";
}

TEST_F(BibSeite, CheckShowsItsResultInExpertMode) {
    EXPECT_FALSE(p().CheckButn->isVisible());
    EXPECT_FALSE(p().CheckLab->isVisible());
    Experte();
    ASSERT_TRUE(p().CheckButn->isVisible());
    bib().BibSegmente = testbib::ProgrammBibliothek(3, 1)->BibSegmente;
    Klicke(p().CheckButn);
    EXPECT_EQ(p().CheckLab->text().toStdString(), "Check ok");
    EXPECT_TRUE(p().BibGruppe->isEnabled());

    // Lowering BibBis in one calculated rC entry breaks its match with the number of moves. The
    // loop stops after the first, so exactly one message is expected.
    for (TBibZug& e : bib().BibSegmente[1].BibZuege)
        if (e.BibBerechnet && e.rSC == TrSC::rC) {
            --e.BibBis;
            break;
        }
    test::DialogBeantworter meldungen;
    Klicke(p().CheckButn);
    EXPECT_EQ(meldungen.texte,
              std::vector<std::string>{"Fehlercheck BibBis-BibVon <> ZuegeAnzahl"});
    EXPECT_EQ(p().CheckLab->text().left(15).toStdString(), "1.DG Spalte = 1");
}

TEST_F(BibSeite, GridIsRecountedWhenThePageIsShownAfterAChange) {
    // Leaving the page first matters, because the recount is tied to the page being shown again.
    f->PageControl->setCurrentWidget(f->TabOben);
    bib().StartEintraegeAnlegen();
    f->PageControl->setCurrentWidget(f->BibSheet);
    EXPECT_EQ(Zelle(1, 0), "") << "not changed: no recount";
    f->PageControl->setCurrentWidget(f->TabOben);
    bib().BibGeaendert = true;
    f->PageControl->setCurrentWidget(f->BibSheet);
    EXPECT_EQ(Zelle(1, 0), "2");
}

} // namespace
} // namespace orvane
