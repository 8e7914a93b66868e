/*
 * Checks the evaluation in two ways: with small tables of positions whose results are worked out
 * by hand, and with random positions compared against the slow functions in namespace ref. Within
 * ref, the move valuation unpacks the mobility word, and the final valuation weighs the
 * differences between both sides' open and closed line counts. The mill tables are run through ref
 * as well as the engine, so the yardstick is tested too. A change of a rule therefore has to be
 * made in the engine, in ref and in the expected values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <sstream>
#include <string>

#include "core/topology.h"
#include "engine/evaluation.h"
#include "engine_fixture.h"

using namespace orvane;
using orvane::testing::Punkte;

namespace {

// A slow, point-by-point reading of the evaluation rules. It shares nothing with the
// engine but the board's adjacency and mill list, and serves as the yardstick for the
// mask arithmetic.
namespace ref {

bool Hat(Bitboard x, int p) {
    return (x & PunktMaske(p)) != 0;
}

// Points are numbered so that odd ones are corners and 9 to 16 form the middle ring. Its side
// middles 10, 12, 14 and 16 score 2, those of the other two rings 1.
int Mittenwert(int p) {
    if (p % 2 == 1) return 0; // corners
    return (p >= 9 && p <= 16) ? 2 : 1;
}

int Positionswert(Bitboard Z, Bitboard S) {
    int w = 0;
    for (int p = 1; p <= 24; ++p) {
        if (Hat(Z, p)) w += Mittenwert(p);
        if (Hat(S, p)) w -= Mittenwert(p);
    }
    return w;
}

// Counts free neighbours stone by stone, so an empty point beside two stones of a side counts
// twice for that side. The result is one packed word: S mobility in byte 0, Z mobility in byte 1,
// the stone counts of S and Z in four bits each, and the position score in the top byte.
uint32_t Mobilitaet(Bitboard Z, Bitboard S) {
    int mobZ = 0, mobS = 0, anzZ = 0, anzS = 0, pos = 0;
    for (int p = 1; p <= 24; ++p) {
        bool z = Hat(Z, p), s = Hat(S, p);
        if (!z && !s) continue;
        int frei = 0;
        for (int k = 0; k < kNachbarFolge[p - 1].anzahl; ++k) {
            Bitboard n = kNachbarFolge[p - 1].m[k];
            if (!(n & (Z | S))) ++frei;
        }
        if (z) {
            ++anzZ;
            mobZ += frei;
            pos += Mittenwert(p);
        } else {
            ++anzS;
            mobS += frei;
            pos -= Mittenwert(p);
        }
    }
    // The score is made unsigned before it is masked, which keeps its two's complement: -4 becomes
    // 0xFC and is read back with int8_t(c >> 24). The four-bit stone counts wrap at 16, which
    // crowded random positions can reach.
    return uint32_t(mobS & 0xFF) | uint32_t(mobZ & 0xFF) << 8 | uint32_t(anzS & 0xF) << 16 |
           uint32_t(anzZ & 0xF) << 20 | (uint32_t(pos) & 0xFF) << 24;
}

// Neighbours of p that are not on the line: the points from which a stone can step onto p from
// outside, or to which a stone of the mill can leave it.
Bitboard Abseits(int p, Bitboard linie) {
    return kNachbarMaske[p - 1] & ~linie;
}

// A line counts as open for Z when S has no stone on it and each of its empty points has a Z stone
// beside it off the line. With Z on a1, d1 and g4, the line a1 d1 g1 lacks only g1, which g4
// feeds, so the result is 0x000001.
uint32_t OffeneZarken(Bitboard Z, Bitboard S) {
    uint32_t c[3] = {0, 0, 0};
    for (Bitboard linie : kZarken) {
        if (linie & S) continue;
        int eigene = 0;
        bool gespeist = true;
        for (int p = 1; p <= 24; ++p) {
            if (!(linie & PunktMaske(p))) continue;
            if (Hat(Z, p))
                ++eigene;
            else if (!(Abseits(p, linie) & Z))
                gespeist = false;
        }
        // A closed mill must be skipped here, also because three own stones would make the index
        // below negative.
        if (!gespeist || eigene == 3) continue;
        // Two own stones go to byte 0, one to byte 1 and none to byte 2, so the byte number is the
        // count of empty points less one.
        ++c[2 - eigene];
    }
    return c[0] | c[1] << 8 | c[2] << 16;
}

// Sorts each closed mill of Z into exactly one class: guarded in byte 0, unguarded in byte 1,
// double in byte 2. The double test comes first and ends the work on that mill, so a double mill
// is never also counted as guarded or unguarded.
uint32_t GeschlosseneZarken(Bitboard Z, Bitboard S) {
    uint32_t bewacht = 0, unbewacht = 0, zwick = 0;
    for (Bitboard linie : kZarken) {
        if ((Z & linie) != linie) continue;
        bool doppelt = false;
        for (int p = 1; p <= 24; ++p) {
            if (!(linie & PunktMaske(p))) continue;
            for (int n = 1; n <= 24; ++n) {
                if (!(Abseits(p, linie) & PunktMaske(n)) || Hat(Z | S, n)) continue;
                for (Bitboard andere : kZarken) {
                    // The stone leaves p when it steps to n, so a second line that runs through p
                    // cannot be closed by that step. With Z on a1, d1, g1 and a7, stepping from a1
                    // to a4 leaves a7 a4 a1 without its a1.
                    if (!(andere & PunktMaske(n)) || (andere & PunktMaske(p))) continue;
                    Bitboard rest = andere & ~PunktMaske(n);
                    // With Z on a1, d1, g1, b4 and c4, the step from a1 to the empty a4 completes
                    // a4 b4 c4. One such step is enough, and further ones do not raise the count.
                    if ((Z & rest) == rest) doppelt = true;
                }
            }
        }
        if (doppelt) {
            ++zwick;
            continue;
        }
        bool gehalten = true;
        for (int p = 1; p <= 24; ++p) {
            if (!(linie & PunktMaske(p))) continue;
            Bitboard ab = Abseits(p, linie);
            // A point with a single exit is held when any stone stands there. With two exits it is
            // held by one S stone on either, even if the other is empty, or by Z stones on both;
            // one Z stone beside an empty exit does not hold it. The mill is guarded only if all
            // three of its points are held.
            if (Anzahl(ab) == 1)
                gehalten = gehalten && (ab & (Z | S));
            else
                gehalten = gehalten && ((ab & S) || (ab & Z) == ab);
        }
        if (gehalten)
            ++bewacht;
        else
            ++unbewacht;
    }
    return bewacht | unbewacht << 8 | zwick << 16;
}

// Adds a mobility term, scaled by the ratio of free neighbours per stone, and a position term,
// each with its own switch. The random test compares the result bit by bit, so the order of the
// floating-point steps matters here: regrouping them can change the last bit.
double ZugBewertung(Bitboard Z, Bitboard S, const Gewichte& g) {
    double r = 0;
    if (g.CBMobil) {
        uint32_t c = Mobilitaet(Z, S);
        int mobS = c & 0xFF, mobZ = (c >> 8) & 0xFF, anzS = (c >> 16) & 0xF, anzZ = (c >> 20) & 0xF;
        int pos = int8_t(c >> 24);
        // The stone counts are divisors, and with no free neighbour on either side e + f would be
        // 0. In these cases only the position term is left.
        if ((mobZ > 0 || mobS > 0) && anzZ > 0 && anzS > 0) {
            double e = double(mobZ) / anzZ;
            double f = double(mobS) / anzS;
            // The quotient lies between -1 and 1, so this term never exceeds WertMobil in size. It
            // reaches the bound when one side alone is blocked.
            r = (e - f) / (e + f) * g.WertMobil;
        }
        if (g.CBPosition) return r + pos * g.WertPosition;
        return r;
    }
    if (g.CBPosition) return Positionswert(Z, S) * g.WertPosition;
    return 0;
}

// Takes the same byte out of two packed words and gives the signed difference, so a lead of S
// comes out negative.
int Diff(uint32_t a, uint32_t b, int byte) {
    return int((a >> (8 * byte)) & 0xFF) - int((b >> (8 * byte)) & 0xFF);
}

// Compares each count of Z with the same count of S. A virtual ply weighs open lines only, with
// weights of its own; a real one adds the closed mills.
double EndBewertung(Bitboard Z, Bitboard S, bool virtuell, const Gewichte& g) {
    if (!g.CBMuster) return 0;
    uint32_t a = OffeneZarken(Z, S), b = OffeneZarken(S, Z);
    if (virtuell)
        return Diff(a, b, 0) * g.WertVirtOffen1 + Diff(a, b, 1) * g.WertVirtOffen2 +
               Diff(a, b, 2) * g.WertVirtOffen3;
    uint32_t gz = GeschlosseneZarken(Z, S), hs = GeschlosseneZarken(S, Z);
    return Diff(a, b, 0) * g.WertRealOffen1 + Diff(a, b, 1) * g.WertRealOffen2 +
           Diff(a, b, 2) * g.WertRealOffen3 + Diff(gz, hs, 0) * g.WertZarkeBewacht +
           Diff(gz, hs, 1) * g.WertZarkeUnbewacht + Diff(gz, hs, 2) * g.WertZwickzarke;
}

} // namespace ref

// Makes the comparison stricter than == on doubles: 0.0 and -0.0 differ here, and a NaN equals
// itself if its bits are the same.
uint64_t Bits(double d) {
    return std::bit_cast<uint64_t>(d);
}

// A table row: the stones of both sides in notation and the packed word expected for Z.
struct Stellung {
    const char* name;
    const char* z;
    const char* s;
    uint32_t erwartet;
};

} // namespace

TEST(GeschlosseneZarken, ClassifiesMillsAsGuardedUnguardedOrDouble) {
    const Stellung faelle[] = {
        {"outer mill with free exits", "a1 d1 g1", "", 0x000100},
        {"outer mill boxed in by S", "a1 d1 g1", "a4 d2 g4", 0x000001},
        {"a1 can step to a4 and close a4 b4 c4", "a1 d1 g1 b4 c4", "", 0x010000},
        {"S on a4 spoils the double mill", "a1 d1 g1 b4 c4", "a4", 0x000100},
        {"a7 a4 a1 runs through a1 itself: no double mill", "a1 d1 g1 a7", "", 0x000100},
        {"middle mill, S on d1, b4 f4 held", "b2 d2 f2 b4 f4", "d1", 0x000001},
        {"middle mill, d1 and d3 free", "b2 d2 f2", "b4 f4", 0x000100},
        {"d2 held by Z on d1 and d3; spoke mill open at a1", "b2 d2 f2 d1 d3", "b4 f4", 0x000101},
        {"d2 beside one Z stone and one empty point is not held", "b2 d2 f2 d1", "b4 f4", 0x000100},
        {"spoke mill: d1 steps to a1 closing a7 a4 a1", "d1 d2 d3 a7 a4", "", 0x010000},
        {"wrapping inner mill with free exits", "c5 c4 c3", "", 0x000100},
        {"wrapping inner mill boxed in", "c5 c4 c3", "d5 b4 d3", 0x000001},
        {"only S has a mill", "", "a1 d1 g1", 0x000000},
    };
    for (const Stellung& f : faelle) {
        Bitboard Z = Punkte(f.z), S = Punkte(f.s);
        EXPECT_EQ(GeschlosseneZarken(Z, S), f.erwartet) << f.name;
        // The reference has to meet the same hand-worked value, so an error shared by both
        // readings cannot hide behind their agreement.
        EXPECT_EQ(ref::GeschlosseneZarken(Z, S), f.erwartet) << f.name << " (reference)";
    }
}

TEST(OffeneZarken, CountsLinesWhoseEmptyPointsAreFed) {
    const Stellung faelle[] = {
        {"a1 d1, g1 fed from g4: singly open", "a1 d1 g4", "", 0x000001},
        {"a1 d1, g1 not fed", "a1 d1", "", 0x000000},
        {"S elsewhere changes nothing", "a1 d1 g4", "c5", 0x000001},
        {"S on the line removes it", "a1 d1 g4", "g1", 0x000000},
        {"d3 own, c3 and e3 fed: doubly open", "d3 c4 e4", "", 0x000100},
        {"c3 d3 e3 all empty and fed: triply open", "c4 d2 e4", "", 0x010000},
        {"a closed mill is not open", "a1 d1 g1", "", 0x000000},
    };
    for (const Stellung& f : faelle) {
        Bitboard Z = Punkte(f.z), S = Punkte(f.s);
        EXPECT_EQ(OffeneZarken(Z, S), f.erwartet) << f.name;
        EXPECT_EQ(ref::OffeneZarken(Z, S), f.erwartet) << f.name << " (reference)";
    }
}

TEST(Mobilitaet, PacksMobilityCountsAndPositionScore) {
    // d2 has four free neighbours, a1 two; d2 is a middle-ring side middle (+2).
    EXPECT_EQ(Mobilitaet(Punkte("d2"), Punkte("a1")),
              2u | 4u << 8 | 1u << 16 | 1u << 20 | 2u << 24);
    // A negative position score is a signed byte: S on d2 and b4 gives -4.
    uint32_t c = Mobilitaet(Punkte("a1"), Punkte("d2 b4"));
    EXPECT_EQ(int8_t(c >> 24), -4);
    EXPECT_EQ((c >> 16) & 0xFF, 0x12u); // 1 Z stone, 2 S stones
    // Z's a1 is blocked by d1 and a4 of S.
    EXPECT_EQ((Mobilitaet(Punkte("a1"), Punkte("d1 a4")) >> 8) & 0xFF, 0u);
}

TEST(Positionswert, NineStonesOnSideMiddlesScoreTen) {
    // Eight side middles of the outer and inner ring give 8, and d2 on the middle ring adds 2.
    Bitboard Z = Punkte("d1 g4 d7 a4 d3 e4 d5 c4 d2");
    EXPECT_EQ(Positionswert(Z, 0), 10);
    EXPECT_EQ(Positionswert(0, Z), -10);
    // Four stones at 2 points balance eight stones at 1 point.
    EXPECT_EQ(Positionswert(Punkte("d2 f4 d6 b4"), Punkte("d1 g4 d7 a4 d3 e4 d5 c4")), 0);
    EXPECT_EQ(int8_t(Mobilitaet(Z, 0) >> 24), 10);
}

TEST(ZugBewertung, CombinesMobilityRatioAndPositionBySwitches) {
    struct Fall {
        const char* name;
        const char* z;
        const char* s;
        bool mobil, position;
        double erwartet;
    };
    // d2 against a1: mobility 4/1 against 2/1 gives (4-2)/(4+2) * 1500 = 500, position +2.
    const Fall faelle[] = {
        {"both terms", "d2", "a1", true, true, 700},
        {"mobility only", "d2", "a1", true, false, 500},
        {"position only", "d2", "a1", false, true, 200},
        {"nothing", "d2", "a1", false, false, 0},
        {"S without stones: position term only", "d2", "", true, true, 200},
        {"Z without stones: position term only", "", "d2", true, true, -200},
        {"nine stones on side middles", "d1 g4 d7 a4 d3 e4 d5 c4 d2", "", true, true, 1000},
        {"Z blocked: mobility term at its bound", "a1 g1", "d1 a4 g4", true, true, -1800},
        {"full board: nobody moves, no mobility term", "a1 d1 g1 g4 g7 d7 a7 a4 b2 f2 f6 b6",
         "d2 f4 d6 b4 c3 d3 e3 e4 e5 d5 c5 c4", true, true, -800},
    };
    for (const Fall& f : faelle) {
        // Default weights are used, and the table rests on them: 1500 for mobility and 100 for
        // position. In the blocked case Z has no free neighbour, so mobility gives -1500, and
        // three S stones on side middles add -300, which makes -1800.
        Gewichte g;
        g.CBMobil = f.mobil;
        g.CBPosition = f.position;
        EXPECT_DOUBLE_EQ(ZugBewertung(Punkte(f.z), Punkte(f.s), g), f.erwartet) << f.name;
    }
}

TEST(EndBewertung, WeighsOpenAndClosedMillsByPlyKind) {
    struct Fall {
        const char* name;
        const char* z;
        const char* s;
        double real, virtuell;
    };
    const Fall faelle[] = {
        {"one unguarded mill", "a1 d1 g1", "", 3000, 0},
        {"one singly open line", "a1 d1 g4", "", 3500, 1500},
        {"the opponent's unguarded mill", "", "a1 d1 g1", -3000, 0},
        // a4 b4 c4 is also singly open: a4 is fed from a1.
        {"a double mill", "a1 d1 g1 b4 c4", "", 8500, 1500},
    };
    for (const Fall& f : faelle) {
        // Here too the expected values come from the default weights. The double mill scores 5000
        // and its open line a4 b4 c4 3500, together 8500 on a real ply; on a virtual ply only the
        // line counts, with 1500.
        Gewichte g;
        Bitboard Z = Punkte(f.z), S = Punkte(f.s);
        EXPECT_EQ(EndBewertung(Z, S, false, g), f.real) << f.name;
        EXPECT_EQ(EndBewertung(Z, S, true, g), f.virtuell) << f.name;
        g.CBMuster = false;
        EXPECT_EQ(EndBewertung(Z, S, false, g), 0.0) << f.name;
        EXPECT_EQ(EndBewertung(Z, S, true, g), 0.0) << f.name;
    }
}

// Random positions with disjoint sides, from sparse to crowded, with random weights and
// switches: every packed word must equal the point-by-point reading, every valuation
// must have the same bits, and swapping the sides must negate both valuations.
TEST(Evaluation, MatchesPointByPointReadingOnRandomPositions) {
    // The seed is fixed, so a failing position comes up again on the next run with the same
    // standard library.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> dichte(0.0, 0.5);
    std::uniform_real_distribution<double> gewicht(-6000.0, 6000.0);
    std::uniform_real_distribution<double> zufall(0.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        const double pz = dichte(rng), ps = dichte(rng);
        Bitboard Z = 0, S = 0;
        for (int p = 1; p <= 24; ++p) {
            // A single draw decides each point, so the sides cannot overlap. Both densities stay
            // below 0.5, so their sum stays below 1; a draw above that sum leaves the point empty.
            double r = zufall(rng);
            if (r < pz)
                Z |= PunktMaske(p);
            else if (r < pz + ps)
                S |= PunktMaske(p);
        }
        Gewichte g;
        for (double* w :
             {&g.WertPosition, &g.WertMobil, &g.WertVirtOffen1, &g.WertVirtOffen2,
              &g.WertVirtOffen3, &g.WertRealOffen1, &g.WertRealOffen2, &g.WertRealOffen3,
              &g.WertZwickzarke, &g.WertZarkeUnbewacht, &g.WertZarkeBewacht})
            *w = gewicht(rng);
        // The switches are mostly on, so that the terms are well exercised, but each is off often
        // enough to test its absence.
        g.CBMobil = zufall(rng) < 0.8;
        g.CBPosition = zufall(rng) < 0.8;
        g.CBMuster = zufall(rng) < 0.9;

        // Adds both bitboards in hex to any failure message in this round, which is enough to
        // rebuild the position.
        SCOPED_TRACE(::testing::Message() << std::hex << "Z=0x" << Z << " S=0x" << S);
        ASSERT_EQ(Positionswert(Z, S), ref::Positionswert(Z, S));
        ASSERT_EQ(Mobilitaet(Z, S), ref::Mobilitaet(Z, S));
        ASSERT_EQ(OffeneZarken(Z, S), ref::OffeneZarken(Z, S));
        ASSERT_EQ(GeschlosseneZarken(Z, S), ref::GeschlosseneZarken(Z, S));
        const double zb = ZugBewertung(Z, S, g);
        ASSERT_EQ(Bits(zb), Bits(ref::ZugBewertung(Z, S, g)));
        for (bool virtuell : {false, true}) {
            const double eb = EndBewertung(Z, S, virtuell, g);
            ASSERT_EQ(Bits(eb), Bits(ref::EndBewertung(Z, S, virtuell, g))) << virtuell;
            // This compares by value, not by bits, because negating a zero result gives -0.0,
            // which equals 0.0 but has other bits.
            ASSERT_EQ(EndBewertung(S, Z, virtuell, g), -eb) << virtuell;
        }
        ASSERT_EQ(ZugBewertung(S, Z, g), -zb);
    }
}
