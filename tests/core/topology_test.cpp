/*
 * Checks point names, move texts, neighbour tables and mills against lists written out by hand.
 * Points are numbered 1 to 24, PunktMaske turns a number into its bit, and the tables and set
 * functions are compared through those masks.
 */
#include <gtest/gtest.h>

#include "core/topology.h"

using namespace orvane;

TEST(Notation, NamesEveryPointAndRejectsNonPoints) {
    // Each ring takes eight numbers, counterclockwise from its lower left corner, outer ring
    // first. Adding 8 therefore steps one ring inwards: a1 is 1, b2 is 9, c3 is 17.
    const char* erwartet[] = {"a1", "d1", "g1", "g4", "g7", "d7", "a7", "a4",
                              "b2", "d2", "f2", "f4", "f6", "d6", "b6", "b4",
                              "c3", "d3", "e3", "e4", "e5", "d5", "c5", "c4"};
    for (int p = 1; p <= 24; ++p) {
        EXPECT_EQ(Notation(PunktMaske(p)), erwartet[p - 1]);
        EXPECT_EQ(MaskeAusNotation(erwartet[p - 1]), PunktMaske(p));
        EXPECT_EQ(PunktNummer(PunktMaske(p)), p);
    }
    EXPECT_EQ(Notation(0), "---");
    // Not single points: two bits at once here, then bit 24 just past the last point, then the
    // sign bit.
    EXPECT_EQ(Notation(0x000003), "");
    EXPECT_EQ(Notation(0x01000000), "");
    EXPECT_EQ(Notation(int32_t(0x80000000u)), "");
    EXPECT_EQ(MaskeAusNotation("h9"), 0);
}

TEST(ZugText, PlacementAndMillWithRemoval) {
    EXPECT_EQ(ZugText(0, MaskeAusNotation("d1"), 0, false), "--- d1");
    EXPECT_EQ(ZugText(MaskeAusNotation("g1"), MaskeAusNotation("g4"), MaskeAusNotation("a4"), true),
              "g1 g4 M:a4");
    // A closed mill without a removed stone keeps its M but names no point.
    EXPECT_EQ(ZugText(MaskeAusNotation("g1"), MaskeAusNotation("g4"), 0, true), "g1 g4 M");
}

TEST(Adjacency, MatchesTheBoardLinesInVisitingOrder) {
    // Visiting order of the move generator: next in ring, previous in ring, inner, outer.
    const std::vector<std::vector<int>> folge = {
        {2, 8},   {3, 1, 10},      {4, 2},   {5, 3, 12},     {6, 4},   {7, 5, 14},
        {8, 6},   {1, 7, 16},      {10, 16}, {11, 9, 18, 2}, {12, 10}, {13, 11, 20, 4},
        {14, 12}, {15, 13, 22, 6}, {16, 14}, {9, 15, 24, 8}, {18, 24}, {19, 17, 10},
        {20, 18}, {21, 19, 12},    {22, 20}, {23, 21, 14},   {24, 22}, {17, 23, 16}};
    for (int p = 1; p <= 24; ++p) {
        const Nachbarn& n = kNachbarFolge[p - 1];
        // Asserted before the loop below, which would otherwise index past the end of the expected
        // list.
        ASSERT_EQ(n.anzahl, int(folge[p - 1].size())) << "point " << p;
        Bitboard alle = 0;
        for (int k = 0; k < n.anzahl; ++k) {
            EXPECT_EQ(n.m[k], PunktMaske(folge[p - 1][k])) << "point " << p;
            alle |= n.m[k];
        }
        EXPECT_EQ(NachbarnVon(PunktMaske(p)), alle);
        // Adjacency is symmetric.
        for (int k = 0; k < n.anzahl; ++k)
            EXPECT_TRUE(NachbarnVon(n.m[k]) & PunktMaske(p));
    }
    // The set-wise shifts give the union of the points' neighbours for any set.
    for (Bitboard menge :
         {Bitboard(0x000080), Bitboard(0xAAAAAA), Bitboard(0x5A3C81), kBrettMaske}) {
        // For 0x000080, point 8, the union is points 1, 7 and 16, or 0x008041. The result may
        // overlap the set itself, as it does for the full board.
        Bitboard erwartet = 0;
        for (int p = 1; p <= 24; ++p)
            if (menge & PunktMaske(p)) erwartet |= NachbarnVon(PunktMaske(p));
        EXPECT_EQ(NachbarnAller(menge), erwartet) << std::hex << menge;
    }
}

TEST(Mills, SixteenLinesIncludingWrappingSidesAndSpokes) {
    // Four sides on each of three rings, plus four spokes.
    EXPECT_EQ(kZarken.size(), 16u);
    for (Bitboard z : kZarken)
        EXPECT_EQ(Anzahl(z), 3);
    // 0xC1 is points 1, 7 and 8, the side where the ring's numbering wraps from 8 to 1. The next
    // two lines repeat it one and two rings further in.
    EXPECT_TRUE(SchliesstZarke(0x0000C1, MaskeAusNotation("a1")));
    EXPECT_TRUE(SchliesstZarke(0x00C100, MaskeAusNotation("b4")));
    EXPECT_TRUE(SchliesstZarke(0xC10000, MaskeAusNotation("c3")));
    EXPECT_TRUE(SchliesstZarke(0x808080, MaskeAusNotation("b4")));
    // The spoke a4, b4, c4 without c4 is no mill.
    EXPECT_FALSE(SchliesstZarke(0x008080, MaskeAusNotation("b4")));
    EXPECT_EQ(GeschlosseneZarkenMaske(0x808080 | 0x000007), 0x808087);
    // Every point lies on exactly two mills.
    for (int p = 1; p <= 24; ++p) {
        // A corner lies on two sides, a midpoint on one side and one spoke; 16 lines of 3 points
        // make 48, twice 24.
        int n = 0;
        for (Bitboard z : kZarken)
            n += (z & PunktMaske(p)) != 0;
        EXPECT_EQ(n, 2);
    }
}
