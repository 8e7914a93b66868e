// Not run by ctest: sets up the real window for the README's pictures and holds it open
// so that a screenshot can be taken from outside (tools/readme_pictures.sh, under Xvfb).
// The window's id goes to the file ORVANE_BILD_ID; after each page is shown the test waits
// for the file ORVANE_BILD_ID.<n> that the script writes once its picture is taken.
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include "app/valuation_page.h"
#include "game/pgn.h"
#include "game/pgn_game.h"
#include "tests/app/window_fixture.h"

namespace orvane::test {
namespace {

// A game into the moving phase, both sides with nine stones placed; white has 17 moves.
constexpr const char* kPartie =
    "[Event \"Vereinsabend\"]\n[White \"Anna\"]\n[Black \"Bernd\"]\n\n"
    "1. g4 b2 2. d2 d6 3. f4 e4 4. d1 d3 5. g1 c4 6. g7xe4 a4 7. e4xc4 a1 8. a7 d7 "
    "9. d5 c4 10. f4-f6 b2-b4xe4 11. g4-f4 d6-b6 *\n";

void WarteAufBild(const QString& id, int n) {
    const QString fertig = id + QLatin1Char('.') + QString::number(n);
    for (int i = 0; i < 600 && !QFileInfo::exists(fertig); ++i)
        QTest::qWait(100);
}

TEST_F(Fenster, DISABLED_ReadmePictures) {
    const QString id = qEnvironmentVariable("ORVANE_BILD_ID");
    ASSERT_FALSE(id.isEmpty());
    f->resize(1400, 980);
    ASSERT_EQ(PgnPartieLaden(s(), LesePgn(kPartie)[0]), SpielDateiFehler::Ok);
    // The computer plays the side to move and thinks: its valuation table fills.
    f->Spielseite->TiefeSE1->setValue(6);
    s().SeitentauschKlick();
    s().DenkeKlick();
    QTest::qWait(500);
    QFile datei(id);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray::number(qulonglong(f->winId())));
    datei.close();
    WarteAufBild(id, 1);
    f->PageControl->setCurrentWidget(f->Bewertungsseite);
    QTest::qWait(500);
    QFile weiter(id + QStringLiteral(".bereit2"));
    ASSERT_TRUE(weiter.open(QIODevice::WriteOnly));
    weiter.close();
    WarteAufBild(id, 2);
}

} // namespace
} // namespace orvane::test
