// Shared set-up for the parallel search tests: positions in notation, an engine with a
// worker pool, and a reporter that collects every message.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/position.h"
#include "core/topology.h"
#include "engine/engine.h"
#include "parallel/coordinator.h"
#include "parallel/pool.h"

namespace orvane::testing {

inline Bitboard Punkte(const std::string& text) {
    std::istringstream in(text);
    std::string w;
    Bitboard b = 0;
    while (in >> w) {
        const Bitboard m = MaskeAusNotation(w);
        EXPECT_NE(m, 0) << w;
        b |= m;
    }
    return b;
}

// A position as the record after a move holds it: "gezogen" made the last move, "amZug"
// is to move. Lost stones follow from placed minus on board, phases from the phase rule.
inline TZug Stellung(const std::string& gezogen, const std::string& amZug, int gesetztGezogen,
                     int gesetztAmZug, int ohneZarke = 0) {
    TZug z{};
    TBrett& b = z.BrettNachZug;
    b.SteineZiehend = Punkte(gezogen);
    b.SteineStehend = Punkte(amZug);
    b.AlleSteine = b.SteineZiehend | b.SteineStehend;
    b.SteineAnzahlZiehend = Anzahl(b.SteineZiehend);
    b.SteineAnzahlStehend = Anzahl(b.SteineStehend);
    b.GesetzteSteineZiehend = gesetztGezogen;
    b.GesetzteSteineStehend = gesetztAmZug;
    b.VerloreneSteineZiehend = gesetztGezogen - b.SteineAnzahlZiehend;
    b.VerloreneSteineStehend = gesetztAmZug - b.SteineAnzahlStehend;
    b.SpielPhaseZiehend =
        PhaseNachRegel(gesetztGezogen, b.SteineAnzahlZiehend, TSpielPhase::spSetzen);
    b.SpielPhaseStehend =
        PhaseNachRegel(gesetztAmZug, b.SteineAnzahlStehend, TSpielPhase::spSetzen);
    z.ZugOhneZarke = ohneZarke;
    return z;
}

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
