// The building controls of the page "Eröffnungen": "Erstellen = Stellungen kalkulieren",
// "Stop", the progress fields a building run fills, and the status label BibStatus in
// StatusPanel, whose colour blinks between cream and yellow while a run lasts.
//
// The panel only shows; the run itself (app/library_build_run.h) writes into it.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "game/library_build.h"

namespace orvane {

class BibBerechnungPanel : public QWidget {
    Q_OBJECT
  public:
    explicit BibBerechnungPanel(QWidget* parent = nullptr);

    QPushButton* BibErstellen; // "Erstellen = Stellungen kalkulieren"
    QPushButton* Stoppen;      // "Stop"

    // Progress fields; the comment is the caption beside each.
    QLabel* BibBerZgInsg;     // "Berechnete Züge insgesamt:"
    QLabel* BibZuegeStellung; // "Berechnete Züge der Stellung:"
    QLabel* BibZgProSek;      // "Züge pro Sekunde:"
    QLabel* BibDauer;         // "Berechnungsdauer:"
    QLabel* ZugLab;           // caption set by the run, "Nullstellung als Basis für:", ...
    QLabel* BibAktivZNr;      // beside ZugLab: "1. Zug", ...
    QLabel* BibDTiefe;        // "Denktiefe:"
    QLabel* BibStellung;      // "Stellung Anzahl:"
    QLabel* BibXVonY;         // "Bewertete Züge der Stellung:"
    QLabel* BibDauerSub;      // "Restdauer für Stellung:"
    QLabel* BibBytes;         // "Speicherbedarf der Bibliothek:", then "(im RAM Speicher)"

    QFrame* StatusPanel;
    QLabel* BibStatus;

    static QColor Creme();
    static QColor Gelb();

    // The labels of a position whose calculation starts.
    void StellungZeigen(const BibStellungsAnzeige& a);
    // Every figure of a timer tick, the status panel's colour and the status dots.
    void FortschrittZeigen(const BibFortschritt& f);
    // The status label's text, at 95 % of the room right of its left edge.
    void StatusZeigen(const QString& text);
    void StatusFarbe(const QColor& farbe);
    QColor StatusFarbe() const;

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

  private:
    void StatusBreite();
};

} // namespace orvane
