// How game control runs the parallel coordinator instead of the single-thread search.
// The coordinator publishes its result exactly where the single-thread search does
// (Steps[1], MemStep, ErgebnisStep and the engine's flags).
#pragma once

#include "core/types.h"

namespace orvane {

class ParalleleSuche {
  public:
    virtual ~ParalleleSuche() = default;
    virtual void HTSuche(int Tiefe, const TZug& VorZug, int ZugNummer, TFarbe FarbeZiehend,
                         bool OhneAnzeige, bool Stumm, bool Zeitvorgabe, bool VolleTiefe) = 0;
};

} // namespace orvane
