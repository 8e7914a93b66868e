/*
 * Checks the board symmetries in four steps: single named points, algebraic identities over many
 * point sets, mills mapped to mills, and finally a whole TZug transformed in place. The later
 * tests build on the directions fixed by the first one.
 */
#include <gtest/gtest.h>

#include "core/symmetry.h"

using namespace orvane;

namespace {
// An unknown name yields 0, so a mistyped point becomes an empty set instead of an error.
Bitboard P(const char* n) { return MaskeAusNotation(n); }
} // namespace

TEST(Symmetry, QuarterTurnMirrorAndRingSwapMovePointsAsDrawn) {
    // The turn is clockwise: g1, a1, a7, g7 and back to g1.
    EXPECT_EQ(Drehen(P("g1")), P("a1"));
    EXPECT_EQ(Drehen(P("a1")), P("a7"));
    EXPECT_EQ(Drehen(P("a7")), P("g7"));
    EXPECT_EQ(Drehen(P("g7")), P("g1"));
    EXPECT_EQ(Drehen(P("e3")), P("c3"));
    EXPECT_EQ(Spiegeln(P("a1")), P("g1"));
    EXPECT_EQ(Spiegeln(P("a4")), P("g4"));
    EXPECT_EQ(Spiegeln(P("a7")), P("g7"));
    EXPECT_EQ(Spiegeln(P("d1")), P("d1"));
    EXPECT_EQ(Spiegeln(P("d7")), P("d7"));
    EXPECT_EQ(Spiegeln(P("f2")), P("b2"));
    EXPECT_EQ(RingTausch(P("a1")), P("c3"));
    EXPECT_EQ(RingTausch(P("d2")), P("d2"));
}

TEST(Symmetry, IdentitiesHoldForEveryPointSet) {
    for (uint32_t seed = 1; seed < 5000; ++seed) {
        // The odd multiplier scatters the seeds without repeats in the low 24 bits.
        Bitboard a = Bitboard((seed * 2654435761u) & 0xFFFFFF);
        EXPECT_EQ(Drehen(Drehen(Drehen(Drehen(a)))), a);
        EXPECT_EQ(Spiegeln(Spiegeln(a)), a);
        EXPECT_EQ(RingTausch(RingTausch(a)), a);
        // Mirroring reverses the sense of the turn. From g1 the left side goes a1, a7; the right
        // side goes a1, a7, g7 and mirrors to a7.
        EXPECT_EQ(Drehen(Spiegeln(a)), Spiegeln(Drehen(Drehen(Drehen(a)))));
        for (int i = 0; i < 4; ++i)
            for (int s = 0; s < 2; ++s)
                for (int m = 0; m < 2; ++m)
                    EXPECT_EQ(SymmetrieInvers(Symmetrie(a, i, s, m), i, s, m), a);
    }
}

TEST(Symmetry, EverySymmetryMapsMillsOntoMills) {
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s < 2; ++s)
            for (int m = 0; m < 2; ++m)
                for (Bitboard z : kZarken) {
                    // Since each symmetry can be undone, two mills never share an image, so
                    // finding each image in kZarken proves the mapping is onto.
                    Bitboard t = Symmetrie(z, i, s, m);
                    EXPECT_NE(std::find(kZarken.begin(), kZarken.end(), t), kZarken.end());
                }
}

TEST(Symmetry, TransformiereZugMovesAllMasksAndRebuildsTheUnion) {
    TZug z{};
    z.VonPosition = P("g1");
    z.NachPosition = P("g4");
    z.EntfStein = P("a4");
    z.Nr = 7;
    z.BrettNachZug.SteineZiehend = P("g4") | P("g7");
    z.BrettNachZug.SteineStehend = P("d1");
    z.BrettNachZug.AlleSteine = 0x7FFFFF; // stale, must be rebuilt
    // Slots 1 and 16 are the ends of the range, where a loop off by one would show.
    z.SmartZuege[1].NachPosition = P("g7");
    z.SmartZuege[16].EntfStein = P("a1");
    TransformiereZug(z, Drehen);
    EXPECT_EQ(z.VonPosition, P("a1"));
    EXPECT_EQ(z.NachPosition, P("d1"));
    EXPECT_EQ(z.EntfStein, P("d7"));
    EXPECT_EQ(z.BrettNachZug.SteineZiehend, P("d1") | P("g1"));
    EXPECT_EQ(z.BrettNachZug.SteineStehend, P("a4"));
    EXPECT_EQ(z.BrettNachZug.AlleSteine, P("d1") | P("g1") | P("a4"));
    EXPECT_EQ(z.SmartZuege[1].NachPosition, P("g1"));
    EXPECT_EQ(z.SmartZuege[1].VonPosition, 0);
    EXPECT_EQ(z.SmartZuege[16].EntfStein, P("a7"));
    // Nr is no mask: 7 read as one would be a1, d1, g1 and would change under the turn.
    EXPECT_EQ(z.Nr, 7);
}
