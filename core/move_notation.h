// The short move notation of the command line, PGN and the protocol: a placement "d1";
// a move or jump "a1-a4"; a removal appended with "x": "d1xg7", "a1-a4xg7". The null
// move of a virtual ply (a pass while stones are placed) is "---", as the move list
// shows a missing point.
#pragma once

#include <string>

#include "core/topology.h"
#include "core/types.h"

namespace orvane {

// The notation of the move from `von` to `nach` removing `entf` (point masks, 0 for none).
std::string ZugNotation(Bitboard von, Bitboard nach, Bitboard entf);
// The notation of a move record or of one ply of a line.
std::string ZugNotation(const TZug& zug);
std::string ZugNotation(const TSmartZug& zug);

} // namespace orvane
