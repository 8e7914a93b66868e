// The main window's PGN actions: export and import through file dialogs, and the game as
// PGN text through the clipboard.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeySequence>
#include <QShortcut>

#include "app/game_analysis_dialog.h"
#include "app/move_list_grid.h"
#include "app/pgn_choice_dialog.h"
#include "app/program_files.h"
#include "app/window_port.h"
#include "app/zarke_form.h"
#include "core/atomic_file.h"
#include "game/game_file.h"
#include "game/pgn_game.h"
#include "game/spiel.h"

namespace orvane {

namespace {

// Goes through UTF-16, so that umlauts in a file name do not depend on the system's narrow
// encoding.
std::filesystem::path AlsPfad(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

} // namespace

// PopupMenu and the play page's move list must exist before this runs, as entries and shortcuts
// are attached to them.
void ZarkeForm::PgnAktionenEinrichten() {
    PopupMenu->addSeparator();
    ExportierenAction = PopupMenu->addAction(tr("Partie exportieren..."));
    ImportierenAction = PopupMenu->addAction(tr("Partie importieren..."));
    KopierenAction = PopupMenu->addAction(tr("Partie kopieren (PGN)"));
    EinfuegenAction = PopupMenu->addAction(tr("Partie einfügen (PGN)"));
    KopierenAction->setShortcut(QKeySequence::Copy);
    EinfuegenAction->setShortcut(QKeySequence::Paste);
    connect(ExportierenAction, &QAction::triggered, this, &ZarkeForm::PartieExportierenDialog);
    connect(ImportierenAction, &QAction::triggered, this, &ZarkeForm::PartieImportierenDialog);
    connect(KopierenAction, &QAction::triggered, this, &ZarkeForm::PartieKopieren);
    connect(EinfuegenAction, &QAction::triggered, this, [this] { PartieEinfuegen(); });

    // The usual keys work while the move list has the focus.
    auto* kopieren = new QShortcut(QKeySequence::Copy, Spielseite->Moves);
    // The default context would cover the whole window; this one needs the focus on the move list
    // itself.
    kopieren->setContext(Qt::WidgetShortcut);
    connect(kopieren, &QShortcut::activated, this, &ZarkeForm::PartieKopieren);
    auto* einfuegen = new QShortcut(QKeySequence::Paste, Spielseite->Moves);
    einfuegen->setContext(Qt::WidgetShortcut);
    connect(einfuegen, &QShortcut::activated, this, [this] { PartieEinfuegen(); });
}

void ZarkeForm::PartieExportierenDialog() {
    QFileDialog d(this, tr("Partie exportieren"), dateien_.Ordner, tr("PGN-Datei (*.pgn)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an ending: "partie" becomes "partie.pgn".
    d.setDefaultSuffix(QStringLiteral("pgn"));
    // A cancelled dialog ends here, before any text is made or any file touched.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    PartieExportieren(d.selectedFiles().first());
}

void ZarkeForm::PartieImportierenDialog() {
    QFileDialog d(this, tr("Partie importieren"), dateien_.Ordner, tr("PGN-Datei (*.pgn)"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("pgn"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    PartieImportieren(d.selectedFiles().first());
}

// Shared by export and clipboard, so both give the same text. Without an analysis the list of
// annotations is empty.
std::string ZarkeForm::PgnText() const {
    // The analysis shown for this game goes with it.
    return SpielPgnText(*spiel_, Analyse ? Analyse->PgnAnmerkungen() : std::vector<PgnAnmerkung>{},
                        HeutigesPgnDatum());
}

bool ZarkeForm::PartieExportieren(const QString& datei) {
    const std::string text = PgnText();
    const std::filesystem::path pfad = AlsPfad(datei);
    // Points into text without copying, so text must stay alive and unchanged until the write is
    // done.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // SchreibeAtomar runs only if SchreibTest succeeds; a failure of either gives the same message
    // and false.
    if (!SchreibTest(pfad) || !SchreibeAtomar(pfad.string(), {bytes, text.size()})) {
        port_->Fehler(SchreibFehlerMeldung(pfad.string()));
        return false;
    }
    return true;
}

// A PgnFehler is reported and ends the import before PgnPartieLaden is reached, so the running
// game is not replaced by an unreadable file.
bool ZarkeForm::PartieImportieren(const QString& datei) {
    std::vector<PgnPartie> partien;
    try {
        partien = LesePgnDatei(AlsPfad(datei));
    } catch (const PgnFehler& e) {
        port_->Fehler(e.what());
        return false;
    }
    return PgnPartieWaehlenUndLaden(partien);
}

// Common end of file import and paste. The list must hold at least one game: the dialog appears
// only from two games on, and otherwise index 0 is read directly. Choosing the second of three
// games gives wahl 1 and loads partien[1]; cancelling returns false and loads nothing.
bool ZarkeForm::PgnPartieWaehlenUndLaden(const std::vector<PgnPartie>& partien) {
    int wahl = 0;
    if (partien.size() > 1) {
        PgnAuswahlDialog d(partien, this);
        if (d.exec() != QDialog::Accepted) return false;
        wahl = d.Auswahl();
    }
    // True only if the game was really loaded, so callers cannot tell a cancelled choice from a
    // failed load by the result.
    return PgnPartieLaden(*spiel_, partien[std::size_t(wahl)]) == SpielDateiFehler::Ok;
}

void ZarkeForm::PartieKopieren() {
    const std::string text = PgnText();
    // fromStdString reads the bytes as UTF-8; PartieEinfuegen converts back to UTF-8 in the same
    // way.
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

bool ZarkeForm::PartieEinfuegen() {
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    // Checked before parsing and counted in UTF-8 bytes, not characters: an "ä" counts as 2.
    if (std::size_t(text.size()) > kMaxPgnGroesse) {
        port_->Fehler(
            tr("Der Text in der Zwischenablage ist größer als 32 MB und wurde nicht gelesen.")
                .toStdString());
        return false;
    }
    std::vector<PgnPartie> partien;
    try {
        partien = LesePgn(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const PgnFehler& e) {
        // Puts the clipboard context before the parser's own message, which the file import shows
        // alone.
        port_->Fehler(
            tr("Der Text in der Zwischenablage ist keine lesbare PGN-Partie: ").toStdString() +
            e.what());
        return false;
    }
    return PgnPartieWaehlenUndLaden(partien);
}

} // namespace orvane
