/*
 * Pins the visible results of the benchmark: the text of the score, the position it starts from
 * and the total of moves its signature run generates. The first two are checked by plain calls
 * with fixed inputs, while the signature needs a whole engine and takes it from EngineTest. That
 * fixture also fails the test if the engine reports a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/benchmark.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

TEST(ScoreText, ShowsPercentAndMovesPerSecond) {
    struct Fall {
        uint64_t zuege;
        int64_t ms;
        const char* tausender;
        const char* text;
    };
    // The rate is moves * 1000 / ms, and 1,950,000 moves per second count as 100%. Both numbers
    // are rounded to the nearest: 50,000,000 moves in 5000 ms are 10,000,000 a second, or 512.8%,
    // shown as 513%; 1500 moves in 1001 ms are 1498.5, shown as 1.499. A time of 0 gives
    // "Undefined" instead of a division by zero.
    const std::vector<Fall> faelle = {
        {9750000, 5000, ".", "100% (1.950.000 Züge/Sek)"},
        {0, 0, ".", "Undefined"},
        {123, 0, ".", "Undefined"},
        {50000000, 5000, ",", "513% (10,000,000 Züge/Sek)"},
        {975, 1000, ".", "0% (975 Züge/Sek)"},
        {1950001, 1000, ".", "100% (1.950.001 Züge/Sek)"},
        {2925000, 1000, ".", "150% (2.925.000 Züge/Sek)"},
        {999999999, 1, ".", "51282051% (999.999.999.000 Züge/Sek)"},
        {1500, 1001, ".", "0% (1.499 Züge/Sek)"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ScoreText(f.zuege, f.ms, f.tausender), f.text);
}

TEST(BenchmarkZug, HoldsTheFixedPlacingPosition) {
    TZug start{};
    // Both fields start with values other than zero, to tell what is copied (Nr) from what is
    // reset (ZugOhneZarke).
    start.ZugOhneZarke = 17;
    start.Nr = 3;
    const TZug z = BenchmarkZug(start);
    const TBrett& b = z.BrettNachZug;
    EXPECT_EQ(z.Nr, 3) << "a copy of the start record";
    EXPECT_EQ(z.ZugOhneZarke, 0);
    EXPECT_EQ(b.SteineZiehend, Punkte("a1 g4 d7 d2 f6 b4 e4 c4"));
    EXPECT_EQ(b.SteineStehend, Punkte("d1 a7 a4 f2 f4 d6 c3 d3"));
    // Sixteen bits are set, eight for each side, so the two sets share no point.
    EXPECT_EQ(b.AlleSteine, 0x8BBEEB);
    EXPECT_TRUE(IstPlausibel(b));
    EXPECT_EQ(GeschlosseneZarkenMaske(b.SteineZiehend) | GeschlosseneZarkenMaske(b.SteineStehend),
              0);
    EXPECT_EQ(b.GesetzteSteineZiehend, 8);
    EXPECT_EQ(b.SpielPhaseStehend, TSpielPhase::spSetzen);
}

class Signatur : public EngineTest {};

// The number changes only when the behaviour of the search changes. A refactoring must
// leave it as it is; a deliberate change of behaviour updates it here.
TEST_F(Signatur, TotalOfGeneratedMovesIsPinned) {
    engine.Einstellungen.RemisGrenze = -1; // the run uses the defaults whatever is set
    engine.Einstellungen.CBVoll = true;
    engine.ErgebnisVorhanden = true;
    EXPECT_EQ(SignaturLauf(engine), 1305658u);
    EXPECT_EQ(engine.Einstellungen.RemisGrenze, -1) << "options are put back";
    EXPECT_TRUE(engine.Einstellungen.CBVoll);
    EXPECT_TRUE(engine.ErgebnisVorhanden);
}

} // namespace
