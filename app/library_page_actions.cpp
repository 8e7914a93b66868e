// The handlers of the panel "Bibliothek..." and the merge: they collect the page's
// settings, run the library's maintenance and show the outcome.
#include <QApplication>
#include <QMessageBox>
#include <QSignalBlocker>

#include "app/library_page.h"
#include "core/reporter.h"
#include "library/check.h"
#include "library/entries_file.h"
#include "library/errors.h"
#include "library/library.h"
#include "library/maintenance.h"
#include "library/stream_header.h"

namespace orvane {

namespace {

std::string Pfad(const QString& p) {
    return p.toStdString();
}

// The hourglass for the lifetime of the object; the normal cursor returns on every path.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void LibraryPage::BibOeffnenClick() {
    const QString datei = DateiWaehlen(false);
    if (datei.isEmpty()) return;
    const uint8_t code = LadeBibliothek(Pfad(datei), nullptr, bib_.BibSegmente, meldungen_, this);
    if (code != fcKein) {
        meldungen_.Melde((tr("Öffnen der Bibliotheksdatei nicht möglich ") +
                          QString::fromStdString(FehlerText(code)))
                             .toStdString());
    }
}

void LibraryPage::BibSpeichernClick() {
    const QString datei = DateiWaehlen(true);
    if (datei.isEmpty()) return;
    // The changed mark stays: Bibliothek2.bib is still written on closing.
    SpeichereBibliothek(Pfad(datei), bib_.BibSegmente, meldungen_);
}

void LibraryPage::BibLoeschenClick() {
    BibVollstaendigLoeschen(bib_);
    // The controls return to their defaults without running their handlers.
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        BibSpalte& sp = BibSpalten[std::size_t(s)];
        const QSignalBlocker a(sp.Aktiv), t(sp.Tiefe);
        sp.Tiefe->setValue(BibStandardTiefe[std::size_t(s)]);
        sp.Aktiv->setChecked(false);
        LabelFarbe(s);
    }
    AktualisiereBibGrid();
}

void LibraryPage::InaktivButClick() {
    InaktiveZuegeLoeschen(bib_, Einstellungen());
    AktualisiereBibGrid();
}

void LibraryPage::SicherungClick() {
    Sanduhr sanduhr;
    if (SicherungWiederherstellen(bib_, Pfad(dateien_.Sicherung()), Pfad(dateien_.Bibliothek()),
                                  meldungen_, this))
        emit SicherungWiederhergestellt();
}

void LibraryPage::FusButClick() {
    const QString datei = DateiWaehlen(false);
    if (datei.isEmpty()) return;
    Fusionieren(datei);
}

void LibraryPage::Fusionieren(const QString& pfad) {
    Sanduhr sanduhr;
    FusioniereBibliothek(bib_, Pfad(pfad), meldungen_, this);
}

void LibraryPage::SBibButClick() {
    const QString datei = SBibWaehlen();
    if (datei.isEmpty()) return;
    EintraegeEinlesen(datei);
}

void LibraryPage::EintraegeEinlesen(const QString& pfad) {
    std::string meldung;
    try {
        Sanduhr sanduhr;
        meldung = SBibEinlesen(bib_, Pfad(pfad), this);
    } catch (const BibFehler& f) {
        // An error of the library's update ends the import; the records before it stay.
        AktualisiereBibGrid();
        QMessageBox::critical(this, window()->windowTitle(), QString::fromUtf8(f.what()));
        return;
    }
    AktualisiereBibGrid();
    if (!meldung.empty()) meldungen_.Melde(meldung);
}

void LibraryPage::CheckButnClick() {
    // The check lets window events run between entries; nothing may change the library
    // under it meanwhile, and it starts inside no other long action.
    BibCheckErgebnis e;
    {
        TaetigkeitsWache wache(beschaeftigung_, Taetigkeit::Check);
        if (!wache) return;
        e = PruefeBibliothek(bib_.BibSegmente, [this](const std::string& t) {
            CheckLab->setText(QString::fromStdString(t));
            QApplication::processEvents();
        });
    }
    if (e.Ok) {
        CheckLab->setText(QString::fromStdString(e.Meldung));
    } else {
        QMessageBox::critical(this, window()->windowTitle(), QString::fromStdString(e.Meldung));
    }
}

} // namespace orvane
