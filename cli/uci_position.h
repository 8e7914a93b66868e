// The moves of the protocol's "position startpos|fen ...|setup ... moves ..." played into a
// game.
//
// Moves are in the community notation: a placement "d6", a move or jump "d5-c5", a
// removal appended ("d6-d5xd7") or as a token of its own after the move that closed the
// mill ("d6-d5 xd7"), as engines write that play the removal as a move of its own. A
// mill move whose removal has not come yet at the end of the list is left open: the
// side that closed the mill still has to remove a stone, and the next search answers
// with the removal alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/uci_fen.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"

namespace orvane::cli {

struct UciStellung {
    UciStart start;                 // the empty board or a set-up position
    std::vector<std::string> zuege; // every complete move, removal appended ("d6-d5xd7")
    std::optional<ZugAngabe> offen; // a mill move still waiting for its removal
};

// Plays `woerter` (the move tokens) into a new game from `start`. Throws Eingabefehler
// with the reason for a start the position editor would not take or at the first token
// that is not a legal move (the game then holds what came before it).
UciStellung SpieleUciZuege(Partie& partie, const std::vector<std::string>& woerter,
                           const UciStart& start = {});

} // namespace orvane::cli
