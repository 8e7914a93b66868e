/*
 * Picks the search from a command-line option and benchmarks the strong one. A benchmark is either
 * a signature run that prints just a node count, or a timed search of one position that prints
 * nodes, time and depth. Option combinations that do not fit are refused before any search begins.
 */
#include "cli/strong_commands.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "cli/command_support.h"
#include "db/endgame_units.h"
#include "engine/benchmark.h"
#include "engine/strong/benchmark.h"
#include "engine/strong/search.h"

namespace orvane::cli {

bool StarkGewaehlt(const Argumente& a) {
    const auto w = a.Wert("--engine");
    // The comparison is exact, so "Strong" with a capital throws instead of falling back to
    // classic.
    if (!w || *w == "classic") return false;
    if (*w == "strong") return true;
    throw Eingabefehler("--engine erwartet classic oder strong, nicht \"" + *w + "\"");
}

int BenchStark(const Argumente& a, std::ostream& aus, std::ostream& fehler) {
    StderrReporter reporter(fehler);
    auto engine = std::make_unique<Engine>(reporter);
    if (a.Hat("--signature")) {
        if (a.Hat("--depth") || a.Hat("--seconds") || a.Hat("--threads"))
            throw Eingabefehler(
                "--signature hat eine feste Tiefe, keine Zeitgrenze und einen Thread");
        aus << "Nodes: " << StarkSignaturLauf(*engine, db::EndspielEinheiten::Prozess()) << '\n';
        return 0;
    }
    if (a.Hat("--depth"))
        throw Eingabefehler("bench --engine strong misst mit --seconds, nicht mit --depth");
    const int sekunden = a.Zahl("--seconds", kBenchmarkSekunden, 1, 3600);
    const int threads = a.Zahl("--threads", 1, 1, 128);
    // The table and the threads are made before the clock starts.
    auto suche = std::make_unique<StarkeSuche>(*engine, threads);
    suche->SetzeEndspielQuelle(&db::EndspielEinheiten::Prozess());
    using Uhr = std::chrono::steady_clock;
    const Uhr::time_point start = Uhr::now();
    // The time limit lives only in this callback: the order below carries the maximum depth and no
    // time, so without it the search would run on towards that depth.
    engine->Pumpe = [&] {
        if (Uhr::now() - start >= std::chrono::seconds(sekunden)) engine->Abbruch = true;
    };
    SuchAuftrag auftrag;
    auftrag.Grenzen.Tiefe = kStarkMaxTiefe;
    auftrag.Zug = BenchmarkZug(TZug{});
    auftrag.Stumm = true;
    suche->Suche(auftrag);
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start).count();
    aus << "Threads: " << suche->Threads() << '\n';
    aus << "Nodes: " << suche->Knoten() << '\n';
    aus << "Milliseconds: " << ms << '\n';
    // A run that rounds down to 0 ms prints no rate, which avoids dividing by zero. Example:
    // 3000000 nodes in 1500 ms give 2000000 per second.
    if (ms > 0)
        aus << "Nodes per second: " << std::llround(double(suche->Knoten()) / double(ms) * 1000.0)
            << '\n';
    aus << "Depth reached: " << suche->ErreichteTiefe() << '\n';
    return 0;
}

} // namespace orvane::cli
