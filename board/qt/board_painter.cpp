/*
 * Paints a whole board picture into an off-screen image from a TBrettClass that it only reads.
 * ZeichneZug, ZeichneNewNull and ZeichneBib are the entry points: each clears the canvas first and
 * then adds layers from back to front, so the order of the calls decides what stays visible. The
 * steps share one QPainter, and those that draw with its pen and brush set both before they draw.
 */
#include "board/qt/board_painter.h"

#include <QFontMetrics>
#include <QPolygon>

namespace orvane {

QRect AlsQRect(const Rechteck& r) {
    return QRect(r.left, r.top, r.Breite(), r.Hoehe());
}

namespace {
QColor SteinFarbe(TFarbe c) {
    return c == TFarbe::clWeiss ? Qt::white : Qt::black;
}
} // namespace

// The painter is opened on the image here and stays active until this object is destroyed, so the
// image, the board and the options must all outlive it.
BrettZeichner::BrettZeichner(const TBrettClass& brett, QImage& ziel,
                             const ZeichenOptionen& optionen)
    : b_(brett), opt_(optionen), p_(&ziel) {}

void BrettZeichner::Hintergrund() {
    const QRect r = AlsQRect(b_.CanvasRect);
    p_.fillRect(r, brettfarbe::Creme);
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(Qt::NoBrush);
    // An outlined rectangle covers one pixel more than its size in each direction: 100 pixels from
    // column 0 would reach column 100. The shrunk one ends at column 99, inside the fill.
    p_.drawRect(r.adjusted(0, 0, -1, -1));
}

void BrettZeichner::ZeichneGitterLinie(const Rechteck& r1, const Rechteck& r2) {
    p_.fillRect(AlsQRect(GitterLinie(r1, r2)), Qt::black);
}

void BrettZeichner::ZeichneGitter() {
    for (const Rechteck& r : b_.GitterLinien())
        p_.fillRect(AlsQRect(r), Qt::black);
}

void BrettZeichner::ZeichneStein(TFarbe farbe, const Rechteck& rahmen) {
    const QRect ziel = AlsQRect(rahmen);
    const QImage* bild = farbe == TFarbe::clWeiss ? opt_.SteinWeiss : opt_.SteinSchwarz;
    // A missing or empty picture falls back to the drawn stone, even with Holz switched on.
    if (opt_.Holz && bild && !bild->isNull()) {
        p_.save();
        p_.setRenderHint(QPainter::SmoothPixmapTransform);
        p_.drawImage(ziel, *bild);
        p_.restore();
        return;
    }
    // The shadow is the same disc moved right and up by a twentieth of the width, 3 pixels for a
    // frame 60 wide. It comes first so that the stone covers most of it.
    const int c = Runde(rahmen.Breite() * 0.05);
    p_.setPen(QPen(brettfarbe::Grau, 1));
    p_.setBrush(brettfarbe::Grau);
    p_.drawEllipse(ziel.translated(c, -c));
    const bool weiss = farbe == TFarbe::clWeiss;
    p_.setPen(QPen(weiss ? Qt::black : Qt::white, 1));
    p_.setBrush(SteinFarbe(farbe));
    p_.drawEllipse(ziel);
    const int innen = rahmen.Breite() / 4;
    p_.drawEllipse(ziel.adjusted(innen, innen, -innen, -innen));
}

// farbe is the side that owns SteineZiehend; the stones in SteineStehend get the opposite colour.
void BrettZeichner::ZeichneSteine(const TZug& zug, TFarbe farbe) {
    const TBrett& s = zug.BrettNachZug;
    for (int i = 1; i <= kPunkte; ++i)
        if (s.SteineZiehend & PunktMaske(i)) ZeichneStein(farbe, b_.VorderGrund[i]);
    for (int i = 1; i <= kPunkte; ++i)
        if (s.SteineStehend & PunktMaske(i)) ZeichneStein(Gegenfarbe(farbe), b_.VorderGrund[i]);
}

void BrettZeichner::ZeichneAblagen(int bisAuf) {
    // Unplaced stones fill each tray from the bottom, captured enemy stones from the top.
    const TBrett& s = b_.MovesZug_1.BrettNachZug;
    // Losses are stored by role, not by colour, so MovesFarbe_1 decides which count belongs to
    // white.
    const bool ziehendWeiss = b_.MovesFarbe_1 == TFarbe::clWeiss;
    const int verlorenWeiss = ziehendWeiss ? s.VerloreneSteineZiehend : s.VerloreneSteineStehend;
    const int verlorenSchwarz = ziehendWeiss ? s.VerloreneSteineStehend : s.VerloreneSteineZiehend;
    for (TFarbe c : {TFarbe::clWeiss, TFarbe::clSchwarz}) {
        // Slots count from 1, so a bisAuf of 0 leaves none out; any other value keeps that slot of
        // EDFarbe's tray empty while its stone is dragged.
        const int anzahl = std::min(b_.AblageAnzahl(c), kAblagePlaetze);
        for (int k = 1; k <= anzahl; ++k)
            if (!(k == bisAuf && b_.EDFarbe == c)) ZeichneStein(c, b_.Ablage(c)[k]);
    }
    // Lost white stones lie in black's tray from slot 9 downward: two of them take slots 9 and 8.
    for (int j = 0; j < std::min(verlorenWeiss, kAblagePlaetze); ++j) {
        ZeichneStein(TFarbe::clWeiss, b_.AblageSchwarz[9 - j]);
        ZeichneKreuzImRahmen(brettfarbe::Grau, b_.AblageSchwarz[9 - j]);
    }
    for (int j = 0; j < std::min(verlorenSchwarz, kAblagePlaetze); ++j) {
        ZeichneStein(TFarbe::clSchwarz, b_.AblageWeiss[9 - j]);
        ZeichneKreuzImRahmen(brettfarbe::Grau, b_.AblageWeiss[9 - j]);
    }
}

void BrettZeichner::ZeichneNotationen(const QColor& farbe) {
    QFont f = opt_.Schrift;
    f.setPointSize(22);
    p_.setFont(f);
    p_.setPen(brettfarbe::Silber);
    p_.setBackgroundMode(Qt::OpaqueMode);
    p_.setBackground(farbe);
    const QFontMetrics fm(f);
    const int h = fm.height();
    auto text = [&](const QString& t, Punkt anker, int oben) {
        const int links = anker.x - fm.horizontalAdvance(t) / 2;
        const QRect r(links, oben, fm.horizontalAdvance(t), h);
        p_.fillRect(r, farbe);
        p_.drawText(r, Qt::AlignLeft | Qt::AlignTop, t);
    };
    // Raster holds four runs of seven anchors, starting at 1, 8, 15 and 22. For k = 2 the letter c
    // goes to 3 and 10 and the digit 5 to 17 and 24. The second row of letters ends at its anchor
    // instead of being centred on it.
    for (int k = 0; k < 7; ++k) {
        const QString buchstabe(QChar('a' + k));
        const QString ziffer = QString::number(7 - k);
        text(buchstabe, b_.Raster[1 + k], b_.Raster[1 + k].y - h / 2);
        text(buchstabe, b_.Raster[8 + k], b_.Raster[8 + k].y - h);
        text(ziffer, b_.Raster[15 + k], b_.Raster[15 + k].y - h / 2);
        text(ziffer, b_.Raster[22 + k], b_.Raster[22 + k].y - h / 2);
    }
    p_.setBackgroundMode(Qt::TransparentMode);
    const Rechteck& R = b_.CanvasRect;
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(Qt::NoBrush);
    const QPoint rand[] = {{0, 0}, {R.right, 0}, {R.right, R.bottom}, {0, R.bottom}, {0, 0}};
    p_.drawPolyline(rand, 5);
}

void BrettZeichner::ZeichneHintergrd(const QColor& col, Bitboard felder) {
    for (int i = 1; i <= kPunkte; ++i)
        if (felder & PunktMaske(i)) p_.fillRect(AlsQRect(b_.HinterGrund[i]), col);
}

void BrettZeichner::ZeichneKreuzImRahmen(const QColor& col, const Rechteck& rahmen) {
    const KreuzForm k = KreuzImRahmen(rahmen, b_.FaktorKreuz > 0 ? b_.FaktorKreuz : 0.1);
    QPolygon poly;
    for (const Punkt& e : k.Ecken)
        poly << QPoint(e.x, e.y);
    p_.setPen(QPen(Qt::black, k.StiftBreite));
    p_.setBrush(col);
    p_.drawPolygon(poly);
}

void BrettZeichner::ZeichneKreuz(const QColor& col, Bitboard position) {
    // Only the lowest set board bit gets a cross. With none set, a default Rechteck is passed on,
    // so the bit lookup does not run on zero.
    const Bitboard m = position & kBrettMaske;
    ZeichneKreuzImRahmen(col, m ? b_.VorderGrund[PunktNummer(NiedrigstesBit(m))] : Rechteck{});
}

void BrettZeichner::ZeichnePfeil(const QColor& col, Punkt von, Punkt nach) {
    const auto ecken = b_.PfeilPolygon(von, nach);
    if (!ecken) return;
    QPolygon poly;
    for (const Punkt& e : *ecken)
        poly << QPoint(e.x, e.y);
    p_.setPen(QPen(Qt::black, 1));
    p_.setBrush(col);
    p_.drawPolygon(poly);
}

// EDGitterX is half the side of the square: with 20, a mouse at (100, 80) gives 80, 60, 120, 100.
Rechteck BrettZeichner::UmMaus(Punkt p) const {
    const int r = b_.EDGitterX;
    return {p.x - r, p.y - r, p.x + r, p.y + r};
}

void BrettZeichner::ZeichneEingabe() {
    if (opt_.Notation) ZeichneNotationen(brettfarbe::Creme);
    if (b_.EDZarke) {
        // These fills must lie under the grid and the stones. Lime comes second and wins where
        // both cover a field.
        ZeichneHintergrd(brettfarbe::Gelb, b_.EDNach);
        ZeichneHintergrd(brettfarbe::Lime, b_.EDSteine);
    }
    ZeichneGitter();
    ZeichneSteine(b_.EDZeichneZug, Gegenfarbe(b_.EDFarbe));
    // A dragged stone is centred on the mouse, with the arrow painted over it. Without a drag, an
    // arrow needs both EDZarke and a source field.
    if (b_.EDDrag) {
        ZeichneStein(b_.EDFarbe, UmMaus(b_.EDPfeilNach));
        ZeichnePfeil(Qt::white, b_.EDPfeilVon, b_.EDPfeilNach);
    } else if (b_.EDZarke && b_.EDVon != 0) {
        ZeichnePfeil(Qt::white, b_.GetPoint(b_.EDVon), b_.GetPoint(b_.EDNach));
    }
}

void BrettZeichner::ZeichneStellung() {
    const TZug& z = b_.MovesZug_1;
    const TSpielPhase phase = z.BrettNachZug.SpielPhaseZiehend;
    if (opt_.Notation) ZeichneNotationen(brettfarbe::Creme);
    // While stones are being placed there is no path to show, so the target field is tinted
    // instead of drawing an arrow. A NachPosition of 0 matches no point and tints nothing.
    if (phase == TSpielPhase::spSetzen) ZeichneHintergrd(brettfarbe::Silber, z.NachPosition);
    ZeichneGitter();
    ZeichneSteine(z, b_.MovesFarbe_1);
    if (phase != TSpielPhase::spSetzen && z.NachPosition != 0)
        ZeichnePfeil(brettfarbe::Lime, b_.GetPoint(z.VonPosition), b_.GetPoint(z.NachPosition));
    if (z.ErgibtZarke) ZeichneKreuz(brettfarbe::Grau, z.EntfStein);
    if (b_.EDDragAblage && b_.EDMouseOverPB && b_.EDSpielPhase == TSpielPhase::spSetzen)
        ZeichneStein(b_.EDFarbe, UmMaus(b_.EDMouseMove));
}

void BrettZeichner::ZeichneZug() {
    Hintergrund();
    ZeichneAblagen(b_.EDDragAblage ? b_.EDDragAblgNr : 0);
    if (b_.EDInit && !b_.EDBlock && b_.ZeigtEingabe())
        ZeichneEingabe();
    else
        ZeichneStellung();
}

void BrettZeichner::ZeichneNewNull() {
    Hintergrund();
    if (opt_.Notation) ZeichneNotationen(brettfarbe::Creme);
    ZeichneGitter();
    ZeichneSteine(b_.NewNullZug, b_.NewNullZugFrb);
}

// The library board has no trays and no labels, whatever opt_.Notation says.
void BrettZeichner::ZeichneBib() {
    Hintergrund();
    ZeichneGitter();
    ZeichneSteine(b_.BibOpenZug, b_.BibOpenFrb);
}

} // namespace orvane
