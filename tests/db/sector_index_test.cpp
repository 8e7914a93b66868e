// The database's index: symmetric positions share one index, every used index gives back
// its position, and the used indices are exactly one per class of symmetric positions.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/symmetry.h"
#include "db/sector_index.h"
#include "db/units.h"

using namespace orvane;
using namespace orvane::db;

namespace {

// The 16 symmetries as the board's own transforms compose them (core/symmetry.h).
Bitboard Bild(int k, Bitboard m) {
    return Symmetrie(m, k & 3, (k & 8) != 0, (k & 4) != 0);
}

TEST(SektorIndex, SymmetriesAreThoseOfTheBoardAndKeepMillsAndNeighbours) {
    std::set<Bitboard> bilder;
    const Bitboard probe = PunktMaske(1) | PunktMaske(2) | PunktMaske(11) | PunktMaske(20);
    for (int k = 0; k < kSymmetrien; ++k) {
        bilder.insert(Abbilden(k, probe));
        for (Bitboard z : kZarken)
            EXPECT_NE(std::find(kZarken.begin(), kZarken.end(), Abbilden(k, z)), kZarken.end());
        for (int p = 1; p <= kPunkte; ++p)
            EXPECT_EQ(Abbilden(k, NachbarnVon(PunktMaske(p))),
                      NachbarnVon(Abbilden(k, PunktMaske(p))));
    }
    EXPECT_EQ(bilder.size(), 16u) << "sixteen different images of an asymmetric set";
    // The same group as the board's transforms.
    std::set<Bitboard> andere;
    for (int k = 0; k < kSymmetrien; ++k)
        andere.insert(Bild(k, probe));
    EXPECT_EQ(bilder, andere);
}

TEST(SektorIndex, OneUsedIndexPerClassOfSymmetricPositions) {
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{3, 3}, {3, 4}, {4, 3}}) {
        const SektorIndex& ix = SektorIndex::Von(a, b);
        std::set<std::pair<Bitboard, Bitboard>> klassen;
        uint64_t benutzt = 0;
        for (uint64_t i = 0; i < ix.Anzahl(); ++i) {
            Bitboard z, s;
            ix.Stellung(i, z, s);
            ASSERT_EQ(Anzahl(z), a);
            ASSERT_EQ(Anzahl(s), b);
            ASSERT_EQ(z & s, 0);
            if (!ix.IstKanonisch(i)) continue;
            ++benutzt;
            ASSERT_EQ(ix.Index(z, s), i);
            // Every image of the position has the same index; the smallest image names
            // the class.
            std::pair<Bitboard, Bitboard> klein{z, s};
            for (int k = 0; k < kSymmetrien; ++k) {
                const Bitboard zk = Bild(k, z), sk = Bild(k, s);
                ASSERT_EQ(ix.Index(zk, sk), i) << "symmetry " << k;
                klein = std::min(klein, std::make_pair(zk, sk));
            }
            klassen.insert(klein);
        }
        EXPECT_EQ(klassen.size(), benutzt) << a << " against " << b;
        // Symmetric sets of z are common among three or four stones: a fifth of these
        // sectors' indices stay unused (far fewer in the large sectors).
        EXPECT_LT(ix.Anzahl() - benutzt, ix.Anzahl() / 4);
    }
}

TEST(Einheiten, EachUnitComesAfterTheUnitsItNeeds) {
    const std::vector<Einheit> alle = AlleEinheiten();
    EXPECT_EQ(alle.size(), 28u);
    for (std::size_t i = 0; i < alle.size(); ++i)
        for (const Einheit& u : Braucht(alle[i])) {
            const auto wo = std::find(alle.begin(), alle.end(), u);
            ASSERT_NE(wo, alle.end());
            EXPECT_LT(std::size_t(wo - alle.begin()), i) << alle[i].Name() << " needs " << u.Name();
        }
    EXPECT_TRUE(Braucht({3, 3}).empty());
    EXPECT_EQ(Braucht({4, 4}), (std::vector<Einheit>{{3, 4}}));
    EXPECT_EQ(Braucht({4, 6}), (std::vector<Einheit>{{3, 6}, {4, 5}}));
    // The largest unit as the design counts it: about 1.08 billion positions.
    EXPECT_NEAR(double(Einheit{7, 8}.Positionen()), 1.08e9, 0.03e9);
}

} // namespace
