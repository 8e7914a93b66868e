// Operations on positions: the phase rule, turning a position over, and the
// invariants every position produced by the rules keeps, and the record of a position
// given by its stones.
#pragma once

#include "core/reporter.h"
#include "core/topology.h"
#include "core/types.h"

namespace orvane {

// Phase of a side by the phase rule: placing while fewer than 9 stones are placed,
// then moving with more than 3 stones on the board and jumping with exactly 3. With
// fewer than 3 stones the game is over and the side keeps its previous phase.
constexpr TSpielPhase PhaseNachRegel(int gesetzt, int aufBrett, TSpielPhase bisher) {
    if (gesetzt <= 8) return TSpielPhase::spSetzen;
    if (aufBrett > 3) return TSpielPhase::spZiehen;
    if (aufBrett == 3) return TSpielPhase::spSpringen;
    return bisher;
}

// The record after a move for a position given by its stones: "gezogen" made the last
// move, "amZug" is to move. Counts follow from the stones, lost stones from the placed
// ones, phases from the phase rule; ZugOhneZarke is ohneZarke, everything else zero.
TZug StellungNachZug(Bitboard gezogen, Bitboard amZug, int gesetztGezogen, int gesetztAmZug,
                     int ohneZarke = 0);

// Exchanges every Ziehend field with its Stehend twin and derives both phases anew.
// The phases are exchanged with the other twins before the phase rule runs, so a side
// with fewer than 3 stones keeps its own previous phase.
void Umdrehen(TBrett& b);

// Turns the position over as the searches do when they take it as a ply and checks
// lost + on board = placed afterwards: a breach on the side now to move is reported as
// "Plausifehler #01", on the other side as "Plausifehler #02". The search continues.
void UmdrehenMitPruefung(TBrett& b, Reporter& reporter);

// The invariants of a position produced by the rules: the two side sets disjoint and
// within the board, AlleSteine their union, the counts equal to the popcounts, lost plus
// on board equal to placed, placed at most 9.
bool IstPlausibel(const TBrett& b);

} // namespace orvane
