// Drives the orvane-cli binary through a whole game by the contract of the README's
// section "orvane-cli": the computer's choice from "analyse" is appended to the moves,
// "moves" tells whether it ended the game, and moves after the end are refused with exit
// code 2.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

namespace {

struct Ergebnis {
    int code;
    std::string aus;
};

Ergebnis Starte(const std::string& argumente) {
    std::string befehl = std::string(ORVANE_CLI_PFAD) + " " + argumente + " 2>/dev/null";
    FILE* p = popen(befehl.c_str(), "r");
    if (!p) return {-1, ""};
    std::string aus;
    std::array<char, 4096> puffer;
    size_t n;
    while ((n = fread(puffer.data(), 1, puffer.size(), p)) > 0)
        aus.append(puffer.data(), n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, aus};
}

std::string Zitiert(const std::string& zuege) {
    return "--moves \"" + zuege + "\"";
}

// The value of the first "key": "value" pair after position `ab`.
std::string Feld(const std::string& json, const std::string& key, size_t ab = 0) {
    std::regex r("\"" + key + "\": \"?([^\",}]*)\"?");
    std::smatch m;
    std::string rest = json.substr(ab);
    if (!std::regex_search(rest, m, r)) return "";
    return m[1];
}

// The object of the legal move named `zug` in the output of "moves".
std::string ZugObjekt(const std::string& json, const std::string& zug) {
    size_t p = json.find("\"move\": \"" + zug + "\"");
    if (p == std::string::npos) return "";
    size_t ende = json.find('}', p);
    return json.substr(p, ende - p);
}

} // namespace

TEST(CliEndToEnd, PlaysAWholeGameByTheContract) {
    std::string zuege;
    int halbzuege = 0;
    std::string ende = "none";
    while (halbzuege < 200) {
        Ergebnis a = Starte("analyse " + Zitiert(zuege) + " --depth 3");
        ASSERT_EQ(a.code, 0) << zuege;
        ASSERT_EQ(Feld(a.aus, "move_number"), std::to_string(halbzuege + 1));
        ASSERT_EQ(Feld(a.aus, "to_move"), halbzuege % 2 == 0 ? "white" : "black");
        if (Feld(a.aus, "no_moves") == "true") {
            ende = "blocked";
            break;
        }
        std::string zug = Feld(a.aus, "move");
        ASSERT_FALSE(zug.empty()) << a.aus;

        Ergebnis m = Starte("moves " + Zitiert(zuege));
        ASSERT_EQ(m.code, 0);
        std::string objekt = ZugObjekt(m.aus, zug);
        ASSERT_FALSE(objekt.empty()) << "analysed move " << zug << " is not listed as legal";

        zuege += (zuege.empty() ? "" : " ") + zug;
        ++halbzuege;
        if (Feld(objekt, "win") != "none") {
            ende = "win";
            break;
        }
        if (Feld(objekt, "draw") != "none") {
            ende = "draw";
            break;
        }
    }
    ASSERT_NE(ende, "none") << "the game did not end within 200 half-moves: " << zuege;
    std::printf("game of %d half-moves ended by %s: %s\n", halbzuege, ende.c_str(), zuege.c_str());

    if (ende != "blocked") {
        // The position after the last move accepts no further move.
        Ergebnis m = Starte("moves " + Zitiert(zuege));
        ASSERT_EQ(m.code, 0);
        std::string irgendein = Feld(m.aus, "move");
        if (!irgendein.empty()) {
            EXPECT_EQ(Starte("moves " + Zitiert(zuege + " " + irgendein)).code, 2);
        }
    }
}

TEST(CliEndToEnd, BadInputExitsWithCodeTwo) {
    const char* faelle[] = {
        "moves --moves \"d1 d1\"",    // occupied point
        "moves --moves \"a1-a4\"",    // a move while placing
        "moves --moves \"z9\"",       // no such point
        "analyse --moves \"d1\"",     // neither depth nor time
        "analyse --depth 17",         // depth out of range
        "analyse --depth 3 --time 7", // not an item of the time option
        "moves --draw-limit 50",      // not an item of the draw option
        "frobnicate",                 // unknown command
        "moves --unknown",            // unknown option
    };
    for (const char* f : faelle)
        EXPECT_EQ(Starte(f).code, 2) << f;
}

TEST(CliEndToEnd, AmbiguousMillMoveNeedsItsRemoval) {
    // White closes a1 d1 g1 against black's stones on b2 and b4; "g1" alone names two
    // moves and is refused, "g1xb2" names one.
    const std::string vorher = "a1 b2 d1 b4";
    EXPECT_EQ(Starte("moves " + Zitiert(vorher + " g1")).code, 2);
    Ergebnis e = Starte("moves " + Zitiert(vorher + " g1xb2"));
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(Feld(e.aus, "move_number"), "6");
}

TEST(CliEndToEnd, ParallelAnalysisAgreesOnTheBestValuation) {
    // Both searches must give the best root move the same valuation; with --threads 2 the
    // work is shared by two workers.
    const std::string stellung = "analyse --moves \"d1 b4 f4 d2 g7 b2\" --depth 5";
    Ergebnis eins = Starte(stellung + " --threads 1");
    Ergebnis zwei = Starte(stellung + " --threads 2");
    ASSERT_EQ(eins.code, 0);
    ASSERT_EQ(zwei.code, 0);
    for (const char* feld : {"kind", "in", "value"})
        EXPECT_EQ(Feld(eins.aus, feld), Feld(zwei.aus, feld)) << feld;
}
