/*
 * Gathers this run's folders and a write probe, chooses from them where the program's files live,
 * and joins each file name to the chosen folder. DatenOrdnerVorbereiten works on that result: it
 * creates the folder and copies the installation library into it if the folder has no library yet.
 * A failed step comes back as text for the user.
 */
#include "app/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "library/compression.h"
#include "library/file_io.h"
#include "library/maintenance.h"

#ifndef ORVANE_DATEN_RELATIV
// Used when the build sets no path. It is relative to the executable's folder: /usr/bin gives
// /usr/share/orvane. It must be a string literal, since QStringLiteral takes nothing else.
#define ORVANE_DATEN_RELATIV "../share/orvane"
#endif

namespace orvane {

namespace {
QString ImOrdner(const QString& ordner, const char* name) {
    return QDir(ordner).filePath(QString::fromUtf8(name));
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
std::filesystem::path AlsPfad(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}
} // namespace

QString ProgrammDateien::Bibliothek() const {
    return ImOrdner(Ordner, kBibliotheksDateiName);
}
QString ProgrammDateien::Autosave() const {
    return ImOrdner(Ordner, "Autosave.bib");
}
QString ProgrammDateien::Sicherung() const {
    return ImOrdner(SicherungsOrdner, kSicherungsDateiName);
}
QString ProgrammDateien::Log() const {
    return ImOrdner(Ordner, "Log.zk");
}
QString ProgrammDateien::Einstellungen() const {
    return ImOrdner(Ordner, "Orvane.ini");
}

ProgrammDateien ProgrammDateien::InEinemOrdner(const QString& ordner) {
    ProgrammDateien d;
    d.Ordner = d.SicherungsOrdner = ordner;
    return d;
}

ProgrammDateien WaehleProgrammDateien(const QString& programmOrdner, bool beschreibbar,
                                      const QString& datenOrdner,
                                      const QString& installationsOrdner) {
    const bool installation = QFileInfo(installationsOrdner).isDir();
    ProgrammDateien d;
    // Without a data folder (no home folder known) the program's folder stays the place;
    // a save there then names the folder that refused it.
    d.Installiert = (!beschreibbar || installation) && !datenOrdner.isEmpty();
    d.Ordner = d.Installiert ? datenOrdner : programmOrdner;
    // Chosen apart from Ordner: a program in a read-only folder without an installation folder
    // writes to the data folder but still reads Sicherung2.bib beside the executable.
    d.SicherungsOrdner = installation ? QDir::cleanPath(installationsOrdner) : programmOrdner;
    return d;
}

ProgrammDateien ProgrammDateienDesLaufs() {
    const QString programm = QCoreApplication::applicationDirPath();
    // The same probe a save makes: a scratch file is created in the folder and deleted.
    const bool beschreibbar = SchreibTest(ImOrdner(programm, kBibliotheksDateiName).toStdString());
    return WaehleProgrammDateien(
        programm, beschreibbar, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QDir::cleanPath(QDir(programm).filePath(QStringLiteral(ORVANE_DATEN_RELATIV))));
}

QString DatenOrdnerVorbereiten(const ProgrammDateien& dateien) {
    std::error_code ec;
    std::filesystem::create_directories(AlsPfad(dateien.Ordner), ec);
    // A folder that exists already is no error. The second test catches a path that is still no
    // folder although no error was reported; ENOTDIR then serves as the reason.
    if (ec || !QFileInfo(dateien.Ordner).isDir()) {
        const SchreibErgebnis e{SchreibSchritt::Anlegen, ec ? ec.value() : ENOTDIR};
        return QCoreApplication::translate(
                   "ProgrammDateien", "Der Datenordner %1 kann nicht angelegt werden (%2). Die "
                                      "Bibliothek und Log.zk können nicht gespeichert werden.")
            .arg(QDir::toNativeSeparators(dateien.Ordner), Q(SchreibGrund(e)));
    }
    const QString bibliothek = dateien.Bibliothek();
    const QString sicherung = dateien.Sicherung();
    // Nothing to copy: the user already has a library, or there is no installation library to copy
    // from.
    if (QFileInfo::exists(bibliothek) || !QFileInfo::exists(sicherung)) return {};

    // The three-argument arg fills all places in one pass, so a "%3" inside a path is not
    // replaced.
    const QString kopieFehlt = QCoreApplication::translate(
        "ProgrammDateien",
        "Die Installationsbibliothek %1 kann nicht nach %2 kopiert werden (%3).");
    std::optional<Strom> inhalt;
    // The whole file is read before anything is written, so a failed read leaves no new library
    // behind. Too little memory becomes a message like the other failures.
    try {
        // The loader takes no longer file either.
        inhalt = LadeDatei(sicherung.toStdString(), kMaxEntpackt + 64);
    } catch (const std::bad_alloc&) {
        return kopieFehlt.arg(
            sicherung, bibliothek,
            QCoreApplication::translate("ProgrammDateien", "zu wenig Arbeitsspeicher"));
    }
    if (!inhalt)
        return kopieFehlt.arg(sicherung, bibliothek,
                              QCoreApplication::translate("ProgrammDateien", "nicht lesbar"));
    if (const SchreibErgebnis e = SchreibeDatei(*inhalt, bibliothek.toStdString()); !e)
        return kopieFehlt.arg(sicherung, bibliothek, Q(SchreibGrund(e)));
    return {};
}

} // namespace orvane
