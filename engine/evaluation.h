// Static evaluation of a position, from the point of view of the side that has just
// moved (Z) against its opponent (S).
//
// ZugBewertung is added to the own value of every generated move, EndBewertung only to
// the moves of the deepest ply; both run for nearly every move the search builds, so
// they are written over masks rather than loops over points. Every term is Z's measure
// minus S's (or a ratio of the two), so swapping the arguments negates the result. The
// functions have no side effects and are called concurrently by the search workers.
#pragma once

#include <cstdint>

#include "core/topology.h"
#include "engine/settings.h"

namespace orvane {

// Sum over the side middles: +1 for a Z stone on the outer or inner ring, +2 on the
// middle ring; S stones count negative. Range -16..16.
int Positionswert(Bitboard Z, Bitboard S);

// Packed: bits 0-7 mobility of S, 8-15 mobility of Z (stone/empty-neighbour pairs),
// 16-19 stones of S, 20-23 stones of Z, 24-31 the position score as a signed byte.
uint32_t Mobilitaet(Bitboard Z, Bitboard S);

// Packed counts: byte 0 singly, byte 1 doubly, byte 2 triply open lines of Z.
uint32_t OffeneZarken(Bitboard Z, Bitboard S);

// Packed counts: byte 0 guarded, byte 1 unguarded closed mills, byte 2 double mills of Z.
uint32_t GeschlosseneZarken(Bitboard Z, Bitboard S);

// Position and mobility value.
double ZugBewertung(Bitboard Z, Bitboard S, const Gewichte& g);

// Mill-pattern value; virtuell chooses the weights of virtual plies.
double EndBewertung(Bitboard Z, Bitboard S, bool virtuell, const Gewichte& g);

} // namespace orvane
