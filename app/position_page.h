// The page "Stellung": the position editor. The user sets up a position stone by stone
// on the page's own board, states how many stones each colour has placed, and hands the
// position to the play page for analysis with either colour to move.
//
// The page shows what the editor (board/position_editor.h) computes and forwards the
// user's actions to it; the setup itself lives in game control, which saves it in game
// files. After a game file was loaded the window calls StellungAnzeigen.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <functional>
#include <optional>

#include "board/position_editor.h"
#include "board/qt/board_box.h"
#include "board/qt/board_painter.h"

namespace orvane {

class OptionsPage;
class Spiel;

class PositionPage : public QWidget {
    Q_OBJECT
  public:
    // brett is the editor's board view (StellungsBrett); optionen gives the drawing
    // options of the moment.
    PositionPage(Spiel& spiel, TBrettClass& brett, std::function<ZeichenOptionen()> optionen,
                 QWidget* parent = nullptr);
    // The board view outlives the page; it must not call back into it.
    ~PositionPage() override;

    // The options page, whose controls an analysis sets (depth mode, depth 12, full
    // valuation of the first move); without it only game control's copies are set.
    OptionsPage* Optionsseite = nullptr;

    QWidget* SetPanel;
    BrettBox* SetPB;
    QPushButton* WeissButn;      // "Weiße Steine"
    QPushButton* SchwarzButn;    // "Schwarze Steine"
    QLineEdit* EditWeisseSteine; // row "Anzahl der Steine:"
    QLineEdit* EditSchwarzeSteine;
    QSpinBox* SPEDWeiss; // row "Platzierte Steine:"
    QSpinBox* SPEDSchwarz;
    QPushButton* Butn9;     // "9"
    QLineEdit* EDLostWeiss; // row "Verlorene Steine:"
    QLineEdit* EDLostSchwarz;
    QLabel* LblSPPhsWeiss; // row "Spielphase:"
    QLabel* LblSPPhsSchwarz;
    QPushButton* ToAnalyzeWeiss;   // "Weiss am Zug >"
    QPushButton* ToAnalyzeSchwarz; // "Schwarz am Zug >"
    QPushButton* ResetAnalyze;     // "Zurücksetzen"

    StellungsEditor& Editor() { return editor_; }

    // Margin round the board and the controls.
    static constexpr int kRand = 8;

  public slots:
    // Recomputes and shows the display from the setup (after a load, at start).
    void StellungAnzeigen();

  private:
    void Zeige(const EditorAnzeige& a);
    void ZeichneVorschau(QImage& bild);
    void AnalyseStart(TFarbe c);
    void resizeEvent(QResizeEvent* ev) override;

    Spiel& spiel_;
    TBrettClass& brett_;
    std::function<ZeichenOptionen()> optionen_;
    StellungsEditor editor_;
    QWidget* knoepfe_;           // the controls right of the board
    std::optional<QPoint> maus_; // mouse over the board: the preview stone follows it
};

} // namespace orvane
