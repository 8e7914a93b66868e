// Board geometry: a rectangle of pixels turned into the places of a Nine Men's Morris
// board, as pure point-to-pixel functions.
//
// The board square is the largest square centred in the canvas that leaves room for a
// stone tray on each side; every other place is the square's centre plus the half side
// times a factor. All rounding is to the nearest integer with halves to the even
// neighbour (std::rint in the default rounding mode); "div" is C++'s truncating
// division. Screen y grows downward, so point 1 (a1) is the lower-left corner.
//
// Rectangles are (left, top, right, bottom); right and bottom are the far edges, as a
// canvas of width w spans left 0 to right w.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/topology.h"
#include "core/types.h"

namespace orvane {

struct Punkt {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Punkt&, const Punkt&) = default;
};

struct Rechteck {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    constexpr int32_t Breite() const { return right - left; }
    constexpr int32_t Hoehe() const { return bottom - top; }
    // Borders included, as the hit-test of the play board counts them.
    constexpr bool Enthaelt(Punkt p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    friend bool operator==(const Rechteck&, const Rechteck&) = default;
};

// Nearest integer, halves to the even neighbour.
int32_t Runde(double v);

constexpr int kNotationAnker = 28;
constexpr int kAblagePlaetze = 9;

struct BrettGeometrie {
    Rechteck CanvasRect; // (0, 0, width, height) of the view's panel
    Rechteck ZarkeRectA; // the board square
    Punkt MittelPunkt;
    double FaktorI = 0;
    Rechteck ZarkeRectI; // inner clipping square
    double FaktorRingAussen = 0, FaktorRingMitten = 0, FaktorRingInnen = 0;
    Arr1<Punkt, kPunkte> GitterPunkte{};
    double FaktorGitter = 0;
    Arr1<Rechteck, kPunkte> Gitter{}; // line squares round each point
    double FaktorRaster = 0;
    // Notation anchors: 1-7 top row, 8-14 bottom row, 15-21 left and 22-28 right column.
    Arr1<Punkt, kNotationAnker> Raster{};
    double FaktorHG = 0;
    Arr1<Rechteck, kPunkte> HinterGrund{}; // highlight and hit-test squares
    double FaktorVG = 0;
    Arr1<Rechteck, kPunkte> VorderGrund{}; // stone squares
    double FaktorKreuz = 0;
    // Tray slots left (white) and right (black) of the board; slot 1 is the lowest.
    Arr1<Rechteck, kAblagePlaetze> AblageWeiss{}, AblageSchwarz{};
    double FaktorPfeilBasis = 0, FaktorPfeilQBasis = 0;
    int32_t EDGitterX = 0; // half size of a stone in pixels (horizontal)

    // Sets the factors and computes every rectangle and point from CanvasRect.
    void ZarkeKoordinaten();

    // Screen position of the lowest point in the mask; (-1, -1) for 0.
    Punkt GetPoint(Bitboard position) const;

    // Number (1..24) and mask of the first point whose background square contains the
    // mouse point; 0 and 0 when none does.
    void BrettPosition(Punkt maus, int& brettClassNr, Bitboard& brettPos) const;

    // The 16 black rectangles of the board lines: per ring its four sides, then the four
    // spokes.
    std::array<Rechteck, 16> GitterLinien() const;

    // Half thickness of the board lines in pixels (g of the arrow).
    int32_t LinienHalbeDicke() const;

    // Corners of the arrow polygon from Von to Nach (tip, wing, shaft, tail notch, shaft,
    // wing); nothing for an arrow of length 0.
    std::optional<std::array<Punkt, 8>> PfeilPolygon(Punkt von, Punkt nach) const;
};

// The X of a cross filling a rectangle: 16 corners, and the pen width.
struct KreuzForm {
    std::array<Punkt, 16> Ecken;
    int32_t StiftBreite;
};
KreuzForm KreuzImRahmen(const Rechteck& rahmen, double faktorKreuz = 0.1);

// Black line spanned by two point squares (vertical when their left edges are equal).
Rechteck GitterLinie(const Rechteck& r1, const Rechteck& r2);

} // namespace orvane
