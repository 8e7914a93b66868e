// The page "Stellung" driven with the mouse and its buttons: setting up stones, the
// counts, phases and analysis buttons it shows, and the hand-over to the play page.
#include <QSpinBox>
#include <filesystem>

#include "app/position_page.h"
#include "game/game_file.h"
#include "game/spiel_file.h"
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

const QColor kCreme(255, 251, 240);

class Editor : public Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        f->PageControl->setCurrentWidget(f->SetTabSheet);
        ASSERT_GT(eb().CanvasRect.right, 0);
    }
    PositionPage& p() { return *f->Stellungsseite; }
    TBrettClass& eb() { return *f->StellungsBrett; }
    QPoint Bei_(const char* name) { return Bei(eb().GetPoint(MaskeAusNotation(name))); }
    void Setze(const char* punkte, TFarbe c = TFarbe::clWeiss) {
        (c == TFarbe::clWeiss ? p().WeissButn : p().SchwarzButn)->click();
        const std::string s(punkte);
        for (std::size_t i = 0; i + 1 < s.size(); i += 3)
            QTest::mouseClick(p().SetPB, Qt::LeftButton, {}, Bei_(s.substr(i, 2).c_str()));
    }
    QColor Pixel(const char* punkt) {
        p().SetPB->Neuzeichnen();
        return p().SetPB->BrettBMP.pixelColor(Bei_(punkt));
    }
    Bitboard Weisse() { return SteineVon(s().NewNullZug, s().NewNullZugFrb, TFarbe::clWeiss); }
    Bitboard Schwarze() { return SteineVon(s().NewNullZug, s().NewNullZugFrb, TFarbe::clSchwarz); }
    std::string T(QLineEdit* e) { return e->text().toStdString(); }
    std::string T(QLabel* l) { return l->text().toStdString(); }
};

} // namespace

