// Game control's way into the opening library: the lookup of a Bibliothek with the depth
// gate taken from the options game control reads at the moment it asks.
#pragma once

#include "game/library_seam.h"
#include "game/options.h"
#include "library/library.h"

namespace orvane {

// The depth gate's snapshot of the options: with the thinking-time group on its first
// item the play depth is required; otherwise BibSE when its check box is set, and no
// gate when it is not. The gate reads the group's item only (not whether the group is
// enabled), as the lookup has always done.
BibSuchOptionen BibSuchOptionenAus(const SpielOptionen& optionen);

class BibliothekAdapter final : public BibliothekAbfrage {
  public:
    // Both must outlive the adapter; the options are read anew at every lookup.
    BibliothekAdapter(const Bibliothek& bibliothek, const SpielOptionen& optionen)
        : bibliothek_(bibliothek), optionen_(optionen) {}

    // Throws BibFehler ("Plausifehler #01"/"#02") for a position whose placed-stone counts
    // are inconsistent; game control shows the message and does not move.
    bool GenMemStep(TStep& memStep, const TZug& position) override;

  private:
    const Bibliothek& bibliothek_;
    const SpielOptionen& optionen_;
};

} // namespace orvane
