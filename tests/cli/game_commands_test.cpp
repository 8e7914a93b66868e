// "selfplay" plays through game control and writes the game file; "game show" reads it
// back. The file and the printed record must agree, and the same seed must give the same
// game.
#include <regex>

#include "game/game_file.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

class SpielBefehle : public OrdnerTest {};

// The move lines of a printed record ("<nr> <colour> <who> <move>").
std::vector<std::string> ZugZeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream in(text);
    std::string zeile;
    // Must match the whole line: "2 1... black computer b4" counts as a move, while the "start: "
    // and "status: " lines drop out. It is static so that the pattern is compiled once.
    static const std::regex kZug(R"(\d+ \d+\.(\.\.)? (white|black) (human|computer) \S+)");
    while (std::getline(in, zeile))
        if (std::regex_match(zeile, kZug)) z.push_back(zeile);
    return z;
}

// Takes the text after the last "status: " up to the line end; 8 is the length of that label. For
// "status: X\n" the label is at 0 and the newline at 9, which leaves 9 - 0 - 8 = 1 character.
// Without such a line the result is empty.
std::string Status(const std::string& text) {
    const auto p = text.rfind("status: ");
    return p == std::string::npos ? "" : text.substr(p + 8, text.find('\n', p) - p - 8);
}

TEST_F(SpielBefehle, SelfplayWritesTheGameThatGameShowPrints) {
    // One game is followed along two paths: the record printed while playing, and the file written
    // by --out and printed again by "show".
    const Lauf spiel =
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "11", "--out", Pfad("a.zk")});
    ASSERT_EQ(spiel.code, 0) << spiel.fehler;
    const std::vector<std::string> zuege = ZugZeilen(spiel.aus);
    ASSERT_FALSE(zuege.empty());
    // The half-move number and the PGN move number, then the colour.
    EXPECT_EQ(zuege[0].substr(0, 20), "1 1. white computer ");
    EXPECT_EQ(zuege[1].substr(0, 22), "2 1... black computer ");
    // The game runs to its end or to the 200th move.
    EXPECT_TRUE(zuege.size() == 200 || Status(spiel.aus) != "Nächster Zug") << spiel.aus;
    // The expected size follows from the number of moves alone, so this ties the count of printed
    // move lines to what the file stores.
    EXPECT_EQ(LeseBytes(Pfad("a.zk")).size(), SpielDateiGroesse(int(zuege.size())));

    const Lauf zeigen = Starte(BefehlSpiel, {"show", Pfad("a.zk")});
    ASSERT_EQ(zeigen.code, 0) << zeigen.fehler;
    // The whole text is compared, so "show" must rebuild the start line, the moves and the status
    // from the file alone.
    EXPECT_EQ(zeigen.aus, spiel.aus);
    EXPECT_EQ(zeigen.aus.substr(0, 21), "start: white to move\n");
}

// The first two runs differ only in the file name, so neither the record nor the file may depend
// on the path or the time of the run. The third changes only the seed.
TEST_F(SpielBefehle, TheSameSeedPlaysTheSameGame) {
    const Lauf a =
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "5", "--out", Pfad("a.zk")});
    const Lauf b =
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "5", "--out", Pfad("b.zk")});
    const Lauf c =
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "6", "--out", Pfad("c.zk")});
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(b.code, 0);
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(a.aus, b.aus);
    EXPECT_EQ(LeseBytes(Pfad("a.zk")), LeseBytes(Pfad("b.zk")));
    // Relies on seeds 5 and 6 parting somewhere at depth 2; a changed search or valuation could
    // make them meet and would then need another seed here.
    EXPECT_NE(a.aus, c.aus) << "the seed decides among the equally best moves";
}

// Checks only that record and file agree. Unlike the test above, it does not ask two runs with the
// same seed for the same game.
TEST_F(SpielBefehle, SelfplayWithThreadsWritesTheGameThatGameShowPrints) {
    const Lauf spiel = Starte(BefehlSelbstspiel, {"--depth", "3", "--seed", "2", "--threads",
                                                   "2", "--out", Pfad("p.zk")});
    ASSERT_EQ(spiel.code, 0) << spiel.fehler;
    const std::vector<std::string> zuege = ZugZeilen(spiel.aus);
    EXPECT_TRUE(zuege.size() == 200 || Status(spiel.aus) != "Nächster Zug") << spiel.aus;
    const Lauf zeigen = Starte(BefehlSpiel, {"show", Pfad("p.zk")});
    ASSERT_EQ(zeigen.code, 0) << zeigen.fehler;
    EXPECT_EQ(zeigen.aus, spiel.aus);
}

TEST_F(SpielBefehle, SelfplayContinuesAfterTheGivenMoves) {
    const Lauf l = Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "1", "--moves", "d1 b4"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    const std::vector<std::string> zuege = ZugZeilen(l.aus);
    // Two entered moves and at least one computed move; this also guards the access to zuege[2]
    // below.
    ASSERT_GE(zuege.size(), 3u);
    // Entered moves keep who entered them: white for the person, black for the computer.
    EXPECT_EQ(zuege[0], "1 1. white human d1");
    EXPECT_EQ(zuege[1], "2 1... black computer b4");
    // Half-move 3 is White's second move, hence "3 2."; the 20 characters end before the move
    // itself, which the search is free to choose.
    EXPECT_EQ(zuege[2].substr(0, 20), "3 2. white computer ");
}

TEST_F(SpielBefehle, BadInputAndUnreadableFilesExitWithCodeTwo) {
    ASSERT_EQ(
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "3", "--out", Pfad("g.zk")}).code, 0);
    // Starts from a valid game file and drops its last byte, so only the missing end can give the
    // damage away.
    std::vector<uint8_t> bytes = LeseBytes(Pfad("g.zk"));
    bytes.pop_back();
    SchreibeBytes(Pfad("kurz.zk"), bytes);

    struct Fall {
        Befehl befehl;
        std::vector<std::string> args;
        std::string meldung; // part of stderr
    };
    // The numbers sit just outside their ranges: depth 1 below 2, 129 threads above 128. The
    // "open" case names the intact g.zk, so its refusal can only come from the unknown subcommand.
    const std::vector<Fall> faelle = {
        {BefehlSpiel, {"show", Pfad("fehlt.zk")}, "kann nicht geöffnet werden"},
        {BefehlSpiel, {"show", Pfad("kurz.zk")}, "kurz.zk ist beschädigt"},
        {BefehlSpiel, {"show"}, "genau eine Spieldatei"},
        {BefehlSpiel, {"open", Pfad("g.zk")}, "unbekannter Befehl"},
        {BefehlSelbstspiel, {"--seed", "1"}, "--depth"},
        {BefehlSelbstspiel, {"--depth", "1"}, "2 bis 16"},
        {BefehlSelbstspiel, {"--depth", "2", "--moves", "d1 d1"}, "nicht erlaubt"},
        {BefehlSelbstspiel, {"--depth", "2", "--threads", "129"}, "0 bis 128"},
        {BefehlSelbstspiel,
         {"--depth", "2", "--out", Pfad("kein/ordner/x.zk")},
         "kein/ordner/ gibt es nicht"},
    };
    for (const Fall& f : faelle) {
        const Lauf l = Starte(f.befehl, f.args);
        EXPECT_EQ(l.code, 2) << f.args.back();
        // Only a part is searched for, because some messages also carry the path of the scratch
        // folder.
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
    }
}

} // namespace
} // namespace orvane::cli::test
