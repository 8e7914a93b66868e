// The options page's linked controls and what they change in the game and the engine.
#include "engine/strong/search.h"
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

// The link between the two depth fields is uneven: a depth set on the options page also puts the
// mode group back to entry 0, while one set on the play page is copied across and leaves the mode
// alone.
TEST_F(Fenster, DepthOnTheOptionsPageSwitchesTheTimeLimitOff) {
    OptionsPage* o = f->Optionsseite;
    PlayPage* p = f->Spielseite;
    o->AutoGroup->Eintrag(3)->click(); // "zehn Sekunden"
    EXPECT_EQ(p->DenktiefeLab->text(), QStringLiteral("Computer Denkzeit: 10 Sek."));
    // isHidden() reports the widget's own hide state, so the check holds whichever tab is in
    // front.
    EXPECT_TRUE(p->TiefeSE1->isHidden());

    // A spin box signals only a changed value, so 12 has to differ from the depth already shown.
    o->TiefeSE2->setValue(12);
    EXPECT_EQ(o->AutoGroup->ItemIndex(), 0);
    EXPECT_EQ(p->TiefeSE1->value(), 12);
    EXPECT_FALSE(p->TiefeSE1->isHidden());
    EXPECT_EQ(p->DenktiefeLab->text(), QStringLiteral("Denktiefe in Zügen:"));
    EXPECT_EQ(s().Optionen.Denktiefe, 12);
    EXPECT_EQ(s().Optionen.AutoGroupIndex, 0);

    o->AutoGroup->Eintrag(5)->click();
    p->TiefeSE1->setValue(7); // the play page's depth is copied, the mode kept
    EXPECT_EQ(o->TiefeSE2->value(), 7);
    EXPECT_EQ(o->AutoGroup->ItemIndex(), 5);
}

TEST_F(Fenster, DrawOptionSetsTheLimitOfMovesWithoutAMill) {
    const int erwartet[] = {-1, 40, 60, 100};
    // Counting down ends on entry 0, so -1 has to be written over the 40 that entry 1 left and
    // cannot be a leftover start value.
    for (int item = 3; item >= 0; --item) {
        f->Optionsseite->RemisGroup->Eintrag(item)->click();
        EXPECT_EQ(f->engine().Einstellungen.RemisGrenze, erwartet[item]) << item;
    }
}

TEST_F(Fenster, ThreadOptionFollowsTheNumberOfProcessors) {
    OptionsPage* o = f->Optionsseite;
    struct Fall {
        int prozessoren, arbeiter;
        QString eintrag;
    };
    // One processor gives 0 workers and leaves the entry with its general text, 4 give 4, and 200
    // are capped at 128.
    const Fall faelle[] = {
        {1, 0, QStringLiteral("Nutzung mehrerer CPUs/Threads")},
        {4, 4, QStringLiteral("Nutzung von 4 CPUs")},
        {200, 128, QStringLiteral("Nutzung von 128 CPUs")},
    };
    // All cases run on the same page, so each call also has to undo what the previous one enabled.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.prozessoren);
        EXPECT_EQ(o->CPUsEinrichten(fall.prozessoren), fall.arbeiter);
        const bool mehrere = fall.arbeiter > 0;
        EXPECT_EQ(o->CPURadio->isEnabled(), mehrere);
        EXPECT_EQ(o->CPURadio->ItemIndex(), mehrere ? 1 : 0);
        EXPECT_EQ(o->CPURadio->Eintrag(1)->text(), fall.eintrag);
        EXPECT_EQ(o->CPUSPE->isEnabled(), mehrere);
        // With 0 workers the disabled spin edit still holds 1, which keeps its range valid.
        EXPECT_EQ(o->CPUSPE->maximum(), std::max(1, fall.arbeiter));
        EXPECT_EQ(o->CPUSPE->value(), std::max(1, fall.arbeiter));
        EXPECT_EQ(s().Optionen.MehrereThreads, mehrere);
    }
    // The last case left the maximum at 128, so 3 and 5 are both accepted by the spin edit.
    o->CPUSPE->setValue(3);
    EXPECT_EQ(o->ArbeiterAnzahl, 3);
    EXPECT_EQ(o->CPURadio->Eintrag(1)->text(), QStringLiteral("Nutzung von 3 CPUs/Threads"));
    f->engine().SucheLaeuft = true; // a running search keeps its number of workers
    o->CPUSPE->setValue(5);
    // The flag was set by hand with no search behind it, so nothing else would clear it.
    f->engine().SucheLaeuft = false;
    EXPECT_EQ(o->ArbeiterAnzahl, 3);
}

