// The start positions the protocol's "position" takes besides the empty board: the FEN
// form widely used Mill engines read and write, and the project's own setup form.
//
// FEN: the 24 points as three rings of eight separated by "/" ("O" white, "@" black, "*"
// empty), each ring clockwise from its middle top point (inner d5 e5 e4 e3 d3 c3 c4 c5,
// middle d6 f6 f4 f2 d2 b2 b4 b6, outer d7 g7 g4 g1 d1 a1 a4 a7), then the colour to move
// (w, b), the phase (r ready, p placing, m moving, o over), the action (p place, s select,
// r remove), white's stones on the board and in hand, black's on the board and in hand,
// the stones white and black still have to remove, the half-moves without a mill and the
// full-move number. Newer writers put five more fields (the last mill of each colour and
// the mills formed) before the half-move count; they are read and not used.
#pragma once

#include <string>
#include <vector>

namespace orvane::cli {

// Where a game of the protocol starts: empty (no setup) or a set-up position in the
// setup form of game/setup_position.h, with the half-moves without a mill before it.
struct UciStart {
    std::string aufstellung; // "" for the empty board
    int ohneZarke = 0;
    friend bool operator==(const UciStart&, const UciStart&) = default;
};

// The fields of a FEN (the words after "position fen" up to "moves"). Throws
// Eingabefehler naming the first field that cannot be used.
UciStart LeseFen(const std::vector<std::string>& felder);

} // namespace orvane::cli