TEST_F(Editor, PressesSetReplaceAndRemoveStonesAndTheRowsFollow) {
    EXPECT_TRUE(p().WeissButn->isChecked());
    // Twice on the same empty point with white chosen: set, then removed.
    Setze("d1");
    EXPECT_EQ(Weisse(), Punkte("d1"));
    EXPECT_EQ(Pixel("d1"), QColor(Qt::white));
    Setze("d1");
    EXPECT_EQ(Weisse(), 0);
    EXPECT_EQ(Pixel("d1"), QColor(Qt::black)); // only the crossing lines

    // A press beside every point changes nothing.
    QTest::mouseClick(p().SetPB, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(s().NewNullZug.BrettNachZug.AlleSteine, 0);

    // Any mouse button sets; with white chosen a black stone turns white.
    Setze("g7", TFarbe::clSchwarz);
    EXPECT_EQ(Pixel("g7"), QColor(Qt::black));
    p().WeissButn->click();
    QTest::mouseClick(p().SetPB, Qt::RightButton, {}, Bei_("g7"));
    EXPECT_EQ(Weisse(), Punkte("g7"));
    EXPECT_EQ(Schwarze(), 0);
    EXPECT_EQ(Pixel("g7"), QColor(Qt::white));

    // Three white stones raise white's placed count from 0 to 3.
    Setze("a1 d1");
    EXPECT_EQ(T(p().EditWeisseSteine), "3");
    EXPECT_EQ(p().SPEDWeiss->value(), 3);
    EXPECT_EQ(s().PlatzierteWeiss, 3);
    EXPECT_EQ(T(p().EDLostWeiss), "0");
    EXPECT_EQ(T(p().LblSPPhsWeiss), "Steine platzieren");
    EXPECT_EQ(T(p().EditSchwarzeSteine), "0");
    const TBrett& b = s().NewNullZug.BrettNachZug; // white is the standing side
    EXPECT_EQ(b.SteineAnzahlStehend, 3);
    EXPECT_EQ(b.GesetzteSteineStehend, 3);
}

TEST_F(Editor, ATenthStoneIsRefusedWithAMessage) {
    Setze("a1 d1 g1 g4 g7 d7 a7 a4 b2", TFarbe::clSchwarz);
    ASSERT_EQ(Anzahl(Schwarze()), 9);
    DialogBeantworter antwort;
    Setze("d2", TFarbe::clSchwarz);
    ASSERT_EQ(antwort.texte.size(), std::size_t(1));
    EXPECT_EQ(antwort.texte[0], "Es sind nur maximal 9 Steine erlaubt!");
    EXPECT_EQ(Anzahl(Schwarze()), 9);
    EXPECT_EQ(Pixel("d2"), QColor(Qt::black)); // lines only: no stone was set
    EXPECT_EQ(T(p().EditSchwarzeSteine), "9");
}

TEST_F(Editor, PlacedCountsDecidePhasesAndWhichColourMayMove) {
    Setze("a1 d1 g1");
    Setze("b2 d2 f2 f4 f6", TFarbe::clSchwarz);
    p().Butn9->click();
    EXPECT_EQ(p().SPEDWeiss->value(), 9);
    EXPECT_EQ(p().SPEDSchwarz->value(), 9);
    EXPECT_EQ(T(p().LblSPPhsWeiss), "Steine springen");
    EXPECT_EQ(T(p().LblSPPhsSchwarz), "Steine ziehen");
    EXPECT_EQ(T(p().EDLostWeiss), "6");
    EXPECT_EQ(T(p().EDLostSchwarz), "4");
    EXPECT_TRUE(p().ToAnalyzeWeiss->isEnabled());
    EXPECT_TRUE(p().ToAnalyzeSchwarz->isEnabled());
    Setze("a1"); // two white stones left: the game is over
    EXPECT_FALSE(p().ToAnalyzeWeiss->isEnabled());
    EXPECT_FALSE(p().ToAnalyzeSchwarz->isEnabled());

    // The placing phase: 4 and 3 let only black move, 4 and 4 only white.
    p().ResetAnalyze->click();
    Setze("a1 d1");
    p().SPEDWeiss->setValue(4);
    p().SPEDSchwarz->setValue(3);
    EXPECT_EQ(T(p().EDLostWeiss), "2");
    EXPECT_FALSE(p().ToAnalyzeWeiss->isEnabled());
    EXPECT_TRUE(p().ToAnalyzeSchwarz->isEnabled());
    p().SPEDSchwarz->setValue(4);
    EXPECT_TRUE(p().ToAnalyzeWeiss->isEnabled());
    EXPECT_FALSE(p().ToAnalyzeSchwarz->isEnabled());
    // A placed count cannot go below the stones on the board.
    p().SPEDWeiss->setValue(1);
    EXPECT_EQ(p().SPEDWeiss->value(), 2);
    EXPECT_EQ(s().PlatzierteWeiss, 2);
}

TEST_F(Editor, ResetEmptiesTheBoardAndTheCounts) {
    Setze("a1 d1 g1");
    Setze("b2", TFarbe::clSchwarz);
    p().Butn9->click();
    p().ResetAnalyze->click();
    EXPECT_EQ(s().NewNullZug.BrettNachZug.AlleSteine, 0);
    EXPECT_EQ(p().SPEDWeiss->value(), 0);
    EXPECT_EQ(p().SPEDSchwarz->value(), 0);
    EXPECT_EQ(T(p().EditWeisseSteine), "0");
    EXPECT_EQ(T(p().LblSPPhsWeiss), "Steine platzieren");
    EXPECT_EQ(T(p().LblSPPhsSchwarz), "Steine platzieren");
    EXPECT_EQ(Pixel("a1"), QColor(Qt::black));
    // The empty board in the placing phase: white places first.
    EXPECT_TRUE(p().ToAnalyzeWeiss->isEnabled());
    EXPECT_FALSE(p().ToAnalyzeSchwarz->isEnabled());
}

TEST_F(Editor, TheMouseCarriesAStoneOfTheChosenColourOverTheBoard) {
    p().SchwarzButn->click();
    const QPoint zwischen = (Bei_("a1") + Bei_("d1")) / 2 + QPoint(0, -eb().EDGitterX - 4);
    EXPECT_EQ(Pixel("d1") /* draws the board without a preview */, QColor(Qt::black));
    QTest::mouseMove(p().SetPB, zwischen);
    EXPECT_EQ(p().SetPB->BrettBMP.pixelColor(zwischen), QColor(Qt::black));
    QEvent verlassen(QEvent::Leave);
    QApplication::sendEvent(p().SetPB, &verlassen);
    EXPECT_EQ(p().SetPB->BrettBMP.pixelColor(zwischen), kCreme);

    // A press shows the board as it now is: a removed stone does not linger at the mouse.
    p().WeissButn->click();
    const QPoint d1 = Bei_("d1");
    const QPoint aufStein = d1 + QPoint(eb().EDGitterX / 2, -eb().EDGitterX / 2);
    QTest::mouseMove(p().SetPB, d1);
    QTest::mouseClick(p().SetPB, Qt::LeftButton, {}, d1);
    ASSERT_EQ(Weisse(), Punkte("d1"));
    QTest::mouseMove(p().SetPB, d1 + QPoint(1, 1));
    QTest::mouseClick(p().SetPB, Qt::LeftButton, {}, d1 + QPoint(1, 1));
    EXPECT_EQ(Weisse(), 0);
    EXPECT_EQ(p().SetPB->BrettBMP.pixelColor(aufStein), kCreme);
}

TEST_F(Editor, AnalysisAnsweredNoLeavesTheGameUntouched) {
    f->Optionsseite->CBAuto->setChecked(false);
    Klick("d1"); // a move on the play board
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    f->PageControl->setCurrentWidget(f->SetTabSheet);
    Setze("a1 d1 g1 g4");
    Setze("b2 d2 f2", TFarbe::clSchwarz);
    ASSERT_TRUE(p().ToAnalyzeSchwarz->isEnabled());

    DialogBeantworter antwort(QMessageBox::No);
    p().ToAnalyzeSchwarz->click();
    ASSERT_EQ(antwort.texte, std::vector<std::string>{"Spiel überschreiben ?"});
    EXPECT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_EQ(s().ZugNummer, 2);
    EXPECT_EQ(s().StartFarbe, TFarbe::clWeiss);
    EXPECT_EQ(s().ComputerFarbe, TFarbe::clSchwarz);
    EXPECT_EQ(s().StartZug.BrettNachZug.AlleSteine, 0);
    EXPECT_EQ(f->PageControl->currentWidget(), f->SetTabSheet);
}

// Set up with the mouse, hand over with "Schwarz am Zug >", and let the computer move.
TEST_F(Editor, AnalysisStartsWithTheComputerToMoveAndEndsWithItsMove) {
    f->Optionsseite->AutoGroup->Eintrag(3)->click(); // a time limit the analysis switches off
    Setze("a1 d1 g1 a4");
    Setze("b2 d2 f2 f4", TFarbe::clSchwarz);
    p().Butn9->click();
    p().ToAnalyzeSchwarz->click();

    // The analysis options.
    EXPECT_TRUE(f->Optionsseite->CBVoll->isChecked());
    EXPECT_EQ(f->Optionsseite->AutoGroup->ItemIndex(), 0);
    EXPECT_EQ(f->Optionsseite->TiefeSE2->value(), 12);
    EXPECT_EQ(f->Spielseite->TiefeSE1->value(), 12);
    EXPECT_TRUE(f->engine().Einstellungen.CBVoll);

    // The play page shows the setup, black to move, the computer waiting for "Denke".
    EXPECT_EQ(f->PageControl->currentWidget(), f->TabOben);
    EXPECT_EQ(s().ComputerFarbe, TFarbe::clSchwarz);
    EXPECT_EQ(s().FarbeAmZug, TFarbe::clSchwarz);
    EXPECT_TRUE(f->Spielseite->DenkeBut->isEnabled());
    EXPECT_TRUE(brett().EDBlock);
    EXPECT_EQ(liste()->rowCount(), 2);
    EXPECT_EQ(BrettPixel(Punkt_("a4")), QColor(Qt::white));
    EXPECT_EQ(BrettPixel(Punkt_("f4")), QColor(Qt::black));
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);

    f->Spielseite->TiefeSE1->setValue(2); // the test does not wait for depth 12
    f->Spielseite->DenkeBut->click();
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    const TSpielZug& e = s().SpielZuege[1];
    EXPECT_EQ(e.Farbe, TFarbe::clSchwarz);
    EXPECT_EQ(e.Spieler, TSpieler::csComputer);
    EXPECT_NE(e.Zug.VonPosition & Punkte("b2 d2 f2 f4"), 0);
    EXPECT_EQ(BrettPixel(Bei(brett().GetPoint(e.Zug.NachPosition))), QColor(Qt::black));
    EXPECT_EQ(s().FarbeAmZug, TFarbe::clWeiss);
    EXPECT_FALSE(brett().EDBlock); // the person's turn
    // The editor keeps its setup for another analysis.
    EXPECT_EQ(Schwarze(), Punkte("b2 d2 f2 f4"));
}

