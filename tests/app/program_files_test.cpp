// Where the program keeps its files: its own folder when it may write there, the user's
// data folder when it is installed, and what the window does with either.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/library_page.h"
#include "app/program_files.h"
#include "game/spiel.h"
#include "library/errors.h"
#include "library/library.h"
#include "library/library_file.h"
#include "window_fixture.h"

using namespace orvane;

namespace {

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SchreibeText(const QString& pfad, const QByteArray& text) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The files of an installation whose data folder is `daten` and whose installation
// library lies in `sicherung`.
ProgrammDateien Installation(const QString& daten, const QString& sicherung) {
    ProgrammDateien d;
    d.Ordner = daten;
    d.SicherungsOrdner = sicherung;
    d.Installiert = true;
    return d;
}

// A library with the start entries as Sicherung2.bib in `ordner`.
void LegeSicherungAn(const QString& ordner) {
    Bibliothek b;
    b.StartEintraegeAnlegen();
    StummerReporter still;
    ASSERT_TRUE(SpeichereBibliothek(QDir(ordner).filePath("Sicherung2.bib").toStdString(),
                                    b.BibSegmente, still));
}

} // namespace

TEST(ProgramFiles, WritableFolderKeepsEverythingAndAnInstallationUsesTheDataFolder) {
    QTemporaryDir tmp;
    const QString programm = tmp.filePath("bin");
    const QString daten = tmp.filePath("home/.local/share/Orvane");
    const QString installiert = tmp.filePath("share/orvane");
    const QString fehlt = tmp.filePath("nirgends/orvane");
    ASSERT_TRUE(QDir().mkpath(installiert));
    struct Fall {
        const char* name;
        bool beschreibbar;
        QString installation, datenOrdner;
        bool installiertErwartet;
        QString ordner, sicherungsOrdner;
    };
    const Fall faelle[] = {
        {"build folder", true, fehlt, daten, false, programm, programm},
        {"read-only copy outside an installation", false, fehlt, daten, true, daten, programm},
        {"installed, run by a user", false, installiert, daten, true, daten, installiert},
        // Root may write to <prefix>/bin; the installation's layout still decides.
        {"installed, run by root", true, installiert, daten, true, daten, installiert},
        {"no data folder known", false, fehlt, QString(), false, programm, programm},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const ProgrammDateien d =
            WaehleProgrammDateien(programm, f.beschreibbar, f.datenOrdner, f.installation);
        EXPECT_EQ(d.Installiert, f.installiertErwartet);
        EXPECT_EQ(d.Ordner, f.ordner);
        EXPECT_EQ(d.SicherungsOrdner, f.sicherungsOrdner);
        EXPECT_EQ(d.Bibliothek(), QDir(f.ordner).filePath("Bibliothek2.bib"));
        EXPECT_EQ(d.Autosave(), QDir(f.ordner).filePath("Autosave.bib"));
        EXPECT_EQ(d.Sicherung(), QDir(f.sicherungsOrdner).filePath("Sicherung2.bib"));
        EXPECT_EQ(d.Log(), QDir(f.ordner).filePath("Log.zk"));
    }
}

// The tests run from the build folder, which is writable and no installation.
TEST(ProgramFiles, TheBuildFolderIsTheProgramsFolder) {
    const ProgrammDateien d = ProgrammDateienDesLaufs();
    EXPECT_FALSE(d.Installiert);
    EXPECT_EQ(d.Ordner, QCoreApplication::applicationDirPath());
    EXPECT_EQ(d.SicherungsOrdner, QCoreApplication::applicationDirPath());
}

TEST(ProgramFiles, FirstStartCopiesTheInstallationLibraryOnce) {
    QTemporaryDir tmp;
    LegeSicherungAn(tmp.path());
    const QString daten = tmp.filePath("home/.local/share/Orvane");
    const ProgrammDateien d = Installation(daten, tmp.path());

    // The data folder is created with all its parents and the library is a copy.
    ASSERT_EQ(DatenOrdnerVorbereiten(d), "");
    EXPECT_EQ(Inhalt(d.Bibliothek()), Inhalt(d.Sicherung()));
    EXPECT_EQ(QDir(daten).entryList(QDir::Files), QStringList{"Bibliothek2.bib"});

    // The user's own library is never replaced by the installation's.
    SchreibeText(d.Bibliothek(), "eigene");
    ASSERT_EQ(DatenOrdnerVorbereiten(d), "");
    EXPECT_EQ(Inhalt(d.Bibliothek()), QByteArray("eigene"));

    // Without an installation library the folder is still made, and stays empty.
    const QString leer = tmp.filePath("anderer/Orvane");
    EXPECT_EQ(DatenOrdnerVorbereiten(Installation(leer, tmp.filePath("fehlt"))), "");
    EXPECT_TRUE(QFileInfo(leer).isDir());
    EXPECT_TRUE(QDir(leer).isEmpty());
}

