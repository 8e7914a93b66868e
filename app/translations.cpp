/*
 * Finds the compiled-in translations, picks a language and installs it. WaehleSprache and
 * GespeicherteSprache merely choose a code; RichteSpracheEin puts it into effect. It keeps up to
 * two translators in file-wide pointers, one for Qt's dialogs and one for the program's texts, so
 * that the next call can remove them.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "core/window_text.h"

namespace orvane {

namespace {
const QString kOrdner = QStringLiteral(":/i18n");
const QString kSprachSchluessel = QStringLiteral("Sprache");

// The name a translation gives its own language: the translator writes it as the
// translation of this text.
const char* const kNameKontext = "Sprache";
// The macro just marks the text for lupdate and yields the text and comment pair. Its context must
// equal kNameKontext, or SprachName would look in the wrong context.
const struct {
    const char* text;
    const char* kommentar;
} kName = QT_TRANSLATE_NOOP3("Sprache", "Deutsch",
                             "the name of this translation's language, written in that language");

// The translators this program installed, removed again by the next call.
QTranslator* qtUebersetzer_ = nullptr;
QTranslator* orvaneUebersetzer_ = nullptr;

// Nulling the caller's pointer makes a repeated call harmless.
void Entferne(QTranslator*& t) {
    if (!t) return;
    QCoreApplication::removeTranslator(t);
    delete t;
    t = nullptr;
}

// Sets ziel on success alone; a translator that fails to load or install is deleted at once. The
// application is the parent and deletes what is still installed at its end.
bool Installiere(QCoreApplication& app, QTranslator*& ziel, const QString& datei,
                 const QString& ordner) {
    auto* t = new QTranslator(&app);
    if (!t->load(datei, ordner) || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    ziel = t;
    return true;
}

std::string UebersetzeText(const char* kontext, const char* text) {
    return QCoreApplication::translate(kontext, text).toStdString();
}
} // namespace

QStringList VerfuegbareSprachen() {
    QStringList codes{kDeutsch};
    const QStringList dateien =
        QDir(kOrdner).entryList({QStringLiteral("orvane_*.qm")}, QDir::Files, QDir::Name);
    // Cuts the 7 characters of "orvane_" and the 3 of ".qm": "orvane_en.qm" has 12, which leaves
    // the 2 of "en".
    for (const QString& d : dateien)
        codes << d.mid(7, d.size() - 7 - 3);
    return codes;
}

// Loads the translation into a local translator without installing it, so asking for a name leaves
// the running language alone.
QString SprachName(const QString& code) {
    if (code == kDeutsch) return QString::fromUtf8(kName.text);
    QTranslator t;
    if (!t.load(QStringLiteral("orvane_") + code, kOrdner)) return code;
    const QString name = t.translate(kNameKontext, kName.text, kName.kommentar);
    return name.isEmpty() ? code : name;
}

// An error does not end the loop, and the last valid code wins: "--lang en --lang=xx" gives "en"
// with fehler set. The stored code is taken unchecked here.
SprachWahl WaehleSprache(const QStringList& argumente, const QString& gespeichert) {
    SprachWahl w;
    w.sprache = gespeichert;
    const QStringList verfuegbar = VerfuegbareSprachen();
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        QString wert;
        if (a == QLatin1String("--lang")) {
            if (i + 1 >= argumente.size()) {
                w.fehler = QStringLiteral("--lang erwartet eine Sprache: %1.")
                               .arg(verfuegbar.join(QStringLiteral(", ")));
                continue;
            }
            // The argument after "--lang" is consumed even if it proves to be no language.
            wert = argumente[++i];
        } else if (a.startsWith(QLatin1String("--lang="))) {
            wert = a.mid(7);
        } else {
            w.argumente << a;
            continue;
        }
        if (verfuegbar.contains(wert))
            w.sprache = wert;
        else
            w.fehler = QStringLiteral("--lang erwartet eine Sprache (%1), nicht „%2“.")
                           .arg(verfuegbar.join(QStringLiteral(", ")), wert);
    }
    return w;
}

QString GespeicherteSprache(const QString& einstellungsDatei) {
    const QSettings ini(einstellungsDatei, QSettings::IniFormat);
    const QString code = ini.value(kSprachSchluessel).toString();
    return VerfuegbareSprachen().contains(code) ? code : kDeutsch;
}

bool SpracheSpeichern(const QString& einstellungsDatei, const QString& code) {
    QSettings ini(einstellungsDatei, QSettings::IniFormat);
    ini.setValue(kSprachSchluessel, code);
    // setValue may just cache the value; sync writes it, so that status can report a failure.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool RichteSpracheEin(QCoreApplication& app, const QString& code) {
    Entferne(qtUebersetzer_);
    Entferne(orvaneUebersetzer_);
    // Set for every language, which keeps the thousands separator of FensterAnzeige::Tausender
    // German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString qtOrdner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (code == kDeutsch) {
        UiUebersetzerSetzen(nullptr);
        // For German the answer tells whether Qt's own German file was loaded.
        return Installiere(app, qtUebersetzer_, QStringLiteral("qtbase_de"), qtOrdner);
    }
    // Qt's English is its own source language; another language takes Qt's translation
    // when the system has one.
    if (code != QLatin1String("en"))
        Installiere(app, qtUebersetzer_, QStringLiteral("qtbase_") + code, qtOrdner);
    // Whether Qt's translation was found does not count; the program's translation alone decides
    // the answer.
    UiUebersetzerSetzen(&UebersetzeText);
    return Installiere(app, orvaneUebersetzer_, QStringLiteral("orvane_") + code, kOrdner);
}

} // namespace orvane
