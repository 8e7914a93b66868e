/*
 * Checks turning the board: the moving side (Ziehend) and the standing side (Stehend) exchange
 * their fields, the new mover's phase follows from its stone counts, and the checking variant
 * reports counts that do not add up. Boards are filled by hand, so contradictory ones can be
 * tested too.
 */
#include <gtest/gtest.h>

#include "core/position.h"

using namespace orvane;

TEST(Umdrehen, DerivesPhasesByTheRule) {
    struct Fall {
        int gesetzt, aufBrett;
        TSpielPhase bisher, erwartet;
    };
    // Below 9 placed stones the phase is placing, whatever it was before: 8 placed with 3 on the
    // board gives spSetzen. With 9 placed, 3 on the board gives spSpringen and 4 gives spZiehen.
    const Fall faelle[] = {
        {9, 3, TSpielPhase::spZiehen, TSpielPhase::spSpringen},
        {9, 4, TSpielPhase::spSpringen, TSpielPhase::spZiehen},
        {8, 3, TSpielPhase::spZiehen, TSpielPhase::spSetzen},
        {8, 0, TSpielPhase::spSpringen, TSpielPhase::spSetzen},
        {9, 2, TSpielPhase::spSpringen, TSpielPhase::spSpringen}, // game over: kept
        {9, 2, TSpielPhase::spZiehen, TSpielPhase::spZiehen},
    };
    for (const Fall& f : faelle) {
        TBrett b{};
        // The side under test is the standing side before turning.
        b.GesetzteSteineStehend = f.gesetzt;
        b.SteineAnzahlStehend = f.aufBrett;
        b.SpielPhaseStehend = f.bisher;
        b.SpielPhaseZiehend = TSpielPhase::spSetzen;
        Umdrehen(b);
        EXPECT_EQ(b.SpielPhaseZiehend, f.erwartet) << f.gesetzt << "/" << f.aufBrett;
        EXPECT_EQ(b.GesetzteSteineZiehend, f.gesetzt);
        EXPECT_EQ(b.SteineAnzahlZiehend, f.aufBrett);
    }
}

TEST(Umdrehen, ExchangesEveryTwinAndReportsBrokenCounts) {
    TBrett b{};
    b.SteineZiehend = 0x7;
    b.SteineStehend = 0x100;
    b.AlleSteine = 0x107;
    b.SteineAnzahlZiehend = 3;
    b.GesetzteSteineZiehend = 4;
    b.VerloreneSteineZiehend = 1;
    b.SteineAnzahlStehend = 1;
    b.GesetzteSteineStehend = 3; // breach: 0 lost + 1 on board != 3
    SammelReporter rep;
    UmdrehenMitPruefung(b, rep);
    EXPECT_EQ(b.SteineZiehend, 0x100);
    EXPECT_EQ(b.SteineStehend, 0x7);
    EXPECT_EQ(b.AlleSteine, 0x107);
    EXPECT_EQ(b.VerloreneSteineStehend, 1);
    ASSERT_EQ(rep.meldungen.size(), 1u);
    EXPECT_EQ(rep.meldungen[0], "Plausifehler #01");

    // Now the side that moves after the next turn is sound, the other one is not.
    b.GesetzteSteineZiehend = 9;
    // 1 lost + 3 on the board = 4 keeps this side sound, while the mover has 0 + 1 against 9
    // placed. The breach now ends up on the standing side, hence #02 instead of #01.
    b.GesetzteSteineStehend = 4;
    rep.meldungen.clear();
    UmdrehenMitPruefung(b, rep);
    ASSERT_EQ(rep.meldungen.size(), 1u);
    EXPECT_EQ(rep.meldungen[0], "Plausifehler #02");
}

// The empty record counts as plausible because 0 lost + 0 on the board = 0 placed.
TEST(TZugRecord, ZeroFilledIsTheEmptyMove) {
    TZug z{};
    EXPECT_EQ(z.VonPosition, 0);
    EXPECT_EQ(z.NachPosition, 0);
    EXPECT_EQ(z.BrettNachZug.AlleSteine, 0);
    EXPECT_EQ(z.BrettNachZug.SpielPhaseZiehend, TSpielPhase::spSetzen);
    EXPECT_EQ(z.BrettNachZug.SpielPhaseStehend, TSpielPhase::spSetzen);
    EXPECT_EQ(z.Wertung.ZugResGesamt, TZugResZiehend::rsNIL);
    EXPECT_TRUE(IstPlausibel(z.BrettNachZug));
}
