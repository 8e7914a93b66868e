// orvane-cli game export and game import: games between game files (*.zk) and PGN text.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "game/game_setup.h"

namespace orvane::cli {

// Loads a game into `partie`: a file whose name ends in ".pgn" (in any case) or that holds
// text (a game file never does; a note on `fehler` says so) by importing its game number
// `nummer` (from 1), any other as a game file. A file that cannot be read
// or a game that is refused prints game control's message and throws BefehlFehler with
// code 2; a `nummer` beyond the file's games is an Eingabefehler. A PGN game is checked
// under the draw option of partie.spiel.Optionen (see RemisOptionSetzen).
void LadeSpielOderPgn(Partie& partie, const std::string& datei, int nummer, std::ostream& fehler);

// Throws BefehlFehler with code 2 naming the folder of `datei` when it does not exist.
void PruefeZielordner(const std::string& datei);

// Sets the draw option of the game from "--draw-limit off|40|60|100" (default 40).
void RemisOptionSetzen(Partie& partie, const Argumente& a);

// The record as "game show" prints it.
void SchreibeSpiel(const Spiel& s, std::ostream& aus);

int BefehlSpielExport(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler);
int BefehlSpielImport(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler);

} // namespace orvane::cli
