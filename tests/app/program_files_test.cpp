// Where the program keeps its files: its own folder when it may write there, the user's
// data folder when it is installed, and what the window does with either.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/program_files.h"
#include "game/spiel.h"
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
    const QString sicherung = tmp.filePath("Sicherung2.bib");
    const QString daten = tmp.filePath("home/.local/share/Orvane");
    const QString bibliothek = QDir(daten).filePath("Bibliothek2.bib");

    // The data folder is created with all its parents and the library is a copy.
    ASSERT_TRUE(DatenOrdnerVorbereiten(daten, sicherung));
    EXPECT_EQ(Inhalt(bibliothek), Inhalt(sicherung));
    EXPECT_EQ(QDir(daten).entryList(QDir::Files), QStringList{"Bibliothek2.bib"});

    // The user's own library is never replaced by the installation's.
    SchreibeText(bibliothek, "eigene");
    ASSERT_TRUE(DatenOrdnerVorbereiten(daten, sicherung));
    EXPECT_EQ(Inhalt(bibliothek), QByteArray("eigene"));

    // Without an installation library the folder is still made, and stays empty.
    const QString leer = tmp.filePath("anderer/Orvane");
    EXPECT_TRUE(DatenOrdnerVorbereiten(leer, tmp.filePath("fehlt/Sicherung2.bib")));
    EXPECT_TRUE(QFileInfo(leer).isDir());
    EXPECT_TRUE(QDir(leer).isEmpty());
}

// A data folder that cannot exist: its parent is a file. This holds for root as well,
// who would write into any folder a permission bit forbids.
TEST(ProgramFiles, UnusableDataFolderFailsWithoutDamage) {
    QTemporaryDir tmp;
    LegeSicherungAn(tmp.path());
    SchreibeText(tmp.filePath("datei"), "x");
    EXPECT_FALSE(
        DatenOrdnerVorbereiten(tmp.filePath("datei/Orvane"), tmp.filePath("Sicherung2.bib")));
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
    f.Dateien = WaehleProgrammDateien(tmp.filePath("bin"), false, daten, share);
    f.ProgrammOrdner = f.Dateien.Ordner;
    f.Prozessoren = 1;
    QCheckBox speichern;
    speichern.setChecked(true);
    f.SpeichernBeimSchliessen = &speichern;
    f.show();

    EXPECT_EQ(f.BibliotheksDatei(), QDir(daten).filePath("Bibliothek2.bib"));
    EXPECT_EQ(f.AutosaveDatei(), QDir(daten).filePath("Autosave.bib"));
    EXPECT_EQ(f.SicherungsDatei(), QDir(share).filePath("Sicherung2.bib"));
    EXPECT_EQ(Inhalt(f.BibliotheksDatei()), Inhalt(f.SicherungsDatei()));
    EXPECT_EQ(f.bibliothek().BibSegmente[0].BibZuege.size(),
              erwartet.BibSegmente[0].BibZuege.size());
    EXPECT_FALSE(f.bibliothek().BibGeaendert);
    EXPECT_EQ(f.spiel().Optionen.ProgrammOrdner, std::filesystem::path(daten.toStdString()));

    // A changed library is written to the data folder, the installation's stays as it was.
    const QByteArray vorher = Inhalt(f.SicherungsDatei());
    f.bibliothek().BibSegmente[0].BibZuege.clear();
    f.bibliothek().BibGeaendert = true;
    EXPECT_TRUE(f.close());
    EXPECT_NE(Inhalt(f.BibliotheksDatei()), vorher);
    EXPECT_EQ(Inhalt(f.SicherungsDatei()), vorher);
    EXPECT_TRUE(meldungen.texte.empty());
}

// Run from its own folder, the window keeps all four files there.
TEST(ProgramFiles, WindowInItsOwnFolderKeepsAllFilesThere) {
    QTemporaryDir tmp;
    ZarkeForm f;
    EXPECT_FALSE(f.Dateien.Installiert);
    f.ProgrammOrdner = tmp.path();
    EXPECT_EQ(f.BibliotheksDatei(), tmp.filePath("Bibliothek2.bib"));
    EXPECT_EQ(f.AutosaveDatei(), tmp.filePath("Autosave.bib"));
    EXPECT_EQ(f.SicherungsDatei(), tmp.filePath("Sicherung2.bib"));
}

// A data folder that takes no file: closing reports it in German and still closes.
TEST(ProgramFiles, ClosingWithAnUnwritableDataFolderReportsAndCloses) {
    QTemporaryDir tmp;
    SchreibeText(tmp.filePath("datei"), "x");
    const QString daten = tmp.filePath("datei/Orvane");
    test::DialogBeantworter meldungen;
    ZarkeForm f;
    f.Dateien = WaehleProgrammDateien(tmp.filePath("bin"), false, daten, tmp.filePath("fehlt"));
    f.ProgrammOrdner = f.Dateien.Ordner;
    f.Prozessoren = 1;
    f.show();
    f.bibliothek().StartEintraegeAnlegen();
    f.bibliothek().BibGeaendert = true;
    EXPECT_TRUE(f.close());
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_EQ(meldungen.texte[0], "Stellen Sie Schreibrechte auf den Ordner " +
                                      daten.toStdString() +
                                      "/ sicher. Der Schreibvorgang war nicht erfolgreich.");
    EXPECT_EQ(Inhalt(tmp.filePath("datei")), QByteArray("x"));
}
