// PGN text in and out: what other programs write, damaged and foreign texts, and round
// trips between the game in memory, PGN and game files.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/game_analysis.h"
#include "game/game_file.h"
#include "game/legal_moves.h"
#include "game/move_list.h"
#include "game/pgn_game.h"
#include "game/spiel_file.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

class PgnTest : public SpielTest {
  public:
    PgnTest() { spiel.Optionen.SpVsSp = true; }

    // Imports the first game of a text; "" when it was taken, else the reason.
    std::string Importiere(Spiel& s, AufzeichnenderPort& p, const std::string& text) {
        try {
            const std::vector<PgnPartie> partien = LesePgn(text);
            p.meldungen.clear();
            if (PgnPartieLaden(s, partien.front()) == SpielDateiFehler::Ok) return {};
            return p.meldungen.empty() ? std::string("?") : p.meldungen.back();
        } catch (const PgnFehler& f) {
            return f.what();
        }
    }
    std::string Importiere(const std::string& text) { return Importiere(spiel, port, text); }

    std::string Zuege(const Spiel& s) {
        std::string t;
        for (int k = 1; k <= s.SpielZuegeAnzahl; ++k) {
            if (k > 1) t += ' ';
            t += ZugNotation(s.SpielZuege[k].Zug);
        }
        return t;
    }

    // The computer plays both colours at depth 2 until the game ends (or 200 moves).
    void SelbstSpiel(Spiel& s, uint32_t startwert) {
        s.Optionen.SpVsSp = false;
        s.Optionen.BibliothekVerwenden = false;
        auto gen = std::make_shared<std::mt19937>(startwert);
        s.Zufall = [gen](int n) {
            return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(*gen);
        };
        while (s.ZugNummer <= kMaxSpielZuege && !Spiel::IstBeendet(s.StellungVon(s.ZugNummer))) {
            if (s.ComputerFarbe != s.FarbeAmZug) s.SeitentauschKlick();
            const int vorher = s.SpielZuegeAnzahl;
            s.DenkeKlick();
            if (s.SpielZuegeAnzahl == vorher) break;
        }
    }
};

// The movetext on one line: line breaks fall where the width says.
std::string Einzeilig(std::string t) {
    std::replace(t.begin(), t.end(), '\n', ' ');
    return t;
}

// Everything a game is made of, compared between the original and its way back.
void ErwarteGleichesSpiel(const Spiel& a, const Spiel& b) {
    EXPECT_EQ(a.StartFarbe, b.StartFarbe);
    EXPECT_EQ(a.StartZug.BrettNachZug, b.StartZug.BrettNachZug);
    ASSERT_EQ(a.SpielZuegeAnzahl, b.SpielZuegeAnzahl);
    for (int k = 1; k <= a.SpielZuegeAnzahl; ++k) {
        SCOPED_TRACE(k);
        const TSpielZug& x = a.SpielZuege[k];
        const TSpielZug& y = b.SpielZuege[k];
        EXPECT_EQ(x.Farbe, y.Farbe);
        EXPECT_EQ(ZugNotation(x.Zug), ZugNotation(y.Zug));
        EXPECT_EQ(x.Zug.BrettNachZug, y.Zug.BrettNachZug);
        EXPECT_EQ(x.Zug.ZugOhneZarke, y.Zug.ZugOhneZarke);
        EXPECT_EQ(x.VorDemZug.BrettNachZug, y.VorDemZug.BrettNachZug);
        const TSmartZug& s = x.Zug.SmartZuege[1];
        const TSmartZug& t = y.Zug.SmartZuege[1];
        EXPECT_EQ(s.GewinnDurchZarke, t.GewinnDurchZarke);
        EXPECT_EQ(s.GewinnDurchBlock, t.GewinnDurchBlock);
        EXPECT_EQ(s.RemisOhneZarke, t.RemisOhneZarke);
        EXPECT_EQ(s.RemisWiederholung, t.RemisWiederholung);
    }
    EXPECT_EQ(b.ZugNummer, b.SpielZuegeAnzahl + 1);
}

