// The score of a match counts from the side of the search named by --white, which plays
// black in every second game; pairs are scored when their second game ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match/tally.h"

namespace orvane {
namespace {

TEST(MatchStand, CountsForTheFirstSearchWhateverColourItPlays) {
    struct Fall {
        std::vector<int> punkteWeiss2; // per game, for white of that game
        int siege, remis, niederlagen;
        Pentanomial paare;
    };
    const Fall faelle[] = {
        // White wins both: one game each for --white, a pair of 1 point.
        {{2, 2}, 1, 0, 1, {0, 0, 1, 0, 0}},
        // --white wins as white and as black: a pair of 2 points.
        {{2, 0}, 2, 0, 0, {0, 0, 0, 0, 1}},
        // A draw, then a loss as black: a pair of ½ point; a third game opens a pair not
        // yet counted.
        {{1, 2, 0}, 0, 1, 2, {0, 1, 0, 0, 0}},
        {{1, 1, 0, 1}, 0, 3, 1, {0, 1, 1, 0, 0}},
    };
    for (const Fall& f : faelle) {
        MatchStand stand;
        for (std::size_t g = 0; g < f.punkteWeiss2.size(); ++g)
            EXPECT_EQ(stand.Zaehlen(int(g), f.punkteWeiss2[g]), g % 2 == 1);
        EXPECT_EQ(stand.siege, f.siege);
        EXPECT_EQ(stand.remis, f.remis);
        EXPECT_EQ(stand.niederlagen, f.niederlagen);
        EXPECT_EQ(stand.paare, f.paare);
    }
}

TEST(MatchStand, ScoreMarginAndTestAfterEveryPair) {
    MatchStand stand;
    stand.sprt = SprtTest{};
    // Two pairs won by --white, one drawn: 5 of 6 points.
    const int spiele[] = {2, 0, 2, 0, 1, 1};
    for (int g = 0; g < 6; ++g) {
        if (stand.Zaehlen(g, spiele[g])) {
            EXPECT_DOUBLE_EQ(stand.llr, stand.sprt->LLR(stand.paare));
            EXPECT_EQ(stand.entscheidung, stand.sprt->Entscheidung(stand.llr));
        }
    }
    EXPECT_EQ(stand.paare, (Pentanomial{0, 0, 1, 0, 2}));
    EXPECT_GT(stand.llr, 0) << "the test leans to the stronger side";
    EXPECT_EQ(stand.Partien(), 6);
    EXPECT_DOUBLE_EQ(stand.Punkte(), 5.0);
    EXPECT_DOUBLE_EQ(stand.Anteil(), 5.0 / 6.0);
    // Four wins and two draws around the mean 5/6.
    const double a = 5.0 / 6.0;
    const double varianz = (4 * (1 - a) * (1 - a) + 2 * (0.5 - a) * (0.5 - a)) / 6;
    EXPECT_NEAR(stand.Spanne(), 1.96 * std::sqrt(varianz / 6), 1e-12);
}

} // namespace
} // namespace orvane
