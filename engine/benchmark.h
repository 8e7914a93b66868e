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

#include <chrono>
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

struct BenchmarkMessung {
    uint64_t Zuege = 0;        // GenZuegeZaehler plus the workers' counters in use
    int64_t Millisekunden = 0; // from the start of the measurement to the end of the search
};

// One measurement of the engine's speed, shared by the "Zarke Score" button and
// orvane-cli bench. Keeps the root ply Steps[1], MemStep, ErgebnisStep and
// ErgebnisVorhanden, clears Abbruch, lets `suche` (the step search or the parallel
// coordinator, publishing into `engine`) search BenchmarkZug(StartZug) silently at depth
// Tiefe as move number 1 with white to move, puts the four back (also when the search
// ends with an error, which is passed on) and clears Abbruch again. The measurement ends
// the way the caller stops the search: by setting Abbruch from the engine's pump or a
// timer it serves. The moves counted are the search's (SuchVerfahren::Zuege); the time
// runs from Start.
BenchmarkMessung BenchmarkMessen(Engine& engine, const TZug& StartZug, int Tiefe,
                                 std::chrono::steady_clock::time_point Start, SuchVerfahren& suche);

// Searches the signature positions with the engine's default options (the engine's own
// options, game record and flags are put back afterwards; its ply stack is overwritten)
// and returns the total of generated moves.
uint64_t SignaturLauf(Engine& engine);

// One position of a signature set: searched from `zug` with `farbe` to move at move
// number `zugNummer` to the fixed depth `tiefe` (the strong search's set uses it too).
struct SignaturStellung {
    TZug zug;
    int zugNummer;
    TFarbe farbe;
    int tiefe;
};

} // namespace orvane
