/*
 * Checks move notation against the rules: text is parsed into masks for start, target and removal,
 * looked up in a list of legal moves, and listed moves are turned back into text. Tests that need
 * a special position set spiel.StartZug before calling Auswahl(), which supplies the list. The
 * list counts from 1, so a lookup result of 0 means the move is not in it.
 */
#include <gtest/gtest.h>

#include "game/legal_moves.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;

TEST(ZugNotation, ParsesPlacementsMovesAndRemovals) {
    struct Fall {
        const char* text;
        bool gueltig;
        const char* von = "";
        const char* nach = "";
        const char* entf = "";
    };
    // Blanks around the text and capital letters are accepted, but a blank inside it, as in "d1
    // xg7", is not.
    const Fall faelle[] = {
        {"d1", true, "", "d1", ""},
        {"a1-a4", true, "a1", "a4", ""},
        {"d1xg7", true, "", "d1", "g7"},
        {"a1-a4xg7", true, "a1", "a4", "g7"},
        {"  G7-D7XA1 ", true, "g7", "d7", "a1"},
        {"", false},
        {"d", false},
        {"d4", false}, // the centre is no point
        {"h1", false},
        {"a1-", false},
        {"a1-a1", false},
        {"d1x", false},
        {"d1xg7x", false},
        {"a1a4", false},
        {"d1 xg7", false},
        {"a1-a4-a7", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        auto a = LeseZugNotation(f.text);
        ASSERT_EQ(a.has_value(), f.gueltig);
        if (!f.gueltig) continue;
        EXPECT_EQ(a->Von, MaskeAusNotation(f.von));
        EXPECT_EQ(a->Nach, MaskeAusNotation(f.nach));
        EXPECT_EQ(a->Entf, MaskeAusNotation(f.entf));
    }
}

TEST_F(SpielTest, TheStartPositionListsTwentyFourPlacements) {
    TStep& a = Auswahl();
    ASSERT_EQ(a.ZuegeAnzahl, 24);
    int32_t ziele = 0;
    for (int i = 1; i <= a.ZuegeAnzahl; ++i) {
        EXPECT_EQ(a.Zuege[i].VonPosition, 0);
        // If two listed moves shared one notation, the lookup would give the same index for both
        // and fail here for one of them.
        EXPECT_EQ(FindeZug(a, *LeseZugNotation(ZugNotation(a.Zuege[i]))), i);
        ziele |= a.Zuege[i].NachPosition;
    }
    // 24 placements whose targets together fill all 24 low bits: with one point per placement, no
    // point is listed twice.
    EXPECT_EQ(ziele, 0x00FFFFFF);
    EXPECT_EQ(a.STFarbeZiehend, TFarbe::clWeiss);
    EXPECT_TRUE(reporter.meldungen.empty());
}

TEST_F(SpielTest, AMillIsListedOncePerRemovableStoneAndNeedsItsRemoval) {
    // White to move places on g1 and closes a1 d1 g1; black has b4 and f4 standing free.
    spiel.StartZug = Stellung(Punkte("a1 d1"), Punkte("b4 f4"), 2, 2, TFarbe::clWeiss);
    TStep& a = Auswahl();
    EXPECT_EQ(FindeZug(a, *LeseZugNotation("g1")), 0) << "a mill move names its removal";
    const int b4 = FindeZug(a, *LeseZugNotation("g1xb4"));
    const int f4 = FindeZug(a, *LeseZugNotation("g1xf4"));
    ASSERT_GT(b4, 0);
    ASSERT_GT(f4, 0);
    EXPECT_NE(b4, f4);
    EXPECT_EQ(ZugNotation(a.Zuege[b4]), "g1xb4");
    EXPECT_TRUE(a.Zuege[b4].ErgibtZarke);
    EXPECT_EQ(FindeZug(a, *LeseZugNotation("g1xa1")), 0) << "own stones are not removed";
}

TEST_F(SpielTest, MovesAndJumpsAreWrittenWithADash) {
    // Both sides have placed all stones; white has three and jumps.
    spiel.StartZug = Stellung(Punkte("a1 g7 e5"), Punkte("d1 g1 b2 f2"), 9, 9, TFarbe::clWeiss);
    TStep& a = Auswahl();
    ASSERT_GT(a.ZuegeAnzahl, 0);
    EXPECT_GT(FindeZug(a, *LeseZugNotation("a1-c3")), 0);
    for (int i = 1; i <= a.ZuegeAnzahl; ++i) {
        std::string t = ZugNotation(a.Zuege[i]);
        // A point takes two characters, so the dash stands at index 2. For a bare placement such
        // as "g1" t[2] is the terminating null, which fails the check without reading out of
        // range.
        EXPECT_EQ(t[2], '-') << t;
        EXPECT_EQ(FindeZug(a, *LeseZugNotation(t)), i);
    }
}
