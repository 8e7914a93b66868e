// The play page "Zarke Brett": the two player frames with the panels seated in them,
// the buttons of the game, the green information panel, the board and the move list
// with its navigation buttons.
//
// The page holds no game state. Game control computes the whole page (SpielSeite) and
// the window applies it here; the page's buttons are connected by the window.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "board/qt/board_box.h"
#include "core/types.h"

namespace orvane {

class MovesGrid;

class PlayPage : public QWidget {
    Q_OBJECT
  public:
    explicit PlayPage(QWidget* parent = nullptr);

    // Player frames: white on the left, black on the right of "Seitentausch".
    QFrame* PanelWBlink;
    QFrame* PanelSBlink;
    QLabel* WeissAmZugLabel;   // "Weiß am Zug"
    QLabel* SchwarzAmZugLabel; // "Schwarz am Zug"

    // The panels seated in the frames by the refresh.
    QFrame* PanelComp;
    QPushButton* DenkeBut; // "Denke"
    QPushButton* ZiehB;    // "Zieh"
    QToolButton* StopSP;   // hint "Stop"
    QLineEdit* ZeitEdit;   // thinking clock
    QFrame* PanelSpieler;
    QFrame* PanelSp1;
    QFrame* PanelSp2;

    QPushButton* WechselBut;  // "Seitentausch"
    QPushButton* NeuBut;      // "Neues Spiel"
    QPushButton* ZurueckButn; // "1 Zug zurück"

    // Green information panel.
    QFrame* TabObPanel;
    QLabel* TabObTitel; // caption ("Spieler gegen Spieler" or empty)
    QLabel* TiefeLabel; // "Erreichte Tiefe:"
    QLineEdit* TiefeEdit;
    QLabel* ZugNrLabel; // "Bewertete Züge:"
    QLineEdit* ZugNrEdit;
    QLabel* DenktiefeLab; // "Denktiefe in Zügen:" or the thinking time
    QSpinBox* TiefeSE1;
    QLabel* PrgrLab;

    QWidget* BrettPanel;
    BrettBox* BrettBP;
    MovesGrid* Moves;
    QPushButton* AllUp;   // "<<"
    QPushButton* OneUp;   // "<"
    QPushButton* XBut;    // "X"
    QPushButton* OneDown; // ">"
    QPushButton* AllDown; // ">>"

    // Left margin of the board panel; the layout's unit of spacing.
    static constexpr int kRand = 8;

    // Seats a panel in the frame of a colour.
    void Setze(QFrame* panel, TFarbe rahmen);
    QFrame* Rahmen(TFarbe c) const { return c == TFarbe::clWeiss ? PanelWBlink : PanelSBlink; }
    static void RahmenFarbe(QFrame* rahmen, const QColor& farbe);

    // Smallest client size at which the page can be laid out.
    int MinimaleBreite() const;
    int MinimaleHoehe() const;

  signals:
    // The board panel got a new size; the shell recomputes the board geometry.
    void BrettGroesseGeaendert(QSize groesse);

  protected:
    void resizeEvent(QResizeEvent* ev) override;

  private:
    void Anordnen();
    void PanelInnenAnordnen(QFrame* panel);
};

} // namespace orvane
