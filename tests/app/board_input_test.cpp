// The play board driven with the mouse: placements by click and by dragging from the
// tray, moves and jumps by dragging, the removal after a mill, and the resets.
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {
// Backgrounds compared pixel by pixel: yellow under the stone that closed the mill, lime under
// stones that may be removed, cream for a plain point or an empty tray slot.
const QColor kGelb(255, 255, 0), kLime(0, 255, 0), kCreme(255, 251, 240);

// Samples two pixels inside the corner of a point's background, where the highlight shows even
// while a stone covers the middle.
QPoint Ecke(const Rechteck& r) {
    return QPoint(r.left + 2, r.top + 2);
}
} // namespace

// CBAuto is left as the fixture has it here, so one click yields two records: the person's
// placement and the computer's reply. The other tests that count a single move switch it off
// first.
TEST_F(Fenster, ClickPlacementIsRecordedAndAnsweredByTheComputer) {
    ASSERT_TRUE(brett().EDInit);
    ASSERT_FALSE(brett().EDBlock);
    Klick("d1");

    ASSERT_EQ(s().SpielZuegeAnzahl, 2);
    EXPECT_EQ(Eintrag(1).NachPosition, MaskeAusNotation("d1"));
    EXPECT_EQ(s().SpielZuege[1].Spieler, TSpieler::csHuman);
    EXPECT_EQ(s().SpielZuege[2].Spieler, TSpieler::csComputer);
    EXPECT_EQ(s().SpielZuege[2].Farbe, TFarbe::clSchwarz);
    // Row 0, one row for each of the two moves, and the "Nächster Zug" row.
    EXPECT_EQ(liste()->rowCount(), 4);
    EXPECT_EQ(Zelle(1, 1), "S: --- d1");
    // The computer's choice is not fixed by the test, so only the prefix is compared, and the
    // pixel check below looks its point up in the record.
    EXPECT_EQ(Zelle(1, 2).substr(0, 3), "C: ");
    EXPECT_EQ(Zelle(1, 3), "Nächster Zug");
    // White to move again, the board open for the next placement.
    EXPECT_EQ(s().ZugNummer, 3);
    EXPECT_TRUE(brett().EDInit);
    EXPECT_FALSE(brett().EDBlock);
    EXPECT_EQ(BrettPixel(Punkt_("d1")), QColor(Qt::white));
    EXPECT_EQ(BrettPixel(Bei(brett().GetPoint(Eintrag(2).NachPosition))), QColor(Qt::black));
}

TEST_F(Fenster, TrayStoneDroppedBesideThePointsReturnsAndDroppedOnAPointIsPlaced) {
    f->Optionsseite->CBAuto->setChecked(false);
    // With all nine stones in the tray, slot 9 is the last one filled, and so the first to become
    // empty after a placement.
    const QPoint slot9 = AblageMitte(TFarbe::clWeiss, 9);
    // Halfway along the line between two neighbouring points, so the drop lands on the board but
    // on no point.
    const QPoint zwischen = (Punkt_("a1") + Punkt_("d1")) / 2;

    QTest::mousePress(box(), Qt::LeftButton, {}, slot9);
    EXPECT_EQ(brett().EDDragAblgNr, 9);
    QTest::mouseMove(box(), zwischen);
    EXPECT_TRUE(brett().EDDragAblage);
    EXPECT_EQ(BrettPixel(slot9), kCreme);               // the grabbed stone has left its slot
    EXPECT_EQ(BrettPixel(zwischen), QColor(Qt::white)); // and follows the mouse
    QTest::mouseRelease(box(), Qt::LeftButton, {}, zwischen);

    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    EXPECT_FALSE(brett().EDDragAblage);
    // Zero means that no tray stone is held; a value left over from the failed drop would disturb
    // the next grab.
    EXPECT_EQ(brett().EDDragAblgNr, 0);
    EXPECT_EQ(BrettPixel(slot9), QColor(Qt::white));

    Ziehe(slot9, Punkt_("g7"));
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_EQ(Eintrag(1).NachPosition, MaskeAusNotation("g7"));
    // A placement comes from the tray, so its record has no starting point.
    EXPECT_EQ(Eintrag(1).VonPosition, 0);
    EXPECT_EQ(BrettPixel(slot9), kCreme); // eight stones left, filled from the bottom
}

TEST_F(Fenster, TrayStoneDroppedOnAnOccupiedPointIsRefused) {
    f->Optionsseite->CBAuto->setChecked(false);
    // One stone of each colour is already placed, which leaves 9 - 1 = 8 in the tray; slot 8 is
    // therefore the highest one that can be grabbed.
    Beginne(Stellung(Punkte("a1"), Punkte("b4"), 1, 1));
    Ziehe(AblageMitte(TFarbe::clWeiss, 8), Punkt_("b4"));
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    EXPECT_FALSE(brett().EDDragAblage);
    EXPECT_EQ(brett().EDNach, 0);
    EXPECT_EQ(BrettPixel(Punkt_("b4")), QColor(Qt::black));
}

