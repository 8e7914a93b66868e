// The strong search with helper threads: stopping and playing at once with two and four
// threads, the same forced result as with one, and a helper that cannot be started. These
// tests also run under the thread sanitizer (test_strong_tsan).
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "engine/strong/search.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

SuchAuftrag Auftrag(int tiefe, const TZug& zug, int nr = 1, TFarbe farbe = TFarbe::clWeiss) {
    SuchAuftrag a;
    a.Grenzen.Tiefe = tiefe;
    a.Zug = zug;
    a.ZugNummer = nr;
    a.Farbe = farbe;
    return a;
}

class StarkeThreads : public EngineTest {};

TEST_F(StarkeThreads, StopAndPlayNowWithOneTwoAndFourThreads) {
    for (int threads : {1, 2, 4}) {
        auto s = std::make_unique<StarkeSuche>(engine, threads, 4);
        // Stop: the search returns at its next pump; nothing is played.
        int pumpen = 0;
        engine.Pumpe = [&] {
            if (++pumpen == 3) engine.Abbruch = true;
        };
        s->Suche(Auftrag(kStarkMaxTiefe, TZug{}));
        EXPECT_TRUE(engine.Abbruch);
        EXPECT_FALSE(engine.SucheLaeuft);
        EXPECT_LT(s->ErreichteTiefe(), kStarkMaxTiefe);
        // Play now: the last complete iteration is the result.
        pumpen = 0;
        engine.Pumpe = [&] {
            if (++pumpen == 3) engine.SofortZiehen = true;
        };
        s->Suche(Auftrag(kStarkMaxTiefe, TZug{}));
        EXPECT_TRUE(engine.ErgebnisVorhanden);
        EXPECT_EQ(engine.ErgebnisStep.ZuegeAnzahl, 24);
        EXPECT_GT(s->ErreichteTiefe(), 0);
        EXPECT_FALSE(engine.SucheLaeuft);
        engine.Pumpe = nullptr;
        // The helpers parked again: a further search runs normally, also after a new game.
        s->NeuesSpiel();
        s->Suche(Auftrag(4, TZug{}));
        EXPECT_EQ(s->ErreichteTiefe(), 4) << threads << " threads";
    }
}

TEST_F(StarkeThreads, HelpersFindTheSameForcedWin) {
    // Jumping double threat: white wins in two of its own moves whatever black does.
    const TZug stellung = Stellung("a1 d2 c5", "g1 e4 c4", 9, 9);
    for (int threads : {1, 2, 4}) {
        auto s = std::make_unique<StarkeSuche>(engine, threads, 4);
        s->Einstellungen.Endspiel = false; // the threads' own search, not the endgame tables
        s->Suche(Auftrag(5, stellung, 31));
        const TZug& z = engine.ErgebnisStep.Zuege[1];
        EXPECT_EQ(z.Wertung.ZugResGesamt, TZugResZiehend::rsWIN) << threads << " threads";
        EXPECT_EQ(z.Wertung.ResultInXZuegen, 2) << threads << " threads";
    }
}

TEST(StarkeThreadStartTest, AHelperThatCannotStartStopsTheOthersAndIsReported) {
    SammelReporter reporter;
    Engine engine(reporter);
    int gestartet = 0;
    const StarkThreadStart start = [&](std::function<void()> lauf) {
        if (++gestartet == 3) throw std::system_error(EAGAIN, std::generic_category());
        return std::thread(std::move(lauf));
    };
    // Two helpers run when the third fails; they are stopped and joined, not destroyed
    // while joinable (which would end the program).
    try {
        StarkeSuche s(engine, 5, 4, start);
        FAIL() << "the failed start was not reported";
    } catch (const SuchFehler& x) {
        EXPECT_NE(std::string(x.what()).find("konnten nicht gestartet werden"), std::string::npos)
            << x.what();
    }
    EXPECT_EQ(gestartet, 3);
    // The engine is usable afterwards with a search whose helpers start.
    StarkeSuche s(engine, 2, 4);
    s.Suche(Auftrag(3, TZug{}));
    EXPECT_TRUE(engine.ErgebnisVorhanden);
}

} // namespace
