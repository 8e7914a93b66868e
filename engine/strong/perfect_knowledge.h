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
#include <functional>

#include "core/topology.h"
#include "engine/strong/rules.h"

namespace orvane {

struct StarkEndspielWert {
    enum class Art : uint8_t {
        unbekannt, // not known (a unit not built or damaged, or another draw limit)
        remis,
        sieg, // for the side to move
        niederlage
    };
    Art art = Art::unbekannt;
    int halbzuege = 0; // to the deciding mill (win, loss), see above
};

class StarkWissen {
  public:
    virtual ~StarkWissen() = default;
    virtual int32_t Grenze() const = 0;
    // z to move against s, both done placing, each with 3 to 9 stones.
    virtual StarkEndspielWert Wert(Bitboard z, Bitboard s, int32_t ohneZarke) const = 0;
};

// Two sources asked in turn: the first answer that is known (a chosen database, then the
// endgames of three and four stones for the units it lacks). Both under one draw limit.
class StarkWissenFolge final : public StarkWissen {
  public:
    const StarkWissen* erst = nullptr;
    const StarkWissen* dann = nullptr;
    int32_t Grenze() const override { return erst->Grenze(); }
    StarkEndspielWert Wert(Bitboard z, Bitboard s, int32_t ohneZarke) const override {
        const StarkEndspielWert v = erst->Wert(z, s, ohneZarke);
        if (v.art != StarkEndspielWert::Art::unbekannt || dann == nullptr) return v;
        return dann->Wert(z, s, ohneZarke);
    }
};

// Knowledge that is made ready on first use: the endgames of three and four stones, the
// first units of the database, computed in a few seconds for the draw limit a game is
// played under and kept in the user's cache folder (db/endgame_units.h). Shared by every
// search of a process; its methods may be called from any thread.
class StarkWissenQuelle {
  public:
    virtual ~StarkWissenQuelle() = default;
    // The knowledge under draw limit grenze (-1 off) when it is ready; never starts work.
    virtual const StarkWissen* Bereit(int32_t grenze) = 0;
    // The same, reading it from its files when they are there; otherwise starts making it
    // beside the caller and answers null.
    virtual const StarkWissen* OhneWarten(int32_t grenze) = 0;
    // Makes it ready and waits for it, calling weiter() every few milliseconds; null when
    // weiter() answers false (the wait is given up, the work goes on) or it cannot be made.
    virtual const StarkWissen* Warten(int32_t grenze, const std::function<bool()>& weiter) = 0;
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
