// The schedule of a match hands out every game with the opening and seed it has in a
// match that was never stopped, whichever games the journal already holds.
#include <gtest/gtest.h>

#include <vector>

#include "core/reporter.h"
#include "match/schedule.h"

namespace orvane {
namespace {

// Swallows the messages, since a plan takes a reporter but the tests look at its games alone.
class StummerReporter final : public Reporter {
  public:
    void Melde(std::string_view) override {}
};

// Takes games until the plan returns an empty value. The plan is used up afterwards, so each
// comparison needs one of its own.
std::vector<Spielplan::Auftrag> Alle(Spielplan& plan) {
    std::vector<Spielplan::Auftrag> a;
    while (auto n = plan.Naechster())
        a.push_back(*n);
    return a;
}

TEST(Spielplan, GamesOfTheJournalAreSkippedWithoutChangingTheOthers) {
    StummerReporter reporter;
    for (const bool mitDatei : {false, true}) {
        const std::vector<std::string> eroeffnungen =
            mitDatei ? std::vector<std::string>{"d1 b4", "a1"} : std::vector<std::string>{};
        Spielplan voll(77, eroeffnungen, 6, {}, reporter);
        const auto alle = Alle(voll);
        ASSERT_EQ(alle.size(), 6u);
        for (std::size_t g = 0; g < alle.size(); ++g) {
            EXPECT_EQ(alle[g].nummer, int(g));
            if (g % 2 == 1) {
                EXPECT_EQ(alle[g].eroeffnung, alle[g - 1].eroeffnung) << "a pair";
            }
        }
        // Two openings over three pairs: games 0 and 1 play d1 b4, 2 and 3 play a1, and 4 starts
        // over.
        if (mitDatei) {
            EXPECT_EQ(alle[4].eroeffnung, "d1 b4") << "the file's openings repeat";
        }

        // True marks a game the journal holds, so 1, 4 and 5 are left. They are compared by
        // number, not by their place among the remaining three.
        Spielplan rest(77, eroeffnungen, 6, {true, false, true, true, false, false}, reporter);
        const auto offen = Alle(rest);
        ASSERT_EQ(offen.size(), 3u);
        for (const auto& a : offen) {
            EXPECT_EQ(a.eroeffnung, alle[std::size_t(a.nummer)].eroeffnung) << a.nummer;
            EXPECT_EQ(a.startwert, alle[std::size_t(a.nummer)].startwert) << a.nummer;
        }
    }
}

TEST(Spielplan, HandsOutNothingOnceEnded) {
    StummerReporter reporter;
    Spielplan plan(5, {"a1"}, 4, {}, reporter);
    ASSERT_TRUE(plan.Naechster());
    // Three of the four games are still open here, so the empty answer comes from the ending.
    plan.Beenden();
    EXPECT_FALSE(plan.Naechster());
}

} // namespace
} // namespace orvane
