// Where the program's files live. The decision is made once at start and held by the
// window (ZarkeForm::Dateien); everything that reads or writes one of these files gets it
// from there: the library page (Bibliothek2.bib, Sicherung2.bib, the dialogs' first
// folder), the building run (Autosave.bib) and game control (Log.zk).
//
// Run from a folder it may write to (a build folder, an unpacked copy), the program keeps
// everything in its own folder: Bibliothek2.bib, Autosave.bib, Log.zk, Orvane.ini and the
// first folder of the file dialogs, with Sicherung2.bib beside them.
//
// Installed (its folder not writable for the user, or the executable standing in an
// installation with <prefix>/share/orvane beside <prefix>/bin), the files it writes go to
// the user's data folder (QStandardPaths::AppDataLocation, ~/.local/share/Orvane on
// Linux) and Sicherung2.bib is read from the installation's share/orvane folder. The
// installation layout counts even when the folder is writable, because root may write
// to /usr/bin and must not leave a library there.
#pragma once

#include <QString>

namespace orvane {

struct ProgrammDateien {
    // Bibliothek2.bib, Autosave.bib, Log.zk and the dialogs' first folder.
    QString Ordner;
    // The folder Sicherung2.bib, the installation library, is read from.
    QString SicherungsOrdner;
    // The files live in the user's data folder, not in the program's.
    bool Installiert = false;

    QString Bibliothek() const; // Bibliothek2.bib, loaded at start and saved on closing
    QString Autosave() const;   // Autosave.bib, written by a building run
    QString Sicherung() const;  // Sicherung2.bib, the installation library
    QString Log() const;        // Log.zk, the game after every move when asked for
    QString Einstellungen() const; // Orvane.ini, the settings kept between runs ("Sprache")

    // Everything in one folder, as a program run from a folder it may write to keeps it.
    static ProgrammDateien InEinemOrdner(const QString& ordner);
};

// The decision, from its inputs: the program's folder, whether it accepts a new file,
// the user's data folder and the installation's data folder (share/orvane beside bin/;
// it need not exist).
ProgrammDateien WaehleProgrammDateien(const QString& programmOrdner, bool beschreibbar,
                                      const QString& datenOrdner,
                                      const QString& installationsOrdner);

// The decision for this run: the executable's folder, probed by creating a scratch file
// in it, the application's AppDataLocation and <bin>/../share/orvane as installed.
ProgrammDateien ProgrammDateienDesLaufs();

// Prepares an installed program's data folder before the library is loaded: creates the
// folder, and when it holds no Bibliothek2.bib yet, makes one as a copy of the
// installation library (written atomically, so an interrupted copy leaves no half
// library; an existing Bibliothek2.bib is never replaced). Answers an empty text when
// all went well, otherwise the German message for the user naming the folder or file
// and the reason.
QString DatenOrdnerVorbereiten(const ProgrammDateien& dateien);

} // namespace orvane