// A data folder that cannot exist (its parent is a file; this holds for root as well, who
// would write into any folder a permission bit forbids), and an installation library
// that cannot be read: a German message naming what failed, and nothing damaged.
TEST(ProgramFiles, FailedPreparationSaysWhatFailedAndDamagesNothing) {
    QTemporaryDir tmp;
    LegeSicherungAn(tmp.path());
    SchreibeText(tmp.filePath("datei"), "x");
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("kaputt/Sicherung2.bib")));
    struct Fall {
        ProgrammDateien dateien;
        QString meldung;
    };
    const Fall faelle[] = {
        {Installation(tmp.filePath("datei/Orvane"), tmp.path()),
         "Der Datenordner " + tmp.filePath("datei/Orvane") +
             " kann nicht angelegt werden (der Ordner existiert nicht). Die Bibliothek und "
             "Log.zk können nicht gespeichert werden."},
        {Installation(tmp.filePath("daten"), tmp.filePath("kaputt")),
         "Die Installationsbibliothek " + tmp.filePath("kaputt/Sicherung2.bib") +
             " kann nicht nach " + tmp.filePath("daten/Bibliothek2.bib") +
             " kopiert werden (nicht lesbar)."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dateien.Ordner.toStdString());
        EXPECT_EQ(DatenOrdnerVorbereiten(f.dateien), f.meldung);
        EXPECT_FALSE(QFileInfo::exists(f.dateien.Bibliothek()));
    }
    EXPECT_EQ(Inhalt(tmp.filePath("datei")), QByteArray("x"));
}

// An installed window: the library starts as the installation's, the game log and the
// library live in the data folder, and closing saves a changed library there.
TEST(ProgramFiles, InstalledWindowKeepsItsFilesInTheDataFolder) {
    QTemporaryDir tmp;
    const QString share = tmp.filePath("share/orvane");
    ASSERT_TRUE(QDir().mkpath(share));
    LegeSicherungAn(share);
    const QString daten = tmp.filePath("home/.local/share/Orvane");
    Bibliothek erwartet;
    erwartet.StartEintraegeAnlegen();

    test::DialogBeantworter meldungen;
    ZarkeForm f;
    f.DateienSetzen(WaehleProgrammDateien(tmp.filePath("bin"), false, daten, share));
    f.Prozessoren = 1;
    QCheckBox speichern;
    speichern.setChecked(true);
    f.SpeichernBeimSchliessen = &speichern;
    f.show();

    const ProgrammDateien& d = f.Dateien();
    EXPECT_EQ(d.Bibliothek(), QDir(daten).filePath("Bibliothek2.bib"));
    EXPECT_EQ(d.Sicherung(), QDir(share).filePath("Sicherung2.bib"));
    EXPECT_EQ(Inhalt(d.Bibliothek()), Inhalt(d.Sicherung()));
    EXPECT_EQ(f.bibliothek().BibSegmente[0].BibZuege.size(),
              erwartet.BibSegmente[0].BibZuege.size());
    EXPECT_FALSE(f.bibliothek().BibGeaendert);
    EXPECT_EQ(f.spiel().Optionen.LogDatei,
              std::filesystem::path(QDir(daten).filePath("Log.zk").toStdString()));

    // A changed library is written to the data folder, the installation's stays as it was.
    const QByteArray vorher = Inhalt(d.Sicherung());
    f.bibliothek().BibSegmente[0].BibZuege.clear();
    f.bibliothek().BibGeaendert = true;
    EXPECT_TRUE(f.close());
    EXPECT_NE(Inhalt(d.Bibliothek()), vorher);
    EXPECT_EQ(Inhalt(d.Sicherung()), vorher);
    EXPECT_TRUE(meldungen.texte.empty());
}

