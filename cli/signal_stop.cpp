/*
 * Swaps signal handlers in a constructor and back in the destructor, with one process-wide flag as
 * the result.
 */
#include "cli/signal_stop.h"

namespace orvane::cli {

std::atomic<bool> gSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free);

namespace {
extern "C" void SignalStopp(int) {
    gSignal.store(true);
}
} // namespace

SignalStopper::SignalStopper() {
    // Cleared before the handlers go in, so a signal caught from then on is kept.
    gSignal.store(false);
    struct sigaction sa {};
    sa.sa_handler = SignalStopp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &altInt_);
    sigaction(SIGTERM, &sa, &altTerm_);
}

SignalStopper::~SignalStopper() {
    sigaction(SIGINT, &altInt_, nullptr);
    sigaction(SIGTERM, &altTerm_, nullptr);
}

} // namespace orvane::cli
