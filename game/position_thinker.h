// The game analysis's thinker (PositionsDenker, game/game_analysis.h) that runs the search
// its owner chose (the step search, the parallel coordinator or the strong search) through
// the search seam.
#pragma once

#include <atomic>
#include <optional>

#include "core/types.h"
#include "engine/engine.h"
#include "engine/search_seam.h"
#include "game/game_analysis.h"

namespace orvane {

// The search chosen by the owner, through the seam. Every root move is valued completely
// (the classic searches' full first ply), so that the played move's valuation comes from
// the same search as the best one.
class SuchDenker final : public PositionsDenker {
  public:
    SuchDenker(Engine& engine, SuchVerfahren& verfahren);

    int Tiefe = 6;    // plies, when Sekunden is 0
    int Sekunden = 0; // a thinking time per position, above 0

    bool Denke(const DenkAuftrag& auftrag, DenkAntwort& antwort) override;
    // Ends a running search and refuses further ones until Fortsetzen.
    void Stoppen();
    void Fortsetzen() { gestoppt_ = false; }
    bool Gestoppt() const { return gestoppt_; }
    // One stone in the chosen search's points.
    double PunkteJeStein() const { return verfahren_.PunkteJeStein(); }

  private:
    Engine& engine_;
    SuchVerfahren& verfahren_;
    std::atomic<bool> gestoppt_{false};
};

} // namespace orvane
