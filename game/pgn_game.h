// The game in memory as PGN and back: the import that SpielLaden's twin for PGN games
// is, and the export that the window, orvane-cli and the analysis share.
//
// An import plays every half-move of the main line against the rules in order, on an
// engine of its own, exactly as the play board would list and record it; only a game
// that passes every check (legal moves, a removal where and only where a mill was
// closed, no move after the end, a Result that agrees with the final position) replaces
// the game in memory.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/game_file.h"
#include "game/pgn.h"

namespace orvane {

class Spiel;

// A PGN game played through, ready to replace the game in memory.
struct PgnSpiel {
    // Start, start colour, computer colour and the record. The computer plays the colour
    // that is not to move at the end, and the moves of that colour count as its moves, so
    // that the board opens for the person at the end position.
    SpielDateiInhalt Inhalt;
    // The game starts from a set-up position; the editor's setup fields of Inhalt then
    // hold it, otherwise the editor keeps its own.
    bool MitAufstellung = false;
    PgnHerkunft Herkunft;
};

// Plays a game through under the rules of `s` (its draw option and the engine's
// settings) without changing `s` or its engine. Throws PgnFehler naming the game, the
// move and the token.
PgnSpiel PruefePgnPartie(Spiel& s, const PgnPartie& partie);

// Imports a game: refused while a search runs, otherwise PruefePgnPartie and, when it
// passes, the game replaces the one in memory and its end position becomes current, as
// after SpielLaden. A refused game is reported through the port; nothing changes.
SpielDateiFehler PgnPartieLaden(Spiel& s, const PgnPartie& partie);

// The game in memory as a PGN game: the kept tags of an imported game (or "?" and the
// date `datum`, "YYYY.MM.DD", for a game played here), the result from the end of the
// record, the start position when it is set up, and every recorded half-move.
PgnPartie SpielAlsPgn(const Spiel& s, std::string_view datum = "????.??.??");
// The result the imported game declares ("1-0", "0-1", "1/2-1/2": a game given up or
// agreed drawn) while the record holds exactly the imported moves and the rules have not
// ended it; "" otherwise.
std::string ErklaertesErgebnis(const Spiel& s);
// What a game file (*.zk) cannot hold of the game in memory, as a German note for the
// person saving it to `datei`: the imported tags with a value, the declared result and
// the comments and NAGs still shown with the moves. "" when nothing is lost.
std::string ZkVerlustText(const Spiel& s, const std::string& datei);
// Its text, with the annotations of `anmerkungen` (index k - 1 for half-move k) after the
// moves' own.
std::string SpielPgnText(const Spiel& s, std::span<const PgnAnmerkung> anmerkungen = {},
                         std::string_view datum = "????.??.??");
// The PGN move number of half-move k (from 1) of a game whose first half-move is made by
// `start`: "10." before White's move, "10..." before Black's.
std::string PgnZugNummer(int k, TFarbe start);
// Today's local date as a PGN date ("2026.12.17").
std::string HeutigesPgnDatum();

} // namespace orvane
