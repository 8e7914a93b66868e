// What every search behind the seam promises: the same requests through the step search,
// the parallel coordinator and the strong search leave the engine's result object in the
// same shape (depth, time, stop, play-now, no move, every root move valued).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/strong/search.h"
#include "tests/parallel/parallel_fixture.h"

using namespace orvane;
using namespace orvane::testing;
using namespace std::chrono_literals;

namespace {

using R = TZugResZiehend;
using Uhr = std::chrono::steady_clock;

// Each search with the engine it publishes into.
struct StepAufbau {
    static constexpr const char* kName = "Step";
    SammelReporter reporter;
    Engine engine{reporter};
    SuchVerfahren& suche() { return engine; }
    std::vector<std::string> Meldungen() { return reporter.meldungen; }
};

struct KoordinatorAufbau {
    static constexpr const char* kName = "Coordinator";
    ParallelAufbau p{3};
    Engine& engine = p.engine;
    SuchVerfahren& suche() { return p.koordinator; }
    std::vector<std::string> Meldungen() {
        p.Meldungen();
        return p.reporter.meldungen;
    }
};

struct StarkAufbau {
    static constexpr const char* kName = "Strong";
    SammelReporter reporter;
    Engine engine{reporter};
    StarkeSuche stark{engine, 2, 4};
    // The endgame tables would take seconds to compute; the contract does not need them.
    StarkAufbau() { stark.Einstellungen.Endspiel = false; }
    SuchVerfahren& suche() { return stark; }
    std::vector<std::string> Meldungen() { return reporter.meldungen; }
};

struct Namen {
    template <class T> static std::string GetName(int) { return T::kName; }
};

template <class A> class SuchVertrag : public ::testing::Test {
  protected:
    A a;
    Engine& e() { return a.engine; }
    void Suche(const SuchAuftrag& auftrag) {
        a.suche().Suche(auftrag);
        EXPECT_FALSE(e().SucheLaeuft);
        EXPECT_EQ(a.Meldungen(), std::vector<std::string>{});
    }
    // A published result: every legal root move, the best first and exact.
    void Veroeffentlicht(int zuege) {
        const SuchErgebnis& r = e().Ergebnis;
        ASSERT_TRUE(r.ErgebnisVorhanden);
        EXPECT_FALSE(r.KeineZuege);
        EXPECT_EQ(r.ErgebnisStep.ZuegeAnzahl, zuege);
        EXPECT_EQ(r.MemStep.ZuegeAnzahl, zuege);
        EXPECT_TRUE(r.ErgebnisStep.Zuege[1].BEWERTET);
        EXPECT_NE(r.ErgebnisStep.Zuege[1].Wertung.ZugResGesamt, R::rsNIL);
        EXPECT_GE(r.ErreichteTiefe, 1);
        EXPECT_GT(a.suche().Zuege(), 0u);
    }
};

using DreiSuchen = ::testing::Types<StepAufbau, KoordinatorAufbau, StarkAufbau>;
TYPED_TEST_SUITE(SuchVertrag, DreiSuchen, Namen);

SuchAuftrag Start(int tiefe) {
    SuchAuftrag a;
    a.Grenzen.Tiefe = tiefe;
    return a;
}

TYPED_TEST(SuchVertrag, ByDepthEndsAtThatDepth) {
    this->Suche(Start(3));
    this->Veroeffentlicht(24);
    EXPECT_EQ(this->e().Ergebnis.ErreichteTiefe, 3);
    EXPECT_EQ(this->e().ErgebnisStep.STStepMax, 3);
    EXPECT_FALSE(this->e().SofortZiehen);
    EXPECT_FALSE(this->e().Abbruch);
}

TYPED_TEST(SuchVertrag, ByTimeTheDepthIsOpenUntilTheTimeIsUp) {
    struct Fall {
        const char* name;
        SuchGrenzen grenzen;
    };
    // The depth still sizes the coordinator's pre-search (a depth its pre-search reaches
    // is searched by depth), as the window's depth edit does under a thinking time.
    SuchGrenzen denkzeit;
    denkzeit.Tiefe = 4;
    denkzeit.DenkzeitMs = 300;
    SuchGrenzen zugzeit = denkzeit;
    zugzeit.DenkzeitMs = 0;
    zugzeit.ZugzeitMs = 300;
    for (const Fall& f : {Fall{"thinking time", denkzeit}, Fall{"fixed move time", zugzeit}}) {
        SCOPED_TRACE(f.name);
        SuchAuftrag auftrag;
        auftrag.Grenzen = f.grenzen;
        const auto start = Uhr::now();
        this->Suche(auftrag);
        const auto dauer = Uhr::now() - start;
        this->Veroeffentlicht(24);
        EXPECT_EQ(this->e().ErgebnisStep.STDenkTiefe, kMaxSteps) << "the depth is open";
        EXPECT_TRUE(this->e().SofortZiehen) << "the time ended it";
        // A fixed move time is spent to its end (less its reserve).
        if (f.grenzen.ZugzeitMs) {
            EXPECT_GE(dauer, ZeitBudget(f.grenzen).Dauer);
        }
    }
}

TYPED_TEST(SuchVertrag, StopEndsAnEndlessSearch) {
    int pumpen = 0;
    this->e().Pumpe = [&] {
        if (++pumpen == 3) this->e().Abbruch = true;
    };
    SuchAuftrag auftrag = Start(16);
    auftrag.Grenzen.Endlos = true;
    this->Suche(auftrag);
    EXPECT_TRUE(this->e().Abbruch);
    EXPECT_FALSE(this->e().KeineZuege);
    if (this->e().ErgebnisVorhanden) {
        EXPECT_EQ(this->e().ErgebnisStep.ZuegeAnzahl, 24);
    }
}

TYPED_TEST(SuchVertrag, PlayNowEndsWithTheResultSoFar) {
    this->e().Pumpe = [&] {
        if (this->e().ErgebnisVorhanden) this->e().SofortZiehen = true;
    };
    SuchAuftrag auftrag = Start(16);
    auftrag.Grenzen.Endlos = true;
    this->Suche(auftrag);
    EXPECT_TRUE(this->e().SofortZiehen);
    this->Veroeffentlicht(24);
}

TYPED_TEST(SuchVertrag, ABlockedSideHasNoMoveAndNoResult) {
    SuchAuftrag auftrag = Start(3);
    auftrag.Zug = Stellung("d1 a4 d7 g4", "a1 a7 g1 g7", 9, 9);
    this->Suche(auftrag);
    EXPECT_TRUE(this->e().KeineZuege);
    EXPECT_FALSE(this->e().ErgebnisVorhanden);
}

TYPED_TEST(SuchVertrag, EveryRootMoveValuedWhenAskedFor) {
    SuchAuftrag auftrag = Start(3);
    auftrag.Zug = Stellung("d2 f4 b6", "a1 d1 e3", 3, 3);
    auftrag.Grenzen.AlleZuege = true;
    this->Suche(auftrag);
    const TStep& E = this->e().ErgebnisStep;
    ASSERT_TRUE(this->e().ErgebnisVorhanden);
    ASSERT_GT(E.ZuegeAnzahl, 1);
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        EXPECT_TRUE(E.Zuege[i].BEWERTET) << Text(E.Zuege[i]);
        EXPECT_FALSE(E.Zuege[i].Canceld) << Text(E.Zuege[i]);
        EXPECT_NE(E.Zuege[i].Wertung.ZugResGesamt, R::rsNIL) << Text(E.Zuege[i]);
    }
    EXPECT_EQ(this->e().Ergebnis.ErreichteTiefe, 3) << "a forced result does not end it early";
    EXPECT_FALSE(this->e().AlleZuegeBewerten()) << "the request's limits end with the search";
}

} // namespace
