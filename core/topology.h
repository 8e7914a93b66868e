// Board topology: points, bitboards, adjacency and mills.
//
//   a7(7)---------d7(6)---------g7(5)      7
//    |             |             |
//    |  b6(15)----d6(14)----f6(13)         6
//    |   |         |         |   |
//    |   |  c5(23)-d5(22)-e5(21) |         5
//    |   |   |           |   |   |
//   a4(8)-b4(16)-c4(24)  e4(20)-f4(12)-g4(4)   4
//    |   |   |           |   |   |
//    |   |  c3(17)-d3(18)-e3(19) |         3
//    |   |         |         |   |
//    |  b2(9)-----d2(10)----f2(11)         2
//    |             |             |
//   a1(1)---------d1(2)---------g1(3)      1
//
// Point p is bit p-1 of a 32-bit bitboard. Byte 0 holds the outer ring, byte 1 the
// middle ring, byte 2 the inner ring; inside a ring byte bit 0 is the lower-left
// corner and the bits run counter-clockwise, so even bits are corners and odd bits
// side middles. A quarter turn is therefore a rotation of every ring byte by two.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace orvane {

using Bitboard = int32_t;

constexpr Bitboard kBrettMaske = 0x00FFFFFF;
constexpr int kPunkte = 24;

constexpr Bitboard PunktMaske(int p) {
    return Bitboard(1u << (p - 1));
}
// Number (1..24) of a one-bit mask.
constexpr int PunktNummer(Bitboard m) {
    return std::countr_zero(uint32_t(m)) + 1;
}
constexpr int Anzahl(Bitboard b) {
    return std::popcount(uint32_t(b));
}
constexpr Bitboard NiedrigstesBit(Bitboard b) {
    return Bitboard(uint32_t(b) & (0u - uint32_t(b)));
}
constexpr bool IstEinPunkt(Bitboard m) {
    return m != 0 && (m & ~kBrettMaske) == 0 && (m & (m - 1)) == 0;
}

// The 16 mills: the ring sides of each ring, then the four spokes.
constexpr std::array<Bitboard, 16> kZarken = {
    0x000007, 0x00001C, 0x000070, 0x0000C1, // outer ring
    0x000700, 0x001C00, 0x007000, 0x00C100, // middle ring
    0x070000, 0x1C0000, 0x700000, 0xC10000, // inner ring
    0x020202, 0x080808, 0x202020, 0x808080, // spokes d1-d3, g4-e4, d7-d5, a4-c4
};

// The neighbours of a whole set of points, one shift per direction: along the ring
// (one byte per ring, so the eighth point of a ring wraps to the first), and along the
// spokes between the rings, which join the side middles (the odd bits of each byte).
// The per-point tables below are built from them, so there is one definition of the
// board's lines.
constexpr Bitboard RingNachfolger(Bitboard m) { // next point of the ring
    return Bitboard(((uint32_t(m) << 1) & 0xFEFEFEu) | ((uint32_t(m) >> 7) & 0x010101u));
}
constexpr Bitboard RingVorgaenger(Bitboard m) { // previous point of the ring
    return Bitboard(((uint32_t(m) >> 1) & 0x7F7F7Fu) | ((uint32_t(m) << 7) & 0x808080u));
}
constexpr Bitboard SpeicheInnen(Bitboard m) { // neighbour in the next inner ring
    return Bitboard((uint32_t(m) & 0x00AAAAu) << 8);
}
constexpr Bitboard SpeicheAussen(Bitboard m) { // neighbour in the next outer ring
    return Bitboard((uint32_t(m) & 0xAAAA00u) >> 8);
}
// Points next to at least one point of m.
constexpr Bitboard NachbarnAller(Bitboard m) {
    return RingNachfolger(m) | RingVorgaenger(m) | SpeicheInnen(m) | SpeicheAussen(m);
}

// Neighbours of every point in the order the move generator visits them:
// next point of the ring, previous point of the ring, inner neighbour, outer
// neighbour. Index 0 is point 1 (a1); unused slots are 0.
struct Nachbarn {
    std::array<Bitboard, 4> m;
    int anzahl;
};
constexpr std::array<Nachbarn, kPunkte> kNachbarFolge = [] {
    std::array<Nachbarn, kPunkte> t{};
    for (int p = 1; p <= kPunkte; ++p) {
        Bitboard m = PunktMaske(p);
        Nachbarn n{};
        n.m[n.anzahl++] = RingNachfolger(m);
        n.m[n.anzahl++] = RingVorgaenger(m);
        if (Bitboard i = SpeicheInnen(m)) n.m[n.anzahl++] = i;
        if (Bitboard a = SpeicheAussen(m)) n.m[n.anzahl++] = a;
        t[p - 1] = n;
    }
    return t;
}();

// Union of the neighbours of every point (index 0 = point 1).
constexpr std::array<Bitboard, kPunkte> kNachbarMaske = [] {
    std::array<Bitboard, kPunkte> t{};
    for (int i = 0; i < kPunkte; ++i)
        for (int k = 0; k < kNachbarFolge[i].anzahl; ++k)
            t[i] |= kNachbarFolge[i].m[k];
    return t;
}();

// The two mills through every point (index 0 = point 1): a corner lies on two ring
// sides, a side middle on one ring side and one spoke.
constexpr std::array<std::array<Bitboard, 2>, kPunkte> kZarkenDurch = [] {
    std::array<std::array<Bitboard, 2>, kPunkte> t{};
    for (int p = 1; p <= kPunkte; ++p) {
        int k = 0;
        for (Bitboard z : kZarken)
            if (z & PunktMaske(p)) t[p - 1][k++] = z;
    }
    return t;
}();

static_assert(kNachbarFolge[9].m[0] == PunktMaske(11) && kNachbarFolge[9].m[3] == PunktMaske(2));
// Every point has two ring neighbours, a side middle one or two spoke neighbours more:
// 32 lines of the board, each counted from both ends.
static_assert([] {
    int summe = 0;
    for (const Nachbarn& n : kNachbarFolge)
        summe += n.anzahl;
    return summe == 64;
}());
static_assert(kZarkenDurch[7][0] == 0x0000C1 && kZarkenDurch[7][1] == 0x808080);

// Neighbours of a one-bit mask.
inline Bitboard NachbarnVon(Bitboard m) {
    return kNachbarMaske[PunktNummer(m) - 1];
}
// True when one of the two mills through the one-bit mask m lies wholly in steine.
inline bool SchliesstZarke(Bitboard steine, Bitboard m) {
    const auto& z = kZarkenDurch[PunktNummer(m) - 1];
    return (steine & z[0]) == z[0] || (steine & z[1]) == z[1];
}
// Union of all mills lying wholly in steine.
Bitboard GeschlosseneZarkenMaske(Bitboard steine);

// Notation of a point mask: "a1".."g7"; "---" for 0; "" for anything that is not
// exactly one point of the board.
std::string Notation(Bitboard m);
// Mask of a point written as "a1".."g7"; 0 when the text names no point.
Bitboard MaskeAusNotation(const std::string& text);
// Move text: notation of from, a blank, notation of to, then " M" when the mill flag
// is set, then ":" and the removed stone when one was removed.
std::string ZugText(Bitboard von, Bitboard nach, Bitboard entf, bool zarke);

} // namespace orvane
