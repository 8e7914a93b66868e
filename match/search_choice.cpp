/*
 * Builds at most one search besides the engine's own and points verfahren_ at the one to use.
 */
#include "match/search_choice.h"

#include <algorithm>

#include "db/endgame_units.h"

namespace orvane {

// The engine itself stays chosen when neither branch applies, as with stark false and one thread.
SuchWahl::SuchWahl(Engine& engine, bool stark, int threads, std::size_t tabelleMB)
    : verfahren_(&engine) {
    if (stark) {
        stark_ = std::make_unique<StarkeSuche>(engine, std::max(1, threads), tabelleMB);
        stark_->SetzeEndspielQuelle(&db::EndspielEinheiten::Prozess());
        verfahren_ = stark_.get();
    } else if (threads >= 2) {
        parallel_ = std::make_unique<ParalleleSuchMaschine>(engine, threads);
        verfahren_ = &parallel_->koordinator;
    }
}

} // namespace orvane
