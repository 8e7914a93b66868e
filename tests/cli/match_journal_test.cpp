// "match --journal": a match continued from its journal plays the games an uninterrupted
// one plays; journals of another match and damaged ones are refused and left as they are.
#include <algorithm>
#include <regex>

#include "cli/strong_commands.h"
#include "match/journal.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

class MatchJournal : public OrdnerTest {
  protected:
    std::vector<std::string> Zeilen(const std::string& pfad) const {
        std::ifstream f(pfad);
        std::vector<std::string> z;
        for (std::string zeile; std::getline(f, zeile);)
            z.push_back(zeile);
        return z;
    }
    void Schreibe(const std::string& pfad, const std::string& text) const {
        std::ofstream(pfad, std::ios::binary | std::ios::trunc) << text;
    }
    std::string Text(const std::string& pfad) const {
        const auto b = LeseBytes(pfad);
        return {b.begin(), b.end()};
    }
};

std::vector<std::string> Mit(std::vector<std::string> a, const std::vector<std::string>& mehr) {
    a.insert(a.end(), mehr.begin(), mehr.end());
    return a;
}

std::string NummerDerPartie(const std::string& zeile) {
    return zeile.substr(0, zeile.find('\t'));
}

// A match by depth stopped with some games recorded (missing ones in the middle, or a
// partial last line left by a kill during a write) and continued gives the same game
// lines, moves and summary as the match that ran through, and records the same games.
// The first run draws its seed from the clock; the continued ones take it from the
// journal.
TEST_F(MatchJournal, ContinuedMatchPlaysTheGamesOfAnUninterruptedOne) {
    const std::vector<std::string> match = {
        "--white", "strong", "--black", "classic", "--depth", "2", "--games", "6", "--show-moves"};
    const std::string voll = Pfad("voll.journal");
    const Lauf durch = Starte(BefehlMatch, Mit(match, {"--concurrency", "2", "--journal", voll}));
    ASSERT_EQ(durch.code, 0) << durch.fehler;
    std::smatch s;
    ASSERT_TRUE(std::regex_search(durch.fehler, s, std::regex("Startwert: (\\d+)")))
        << durch.fehler;
    // The journal changes nothing in the output.
    const Lauf ohne = Starte(BefehlMatch, Mit(match, {"--seed", s[1]}));
    ASSERT_EQ(ohne.code, 0) << ohne.fehler;
    EXPECT_EQ(ohne.aus, durch.aus);

    const auto zeilen = Zeilen(voll);
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[0].rfind("orvane-match-journal 1\twhite=strong\tblack=classic\t", 0), 0u);
    EXPECT_NE(zeilen[0].find("\tseed=" + std::string(s[1]) + "\t"), std::string::npos);
    auto zeileVon = [&](int partie) {
        for (const std::string& z : zeilen)
            if (NummerDerPartie(z) == "game=" + std::to_string(partie)) return z + "\n";
        ADD_FAILURE() << "game " << partie << " missing";
        return std::string();
    };
    struct Fall {
        const char* name;
        std::string inhalt;
    };
    const std::string kopf = zeilen[0] + "\n";
    const std::string halbe = zeileVon(5).substr(0, zeileVon(5).size() / 2);
    const std::vector<Fall> faelle = {
        {"games 2 and 3 missing", kopf + zeileVon(6) + zeileVon(1) + zeileVon(5) + zeileVon(4)},
        {"a partial last line",
         kopf + zeileVon(2) + zeileVon(1) + zeileVon(4) + zeileVon(3) + halbe},
    };
    std::vector<std::string> erwartet(zeilen.begin() + 1, zeilen.end());
    std::sort(erwartet.begin(), erwartet.end());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = Pfad("fortgesetzt.journal");
        Schreibe(pfad, f.inhalt);
        const Lauf weiter = Starte(BefehlMatch, Mit(match, {"--journal", pfad}));
        ASSERT_EQ(weiter.code, 0) << weiter.fehler;
        EXPECT_EQ(weiter.aus, durch.aus);
        EXPECT_EQ(weiter.fehler.find("Startwert"), std::string::npos) << weiter.fehler;
        auto jetzt = Zeilen(pfad);
        ASSERT_FALSE(jetzt.empty());
        EXPECT_EQ(jetzt[0], zeilen[0]);
        std::vector<std::string> partien(jetzt.begin() + 1, jetzt.end());
        std::sort(partien.begin(), partien.end());
        EXPECT_EQ(partien, erwartet);

        // Everything recorded: nothing is played, the journal stays as it is.
        const std::string vorher = Text(pfad);
        const Lauf nochmal =
            Starte(BefehlMatch, Mit(match, {"--journal", pfad, "--concurrency", "2"}));
        ASSERT_EQ(nochmal.code, 0) << nochmal.fehler;
        EXPECT_EQ(nochmal.aus, durch.aus);
        EXPECT_EQ(Text(pfad), vorher);
    }
}