TEST_F(Fenster, PlayerVersusPlayerShowsBothPlayerPanelsAndNeverLetsTheComputerMove) {
    PlayPage* p = f->Spielseite;
    // Starting from the options tab makes the jump to the play page visible.
    f->PageControl->setCurrentWidget(f->TabEinstellung);
    f->Optionsseite->SpVsSpCB->click();
    EXPECT_EQ(f->PageControl->currentWidget(), f->TabOben);
    EXPECT_FALSE(p->PanelSp1->isHidden());
    EXPECT_FALSE(p->PanelSp2->isHidden());
    EXPECT_TRUE(p->PanelComp->isHidden());
    EXPECT_TRUE(p->PanelSpieler->isHidden());
    EXPECT_TRUE(p->TiefeSE1->isHidden());
    EXPECT_EQ(p->TabObTitel->text(), QStringLiteral("Spieler gegen Spieler"));

    Klick("d1");
    Klick("b4"); // black, the side of the computer's colour, entered by a person
    ASSERT_EQ(s().SpielZuegeAnzahl, 2);
    // The record is counted from 1, and Spieler names the side, not who entered the move.
    EXPECT_EQ(s().SpielZuege[2].Spieler, TSpieler::csComputer);
    // Row 0 is the start position, so move k stands in row k.
    EXPECT_EQ(Zelle(1, 1), "S1: --- d1");
    EXPECT_EQ(Zelle(1, 2), "S2: --- b4");
}

TEST_F(Fenster, PagesThatChangeTheRulesAreHiddenWhileTheComputerThinks) {
    f->Spielseite->TiefeSE1->setValue(6);
    // The pump also runs while the board lists the legal moves, which hides nothing.
    bool verborgenMitStop = false;
    // The engine calls this during its work, which is the only time the hidden pages can be seen:
    // Klick returns after the answer, when they are back.
    f->engine().Pumpe = [&] {
        const bool verborgen = !f->PageControl->isTabVisible(f->SeitenIndex(f->TabEinstellung)) &&
                               !f->PageControl->isTabVisible(f->SeitenIndex(f->BalanceSheet)) &&
                               !f->PageControl->isTabVisible(f->SeitenIndex(f->SetTabSheet));
        // Collected with |= because later calls, such as those while legal moves are listed, would
        // overwrite a hit. Both conditions must hold in the same call.
        verborgenMitStop |= verborgen && f->Spielseite->StopSP->isEnabled();
        QApplication::processEvents();
    };
    Klick("d1");
    EXPECT_TRUE(verborgenMitStop);
    EXPECT_EQ(s().SpielZuegeAnzahl, 2);
    for (QWidget* seite : {f->TabEinstellung, f->BalanceSheet, f->SetTabSheet})
        EXPECT_TRUE(f->PageControl->isTabVisible(f->SeitenIndex(seite)));
    EXPECT_FALSE(f->Spielseite->StopSP->isEnabled());
}

