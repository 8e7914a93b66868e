// "db build|check|stats|probe": the database of the moving phase from the command line.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace orvane::cli {

int BefehlDb(const std::vector<std::string>& args, std::istream& ein, std::ostream& aus,
             std::ostream& fehler);

} // namespace orvane::cli
