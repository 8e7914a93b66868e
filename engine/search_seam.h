// The search seam: "think about this position", whichever search does the thinking.
//
// Three searches answer the same request: the step search on the window thread (the
// Engine itself), the parallel coordinator with its workers (parallel/) and the strong
// search (engine/strong/). Each publishes into the engine's one result object
// (engine/search_result.h: MemStep, ErgebnisStep, ErgebnisVorhanden, KeineZuege,
// ErreichteTiefe) and honours the engine's flags Abbruch and SofortZiehen, its pump and
// its displays. Game control, the library building run, the analysis and orvane-cli hold
// a SuchVerfahren chosen once by the owner (the window or the command) and never ask
// which one it is.
//
// The request carries every limit of the search as one value (SuchGrenzen); the budget a
// search watches (deadline, fixed or not, nodes) is made from it in one place.
//
// A search runs on the calling thread and returns when it is done, stopped or failed;
// an error that ends it is thrown (SuchFehler or another std::exception with a German
// message). A search is never started from inside another one.
#pragma once

#include <cstdint>

#include "core/types.h"
#include "engine/time_budget.h"

namespace orvane {

class Engine;

// One request. The position is the one after Zug (a position record whose moving side
// made the last move); Farbe is to move in it as game move ZugNummer.
struct SuchAuftrag {
    SuchGrenzen Grenzen; // depth, time, clock, nodes, infinite, every root move valued
    TZug Zug{};          // a copy: the caller's record may live in a ply the search rewrites
    int ZugNummer = 1;
    TFarbe Farbe = TFarbe::clWeiss;
    // No displays, no hidden pages, no think clock: the caller wants the counters (the
    // benchmark, the signature). The step search and the coordinator then publish no
    // result either; the strong search still does.
    bool Stumm = false;
    // Only the requested depth, no shallower iteration before it (library building, whose
    // entries record that depth); the strong search, whose values no library stores,
    // deepens as always.
    bool VolleTiefe = false;
};

class SuchVerfahren {
  public:
    virtual ~SuchVerfahren() = default;
    // Searches and publishes into the engine's result object. The request's limits become
    // the budget of this search (engine/time_budget.h) for its whole run, also for the
    // searches it runs inside itself, and are dropped when it returns or throws.
    void Suche(const SuchAuftrag& auftrag);
    // The game in memory was replaced (new, loaded, imported or set up): forget what
    // belongs to the old one. Only the strong search keeps such state (its table).
    virtual void NeuesSpiel() {}
    // Moves generated (or nodes searched) by the running or last search, for the progress
    // displays and the benchmark.
    virtual uint64_t Zuege() const = 0;
    // One stone in the points of this search's valuations (the protocol's centipawns, the
    // analysis and its graph): the classic searches value a mill, the strong search counts
    // stones with its own (possibly tuned) weights.
    virtual double PunkteJeStein() const = 0;

  protected:
    // The engine whose flags, displays and result object the search uses.
    virtual Engine& SuchEngine() = 0;
    // The search's own part, with the budget in place (Engine::Budget()).
    virtual void Suchen(const SuchAuftrag& auftrag) = 0;
};

} // namespace orvane
