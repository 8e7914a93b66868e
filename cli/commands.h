// The commands of orvane-cli. Each takes the words after its name, writes its result to
// `aus` and its messages to `fehler`, and returns the process exit code: 0 success,
// 1 an error inside the engine, 2 bad input (usage, an illegal or ambiguous move, a file
// that cannot be read or written).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvane::cli {

int BefehlZuege(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
int BefehlAnalyse(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
int BefehlBench(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
// "game show FILE.zk".
int BefehlSpiel(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);
// "game analyse FILE (--time S | --depth D) [--engine ...] [--threads N] [--json]".
int BefehlSpielAnalyse(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler);
// "selfplay --depth D [--out FILE.zk] [--seed S] [--moves ...]".
int BefehlSelbstspiel(const std::vector<std::string>& args, std::ostream& aus,
                      std::ostream& fehler);
// "library show|lookup|pack|unpack ...". An unreadable or damaged library file gives
// exit code 2 with the reader's messages and the text of its error code.
int BefehlBibliothek(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler);

// The help text of the program (all commands) and of one command.
std::string Hilfe();
std::string HilfeZuege();
std::string HilfeAnalyse();
std::string HilfeBench();
std::string HilfeSpiel();
std::string HilfeSpielAnalyse();
std::string HilfeSelbstspiel();
std::string HilfeBibliothek();

} // namespace orvane::cli
