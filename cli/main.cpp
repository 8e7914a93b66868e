// orvane-cli: analysis, benchmarks, games and library files without a window.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/db_commands.h"
#include "cli/strong_commands.h"
#include "cli/uci_command.h"

// Picks the command named by the first argument and passes it the remaining ones together with the
// standard streams; its return value becomes the exit code of the process. Help that was asked for
// ends with 0, while a missing or unknown command ends with 2.
int main(int argc, char** argv) {
    using namespace orvane::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << Hilfe();
        return args.empty() ? 2 : 0;
    }
    // This has to be a copy: after the erase below, a reference to args[0] would name the
    // command's first argument, or nothing at all.
    const std::string befehl = args[0];
    args.erase(args.begin());
    if (befehl == "moves") return BefehlZuege(args, std::cout, std::cerr);
    if (befehl == "analyse") return BefehlAnalyse(args, std::cout, std::cerr);
    if (befehl == "bench") return BefehlBench(args, std::cout, std::cerr);
    if (befehl == "game") return BefehlSpiel(args, std::cout, std::cerr);
    if (befehl == "selfplay") return BefehlSelbstspiel(args, std::cout, std::cerr);
    if (befehl == "match") return BefehlMatch(args, std::cout, std::cerr);
    if (befehl == "uci") return BefehlUci(args, std::cin, std::cout, std::cerr);
    if (befehl == "db") return BefehlDb(args, std::cin, std::cout, std::cerr);
    if (befehl == "library") return BefehlBibliothek(args, std::cout, std::cerr);
    std::cerr << "Fehler: unbekannter Befehl \"" << befehl << "\"\n\n" << Hilfe();
    return 2;
}
