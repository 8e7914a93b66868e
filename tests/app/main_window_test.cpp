/*
 * Checks the main window from start to closing: its pages and size, the typed expert code, what is
 * loaded when it appears, and what closing stops or writes. Most tests build their own ZarkeForm,
 * so no state passes between them. Command-line arguments and file paths are set before show(),
 * since loading happens when the window is shown. Closing sets the engine's Abbruch, and whether
 * the library is written depends on its BibGeaendert mark and the BibSpClose box. The board test
 * uses the shared Fenster fixture and reads pixels from the drawn boards.
 */
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTemporaryDir>

#include "app/library_page.h"
#include "game/game_file.h"
#include "library/library.h"
#include "library/library_file.h"
#include "window_fixture.h"

using namespace orvane;

namespace {

// Hidden pages keep their index in PageControl, so each one is asked and the result stays in tab
// order.
QStringList SichtbareSeiten(const ZarkeForm& f) {
    QStringList r;
    for (int i = 0; i < f.PageControl->count(); ++i)
        if (f.PageControl->isTabVisible(i)) r << f.PageControl->tabText(i);
    return r;
}

// Each letter goes to w itself as its own key press. Only Latin-1 text works, because toLatin1
// gives 0 for other characters.
void Tippe(QWidget* w, const QString& text) {
    for (QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

} // namespace

TEST(MainWindow, OpensWithCaptionAndPagesInOrder) {
    ZarkeForm f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Orvane 2.5"));
    QStringList alle;
    for (int i = 0; i < f.PageControl->count(); ++i)
        alle << f.PageControl->tabText(i);
    EXPECT_EQ(alle, (QStringList{"Zarke Brett", "Zugbewertung", "Eröffnungen", "Stellung",
                                 "Balance", "Optionen", "Ablage", "StepListe"}));
    // Ablage and StepListe exist from the start but are hidden.
    EXPECT_EQ(SichtbareSeiten(f), (QStringList{"Zarke Brett", "Zugbewertung", "Eröffnungen",
                                               "Stellung", "Balance", "Optionen"}));
    EXPECT_EQ(f.PageControl->currentWidget(), f.TabOben);
    const QStringList menue{f.PopupMenu->actions()[0]->text(), f.PopupMenu->actions()[1]->text()};
    EXPECT_EQ(menue, (QStringList{"Speichern...", "Laden..."}));
}

TEST(MainWindow, StartSizeFitsTheScreenAndIsCentred) {
    ZarkeForm f;
    f.PlatziereAufBildschirm();
    f.show();
    const QRect frei = f.screen()->availableGeometry();
    EXPECT_LE(f.width(), 1666);
    EXPECT_LE(f.height(), 1276);
    // On a screen smaller than the window's minimum size the window cannot fit, so the fit and the
    // centring are checked only where they are possible. The two upper limits hold in any case.
    if (f.minimumWidth() <= frei.width() && f.minimumHeight() <= frei.height()) {
        EXPECT_LE(f.frameGeometry().width(), frei.width());
        EXPECT_LE(f.frameGeometry().height(), frei.height());
        EXPECT_NEAR(f.frameGeometry().center().x(), frei.center().x(), 2);
    }
}

// A wrong letter restarts the code without being tried as its first letter.
TEST(MainWindow, ExpertCodeUnlocksStepListeOnlyWhenTypedInOneRun) {
    ZarkeForm f;
    f.show();
    const int stepListe = f.SeitenIndex(f.StepListeSheet);
    // The second w arrives where d is due and resets the code. The letters u, d, l, a, x then
    // follow without a counted w, although the whole stream contains "wudlax".
    Tippe(&f, "wuw");
    Tippe(&f, "udlax");
    EXPECT_FALSE(f.PageControl->isTabVisible(stepListe));
    EXPECT_FALSE(f.ExpertenModus());
    Tippe(&f, "wudlax");
    EXPECT_TRUE(f.PageControl->isTabVisible(stepListe));
    EXPECT_TRUE(f.ExpertenModus());
    // Expert mode opens only one of the two hidden pages.
    EXPECT_FALSE(f.PageControl->isTabVisible(f.SeitenIndex(f.AblgSheet)));
}

TEST(MainWindow, CloseSetsTheStopRequest) {
    ZarkeForm f;
    f.show();
    EXPECT_TRUE(f.close());
    // The request is set even though no search is running.
    EXPECT_TRUE(f.engine().Abbruch);
}

TEST(MainWindow, CloseDuringASearchWaitsForTheSearchToReturn) {
    ZarkeForm f;
    f.show();
    // Setting the flag by hand stands for a running search. close() must then refuse and leave the
    // window open, but still ask the search to stop.
    f.engine().SucheLaeuft = true;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.engine().Abbruch);
    EXPECT_TRUE(f.isVisible());
    f.engine().SucheLaeuft = false; // the search has seen the request and returned
    // Nobody calls close() again. The window has to close by itself once the flag is down, and
    // qWaitFor keeps the event loop running for that, for up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 2000));
}

TEST(MainWindow, ExpertCodeShowsTheVirtualMoveOptions) {
    ZarkeForm f;
    f.show();
    // isHidden looks at the panel's own state. isVisible would be false here in any case, because
    // the options page is not the current one.
    EXPECT_TRUE(f.Optionsseite->VirtuellPanel->isHidden());
    Tippe(&f, "wudlax");
    EXPECT_FALSE(f.Optionsseite->VirtuellPanel->isHidden());
}

// A game named first on the command line is opened when the name contains ".zk" in
// any letter case; anything else, or a file that cannot be read, is silently ignored.
TEST(MainWindow, GameFileNamedOnTheCommandLineIsOpened) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    SpielDateiInhalt inhalt; // one placement on d1 by white
    TSpielZug e{};
    e.Nr = 1;
    e.Farbe = TFarbe::clWeiss;
    e.Spieler = TSpieler::csHuman;
    // Target square, stone masks and both counts describe the same single stone, so the entry is
    // consistent in itself.
    e.Zug.NachPosition = MaskeAusNotation("d1");
    e.Zug.BrettNachZug.SteineZiehend = e.Zug.BrettNachZug.AlleSteine = MaskeAusNotation("d1");
    e.Zug.BrettNachZug.SteineAnzahlZiehend = e.Zug.BrettNachZug.GesetzteSteineZiehend = 1;
    inhalt.Eintraege.push_back(e);
    // Every name gets the same valid bytes, so only the name decides whether the game is opened.
    const std::vector<uint8_t> bild = SpielDateiBild(inhalt);

