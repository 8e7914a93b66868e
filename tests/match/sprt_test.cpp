// The match's sequential test: the log-likelihood ratio over pairs, its bounds and the
// Elo estimate, against values worked out by hand from the formulas in match/sprt.h.
#include <gtest/gtest.h>

#include <cmath>

#include "core/command_error.h"
#include "match/sprt.h"

namespace orvane {
namespace {

TEST(Sprt, BoundsFollowTheErrorProbabilities) {
    SprtTest t;
    EXPECT_NEAR(t.UntereGrenze(), -2.9444389791664403, 1e-12); // ln(0.05 / 0.95)
    EXPECT_NEAR(t.ObereGrenze(), 2.9444389791664403, 1e-12);
    t.alpha = 0.05;
    t.beta = 0.1;
    EXPECT_NEAR(t.UntereGrenze(), std::log(0.1 / 0.95), 1e-12);
    EXPECT_NEAR(t.ObereGrenze(), std::log(0.9 / 0.05), 1e-12);
    EXPECT_EQ(t.Entscheidung(2.9), SprtEntscheidung::H1);
    EXPECT_EQ(t.Entscheidung(-2.26), SprtEntscheidung::H0);
    EXPECT_EQ(t.Entscheidung(0.5), SprtEntscheidung::offen);
}

TEST(Sprt, LogLikelihoodRatioOfPentanomialCounts) {
    struct Fall {
        Pentanomial paare;
        double elo0, elo1;
        double llr;
    };
    // Worked out separately from the definition in match/sprt.h. In the symmetric first
    // case H0's distribution is the observed one (λ0 = 0).
    const Fall faelle[] = {
        {{1, 2, 3, 2, 1}, 0, 10, -0.011174058699737366},
        {{1, 1, 2, 4, 4}, 0, 10, 0.2273875094405149},
        {{2, 3, 10, 8, 7}, -5, 5, 0.532407355144087},
        // One lost pair, five drawn ones, and three pairs that happen to favour the
        // tested side: evidence, but far from a decision.
        {{1, 0, 0, 0, 0}, 0, 200, -0.732918211394192},
        {{0, 0, 5, 0, 0}, 0, 10, -0.14498197272053512},
        {{0, 0, 0, 1, 2}, 0, 300, 1.5884420741806728},
    };
    for (const Fall& f : faelle) {
        SprtTest t;
        t.elo0 = f.elo0;
        t.elo1 = f.elo1;
        EXPECT_NEAR(t.LLR(f.paare), f.llr, 1e-9) << f.paare[0] << ' ' << f.paare[4];
    }
    EXPECT_EQ(SprtTest{}.LLR({}), 0.0);
    EXPECT_NEAR(PunkteAusElo(10), 0.5143871841659987, 1e-12);
}

// With many pairs the ratio is the normal form N·(s1 − s0)(2x − s0 − s1)/(2σ²): for
// [100, 400, 1000, 450, 120], N = 2070, x = 0.51087, σ² = 0.052116, so
// 2070 · 0.0143872 · 0.0073503 / 0.104232 = 2.100.
TEST(Sprt, ManyPairsGiveTheNormalForm) {
    SprtTest t;
    t.elo0 = 0;
    t.elo1 = 10;
    EXPECT_NEAR(t.LLR({100, 400, 1000, 450, 120}), 2.1006, 0.005);
}

TEST(Sprt, EloEstimateFromPairs) {
    // Mean 0.6875: −400·log10(1/0.6875 − 1) = 136.97 Elo.
    const auto e = EloAusPaaren({1, 1, 2, 4, 4});
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->elo, 136.97, 0.01);
    EXPECT_GT(e->spanne, 50);
    EXPECT_LT(e->spanne, 250);
    EXPECT_FALSE(EloAusPaaren({0, 0, 0, 0, 4})); // every pair won: no finite Elo
    EXPECT_FALSE(EloAusPaaren({}));
}

TEST(Sprt, ReadsTheBounds) {
    const SprtTest t = LeseSprt("-1.5,10");
    EXPECT_EQ(t.elo0, -1.5);
    EXPECT_EQ(t.elo1, 10);
    for (const char* falsch : {"10,0", "5,5", "0", "0,", ",5", "0;5", "0,5x", "0,2000", "nan,5"})
        EXPECT_THROW(LeseSprt(falsch), Eingabefehler) << falsch;
}

} // namespace
} // namespace orvane