// A second game in memory to import into.
struct ZweitesSpiel {
    SammelReporter reporter;
    Engine engine{reporter};
    AufzeichnenderPort port;
    Spiel spiel{engine, port};
};

const char* const kMuehle = "1. a1 b2 2. d1 d2 3. g7 f2xg7 4. a7 b6 ";

} // namespace

TEST_F(PgnTest, TextsInOtherProgramsHabitsGiveTheirMainLine) {
    struct Fall {
        const char* name;
        std::string text;
        const char* zuege;
    };
    const Fall faelle[] = {
        {"removal as its own token, comments, NAGs and a variation",
         "[Event \"Vereinsmeisterschaft\"]\n[White \"Anna\"]\n[Black \"Ben\"]\n[Result \"*\"]\n\n"
         "1. a1 b2 2. d1 d2 3. g7 f2 xg7 {Mühle} 4. a7!? b6? 5. g1 xb6 $1 (5. g4 g1 (5... a4))\n"
         "5... b4 ; nicht der beste\n*\n",
         "a1 b2 d1 d2 g7 f2xg7 a7 b6 g1xb6 b4"},
        {"CRLF, byte order mark, escape line, numbers joined to moves",
         "\xEF\xBB\xBF%erzeugt von einem anderen Programm\r\n[Event \"Test\"]\r\n\r\n1.d1 b4 2.A1 "
         "G7 3...\r\n*\r\n",
         "d1 b4 a1 g7"},
        {"no tags and no result", "1. d1 b4", "d1 b4"},
        {"set-up position with black to move (black jumps)",
         "[SetUp \"1\"]\n[FEN \"W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:b\"]\n\n1... c3-g1 2. "
         "d1-d2 *",
         "c3-g1 d1-d2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Importiere(f.text), "");
        EXPECT_EQ(Zuege(spiel), f.zuege);
        // What was read is written back with the same moves and tags.
        const std::vector<PgnPartie> a = LesePgn(f.text);
        const std::vector<PgnPartie> b = LesePgn(SpielPgnText(spiel));
        ASSERT_EQ(b.size(), 1u);
        for (const PgnTag& t : a[0].Tags)
            EXPECT_TRUE(b[0].Tag(t.Name) && *b[0].Tag(t.Name) == t.Wert) << t.Name;
    }
    // The main line keeps its comments and glyphs when the parsed game is written again.
    const PgnPartie p = LesePgn(faelle[0].text)[0];
    EXPECT_EQ(p.Zuege[5].Anmerkung.Kommentar, "Mühle");
    EXPECT_EQ(p.Zuege[6].Anmerkung.Nags, std::vector<int>{5});
    EXPECT_EQ(p.Zuege[8].Anmerkung.Nags, std::vector<int>{1});
    EXPECT_EQ(p.Zuege[9].Anmerkung.Kommentar, "nicht der beste");
    EXPECT_EQ(LesePgn(SchreibePgn(p))[0].Zuege, p.Zuege);
}

TEST_F(PgnTest, LatinOneTextAndSeveralGamesAreRead) {
    const std::vector<PgnPartie> partien =
        LesePgn("[White \"M\xFCller\"]\n1. d1 *\n\n[White \"Zweite\"]\n[Date \"2026.01.02\"]\n1. "
                "g7 a1 0-1\n");
    ASSERT_EQ(partien.size(), 2u);
    EXPECT_EQ(*partien[0].Tag("White"), "Müller");
    EXPECT_EQ(partien[1].Nummer, 2);
    EXPECT_EQ(*partien[1].Tag("Date"), "2026.01.02");
    EXPECT_EQ(partien[1].Ende, "0-1");
    ASSERT_EQ(PgnPartieLaden(spiel, partien[1]), SpielDateiFehler::Ok);
    EXPECT_EQ(Zuege(spiel), "g7 a1");
    // Given up or agreed: the result stays while the moves are the imported ones.
    EXPECT_NE(SpielPgnText(spiel).find("[Result \"0-1\"]"), std::string::npos);
    ZugZurueck(spiel);
    EXPECT_NE(SpielPgnText(spiel).find("[Result \"*\"]"), std::string::npos);
    EXPECT_NE(SpielPgnText(spiel).find("[White \"Zweite\"]"), std::string::npos);
    spiel.NeuesSpiel();
    EXPECT_NE(SpielPgnText(spiel).find("[White \"?\"]"), std::string::npos);
}

TEST_F(PgnTest, DamagedAndForeignTextsAreRefusedAndTheGameStaysAsItWas) {
    Eingeben("d1");
    Eingeben("b4");
    const std::vector<uint8_t> vorher = SpielDateiBild(SpielInhalt(spiel));

    // A game won by a mill, for the cases about the end of a game.
    ZweitesSpiel gewonnen;
    gewonnen.spiel.Optionen.AutoGroupIndex = 0;
    gewonnen.spiel.Optionen.Denktiefe = 2;
    SelbstSpiel(gewonnen.spiel, 7);
    const std::string sieg = SpielPgnText(gewonnen.spiel);
    const TSpielZug& letzter = gewonnen.spiel.SpielZuege[gewonnen.spiel.SpielZuegeAnzahl];
    ASSERT_TRUE(letzter.Zug.SmartZuege[1].GewinnDurchZarke ||
                letzter.Zug.SmartZuege[1].GewinnDurchBlock);
    const std::string richtig = letzter.Farbe == TFarbe::clWeiss ? "1-0" : "0-1";
    const std::string falsch = letzter.Farbe == TFarbe::clWeiss ? "0-1" : "1-0";
    std::string widerspruch = sieg;
    widerspruch.replace(widerspruch.find("[Result \"" + richtig), 9 + richtig.size(),
                        "[Result \"" + falsch);
    widerspruch.replace(widerspruch.rfind(richtig), richtig.size(), falsch);
    std::string danach = sieg;
    danach.replace(danach.rfind(richtig), richtig.size(), "a1-a4 " + richtig);

    struct Fall {
        const char* name;
        std::string text;
        std::vector<const char*> teile; // parts the message names
    };
    const std::string zehnMB(10u << 20, 'a');
    const Fall faelle[] = {
        {"a game of chess",
         "[Event \"Schach\"]\n1. e4 e5 2. Nf3 Nc6 *",
         {"Partie 1", "Zug 2 (Weiß)", "„Nf3“"}},
        {"a move onto an occupied point", "1. d1 d1 *", {"Zug 1 (Schwarz)", "„d1“", "besetzt"}},
        {"a removal out of a closed mill while others stand free",
         std::string(kMuehle) + "5. g1xd2 *",
         {"Zug 5 (Weiß)", "„g1xd2“", "geschlossenen Zarke"}},
        {"a missing removal",
         std::string(kMuehle) + "5. g1 *",
         {"Zug 5 (Weiß)", "„g1“", "es fehlt der Stein"}},
        {"a removal without a mill", "1. d1xa1 *", {"Zug 1 (Weiß)", "keine Zarke"}},
        {"a removal token before any move", "xd1 *", {"Partie 1", "„xd1“"}},
        {"10 MB of one line in an unclosed comment", "1. d1 {" + zehnMB, {"Partie 1", "„}“"}},
        {"10 MB of one token", "1. d1 " + zehnMB + " *", {"Zug 1 (Schwarz)", "„aaaa"}},
        {"10 MB of nested variations", "1. d1 " + std::string(10u << 20, '('), {"„)“"}},
        {"a comment nested in a comment", "1. d1 {a {b} c} *", {"Zug 1 (Schwarz)", "„c“"}},
        {"an unbalanced variation", "1. d1 b4 ) *", {"Zug 2 (Weiß)", "„)“"}},
        {"a stray closing brace", "1. d1 } *", {"„}“"}},
        {"a result that contradicts the position",
         widerspruch,
         {"Partie 1", "widerspricht der Stellung"}},
        {"a move after the end", danach, {"„a1-a4“", "schon zu Ende"}},
        {"a result marker that contradicts the tag",
         "[Result \"0-1\"]\n1. d1 1-0",
         {"Partie 1", "Tag Result"}},
        {"an unclosed tag", "[Result \"1-0\"\n1. d1 *", {"Tag „Result“"}},
        {"an unknown result", "[Result \"2-0\"]\n1. d1 *", {"„2-0“"}},
        {"a tag given twice", "[White \"a\"]\n[White \"b\"]\n*", {"Tag „White“", "zweimal"}},
        {"a set-up tag without a position", "[SetUp \"1\"]\n1. d1 *", {"Tag „SetUp“"}},
        {"a chess position",
         "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n*",
         {"Tag „FEN“"}},
        {"more than 200 half-moves",
         [] {
             std::string t;
             for (int i = 0; i < 101; ++i)
                 t += std::to_string(i + 1) + ". a1-a4 a7-d7 ";
             return t;
         }(),
         {"Zug 101 (Weiß)", "200"}},
        {"an annotation out of range", "1. d1 $300 *", {"„$300“"}},
        {"no game at all", " \n% nur eine Escape-Zeile\n", {"keine Partie"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string grund = Importiere(f.text);
        ASSERT_FALSE(grund.empty());
        for (const char* teil : f.teile)
            EXPECT_NE(grund.find(teil), std::string::npos) << grund.substr(0, 300);
        EXPECT_EQ(SpielDateiBild(SpielInhalt(spiel)), vorher);
        EXPECT_EQ(spiel.ZugNummer, 3);
        EXPECT_TRUE(spiel.PgnKopf.Leer());
    }
    // The game itself, with its own result, is taken; so is "*" (unknown), and the export
    // then names the result by the rules.
    EXPECT_EQ(Importiere(sieg), "");
    std::string unbekannt = sieg;
    unbekannt.replace(unbekannt.find("[Result \"" + richtig), 9 + richtig.size(), "[Result \"*");
    unbekannt.replace(unbekannt.rfind(richtig), richtig.size(), "*");
    EXPECT_EQ(Importiere(unbekannt), "");
    EXPECT_EQ(SpielPgnText(spiel), sieg);
}

TEST_F(PgnTest, ImportIsRefusedWhileTheComputerThinks) {
    engine.SucheLaeuft = true;
    EXPECT_NE(Importiere("1. d1 *").find("Während der Computer rechnet"), std::string::npos);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    engine.SucheLaeuft = false;
}

TEST_F(PgnTest, AnImportedGameContinuesLikeALoadedOne) {
    spiel.Optionen.SpVsSp = false;
    ASSERT_EQ(Importiere("[White \"Anna\"]\n1. d1 b4 2. a1 *"), "");
    EXPECT_EQ(spiel.ZugNummer, 4);
    EXPECT_EQ(port.zeilen, 5);
    // The person is to move at the end; the computer has the other colour.
    EXPECT_EQ(spiel.FarbeAmZug, TFarbe::clSchwarz);
    EXPECT_EQ(spiel.ComputerFarbe, TFarbe::clWeiss);
    EXPECT_EQ(port.seite.Eingabe, BrettEingabe::Offen);
    EXPECT_EQ(spiel.SpielZuege[3].Spieler, TSpieler::csComputer);
    // Taking back and playing on work on the imported record.
    ZugZurueck(spiel);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 2);
    Eingeben("g7");
    EXPECT_EQ(Zuege(spiel), "d1 b4 g7");
}

TEST_F(PgnTest, WrittenTextHasTheSevenTagsAnnotationsAndTheSetUp) {
    Eingeben("d1");
    Eingeben("b4");
    Eingeben("a1");
    const std::vector<PgnAnmerkung> anm = {{}, {"[%eval -0.35]", {2}}, {"", {4}}};
    const std::string text = SpielPgnText(spiel, anm, "2026.12.17");
    EXPECT_EQ(text,
              "[Event \"?\"]\n[Site \"?\"]\n[Date \"2026.12.17\"]\n[Round \"?\"]\n[White \"?\"]\n"
              "[Black \"?\"]\n[Result \"*\"]\n\n1. d1 b4 $2 {[%eval -0.35]} 2. a1 $4 *\n");

    // A set-up start with black to move: the position tag, and black's first move numbered
    // "1...".
    ZweitesSpiel z;
    const std::string aufgestellt =
        "[SetUp \"1\"]\n[FEN \"W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:b\"]\n1... c3-g1 *";
    ASSERT_EQ(Importiere(z.spiel, z.port, aufgestellt), "");
    const std::string zurueck = SpielPgnText(z.spiel);
    EXPECT_NE(zurueck.find("[SetUp \"1\"]\n[FEN \"W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:b\"]"),
              std::string::npos)
        << zurueck;
    // A game set up here gets the position in point order.
    z.spiel.PgnKopf = {};
    EXPECT_NE(SpielPgnText(z.spiel).find("[FEN \"W:a1,d1,g4,f6,b6 B:d6,c3,e3 PW:9 PB:9 T:b\"]"),
              std::string::npos);
    EXPECT_NE(zurueck.find("\n1... c3-g1 *"), std::string::npos) << zurueck;
    EXPECT_EQ(z.spiel.StartFarbe, TFarbe::clSchwarz);
    // The editor holds the set-up position, as after an analysis start.
    EXPECT_EQ(z.spiel.PlatzierteWeiss, 9);
    EXPECT_EQ(Anzahl(z.spiel.NewNullZug.BrettNachZug.AlleSteine), 8);
}

// A player's comments and NAGs stay with their moves and the declared result with the
// game as long as the record holds them: through export, a second import, and taking back
// later moves; the move list shows the result, and saving as a game file names the loss.
TEST_F(PgnTest, CommentsNagsAndTheDeclaredResultStayWithTheGame) {
    const std::string text =
        "[Event \"Liga\"]\n[White \"Anna\"]\n[Black \"Bernd\"]\n[Result \"0-1\"]\n\n"
        "{Eine kurze Partie} 1. d1 {schöner Zug} b4 $1 2. a1!? a4 {Weiss gibt auf} 0-1\n";
    ASSERT_EQ(Importiere(text), "");
    const std::string zug =
        "{Eine kurze Partie} 1. d1 {schöner Zug} 1... b4 $1 2. a1 $5 a4 {Weiss gibt auf} 0-1";
    const std::string aus = SpielPgnText(spiel);
    EXPECT_NE(Einzeilig(aus).find(zug), std::string::npos) << aus;
    EXPECT_NE(aus.find("[Result \"0-1\"]"), std::string::npos) << aus;
    ZweitesSpiel z;
    ASSERT_EQ(Importiere(z.spiel, z.port, aus), "");
    EXPECT_EQ(SpielPgnText(z.spiel), aus);

    // The declared result is shown where the rules' results are.
    EXPECT_EQ(ErklaertesErgebnis(spiel), "0-1");
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, ZugListeZeilenAnzahl(spiel) - 1).Text, "Ergebnis: 0-1");
    const std::string verlust = ZkVerlustText(spiel, "x.zk");
    for (const char* teil : {"die Tags Event, White, Black", "das erklärte Ergebnis „0-1“",
                             "5 Kommentare oder Anmerkungen"})
        EXPECT_NE(verlust.find(teil), std::string::npos) << teil << "\n" << verlust;

    // Taking back the last move keeps the earlier annotations; the result goes with it.
    ZugZurueck(spiel);
    const std::string kuerzer = Einzeilig(SpielPgnText(spiel));
    EXPECT_NE(kuerzer.find("{Eine kurze Partie} 1. d1 {schöner Zug} 1... b4 $1 2. a1 $5 *"),
              std::string::npos)
        << kuerzer;
    EXPECT_EQ(ErklaertesErgebnis(spiel), "");
    EXPECT_EQ(ZeichneZugZelle(spiel, 1, ZugListeZeilenAnzahl(spiel) - 1).Text, "Nächster Zug");
    EXPECT_EQ(ZkVerlustText(spiel, "x.zk").find("Ergebnis"), std::string::npos);
    // Another move in its place carries nothing of the old one.
    Eingeben("g7");
    EXPECT_NE(Einzeilig(SpielPgnText(spiel)).find("2. a1 $5 g7 *"), std::string::npos);

    // A game played here loses nothing in a game file.
    ZweitesSpiel hier;
    EXPECT_EQ(ZkVerlustText(hier.spiel, "x.zk"), "");
}

