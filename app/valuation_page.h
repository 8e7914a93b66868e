// The page "Zugbewertung": the figures of the running search (thinking time, generated
// moves, moves per second), the valuation table of the root moves, the progress bar
// and the count of valued moves.
//
// The page holds no search state; the search display fills it (app/search_display.h).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "app/valuation_grid.h"

namespace orvane {

class ValuationPage : public QWidget {
    Q_OBJECT
  public:
    explicit ValuationPage(QWidget* parent = nullptr);

    QLabel* DenkzeitLabel; // "Denkzeit:"
    QLineEdit* DenkzeitEdit;
    QLabel* BerZuegeLabel; // "Berechnete Züge:"
    QLineEdit* BerZuegeEd;
    QLabel* ZPrSLabel; // "Zuege/Sekunde:"
    QLineEdit* ZPrS;
    MemStepGrid* MemStepTabelle; // hidden until a search has its root moves
    QProgressBar* PrgrBarTab;
    QLabel* AnzDZuegeLbl; // "Anzahl der bewerteten Züge: v / N"

    static constexpr int kRand = 8; // margin of the labels

  protected:
    void resizeEvent(QResizeEvent* ev) override;

  private:
    void Anordnen();
};

} // namespace orvane