TEST_F(Fenster, PlacementClosingAMillAwaitsTheRemovalOfAHighlightedStone) {
    f->Optionsseite->CBAuto->setChecked(false);
    Beginne(Stellung(Punkte("a1 d1"), Punkte("b4 f4"), 2, 2));

    Klick("g1");
    ASSERT_TRUE(brett().EDZarke);
    // The placement is recorded together with its removal, so nothing is in the list while EDZarke
    // is set.
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    EXPECT_EQ(BrettPixel(Punkt_("g1")), QColor(Qt::white)); // the new stone is shown
    EXPECT_EQ(BrettPixel(Ecke(brett().HinterGrund[PunktNummer(Punkte("g1"))])), kGelb);
    EXPECT_EQ(BrettPixel(Ecke(brett().HinterGrund[PunktNummer(Punkte("b4"))])), kLime);
    EXPECT_EQ(BrettPixel(Ecke(brett().HinterGrund[PunktNummer(Punkte("f4"))])), kLime);
    // An empty point stays plain, which shows that the lime marks only the stones that can be
    // taken.
    EXPECT_EQ(BrettPixel(Ecke(brett().HinterGrund[PunktNummer(Punkte("a7"))])), kCreme);

    Klick("a7"); // not an enemy stone: ignored
    EXPECT_TRUE(brett().EDZarke);
    Klick("g1"); // the new stone again: the placement is taken back
    EXPECT_FALSE(brett().EDZarke);
    EXPECT_EQ(BrettPixel(Punkt_("g1")), QColor(Qt::black)); // only the crossing lines

    // After the take-back the same placement must work again, and the click on b4 completes it as
    // a single record holding both the new stone and the removed one.
    Klick("g1");
    Klick("b4");
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_TRUE(Eintrag(1).ErgibtZarke);
    EXPECT_EQ(Eintrag(1).EntfStein, MaskeAusNotation("b4"));
    EXPECT_EQ(Zelle(1, 1), "S: --- g1 M:b4");
}

TEST_F(Fenster, WhenEveryEnemyStoneStandsInAMillEachMayBeRemoved) {
    f->Optionsseite->CBAuto->setChecked(false);
    // Black's three stones form the mill b6-d6-f6, so no stone stands outside a mill and the usual
    // protection falls away: EDSteine has to offer all three.
    Beginne(Stellung(Punkte("a1 d1"), Punkte("b6 d6 f6"), 2, 3));
    Klick("g1");
    ASSERT_TRUE(brett().EDZarke);
    EXPECT_EQ(brett().EDSteine, Punkte("b6 d6 f6"));
    Klick("d6");
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_EQ(Eintrag(1).EntfStein, MaskeAusNotation("d6"));
}

// Dragging an own stone: along a line in the moving phase, anywhere when jumping.
TEST_F(Fenster, DraggedStonesReachOnlyLegalTargets) {
    struct Fall {
        const char* name;
        Bitboard weiss;
        const char* ziel;
        bool legal;
    };
    // The target c3 appears twice: refused with four white stones, allowed with three, because
    // only a side reduced to three may jump. From a1 the neighbours are a4, which is empty, and
    // d1, which black holds.
    const Fall faelle[] = {
        {"moving to an adjacent empty point", Punkte("a1 d2 g4 f6"), "a4", true},
        {"moving across the board", Punkte("a1 d2 g4 f6"), "c3", false},
        {"moving onto an occupied point", Punkte("a1 d2 g4 f6"), "d1", false},
        {"jumping across the board", Punkte("a1 d2 g4"), "c3", true},
    };
    const Bitboard schwarz = Punkte("a7 g7 b6 e3 d1");
    f->Optionsseite->CBAuto->setChecked(false);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every row starts a new game from its own position, so the count checked below is 0 or 1
        // and never adds up over the rows.
        Beginne(Stellung(fall.weiss, schwarz, 9, 9));
        QTest::mousePress(box(), Qt::LeftButton, {}, Punkt_("a1"));
        EXPECT_EQ(brett().EDVon, MaskeAusNotation("a1"));
        QTest::mouseMove(box(), Punkt_(fall.ziel) + QPoint(3, 3));
        EXPECT_TRUE(brett().EDDrag);
        EXPECT_EQ(BrettPixel(Punkt_("a1")), QColor(Qt::black)); // lifted off its point
        QTest::mouseRelease(box(), Qt::LeftButton, {}, Punkt_(fall.ziel));
        // Neither legal target closes a mill, so the release alone finishes the move and no
        // removal is awaited.
        EXPECT_EQ(s().SpielZuegeAnzahl, fall.legal ? 1 : 0);
        if (fall.legal) {
            EXPECT_EQ(Eintrag(1).VonPosition, MaskeAusNotation("a1"));
            EXPECT_EQ(Eintrag(1).NachPosition, MaskeAusNotation(fall.ziel));
        } else {
            EXPECT_FALSE(brett().EDDrag);
            EXPECT_EQ(BrettPixel(Punkt_("a1")), QColor(Qt::white)); // back on its point
        }
    }
}

TEST_F(Fenster, OnlyTheLeftButtonPressesAndABlockedBoardTakesNoMove) {
    QTest::mouseClick(box(), Qt::RightButton, {}, Punkt_("d1"));
    QTest::mouseClick(box(), Qt::MiddleButton, {}, Punkt_("d1"));
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    // The flag is set by hand around a single click and cleared before the sides are swapped; left
    // on, it would also block the steps that follow.
    f->engine().SucheLaeuft = true; // as while the engine lists the legal moves
    Klick("d1");
    f->engine().SucheLaeuft = false;
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);

    // The swap moves the two player panels to the other colour's frame but starts no move: the
    // board stays closed to the person until DenkeBut makes the computer play.
    f->Spielseite->WechselBut->click(); // the computer now plays white and waits
    EXPECT_EQ(f->Spielseite->PanelComp->parentWidget(), f->Spielseite->PanelWBlink);
    EXPECT_EQ(f->Spielseite->PanelSpieler->parentWidget(), f->Spielseite->PanelSBlink);
    EXPECT_TRUE(brett().EDBlock);
    EXPECT_TRUE(f->Spielseite->DenkeBut->isEnabled());
    Klick("d1");
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    f->Spielseite->DenkeBut->click();
    // Exactly one record: the person is next, so the computer's move is not followed by another.
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_EQ(s().SpielZuege[1].Spieler, TSpieler::csComputer);
    EXPECT_FALSE(brett().EDBlock); // black, the person, is to move
}
