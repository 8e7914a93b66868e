// "game export", "game import" and "game show" on PGN files: a game goes to PGN and back
// unchanged, a file's game is chosen with --game, and bad input exits with code 2 and a
// message without writing anything.
#include <regex>

#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

class PgnBefehle : public OrdnerTest {
  protected:
    void Schreibe(const std::string& name, const std::string& text) {
        SchreibeBytes(Pfad(name), std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Lies(const std::string& name) {
        const std::vector<uint8_t> b = LeseBytes(Pfad(name));
        return std::string(b.begin(), b.end());
    }
};

// The printed record without who made each move, which PGN does not carry.
std::string OhneSpieler(const std::string& text) {
    return std::regex_replace(text, std::regex(" (human|computer) "), " ");
}

TEST_F(PgnBefehle, ASelfPlayedGameGoesToPgnAndBackUnchanged) {
    const Lauf spiel =
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "3", "--out", Pfad("a.zk")});
    ASSERT_EQ(spiel.code, 0) << spiel.fehler;
    const Lauf aus = Starte(BefehlSpiel, {"export", Pfad("a.zk"), "--out", Pfad("a.pgn")});
    ASSERT_EQ(aus.code, 0) << aus.fehler;
    EXPECT_EQ(aus.aus, "");
    const std::string pgn = Lies("a.pgn");
    EXPECT_TRUE(std::regex_search(pgn, std::regex(R"(\[Date "\d{4}\.\d\d\.\d\d"\])"))) << pgn;

    const Lauf ein = Starte(BefehlSpiel, {"import", Pfad("a.pgn"), "--out", Pfad("b.zk")});
    ASSERT_EQ(ein.code, 0) << ein.fehler;
    EXPECT_EQ(OhneSpieler(ein.aus), OhneSpieler(spiel.aus));
    EXPECT_EQ(Starte(BefehlSpiel, {"show", Pfad("a.pgn")}).aus, ein.aus);
    EXPECT_EQ(Starte(BefehlSpiel, {"show", Pfad("b.zk")}).aus, ein.aus);
    // Without --out the text goes to stdout; the game file made from PGN writes the same.
    EXPECT_EQ(Starte(BefehlSpiel, {"export", Pfad("b.zk")}).aus, pgn);
}

TEST_F(PgnBefehle, GameChoosesAmongSeveralGames) {
    Schreibe("zwei.PGN", "[White \"A\"]\n1. d1 b4 *\n\n[White \"B\"]\n1. g7 a1 2. d7 *\n");
    const Lauf zweite = Starte(BefehlSpiel, {"show", Pfad("zwei.PGN"), "--game", "2"});
    ASSERT_EQ(zweite.code, 0) << zweite.fehler;
    EXPECT_NE(zweite.aus.find("3 2. white computer d7"), std::string::npos) << zweite.aus;
    EXPECT_NE(zweite.fehler.find("enthält 2 Partien"), std::string::npos);
    const Lauf erste = Starte(BefehlSpiel, {"show", Pfad("zwei.PGN")});
    EXPECT_NE(erste.aus.find("2 1... black computer b4"), std::string::npos) << erste.aus;
    // export takes --game as every command that reads a PGN file does.
    const Lauf export2 = Starte(BefehlSpiel, {"export", Pfad("zwei.PGN"), "--game", "2"});
    ASSERT_EQ(export2.code, 0) << export2.fehler;
    EXPECT_NE(export2.aus.find("[White \"B\"]"), std::string::npos) << export2.aus;
    EXPECT_NE(export2.aus.find("1. g7 a1 2. d7 *"), std::string::npos) << export2.aus;
}

TEST_F(PgnBefehle, BadInputExitsWithCodeTwoAndWritesNothing) {
    Schreibe("gut.pgn", "1. d1 b4 *\n");
    Schreibe("illegal.pgn", "[Event \"x\"]\n1. d1 d1 *\n");
    Schreibe("schach.pgn", "1. e4 e5 2. Nf3 *\n");
    ASSERT_EQ(
        Starte(BefehlSelbstspiel, {"--depth", "2", "--seed", "1", "--out", Pfad("a.zk")}).code, 0);
    struct Fall {
        std::vector<std::string> args;
        const char* meldung;
    };
    const Fall faelle[] = {
        {{"import", Pfad("illegal.pgn"), "--out", Pfad("x.zk")},
         "Partie 1, Zug 1 (Schwarz), „d1“: der Punkt d1 ist besetzt"},
        {{"import", Pfad("schach.pgn"), "--out", Pfad("x.zk")}, "„Nf3“"},
        {{"import", Pfad("fehlt.pgn"), "--out", Pfad("x.zk")}, "kann nicht geöffnet werden"},
        {{"import", Pfad("gut.pgn")}, "--out"},
        {{"import", Pfad("a.zk"), "--out", Pfad("x.zk")}, "PGN-Dateien"},
        {{"import", Pfad("gut.pgn"), "--game", "2", "--out", Pfad("x.zk")}, "nur 1 Partie"},
        {{"import", Pfad("gut.pgn"), "--draw-limit", "7", "--out", Pfad("x.zk")}, "--draw-limit"},
        {{"show", Pfad("a.zk"), "--game", "2"}, "nur für PGN-Dateien"},
        {{"export", Pfad("gut.pgn"), "--out", Pfad("kein/ordner/x.pgn")},
         "Den Ordner " /* the missing folder named */},
        {{"export", Pfad("gut.pgn"), "--game", "3"}, "nur 1 Partie"},
        {{"export", Pfad("fehlt.zk")}, "kann nicht geöffnet werden"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.args[0] + " " + f.args[1]);
        const Lauf l = Starte(BefehlSpiel, f.args);
        EXPECT_EQ(l.code, 2);
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
        EXPECT_FALSE(std::filesystem::exists(Pfad("x.zk")));
    }
}

