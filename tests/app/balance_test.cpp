// The "Balance" page: weights taken over in the German number format, bad input
// restored, the factor's range, and the defaults.
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

// Each row types a text, presses the button and then checks both sides: the text left in the field
// and the weight the engine now holds. The button must be on only between the typing and the
// click.
TEST_F(Fenster, BalanceTakesOverWeightsAndRestoresBadInput) {
    BalancePage* b = f->Balanceseite;
    Gewichte& g = f->engine().Einstellungen.gewichte;
    EXPECT_EQ(b->EDZugFaktor->text(), QStringLiteral("0,97"));
    EXPECT_FALSE(b->UebernehmenBut->isEnabled());

    struct Fall {
        QLineEdit* feld;
        QString eingabe;
        QString danach; // the field after "Punktwerte übernehmen"
        double* gewicht;
        double wert;
    };
    // The rows share one page and run in order. "0,5" is stored first, yet the refused "1,5" after
    // it gives 0,97 and not 0,5, so bad input brings back the default rather than the last
    // accepted value. The factor is shown positive and held negated: "0,5" becomes -0.5.
    const Fall faelle[] = {
        {b->EDCMobil, "1234,5", "1234,5", &g.WertMobil, 1234.5},
        {b->EDCPosition, "abc", "100", &g.WertPosition, 100},
        {b->EDCZarkeZwk, "", "5000", &g.WertZwickzarke, 5000},
        {b->EDZugFaktor, "0,5", "0,5", &g.Schwaechungsfaktor, -0.5},
        {b->EDZugFaktor, "1,5", "0,97", &g.Schwaechungsfaktor, -0.97},
        {b->EDZugFaktor, "-0,1", "0,97", &g.Schwaechungsfaktor, -0.97},
        {b->EDZugFaktor, "x", "0,97", &g.Schwaechungsfaktor, -0.97},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe.toStdString());
        fall.feld->setText(fall.eingabe);
        EXPECT_TRUE(b->UebernehmenBut->isEnabled());
        b->UebernehmenBut->click();
        EXPECT_EQ(fall.feld->text(), fall.danach);
        EXPECT_DOUBLE_EQ(*fall.gewicht, fall.wert);
        EXPECT_FALSE(b->UebernehmenBut->isEnabled());
    }
}

TEST_F(Fenster, BalanceResetRestoresDefaultsAndSwitchesActAtOnce) {
    BalancePage* b = f->Balanceseite;
    Gewichte& g = f->engine().Einstellungen.gewichte;
    b->CBMobil->click();
    EXPECT_FALSE(g.CBMobil); // no "Punktwerte übernehmen" needed
    b->EDPunktWert->setText(QStringLiteral("7"));
    b->EDZugFaktor->setText(QStringLiteral("0,2"));
    b->UebernehmenBut->click();
    // The changed weight must have arrived first, or the reset below would have nothing to undo
    // and would pass regardless.
    ASSERT_EQ(g.WertZarke, 7);

    b->StandardBut->click();
    // A default-constructed Gewichte supplies the expected numbers; only the two field texts below
    // repeat them by hand.
    const Gewichte standard;
    EXPECT_EQ(g.WertZarke, standard.WertZarke);
    EXPECT_EQ(g.Schwaechungsfaktor, standard.Schwaechungsfaktor);
    EXPECT_TRUE(g.CBMobil);
    EXPECT_TRUE(b->CBMobil->isChecked());
    EXPECT_EQ(b->EDPunktWert->text(), QStringLiteral("10000"));
    EXPECT_EQ(b->EDZugFaktor->text(), QStringLiteral("0,97"));
    EXPECT_FALSE(b->UebernehmenBut->isEnabled());
}
