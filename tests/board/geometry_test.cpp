#include <gtest/gtest.h>

#include "board/geometry.h"

using namespace orvane;

namespace {

BrettGeometrie Geometrie(int breite, int hoehe) {
    BrettGeometrie g;
    g.CanvasRect = {0, 0, breite, hoehe};
    g.ZarkeKoordinaten();
    return g;
}

} // namespace

TEST(BoardGeometry, BoardSquareByCanvasShape) {
    struct Fall {
        int breite, hoehe;
        Rechteck quadrat;
    };
    const Fall faelle[] = {
        {1000, 600, {200, 0, 800, 600}},  // wide: full height, centred
        {900, 800, {150, 100, 750, 700}}, // narrow: side round(900 / 1.5) = 600
        {900, 600, {150, 0, 750, 600}},   // ratio exactly 1.5 takes the narrow rule
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << "x" << f.hoehe);
        EXPECT_EQ(Geometrie(f.breite, f.hoehe).ZarkeRectA, f.quadrat);
    }
}

TEST(BoardGeometry, RingsStonesAndTraysOfASixHundredPixelSquare) {
    const BrettGeometrie g = Geometrie(1000, 600);
    const Punkt M = g.MittelPunkt;
    ASSERT_EQ(M, (Punkt{500, 300}));
    // Point 1 is the lower-left corner of each ring; 300 × 0.525 rounds to the even 158.
    EXPECT_EQ(g.GitterPunkte[1], (Punkt{M.x - 240, M.y + 240}));
    EXPECT_EQ(g.GitterPunkte[9], (Punkt{M.x - 158, M.y + 158}));
    EXPECT_EQ(g.GitterPunkte[17], (Punkt{M.x - 75, M.y + 75}));
    EXPECT_EQ(g.GitterPunkte[4], (Punkt{M.x + 240, M.y}));  // g4
    EXPECT_EQ(g.GitterPunkte[14], (Punkt{M.x, M.y - 158})); // d6
    EXPECT_EQ(g.GitterPunkte[24], (Punkt{M.x - 75, M.y}));  // c4
    EXPECT_EQ(g.VorderGrund[5], (Rechteck{M.x + 210, M.y - 270, M.x + 270, M.y - 210}));
    EXPECT_EQ(g.EDGitterX, 30);
    EXPECT_EQ(g.Gitter[1], (Rechteck{256, 536, 264, 544}));
    // Trays: 60 wide, 30 away from the square, slot 9 at the top and slot 1 at the bottom.
    EXPECT_EQ(g.AblageWeiss[9], (Rechteck{110, 30, 170, 90}));
    EXPECT_EQ(g.AblageSchwarz[9], (Rechteck{830, 30, 890, 90}));
    EXPECT_EQ(g.AblageWeiss[1], (Rechteck{110, 510, 170, 570}));
    EXPECT_EQ(g.AblageWeiss[5].top, 30 + 240); // round(540 × 4 / 9)
    // Notation anchors: a..g above and below, 7..1 left and right at 0.97 of the half side.
    EXPECT_EQ(g.Raster[1], (Punkt{260, 9}));
    EXPECT_EQ(g.Raster[14], (Punkt{740, 591}));
    EXPECT_EQ(g.Raster[15], (Punkt{209, 60}));
    EXPECT_EQ(g.Raster[28], (Punkt{791, 540}));
}

TEST(BoardGeometry, BackgroundSquaresAreClippedToTheInnerSquare) {
    const BrettGeometrie g = Geometrie(1000, 600);
    EXPECT_EQ(g.ZarkeRectI, (Rechteck{230, 30, 770, 570}));
    // Outer corner a7 at (260, 60): 36 each way, clipped on the left and top.
    EXPECT_EQ(g.HinterGrund[7], (Rechteck{230, 30, 296, 96}));
    EXPECT_EQ(g.HinterGrund[22], (Rechteck{464, 189, 536, 261})); // d5, not clipped
}

