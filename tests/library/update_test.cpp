/*
 * Checks how the library takes in search results: a first calculation appends children to the next
 * segment, a deeper one reassigns roles among the stored children, and a removal repairs the
 * parents' index ranges. The trees are built by hand from P1, P2 and their shared child Q. Entries
 * refer to their children by position in the next segment, so the expected indexes depend on the
 * order of the calls. Where AddBibi changes a tree, PruefeBibInvarianten must then return an empty
 * text.
 */
#include <gtest/gtest.h>

#include "core/symmetry.h"
#include "library/errors.h"
#include "library/invariants.h"
#include "library/library.h"
#include "library/library_file.h"
#include "tests/library/fixture.h"

namespace orvane {
namespace {

using namespace testbib;

// Segment 2, White to move. P1 and P2 are no images of each other, but White's best
// move leads both to the same position Q: P1 by g7, P2 by a1.
const TZug P1 = Stellung(PunktMaske(2), PunktMaske(1)); // Black d1 made the last move; White a1
const TZug P2 = Stellung(PunktMaske(2), PunktMaske(5)); // White g7
const TZug Q = Setze(P1, 5, 0);

TBrett Brett(const Bibliothek& lib, int k, int j) {
    return lib.BibSegmente[k].BibZuege[j].Zug.BrettNachZug;
}

// Compares just the two stone masks, so move data, counters and valuations may differ between
// entries that count as the same position here.
bool GleichePosition(const TBrett& a, const TBrett& b) {
    return a.SteineZiehend == b.SteineZiehend && a.SteineStehend == b.SteineStehend;
}

// P1 calculated with five moves (g7 best), Q expanded into three Black replies and the
// first of them calculated. With zweiterElter, P2 too is a calculated root whose best
// child is an alias of Q.
Bibliothek Baum(bool zweiterElter, bool fuenfZuege) {
    Bibliothek lib;
    lib.BibSegmente[2].BibZuege = {Wurzel(P1), Wurzel(P2)};
    if (fuenfZuege)
        lib.AddBibi(P1, *Ply(P1, {{5, 100}, {9, 50}, {11, 40}, {23, 30}, {19, 20}}, 4));
    else
        lib.AddBibi(P1, *Ply(P1, {{5, 100}, {9, 50}}, 4));
    // The order matters: P1's children already fill the front of segment 3, so Q there is
    // canonical and P2's child with the same position is stored as its alias. With two moves per
    // parent, P1 owns entries 0 and 1 and P2 owns 2 and 3.
    if (zweiterElter) lib.AddBibi(P2, *Ply(P2, {{1, 100}, {9, 50}}, 4));
    // Entry 0 of segment 3 is Q. Its three replies go to segment 4 and r's two moves to segment 5,
    // a calculated subtree for later updates to keep or delete.
    lib.ErweitereSpieler(3, 0, *Ply(Q, {{17, 0}, {21, 0}, {16, 0}}, 2));
    const TZug r = lib.BibSegmente[4].BibZuege[0].Zug;
    lib.AddBibi(r, *Ply(r, {{15, 10}, {11, 5}}, 4));
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
    return lib;
}

TEST(AddBibi, FirstCalculationStoresTheMovesInTheEntrysOrientation) {
    Bibliothek lib;
    // The root is stored turned while AddBibi gets P1 unturned, so the entry is found by symmetry
    // and each child must be turned the same way before it is stored.
    const TZug gedreht = [] {
        TZug z = P1;
        TransformiereZug(z, Drehen);
        return z;
    }();
    lib.BibSegmente[2].BibZuege = {Wurzel(gedreht)};
    const auto ply = Ply(P1, {{5, 100}, {9, 50}, {11, 50}}, 7, 6);
    lib.AddBibi(P1, *ply);

    const TBibZug& e = lib.BibSegmente[2].BibZuege[0];
    EXPECT_TRUE(e.BibBerechnet);
    EXPECT_EQ(e.BibVon, 0);
    EXPECT_EQ(e.BibBis, 2);
    EXPECT_EQ(e.BibDenkTiefe, 7);
    EXPECT_EQ(e.BibVirtuellAb, 6);
    EXPECT_TRUE(e.Frei) << "a free root stays free";
    ASSERT_EQ(lib.BibSegmente[3].BibCnt(), 3);
    // The value 100 alone is best, so entry 0 gets rS and the two moves valued 50 get r0.
    const TrSC rollen[] = {TrSC::rS, TrSC::r0, TrSC::r0};
    for (int t = 0; t < 3; ++t) {
        TZug erwartet = ply->Zuege[t + 1];
        TransformiereZug(erwartet, Drehen);
        EXPECT_TRUE(GleichePosition(Brett(lib, 3, t), erwartet.BrettNachZug)) << t;
        EXPECT_EQ(lib.BibSegmente[3].BibZuege[t].Zug.NachPosition, erwartet.NachPosition);
        EXPECT_EQ(lib.BibSegmente[3].BibZuege[t].rSC, rollen[t]);
        EXPECT_EQ(lib.BibSegmente[3].BibZuege[t].BibZuBerechnen, t == 0);
    }
    EXPECT_TRUE(lib.BibGeaendert);
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
}

TEST(AddBibi, ResultsThatAreNotDeeperOrHaveNoCanonicalEntryChangeNothing) {
    struct Fall {
        const char* name;
        TZug stellung;
        std::unique_ptr<TStep> ply;
    };
    TZug gespiegelt = P1;
    TransformiereZug(gespiegelt, Spiegeln);
    // The stored depth is 4, so the plies of depth 4 and 3 bring nothing new. Those of depth 9
    // would be deep enough, but are dropped because AddBibi serves entries of role rC, or because
    // no entry matches.
    Fall faelle[] = {
        {"same depth again", P1, Ply(P1, {{5, 100}, {9, 50}}, 4)},
        {"same depth, mirrored", gespiegelt, Ply(gespiegelt, {{7, 100}, {11, 50}}, 4)},
        {"shallower", P1, Ply(P1, {{9, 100}, {5, 50}}, 3)},
        {"rS entry", Q, Ply(Q, {{17, 0}, {21, 0}, {16, 0}}, 9)},
        {"unknown position", Stellung(PunktMaske(3), PunktMaske(4)), Ply(P1, {{5, 1}}, 9)},
        {"all stones placed", Stellung(0x1FF, 0x1FF << 9), Ply(P1, {{5, 1}}, 9)},
    };
    for (Fall& f : faelle) {
        Bibliothek lib = Baum(true, false);
        const Strom vorher = SchreibeBibStrom(lib.BibSegmente);
        lib.AddBibi(f.stellung, *f.ply);
        EXPECT_EQ(SchreibeBibStrom(lib.BibSegmente), vorher) << f.name;
    }
}

TEST(AktualBis, DeeperPlyDemotesTheFormerBestMoveAndDeletesItsSubtree) {
    Bibliothek lib = Baum(false, true);
    ASSERT_EQ(lib.BibSegmente[4].BibCnt(), 3);
    ASSERT_EQ(lib.BibSegmente[5].BibCnt(), 2);
    lib.BibGeaendert = false;

    // Former best g7 is now third of five; b2 is the only best move.
    lib.AddBibi(P1, *Ply(P1, {{9, 200}, {11, 150}, {5, 100}, {23, 30}, {19, 20}}, 6, 5));

    // The children stay where they were first stored, moves 5, 9, 11, 23, 19 at entries 0 to 4,
    // whatever order the new ply has. Values and roles change in place, so g7 is still entry 0 and
    // b2 entry 1.
    const TBibZug& e = lib.BibSegmente[2].BibZuege[0];
    EXPECT_EQ(e.BibDenkTiefe, 6);
    EXPECT_EQ(e.BibVirtuellAb, 5);
    EXPECT_EQ(e.BibVon, 0);
    EXPECT_EQ(e.BibBis, 4);
    const TBibZug& g7 = lib.BibSegmente[3].BibZuege[0];
    EXPECT_EQ(g7.rSC, TrSC::r0);
    EXPECT_FALSE(g7.BibZuBerechnen);
    EXPECT_FALSE(g7.BibBerechnet);
    EXPECT_EQ(g7.BibVon, -1);
    EXPECT_EQ(g7.Zug.Wertung.PunktWertGes, 100) << "the leaf keeps its new valuation";
    const TBibZug& b2 = lib.BibSegmente[3].BibZuege[1];
    EXPECT_EQ(b2.rSC, TrSC::rS);
    EXPECT_TRUE(b2.BibZuBerechnen);
    EXPECT_FALSE(b2.BibBerechnet);
    EXPECT_EQ(b2.Zug.Wertung.PunktWertGes, 200);
    EXPECT_EQ(lib.BibSegmente[3].BibZuege[2].rSC, TrSC::r0);
    EXPECT_EQ(lib.BibSegmente[3].BibCnt(), 5);
    EXPECT_EQ(lib.BibSegmente[4].BibCnt(), 0);
    EXPECT_EQ(lib.BibSegmente[5].BibCnt(), 0);
    EXPECT_TRUE(lib.BibGeaendert);
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
}

TEST(AktualBis, DemotedCanonicalWithAnAliasIsReHomedUnderAFreeRoot) {
    Bibliothek lib = Baum(true, false);
    // P2's best child is an alias of Q.
    EXPECT_FALSE(lib.BibSegmente[3].BibZuege[2].BibZuBerechnen);
    EXPECT_EQ(lib.BibSegmente[3].BibZuege[2].rSC, TrSC::rS);

    lib.AddBibi(P1, *Ply(P1, {{9, 200}, {5, 100}}, 6));

    // Four children plus one appended root: the subtree can't hang on the demoted entry 0, so a
    // free entry with the same position takes over its range in segment 4. Appended at index 4, it
    // leaves the ranges of P1 and P2 as they were.
    ASSERT_EQ(lib.BibSegmente[3].BibCnt(), 5);
    const TBibZug& alt = lib.BibSegmente[3].BibZuege[0];
    EXPECT_EQ(alt.rSC, TrSC::r0);
    EXPECT_FALSE(alt.BibZuBerechnen);
    EXPECT_EQ(alt.BibVon, -1);
    const TBibZug& frei = lib.BibSegmente[3].BibZuege[4];
    EXPECT_TRUE(GleichePosition(frei.Zug.BrettNachZug, Q.BrettNachZug));
    EXPECT_TRUE(frei.Frei);
    EXPECT_TRUE(frei.BibZuBerechnen);
    EXPECT_TRUE(frei.BibBerechnet);
    EXPECT_EQ(frei.BibVon, 0);
    EXPECT_EQ(frei.BibBis, 2);
    EXPECT_EQ(lib.BibSegmente[4].BibCnt(), 3) << "the calculated subtree stays";
    EXPECT_EQ(lib.BibSegmente[5].BibCnt(), 2);
    // The alias reaches the subtree through the symmetry search.
    EXPECT_EQ(lib.SucheStellung(3, 4, Brett(lib, 3, 2), true, false, TrSC::rS), 4);
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
}

TEST(AktualBis, DemotingTheLastAliasOfAFreeRootDeletesTheRootAndItsSubtree) {
    Bibliothek lib = Baum(true, false);
    lib.AddBibi(P1, *Ply(P1, {{9, 200}, {5, 100}}, 6));
    ASSERT_EQ(lib.BibSegmente[3].BibCnt(), 5);

    // P2's alias at entry 2 was the last one to need the free root at entry 4. Once a1 drops
    // behind b2, the root goes and takes its subtree along. It lay behind P2's children, so their
    // range stays 2 to 3.
    lib.AddBibi(P2, *Ply(P2, {{9, 200}, {1, 100}}, 6));

    EXPECT_EQ(lib.BibSegmente[3].BibCnt(), 4);
    EXPECT_EQ(lib.BibSegmente[4].BibCnt(), 0);
    EXPECT_EQ(lib.BibSegmente[5].BibCnt(), 0);
    EXPECT_EQ(lib.BibSegmente[3].BibZuege[2].rSC, TrSC::r0);
    EXPECT_TRUE(lib.BibSegmente[3].BibZuege[3].BibZuBerechnen) << "P2's new best move";
    EXPECT_EQ(lib.BibSegmente[2].BibZuege[1].BibVon, 2);
    EXPECT_EQ(lib.BibSegmente[2].BibZuege[1].BibBis, 3);
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
}

// Q has not been expanded here, so there is no subtree to save and no free root is needed: the
// alias at entry 2 becomes canonical in place and segment 3 keeps its four entries.
TEST(AktualBis, DemotedUncalculatedCanonicalHandsItsRoleToAnAlias) {
    Bibliothek lib;
    lib.BibSegmente[2].BibZuege = {Wurzel(P1), Wurzel(P2)};
    lib.AddBibi(P1, *Ply(P1, {{5, 100}, {9, 50}}, 4));
    lib.AddBibi(P2, *Ply(P2, {{1, 100}, {9, 50}}, 4));
    lib.AddBibi(P1, *Ply(P1, {{9, 200}, {5, 100}}, 6));
    EXPECT_EQ(lib.BibSegmente[3].BibCnt(), 4);
    EXPECT_TRUE(lib.BibSegmente[3].BibZuege[2].BibZuBerechnen);
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
}

TEST(AktualBis, RefusesAPlyThatDoesNotFitTheStoredChildren) {
    struct Fall {
        std::unique_ptr<TStep> ply;
        const char* meldung;
    };
    // Depth 6 beats the stored 4, so both plies get past the depth check. The first has three
    // moves for two stored children; the second has two, but 11 is neither of the stored 5 and 9.
    Fall faelle[] = {
        {Ply(P1, {{9, 200}, {5, 100}, {11, 0}}, 6), "Fehler 01 in AktualBis"},
        {Ply(P1, {{11, 200}, {5, 100}}, 6), "Fehler02 in AktualBis"},
    };
    for (Fall& f : faelle) {
        Bibliothek lib = Baum(false, false);
        try {
            lib.AddBibi(P1, *f.ply);
            ADD_FAILURE() << "no error for " << f.meldung;
        } catch (const BibFehler& e) {
            EXPECT_STREQ(e.what(), f.meldung);
        }
    }
}

TEST(AddBibi, ChildrenInTheLastSegmentAreNeverCanonical) {
    // 9 White and 8 Black stones placed; Black to move with 7 empty points.
    const Bitboard weiss = 0x0001FF, schwarz = 0x01FE00;
    const TZug p = Stellung(weiss, schwarz);
    Bibliothek lib;
    lib.BibSegmente[17].BibZuege = {Wurzel(p)};
    lib.AddBibi(p, *Ply(p, {{18, 5}, {19, 5}, {20, 1}}, 4));
    ASSERT_EQ(lib.BibSegmente[18].BibCnt(), 3);
    for (const TBibZug& e : lib.BibSegmente[18].BibZuege)
        EXPECT_FALSE(e.BibZuBerechnen);
    // 18 and 19 tie at 5, so the second of them is rS too: the role goes by value, not by place in
    // the ply.
    EXPECT_EQ(lib.BibSegmente[18].BibZuege[1].rSC, TrSC::rS);

    lib.AddBibi(p, *Ply(p, {{20, 9}, {18, 5}, {19, 5}}, 6));
    for (const TBibZug& e : lib.BibSegmente[18].BibZuege)
        EXPECT_FALSE(e.BibZuBerechnen);
    EXPECT_EQ(lib.BibSegmente[18].BibZuege[2].rSC, TrSC::rS);
    EXPECT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
}

TEST(LoescheEintrag, RepairsTheParentsRanges) {
    struct Fall {
        int geloescht;
        std::vector<std::pair<int, int>> bereiche; // after the removal
    };
    // Removing entry 2 shortens the parent that owns it, {2, 3} to {2, 2}, and shifts the range
    // behind it by one, {4, 4} to {3, 3}; the range in front stays. A parent left without children
    // goes back to {-1, -1}.
    const Fall faelle[] = {
        {0, {{0, 0}, {1, 2}, {3, 3}, {-1, -1}}},
        {2, {{0, 1}, {2, 2}, {3, 3}, {-1, -1}}},
        {4, {{0, 1}, {2, 3}, {-1, -1}, {-1, -1}}}, // the last child: parent uncalculated
        {5, {{0, 1}, {2, 3}, {4, 4}, {-1, -1}}},   // no such entry
    };
    for (const Fall& f : faelle) {
        Bibliothek lib;
        const std::pair<int, int> vorher[] = {{0, 1}, {2, 3}, {4, 4}, {-1, -1}};
        for (auto [v, b] : vorher) {
            TBibZug e = Wurzel(TZug{});
            e.BibVon = v;
            e.BibBis = b;
            e.BibBerechnet = v >= 0;
            lib.BibSegmente[0].BibZuege.push_back(e);
        }
        lib.BibSegmente[1].BibZuege.resize(5);
        lib.LoescheEintrag(1, f.geloescht);
        EXPECT_EQ(lib.BibSegmente[1].BibCnt(), f.geloescht < 5 ? 4 : 5);
        for (std::size_t j = 0; j < 4; ++j) {
            const TBibZug& e = lib.BibSegmente[0].BibZuege[j];
            EXPECT_EQ(std::make_pair(e.BibVon, e.BibBis), f.bereiche[j]) << f.geloescht << "/" << j;
            EXPECT_EQ(e.BibBerechnet, f.bereiche[j].first >= 0) << f.geloescht << "/" << j;
        }
    }
}

} // namespace
} // namespace orvane