// A journal whose recorded games already decided the SPRT plays nothing more: the same
// lines and decision again, the file unchanged.
TEST_F(MatchJournal, RecordedSprtDecisionPlaysNothing) {
    const std::vector<std::string> match = {
        "--white",         "strong",      "--black",   "strong",
        "--black-weights", "Stein=-1000", "--depth",   "2",
        "--sprt",          "0,400",       "--games",   "100",
        "--seed",          "7",           "--journal", Pfad("sprt.journal")};
    const Lauf erst = Starte(BefehlMatch, Mit(match, {"--concurrency", "2"}));
    ASSERT_EQ(erst.code, 0) << erst.fehler;
    ASSERT_NE(erst.aus.find("H1 angenommen"), std::string::npos) << erst.aus;
    const std::string journal = Text(Pfad("sprt.journal"));
    const Lauf dann = Starte(BefehlMatch, match);
    ASSERT_EQ(dann.code, 0) << dann.fehler;
    EXPECT_EQ(dann.aus, erst.aus);
    EXPECT_EQ(Text(Pfad("sprt.journal")), journal);
}

// Whatever decides the games must be as recorded; the message names each field that
// differs with both values, and the journal is not touched.
TEST_F(MatchJournal, RefusesTheJournalOfAnotherMatch) {
    Schreibe(Pfad("e.txt"), "d1 b4\na1 g7 d2 d6\n");
    Schreibe(Pfad("e2.txt"), "d1 b4\na1 g7 d2 d7\n");
    const std::string pfad = Pfad("m.journal");
    const std::vector<std::string> basis = {"--white", "strong", "--black",    "classic",
                                            "--games", "2",      "--openings", Pfad("e.txt"),
                                            "--seed",  "5",      "--journal",  pfad};
    ASSERT_EQ(Starte(BefehlMatch, Mit(basis, {"--depth", "2"})).code, 0);
    const std::string journal = Text(pfad);

    struct Fall {
        std::vector<std::string> args;
        std::string meldung;
        std::pair<std::string, std::string> kopfAenderung = {};
    };
    // The match with the value of option `name` changed.
    auto anders = [&](const std::string& name, const std::string& wert) {
        std::vector<std::string> a = basis;
        *(std::find(a.begin(), a.end(), name) + 1) = wert;
        return a;
    };
    const std::vector<Fall> faelle = {
        {Mit(basis, {"--depth", "3"}), "--depth 2 im Protokoll, 3 jetzt"},
        {Mit(basis, {"--time", "0.1"}),
         "--time nicht gesetzt im Protokoll, 100 ms jetzt; --depth 2 im Protokoll, nicht "
         "gesetzt jetzt"},
        {Mit(basis, {"--depth", "2", "--weights", "Mobil=130,Stein=900"}),
         "--weights nicht gesetzt im Protokoll, Stein=900,Mobil=130 jetzt"},
        {Mit(anders("--seed", "6"), {"--depth", "2"}), "--seed 5 im Protokoll, 6 jetzt"},
        {Mit(anders("--openings", Pfad("e2.txt")), {"--depth", "2"}),
         "die Prüfsumme der Eröffnungen "},
        {Mit(basis, {"--depth", "2", "--draw-limit", "60"}),
         "--draw-limit 40 im Protokoll, 60 jetzt"},
        // A journal of a build whose strong search plays differently.
        {Mit(basis, {"--depth", "2"}),
         "die Signatur der Suche von --white 17 Knoten im Protokoll, ",
         {"\twhite-signature=", "\twhite-signature=17"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        std::string inhalt = journal;
        if (!f.kopfAenderung.first.empty()) {
            const auto i = inhalt.find(f.kopfAenderung.first);
            ASSERT_NE(i, std::string::npos);
            const auto ende = inhalt.find('\t', i + 1);
            inhalt.replace(i, ende - i, f.kopfAenderung.second);
        }
        Schreibe(pfad, inhalt);
        const Lauf l = Starte(BefehlMatch, f.args);
        EXPECT_EQ(l.code, 2);
        EXPECT_NE(l.fehler.find("passt nicht zu diesem Match: " + f.meldung), std::string::npos)
            << l.fehler;
        EXPECT_EQ(l.aus, "");
        EXPECT_EQ(Text(pfad), inhalt);
    }

    // Two matches never write into one journal.
    Schreibe(pfad, journal);
    MatchProtokoll offen(pfad);
    const Lauf l = Starte(BefehlMatch, Mit(basis, {"--depth", "2"}));
    EXPECT_EQ(l.code, 2);
    EXPECT_NE(l.fehler.find("wird gerade von einem anderen Match benutzt"), std::string::npos)
        << l.fehler;
}

// A line that cannot be read, other than a partial last one, ends the command naming the
// file and the line; a file that is no journal is not overwritten. Only the start of a
// header, cut short while it was written, counts as a new journal.
TEST_F(MatchJournal, RefusesDamagedLinesAndForeignFiles) {
    const std::string pfad = Pfad("m.journal");
    const std::vector<std::string> match = {"--white", "classic", "--black",   "classic",
                                            "--depth", "2",       "--games",   "2",
                                            "--seed",  "3",       "--journal", pfad};
    ASSERT_EQ(Starte(BefehlMatch, match).code, 0);
    const auto z = Zeilen(pfad);
    ASSERT_EQ(z.size(), 3u);
    const std::string kopf = z[0] + "\n", p1 = z[1] + "\n", p2 = z[2] + "\n";
    auto ersetzt = [](std::string zeile, const std::string& alt, const std::string& neu) {
        const auto i = zeile.find(alt);
        EXPECT_NE(i, std::string::npos) << alt;
        return i == std::string::npos ? zeile : zeile.replace(i, alt.size(), neu);
    };
    struct Fall {
        std::string inhalt;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {kopf + ersetzt(p1, "\tresult=", "\tresult=3") + p2, "in Zeile 2 beschädigt"},
        {kopf + p1.substr(0, 20) + p2, "in Zeile 2 beschädigt"},
        {kopf + p1 + p1, "in Zeile 3 beschädigt: Partie "},
        {kopf + p1 + ersetzt(p2, "\tplies=", "\tplies=1"), "in Zeile 3 beschädigt"},
        {kopf + ersetzt(p1, "\tmoves=", "\tmoves=z9 ") + p2, "in Zeile 2 beschädigt"},
        {kopf + p1 + "\n" + p2, "in Zeile 3 beschädigt"},
        {kopf + p1 + std::string(20000, 'x'), "in Zeile 3 beschädigt"},
        {"d1 b4\na1 g7\n", "ist kein Match-Protokoll"},
        {"d1 b4", "ist kein Match-Protokoll"},
        {"orvane-match-journal 2\twhite=classic\n", "hat eine andere Fassung"},
        // A header without its fields does not make the games after it a new journal.
        {"orvane-match-journal 1\n" + p1, "passt nicht zu diesem Match: --white fehlt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.inhalt.substr(0, 200));
        Schreibe(pfad, f.inhalt);
        const Lauf l = Starte(BefehlMatch, match);
        EXPECT_EQ(l.code, 2);
        EXPECT_NE(l.fehler.find("\"" + pfad + "\""), std::string::npos) << l.fehler;
        EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
        EXPECT_EQ(Text(pfad), f.inhalt);
    }

    Schreibe(pfad, "orvane-match-jour");
    ASSERT_EQ(Starte(BefehlMatch, match).code, 0);
    EXPECT_EQ(Text(pfad), kopf + p1 + p2);
}

} // namespace
} // namespace orvane::cli::test
