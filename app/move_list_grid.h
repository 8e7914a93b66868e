// The move list beside the play board: a two-column grid without headers whose cells
// are painted entirely from the cell data game control computes (text, colours, font),
// so the grid itself holds no text.
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "game/move_list.h"

namespace orvane {

class MovesGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit MovesGrid(QWidget* parent = nullptr);

    // Content of a cell (column, row); set by the window once the game exists.
    std::function<ZugZelle(int spalte, int zeile)> Zelle;

    // Rows that are fully visible in the viewport.
    int SichtbareZeilen() const;
    int ObersteZeile() const;
    void ObersteZeileSetzen(int zeile);
    // Sets the number of rows; a selection that moves with them is not the user's choice.
    void ZeilenSetzen(int anzahl);
    // Selects column 1 of a row without reporting it as the user's choice.
    void ZeileAuswaehlen(int zeile);
    // Column widths by the texts "123 | 12" and "xxxxx" in the grid's font.
    void SpaltenBreitenSetzen();

  signals:
    // The user selected a row (click or keyboard).
    void ZeileGewaehlt(int zeile);

  private:
    bool programmAuswahl_ = false;
};

class ZugZellenDelegate : public QStyledItemDelegate {
  public:
    explicit ZugZellenDelegate(MovesGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;

  private:
    MovesGrid* grid_;
};

QColor AlsQColor(ZellFarbe f);

} // namespace orvane
