// Perfect knowledge of the moving phase as the strong search consults it: a narrow
// interface that the database (db/knowledge.h) implements, so that the search needs
// nothing of its files.
//
// A value is for the side to move after `ohneZarke` half-moves without a mill, under the
// limit Grenze() (-1 off): a win or loss with the half-moves to the mill that converts it
// under a limit (to the end of the game without one), or a draw. "unbekannt" where the
// knowledge has no answer (a unit not built, or damaged): the search then searches.
#pragma once

#include <cstdint>

#include "core/topology.h"
#include "engine/strong/endgame.h"

namespace orvane {

class StarkWissen {
  public:
    virtual ~StarkWissen() = default;
    virtual int32_t Grenze() const = 0;
    // z to move against s, both done placing, each with 3 to 9 stones.
    virtual StarkEndspielWert Wert(Bitboard z, Bitboard s, int32_t ohneZarke) const = 0;
};

// Whether p is a position the knowledge covers: both sides have placed all their stones.
inline bool StarkWissenDeckt(const StarkStellung& p) {
    return p.gesetztZ >= 9 && p.gesetztS >= 9 && Anzahl(p.z) >= 3 && Anzahl(p.s) >= 3;
}

// The value of move m from p for its mover, from the knowledge of the position after it;
// unbekannt when that is not known. A mill that decides converts: under a limit it counts
// as 1 half-move (the count starts anew behind it), without one as 1 + the way after it.
// drawn: the move ends the game in a draw by the rules (limit or repetition).
inline StarkEndspielWert StarkWissenZug(const StarkWissen& w, const StarkStellung& p,
                                        const StarkZug& m, bool remisNachRegel) {
    using A = StarkEndspielWert::Art;
    if (StarkGewinntDurchZarke(p, m)) return {A::sieg, 1};
    if (remisNachRegel) return {A::remis, 0};
    const StarkStellung c = StarkNachZug(p, m);
    const StarkEndspielWert v = w.Wert(c.z, c.s, c.ohneZarke);
    const int weg = m.zarke && w.Grenze() != -1 ? 1 : v.halbzuege + 1;
    switch (v.art) {
    case A::sieg:
        return {A::niederlage, weg};
    case A::niederlage:
        return {A::sieg, weg};
    default:
        return v;
    }
}

} // namespace orvane
