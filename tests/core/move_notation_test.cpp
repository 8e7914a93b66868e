/*
 * Checks the text written for a move from its three square masks: the target alone when placing,
 * origin and target when moving, an x with the square for a removal, and --- for a pass.
 */
#include <gtest/gtest.h>

#include "core/move_notation.h"

using namespace orvane;

TEST(ZugNotation, WritesEveryKindOfMoveAndThePass) {
    const Bitboard a1 = MaskeAusNotation("a1"), a4 = MaskeAusNotation("a4");
    const Bitboard g7 = MaskeAusNotation("g7");
    struct Fall {
        Bitboard von, nach, entf;
        const char* text;
    };
    // A zero mask means that part is absent, so a zero origin with a target is a placement.
    const Fall faelle[] = {
        {0, a1, 0, "a1"},           {0, a1, g7, "a1xg7"}, {a1, a4, 0, "a1-a4"},
        {a1, a4, g7, "a1-a4xg7"},   {0, 0, 0, "---"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ZugNotation(f.von, f.nach, f.entf), f.text);
        TZug zug{};
        zug.VonPosition = f.von;
        zug.NachPosition = f.nach;
        zug.EntfStein = f.entf;
        TSmartZug ply{};
        ply.VonPosition = f.von;
        ply.NachPosition = f.nach;
        ply.EntfStein = f.entf;
        EXPECT_EQ(ZugNotation(zug), f.text) << "the move record writes the same";
        EXPECT_EQ(ZugNotation(ply), f.text) << "a ply of a line writes the same";
    }
}
