// The position editor's board: presses that set up a position stone by stone, the two
// placed counts, and the display that StellungAnzeigen computes for the page "Stellung".
//
// The setup state lives in game control (Spiel: NewNullZug, NewNullZugFrb and the two
// placed counts), because game files save and load it; the editor's board view holds
// the geometry for hit-testing, the colour a press sets (NewFarbe) and a copy of the
// setup that its drawing reads. Every change goes through StellungAnzeigen, which
// derives the counts, phases and analysis buttons and writes them into the setup record.
#pragma once

#include <functional>

#include "board/board_class.h"
#include "game/setup_position.h"

namespace orvane {

class Spiel;

class StellungsEditor {
  public:
    StellungsEditor(Spiel& spiel, TBrettClass& brett);

    // Shows a computed display on the page (counts, phases, spin edits, buttons).
    std::function<void(const EditorAnzeige&)> Zeigen;

    // The last display StellungAnzeigen computed.
    const EditorAnzeige& Anzeige() const { return anzeige_; }

    // What a press on the editor board did.
    enum class Klick : uint8_t { Daneben, Geaendert, ZuViele };
    // A press of any mouse button at (X, Y): sets, replaces or removes a stone on the
    // point under the mouse; a tenth stone of a colour is refused with the message
    // "Es sind nur maximal 9 Steine erlaubt!".
    Klick SCMouseDown(int X, int Y);

    // Derives the display from the setup and the placed counts, raises a placed count
    // to the stones on the board, writes counts and phases into the setup record, shows
    // the display and redraws the board.
    const EditorAnzeige& StellungAnzeigen();

    // "Weiße Steine" / "Schwarze Steine".
    void FarbeWaehlen(TFarbe c);
    // A change of a placed-count spin edit.
    void PlatzierteSetzen(TFarbe c, int anzahl);
    // "9": both placed counts 9.
    void Neun();
    // "Zurücksetzen": an empty board and both placed counts 0.
    void Zuruecksetzen();

  private:
    Spiel& spiel_;
    TBrettClass& brett_;
    EditorAnzeige anzeige_;
};

} // namespace orvane
