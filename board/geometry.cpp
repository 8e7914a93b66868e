/*
 * Turns the canvas size into pixel places for the board, then answers hit-tests and shape queries
 * from them. ZarkeKoordinaten has to run after CanvasRect is set or changed: it fixes the board
 * square and its centre, and derives points, lines, stone squares and trays from these. The other
 * methods only read its results. GitterLinie and KreuzImRahmen depend on their arguments alone.
 */
#include "board/geometry.h"

#include <algorithm>
#include <cmath>

namespace orvane {

int32_t Runde(double v) {
    return static_cast<int32_t>(std::rint(v));
}

namespace {

Rechteck UmPunkt(Punkt p, int32_t dx, int32_t dy) {
    return {p.x - dx, p.y - dy, p.x + dx, p.y + dy};
}

Punkt operator+(Punkt a, Punkt b) {
    return {a.x + b.x, a.y + b.y};
}
Punkt operator-(Punkt a, Punkt b) {
    return {a.x - b.x, a.y - b.y};
}
// Componentwise round(v × f).
Punkt Skaliert(Punkt v, double f) {
    return {Runde(v.x * f), Runde(v.y * f)};
}
// Works in doubles so that products of pixel differences cannot overflow 32 bits.
double Kreuzprodukt(double ux, double uy, double vx, double vy) {
    return ux * vy - uy * vx;
}

} // namespace

void BrettGeometrie::ZarkeKoordinaten() {
    FaktorI = 0.9;
    FaktorRingAussen = 0.8;
    FaktorRingMitten = (FaktorRingAussen + 0.25) * 0.5;
    FaktorRingInnen = 0.25;
    FaktorGitter = 0.015;
    FaktorRaster = 0.97;
    FaktorHG = 0.12;
    FaktorVG = 0.1;
    FaktorKreuz = 0.1;
    FaktorPfeilBasis = 10.0;
    FaktorPfeilQBasis = 5.0;

    const Rechteck& R = CanvasRect;
    // The square leaves 5 stone half-sizes of width per side for the trays.
    Rechteck& A = ZarkeRectA;
    // The limit is 5 × 0.1 + 1 = 1.5. A 1200 × 1000 canvas (1.2) is limited by its width: s = 800
    // and the square is (200, 100, 1000, 900). A height of 0 divides to infinity or NaN and falls
    // to the else branch, which gives an empty square.
    if (double(R.right) / double(R.bottom) <= 5 * FaktorVG + 1) {
        const int32_t s = Runde(R.right / 1.5);
        A = {R.right / 2 - s / 2, R.bottom / 2 - s / 2, R.right / 2 + s / 2, R.bottom / 2 + s / 2};
    } else {
        A = {R.right / 2 - R.bottom / 2, 0, R.right / 2 + R.bottom / 2, R.bottom};
    }

    const Punkt M{(A.left + A.right) / 2, (A.top + A.bottom) / 2};
    MittelPunkt = M;
    const double W = M.x - A.left;
    const double H = M.y - A.top;
    auto fx = [W](double f) { return Runde(W * f); };
    auto fy = [H](double f) { return Runde(H * f); };

    // The far edges are scaled from their own distance because the centre truncates: a wide canvas
    // of height 1001 has 500 pixels above M and 501 below.
    ZarkeRectI = {M.x - fx(FaktorI), M.y - fy(FaktorI), M.x + Runde((A.right - M.x) * FaktorI),
                  M.y + Runde((A.bottom - M.y) * FaktorI)};

    const double ringe[3] = {FaktorRingAussen, FaktorRingMitten, FaktorRingInnen};
    for (int r = 0; r < 3; ++r) {
        const int32_t x = fx(ringe[r]), y = fy(ringe[r]);
        // Each ring starts at its lower-left corner and runs counter-clockwise on the screen, so
        // odd numbers are corners and even numbers are side midpoints. The outer ring gets 1 to 8,
        // the middle 9 to 16, the inner 17 to 24.
        const Punkt ring[8] = {{M.x - x, M.y + y}, {M.x, M.y + y},     {M.x + x, M.y + y},
                               {M.x + x, M.y},     {M.x + x, M.y - y}, {M.x, M.y - y},
                               {M.x - x, M.y - y}, {M.x - x, M.y}};
        for (int k = 0; k < 8; ++k)
            GitterPunkte[8 * r + k + 1] = ring[k];
    }

    const int32_t ax = fx(FaktorRingAussen), mx = fx(FaktorRingMitten), ix = fx(FaktorRingInnen);
    const int32_t ay = fy(FaktorRingAussen), my = fy(FaktorRingMitten), iy = fy(FaktorRingInnen);
    const int32_t rx = fx(FaktorRaster), ry = fy(FaktorRaster);
    // The points share seven columns and seven rows. These offsets are rounded exactly as those of
    // the rings, so the anchors line up with the points to the pixel.
    const int32_t spalten[7] = {M.x - ax, M.x - mx, M.x - ix, M.x, M.x + ix, M.x + mx, M.x + ax};
    const int32_t zeilen[7] = {M.y - ay, M.y - my, M.y - iy, M.y, M.y + iy, M.y + my, M.y + ay};
    for (int k = 0; k < 7; ++k) {
        Raster[1 + k] = {spalten[k], M.y - ry};
        Raster[8 + k] = {spalten[k], M.y + ry};
        Raster[15 + k] = {M.x - rx, zeilen[k]};
        Raster[22 + k] = {M.x + rx, zeilen[k]};
    }

    const int32_t hx = fx(FaktorHG), hy = fy(FaktorHG);
    const int32_t vx = fx(FaktorVG), vy = fy(FaktorVG);
    const int32_t gx = fx(FaktorGitter), gy = fy(FaktorGitter);
    const Rechteck& I = ZarkeRectI;
    for (int i = 1; i <= kPunkte; ++i) {
        Rechteck hg = UmPunkt(GitterPunkte[i], hx, hy);
        // Clipping matters at the outer ring: with a half side of 500 its squares would reach 400
        // + 60 = 460, past the inner square's 450. Stones need none, as 400 + 50 just fits.
        hg.left = std::max(hg.left, I.left);
        hg.top = std::max(hg.top, I.top);
        hg.right = std::min(hg.right, I.right);
        hg.bottom = std::min(hg.bottom, I.bottom);
        HinterGrund[i] = hg;
        VorderGrund[i] = UmPunkt(GitterPunkte[i], vx, vy);
        Gitter[i] = UmPunkt(GitterPunkte[i], gx, gy);
    }
    EDGitterX = vx;

    const int32_t t0 = A.top + vy, t1 = A.bottom - vy;
    for (int i = 0; i < kAblagePlaetze; ++i) {
        // i counts from the top, so slot 9 comes first and slot 1 ends lowest. For a square from 0
        // to 1000 with vy = 50 the slots are 100 high and 100 apart: slot 9 spans 50 to 150, slot
        // 1 spans 850 to 950.
        const int k = kAblagePlaetze - i;
        const int32_t oben = t0 + Runde((t1 - t0) * double(i) / 9);
        AblageWeiss[k] = {A.left - 3 * vx, oben, A.left - vx, oben + 2 * vy};
        AblageSchwarz[k] = {A.right + vx, oben, A.right + 3 * vx, oben + 2 * vy};
    }
}

Punkt BrettGeometrie::GetPoint(Bitboard position) const {
    // Bits off the board are dropped first, so a mask holding nothing else also gives (-1, -1).
    if ((position & kBrettMaske) == 0) return {-1, -1};
    return GitterPunkte[PunktNummer(NiedrigstesBit(position & kBrettMaske))];
}

void BrettGeometrie::BrettPosition(Punkt maus, int& brettClassNr, Bitboard& brettPos) const {
    // Neighbouring centres are at least 0.25 of the half side apart and the squares 0.24 wide, so
    // normally one can match. On a tiny board rounding can make borders touch; then the lowest
    // number wins.
    for (int i = 1; i <= kPunkte; ++i) {
        if (HinterGrund[i].Enthaelt(maus)) {
            brettClassNr = i;
            brettPos = PunktMaske(i);
            return;
        }
    }
    brettClassNr = 0;
    brettPos = 0;
}

// Spans the outer edges of both squares, in either argument order, so that lines meeting at a
// corner fill it. Unless the left edges are equal, the squares must share a row: top and bottom
// come from r1 alone.
Rechteck GitterLinie(const Rechteck& r1, const Rechteck& r2) {
    if (r1.left == r2.left) {
        const Rechteck& oben = r1.top <= r2.top ? r1 : r2;
        const Rechteck& unten = r1.top <= r2.top ? r2 : r1;
        return {r1.left, oben.top, r1.right, unten.bottom};
    }
    const Rechteck& links = r1.left <= r2.left ? r1 : r2;
    const Rechteck& rechts = r1.left <= r2.left ? r2 : r1;
    return {links.left, r1.top, rechts.right, r1.bottom};
}

std::array<Rechteck, 16> BrettGeometrie::GitterLinien() const {
    std::array<Rechteck, 16> r{};
    int n = 0;
    // c is a ring's first corner and every second number the next one; the midpoints lie on these
    // sides already.
    for (int c : {1, 9, 17}) {
        r[n++] = GitterLinie(Gitter[c], Gitter[c + 2]);
        r[n++] = GitterLinie(Gitter[c + 2], Gitter[c + 4]);
        r[n++] = GitterLinie(Gitter[c + 4], Gitter[c + 6]);
        r[n++] = GitterLinie(Gitter[c + 6], Gitter[c]);
    }
    // A spoke runs from the outer to the inner ring through the middle one, as 2 to 18 passes 10.
    for (int p : {2, 4, 6, 8})
        r[n++] = GitterLinie(Gitter[p], Gitter[p + 16]);
    return r;
}

int32_t BrettGeometrie::LinienHalbeDicke() const {
    return Runde((MittelPunkt.x - ZarkeRectA.left) * FaktorGitter);
}

std::optional<std::array<Punkt, 8>> BrettGeometrie::PfeilPolygon(Punkt von, Punkt nach) const {
    const Punkt d = nach - von;
    if (d.x == 0 && d.y == 0) return std::nullopt;
    const double g = LinienHalbeDicke();
    const double L = std::hypot(double(d.x), double(d.y));
    const Punkt p{von.y - nach.y, nach.x - von.x}; // normal, as long as d

    // d and p both have length L, so a factor of n × g / L gives n × g pixels. With g = 4 and an
    // arrow from (0, 0) to (200, 0), the head's base G is at x = 148, the wings 20 to each side,
    // the shaft edges 7, and the tail notch 11 deep.
    const Punkt G = nach - Skaliert(d, 1.3 * FaktorPfeilBasis * g / L);
    const Punkt fluegel = Skaliert(p, FaktorPfeilQBasis * g / L);
    const Punkt W1 = G - fluegel, W2 = G + fluegel;
    const Punkt e = Skaliert(p, 1.8 * g / L);
    const Punkt S1 = G - e, S2 = G + e;
    Punkt T[3] = {von - e, von + Skaliert(d, 1.5 * 1.8 * g / L), von + e};

    // On a short arrow the tail would reach past the head's base: such a tail point is
    // pulled back onto the base line, keeping its offset across the arrow.
    const double nenner = Kreuzprodukt(d.x, d.y, p.x, p.y);
    if (nenner != 0) {
        for (Punkt& t : T) {
            const Punkt r = t - G;
            // Solves t - G = tt × d + ss × p; nenner is L². A positive tt lies on the tip's side
            // of the base. With g = 4 and d = (30, 0), G is at x = -22, so a tail point at 0 has
            // tt = 22/30 and moves to -22.
            const double tt = Kreuzprodukt(r.x, r.y, p.x, p.y) / nenner;
            const double ss = Kreuzprodukt(d.x, d.y, r.x, r.y) / nenner;
            if (tt > 0) t = G + Punkt{Runde(ss * p.x), Runde(ss * p.y)};
        }
    }
    return std::array<Punkt, 8>{nach, W1, S1, T[0], T[1], T[2], S2, W2};
}

KreuzForm KreuzImRahmen(const Rechteck& r, double faktorKreuz) {
    const int32_t w = r.Breite();
    // Both sizes follow the width alone: 100 gives a = 10 and a pen of 5. The minimum of 1 keeps
    // tiny frames from collapsing the arms.
    const int32_t a = std::max(1, Runde(w * faktorKreuz));
    const int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    KreuzForm k;
    k.StiftBreite = std::max(1, Runde(w * 0.05));
    k.Ecken = {
        Punkt{r.right - a, r.top}, {r.right, r.top},    {r.right, r.top + a},    {cx + a, cy},
        {r.right, r.bottom - a},   {r.right, r.bottom}, {r.right - a, r.bottom}, {cx, cy + a},
        {r.left + a, r.bottom},    {r.left, r.bottom},  {r.left, r.bottom - a},  {cx - a, cy},
        {r.left, r.top + a},       {r.left, r.top},     {r.left + a, r.top},     {cx, cy - a}};
    return k;
}

} // namespace orvane
