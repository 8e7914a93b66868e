// "orvane-cli uci": the engine driven by other programs through a line protocol.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::cli {

// Reads commands from `ein` until "quit" or the end of the input; answers go to `aus`,
// the engine's messages to `fehler`.
int BefehlUci(const std::vector<std::string>& args, std::istream& ein, std::ostream& aus,
              std::ostream& fehler);
std::string HilfeUci();

} // namespace orvane::cli
