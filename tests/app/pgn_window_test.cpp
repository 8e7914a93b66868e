// Games as PGN in the window: export and import through the real buttons and file
// dialogs, the choice among several games, and copy and paste on the move list.
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "app/pgn_choice_dialog.h"
#include "game/game_file.h"
#include "game/legal_moves.h"
#include "game/pgn_game.h"
#include "game/spiel_file.h"
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// Answers the next modal dialog of type D with `antwort` once it is open.
template <typename D> void BeiDialog(std::function<void(D*)> antwort) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, antwort] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) return;
        t->stop();
        t->deleteLater();
        antwort(d);
    });
    t->start();
}

void DateiWaehlen(const QString& pfad) {
    BeiDialog<QFileDialog>([pfad](QFileDialog* d) {
        d->selectFile(pfad);
        QMetaObject::invokeMethod(d, "accept");
    });
}

std::string Lies(const QString& pfad) {
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

void Schreib(const QString& pfad, const std::string& text) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
}

} // namespace

class PgnFenster : public Fenster {
  protected:
    std::string Zuege() {
        std::string t;
        for (int k = 1; k <= s().SpielZuegeAnzahl; ++k) {
            if (k > 1) t += ' ';
            t += ZugNotation(s().SpielZuege[k].Zug);
        }
        return t;
    }
    QTemporaryDir ordner;
};

TEST_F(PgnFenster, MenuAndOptionsOfferExportAndImportBesideSaveAndLoad) {
    QStringList menue;
    for (QAction* a : f->PopupMenu->actions())
        if (!a->isSeparator()) menue << a->text();
    EXPECT_EQ(menue, (QStringList{"Speichern...", "Laden...", "Partie exportieren...",
                                  "Partie importieren...", "Partie kopieren (PGN)",
                                  "Partie einfügen (PGN)", "Partie analysieren"}));
    EXPECT_EQ(f->Optionsseite->ExportierenBut->text(), QStringLiteral("Partie exportieren..."));
    EXPECT_EQ(f->Optionsseite->ImportierenBut->text(), QStringLiteral("Partie importieren..."));
}

TEST_F(PgnFenster, ExportedGameIsImportedThroughTheButtonsAndPlaysOn) {
    Klick("d1"); // the computer answers
    ASSERT_EQ(s().SpielZuegeAnzahl, 2);
    const std::string gespielt = Zuege();
    const QString pgn = ordner.filePath(QStringLiteral("partie.pgn"));
    DateiWaehlen(pgn);
    f->Optionsseite->ExportierenBut->click();
    const std::vector<PgnPartie> gelesen = LesePgn(Lies(pgn));
    ASSERT_EQ(gelesen.size(), 1u);
    ASSERT_EQ(gelesen[0].Zuege.size(), 2u);
    EXPECT_EQ(gelesen[0].Zuege[0].Text + " " + gelesen[0].Zuege[1].Text, gespielt);

    {
        DialogBeantworter ja(QMessageBox::Yes); // "Spiel überschreiben ?"
        f->Spielseite->NeuBut->click();
    }
    ASSERT_EQ(s().SpielZuegeAnzahl, 0);
    DateiWaehlen(pgn);
    f->Optionsseite->ImportierenBut->click();
    EXPECT_EQ(Zuege(), gespielt);
    EXPECT_EQ(liste()->rowCount(), 4);
    EXPECT_EQ(Zelle(1, 3), "Nächster Zug");
    // Navigation, and playing on from the end: the person (white) is to move.
    f->Spielseite->AllUp->click();
    EXPECT_EQ(s().ZugNummer, 1);
    f->Spielseite->AllDown->click();
    EXPECT_EQ(s().ZugNummer, 3);
    EXPECT_FALSE(brett().EDBlock);
    Klick(s().StellungVon(3).BrettNachZug.AlleSteine & MaskeAusNotation("a1") ? "g7" : "a1");
    EXPECT_EQ(s().SpielZuegeAnzahl, 4);
    // The imported game is saved as a game file like any other.
    const QString zk = ordner.filePath(QStringLiteral("partie.zk"));
    ASSERT_EQ(SpielSpeichern(s(), zk.toStdString()), SpielDateiFehler::Ok);
    const std::string vorher = Zuege();
    f->Spielseite->ZurueckButn->click();
    ASSERT_EQ(SpielLaden(s(), zk.toStdString()), SpielDateiFehler::Ok);
    EXPECT_EQ(Zuege(), vorher);
}

