// "moves" and "analyse" from a set-up position: the position is taken as the position
// editor takes it, and refused with exit code 2 and the reason where the editor would
// not let the colour move.
#include <regex>

#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

std::vector<std::string> Zuege(const std::string& json) {
    std::vector<std::string> z;
    static const std::regex kZug("\"move\": \"([^\"]*)\"");
    for (auto i = std::sregex_iterator(json.begin(), json.end(), kZug); i != std::sregex_iterator();
         ++i)
        z.push_back((*i)[1]);
    return z;
}

TEST(Aufstellung, MovesListsTheMovesOfTheSetUpColourAndPlaysOnFromThere) {
    // White jumps with three stones; black moves.
    const std::string setup = "W:a1,d1,g1 B:b2,d2,f2,f4,f6 PW:9 PB:9 T:w";
    const Lauf w = Starte(BefehlZuege, {"--setup", setup});
    ASSERT_EQ(w.code, 0) << w.fehler;
    EXPECT_NE(w.aus.find("\"to_move\": \"white\""), std::string::npos) << w.aus;
    const std::vector<std::string> zuege = Zuege(w.aus);
    ASSERT_EQ(zuege.size(), 3u * 16u); // every stone to every empty point
    for (const std::string& z : zuege)
        EXPECT_TRUE(z.rfind("a1-", 0) == 0 || z.rfind("d1-", 0) == 0 || z.rfind("g1-", 0) == 0)
            << z;

    // A jump across the board, then black's moves along the lines.
    const Lauf b = Starte(BefehlZuege, {"--setup", setup, "--moves", "a1-c3"});
    ASSERT_EQ(b.code, 0) << b.fehler;
    EXPECT_NE(b.aus.find("\"to_move\": \"black\""), std::string::npos);
    EXPECT_NE(b.aus.find("\"move_number\": 2"), std::string::npos);
    for (const std::string& z : Zuege(b.aus))
        EXPECT_NE(z.find('-'), std::string::npos) << z;
}

TEST(Aufstellung, AnalyseFindsTheWinningMillOfTheSetUpPosition) {
    // White closes a1 d1 g1 by g4-g1 and leaves black, jumping with three, two stones.
    const Lauf a = Starte(BefehlAnalyse,
                          {"--setup", "W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:w", "--depth", "2"});
    ASSERT_EQ(a.code, 0) << a.fehler;
    const auto erster = a.aus.find("\"move\": ");
    ASSERT_NE(erster, std::string::npos) << a.aus;
    EXPECT_EQ(a.aus.substr(erster + 9, 6), "g4-g1x") << a.aus;
    EXPECT_NE(a.aus.find("\"kind\": \"win\""), std::string::npos);
}

TEST(Aufstellung, RefusedSetupsExitWithCodeTwoAndTheReason) {
    struct Fall {
        std::vector<std::string> args;
        const char* grund;
    };
    const Fall faelle[] = {
        {{"--setup", "W:a1,d1,g1,g4 B:b2,d2,f2 T:w"}, "Weiß darf in dieser Stellung nicht"},
        {{"--setup", "W:a1,d1,g1,g4,g7,d7,a7,a4,b2,d2 B: PW:9 PB:9 T:w"},
         "Es sind nur maximal 9 Steine erlaubt!"},
        {{"--setup", "W:a1,z9 B: T:b"}, "Unbekannter Punkt"},
        {{"--setup", "W:a1 B: PW:12 T:b"}, "PW: erwartet"},
        {{"--setup", "W:a1 B:"}, "Es fehlt T:"},
        // A legal setup, then a move it does not allow.
        {{"--setup", "W:a1 B: T:b", "--moves", "a1"}, "ist nicht erlaubt"},
    };
    for (const Fall& f : faelle) {
        for (Befehl befehl : {BefehlZuege, BefehlAnalyse}) {
            std::vector<std::string> args = f.args;
            if (befehl == BefehlAnalyse) args.insert(args.end(), {"--depth", "2"});
            SCOPED_TRACE(args[1]);
            const Lauf l = Starte(befehl, args);
            EXPECT_EQ(l.code, 2);
            EXPECT_NE(l.fehler.find(f.grund), std::string::npos) << l.fehler;
            EXPECT_TRUE(l.aus.empty());
        }
    }
}

} // namespace
} // namespace orvane::cli::test
