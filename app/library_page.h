// The page "Eröffnungen": what the opening library holds and what a building run will
// calculate. The grid BibGrid shows per segment the entries, the positions to calculate,
// their memory and how many stand at each depth; the strip above it holds one "aktiv"
// box and one "Mindest Denktiefe" spin edit per segment 0 to 17 and scrolls sideways
// with the grid; the panel "Bibliothek..." opens, saves, deletes, prunes, restores and
// (in expert mode) checks the library; the board BibBrett shows the position being
// calculated.
//
// The figures come from library/page_figures.h and the operations from
// library/maintenance.h, library/check.h and library/entries_file.h; the page collects
// its settings, calls them and shows the outcome. The panel BerechnungPanel holds the
// building controls and their progress fields (app/library_build_panel.h).
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <array>
#include <functional>

#include "app/library_build_panel.h"
#include "app/program_files.h"
#include "app/valuation_grid.h"
#include "app/window_activity.h"
#include "board/qt/board_box.h"
#include "board/qt/board_painter.h"
#include "library/library_file.h"
#include "library/page_figures.h"

namespace orvane {

class Bibliothek;
class Reporter;

class LibraryPage : public QWidget, public BibAnzeige {
    Q_OBJECT
  public:
    // brett is the library board view (BibBrett); optionen gives the drawing options of
    // the moment; dateien names Bibliothek2.bib, Sicherung2.bib and the dialogs' first
    // folder (the window's, read at each use); the buttons follow the window's activity,
    // and "Check" is one; messages go to meldungen.
    LibraryPage(Bibliothek& bib, TBrettClass& brett, std::function<ZeichenOptionen()> optionen,
                const ProgrammDateien& dateien, Beschaeftigung& beschaeftigung, Reporter& meldungen,
                QWidget* parent = nullptr);
    ~LibraryPage() override;

    QWidget* BibPanel;
    BrettBox* BibPB;

    // The panel "Bibliothek...".
    QGroupBox* BibGruppe;
    QPushButton* BibOeffnen;   // "öffnen..."
    QPushButton* BibSpeichern; // "speichern..."
    QPushButton* SBibBut;      // "Einträge einlesen...": imports an entries file (*.sbib)
    QCheckBox* BibSpClose;     // "Speichern beim Schließen", read by the window on closing
    QPushButton* BibLoeschen;  // "vollständig löschen"
    QPushButton* InaktivBut;   // "inaktive Züge löschen"
    QPushButton* Sicherung;    // "Installationsbibliothek wiederherstellen"
    QPushButton* CheckButn;    // "Check", expert mode only
    QLabel* CheckLab;          // the check's progress and result, expert mode only

    // The controls and progress fields of a building run.
    BibBerechnungPanel* BerechnungPanel;

    // "Einzelauswahl": the "aktiv" boxes change one at a time (expert mode only).
    QCheckBox* CBAktivKoppl;

    // The controls of segments 0 to 17 above their grid columns.
    struct BibSpalte {
        QLabel* Label;    // "Leer Brett", "1. Zug", ...
        QCheckBox* Aktiv; // "aktiv"
        QSpinBox* Tiefe;  // "Mindest Denktiefe", 2 to 16
    };
    std::array<BibSpalte, kBibSpaltenAnzahl> BibSpalten;
    QLabel* Label18; // "18. Zug"
    // The strip holding them; it moves with the grid's sideways scrolling.
    QWidget* SpaltenStreifen;

    MemStepGrid* BibGrid; // 20 columns, 24 rows; column 0 the captions

    // Text of a grid cell as the page writes it.
    QString BibZelle(int spalte, int zeile) const;
    // The settings of the "aktiv" boxes and "Mindest Denktiefe" spin edits.
    BibSeitenEinstellungen Einstellungen() const;

    // Chooses a library file; an empty answer is a cancelled dialog. The real file dialogs
    // by default (speichern: the save dialog).
    std::function<QString(bool speichern)> DateiWaehlen;
    // Chooses an entries file to import; empty when cancelled. The real open dialog by
    // default (filter "Bibliothek (*.sbib)", first folder the program's folder).
    std::function<QString()> SBibWaehlen;

    // --- BibAnzeige ----------------------------------------------------------------
    void AktualisiereBibGrid() override;
    void SegmentEinstellungenZeigen(const TBibSegmente& segmente) override;

    // --- handlers ------------------------------------------------------------------
    void BibOeffnenClick();
    void BibSpeichernClick();
    void BibLoeschenClick();
    void InaktivButClick();
    void SicherungClick();
    void CheckButnClick();
    // FusioniereBibliothek for a file chosen in the open dialog; no control calls it.
    void FusButClick();
    // The merge of one file, as FusButClick does it after the dialog.
    void Fusionieren(const QString& pfad);
    // "Einträge einlesen...": the open dialog, then EintraegeEinlesen.
    void SBibButClick();
    // Imports the entries file: a damaged or missing file changes nothing and shows
    // "Fehler beim Einlesen der SBib-Datei. " with the code's text; the grid follows.
    void EintraegeEinlesen(const QString& pfad);

    void BspCBClick(int segment);
    void BspSEChange(int segment);

  signals:
    // "Installationsbibliothek wiederherstellen" wrote Bibliothek2.bib anew.
    void SicherungWiederhergestellt();

  public slots:
    void ExpertenModusZeigen();
    // The buttons while the window is busy: every button that reads, replaces or
    // reindexes the library, "Check" and "Erstellen = Stellungen kalkulieren" only when
    // it is idle; "Stop" and "Speichern beim Schließen" also during a building run.
    void TaetigkeitZeigen(Taetigkeit t);

  protected:
    void resizeEvent(QResizeEvent* ev) override;

  private:
    void SpaltenAnlegen();
    void ZellenFuellen();
    void Anordnen();
    void StreifenAnordnen();
    void BibGridTopLeftChanged();
    void ZeichneZelle(QPainter& p, int spalte, int zeile, const QRect& r);
    void LabelFarbe(int segment);
    QString DialogOrdner() const;

    Bibliothek& bib_;
    TBrettClass& brett_;
    std::function<ZeichenOptionen()> optionen_;
    const ProgrammDateien& dateien_;
    Beschaeftigung& beschaeftigung_;
    Reporter& meldungen_;
    QWidget* streifenRahmen_; // clips the strip to the grid's scrolling columns
    std::array<std::array<QString, kBibGridZeilen>, kBibSegmentAnzahl> zellen_;
    int spaltenBreite_ = 64;
};

// Grid cell colour of column spalte (1 to 19) in row zeile.
QColor BibZellFarbe(int spalte, int zeile);

} // namespace orvane
