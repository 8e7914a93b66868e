// The strong search's benchmark and signature.
//
// The benchmark searches the step search's benchmark position (both sides with eight
// stones on the board and one to place) for a few seconds and reports nodes per second
// and the depth reached. The signature searches a fixed set of positions from every
// phase to fixed depths on one thread with a fresh table and returns the total of nodes:
// it changes exactly when the strong search's behaviour changes.
#pragma once

#include <cstdint>

#include "engine/strong/search.h"

namespace orvane {

// Total nodes of the signature positions (the engine's options are put back afterwards),
// searched with the strong search's settings `stark` (weights and switches; the defaults
// give the number `bench --engine strong --signature` prints) and the endgames of three
// and four stones from `endspiel` (a search by depth waits for them).
uint64_t StarkSignaturLauf(Engine& engine, StarkWissenQuelle& endspiel,
                           const StarkEinstellungen& stark = {});

} // namespace orvane
