#include "game/spiel_file.h"

#include "core/window_text.h"
#include "engine/engine.h"
#include "game/spiel.h"

namespace orvane {

namespace fs = std::filesystem;

SpielDateiFehler SpielSpeichern(Spiel& s, const fs::path& datei) {
    return SpielDateiSchreiben(SpielInhalt(s), datei, s.port());
}

void SpielInhaltUebernehmen(Spiel& s, const SpielDateiInhalt& inhalt) {
    s.StartZug = inhalt.StartZug;
    s.StartFarbe = inhalt.StartFarbe;
    s.ComputerFarbe = inhalt.ComputerFarbe;
    s.SpielZuegeAnzahl = int32_t(inhalt.Eintraege.size());
    for (int k = 1; k <= s.SpielZuegeAnzahl; ++k)
        s.SpielZuege[k] = inhalt.Eintraege[std::size_t(k - 1)];
    s.NewNullZug = inhalt.NewNullZug;
    s.NewNullZugFrb = inhalt.NewNullZugFrb;
    s.PlatzierteWeiss = inhalt.PlatzierteWeiss;
    s.PlatzierteSchwarz = inhalt.PlatzierteSchwarz;
    s.PgnKopf = {};
    // A result computed for the previous game must not be played into this one, and the
    // search forgets what it learnt in it.
    s.SpielErsetzt();

    // The end position becomes current, the move list shows the whole record, and the
    // play page, the editor and the progress displays are refreshed.
    s.ZugNummer = s.SpielZuegeAnzahl + 1;
    s.port().ZugListeZeilen(s.SpielZuegeAnzahl + 2);
    s.ZugListeScrollen(s.ZugNummer + 1);
    s.EingabeGestartet = false;
    s.SpielAktualisieren();
    s.port().StellungAnzeigen();
    s.engine().Anzeige->TabelleAusblenden();
    s.port().SpielSeiteAktivieren();
    s.ZugListeScrollen(s.ZugNummer + 1);
    s.engine().Anzeige->ZeigeTiefe(false, 0, 0);
}

SpielDateiFehler SpielLaden(Spiel& s, const fs::path& datei) {
    // Loading under a running search would change the game the search plays into.
    if (s.engine().SucheLaeuft) {
        s.port().Info(
            UiText("Spieldatei", "Während der Computer rechnet, kann kein Spiel geladen werden."));
        return SpielDateiFehler::SucheLaeuft;
    }

    SpielDateiInhalt inhalt;
    if (const SpielDateiFehler f = SpielDateiLesen(datei, s.port(), inhalt);
        f != SpielDateiFehler::Ok)
        return f;
    SpielInhaltUebernehmen(s, inhalt);
    return SpielDateiFehler::Ok;
}

} // namespace orvane
