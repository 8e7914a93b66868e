// The button "Zarke Score" of the options page: measures the engine's speed on the fixed
// benchmark position for five seconds with the engine the thread option selects, and
// shows the rate against the reference speed in the label beside the button.
//
// The measurement runs on the window thread like a game search, silently; ScoreTimer
// counts the seconds down while the search lets window events run and stops the search
// with Abbruch when none is left. The result plies of the game are put back afterwards
// (engine/benchmark.h), so the game, the valuation table and "Zieh" stay as they were.
#pragma once

#include <QObject>

#include "app/my_timer.h"
#include "engine/benchmark.h"

namespace orvane {

class ZarkeForm;

class ZarkeScore : public QObject {
    Q_OBJECT
  public:
    explicit ZarkeScore(ZarkeForm& form);

    // ScoreButnClick: one whole measurement; returns when the result is shown.
    void ScoreButnClick();

    // Length of the measurement in ticks of ScoreTimer, and the search depth.
    int Sekunden = kBenchmarkSekunden;
    int Tiefe = kBenchmarkTiefe;

  private:
    void POnScoreTimer();

    ZarkeForm& form_;
    TMyTimer& timer_;
};

} // namespace orvane
