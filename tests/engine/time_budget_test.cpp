/*
 * Checks how ZeitBudget turns the limits of a search into a budget: whether time bounds it,
 * whether that time is fixed, how long it lasts and how many nodes it allows. Small builders fill
 * a SuchGrenzen, and tables pair such limits with the exact milliseconds expected. The clock and
 * move time tables pin the arithmetic, the later tests how limits combine.
 */
#include <gtest/gtest.h>

#include "engine/time_budget.h"

using namespace orvane;
using namespace std::chrono_literals;

namespace {

// Zero for zuege stands for no control, which selects the thirtieth of the clock instead of a
// division by the moves left.
SuchGrenzen Uhr(int64_t uhr, int64_t zuwachs = 0, int64_t zuege = 0) {
    SuchGrenzen g;
    g.UhrMs = uhr;
    g.ZuwachsMs = zuwachs;
    g.ZuegeBisKontrolle = zuege;
    return g;
}

SuchGrenzen Zugzeit(int64_t ms) {
    SuchGrenzen g;
    g.ZugzeitMs = ms;
    return g;
}

SuchGrenzen Denkzeit(int64_t ms) {
    SuchGrenzen g;
    g.DenkzeitMs = ms;
    return g;
}

TEST(ZeitBudget, TheClockIsSharedOutOverTheMovesToTheControl) {
    struct Fall {
        const char* name;
        SuchGrenzen grenzen;
        std::chrono::milliseconds dauer;
    };
    // Worked through: 60000 / 30 = 2000, plus 750 of the increment, less 20 gives 2730. With 1000
    // left and an increment of 5000 the cap is 500, and the 20 come off after it: 480. For 300 the
    // share of 10 less 20 would be negative, so the floor of 10 applies.
    const Fall faelle[] = {
        // A thirtieth of the rest without a control, less 20 ms for answering.
        {"no control", Uhr(60000), 1980ms},
        {"three quarters of the increment", Uhr(60000, 1000), 2730ms},
        // The rest over the moves to the control plus one.
        {"one move to the control", Uhr(10000, 0, 1), 4980ms},
        {"nine moves to the control", Uhr(10000, 0, 9), 980ms},
        // Never more than half of the rest, however large the increment.
        {"half the rest at most", Uhr(1000, 5000), 480ms},
        {"half the rest for the last move", Uhr(3000, 0, 1), 1480ms},
        // Little or nothing left (a clock run over counts as empty): 10 ms all the same.
        {"almost empty", Uhr(300), 10ms},
        {"run over", Uhr(-500, 100), 10ms},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const SuchBudget b = ZeitBudget(f.grenzen);
        EXPECT_TRUE(b.Zeitvorgabe);
        EXPECT_FALSE(b.Fest) << "a share of the clock is a target, not a grant";
        EXPECT_EQ(b.Dauer, f.dauer);
    }
}

// For 40 a twentieth is 2, leaving 38; for 60000 it would be 3000, so the cap of 50 applies. A
// move time of 0 still counts as a time limit and yields 1 ms.
TEST(ZeitBudget, AFixedMoveTimeKeepsASmallReserve) {
    struct Fall {
        int64_t zugzeit;
        std::chrono::milliseconds dauer;
    };
    // A twentieth, at least 2 and at most 50 ms; at least 1 ms is left to search.
    const Fall faelle[] = {{0, 1ms},     {1, 1ms},      {40, 38ms},
                           {200, 190ms}, {1000, 950ms}, {60000, 59950ms}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zugzeit);
        const SuchBudget b = ZeitBudget(Zugzeit(f.zugzeit));
        EXPECT_TRUE(b.Zeitvorgabe);
        EXPECT_TRUE(b.Fest) << "spent to its end";
        EXPECT_EQ(b.Dauer, f.dauer);
    }
}

TEST(ZeitBudget, LimitsTakeEffectInTheirOrder) {
    struct Fall {
        const char* name;
        SuchGrenzen grenzen;
        bool zeit;
        bool fest;
        std::chrono::milliseconds dauer;
    };
    // Three times are set at once, so the 950 ms expected below can only come from the move time.
    SuchGrenzen alle = Uhr(60000);
    alle.ZugzeitMs = 1000;
    alle.DenkzeitMs = 5000;
    SuchGrenzen endlos = alle;
    endlos.Endlos = true;
    SuchGrenzen uhrUndDenkzeit = Uhr(60000);
    uhrUndDenkzeit.DenkzeitMs = 5000;
    const Fall faelle[] = {
        {"by depth", SuchGrenzen{}, false, false, 0ms},
        {"a thinking time, to the millisecond", Denkzeit(300), true, false, 300ms},
        {"the window's five seconds", Denkzeit(5000), true, false, 5000ms},
        {"infinite before everything", endlos, false, false, 0ms},
        {"move time before the clock", alle, true, true, 950ms},
        {"clock before the thinking time", uhrUndDenkzeit, true, false, 1980ms},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const SuchBudget b = ZeitBudget(f.grenzen);
        EXPECT_EQ(b.Zeitvorgabe, f.zeit);
        EXPECT_EQ(b.Fest, f.fest);
        EXPECT_EQ(b.Dauer, f.dauer);
    }
}

TEST(ZeitBudget, TheNodeLimitGoesWithAnyTime) {
    for (SuchGrenzen g : {SuchGrenzen{}, Zugzeit(100), Uhr(1000)}) {
        g.Knoten = 5000;
        EXPECT_EQ(ZeitBudget(g).Knoten, 5000u);
        g.Endlos = true;
        EXPECT_EQ(ZeitBudget(g).Knoten, 5000u) << "go infinite nodes N still stops at N";
    }
}

} // namespace
