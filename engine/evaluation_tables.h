// Ring-byte shifts and per-line tables of the static evaluation.
//
// The evaluation looks at a mill line through the "off-line" neighbours of its points:
// the neighbours that do not lie on the line. A corner has one (the next point of the
// ring round the corner); a side middle on a ring side has its spoke neighbours (one on
// the outer and inner ring, two on the middle ring); a point on a spoke has its two ring
// neighbours. The shifts below move a whole bitboard one step in one of those
// directions at once, so that a term over all 24 points is a few masks and a popcount.
//
// Lines are identified by one bit ("anchor"): a ring side by its first corner in ring
// order (the even bit b of a ring byte; the line is b, b+1, b+2 mod 8), a spoke by its
// point on the outer ring (bits 1, 3, 5, 7). The anchors never collide, so all 16 lines
// fit in one word.
//
// The shifts work on a pair of bitboards in one 64-bit word (lane 0 in bits 0-23, lane 1
// in bits 32-55), so that both sides of a position are measured by the same
// instructions. Every shift is followed by a mask that holds only board bits of each
// lane, so nothing crosses from one lane into the other.
#pragma once

#include <array>
#include <cstdint>

#include "core/topology.h"

namespace orvane::bewertung {

using Paar = uint64_t;

// A 24-bit mask repeated in both lanes.
constexpr Paar Beide(uint32_t m) {
    return Paar(m) | (Paar(m) << 32);
}
constexpr Paar Paaren(uint32_t lane0, uint32_t lane1) {
    return Paar(lane0) | (Paar(lane1) << 32);
}
constexpr uint32_t Lane0(Paar x) {
    return uint32_t(x);
}
constexpr uint32_t Lane1(Paar x) {
    return uint32_t(x >> 32);
}

constexpr uint32_t kBrett = 0xFFFFFFu;
constexpr Paar kEcken = Beide(0x555555u);          // anchors of the ring sides
constexpr Paar kSpeichenAnker = Beide(0x0000AAu);  // anchors of the spokes
constexpr uint32_t kMittenAussenInnen = 0xAA00AAu; // side middles worth 1
constexpr uint32_t kMittenMitte = 0x00AA00u;       // side middles worth 2

// Bit b of every ring byte goes to bit b+1 (mod 8): a point is set when the previous
// point of its ring is set.
constexpr Paar RingVor(Paar x) {
    return ((x << 1) & Beide(0xFEFEFEu)) | ((x >> 7) & Beide(0x010101u));
}
// Bit b goes to bit b-1: a point is set when the next point of its ring is set.
constexpr Paar RingZurueck(Paar x) {
    return ((x >> 1) & Beide(0x7F7F7Fu)) | ((x << 7) & Beide(0x808080u));
}
// Bit b goes to bit b-2: a point is set when the point two places on is set.
constexpr Paar RingZurueck2(Paar x) {
    return ((x >> 2) & Beide(0x3F3F3Fu)) | ((x << 6) & Beide(0xC0C0C0u));
}
// Side middle set when the next outer ring's point at the same place is set.
constexpr Paar NachInnen(Paar x) {
    return (x << 8) & Beide(0xAAAA00u);
}
// Side middle set when the next inner ring's point at the same place is set.
constexpr Paar NachAussen(Paar x) {
    return (x >> 8) & Beide(0x00AAAAu);
}

// One point of a closed-mill line with what the mill tests need about it.
struct LinienPunkt {
    uint32_t abseits;             // its off-line neighbours (one or two)
    std::array<uint32_t, 2> nach; // each off-line neighbour N as a one-bit mask (0 = none)
    std::array<uint32_t, 2> rest; // the two other points of the line through N not through P
};
using LinienTabelle = std::array<LinienPunkt, 3>;

// Per anchor bit (0..23): the points of the line anchored there; unused bits empty.
constexpr std::array<LinienTabelle, kPunkte> kLinienAnAnker = [] {
    std::array<LinienTabelle, kPunkte> t{};
    for (Bitboard linie : kZarken) {
        uint32_t l = uint32_t(linie);
        // The anchor: the outer-ring point of a spoke, else the corner whose next two
        // ring points complete the line.
        int anker = -1;
        for (int b = 0; b < kPunkte; ++b) {
            uint32_t m = 1u << b;
            if (!(l & m)) continue;
            bool speiche = (l & 0xFFu) && (l & 0xFF00u) && (l & 0xFF0000u);
            if (speiche ? (b < 8) : ((m & kEcken) && (l & RingVor(m)) && (l & RingVor(RingVor(m)))))
                anker = b;
        }
        int k = 0;
        for (int b = 0; b < kPunkte; ++b) {
            uint32_t p = 1u << b;
            if (!(l & p)) continue;
            LinienPunkt lp{};
            lp.abseits = uint32_t(kNachbarMaske[b]) & ~l;
            int n = 0;
            for (int c = 0; c < kPunkte; ++c) {
                uint32_t nm = 1u << c;
                if (!(lp.abseits & nm)) continue;
                for (Bitboard andere : kZarkenDurch[c])
                    if (!(uint32_t(andere) & p)) {
                        lp.nach[n] = nm;
                        lp.rest[n] = uint32_t(andere) & ~nm;
                    }
                ++n;
            }
            t[anker][k++] = lp;
        }
    }
    return t;
}();

// a1 d1 g1: a1 leads to a4 (line a4 b4 c4), d1 to d2 (b2 d2 f2), g1 to g4 (g4 f4 e4).
static_assert(kLinienAnAnker[0][0].abseits == 0x80 && kLinienAnAnker[0][0].rest[0] == 0x808000);
static_assert(kLinienAnAnker[0][1].abseits == 0x200 && kLinienAnAnker[0][1].rest[0] == 0x500);
// a7 a4 a1 wraps round the ring and is anchored at a7; a1 leads to d1 there.
static_assert(kLinienAnAnker[6][0].abseits == 0x2 && kLinienAnAnker[6][2].abseits == 0x8000);
// d1 d2 d3: d2 has b2 and f2 beside it, on the lines b6 b4 b2 and f2 f4 f6.
static_assert(kLinienAnAnker[1][1].abseits == 0x500 && kLinienAnAnker[1][1].nach[1] == 0x400 &&
              kLinienAnAnker[1][1].rest[1] == 0x1800);

} // namespace orvane::bewertung
