// A board view: the geometry of one board on the screen, the position it shows and,
// for the play board, the state of the move a person is entering with the mouse.
//
// Three views exist for the whole run: the play board, the position editor's board and
// the library page's board. Drawing lives in board/qt; this half holds no Qt so that
// the input rules can be tested without a window.
//
// Input of the play board. The board never applies the rules itself: when the input for
// a position starts it asks the engine for every legal move (the depth-2 listing) and
// afterwards accepts only presses, drags and drops that match one of them; the move
// handed to game control is the engine's own record, with its resulting position and
// game-end flags.
//
//   not started --StarteEdition--> idle --press own tray slot--> tray stone grabbed
//   idle --press own movable stone--> stone selected --move--> stone dragged
//   grabbed/dragged --release on a legal target--> move done, or removal pending (mill)
//   removal pending --press on a removable stone--> move done
//   removal pending --press on the point just played--> idle (SetzeZugZurueck)
//   anything else (release beside the board, illegal target) --> idle
#pragma once

#include <functional>

#include "board/geometry.h"
#include "core/types.h"

namespace orvane {

class Spiel;

class TBrettClass : public BrettGeometrie {
  public:
    // --- what the view shows ---------------------------------------------------------
    TZug MovesZug_1{};                     // position record of the play board
    TFarbe MovesFarbe_1 = TFarbe::clWeiss; // colour of its moving side
    int32_t EDAblgWeissCnt = 0;            // stones still in the white tray
    int32_t EDAblgSchwarzCnt = 0;          // stones still in the black tray

    // --- input state of the play board ----------------------------------------------
    int32_t EDDragAblgNr = 0;  // tray slot (1..) grabbed from the entering colour's tray
    bool EDDragAblage = false; // that tray stone is being dragged
    bool EDBlock = false;      // input blocked
    bool EDInit = false;       // the legal moves of the current position are known
    bool EDZarke = false;      // a mill was closed; waiting for the stone to remove
    int32_t EDZugNr = 0;
    TFarbe EDFarbe = TFarbe::clWeiss; // colour being entered
    TZug EDZug_1{};                   // position at the start of the input
    TZug EDZeichneZug{};              // EDZug_1 as altered while entering; what is drawn
    Bitboard EDVon = 0, EDNach = 0, EDEntf = 0;
    Bitboard EDSteine = 0; // opposing stones a mill may remove
    TStep EDZugAuswahl{};  // the legal moves of the position (the engine's root ply)
    TSpielPhase EDSpielPhase = TSpielPhase::spSetzen;
    bool EDDrag = false; // a stone on the board is being dragged
    Punkt EDPfeilVon, EDPfeilNach;
    bool EDMouseOverPB = false;
    Punkt EDMouseMove;

    // --- position editor and library board ------------------------------------------
    TZug NewNullZug{};
    TFarbe NewNullZugFrb = TFarbe::clSchwarz;
    TFarbe NewFarbe = TFarbe::clWeiss;
    TZug BibOpenZug{};
    TFarbe BibOpenFrb = TFarbe::clSchwarz;

    // Tray slots of a colour and the number of stones in it.
    const Arr1<Rechteck, kAblagePlaetze>& Ablage(TFarbe c) const {
        return c == TFarbe::clWeiss ? AblageWeiss : AblageSchwarz;
    }
    int32_t AblageAnzahl(TFarbe c) const {
        return c == TFarbe::clWeiss ? EDAblgWeissCnt : EDAblgSchwarzCnt;
    }
    // Slot (1..) of the entering colour's tray under the mouse, among the filled slots.
    int AblagePosition(Punkt maus) const;

    // A move is being entered and the entered position is what the board shows.
    bool ZeigtEingabe() const { return EDDrag || EDZarke; }

    // --- input operations of the play board --------------------------------------------
    // Redraws the play board; set by the window.
    std::function<void()> Neuzeichnen;

    // Starts the input for the game's current position: asks the engine for the legal
    // moves. Nothing happens while the input is blocked or already started.
    void StarteEdition(Spiel& spiel);
    void BCMouseDown(Spiel& spiel, int X, int Y, bool FromAblgDrag);
    void BCMouseMove(int X, int Y);
    void BCMouseUP(Spiel& spiel, int X, int Y);
    // Discards the move being entered and redraws.
    void SetzeZugZurueck();
    // Index (1..) of the first legal move with these masks (0 = any), 0 if none.
    int IstZugInAuswahl(Bitboard VonPosition_, Bitboard NachPosition_, Bitboard EntfStein_) const;

  private:
    // Hands the legal move with this index to game control and refreshes the game.
    void ZugUebergeben(Spiel& spiel, int index);
    void NeuZeichnen() {
        if (Neuzeichnen) Neuzeichnen();
    }
};

} // namespace orvane
