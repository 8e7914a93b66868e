// SIGINT and SIGTERM as "Stop" for the long commands (library and database building):
// while a SignalStopper lives, either signal sets gSignal instead of ending the process;
// the previous handlers return afterwards.
#pragma once

#include <atomic>
#include <csignal>

namespace orvane::cli {

extern std::atomic<bool> gSignal;

class SignalStopper {
  public:
    SignalStopper();
    ~SignalStopper();
    SignalStopper(const SignalStopper&) = delete;
    SignalStopper& operator=(const SignalStopper&) = delete;

  private:
    struct sigaction altInt_ {};
    struct sigaction altTerm_ {};
};

} // namespace orvane::cli