TEST(BoardGeometry, HitTestCountsBordersAndFindsNothingBesideThePoints) {
    const BrettGeometrie g = Geometrie(1000, 600);
    struct Fall {
        Punkt maus;
        int nr;
    };
    const Fall faelle[] = {
        {{260, 540}, 1},  {{296, 576}, 0},  {{296, 570}, 1}, // a1 clipped at the bottom
        {{464, 189}, 22}, {{536, 261}, 22}, {{463, 189}, 0}, {{500, 300}, 0}, {{0, 0}, 0},
    };
    for (const Fall& f : faelle) {
        int nr = -1;
        Bitboard maske = -1;
        g.BrettPosition(f.maus, nr, maske);
        EXPECT_EQ(nr, f.nr) << f.maus.x << "," << f.maus.y;
        EXPECT_EQ(maske, f.nr ? PunktMaske(f.nr) : 0);
    }
    EXPECT_EQ(g.GetPoint(0), (Punkt{-1, -1}));
    EXPECT_EQ(g.GetPoint(PunktMaske(3) | PunktMaske(20)), g.GitterPunkte[3]);
}

TEST(BoardGeometry, LinesJoinThePointSquares) {
    const BrettGeometrie g = Geometrie(1000, 600);
    const auto linien = g.GitterLinien();
    EXPECT_EQ(linien[0], (Rechteck{256, 536, 744, 544}));  // a1 - g1, horizontal
    EXPECT_EQ(linien[1], (Rechteck{736, 56, 744, 544}));   // g1 - g7, vertical
    EXPECT_EQ(linien[3], (Rechteck{256, 56, 264, 544}));   // a7 - a1
    EXPECT_EQ(linien[12], (Rechteck{496, 371, 504, 544})); // spoke d1 - d3
    EXPECT_EQ(linien[15], (Rechteck{256, 296, 429, 304})); // spoke a4 - c4
}

TEST(BoardGeometry, ArrowBetweenAdjacentOuterPoints) {
    const BrettGeometrie g = Geometrie(1000, 600);
    ASSERT_EQ(g.LinienHalbeDicke(), 4);
    const Punkt von = g.GitterPunkte[1], nach = g.GitterPunkte[2]; // a1 -> d1
    const auto p = g.PfeilPolygon(von, nach);
    ASSERT_TRUE(p.has_value());
    const auto& e = *p;
    EXPECT_EQ(e[0], nach);
    EXPECT_EQ(nach.x - e[1].x, 52); // head 52 long
    EXPECT_EQ(e[7].y - e[1].y, 40); // and 40 wide
    EXPECT_EQ(e[6].y - e[2].y, 14); // shaft 14 wide
    EXPECT_EQ(e[3], (Punkt{von.x, von.y - 7}));
    EXPECT_EQ(e[4], (Punkt{von.x + 11, von.y})); // tail notch 2.7 × 4 toward the tip
    EXPECT_EQ(e[5], (Punkt{von.x, von.y + 7}));
}

TEST(BoardGeometry, ShortArrowPullsItsTailOntoTheHeadBase) {
    const BrettGeometrie g = Geometrie(1000, 600);
    const auto p = g.PfeilPolygon({100, 100}, {120, 100});
    ASSERT_TRUE(p.has_value());
    const std::array<Punkt, 8> erwartet = {Punkt{120, 100}, {68, 80},  {68, 93},  {68, 93},
                                           {68, 100},       {68, 107}, {68, 107}, {68, 120}};
    EXPECT_EQ(*p, erwartet);
    EXPECT_FALSE(g.PfeilPolygon({300, 300}, {300, 300}).has_value());
}

TEST(BoardGeometry, CrossFillsItsRectangle) {
    const KreuzForm k = KreuzImRahmen({10, 20, 70, 80});
    EXPECT_EQ(k.StiftBreite, 3);
    EXPECT_EQ(k.Ecken[0], (Punkt{64, 20}));
    EXPECT_EQ(k.Ecken[3], (Punkt{46, 50}));
    EXPECT_EQ(k.Ecken[15], (Punkt{40, 44}));
    const KreuzForm winzig = KreuzImRahmen({0, 0, 4, 4});
    EXPECT_EQ(winzig.StiftBreite, 1);
    EXPECT_EQ(winzig.Ecken[1].x - winzig.Ecken[0].x, 1); // arm at least one pixel
}
