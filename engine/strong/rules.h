// The rules as the strong search applies them: a lean position of two bitboards and a
// few counters instead of the 448-byte move records of the step search.
//
// The rule book of the step search (engine/move_generator.h) builds a complete TZug with
// its own point value for every move, which is what its valuation needs and what a
// deep alpha-beta search cannot afford. These functions apply the same rules with the
// same core tables (neighbour masks, mill masks, the phase rule of core/position.h):
// placing on any empty point while a side's phase is placing, moving to an adjacent empty
// point, jumping with three stones, one move per removable stone after a mill (stones in
// closed mills only when every opposing stone stands in one), the win by a mill against a
// jumping opponent, the loss of a side without a move, the draw by the limit of
// half-moves without a mill and by the third occurrence of the same stones. A test
// compares the move sets of both generators on many random positions of every phase, so
// the two searches cannot disagree on what is legal or how a game ends.
//
// A StarkStellung is held as a search ply holds its position: "z" is the side to move.
#pragma once

#include <cstdint>

#include "core/position.h"
#include "core/topology.h"
#include "core/types.h"
#include "engine/move_generator.h"

namespace orvane {

// A move: from-point (0 for a placement), to-point and the removed opposing stone (0 if
// none), each a one-bit mask; zarke = the move closes a mill.
struct StarkZug {
    Bitboard von = 0;
    Bitboard nach = 0;
    Bitboard entf = 0;
    bool zarke = false;
    friend bool operator==(const StarkZug&, const StarkZug&) = default;
};

struct StarkStellung {
    Bitboard z = 0; // stones of the side to move
    Bitboard s = 0; // stones of the other side
    int32_t gesetztZ = 0;
    int32_t gesetztS = 0;
    TSpielPhase phaseZ = TSpielPhase::spSetzen;
    TSpielPhase phaseS = TSpielPhase::spSetzen;
    int32_t ohneZarke = 0;          // consecutive half-moves without a mill up to this position
    TFarbe farbe = TFarbe::clWeiss; // colour to move
    bool durchZarke = false;        // the move that led here closed a mill

