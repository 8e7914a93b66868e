// The invariants of a sound library, as one check that tests and debug code can run.
//
// Tested: every entry lies in the segment of its placed stones; child ranges lie in the
// next segment, calculated entries have 0 <= BibVon <= BibBis and uncalculated ones
// -1/-1; ranges do not overlap and no entry lies in two; an entry in no range is a free
// canonical root and an entry in a range is not free; children of rC entries are rS or
// r0, children of rS entries rC; per segment 0 to 17 and role, every class of positions
// equal under the symmetries has exactly one canonical entry; aliases, r0 entries and
// segment 18 are never calculated, the last two never canonical; nothing is marked for
// deletion. Not tested: that the children are exactly the legal moves (that needs the
// move generator).
#pragma once

#include <string>

#include "library/types.h"

namespace orvane {

// Empty when the library is sound, else the first breach found, in German.
std::string PruefeBibInvarianten(const TBibSegmente& seg);

} // namespace orvane
