// The moves of the moving phase as the database walks them, forwards and backwards, with
// the move rules of the strong search (engine/strong/rules.h): a stone moves to an
// adjacent empty point, or to any empty point while its side has three stones; a move
// that closes a mill removes one of the other side's stones (those outside closed mills
// first), and against three stones it wins.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/strong/rules.h"

namespace orvane::db {

// Every move of z (the side to move, `springt` with three stones) against s:
// tun(von, nach, zarke) with the stones of z after the move.
template <class Tun> inline void JederZug(Bitboard z, Bitboard s, bool springt, Tun tun) {
    const Bitboard leer = ~(z | s) & kBrettMaske;
    for (Bitboard st = z; st; st &= st - 1) {
        const Bitboard von = NiedrigstesBit(st);
        for (Bitboard r = springt ? leer : NachbarnVon(von) & leer; r; r &= r - 1) {
            const Bitboard nach = NiedrigstesBit(r);
            const Bitboard z2 = (z & ~von) | nach;
            tun(von, nach, z2, SchliesstZarke(z2, nach));
        }
    }
}

// Every position from which the previous mover (the stones s, `springt` with three)
// reached (z to move, s) by a move that closed no mill: tun(s before the move).
template <class Tun> inline void JederVorgaenger(Bitboard z, Bitboard s, bool springt, Tun tun) {
    const Bitboard leer = ~(z | s) & kBrettMaske;
    for (Bitboard st = s; st; st &= st - 1) {
        const Bitboard nach = NiedrigstesBit(st);
        if (SchliesstZarke(s, nach)) continue;
        for (Bitboard q = springt ? leer : NachbarnVon(nach) & leer; q; q &= q - 1)
            tun((s & ~nach) | NiedrigstesBit(q));
    }
}

// Sorts a short list and drops repeated entries; returns the new length.
inline int OhneDoppelte(uint64_t* v, int n) {
    for (int i = 1; i < n; ++i) {
        const uint64_t x = v[i];
        int j = i;
        for (; j > 0 && v[j - 1] > x; --j)
            v[j] = v[j - 1];
        v[j] = x;
    }
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (m == 0 || v[m - 1] != v[i]) v[m++] = v[i];
    return m;
}

// Most moves without a mill of one position: three jumping stones onto 21 points.
constexpr int kMaxNachbarn = 64;

} // namespace orvane::db
