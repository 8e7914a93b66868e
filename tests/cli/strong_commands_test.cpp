// "match", "bench --engine strong" and "--engine strong" of analyse and selfplay.
#include <regex>

#include "cli/strong_commands.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

class StarkeBefehle : public OrdnerTest {};

TEST_F(StarkeBefehle, MatchAlternatesColoursPerOpeningAndSumsUp) {
    {
        std::ofstream f(Pfad("e.txt"));
        f << "# two openings\n\nd1 b4\n  a1 g7 d2 d6\n";
    }
    const Lauf l =
        Starte(BefehlMatch, {"--white", "strong", "--black", "classic", "--depth", "2", "--games",
                             "4", "--openings", Pfad("e.txt"), "--seed", "5"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    static const std::regex kPartie(
        R"re(Partie (\d): Weiß (strong|classic), Schwarz (strong|classic), Eröffnung "([^"]*)": )re"
        R"((1-0|0-1|½-½) \((Zarke|Blockade|Remis ohne Zarke|Zugwiederholung|200 Züge), \d+ Züge\))");
    std::istringstream in(l.aus);
    std::string zeile;
    std::vector<std::smatch> partien;
    std::vector<std::string> zeilen;
    int punkte2 = 0;
    while (std::getline(in, zeile)) {
        zeilen.push_back(zeile);
        std::smatch m;
        if (!std::regex_match(zeilen.back(), m, kPartie)) continue;
        const bool starkWeiss = m[2] == "strong";
        EXPECT_NE(m[2], m[3]);
        const int n = std::stoi(m[1]);
        EXPECT_EQ(starkWeiss, n % 2 == 1) << zeile;
        EXPECT_EQ(m[4], n <= 2 ? "d1 b4" : "a1 g7 d2 d6") << zeile;
        const std::string e = m[5];
        punkte2 += e == "½-½" ? 1 : (e == "1-0") == starkWeiss ? 2 : 0;
        partien.push_back(m);
    }
    EXPECT_EQ(partien.size(), 4u) << l.aus;
    static const std::regex kSumme(
        R"(Ergebnis strong gegen classic: \+(\d+) =(\d+) -(\d+), Punkte ([\d.]+)/4 \(.* %\))");
    std::smatch s;
    ASSERT_TRUE(std::regex_match(zeilen.back(), s, kSumme)) << zeilen.back();
    EXPECT_EQ(std::stoi(s[1]) + std::stoi(s[2]) + std::stoi(s[3]), 4);
    EXPECT_EQ(std::stod(s[4]), punkte2 / 2.0);
    EXPECT_EQ(std::stoi(s[1]) * 2 + std::stoi(s[2]), punkte2);
}

// The black weights stay with the search named by --black when the colours change: a
// search that wants to lose its stones loses every game, as white and as black.
TEST_F(StarkeBefehle, MatchGivesEachStrongSearchItsOwnWeights) {
    const Lauf l = Starte(BefehlMatch, {"--white", "strong", "--black", "strong", "--depth", "2",
                                        "--games", "4", "--seed", "5", "--black-weights",
                                        "Stein=-1000"});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_NE(l.aus.find("Ergebnis strong gegen strong: +4 =0 -0"), std::string::npos) << l.aus;
}

TEST_F(StarkeBefehle, StrongAnalyseAndTheSignature) {
    const Lauf a =
        Starte(BefehlAnalyse, {"--moves", "d1 b4", "--depth", "8", "--engine", "strong"});
    ASSERT_EQ(a.code, 0) << a.fehler;
    EXPECT_NE(a.aus.find("\"reached\": 8"), std::string::npos) << a.aus.substr(0, 200);
    EXPECT_NE(a.aus.find("\"best_count\": "), std::string::npos);
    // The signature is the same on every run.
    const Lauf s1 = Starte(BefehlBench, {"--engine", "strong", "--signature"});
    const Lauf s2 = Starte(BefehlBench, {"--engine", "strong", "--signature"});
    ASSERT_EQ(s1.code, 0);
    EXPECT_TRUE(std::regex_match(s1.aus, std::regex("Nodes: \\d+\n"))) << s1.aus;
    EXPECT_EQ(s1.aus, s2.aus);
}

TEST_F(StarkeBefehle, BadInputExitsWithCodeTwo) {
    const std::vector<std::string> basis = {"--white", "strong",  "--black",
                                            "classic", "--games", "1"};
    auto mit = [&](std::vector<std::string> mehr) {
        std::vector<std::string> a = basis;
        a.insert(a.end(), mehr.begin(), mehr.end());
        return a;
    };
    struct Fall {
        Befehl befehl;
        std::vector<std::string> args;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {BefehlMatch, mit({}), "entweder --time S oder --depth D"},
        {BefehlMatch, mit({"--time", "1", "--depth", "3"}), "entweder --time S oder --depth D"},
        {BefehlMatch, mit({"--time", "0"}), "--time erwartet Sekunden"},
        {BefehlMatch, mit({"--time", "0.2s"}), "--time erwartet Sekunden"},
        {BefehlMatch,
         {"--white", "stark", "--black", "classic", "--depth", "2"},
         "classic oder strong"},
        {BefehlMatch, mit({"--depth", "2", "--openings", Pfad("fehlt.txt")}),
         "kann nicht gelesen werden"},
        {BefehlMatch, mit({"--depth", "2", "--weights", "Stein=x"}), "kein Gewicht=Zahl"},
        {BefehlMatch, mit({"--depth", "2", "--black-weights", "Tempo=3"}), "kein Gewicht=Zahl"},
        {BefehlAnalyse, {"--depth", "3", "--engine", "fast"}, "classic oder strong"},
        {BefehlSelbstspiel, {"--depth", "3", "--engine", "fast"}, "classic oder strong"},
    };
    for (const Fall& f : faelle) {
        const Lauf l = Starte(f.befehl, f.args);
        EXPECT_EQ(l.code, 2) << f.meldung;
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
    }
}

} // namespace
} // namespace orvane::cli::test