    Bitboard Weiss() const { return farbe == TFarbe::clWeiss ? z : s; }
    Bitboard Schwarz() const { return farbe == TFarbe::clWeiss ? s : z; }
};

// Most moves a position can have: 3 jumping stones to 21 empty points, each a mill with
// up to 9 removals, stays far below this; placing has at most 24 targets.
constexpr int kStarkMaxZuege = 640;

// The position after a move record (its moving side made the last move), turned over so
// that `amZug` is to move, exactly as a search ply takes it.
inline StarkStellung StarkAusZug(const TZug& zug, TFarbe amZug) {
    TBrett b = zug.BrettNachZug;
    Umdrehen(b);
    StarkStellung p;
    p.z = b.SteineZiehend;
    p.s = b.SteineStehend;
    p.gesetztZ = b.GesetzteSteineZiehend;
    p.gesetztS = b.GesetzteSteineStehend;
    p.phaseZ = b.SpielPhaseZiehend;
    p.phaseS = b.SpielPhaseStehend;
    p.ohneZarke = zug.ZugOhneZarke;
    p.farbe = amZug;
    p.durchZarke = zug.ErgibtZarke;
    return p;
}

// The opposing stones a mill may remove.
inline Bitboard StarkEntfernbar(Bitboard gegner) {
    const Bitboard r = gegner & ~GeschlosseneZarkenMaske(gegner);
    return r != 0 ? r : gegner;
}

// The mills with two stones of `st` and their third point empty, found for the whole
// board at once. A ring side is named by its first corner c (an even bit: c, c+1, c+2
// along the ring), a spoke by its outer point b (an odd bit of the outer ring: b, b+8,
// b+16); luecke[k] holds the names of those whose gap is their k-th point. A mill matches
// one pattern at most, and ring and spoke names never share a bit.
struct StarkOffeneZarken {
    Bitboard ring[3];
    Bitboard speiche[3];
};

inline constexpr Bitboard kStarkEcken = 0x555555;    // corners: first points of ring sides
inline constexpr Bitboard kStarkSpeichen = 0x0000AA; // outer side middles: first spoke points

// A set of points with its images one and two points back along the rings (bit c holds
// point c+1, c+2 of the set) and one and two rings outward (bit b holds point b+8, b+16).
struct StarkVerschoben {
    Bitboard m, ring1, ring2, aussen1, aussen2;
};

inline StarkVerschoben StarkVerschieben(Bitboard m) {
    const Bitboard r1 = RingVorgaenger(m), a1 = SpeicheAussen(m);
    return {m, r1, RingVorgaenger(r1), a1, SpeicheAussen(a1)};
}

inline StarkOffeneZarken StarkOffen(const StarkVerschoben& st, const StarkVerschoben& leer) {
    constexpr Bitboard e = kStarkEcken, b = kStarkSpeichen;
    return {{leer.m & st.ring1 & st.ring2 & e, st.m & leer.ring1 & st.ring2 & e,
             st.m & st.ring1 & leer.ring2 & e},
            {leer.m & st.aussen1 & st.aussen2 & b, st.m & leer.aussen1 & st.aussen2 & b,
             st.m & st.aussen1 & leer.aussen2 & b}};
}

inline StarkOffeneZarken StarkOffen(Bitboard st, Bitboard leer) {
    return StarkOffen(StarkVerschieben(st), StarkVerschieben(leer));
}

// The gaps of StarkOffen as points: the empty points where a stone of `st` closes a mill.
inline Bitboard StarkZarkenZiele(const StarkOffeneZarken& o) {
    return o.ring[0] | RingNachfolger(o.ring[1]) | RingNachfolger(RingNachfolger(o.ring[2])) |
           o.speiche[0] | SpeicheInnen(o.speiche[1]) | SpeicheInnen(SpeicheInnen(o.speiche[2]));
}

// Every legal move of p into `aus`; returns the count. A mill against a jumping opponent
// wins whatever it removes: unless alleVarianten, it is listed with its first removal only.
// A mill with no opposing stone on the board (only in a set-up position) removes nothing.
// With nurZarken only the moves that close a mill, in the same order.
template <bool nurZarken = false>
inline int StarkZuegeErzeugen(const StarkStellung& p, StarkZug* aus, bool alleVarianten = false) {
    const Bitboard leer = ~(p.z | p.s) & kBrettMaske;
    // A move closes a mill only on a point that completes two stones already standing.
    const Bitboard ziele = StarkZarkenZiele(StarkOffen(p.z, leer));
    const Bitboard nachMaske = nurZarken ? ziele : kBrettMaske;
    Bitboard entfernbar = -1; // computed at the first mill
    int n = 0;
    auto zug = [&](Bitboard von, Bitboard nach) {
        if ((nach & ziele) == 0 || !SchliesstZarke((p.z & ~von) | nach, nach)) {
            if constexpr (nurZarken) return;
            aus[n++] = {von, nach, 0, false};
            return;
        }
        if (entfernbar == -1) entfernbar = StarkEntfernbar(p.s);
        if (entfernbar == 0) {
            aus[n++] = {von, nach, 0, true};
            return;
        }
        const bool gewinnt = p.phaseS == TSpielPhase::spSpringen;
        for (Bitboard r = entfernbar; r; r &= r - 1) {
            aus[n++] = {von, nach, NiedrigstesBit(r), true};
            if (gewinnt && !alleVarianten) return;
        }
    };
    if (p.phaseZ == TSpielPhase::spSetzen) {
        for (Bitboard r = leer & nachMaske; r; r &= r - 1)
            zug(0, NiedrigstesBit(r));
    } else if (p.phaseZ == TSpielPhase::spSpringen) {
        for (Bitboard st = p.z; st; st &= st - 1)
            for (Bitboard r = leer & nachMaske; r; r &= r - 1)
                zug(NiedrigstesBit(st), NiedrigstesBit(r));
    } else {
        for (Bitboard st = p.z; st; st &= st - 1) {
            const Bitboard von = NiedrigstesBit(st);
            for (Bitboard r = kNachbarMaske[PunktNummer(von) - 1] & leer & nachMaske; r; r &= r - 1)
                zug(von, NiedrigstesBit(r));
        }
    }
    return n;
}

// The move wins at once: a mill against a jumping opponent.
inline bool StarkGewinntDurchZarke(const StarkStellung& p, const StarkZug& m) {
    return m.zarke && p.phaseS == TSpielPhase::spSpringen;
}

// The position after move m, turned over for the opponent. A placement counts while the
// mover's phase is placing; the phases follow the phase rule with the previous phase kept
// below three stones, as when a search ply turns a move record over.
inline StarkStellung StarkNachZug(const StarkStellung& p, const StarkZug& m) {
    const Bitboard z = (p.z & ~m.von) | m.nach;
    const Bitboard s = p.s & ~m.entf;
    const int32_t gz = p.gesetztZ + (p.phaseZ == TSpielPhase::spSetzen ? 1 : 0);
    StarkStellung c;
    c.z = s;
    c.s = z;
    c.gesetztZ = p.gesetztS;
    c.gesetztS = gz;
    c.phaseZ = PhaseNachRegel(p.gesetztS, Anzahl(s), p.phaseS);
    c.phaseS = PhaseNachRegel(gz, Anzahl(z), p.phaseZ);
    c.ohneZarke = m.zarke ? 0 : p.ohneZarke + 1;
    c.farbe = Gegenfarbe(p.farbe);
    c.durchZarke = m.zarke;
    return c;
}

// One earlier position of the line of play, for the repetition test.
struct StarkVerlaufEintrag {
    Bitboard weiss = 0;
    Bitboard schwarz = 0;
    bool setzen = false;     // its side to move was placing: the scan stops here
    bool durchZarke = false; // reached by a mill: nothing before it can recur
};

inline StarkVerlaufEintrag StarkEintrag(const StarkStellung& p) {
    return {p.Weiss(), p.Schwarz(), p.phaseZ == TSpielPhase::spSetzen, p.durchZarke};
}

// True when the stones weiss/schwarz occur for the third time: twice among the earlier
// positions verlauf[0..n-1], scanned from the newest back to a placing position or to the
// first position reached by a mill. Which side is to move is not compared.
inline bool StarkDritteWiederholung(const StarkVerlaufEintrag* verlauf, int n, Bitboard weiss,
                                    Bitboard schwarz) {
    int anzahl = 0;
    for (int k = n - 1; k >= 0; --k) {
        const StarkVerlaufEintrag& e = verlauf[k];
        if (e.setzen) return false;
        if (e.weiss == weiss && e.schwarz == schwarz && ++anzahl == 2) return true;
        if (e.durchZarke) return false;
    }
    return false;
}

// The earlier positions of a game for the repetition test, oldest first, into `aus`
// (room for kMaxSpielZuege + 1 entries): the positions before game moves 1 .. ZugNummer − 1
// as the game record holds them, then the root `wurzel` itself. Returns the count.
inline int StarkVerlaufAusSpiel(const SpielRecord* spiel, int ZugNummer,
                                const StarkStellung& wurzel, StarkVerlaufEintrag* aus) {
    int n = 0;
    if (spiel != nullptr) {
        for (int j = 1; j < ZugNummer && j <= kMaxSpielZuege; ++j) {
            const TSpielZug& sz = (*spiel)[j];
            const TBrett& b = sz.VorDemZug.BrettNachZug; // turned over: Ziehend = sz.Farbe
            const bool weiss = sz.Farbe == TFarbe::clWeiss;
            aus[n++] = {weiss ? b.SteineZiehend : b.SteineStehend,
                        weiss ? b.SteineStehend : b.SteineZiehend,
                        b.SpielPhaseZiehend == TSpielPhase::spSetzen, sz.VorDemZug.ErgibtZarke};
        }
    }
    aus[n++] = StarkEintrag(wurzel);
    return n;
}

// How a move that is not a win ends the game: a draw by the limit of half-moves without a
// mill (RemisGrenze, -1 = off) or by the third repetition (only once the mover has placed
// all its stones). verlauf ends with p itself.
enum class StarkRemis : uint8_t { keins, grenze, wiederholung };
inline StarkRemis StarkRemisNach(const StarkStellung& p, const StarkZug& m, int32_t remisGrenze,
                                 const StarkVerlaufEintrag* verlauf, int n) {
    if (m.zarke) return StarkRemis::keins;
    if (remisGrenze != -1 && p.ohneZarke + 1 >= remisGrenze) return StarkRemis::grenze;
    if (p.phaseZ == TSpielPhase::spSetzen) return StarkRemis::keins;
    const Bitboard z = (p.z & ~m.von) | m.nach;
    const bool weiss = p.farbe == TFarbe::clWeiss;
    if (StarkDritteWiederholung(verlauf, n, weiss ? z : p.s, weiss ? p.s : z))
        return StarkRemis::wiederholung;
    return StarkRemis::keins;
}

} // namespace orvane
