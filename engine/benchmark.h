// The speed benchmark and the search signature.
//
// The benchmark searches one fixed placing-phase position (both sides with eight stones
// on the board and one still to place, no mill) for a few seconds and reports the rate
// of generated moves against the reference speed of 1 950 000 moves per second.
//
// The signature searches a fixed set of positions from every phase of the game to a
// fixed depth on one thread, silently and with the default options, and returns the
// total of generated moves. The number changes only when the search's behaviour
// changes; the positions and the depth are therefore fixed for good.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"
#include "engine/engine.h"

namespace orvane {

// Moves per second that count as 100 %.
constexpr double kReferenzZuegeProSek = 1950000.0;
constexpr int kBenchmarkTiefe = 13;
constexpr int kBenchmarkSekunden = 5;

// The benchmark move: a copy of the game's start record with the benchmark position as
// the position after it; searched as move number 1 with white to move.
TZug BenchmarkZug(const TZug& StartZug);

// "Undefined" for ms = 0, else "N% (M Züge/Sek)": N the percentage of the reference
// speed without decimals or separators, M the moves per second with thousands
// separators (German "." by default), both rounded half away from zero.
std::string ScoreText(uint64_t moves, int64_t ms, const std::string& tausender = ".");

// Searches the signature positions with the engine's default options (the engine's own
// options, game record and flags are put back afterwards; its ply stack is overwritten)
// and returns the total of generated moves.
uint64_t SignaturLauf(Engine& engine);

} // namespace orvane
