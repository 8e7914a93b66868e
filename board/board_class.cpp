/*
 * Hit-tests the entering colour's tray, lowest slot first; the count is capped at the nine
 * existing slots.
 */
#include "board/board_class.h"

#include <algorithm>

namespace orvane {

int TBrettClass::AblagePosition(Punkt maus) const {
    const auto& ablage = Ablage(EDFarbe);
    const int gefuellt = std::min(AblageAnzahl(EDFarbe), kAblagePlaetze);
    for (int k = 1; k <= gefuellt; ++k)
        if (ablage[k].Enthaelt(maus)) return k;
    return 0;
}

} // namespace orvane