// The lines a person reads end before the first ply no game could make: a pass, or a move
// while stones are still to be placed (the classic search's look ahead while placing).
TEST(SpielbareLinie, EndsBeforeThePliesNoGameCouldMake) {
    struct Fall {
        int gesetztAmZug, gesetztAndere; // stones placed at the root
        std::vector<std::string> linie;  // "" is a pass
        std::string erwartet;
    };
    const Fall faelle[] = {
        {0, 0, {"d1", "b4", "a1", "", ""}, "d1 b4 a1"},
        {7, 8, {"d1", "b4", "a1-a4", "b4-b2"}, "d1 b4"},
        {8, 8, {"d1", "b4", "a1-a4", "b4-b2"}, "d1 b4 a1-a4 b4-b2"},
        {9, 8, {"a1-a4", "b4", "a4-a1", "b6"}, "a1-a4 b4 a4-a1"},
        {9, 9, {"a1-a4", "b4-b2", "a4-a1xb2"}, "a1-a4 b4-b2 a4-a1xb2"},
        {9, 9, {"a1-a4", "b4"}, "a1-a4"},
    };
    for (const Fall& f : faelle) {
        TZug stellung{};
        stellung.BrettNachZug.GesetzteSteineStehend = f.gesetztAmZug;
        stellung.BrettNachZug.GesetzteSteineZiehend = f.gesetztAndere;
        TZug zug{};
        for (std::size_t i = 0; i < f.linie.size(); ++i) {
            TSmartZug& m = zug.SmartZuege[i + 1];
            if (const auto a = LeseZugNotation(f.linie[i])) {
                m.VonPosition = a->Von;
                m.NachPosition = a->Nach;
                m.EntfStein = a->Entf;
            }
        }
        zug.VonPosition = zug.SmartZuege[1].VonPosition;
        zug.NachPosition = zug.SmartZuege[1].NachPosition;
        zug.EntfStein = zug.SmartZuege[1].EntfStein;
        zug.StepMaxZug = uint8_t(f.linie.size());
        EXPECT_EQ(SpielbarerLinienText(zug, stellung), f.erwartet) << f.erwartet;
    }
}

