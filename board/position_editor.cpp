/*
 * Turns presses and page controls into changes of the setup held in game control. Successful
 * changes to stones or placed counts end in StellungAnzeigen, which recomputes the display, writes
 * it back and then notifies page and board.
 */
#include "board/position_editor.h"

#include <algorithm>

#include "game/spiel.h"

namespace orvane {

StellungsEditor::StellungsEditor(Spiel& spiel, TBrettClass& brett) : spiel_(spiel), brett_(brett) {}

StellungsEditor::Klick StellungsEditor::SCMouseDown(int X, int Y) {
    int nr = 0;
    Bitboard m = 0;
    brett_.BrettPosition({X, Y}, nr, m);
    if (m == 0) return Klick::Daneben;
    // A refused stone returns before StellungAnzeigen, so neither page nor board is refreshed.
    if (!EditorSteinUmschalten(spiel_.NewNullZug, spiel_.NewNullZugFrb, brett_.NewFarbe, m)) {
        spiel_.port().Info(MaximalSteineText());
        return Klick::ZuViele;
    }
    StellungAnzeigen();
    return Klick::Geaendert;
}

const EditorAnzeige& StellungsEditor::StellungAnzeigen() {
    anzeige_ = BerechneEditorAnzeige(spiel_.NewNullZug, spiel_.NewNullZugFrb,
                                     spiel_.PlatzierteWeiss, spiel_.PlatzierteSchwarz);
    // Stored back so that the next call starts from the raised counts.
    spiel_.PlatzierteWeiss = anzeige_.Weiss.Platzierte;
    spiel_.PlatzierteSchwarz = anzeige_.Schwarz.Platzierte;
    EditorStellungSchreiben(spiel_.NewNullZug, spiel_.NewNullZugFrb, anzeige_);
    // The view's copy must be current before the callbacks run, because drawing reads it.
    brett_.NewNullZug = spiel_.NewNullZug;
    brett_.NewNullZugFrb = spiel_.NewNullZugFrb;
    if (Zeigen) Zeigen(anzeige_);
    if (brett_.Neuzeichnen) brett_.Neuzeichnen();
    return anzeige_;
}

void StellungsEditor::FarbeWaehlen(TFarbe c) {
    brett_.NewFarbe = c;
}

void StellungsEditor::PlatzierteSetzen(TFarbe c, int anzahl) {
    // A count below the stones on the board is raised again by StellungAnzeigen.
    anzahl = std::clamp(anzahl, 0, kMaxEditorSteine);
    (c == TFarbe::clWeiss ? spiel_.PlatzierteWeiss : spiel_.PlatzierteSchwarz) = anzahl;
    StellungAnzeigen();
}

void StellungsEditor::Neun() {
    spiel_.PlatzierteWeiss = kMaxEditorSteine;
    spiel_.PlatzierteSchwarz = kMaxEditorSteine;
    StellungAnzeigen();
}

void StellungsEditor::Zuruecksetzen() {
    spiel_.NewNullZug = TZug{};
    spiel_.PlatzierteWeiss = 0;
    spiel_.PlatzierteSchwarz = 0;
    StellungAnzeigen();
}

} // namespace orvane
