// What a running search shows on the play page: the pages hidden while it runs, the
// "Zieh" button once a first result exists, the reached depth and valued moves, the
// thinking clock with the blinking frame of the computer's side, and the thinking
// time or the seconds left.
#pragma once

#include <QTimer>
#include <string>

#include "engine/engine.h"

namespace orvane {

class ZarkeForm;

// Elapsed-time text of a span: h + "h" + m + "m" + s + "s", without padding.
std::string ZeitText(long long millisekunden);

class FensterAnzeige : public QObject, public SuchAnzeige {
    Q_OBJECT
  public:
    explicit FensterAnzeige(ZarkeForm& form);

    void SeitenVerbergen(bool verbergen) override;
    void ZeigeTiefe(bool aktiv, int tiefe, int erreicht) override;
    void ZeigeDenkzeit() override;
    void FortschrittsPunkt() override;
    void ZeigeRestzeit(int sekunden) override;
    void ZiehFreigeben() override;
    void DenkTimerStarten() override;
    void DenkTimerStoppen() override;

    // The thinking clock, 500 ms.
    QTimer DenkTimer;

  private:
    void POnTimer();
    ZarkeForm& form_;
};

} // namespace orvane
