// Painting of the board views into their off-screen images.
//
// The painter only reads a TBrettClass: geometry computed on resize, the position to
// show and the input state. Each operation is one step of the picture; ZeichneZug,
// ZeichneNewNull and ZeichneBib compose them into the whole board of the play page,
// the position editor and the library page.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "board/board_class.h"

namespace orvane {

namespace brettfarbe {
inline const QColor Creme(255, 251, 240);
inline const QColor Silber(192, 192, 192);
inline const QColor Grau(128, 128, 128);
inline const QColor Gelb(255, 255, 0);
inline const QColor Lime(0, 255, 0);
} // namespace brettfarbe

// Options of the "Optionen" page the drawing follows, and the stone pictures.
struct ZeichenOptionen {
    bool Notation = true; // "Notationen einblenden"
    bool Holz = true;     // "Holzfiguren"
    const QImage* SteinWeiss = nullptr;
    const QImage* SteinSchwarz = nullptr;
    QFont Schrift; // family of the notation; its size is set to 22 points
};

class BrettZeichner {
  public:
    BrettZeichner(const TBrettClass& brett, QImage& ziel, const ZeichenOptionen& optionen);

    void ZeichneZug();     // the play board
    void ZeichneNewNull(); // the editor's setup position
    void ZeichneBib();     // the library board

    void Hintergrund();
    void ZeichneGitter();
    void ZeichneGitterLinie(const Rechteck& r1, const Rechteck& r2);
    void ZeichneSteine(const TZug& zug, TFarbe farbe);
    void ZeichneStein(TFarbe farbe, const Rechteck& rahmen);
    void ZeichneAblagen(int bisAuf);
    void ZeichneNotationen(const QColor& farbe);
    void ZeichneHintergrd(const QColor& col, Bitboard felder);
    void ZeichneKreuz(const QColor& col, Bitboard position);
    void ZeichneKreuzImRahmen(const QColor& col, const Rechteck& rahmen);
    void ZeichnePfeil(const QColor& col, Punkt von, Punkt nach);

  private:
    void ZeichneEingabe();
    void ZeichneStellung();
    Rechteck UmMaus(Punkt p) const;

    const TBrettClass& b_;
    const ZeichenOptionen& opt_;
    QPainter p_;
};

// Filled rectangle in the canvas convention: right and bottom are the far edges.
QRect AlsQRect(const Rechteck& r);

} // namespace orvane
