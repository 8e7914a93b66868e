#include "game/analysis_start.h"

#include <utility>

#include "core/window_text.h"
#include "game/setup_position.h"
#include "game/spiel.h"

namespace orvane {

void AnalyseStartZug(const TZug& newNullZug, TFarbe frb, TFarbe c, TZug& startZug) {
    if (frb != c) {
        startZug = newNullZug;
        return;
    }
    // Each moving-side field goes to its standing-side twin and back.
    const TBrett& q = newNullZug.BrettNachZug;
    TBrett& z = startZug.BrettNachZug;
    z.AlleSteine = q.AlleSteine;
    z.SteineZiehend = q.SteineStehend;
    z.SteineStehend = q.SteineZiehend;
    z.SpielPhaseZiehend = q.SpielPhaseStehend;
    z.SpielPhaseStehend = q.SpielPhaseZiehend;
    z.SteineAnzahlZiehend = q.SteineAnzahlStehend;
    z.SteineAnzahlStehend = q.SteineAnzahlZiehend;
    z.GesetzteSteineZiehend = q.GesetzteSteineStehend;
    z.GesetzteSteineStehend = q.GesetzteSteineZiehend;
    z.VerloreneSteineZiehend = q.VerloreneSteineStehend;
    z.VerloreneSteineStehend = q.VerloreneSteineZiehend;
}

void AnalyseOptionenSetzen(Spiel& s) {
    s.Optionen.AutoGroupIndex = 0;
    s.Optionen.Denktiefe = kAnalyseTiefe;
    s.engine().Einstellungen.CBVoll = true;
}

bool AnalyseStarten(Spiel& s, TFarbe c) {
    Engine& e = s.engine();
    if (e.SucheLaeuft) return false;
    // The buttons are enabled by this table only; the record's counts are brought up to
    // date with the placed counts as the page shows them.
    const EditorAnzeige anzeige = BerechneEditorAnzeige(s.NewNullZug, s.NewNullZugFrb,
                                                        s.PlatzierteWeiss, s.PlatzierteSchwarz);
    if (!anzeige.AnalyseAktiv(c)) return false;
    // The setup replaces the game: the person confirms when it holds moves.
    if (s.SpielZuegeAnzahl > 0 && !s.port().Frage(UiText("Spiel", "Spiel überschreiben ?")))
        return false;
    EditorStellungSchreiben(s.NewNullZug, s.NewNullZugFrb, anzeige);
    // The chosen colour moves first and is played by the computer.
    s.StartFarbe = c;
    s.ComputerFarbe = c;
    // The setup becomes the start position.
    AnalyseStartZug(s.NewNullZug, s.NewNullZugFrb, c, s.StartZug);
    // An empty record at move 1. A result computed in the previous game must not be
    // played into this one, and the search forgets the previous game.
    s.SpielErsetzt();
    s.SpielZuegeAnzahl = 0;
    s.PgnKopf = {};
    s.ZugNummer = 1;
    s.FarbeAmZug = c;
    s.port().ZugListeZeilen(2);
    s.EingabeGestartet = false;
    s.SpielAktualisieren();
    s.port().SpielSeiteAktivieren();
    e.Anzeige->ZeigeTiefe(false, 0, 0);
    e.Anzeige->TabelleAusblenden();
    return true;
}

} // namespace orvane
