// What the search workers hand over to the window thread: their consistency messages and
// the event the coordinator waits on.
//
// A worker never opens a window and never waits for the user. It drops its message into
// a queue (a short lock, no waiting for anybody) and goes on; the coordinator passes the
// queue on to the engine's reporter on the window thread during its housekeeping. The
// queue is bounded: a worker that repeats a fault millions of times must not eat the
// memory, so beyond the limit messages are only counted.
//
// The event counts "a worker parked" and "a worker posted a partial result". The
// coordinator notes the count before it looks at the workers and, when it found nothing
// to do, waits until the count moves on (or a short time-out passes); an event that
// arrives between the look and the wait is therefore never lost.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "core/reporter.h"

namespace orvane {

class MeldungsPuffer final : public Reporter {
  public:
    static constexpr size_t kMaxMeldungen = 1000;

    // Called by workers; never blocks for longer than a queue insertion.
    void Melde(std::string_view text) override;

    // Called on the window thread: passes every queued message on, in arrival order, and
    // tells how many were dropped beyond the limit.
    void Weitergeben(Reporter& ziel);

    bool Leer() const;

  private:
    mutable std::mutex m_;
    std::deque<std::string> meldungen_;
    uint64_t verworfen_ = 0;
};

class HTEreignis {
  public:
    void Melden();
    uint64_t Stand() const;
    // Waits until the count differs from stand or the time is up; true = it moved on.
    bool Warten(uint64_t stand, std::chrono::microseconds zeit) const;

  private:
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    uint64_t n_ = 0;
};

} // namespace orvane
