// The window's language. German is the language of every text in the code; every other
// language is a translation translations/orvane_<code>.ts, compiled into the program
// (today English, "en"). Which one a run speaks is a person's choice ("Sprache" on the
// options page, or --lang for one start), never the system locale's.
//
// Numbers keep the German format in every language (decimal comma, "." between
// thousands), as the pages and the plain layers write them alike.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace orvane {

// The language of the texts in the code.
inline const QString kDeutsch = QStringLiteral("de");

// "de" and the code of every translation compiled into the program, in that order.
QStringList VerfuegbareSprachen();
// The language's name in its own language ("Deutsch", "English"), as its translation
// gives it; the code itself for an unknown one.
QString SprachName(const QString& code);

// The language of a start and the arguments left for the window: "--lang CODE" or
// "--lang=CODE" anywhere on the command line chooses it for this run and is removed;
// without it the stored choice counts. An unknown or missing code leaves `fehler` set (a
// German message for the terminal).
struct SprachWahl {
    QString sprache = kDeutsch;
    QStringList argumente;
    QString fehler;
};
SprachWahl WaehleSprache(const QStringList& argumente, const QString& gespeichert);

// The choice kept in the settings file (Orvane.ini, app/program_files.h); German when the
// file or the key is missing or names no available language.
QString GespeicherteSprache(const QString& einstellungsDatei);
// Answers false when the file cannot be written.
bool SpracheSpeichern(const QString& einstellungsDatei, const QString& code);

// Installs the language for the whole program: for German, Qt's German texts of the
// standard dialogs ("Ja", "Nein", "Abbrechen"); for another language the program's
// translation, which also translates the texts the plain layers make (core/window_text.h),
// and Qt's own translation of the standard dialogs when the system has one. Replaces what
// an earlier call installed. Answers false when the program's translation could not be
// loaded (the texts then stay German).
bool RichteSpracheEin(QCoreApplication& app, const QString& code);
inline bool RichteDeutschEin(QCoreApplication& app) {
    return RichteSpracheEin(app, kDeutsch);
}

} // namespace orvane
