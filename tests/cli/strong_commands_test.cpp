// "match", "bench --engine strong" and "--engine strong" of analyse and selfplay.
#include <regex>

#include "cli/strong_commands.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

// Drives the match, bench, analyse and selfplay commands through Starte and judges them by exit
// code, printed text and error text alone. The match tests read the output line by line with
// regular expressions, recount points or pairs from the single lines, and then hold the closing
// lines against that recount. Searches run at small fixed depths, and the matches that are played
// get a seed. The fixture adds nothing to OrdnerTest; the test bodies carry all the logic.
class StarkeBefehle : public OrdnerTest {};

// The same with one game at a time and with two at once: the lines come in the order of
// the games either way.
TEST_F(StarkeBefehle, MatchAlternatesColoursPerOpeningAndSumsUp) {
    {
        // The inner block ends the stream's life, so the text is flushed and the file closed
        // before the match opens it.
        std::ofstream f(Pfad("e.txt"));
        // CR LF line ends and blanks around a line do not become part of the opening.
        f << "# two openings\r\n\r\nd1 b4 \r\n  a1 g7 d2 d6\r\n";
    }
    for (const char* zugleich : {"1", "2"}) {
        // Four games on two openings make two pairs: games 1 and 2 play the first opening with
        // colours swapped, games 3 and 4 the second.
        const Lauf l = Starte(BefehlMatch, {"--white", "strong", "--black", "classic", "--depth",
                                            "2", "--games", "4", "--openings", Pfad("e.txt"),
                                            "--seed", "5", "--concurrency", zugleich});
        ASSERT_EQ(l.code, 0) << l.fehler;
        // Groups: game number, white, black, opening, result. The first literal needs the
        // delimiter "re" because its text contains a parenthesis followed by a quote, which would
        // end a plain raw string.
        static const std::regex kPartie(
            R"re(Partie (\d): Weiß (strong|classic), Schwarz (strong|classic), Eröffnung "([^"]*)": )re"
            R"((1-0|0-1|½-½) \((Zarke|Blockade|Remis ohne Zarke|Zugwiederholung|200 Züge), \d+ Züge\))");
        std::istringstream in(l.aus);
        std::string zeile;
        std::vector<std::string> zeilen;
        int partien = 0;
        // Points of the strong search, counted doubled so that a draw stays a whole number.
        int punkte2 = 0;
        while (std::getline(in, zeile)) {
            zeilen.push_back(zeile);
            std::smatch m;
            if (!std::regex_match(zeilen.back(), m, kPartie)) continue;
            const bool starkWeiss = m[2] == "strong";
            EXPECT_NE(m[2], m[3]);
            const int n = std::stoi(m[1]);
            EXPECT_EQ(n, ++partien) << l.aus;
            EXPECT_EQ(starkWeiss, n % 2 == 1) << zeile;
            EXPECT_EQ(m[4], n <= 2 ? "d1 b4" : "a1 g7 d2 d6") << zeile;
            const std::string e = m[5];
            // A win is a result that agrees with strong's colour. In game 2 strong is black: "0-1"
            // gives false == false, so 2; "1-0" gives true == false, so 0.
            punkte2 += e == "½-½" ? 1 : (e == "1-0") == starkWeiss ? 2 : 0;
        }
        EXPECT_EQ(partien, 4) << l.aus;
        // The index size() - 2 below would wrap around with fewer than two lines, so this must
        // stop the test.
        ASSERT_GE(zeilen.size(), 2u);
        static const std::regex kSumme(
            R"(Ergebnis strong gegen classic: \+(\d+) =(\d+) -(\d+), Punkte ([\d.]+)/4 \(.* %\))");
        std::smatch s;
        const std::string summe = zeilen[zeilen.size() - 2];
        ASSERT_TRUE(std::regex_match(summe, s, kSumme)) << l.aus;
        EXPECT_EQ(std::stoi(s[1]) + std::stoi(s[2]) + std::stoi(s[3]), 4);
        // Comparing doubles exactly is fine here, since halves have an exact binary form: 5 half
        // points are 2.5.
        EXPECT_EQ(std::stod(s[4]), punkte2 / 2.0);
        EXPECT_EQ(std::stoi(s[1]) * 2 + std::stoi(s[2]), punkte2);
        // The two pairs in the five bins of the Elo line.
        static const std::regex kElo(
            R"(Elo: .* \(Paare mit 0, ½, 1, 1½, 2 Punkten: (\d) (\d) (\d) (\d) (\d)\))");
        std::smatch e;
        ASSERT_TRUE(std::regex_match(zeilen.back(), e, kElo)) << zeilen.back();
        int paare = 0, halbe = 0;
        // Bin i holds the pairs in which strong made i half points. One pair with ½ and one with
        // 1½ give 1 + 3 = 4, the same total as the single games.
        for (int i = 0; i < 5; ++i) {
            paare += std::stoi(e[i + 1]);
            halbe += i * std::stoi(e[i + 1]);
        }
        EXPECT_EQ(paare, 2);
        EXPECT_EQ(halbe, punkte2);
    }
}

// A search against itself is not stronger: the test must not accept H1 for a large
// difference. It reports the ratio after every pair and ends with its decision.
TEST_F(StarkeBefehle, SprtOfASearchAgainstItselfDoesNotAcceptH1) {
    for (const char* verfahren : {"strong", "classic"}) {
        const Lauf l = Starte(BefehlMatch,
                              {"--white", verfahren, "--black", verfahren, "--depth", "2", "--sprt",
                               "0,300", "--games", "24", "--seed", "11", "--concurrency", "2"});
        ASSERT_EQ(l.code, 0) << l.fehler;
        // With alpha and beta at 0.05 the limits are ±ln(0.95 / 0.05) = ±ln 19, about 2.944.
        static const std::regex kLLR(
            R"(SPRT nach Paar (\d+): LLR (-?[\d.]+) \(Grenzen -2\.944 und 2\.944\))");
        static const std::regex kEnde(
            R"(SPRT \(0\.0, 300\.0; alpha 0\.05, beta 0\.05\): (H0 angenommen|keine Entscheidung|H1 angenommen) nach (\d+) Partien, LLR (-?[\d.]+))");
        std::istringstream in(l.aus);
        std::string zeile, letzte;
        int paare = 0;
        double llr = 0;
        while (std::getline(in, zeile)) {
            letzte = zeile;
            std::smatch m;
            if (!std::regex_match(zeile, m, kLLR)) continue;
            // Nothing is played after a decision.
            EXPECT_TRUE(llr > -2.944 && llr < 2.944) << l.aus;
            EXPECT_EQ(std::stoi(m[1]), ++paare);
            // Stored only after the check above, so each pair line is tested against the ratio of
            // the pair before it; a ratio at a limit may stand only in the last pair line.
            llr = std::stod(m[2]);
        }
        std::smatch m;
        // Twenty-four games may not suffice for a decision, so ending undecided is accepted too.
        ASSERT_TRUE(std::regex_match(letzte, m, kEnde)) << l.aus;
        EXPECT_NE(m[1], "H1 angenommen") << l.aus;
        EXPECT_EQ(std::stoi(m[2]), 2 * paare);
        // Both numbers are read from printed text, so this also demands the same rounding in the
        // two lines.
        EXPECT_EQ(std::stod(m[3]), llr);
        if (m[1] == "H0 angenommen") {
            EXPECT_LE(llr, -2.944);
        }
    }
}

// The black weights stay with the search named by --black when the colours change: a
// search that wants to lose its stones loses every game, as white and as black; also
// when it is the former strong search (strong-base), which takes weights the same way.
TEST_F(StarkeBefehle, MatchGivesEachStrongSearchItsOwnWeights) {
    for (const std::string schwarz : {"strong", "strong-base"}) {
        const Lauf l =
            Starte(BefehlMatch, {"--white", "strong", "--black", schwarz, "--depth", "2",
                                 "--games", "4", "--seed", "5", "--black-weights", "Stein=-1000"});
        ASSERT_EQ(l.code, 0) << l.fehler;
        // The sum is counted for the search named by --white. Were the weights tied to the colour,
        // that search would carry them itself in games 2 and 4, and four wins could not be
        // expected.
        EXPECT_NE(l.aus.find("Ergebnis strong gegen " + schwarz + ": +4 =0 -0"),
                  std::string::npos)
            << l.aus;
        EXPECT_NE(l.aus.find("Partie 2: Weiß " + schwarz + ", Schwarz strong"), std::string::npos);
    }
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
    // The whole output must be this one line; any further text on stdout fails the match.
    EXPECT_TRUE(std::regex_match(s1.aus, std::regex("Nodes: \\d+\n"))) << s1.aus;
    EXPECT_EQ(s1.aus, s2.aus);
}

TEST_F(StarkeBefehle, BadInputExitsWithCodeTwo) {
    const std::vector<std::string> basis = {"--white", "strong",  "--black",
                                            "classic", "--games", "1"};
    // Appends to a copy, so no row's options leak into the next.
    auto mit = [&](std::vector<std::string> mehr) {
        std::vector<std::string> a = basis;
        a.insert(a.end(), mehr.begin(), mehr.end());
        return a;
    };
    // The command is part of the row because the last two rows test --engine outside of match.
    struct Fall {
        Befehl befehl;
        std::vector<std::string> args;
        std::string meldung;
    };
    // Rows that need another --white or --games than basis has, or none, spell out their
    // arguments. "0.2s" must not pass as 0.2, and --beta 0.7 is refused although it lies between 0
    // and 1.
    const std::vector<Fall> faelle = {
        {BefehlMatch, mit({}), "entweder --time S oder --depth D"},
        {BefehlMatch, mit({"--time", "1", "--depth", "3"}), "entweder --time S oder --depth D"},
        {BefehlMatch, mit({"--time", "0"}), "--time erwartet Sekunden"},
        {BefehlMatch, mit({"--time", "0.2s"}), "--time erwartet Sekunden"},
        {BefehlMatch,
         {"--white", "stark", "--black", "classic", "--depth", "2"},
         "classic, strong oder strong-base"},
        {BefehlMatch, mit({"--depth", "2", "--openings", Pfad("fehlt.txt")}),
         "kann nicht gelesen werden"},
        {BefehlMatch, mit({"--depth", "2", "--weights", "Stein=x"}), "kein Gewicht=Zahl"},
        {BefehlMatch, mit({"--depth", "2", "--black-weights", "Tempo=3"}), "kein Gewicht=Zahl"},
        {BefehlMatch, mit({"--depth", "2", "--sprt", "10,0"}), "--sprt erwartet ELO0,ELO1"},
        {BefehlMatch,
         {"--white", "strong", "--black", "classic", "--depth", "2", "--sprt", "0,10", "--games",
          "7"},
         "gerade"},
        {BefehlMatch, mit({"--depth", "2", "--alpha", "0.1"}), "nur mit --sprt"},
        {BefehlMatch,
         {"--white", "strong", "--black", "classic", "--depth", "2", "--sprt", "0,10", "--beta",
          "0.7"},
         "--beta erwartet eine Wahrscheinlichkeit"},
        {BefehlMatch, mit({"--depth", "2", "--concurrency", "0"}), "--concurrency erwartet"},
        {BefehlAnalyse, {"--depth", "3", "--engine", "fast"}, "classic oder strong"},
        {BefehlSelbstspiel, {"--depth", "3", "--engine", "fast"}, "classic oder strong"},
    };
    for (const Fall& f : faelle) {
        const Lauf l = Starte(f.befehl, f.args);
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(l.code, 2) << f.meldung;
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
    }
}

} // namespace
} // namespace orvane::cli::test
