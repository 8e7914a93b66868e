// What a search leaves for its caller: the root ply with its moves best first, and the
// two flags that say whether there is one.
//
// Every search (the step search, the parallel coordinator, the strong search) publishes
// here and nowhere else; game control, the library building, the valuation page and
// orvane-cli read it. The engine owns the one instance (Engine::Ergebnis) and keeps the
// names its callers know as references into it (MemStep, ErgebnisStep, ErgebnisVorhanden,
// KeineZuege).
//
//   MemStep          the last complete iteration, or the merge of an interrupted one
//                    with it, sorted best first
//   ErgebnisStep     the ply game control plays from and the library stores
//   ErgebnisVorhanden  MemStep and ErgebnisStep belong to the last search
//   KeineZuege       the side to move has no move at all (a blockade)
//   ErreichteTiefe   plies of the iteration the result comes from (the strong search goes
//                    past the 16 plies a ply records in STStepMax)
//
// The two plies are 448-byte moves times 100 each and live on the heap.
#pragma once

#include <memory>

#include "core/types.h"

namespace orvane {

class SuchErgebnis {
    // Declared first so that they exist before the references below are bound.
    std::unique_ptr<TStep> memStep_ = std::make_unique<TStep>();
    std::unique_ptr<TStep> ergebnisStep_ = std::make_unique<TStep>();

  public:
    SuchErgebnis() = default;
    SuchErgebnis(const SuchErgebnis&) = delete;
    SuchErgebnis& operator=(const SuchErgebnis&) = delete;

    TStep& MemStep = *memStep_;
    TStep& ErgebnisStep = *ergebnisStep_;
    bool ErgebnisVorhanden = false;
    bool KeineZuege = false;
    int ErreichteTiefe = 0;

    // A search starts: nothing of an earlier one counts any more (the plies keep their
    // bytes, so that an interrupted iteration can still be merged with the last one).
    void Beginnen() {
        ErgebnisVorhanden = false;
        KeineZuege = false;
        ErreichteTiefe = 0;
    }
    // The side to move has no move.
    void KeinZug() { KeineZuege = true; }
    // MemStep (already sorted best first) becomes the result of an iteration `tiefe`
    // plies deep.
    void MemStepUebernehmen(int tiefe) {
        ErgebnisStep = MemStep;
        ErgebnisVorhanden = true;
        ErreichteTiefe = tiefe;
    }
    // A finished root ply, best first, becomes the result.
    void Veroeffentlichen(const TStep& wurzel, int tiefe) {
        MemStep = wurzel;
        MemStepUebernehmen(tiefe);
    }
    // A result that must not be played any more (a new game, a building run).
    void Verwerfen() { ErgebnisVorhanden = false; }
};

} // namespace orvane
