// The limits of one search and the budget the search spends, computed from them here and
// nowhere else.
//
// A request (engine/search_seam.h) carries its limits as one value, SuchGrenzen: a depth,
// a thinking time or a fixed move time or a clock, a node count, "infinite", and whether
// every root move is valued. ZeitBudget turns them into what a search watches while it
// runs: whether it runs against a time at all, how long, whether that time is fixed (to
// be spent to its end) or a target (the strong search starts no iteration it would rarely
// finish), and after how many nodes it stops. Every search and every owner (the window,
// the engine protocol, the match, the game analysis) goes through it, so the same limits
// give the same deadline whichever search runs.
//
// The clock's share-out follows a plain rule: the rest of the clock over the moves to
// the next control (30 when none is given), plus three quarters of the increment, never
// more than half the rest, less 20 ms for answering; at least 10 ms. A fixed move time
// keeps a reserve of a twentieth (2 to 50 ms) for stopping the threads and answering.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace orvane {

struct SuchGrenzen {
    int Tiefe = 6; // plies; each search caps it at its own deepest iteration
    // A thinking time in milliseconds (the window's time option, a match, the game
    // analysis): the search deepens until it runs out. 0 = none.
    int64_t DenkzeitMs = 0;
    // A fixed time for this move ("go movetime"), spent to its end less a small reserve;
    // it takes precedence over the clock and the thinking time.
    std::optional<int64_t> ZugzeitMs;
    // The mover's own clock ("go wtime/btime") with its increment and the moves to the
    // next control ("winc/binc", "movestogo"). The rest may be below zero (some programs
    // let it run over).
    std::optional<int64_t> UhrMs;
    int64_t ZuwachsMs = 0;
    int64_t ZuegeBisKontrolle = 0; // 0 = no control ahead
    // Nodes (the strong search) or generated moves (the classic ones) after which the
    // search stops once it has published an iteration; 0 = no limit.
    uint64_t Knoten = 0;
    // No time at all: by depth, until the owner stops it ("go infinite").
    bool Endlos = false;
    // Every root move valued completely: no root move cut off against a better one, and
    // no early end on a forced result ("Vollständige Bewertung des 1. Zuges", the game
    // analysis, the library building run).
    bool AlleZuege = false;
};

struct SuchBudget {
    bool Zeitvorgabe = false; // the search runs against Dauer (and deepens to its deepest)
    std::chrono::milliseconds Dauer{0};
    // The time is the caller's grant to be spent to its end: the strong search starts
    // another iteration whatever time is left.
    bool Fest = false;
    uint64_t Knoten = 0; // 0 = no limit
};

// The milliseconds of the clock this move may take (the rule above).
int64_t UhrAnteilMs(int64_t uhrMs, int64_t zuwachsMs, int64_t zuegeBisKontrolle);
// The milliseconds a fixed move time leaves to the search.
int64_t ZugzeitOhneReserveMs(int64_t zugzeitMs);

// The budget of a search with these limits: "infinite" first, then a fixed move time, the
// clock, and the thinking time; without any the search goes by depth.
SuchBudget ZeitBudget(const SuchGrenzen& g);

} // namespace orvane
