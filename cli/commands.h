// The commands of orvane-cli. Each takes the words after its name, writes its result to
// `aus` and its messages to `fehler`, and returns the process exit code: 0 success,
// 1 an error inside the engine, 2 bad input (usage, an illegal or ambiguous move).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvane::cli {

int BefehlZuege(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
int BefehlAnalyse(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
int BefehlBench(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);

// The help text of the program (all commands) and of one command.
std::string Hilfe();
std::string HilfeZuege();
std::string HilfeAnalyse();
std::string HilfeBench();

} // namespace orvane::cli