TEST_F(Fenster, LibraryOptionsReachTheGame) {
    OptionsPage* o = f->Optionsseite;
    // The clicks below toggle, so they switch an option off only if it was on before.
    EXPECT_TRUE(s().Optionen.BibliothekVerwenden);
    EXPECT_EQ(s().Optionen.BibSE, 11);
    o->CBUseBib->click();
    o->CBBibDenkTiefe->click();
    o->BibSE->setValue(9);
    EXPECT_FALSE(s().Optionen.BibliothekVerwenden);
    EXPECT_FALSE(s().Optionen.BibDenkTiefe);
    EXPECT_EQ(s().Optionen.BibSE, 9);
    // Switching the option off stops the use of the library but leaves the pointer set.
    EXPECT_NE(s().Bibliothek, nullptr);
}

TEST_F(Fenster, SearchMethodIsClassicByDefaultAndStrongPlaysThroughGameControl) {
    OptionsPage* o = f->Optionsseite;
    EXPECT_EQ(f->Stark(), nullptr) << "made only when chosen";
    EXPECT_EQ(o->SuchRadio->ItemIndex(), 0);
    EXPECT_EQ(o->SuchRadio->Eintrag(0)->text(), QStringLiteral("klassisch"));
    EXPECT_EQ(o->SuchRadio->Eintrag(1)->text(), QStringLiteral("stark"));
    EXPECT_FALSE(s().Optionen.StarkeSuche);
    Klick("d1");
    ASSERT_EQ(s().SpielZuegeAnzahl, 2);
    EXPECT_EQ(f->Stark(), nullptr) << "the classic search answered";

    // With "stark" the computer answers with the strong search at the page's depth, and
    // its valued root moves fill the valuation table.
    o->SuchRadio->Eintrag(1)->click();
    EXPECT_TRUE(s().Optionen.StarkeSuche);
    ASSERT_NE(f->Stark(), nullptr);
    // Answers message boxes during the game; an open modal box would otherwise halt the loop.
    DialogBeantworter meldungen(QMessageBox::Ok);
    auto bei = [this](Bitboard m) { return Bei(brett().GetPoint(m)); };
    // Ends when the board no longer accepts the person's moves, or at 60 entries so that a long
    // game cannot run on.
    while (s().SpielZuegeAnzahl < 60 && brett().EDInit && !brett().EDBlock) {
        const int n = brett().EDZugAuswahl.ZuegeAnzahl;
        ASSERT_GT(n, 0);
        const int vorher = s().SpielZuegeAnzahl;
        // A fixed choice that varies with the length of the record and keeps the test repeatable.
        // The list starts at 1: with 12 entries and 7 moves, 60 % 7 = 4 picks Zuege[5]. The check
        // on n above also prevents a division by zero.
        const TZug zug = brett().EDZugAuswahl.Zuege[1 + (vorher * 5) % n];
        // No origin means a placement, which takes one click; other moves are dragged.
        if (zug.VonPosition == 0)
            QTest::mouseClick(box(), Qt::LeftButton, {}, bei(zug.NachPosition));
        else
            Ziehe(bei(zug.VonPosition), bei(zug.NachPosition));
        // A move that closes a mill needs a further click on the stone to remove.
        if (zug.ErgibtZarke) QTest::mouseClick(box(), Qt::LeftButton, {}, bei(zug.EntfStein));
        ASSERT_GT(s().SpielZuegeAnzahl, vorher);
        // Two new entries mean the computer replied; after a single one there is no answer to
        // check.
        if (s().SpielZuegeAnzahl == vorher + 2) {
            EXPECT_EQ(s().SpielZuege[vorher + 2].Spieler, TSpieler::csComputer);
            // Depth 2 unless a forced result ended the deepening at 1.
            EXPECT_GE(f->Stark()->ErreichteTiefe(), 1);
            EXPECT_LE(f->Stark()->ErreichteTiefe(), 2);
            EXPECT_EQ(f->engine().MemStep.STZugNummer, vorher + 2);
        }
    }
    // Guards against a loop that stopped early and so checked hardly any answers.
    EXPECT_GT(s().SpielZuegeAnzahl, 20);
    EXPECT_FALSE(f->engine().SucheLaeuft);
}
