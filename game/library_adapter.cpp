/*
 * Builds the library's search options afresh from game control's options on each lookup, so a
 * changed depth setting takes effect at the next GenMemStep.
 */
#include "game/library_adapter.h"

namespace orvane {

BibSuchOptionen BibSuchOptionenAus(const SpielOptionen& optionen) {
    BibSuchOptionen o;
    o.Denkzeit = optionen.AutoGroupIndex > 0;
    o.SpielTiefe = optionen.Denktiefe;
    o.CBBibDenkTiefe = optionen.BibDenkTiefe;
    o.BibSE = optionen.BibSE;
    return o;
}

bool BibliothekAdapter::GenMemStep(TStep& memStep, const TZug& position) {
    return bibliothek_.GenMemStep(memStep, position, BibSuchOptionenAus(optionen_));
}

} // namespace orvane
