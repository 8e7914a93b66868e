// Finding a position in a segment under the 16 board symmetries, and building a search
// ply from an entry's children.
#pragma once

#include "library/types.h"

namespace orvane {

// The symmetry (i, s, m) under which an entry matched: entry = T(position), T applying
// Spiegeln if m, then RingTausch if s, then Drehen i times.
struct BibSymmetrie {
    int i = 0;
    bool s = false;
    bool m = false;
};

// Index of the first entry of segment k among 0..letzter that holds the position (only
// its two stone sets are compared) under a symmetry, with the given role, not marked
// for deletion, and canonical (and free, if frei) when kanonisch, else an alias; -1 if
// none. Symmetries are tried in the order (i,no,no), (i,no,yes), (i,yes,no), (i,yes,yes)
// for i = 0..3 each, and all entries are scanned per symmetry, so the symmetry decides
// before the entry index. sym receives the symmetry of the match.
int SucheStellung(const TBibSegmente& seg, int k, int letzter, const TBrett& stellung,
                  bool kanonisch, bool frei, TrSC rolle, BibSymmetrie* sym = nullptr);

// Fills step from the children of entry j of segment k: the ply a search of that
// entry's position produced, in the entry's orientation. Answers false (step left
// zero-filled) when the entry's child range does not lie in segment k + 1 or holds more
// moves than a ply can, which only a damaged or foreign library can contain.
bool FuelleStep(const TBibSegmente& seg, int k, int j, TStep& step);

} // namespace orvane
