// Bringing a game to the position a command line names: the moves of "--moves" played
// from the empty board, each matched against the legal moves the engine lists and
// recorded by game control as if entered on the play board, so that the repetition test
// sees the game's history.
#pragma once

#include <memory>
#include <string>

#include "core/command_error.h"
#include "core/reporter.h"
#include "engine/engine.h"
#include "game/recording_port.h"
#include "game/spiel.h"

namespace orvane {

// An engine and a game wired together, with messages going to a reporter.
struct Partie {
    explicit Partie(Reporter& reporter);
    AufzeichnenderPort port;
    Engine engine;
    Spiel spiel;

    // The position record and colour to move of the current position.
    const TZug& Stellung() const { return spiel.StellungVon(spiel.ZugNummer); }
    TFarbe AmZug() const { return spiel.FarbeVonZug(spiel.ZugNummer); }
};

// Starts the game from a "--setup" text ("W:<points> B:<points> PW:<n> PB:<n> T:w|b") as
// the position editor hands a position to the play page: the same checks, the same start
// record. Throws Eingabefehler with the reason, after `quelle` (where the text came from),
// when the editor would not take the setup.
void StelleAuf(Partie& partie, const std::string& aufstellung,
               const std::string& quelle = "--setup");

// Plays the moves of a "--moves" text ("d1 b4 a1-a4xg7 ..."). Throws Eingabefehler naming
// the move and listing the legal ones when a move is illegal or ambiguous.
void SpieleZuege(Partie& partie, const std::string& zuege);

} // namespace orvane