// Game files and self-played games go to PGN and come back as the same game.
TEST_F(PgnTest, GameFilesAndSelfPlayedGamesSurviveTheRoundTrip) {
    std::vector<std::string> texte;
    for (const char* name : {"empty.zk", "opening.zk", "mill.zk", "setup.zk"}) {
        SCOPED_TRACE(name);
        ZweitesSpiel a;
        ASSERT_EQ(SpielLaden(a.spiel, std::filesystem::path(ORVANE_SPIEL_FIXTURES) / name),
                  SpielDateiFehler::Ok);
        texte.push_back(SpielPgnText(a.spiel));
        ZweitesSpiel b;
        ASSERT_EQ(Importiere(b.spiel, b.port, texte.back()), "");
        ErwarteGleichesSpiel(a.spiel, b.spiel);
        EXPECT_EQ(SpielPgnText(b.spiel), texte.back());
        // And on into a game file and out of it again.
        ZweitesSpiel c;
        const std::filesystem::path datei =
            std::filesystem::temp_directory_path() / ("orvane_pgn_" + std::string(name));
        ASSERT_EQ(SpielSpeichern(b.spiel, datei), SpielDateiFehler::Ok);
        ASSERT_EQ(SpielLaden(c.spiel, datei), SpielDateiFehler::Ok);
        std::filesystem::remove(datei);
        ErwarteGleichesSpiel(a.spiel, c.spiel);
    }
    for (uint32_t startwert : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(startwert);
        ZweitesSpiel a;
        a.spiel.Optionen.AutoGroupIndex = 0;
        a.spiel.Optionen.Denktiefe = 2;
        SelbstSpiel(a.spiel, startwert);
        ASSERT_GT(a.spiel.SpielZuegeAnzahl, 10);
        ZweitesSpiel b;
        ASSERT_EQ(Importiere(b.spiel, b.port, SpielPgnText(a.spiel)), "");
        ErwarteGleichesSpiel(a.spiel, b.spiel);
    }
}