TEST_F(PgnFenster, AFileOfSeveralGamesAsksWhichOne) {
    const QString pgn = ordner.filePath(QStringLiteral("zwei.pgn"));
    Schreib(pgn, "[White \"Anna\"]\n[Black \"Ben\"]\n[Date \"2026.01.02\"]\n[Result \"1-0\"]\n"
                 "1. d1 b4 1-0\n\n[White \"Cleo\"]\n[Black \"Dora\"]\n1. g7 a1 2. d7 *\n");
    QStringList zeile;
    BeiDialog<PgnAuswahlDialog>([&zeile](PgnAuswahlDialog* d) {
        for (int spalte = 0; spalte < 5; ++spalte)
            zeile << d->Tabelle->item(0, spalte)->text();
        d->Tabelle->selectRow(1);
        d->Knoepfe->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(f->PartieImportieren(pgn));
    EXPECT_EQ(zeile, (QStringList{"1", "Anna", "Ben", "2026.01.02", "1-0"}));
    EXPECT_EQ(Zuege(), "g7 a1 d7");

    // Cancelling the choice changes nothing.
    BeiDialog<PgnAuswahlDialog>([](PgnAuswahlDialog* d) { d->reject(); });
    EXPECT_FALSE(f->PartieImportieren(pgn));
    EXPECT_EQ(Zuege(), "g7 a1 d7");
}

TEST_F(PgnFenster, CopyAndPasteOnTheMoveListCarryTheGameAsPgn) {
    Klick("d1");
    ASSERT_EQ(s().SpielZuegeAnzahl, 2);
    const std::string gespielt = Zuege();
    f->activateWindow();
    liste()->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(liste(), Qt::Key_C, Qt::ControlModifier);
    const std::string kopiert = QApplication::clipboard()->text().toStdString();
    ASSERT_FALSE(kopiert.empty());
    EXPECT_EQ(LesePgn(kopiert)[0].Zuege.size(), 2u);

    // Another program's text: a removal as its own token, a comment and a variation.
    QApplication::clipboard()->setText(QStringLiteral(
        "[Event \"Verein\"]\n1. a1 b2 2. d1 d2 3. g7 f2 xg7 {Mühle} (3... a4) 4. a7 *"));
    {
        DialogBeantworter ja(QMessageBox::Yes);
        QTest::keyClick(liste(), Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(Zuege(), "a1 b2 d1 d2 g7 f2xg7 a7");
    EXPECT_NE(Zelle(1, 6).find("f2 M:g7"), std::string::npos) << Zelle(1, 6);
    // Copied again, the game keeps the comment that came with it.
    QTest::keyClick(liste(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_NE(QApplication::clipboard()->text().toStdString().find("f2xg7 {Mühle}"),
              std::string::npos)
        << QApplication::clipboard()->text().toStdString();

    // A damaged text is refused with its reason; the game stays.
    QApplication::clipboard()->setText(QStringLiteral("1. d1 d1 *"));
    DialogBeantworter meldungen(QMessageBox::Ok);
    EXPECT_FALSE(f->PartieEinfuegen());
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_NE(meldungen.texte[0].find("Zug 1 (Schwarz), „d1“"), std::string::npos)
        << meldungen.texte[0];
    // A refusal is an error: the box carries the warning icon.
    EXPECT_EQ(meldungen.symbole[0], QMessageBox::Warning);
    EXPECT_EQ(Zuege(), "a1 b2 d1 d2 g7 f2xg7 a7");
    // Pasting our own copy gives the first game back.
    QApplication::clipboard()->setText(QString::fromStdString(kopiert));
    EXPECT_TRUE(f->PartieEinfuegen());
    EXPECT_EQ(Zuege(), gespielt);
}

// A game given up: the move list shows the declared result, and saving it as a game file
// says what the file cannot hold.
TEST_F(PgnFenster, ADeclaredResultIsShownAndSavingNamesWhatTheGameFileDrops) {
    QApplication::clipboard()->setText(QStringLiteral(
        "[White \"Anna\"]\n[Result \"0-1\"]\n1. d1 {gut} b4 2. a1 a4 {Weiß gibt auf} 0-1"));
    {
        DialogBeantworter ja(QMessageBox::Yes);
        ASSERT_TRUE(f->PartieEinfuegen());
    }
    EXPECT_EQ(Zelle(1, liste()->rowCount() - 1), "Ergebnis: 0-1");
    DialogBeantworter meldungen(QMessageBox::Ok);
    ASSERT_TRUE(f->SpielSpeichernNach(ordner.filePath(QStringLiteral("a.zk"))));
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_NE(meldungen.texte[0].find("das erklärte Ergebnis „0-1“"), std::string::npos)
        << meldungen.texte[0];
    EXPECT_EQ(meldungen.symbole[0], QMessageBox::Information);
    // A failure keeps its text and carries the warning icon.
    EXPECT_FALSE(f->SpielSpeichernNach(ordner.filePath(QStringLiteral("fehlt/a.zk"))));
    ASSERT_EQ(meldungen.texte.size(), 2u);
    EXPECT_NE(meldungen.texte[1].find("Stellen Sie Schreibrechte"), std::string::npos)
        << meldungen.texte[1];
    EXPECT_EQ(meldungen.symbole[1], QMessageBox::Warning);
}