// Comments, NAGs, the tags and a declared result written by a player: export keeps them,
// show names the result, and import says what the game file cannot hold.
TEST_F(PgnBefehle, WhatAPlayerWroteIsKeptOrNamedWhenDropped) {
    const std::string text =
        "[Event \"Liga\"]\n[White \"Anna\"]\n[Black \"Bernd\"]\n[Result \"0-1\"]\n\n"
        "1. d1 {schöner Zug} b4 $1 2. a1!? a4 {Weiss gibt auf} 0-1\n";
    Schreibe("partie.pgn", text);
    const Lauf aus = Starte(BefehlSpiel, {"export", Pfad("partie.pgn")});
    ASSERT_EQ(aus.code, 0) << aus.fehler;
    for (const char* teil : {"[White \"Anna\"]", "[Result \"0-1\"]",
                             "1. d1 {schöner Zug} 1... b4 $1 2. a1 $5 a4 {Weiss gibt auf} 0-1\n"})
        EXPECT_NE(aus.aus.find(teil), std::string::npos) << teil << "\n" << aus.aus;

    const Lauf zeige = Starte(BefehlSpiel, {"show", Pfad("partie.pgn")});
    EXPECT_NE(zeige.aus.find("status: Ergebnis: 0-1\n"), std::string::npos) << zeige.aus;

    const Lauf ein = Starte(BefehlSpiel, {"import", Pfad("partie.pgn"), "--out", Pfad("p.zk")});
    ASSERT_EQ(ein.code, 0) << ein.fehler;
    for (const char* teil : {"Hinweis: Die Spieldatei ", "die Tags Event, White, Black",
                             "das erklärte Ergebnis „0-1“", "4 Kommentare oder Anmerkungen"})
        EXPECT_NE(ein.fehler.find(teil), std::string::npos) << teil << "\n" << ein.fehler;
    // The game file itself stays a game file of the documented size.
    EXPECT_EQ(LeseBytes(Pfad("p.zk")).size(), 911u + 4u * 902u);
    // A game without anything beyond its moves gets no note.
    Schreibe("nackt.pgn", "1. d1 b4 *\n");
    EXPECT_EQ(Starte(BefehlSpiel, {"import", Pfad("nackt.pgn"), "--out", Pfad("n.zk")}).fehler, "");
}

// A PGN text under another name is read as PGN, not refused as a damaged game file; the
// control characters of a garbage file never reach the terminal.
TEST_F(PgnBefehle, ContentDecidesAndGarbageIsEscaped) {
    Schreibe("partie.txt", "[White \"Anna\"]\n1. d1 b4 *\n");
    const Lauf l = Starte(BefehlSpiel, {"show", Pfad("partie.txt")});
    ASSERT_EQ(l.code, 0) << l.fehler;
    EXPECT_NE(l.aus.find("2 1... black computer b4"), std::string::npos) << l.aus;
    EXPECT_NE(l.fehler.find("wird als PGN gelesen"), std::string::npos) << l.fehler;
    EXPECT_EQ(Starte(BefehlSpiel, {"import", Pfad("partie.txt"), "--out", Pfad("t.zk")}).code, 0);

    Schreibe("muell.pgn", "1. d1 \x1b"
                          "7\x1b"
                          "M\x07 *\n");
    const Lauf m = Starte(BefehlSpiel, {"show", Pfad("muell.pgn")});
    EXPECT_EQ(m.code, 2);
    EXPECT_EQ(m.fehler.find('\x1b'), std::string::npos) << m.fehler;
    EXPECT_NE(m.fehler.find("\\x1B7\\x1BM\\x07"), std::string::npos) << m.fehler;
}

} // namespace
} // namespace orvane::cli::test
