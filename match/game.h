// The games of a match: the settings that decide them, the place where one game at a time
// is played with the searches of both sides, and one game from its opening to its end.
//
// A game is played through game control as on the play board: each colour's search is
// put into the game before it thinks, and the rules' own game-end flags decide the
// result; after 200 moves the game is drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "core/reporter.h"
#include "db/database.h"
#include "engine/strong/search.h"
#include "game/game_setup.h"
#include "match/journal.h"
#include "match/search_side.h"

namespace orvane {

struct MatchEinstellungen {
    Verfahren erster = Verfahren::stark;  // named by --white
    Verfahren zweiter = Verfahren::stark; // named by --black
    StarkEinstellungen stark;             // of the strong search named by --white
    StarkEinstellungen starkZweiter;      // of the strong search named by --black
    bool zeit = false;
    int ms = 0;
    int tiefe = 0;
    int threads = 1;
    int remisGrenzeEintrag = 1;
    std::string datenbank[2]; // of the searches named by --white and --black
};

// One place where games are played, one at a time: an engine with its game, and the
// searches of both sides, made once for the whole match and cleared before every game
// (as the window keeps its search between games). With --concurrency N there are N.
struct Platz {
    Platz(Reporter& reporter, const MatchEinstellungen& m);
    Partie partie;
    std::unique_ptr<SuchSeite> seite[2]; // [0] the search named by --white, [1] by --black
};

// One game from the opening on, each colour searched by its side's search through game
// control, adjudicated by the rules' own game-end flags. `getauscht`: the search named by
// --black plays white. Returns nothing when `stopp` ended the game early. Throws
// BefehlFehler with code 1 when a search returns without a move in a position that has
// moves.
std::optional<PartieErgebnis> SpielePartie(Platz& platz, bool getauscht,
                                           const std::string& eroeffnung,
                                           const MatchEinstellungen& m, uint32_t startwert,
                                           const std::atomic<bool>& stopp);

// A random opening: four placements chosen uniformly among the legal moves.
std::string ZufallsEroeffnung(std::mt19937& gen, Reporter& reporter);

// A database to judge the games by: that of the side named by --white, else of the side
// named by --black; null when neither plays with one.
std::unique_ptr<db::Datenbank> MatchRichter(const MatchEinstellungen& m);

// A decided game lost from a position the database calls won or drawn for the loser.
struct Verspielt {
    int seite;       // the loser: 0 the search named by --white, 1 by --black
    std::string von; // the first such value the loser had with its turn: "gewonnen", "remis"
};
// Whether game g (from 0) with result `e` was decided and lost that way.
std::optional<Verspielt> VerspieltIn(const db::Datenbank& richter, int g, const PartieErgebnis& e,
                                     Reporter& reporter);

} // namespace orvane
