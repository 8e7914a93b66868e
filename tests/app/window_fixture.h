// A shown main window with a fast, deterministic computer, and helpers that act on it
// the way a user does: clicks and drags on the play board at the computed point
// positions, button presses, and answers to the message boxes that pop up.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/move_list_grid.h"
#include "app/window_port.h"
#include "app/zarke_form.h"
#include "core/position.h"
#include "core/topology.h"
#include "engine/engine.h"
#include "game/move_list.h"
#include "game/spiel.h"

namespace orvane::test {

// Mask of points named "a1 d1 ...".
inline Bitboard Punkte(const std::string& namen) {
    Bitboard m = 0;
    for (std::size_t i = 0; i + 1 < namen.size(); i += 3)
        m |= MaskeAusNotation(namen.substr(i, 2));
    return m;
}

// Position record with `amZug` to move (its moving side made the last move).
inline TZug Stellung(Bitboard weiss, Bitboard schwarz, int gesetztWeiss, int gesetztSchwarz,
                     TFarbe amZug = TFarbe::clWeiss) {
    const bool weissZiehend = amZug == TFarbe::clSchwarz;
    return weissZiehend ? StellungNachZug(weiss, schwarz, gesetztWeiss, gesetztSchwarz)
                        : StellungNachZug(schwarz, weiss, gesetztSchwarz, gesetztWeiss);
}

// Answers every message box that opens while it lives, and keeps their texts.
class DialogBeantworter {
  public:
    explicit DialogBeantworter(QMessageBox::StandardButton antwort = QMessageBox::Yes)
        : antwort_(antwort) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texte.push_back(box->text().toStdString());
            symbole.push_back(box->icon());
            QAbstractButton* b = box->button(antwort_);
            if (!b) b = box->button(QMessageBox::Ok);
            if (b)
                b->click();
            else
                box->reject();
        });
        timer_.start();
    }
    void Antwort(QMessageBox::StandardButton a) { antwort_ = a; }
    std::vector<std::string> texte;
    std::vector<QMessageBox::Icon> symbole;

  private:
    QMessageBox::StandardButton antwort_;
    QTimer timer_;
};

class Fenster : public ::testing::Test {
  protected:
    void SetUp() override {
        f = std::make_unique<ZarkeForm>();
        f->Prozessoren = 1;
        f->resize(1400, 1000);
        f->show();
        // Depth 2 without a time limit, no sound, the first of equally good moves.
        f->Optionsseite->AutoGroup->Eintrag(0)->click();
        f->Spielseite->TiefeSE1->setValue(2);
        f->Optionsseite->TonCB->setChecked(false);
        f->Optionsseite->HolzCB->setChecked(false);
        s().Zufall = [](int) { return 0; };
    }
    void TearDown() override { f.reset(); }

    Spiel& s() { return f->spiel(); }
    TBrettClass& brett() { return *f->SpielBrett; }
    BrettBox* box() { return f->Spielseite->BrettBP; }
    MovesGrid* liste() { return f->Spielseite->Moves; }
    QPoint Bei(Punkt p) const { return QPoint(p.x, p.y); }
    QPoint Punkt_(const char* name) { return Bei(brett().GetPoint(MaskeAusNotation(name))); }
    QPoint AblageMitte(TFarbe c, int slot) {
        const Rechteck r = brett().Ablage(c)[slot];
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // A press and release on the point.
    void Klick(const char* punkt) { QTest::mouseClick(box(), Qt::LeftButton, {}, Punkt_(punkt)); }
    // Press at `von`, move in two steps and release at `nach`.
    void Ziehe(QPoint von, QPoint nach) {
        QTest::mousePress(box(), Qt::LeftButton, {}, von);
        QTest::mouseMove(box(), (von + nach) / 2);
        QTest::mouseMove(box(), nach);
        QTest::mouseRelease(box(), Qt::LeftButton, {}, nach);
    }
    // Replaces the game by a start position with white to move and opens the input.
    void Beginne(const TZug& start) {
        s().StartZug = start;
        s().SpielZuegeAnzahl = 0;
        s().ZugNummer = 1;
        f->port().ZugListeZeilen(2);
        s().EingabeGestartet = false;
        s().SpielAktualisieren();
    }
    std::string Zelle(int spalte, int zeile) { return liste()->Zelle(spalte, zeile).Text; }
    const TZug& Eintrag(int n) { return s().SpielZuege[n].Zug; }
    QColor BrettPixel(QPoint p) {
        box()->Neuzeichnen();
        return box()->BrettBMP.pixelColor(p);
    }

    std::unique_ptr<ZarkeForm> f;
};

} // namespace orvane::test
