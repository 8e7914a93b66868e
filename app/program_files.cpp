#include "app/program_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <new>

#include "library/compression.h"
#include "library/file_io.h"

#ifndef ORVANE_DATEN_RELATIV
#define ORVANE_DATEN_RELATIV "../share/orvane"
#endif

namespace orvane {

namespace {
QString ImOrdner(const QString& ordner, const char* name) {
    return QDir(ordner).filePath(QString::fromLatin1(name));
}
} // namespace

QString ProgrammDateien::Bibliothek() const {
    return ImOrdner(Ordner, "Bibliothek2.bib");
}
QString ProgrammDateien::Autosave() const {
    return ImOrdner(Ordner, "Autosave.bib");
}
QString ProgrammDateien::Sicherung() const {
    return ImOrdner(SicherungsOrdner, "Sicherung2.bib");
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
    d.SicherungsOrdner = installation ? QDir::cleanPath(installationsOrdner) : programmOrdner;
    return d;
}

ProgrammDateien ProgrammDateienDesLaufs() {
    const QString programm = QCoreApplication::applicationDirPath();
    // The same probe a save makes: a scratch file is created in the folder and deleted.
    const bool beschreibbar = SchreibTest(ImOrdner(programm, "Bibliothek2.bib").toStdString());
    return WaehleProgrammDateien(
        programm, beschreibbar, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QDir::cleanPath(QDir(programm).filePath(QStringLiteral(ORVANE_DATEN_RELATIV))));
}

bool DatenOrdnerVorbereiten(const QString& ordner, const QString& sicherung) {
    if (!QDir().mkpath(ordner)) return false;
    const QString bibliothek = ImOrdner(ordner, "Bibliothek2.bib");
    if (QFileInfo::exists(bibliothek) || !QFileInfo::exists(sicherung)) return true;
    try {
        // The loader takes no longer file either.
        const std::optional<Strom> inhalt = LadeDatei(sicherung.toStdString(), kMaxEntpackt + 64);
        return inhalt && SchreibeDatei(*inhalt, bibliothek.toStdString());
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace orvane
