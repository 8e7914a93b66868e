// The program's three window timers and the fields their handlers keep.
//
// DenkTimer (500 ms) is the thinking clock while a search shows its progress; its
// handler blinks the computer's frame and refreshes the valuation page. ScoreTimer
// (1000 ms) counts the speed benchmark down. BibTimer (500 ms) drives the background
// calculation of the library. All three exist for the whole run and start disabled;
// whoever owns a handler connects it to the timer's timeout.
//
// The thinking clock's start is the engine's DenkStart, which the searches and game
// control set without seeing a window; DenkTimer's StartTime is therefore not used.
#pragma once

#include <QTimer>
#include <chrono>
#include <cstdint>

namespace orvane {

class TMyTimer : public QTimer {
    Q_OBJECT
  public:
    using Uhr = std::chrono::steady_clock;
    explicit TMyTimer(int intervallMs, QObject* parent = nullptr);

    Uhr::time_point StartTime{};    // start of the benchmark measurement
    Uhr::time_point AutoSaveTime{}; // library calculation
    int64_t ZuegeBibCnt = 0;        // library calculation
    int32_t ScoreCnt = 0;           // seconds left of the benchmark measurement
    int32_t BibBew = 0;             // library calculation
    Uhr::time_point BibStellStart{};
    int64_t MSJeBew = 0;
    Uhr::time_point ZeitStop{};
    int64_t ZeitBedarf = 0;
};

struct ProgrammTimer {
    TMyTimer DenkTimer{500};
    TMyTimer ScoreTimer{1000};
    TMyTimer BibTimer{500};
};

} // namespace orvane
