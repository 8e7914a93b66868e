// A whole game against the computer entered with the mouse only.
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

TEST_F(Fenster, PersonPlaysAWholeGameAgainstTheComputerWithTheMouse) {
    DialogBeantworter meldungen(QMessageBox::Ok);
    auto bei = [this](Bitboard m) { return Bei(brett().GetPoint(m)); };
    int personZuege = 0, gezogen = 0;
    while (s().SpielZuegeAnzahl < kMaxSpielZuege && brett().EDInit && !brett().EDBlock) {
        // The person plays one of the legal moves the board knows, varied by move number.
        const int n = brett().EDZugAuswahl.ZuegeAnzahl;
        ASSERT_GT(n, 0);
        const int vorher = s().SpielZuegeAnzahl;
        const TZug zug = brett().EDZugAuswahl.Zuege[1 + (vorher * 7) % n];
        if (zug.VonPosition == 0) {
            QTest::mouseClick(box(), Qt::LeftButton, {}, bei(zug.NachPosition));
        } else {
            Ziehe(bei(zug.VonPosition), bei(zug.NachPosition));
            ++gezogen;
        }
        if (zug.ErgibtZarke) {
            ASSERT_TRUE(brett().EDZarke);
            QTest::mouseClick(box(), Qt::LeftButton, {}, bei(zug.EntfStein));
        }
        ASSERT_GT(s().SpielZuegeAnzahl, vorher) << "move " << vorher + 1 << " not taken";
        const TZug& gespielt = s().SpielZuege[vorher + 1].Zug;
        EXPECT_EQ(gespielt.VonPosition, zug.VonPosition);
        EXPECT_EQ(gespielt.NachPosition, zug.NachPosition);
        EXPECT_EQ(gespielt.EntfStein, zug.EntfStein);
        ++personZuege;
    }
    // The game ended by a win, a blockade or a draw, and the list's status row says so.
    const std::string status = Zelle(1, liste()->rowCount() - 1);
    EXPECT_NE(status, "Nächster Zug");
    EXPECT_FALSE(meldungen.texte.empty());
    EXPECT_GT(gezogen, 0) << status << " after " << personZuege
                          << " moves"; // the game went past the placing phase
    EXPECT_TRUE(brett().EDBlock);
}
