// "game analyse" on a game file with a planted blunder, and its refusals.
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/command_support.h"
#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/pgn.h"
#include "game/spiel_file.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

class SpielAnalyse : public OrdnerTest {
  protected:
    void Schreibe(const std::string& name, const std::string& text) {
        SchreibeBytes(Pfad(name), std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Three stones each; Black to move could close a7-d7-g7 and win, but jumps f4-g1.
    // Black could close a mill against three jumping stones with f4-g7 and win; it plays
    // another move instead.
    std::string PlanzePatzer(const std::string& zuege = "f4-g1 b4-g7") {
        StderrReporter reporter(std::cerr);
        auto partie = std::make_unique<Partie>(reporter);
        StelleAuf(*partie, "W:a1,d1,b4 B:a7,d7,f4 PW:9 PB:9 T:b");
        SpieleZuege(*partie, zuege);
        const std::string datei = Pfad("patzer.zk");
        EXPECT_EQ(SpielSpeichern(partie->spiel, datei), SpielDateiFehler::Ok);
        return datei;
    }
};

TEST_F(SpielAnalyse, MarksThePlantedBlunderWithTheMissedWin) {
    const std::string datei = PlanzePatzer();
    const Lauf text = Starte(BefehlSpiel, {"analyse", datei, "--depth", "3"});
    ASSERT_EQ(text.code, 0) << text.fehler;
    EXPECT_EQ(text.aus.substr(0, text.aus.find('\n')),
              "1 1... black f4-g1 ?? before gewinnt (1) after 0.00 best f4-g7xa1")
        << text.aus;
    // Progress: one line per searched position on stderr, in German.
    EXPECT_NE(text.fehler.find("Stellung 3 von 3"), std::string::npos) << text.fehler;
    EXPECT_NE(text.fehler.find("(vor Zug 1, 1...): gewinnt (1) für Schwarz"), std::string::npos)
        << text.fehler;

    const Lauf json = Starte(BefehlSpiel, {"analyse", datei, "--depth", "3", "--json"});
    ASSERT_EQ(json.code, 0) << json.fehler;
    EXPECT_NE(json.aus.find(R"("nr": 1, "color": "black", "move": "f4-g1", "valued": true)"),
              std::string::npos)
        << json.aus;
    EXPECT_NE(json.aus.find(R"("mark": "??")"), std::string::npos);
    // White's view of the first position: Black wins with its next move.
    EXPECT_NE(json.aus.find(R"("eval": "[%eval #-1]")"), std::string::npos);
}

TEST_F(SpielAnalyse, WritesTheAnnotatedGameAndReadsPgnGames) {
    const std::string datei = PlanzePatzer();
    const Lauf l = Starte(BefehlSpiel, {"analyse", datei, "--depth", "3", "--out", Pfad("a.pgn")});
    ASSERT_EQ(l.code, 0) << l.fehler;
    // The annotated game reads back with its valuations and marks.
    const std::vector<PgnPartie> partien = LesePgnDatei(Pfad("a.pgn"));
    ASSERT_EQ(partien.size(), 1u);
    const std::vector<PgnZug>& zuege = partien[0].Zuege;
    ASSERT_EQ(zuege.size(), 2u);
    EXPECT_EQ(zuege[0].Text, "f4-g1");
    EXPECT_EQ(zuege[0].Anmerkung.Nags, std::vector<int>{4});
    EXPECT_EQ(zuege[0].Anmerkung.Kommentar.rfind("[%eval ", 0), 0u) << zuege[0].Anmerkung.Kommentar;
    EXPECT_NE(zuege[0].Anmerkung.Kommentar.find("besser: f4-g7xa1"), std::string::npos);
    EXPECT_TRUE(zuege[1].Anmerkung.Nags.empty());
    EXPECT_EQ(zuege[1].Anmerkung.Kommentar.rfind("[%eval ", 0), 0u);

    // The same game as PGN is analysed the same way.
    const Lauf zk = Starte(BefehlSpiel, {"analyse", datei, "--depth", "3"});
    const Lauf pgn = Starte(BefehlSpiel, {"analyse", Pfad("a.pgn"), "--depth", "3"});
    ASSERT_EQ(pgn.code, 0) << pgn.fehler;
    EXPECT_EQ(pgn.aus, zk.aus);
}

TEST_F(SpielAnalyse, TheStrongSearchMarksOnlyAWinThatIsReallyGone) {
    // f4-g1 blocks White's mill and, as the strong search's endgame tables know, still
    // wins three against three in the end: no mark. f4-b6 lets White close its mill.
    const Lauf bleibt =
        Starte(BefehlSpiel, {"analyse", PlanzePatzer(), "--depth", "3", "--engine", "strong"});
    ASSERT_EQ(bleibt.code, 0) << bleibt.fehler;
    EXPECT_EQ(bleibt.aus.substr(0, bleibt.aus.find(" after")),
              "1 1... black f4-g1 before gewinnt (1)")
        << bleibt.aus;
    EXPECT_EQ(bleibt.aus.find("??"), std::string::npos) << bleibt.aus;
    const Lauf weg = Starte(
        BefehlSpiel, {"analyse", PlanzePatzer("f4-b6"), "--depth", "3", "--engine", "strong"});
    ASSERT_EQ(weg.code, 0) << weg.fehler;
    EXPECT_EQ(weg.aus.substr(0, 24), "1 1... black f4-b6 ?? be") << weg.aus;
}

// While stones are placed the classic search looks ahead with passes and moves no game
// could make yet: the lines a person reads end before them, the JSON keeps the search's.
TEST_F(SpielAnalyse, LinesEndBeforeThePliesNoGameCouldMake) {
    Schreibe("setzen.pgn", "1. d1 b4 2. a1 *\n");
    const Lauf text = Starte(BefehlSpiel, {"analyse", Pfad("setzen.pgn"), "--depth", "6"});
    ASSERT_EQ(text.code, 0) << text.fehler;
    std::istringstream zeilen(text.aus);
    int anzahl = 0;
    for (std::string z; std::getline(zeilen, z); ++anzahl) {
        const std::string linie = z.substr(z.find(" best ") + 6);
        // Placements only: no pass and no move from a point.
        EXPECT_EQ(linie.find('-'), std::string::npos) << z;
        EXPECT_FALSE(linie.empty()) << z;
    }
    EXPECT_EQ(anzahl, 3) << text.aus;
    const Lauf json =
        Starte(BefehlSpiel, {"analyse", Pfad("setzen.pgn"), "--depth", "6", "--json"});
    EXPECT_NE(json.aus.find("\"---\""), std::string::npos) << json.aus;
}

TEST_F(SpielAnalyse, BadInputExitsWithCodeTwo) {
    const std::string datei = PlanzePatzer();
    SchreibeBytes(Pfad("kaputt.zk"), {1, 2, 3});
    const std::vector<std::vector<std::string>> faelle = {
        {"analyse", datei},
        {"analyse", datei, "--depth", "3", "--time", "1"},
        {"analyse", datei, "--time", "7"},
        {"analyse", datei, "--depth", "17"},
        {"analyse", "--depth", "3"},
        {"analyse", Pfad("fehlt.zk"), "--depth", "3"},
        {"analyse", Pfad("kaputt.zk"), "--depth", "3"},
        {"analyse", datei, "--depth", "3", "--out", Pfad("fehlt/a.pgn")},
    };
    // A folder that is not there is named as missing, not as one without write permission.
    EXPECT_NE(Starte(BefehlSpiel, faelle.back()).fehler.find("fehlt/ gibt es nicht"),
              std::string::npos);
    for (const auto& args : faelle) {
        const Lauf l = Starte(BefehlSpiel, args);
        EXPECT_EQ(l.code, 2) << args.back() << ": " << l.fehler;
        EXPECT_NE(l.fehler.find("Fehler"), std::string::npos) << l.fehler;
        EXPECT_TRUE(l.aus.empty());
    }
}

} // namespace
} // namespace orvane::cli::test
