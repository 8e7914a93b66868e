// The set of search workers: created once, one per processor, at most 128, none on a
// machine with fewer than 2 processors.
//
// The pool belongs to one engine: its workers read that engine's stop and play-now
// requests, and the pool wires the engine's ArbeiterZaehlerNullen so that every search
// start clears the workers' move counters. HTThreadAnzahl workers are in use (2 up to the
// number created); the others stay parked and are never loaded. Destroying the pool stops
// and joins every worker.
#pragma once

#include <memory>
#include <vector>

#include "engine/engine.h"
#include "parallel/messages.h"
#include "parallel/worker.h"

namespace orvane {

constexpr int kMaxHTThreads = 128;

class HTThreadPool {
  public:
    // prozessoren: the number of processors of the machine (a parameter so that tests
    // can ask for 2..4 workers on any machine).
    HTThreadPool(Engine& engine, int prozessoren);
    ~HTThreadPool();
    HTThreadPool(const HTThreadPool&) = delete;
    HTThreadPool& operator=(const HTThreadPool&) = delete;

    int Erzeugt() const { return int(threads_.size()); }
    int HTThreadAnzahl() const { return anzahl_; }
    // Workers in use; kept between 2 and the number created. Only while no search runs.
    void SetzeHTThreadAnzahl(int n);

    // Worker i, 1-based like HTThreads.
    HTZarke& operator[](int i) { return *threads_[size_t(i - 1)]; }

    // Sum of IGenZuege over the workers in use (for the displays and the benchmark).
    int64_t GenZuegeSumme() const;
    // Clears IGenZuege of every worker (the engine calls it when a search starts).
    void ZaehlerNullen();
    // The terminate request for each worker in use; they are not waited for here.
    void HTThreadsBeenden();

    // Passes the workers' queued messages on (call on the window thread).
    void MeldungenWeitergeben(Reporter& ziel) { meldungen_.Weitergeben(ziel); }

    HTEreignis& Ereignis() { return ereignis_; }
    Engine& engine() { return engine_; }

  private:
    Engine& engine_;
    MeldungsPuffer meldungen_;
    HTEreignis ereignis_;
    std::vector<std::unique_ptr<HTZarke>> threads_;
    int anzahl_ = 0;
};

} // namespace orvane
