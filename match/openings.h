// The openings file of a match (`match --openings FILE`): one opening per line, its moves
// in the notation of --moves ("d1 b4 a1"). Empty lines and lines whose first character
// other than a blank is '#' are skipped; blanks, tabs and carriage returns at either end
// of a line are dropped (a file with CR LF line ends reads the same).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orvane {

// The longest line, and the most openings read (later lines are not read).
constexpr std::size_t kEroeffnungMaxZeile = 4096;
constexpr std::size_t kEroeffnungenMax = 100000;

// The openings in the order of the file. Throws BefehlFehler with code 2 when the file
// cannot be read, holds a line longer than kEroeffnungMaxZeile or holds no opening.
std::vector<std::string> EroeffnungenLesen(const std::string& datei);

} // namespace orvane
