// The search a command or a side of a match thinks with, chosen once from its options and
// kept: the step search for one thread, the parallel coordinator with its workers for two
// or more, or the strong search with its threads for "--engine strong". Every search of
// orvane-cli is made here; everything after the choice goes through the search seam
// (engine/search_seam.h).
#pragma once

#include <cstddef>
#include <memory>

#include "engine/engine.h"
#include "engine/strong/search.h"
#include "parallel/parallel_search.h"

namespace orvane {

class SuchWahl {
  public:
    // stark: the strong search on max(1, threads) threads with a table of `tabelleMB`;
    // otherwise the coordinator with `threads` workers for threads >= 2, the engine's step
    // search below.
    SuchWahl(Engine& engine, bool stark, int threads, std::size_t tabelleMB = kStarkTabelleMB);

    SuchVerfahren& Verfahren() { return *verfahren_; }
    // The workers of the parallel search, or null.
    ParalleleSuchMaschine* Parallel() { return parallel_.get(); }
    // The strong search, or null.
    StarkeSuche* Stark() const { return stark_.get(); }

  private:
    std::unique_ptr<ParalleleSuchMaschine> parallel_;
    std::unique_ptr<StarkeSuche> stark_;
    SuchVerfahren* verfahren_;
};

} // namespace orvane
