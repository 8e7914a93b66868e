// orvane-cli library build, import, expand and calc: building a library without the
// window, alone or spread over many machines through entries files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvane::cli {

// Runs "library <befehl> ..." when befehl is one of build, import, expand, calc and sets
// bekannt; otherwise leaves bekannt false and returns 0. Exit codes: 0 success, 1 an
// error of the search or the library, 2 bad input or a file that cannot be read or
// written, 3 stopped by a signal (running the command again continues).
int BibBauBefehl(const std::string& befehl, const std::vector<std::string>& args, std::ostream& aus,
                 std::ostream& fehler, bool& bekannt);

std::string HilfeBibliothekBau();

} // namespace orvane::cli
