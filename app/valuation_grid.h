// The valuation table MemStepTabelle: a string grid with fixed rows and columns that
// stay in place while the rest scrolls cell by cell, drawn cell by cell.
//
// Like a classic owner-drawn string grid, each cell is first drawn by the grid itself
// (fixed cells in the button colour with the grid's own text, the others in the window
// colour), then handed to the cell painter, which may paint over it. Cells are separated
// by grid lines one pixel wide.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QMap>
#include <QPair>
#include <functional>
#include <string>

#include "engine/valuation_table.h"

class QPainter;

namespace orvane {

class MemStepGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit MemStepGrid(QWidget* parent = nullptr);

    // Paints the cell (spalte, zeile) into its rectangle after the grid's own drawing.
    std::function<void(QPainter& p, int spalte, int zeile, const QRect& r)> ZeichneZelle;

    void ZeilenSetzen(int anzahl);
    void SpaltenSetzen(int anzahl);
    void FesteSetzen(int zeilen, int spalten);
    void StandardBreiteSetzen(int breite);
    void SpaltenBreiteSetzen(int spalte, int breite);
    void ZeilenHoeheSetzen(int hoehe);
    // The grid's own text of a cell (shown in fixed cells).
    void ZellTextSetzen(int spalte, int zeile, const QString& text);
    QString ZellText(int spalte, int zeile) const { return texte_.value({spalte, zeile}); }

    int Zeilen() const { return zeilen_; }
    int Spalten() const { return spalten_; }
    int SpaltenBreite(int spalte) const;
    int ZeilenHoehe() const { return zeilenHoehe_; }
    // First scrollable row and column shown.
    int ObersteZeile() const;
    int LinkeSpalte() const;
    // Rectangle of a cell in viewport coordinates, without its grid lines; empty when
    // the cell is scrolled out of view.
    QRect ZellRechteck(int spalte, int zeile) const;

  protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void BereicheSetzen();
    // Left edge of a column or top of a row in view: fixed ones first, then the scrolled.
    int SpaltenLinks(int spalte) const;
    int ZeilenOben(int zeile) const;

    int zeilen_ = 1, spalten_ = 1, festeZeilen_ = 0, festeSpalten_ = 0;
    int standardBreite_ = 64, zeilenHoehe_ = 20;
    QMap<int, int> breiten_;
    QMap<QPair<int, int>, QString> texte_;
};

// 0xBBGGRR as a Qt colour.
QColor AusBGR(uint32_t bgr);

// FuelleZelle: fills the rectangle with the cell's colour and writes its text in black
// Tahoma 8 point (bold and/or italic as the cell says), 5 pixels right of the left edge
// and centred vertically. Nothing for a cell the grid draws itself.
void FuelleZelle(QPainter& p, const QRect& r, const TabellenZelle& z);

// The font the table is measured and drawn in.
QFont TabellenSchrift();

} // namespace orvane
