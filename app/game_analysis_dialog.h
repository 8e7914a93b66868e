// "Partie analysieren": the window that lets the computer value every position of the
// current game and shows the result as a graph, with the mistakes marked in the move list.
//
// The run executes inside the start button's handler on the window thread, one position
// per search, the searches' pump keeping the window alive (as the library building run
// does), the window's activity being "Analyse" meanwhile. "Stop", closing this window,
// closing the main window or "Neues Spiel" end the running search; what was valued
// before stays shown. The search is the one chosen in
// "Optionen" (classic, with several threads when selected, or strong).
#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "db/knowledge.h"
#include "game/game_analysis.h"
#include "game/move_list.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orvane {

class ZarkeForm;
class BewertungsGrafik;
class SuchDenker;

class PartieAnalyseDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PartieAnalyseDialog(ZarkeForm& form);
    ~PartieAnalyseDialog() override;

    QRadioButton* Zeit1;   // "1 Sek."
    QRadioButton* Zeit5;   // "5 Sek."
    QRadioButton* Zeit10;  // "10 Sek."
    QRadioButton* TiefeRB; // "Tiefe:"
    QSpinBox* TiefeSE;
    QPushButton* StartBut;     // "Analysieren"
    QPushButton* StopBut;      // "Stop"
    QPushButton* SpeichernBut; // "Grafik speichern..."
    QProgressBar* Fortschritt;
    QLabel* RestLabel;   // "Restzeit: ..."
    QLabel* StatusLabel; // what the run did
    QLabel* ZugLabel;    // the valuation of the move shown on the board, best move and line
    BewertungsGrafik* Grafik;

    // Shows the window (it keeps its last analysis).
    void Oeffnen();
    // The whole run; returns when every position is valued or the run was stopped.
    void Starten();
    void Stoppen();
    bool Laeuft() const { return laeuft_; }
    // Runs f once the running analysis has returned, at once when none runs.
    void NachEnde(std::function<void()> f);
    const PartieAnalyse& Analyse() const { return *analyse_; }
    // The annotations of the analysis shown (marks, evaluations, better lines) for an
    // exported or copied game; none while it runs or when it belongs to another game.
    std::vector<PgnAnmerkung> PgnAnmerkungen() const;
    // The thinking time per position chosen, 0 for the depth.
    int Sekunden() const;

    // After every refresh of the play page: the marked position and the move display
    // follow the board; an analysis of another game is no longer shown.
    void SpielGeaendert();
    // Adds the mark of an analysed move ("?" or "??") to its cell of the move list.
    void ZelleErgaenzen(ZugZelle& z, int spalte, int zeile) const;
    // The file dialog of "Grafik speichern...".
    void GrafikSpeichernDialog();

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    bool Gueltig() const; // the analysis belongs to the game on the board
    void Anzeigen();
    void ZugAnzeigen();
    void RestAnzeigen();
    void Knoepfe();
    void GrafikGeklickt(int x);

    ZarkeForm& form_;
    std::unique_ptr<PartieAnalyse> analyse_;
    std::unique_ptr<db::DatenbankWissen> wissen_; // for the analysis under way, or null
    std::unique_ptr<SuchDenker> denker_;
    bool laeuft_ = false;
    bool gestoppt_ = false;
    std::vector<std::function<void()>> nachEnde_;
    QTimer restTimer_;
};

} // namespace orvane
