// The strong search's evaluation is linear in its weights: the features the weight fit
// reads (StarkMerkmale) give back the evaluation for any weights, in every phase.
#include <gtest/gtest.h>

#include <random>

#include "engine/strong/evaluation.h"

using namespace orvane;

TEST(StarkeBewertung, IsTheSumOfEachWeightTimesItsFeature) {
    std::mt19937 gen(11);
    auto zahl = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    const TSpielPhase phasen[] = {TSpielPhase::spSetzen, TSpielPhase::spZiehen,
                                  TSpielPhase::spSpringen};
    for (int fall = 0; fall < 3000; ++fall) {
        StarkStellung p;
        for (int punkt = 0; punkt < 24; ++punkt) {
            const int r = zahl(0, 2);
            if (r == 1) p.z |= Bitboard(1) << punkt;
            if (r == 2) p.s |= Bitboard(1) << punkt;
        }
        p.gesetztZ = zahl(0, 9);
        p.gesetztS = zahl(0, 9);
        p.phaseZ = phasen[zahl(0, 2)];
        p.phaseS = phasen[zahl(0, 2)];
        StarkGewichte g;
        if (fall % 2 == 1)
            for (int* w : StarkGewichtsFelder(g))
                *w = zahl(-2000, 2000);
        const auto f = StarkMerkmale(p);
        const auto w = StarkGewichtsFelder(g);
        long summe = 0;
        for (int i = 0; i < kStarkMerkmale; ++i)
            summe += long(*w[std::size_t(i)]) * f[std::size_t(i)];
        ASSERT_EQ(summe, StarkBewertung(p, g)) << "case " << fall;
    }
}