// The window's files, set once, reach everyone who writes one: the library page's restore
// writes Bibliothek2.bib there and game control its log.
TEST(ProgramFiles, TheWindowsFilesReachThePagesAndTheGame) {
    QTemporaryDir tmp;
    test::DialogBeantworter meldungen;
    ZarkeForm f;
    EXPECT_FALSE(f.Dateien().Installiert) << "the build folder is the program's folder";
    f.Prozessoren = 1;
    f.show();
    LegeSicherungAn(tmp.path());
    f.DateienSetzen(ProgrammDateien::InEinemOrdner(tmp.path()));
    f.Bibliotheksseite->Sicherung->click();
    EXPECT_EQ(Inhalt(tmp.filePath("Bibliothek2.bib")), Inhalt(tmp.filePath("Sicherung2.bib")));
    f.Optionsseite->LogCB->setChecked(true);
    f.Optionsseite->SpVsSpCB->click();
    QTest::mouseClick(f.Spielseite->BrettBP, Qt::LeftButton, {},
                      QPoint(f.SpielBrett->GetPoint(1).x, f.SpielBrett->GetPoint(1).y));
    ASSERT_EQ(f.spiel().SpielZuegeAnzahl, 1);
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("Log.zk")));
    EXPECT_TRUE(meldungen.texte.empty());
}

// A start whose data folder cannot be made: the person is told, the window plays with the
// installation library, and closing after a change reports the failed save and closes.
TEST(ProgramFiles, StartWithAnUnusableDataFolderGoesOnWithTheInstallationLibrary) {
    QTemporaryDir tmp;
    LegeSicherungAn(tmp.path());
    SchreibeText(tmp.filePath("datei"), "x");
    const QString daten = tmp.filePath("datei/Orvane");
    test::DialogBeantworter meldungen;
    ZarkeForm f;
    f.DateienSetzen(Installation(daten, tmp.path()));
    f.Prozessoren = 1;
    f.show();
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_EQ(meldungen.texte[0].rfind("Der Datenordner " + daten.toStdString(), 0), 0u)
        << meldungen.texte[0];
    Bibliothek erwartet;
    erwartet.StartEintraegeAnlegen();
    EXPECT_EQ(f.bibliothek().BibSegmente[0].BibCnt(), erwartet.BibSegmente[0].BibCnt());
    EXPECT_FALSE(f.bibliothek().BibGeaendert);

    f.bibliothek().BibGeaendert = true;
    EXPECT_TRUE(f.close());
    ASSERT_EQ(meldungen.texte.size(), 2u);
    EXPECT_EQ(meldungen.texte[1], "Stellen Sie Schreibrechte auf den Ordner " +
                                      daten.toStdString() +
                                      "/ sicher. Der Schreibvorgang war nicht erfolgreich.");
    EXPECT_EQ(Inhalt(tmp.filePath("datei")), QByteArray("x"));
}

// A Bibliothek2.bib that cannot be read at start is reported by the loader and never
// overwritten: a changed library goes beside it under a new name, and the person is told.
TEST(ProgramFiles, ALibraryThatCouldNotBeReadIsNeverOverwritten) {
    QTemporaryDir tmp;
    SchreibeText(tmp.filePath("Bibliothek2.bib"), "kein Bibliotheksinhalt");
    test::DialogBeantworter meldungen;
    ZarkeForm f;
    f.DateienSetzen(ProgrammDateien::InEinemOrdner(tmp.path()));
    f.Prozessoren = 1;
    f.show();
    ASSERT_EQ(meldungen.texte.size(), 1u) << "the loader's message";
    EXPECT_EQ(f.bibliothek().BibSegmente[0].BibCnt(), 0);

    f.bibliothek().StartEintraegeAnlegen();
    f.bibliothek().BibGeaendert = true;
    EXPECT_TRUE(f.close());
    EXPECT_EQ(Inhalt(tmp.filePath("Bibliothek2.bib")), QByteArray("kein Bibliotheksinhalt"));
    const QString neu = tmp.filePath("Bibliothek2-neu.bib");
    ASSERT_EQ(meldungen.texte.size(), 2u);
    EXPECT_EQ(meldungen.texte[1], (tmp.filePath("Bibliothek2.bib") +
                                   " konnte beim Start nicht gelesen werden und wird nicht "
                                   "überschrieben. Die Bibliothek wurde als " +
                                   neu + " gespeichert.")
                                      .toStdString());
    Bibliothek gelesen;
    StummerReporter still;
    EXPECT_EQ(LadeBibliothek(neu.toStdString(), nullptr, gelesen.BibSegmente, still), fcKein);
    EXPECT_EQ(gelesen.BibSegmente[0].BibCnt(), 2);
}
