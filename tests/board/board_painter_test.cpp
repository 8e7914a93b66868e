#include <gtest/gtest.h>

#include "board/qt/board_painter.h"
#include "board/qt/stone_images.h"

using namespace orvane;

namespace {

constexpr Bitboard P(int punkt) {
    return PunktMaske(punkt);
}

struct Leinwand {
    TBrettClass brett;
    QImage bild{1000, 600, QImage::Format_RGB32};
    ZeichenOptionen opt;
    Leinwand() {
        brett.CanvasRect = {0, 0, 1000, 600};
        brett.ZarkeKoordinaten();
        opt.Holz = false;
        opt.Notation = false;
    }
    void ZeichneZug() { BrettZeichner(brett, bild, opt).ZeichneZug(); }
    QColor Pixel(Punkt p) const { return bild.pixelColor(p.x, p.y); }
    QColor Mitte(const Rechteck& r) const {
        return bild.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

// White placed on d1 and a1, black on b4; white just placed a1 (white made the last move).
TZug WeissHatGesetzt() {
    TZug z{};
    z.NachPosition = P(1);
    TBrett& b = z.BrettNachZug;
    b.SteineZiehend = P(1) | P(2);
    b.SteineStehend = P(16);
    b.AlleSteine = b.SteineZiehend | b.SteineStehend;
    b.SteineAnzahlZiehend = b.GesetzteSteineZiehend = 2;
    b.SteineAnzahlStehend = b.GesetzteSteineStehend = 1;
    return z;
}

} // namespace

TEST(BoardPainting, StonesTraysAndLastPlacementAtTheirPoints) {
    Leinwand l;
    l.brett.MovesZug_1 = WeissHatGesetzt();
    l.brett.MovesFarbe_1 = TFarbe::clWeiss;
    l.brett.EDAblgWeissCnt = 7;
    l.brett.EDAblgSchwarzCnt = 8;
    l.ZeichneZug();

    EXPECT_EQ(l.Pixel(l.brett.GitterPunkte[1]), QColor(Qt::white));
    EXPECT_EQ(l.Pixel(l.brett.GitterPunkte[2]), QColor(Qt::white));
    EXPECT_EQ(l.Pixel(l.brett.GitterPunkte[16]), QColor(Qt::black));
    // An empty point shows the crossing lines; beside them the cream background.
    EXPECT_EQ(l.Pixel(l.brett.GitterPunkte[5]), QColor(Qt::black));
    const Rechteck hg5 = l.brett.HinterGrund[5];
    EXPECT_EQ(l.Pixel({hg5.left + 2, hg5.bottom - 2}), brettfarbe::Creme);
    // The square of the last placement (a1) is silver outside the stone.
    const Rechteck hg1 = l.brett.HinterGrund[1];
    EXPECT_EQ(l.Pixel({hg1.right - 2, hg1.bottom - 2}), brettfarbe::Silber);
    // Trays filled from the bottom: 7 white, 8 black.
    EXPECT_EQ(l.Mitte(l.brett.AblageWeiss[7]), QColor(Qt::white));
    EXPECT_EQ(l.Mitte(l.brett.AblageWeiss[8]), brettfarbe::Creme);
    EXPECT_EQ(l.Mitte(l.brett.AblageSchwarz[8]), QColor(Qt::black));
    EXPECT_EQ(l.Mitte(l.brett.AblageSchwarz[9]), brettfarbe::Creme);
}

TEST(BoardPainting, CapturedStonesAreCrossedOutAtTheTopOfTheOpponentsTray) {
    Leinwand l;
    TZug z = WeissHatGesetzt();
    z.BrettNachZug.VerloreneSteineStehend = 2; // black lost two stones
    l.brett.MovesZug_1 = z;
    l.brett.MovesFarbe_1 = TFarbe::clWeiss;
    l.brett.EDAblgWeissCnt = 0;
    l.ZeichneZug();
    for (int slot : {9, 8}) {
        const Rechteck r = l.brett.AblageWeiss[slot];
        EXPECT_EQ(l.Mitte(r), brettfarbe::Grau) << slot; // centre of the grey cross
        EXPECT_EQ(l.Pixel({r.left + r.Breite() / 2, r.top + r.Hoehe() / 2 - r.Hoehe() / 6}),
                  QColor(Qt::black))
            << slot; // the black stone between the cross's arms
    }
    EXPECT_EQ(l.Mitte(l.brett.AblageWeiss[7]), brettfarbe::Creme);
}

TEST(BoardPainting, LastMoveArrowAndRemovedStoneCross) {
    Leinwand l;
    TZug z{};
    z.VonPosition = P(3);
    z.NachPosition = P(4);
    z.ErgibtZarke = true;
    z.EntfStein = P(8);
    z.BrettNachZug.SpielPhaseZiehend = TSpielPhase::spZiehen;
    z.BrettNachZug.SteineZiehend = P(4);
    l.brett.MovesZug_1 = z;
    l.ZeichneZug();
    // The lime arrow runs along the line between g1 and g4, beside the line itself.
    const Punkt g1 = l.brett.GitterPunkte[3], g4 = l.brett.GitterPunkte[4];
    EXPECT_EQ(l.Pixel({g1.x + 6, (g1.y + g4.y) / 2}), brettfarbe::Lime);
    EXPECT_EQ(l.Mitte(l.brett.VorderGrund[8]), brettfarbe::Grau);
}

TEST(BoardPainting, PendingRemovalHighlightsThePlayedPointAndRemovableStones) {
    Leinwand l;
    l.brett.EDInit = true;
    l.brett.EDZarke = true;
    l.brett.EDNach = P(3);
    l.brett.EDSteine = P(16) | P(20);
    l.ZeichneZug();
    auto ecke = [&](int punkt) {
        const Rechteck r = l.brett.HinterGrund[punkt];
        return l.Pixel({r.left + 2, r.top + 2});
    };
    EXPECT_EQ(ecke(3), brettfarbe::Gelb);
    EXPECT_EQ(ecke(16), brettfarbe::Lime);
    EXPECT_EQ(ecke(20), brettfarbe::Lime);
    EXPECT_EQ(ecke(12), brettfarbe::Creme);
}

TEST(BoardPainting, WoodenStonesAreDrawnInTheirSquares) {
    Leinwand l;
    const SteinBilder bilder = ErzeugeHolzsteine(64);
    l.opt.Holz = true;
    l.opt.SteinWeiss = &bilder.Weiss;
    l.opt.SteinSchwarz = &bilder.Schwarz;
    l.brett.MovesZug_1 = WeissHatGesetzt();
    l.brett.MovesFarbe_1 = TFarbe::clWeiss;
    l.ZeichneZug();
    const QColor weiss = l.Pixel(l.brett.GitterPunkte[2]);
    const QColor schwarz = l.Pixel(l.brett.GitterPunkte[16]);
    EXPECT_GT(weiss.lightness(), 150);
    EXPECT_LT(schwarz.lightness(), 100);
    // Corners of the stone square stay transparent and show the board.
    const Rechteck vg = l.brett.VorderGrund[16];
    EXPECT_EQ(l.Pixel({vg.left + 1, vg.top + 1}), brettfarbe::Creme);
}
