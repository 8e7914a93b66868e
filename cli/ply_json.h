// The valued root ply as orvane-cli prints it: every move best first with its kind of
// valuation, values and line, and the number of equally best moves. "analyse" prints the
// result of a search this way and "library lookup" the library's answer.
#pragma once

#include <string>
#include <vector>

#include "cli/json.h"
#include "core/types.h"

namespace orvane::cli {

// Writes the keys "to_move" ("white" or "black") and "move_number" of a position.
void SchreibeStellungKopf(JsonWriter& j, TFarbe amZug, int zugNummer);

// Writes the keys "moves" (the root moves of `ply` in their order) and "best_count";
// without a ply an empty list and 0.
void SchreibeWurzelZuege(JsonWriter& j, const TStep* ply);

// The line a move's valuation rests on, from the move itself, in the command-line
// notation; it ends at the first move that wins or draws, and "---" is a pass in a
// virtual ply.
std::vector<std::string> ZugLinie(const TZug& z);

} // namespace orvane::cli