TEST_F(Editor, LoadingAGameFileRestoresTheSetupItsColourAndCounts) {
    Setze("a1 d1 g1 g4");
    Setze("b2 d2 f2", TFarbe::clSchwarz);
    p().SPEDWeiss->setValue(6);
    p().SPEDSchwarz->setValue(5);
    const auto datei = std::filesystem::temp_directory_path() / "orvane_editor_test.zk";
    ASSERT_EQ(SpielSpeichern(s(), datei), SpielDateiFehler::Ok);

    p().ResetAnalyze->click();
    s().NewNullZugFrb = TFarbe::clWeiss;
    ASSERT_EQ(SpielLaden(s(), datei), SpielDateiFehler::Ok);
    std::filesystem::remove(datei);
    EXPECT_EQ(s().NewNullZugFrb, TFarbe::clSchwarz);
    EXPECT_EQ(Weisse(), Punkte("a1 d1 g1 g4"));
    EXPECT_EQ(p().SPEDWeiss->value(), 6);
    EXPECT_EQ(p().SPEDSchwarz->value(), 5);
    EXPECT_EQ(T(p().EDLostWeiss), "2");
    EXPECT_EQ(T(p().EditSchwarzeSteine), "3");
    EXPECT_TRUE(p().ToAnalyzeSchwarz->isEnabled());
    f->PageControl->setCurrentWidget(f->SetTabSheet);
    EXPECT_EQ(Pixel("g4"), QColor(Qt::white));
    EXPECT_EQ(Pixel("f2"), QColor(Qt::black));
}
