// Handing the position editor's setup to the play page for analysis.
//
// The analysis starts a new game whose start position is the setup, with the chosen
// colour to move and played by the computer, which then waits for "Denke". The editor's
// setup itself is left as it is, so the same position can be analysed again.
#pragma once

#include "core/types.h"

namespace orvane {

class Spiel;

// Depth the analysis searches to, in moves.
constexpr int kAnalyseTiefe = 12;

// The start record of an analysis with colour c to move from a setup whose moving side is
// frb. When frb = c the setup's position fields are copied into startZug with the two
// sides exchanged (AlleSteine stays; the other fields of startZug keep their values);
// otherwise startZug becomes the setup record. Either way the start record's moving side
// is the colour opposite to c.
void AnalyseStartZug(const TZug& newNullZug, TFarbe frb, TFarbe c, TZug& startZug);

// The options an analysis sets in game control and the engine: depth mode (item 0 of the
// time option), depth 12, and the full valuation of the first move. The window sets its
// controls to the same values.
void AnalyseOptionenSetzen(Spiel& s);

// "Weiss am Zug >" (c = white) or "Schwarz am Zug >" (c = black) after the options were
// set: asks "Spiel überschreiben ?" when the game holds moves, then starts the game from
// the setup with c to move and played by the computer, and shows the play page. Answers
// false, changing nothing, when the user says No, a search runs, or the editor's table
// does not let c move in the setup.
bool AnalyseStarten(Spiel& s, TFarbe c);

} // namespace orvane
