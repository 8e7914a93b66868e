// The legal moves of a position as the play board lists them, and the short move
// notation of the command line.
//
// The listing is the engine's full-width search at depth 2 without cut-off tests: its
// root ply holds every legal move of the side to move, a move that closes a mill once per
// stone it may remove, each with its resulting position, game-end flags and a shallow
// valuation. Like every search run it clears the engine's result flags.
//
// The notation is written by core/move_notation.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/move_notation.h"
#include "core/types.h"
#include "engine/engine.h"

namespace orvane {

// Lists the legal moves of colour `farbe` in the position after `position` (a position
// record: its moving side made the last move) at move number `zugNummer` into `ziel`
// (a copy of the engine's Steps[1]). Throws SuchFehler when the engine does.
void ListeLegaleZuege(Engine& engine, const TZug& position, int zugNummer, TFarbe farbe,
                      TStep& ziel);

// A move as the notation names it: point masks, 0 for none.
struct ZugAngabe {
    int32_t Von = 0;
    int32_t Nach = 0;
    int32_t Entf = 0;
};

// Parses the notation (surrounding blanks allowed, letters in either case); nullopt for
// anything that is not a placement, move or jump with an optional removal.
std::optional<ZugAngabe> LeseZugNotation(std::string_view text);
// Index (1 ..) of the move of `auswahl` with exactly these masks; 0 when none has them.
int FindeZug(const TStep& auswahl, const ZugAngabe& angabe);

} // namespace orvane