    struct Fall {
        const char* name;
        bool geladen;
    };
    // "alt.zk.txt" shows that .zk may stand in the middle of the name, and "partie.ZK" that
    // capitals count too.
    const Fall faelle[] = {{"partie.ZK", true}, {"alt.zk.txt", true}, {"partie.txt", false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString pfad = ordner.filePath(QString::fromLatin1(fall.name));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(reinterpret_cast<const char*>(bild.data()), qint64(bild.size()));
        datei.close();
        ZarkeForm f;
        f.Startargumente = {pfad};
        f.show();
        EXPECT_EQ(f.spiel().SpielZuegeAnzahl, fall.geladen ? 1 : 0);
    }

    test::DialogBeantworter meldungen;
    ZarkeForm f;
    f.Startargumente = {ordner.filePath(QStringLiteral("fehlt.zk"))};
    f.show();
    // Gives a message that is raised late the time to appear before the empty list is checked.
    QTest::qWait(30);
    EXPECT_EQ(f.spiel().SpielZuegeAnzahl, 0);
    EXPECT_TRUE(meldungen.texte.empty());
}

TEST(MainWindow, LibraryOfTheProgramFolderIsLoadedAtStart) {
    QTemporaryDir ordner;
    Bibliothek quelle;
    quelle.StartEintraegeAnlegen();
    StummerReporter still;
    ASSERT_TRUE(
        SpeichereBibliothek(ordner.filePath(QStringLiteral("Bibliothek2.bib")).toStdString(),
                            quelle.BibSegmente, still));
    ZarkeForm f;
    f.DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
    f.show();
    EXPECT_EQ(f.bibliothek().BibSegmente[0].BibZuege.size(), quelle.BibSegmente[0].BibZuege.size());
    // Loading at start must not count as a change, or closing would write the file back each time.
    EXPECT_FALSE(f.bibliothek().BibGeaendert);
    EXPECT_FALSE(f.Splash->isVisible());
}

// Closing writes Bibliothek2.bib only for a changed library and with "Speichern beim
// Schließen" checked.
TEST(MainWindow, ClosingSavesOnlyAChangedLibraryWhenAskedTo) {
    struct Fall {
        bool geaendert, speichern, geschrieben;
    };
    // The first two cases each lack one of the two conditions, and only the third meets both.
    const Fall faelle[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.geaendert << fall.speichern);
        QTemporaryDir ordner;
        ZarkeForm f;
        f.DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
        f.show();
        f.Bibliotheksseite->BibSpClose->setChecked(fall.speichern);
        // The entries are put in after show(), so the load at start cannot replace them.
        f.bibliothek().StartEintraegeAnlegen();
        f.bibliothek().BibGeaendert = fall.geaendert;
        EXPECT_TRUE(f.close());
        EXPECT_EQ(QFileInfo::exists(f.Dateien().Bibliothek()), fall.geschrieben);
    }
}

using test::Fenster;

TEST_F(Fenster, EditorAndLibraryBoardsDrawTheirPositions) {
    // The editor's setup position: black made the last move, white stands on d1.
    s().NewNullZug = test::Stellung(MaskeAusNotation("d1"), MaskeAusNotation("g7"), 1, 1);
    // The page is made current before drawing so that its board has a size. GetPoint can give
    // usable positions only then, which the ASSERT below makes sure of.
    f->PageControl->setCurrentWidget(f->SetTabSheet);
    f->SetPB->Neuzeichnen();
    const TBrettClass& editor = *f->StellungsBrett;
    ASSERT_GT(editor.CanvasRect.right, 0);
    // Reads from the board's own bitmap, not from the screen.
    auto pixel = [](BrettBox* b, Punkt p) { return b->BrettBMP.pixelColor(p.x, p.y); };
    EXPECT_EQ(pixel(f->SetPB, editor.GetPoint(MaskeAusNotation("d1"))), QColor(Qt::white));
    EXPECT_EQ(pixel(f->SetPB, editor.GetPoint(MaskeAusNotation("g7"))), QColor(Qt::black));

    // Only the second mask holds a stone, and it is the one drawn black.
    f->BibBrett->BibOpenZug = test::Stellung(0, MaskeAusNotation("a4"), 0, 1);
    f->PageControl->setCurrentWidget(f->BibSheet);
    f->BibPB->Neuzeichnen();
    const TBrettClass& bib = *f->BibBrett;
    EXPECT_EQ(pixel(f->BibPB, bib.GetPoint(MaskeAusNotation("a4"))), QColor(Qt::black));
}

// The box is built without a main window and never shown, so the German texts must already apply
// to the whole application. The & that marks the shortcut letter is removed before comparing.
TEST(MainWindow, QuestionsAnswerWithGermanButtons) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvane 2.5"),
                    QStringLiteral("Zug überschreiben ?"), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nein"));
}
