// Shared set-up for the parallel search tests: an engine with a worker pool and a
// reporter that collects every message; positions in notation come from the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/position.h"
#include "core/topology.h"
#include "engine/engine.h"
#include "parallel/coordinator.h"
#include "parallel/pool.h"
#include "tests/engine/engine_fixture.h"

namespace orvane::testing {

// An engine with its own pool of workers and a coordinator; every message is collected.
struct ParallelAufbau {
    SammelReporter reporter;
    Engine engine{reporter};
    HTThreadPool pool;
    HTKoordinator koordinator{engine, pool};

    explicit ParallelAufbau(int arbeiter) : pool(engine, arbeiter) {}

    // Passes the workers' queued messages on to the reporter.
    void Meldungen() { pool.MeldungenWeitergeben(reporter); }
};

// A request as game control makes it: to `tiefe` plies, or for `ms` milliseconds.
inline SuchAuftrag Auftrag(int tiefe, const TZug& zug, int zugNummer, TFarbe farbe,
                           int64_t ms = 0) {
    SuchAuftrag a;
    a.Grenzen.Tiefe = tiefe;
    a.Grenzen.DenkzeitMs = ms;
    a.Zug = zug;
    a.ZugNummer = zugNummer;
    a.Farbe = farbe;
    return a;
}

// Fills a level of the work tree with the given cells.
inline void Ebene(THTListe& L, const std::vector<TZug>& zellen) {
    L.ZugListe = zellen;
    L.ZugListeCnt = int(zellen.size());
    L.ZugListeZeiger = int(zellen.size()) - 1;
}

// Waits (polling) until cond holds or the time is up; true = it holds.
inline bool WarteBis(const std::function<bool()>& cond,
                     std::chrono::milliseconds zeit = std::chrono::milliseconds(5000)) {
    const auto ende = std::chrono::steady_clock::now() + zeit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > ende) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace orvane::testing
