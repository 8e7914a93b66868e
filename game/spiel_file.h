// Saving and loading the game of game control as a game file (game/game_file.h), and
// Log.zk after every move.
#pragma once

#include <filesystem>

#include "game/game_file.h"

namespace orvane {

class Spiel;

// Writes the game file; on failure shows the write message and leaves an existing file
// as it was.
SpielDateiFehler SpielSpeichern(Spiel& s, const std::filesystem::path& datei);
// Replaces the game in memory by a checked content and makes its end position current,
// with the refreshes a load makes.
void SpielInhaltUebernehmen(Spiel& s, const SpielDateiInhalt& inhalt);
// Loads a game file and makes its end position current. A file that cannot be read or is
// damaged is refused with a message naming it; the game in memory stays as it was.
SpielDateiFehler SpielLaden(Spiel& s, const std::filesystem::path& datei);

} // namespace orvane
