// Texts of the search progress displays that need no window: the elapsed-time clock,
// numbers grouped by the locale's thousands separator, the rate of generated moves and
// the count of valued root moves.
//
// The window passes its locale's separator (German "."), so these functions stay free
// of any locale machinery and give the same text on every platform.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"

namespace orvane {

// Elapsed-time text of a span of ms milliseconds: h + "h" + m + "m" + s + "s" in plain
// decimal without padding (3 725 400 ms read "1h2m5s"); whole seconds, rounded down.
std::string ZeitText(int64_t ms);

// The value rounded half away from zero to a whole number, its digits grouped in threes
// by `tausender`; a minus sign only for a non-zero result ("-1.235", never "-0").
std::string ZahlText(double wert, const std::string& tausender);
std::string ZahlText(uint64_t wert, const std::string& tausender);

// Moves per second of g moves in ms milliseconds, as ZahlText of g / ms * 1000; "---"
// when no millisecond has passed.
std::string ZuegeProSekundeText(uint64_t g, int64_t ms, const std::string& tausender);

// Root moves valued so far: the moves of the ply that are valued or cancelled.
int BewerteteZuege(const TStep& s);

} // namespace orvane
