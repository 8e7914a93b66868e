// Every command that takes --draw-limit reads it alike: the four words and nothing else.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "cli/db_commands.h"
#include "cli/pgn_commands.h"
#include "cli/strong_commands.h"
#include "cli_test_support.h"

namespace orvane::cli::test {

namespace {

// Fits BefehlDb, which also takes an input stream, to the Befehl signature; the stream is empty,
// so the command has nothing to read from it.
int Db(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    std::istringstream ein;
    return BefehlDb(args, ein, aus, fehler);
}
int Export(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return BefehlSpielExport(args, aus, fehler);
}

} // namespace

TEST(RemisGrenze, EveryCommandRefusesAWordOutsideTheDrawOption) {
    struct Fall {
        const char* name;
        Befehl befehl;
        std::vector<std::string> args;
    };
    // The args are what each command gets besides the draw option. No test step creates keine.zk,
    // so the expected message also shows that the option is refused before the missing file is
    // reported.
    const Fall faelle[] = {
        {"moves", BefehlZuege, {}},
        {"analyse", BefehlAnalyse, {"--depth", "2"}},
        {"game export", Export, {"keine.zk"}},
        {"match", BefehlMatch, {"--white", "classic", "--black", "classic", "--depth", "2"}},
        {"db stats", Db, {"stats"}},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> args = f.args;
        // 50 lies between the accepted 40 and 60, so a mere range check would let it through.
        args.insert(args.end(), {"--draw-limit", "50"});
        const Lauf lauf = Starte(f.befehl, args);
        EXPECT_EQ(lauf.code, 2) << f.name;
        // Compared as a whole, so a command that adds a second message or words it differently
        // fails.
        EXPECT_EQ(lauf.fehler, "Fehler: --draw-limit erwartet off, 40, 60 oder 100, nicht \"50\"\n")
            << f.name;
        EXPECT_EQ(lauf.aus, "") << f.name;
    }
}

} // namespace orvane::cli::test
