// The 16 symmetries of the board as bit operations on bitboards.
//
// A symmetry is written (i, s, m): i quarter turns, ring swap s, mirror m; it applies
// Spiegeln if m, then RingTausch if s, then Drehen i times. All three work on every ring
// byte alike, which is why the ring-per-byte layout was chosen.
#pragma once

#include "core/topology.h"
#include "core/types.h"

namespace orvane {

// Quarter turn: every ring byte rotated by two places, bit b going to (b + 6) mod 8
// (g1 -> a1 -> a7 -> g7 -> g1).
constexpr Bitboard Drehen(Bitboard a) {
    uint32_t u = uint32_t(a);
    return Bitboard(((u >> 2) & 0xFF3F3F3Fu) | ((u & 0x030303u) << 6));
}

// Mirror across the d column: in every ring byte bit b goes to bit (2 - b) mod 8.
constexpr Bitboard Spiegeln(Bitboard a) {
    uint32_t u = uint32_t(a);
    uint32_t r = 0;
    for (int b = 0; b < 8; ++b) {
        uint32_t bits = (u >> b) & 0x010101u; // bit b of all three rings
        r |= bits << ((2 - b + 8) % 8);
    }
    return Bitboard(r | (u & 0xFF000000u));
}

// Exchange of the outer and the inner ring.
constexpr Bitboard RingTausch(Bitboard a) {
    uint32_t u = uint32_t(a);
    return Bitboard(((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu));
}

using BitTransform = Bitboard (*)(Bitboard);

// Applies one bitboard transform to a move record: its three point masks, both side
// sets (AlleSteine becomes their union) and the point masks of every SmartZuege element.
void TransformiereZug(TZug& z, BitTransform t);

// The symmetry (i, s, m) on a bitboard, and its inverse: Drehen (4 - i) mod 4 times,
// then RingTausch if s, then Spiegeln if m.
Bitboard Symmetrie(Bitboard a, int i, bool s, bool m);
Bitboard SymmetrieInvers(Bitboard a, int i, bool s, bool m);
void TransformiereZugSymmetrie(TZug& z, int i, bool s, bool m);
void TransformiereZugInvers(TZug& z, int i, bool s, bool m);

} // namespace orvane
