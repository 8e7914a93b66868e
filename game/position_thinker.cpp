#include "game/position_thinker.h"

#include <algorithm>

namespace orvane {

SuchDenker::SuchDenker(Engine& engine, SuchVerfahren& verfahren)
    : engine_(engine), verfahren_(verfahren) {}

void SuchDenker::Stoppen() {
    gestoppt_ = true;
    engine_.Abbruch = true;
}

bool SuchDenker::Denke(const DenkAuftrag& a, DenkAntwort& antwort) {
    if (gestoppt_) return false;
    SuchAuftrag auftrag;
    auftrag.Grenzen.Tiefe = Tiefe;
    auftrag.Grenzen.DenkzeitMs = int64_t(std::max(Sekunden, 0)) * 1000;
    auftrag.Grenzen.AlleZuege = true;
    auftrag.Zug = a.Stellung;
    auftrag.ZugNummer = a.ZugNummer;
    auftrag.Farbe = a.AmZug;
    verfahren_.Suche(auftrag);
    // A stop request during the search makes its result partial: it is not used.
    if (gestoppt_ || engine_.Abbruch) return false;
    antwort = DenkAntwort{};
    // A side without a move has lost by the blockade (a set-up start position can be one).
    if (engine_.KeineZuege) {
        antwort.Wert.Art = WertArt::Verlust;
        return true;
    }
    const TStep& erg = engine_.ErgebnisStep;
    if (!engine_.ErgebnisVorhanden || erg.ZuegeAnzahl <= 0) return false;

    antwort.BesterZug = erg.Zuege[1];
    antwort.Wert = AusZugWertung(erg.Zuege[1].Wertung);
    antwort.Tiefe = engine_.Ergebnis.ErreichteTiefe;
    if (a.Gespielt) {
        for (int i = 1; i <= erg.ZuegeAnzahl; ++i) {
            const TZug& z = erg.Zuege[i];
            if (!GleicherZug(z, *a.Gespielt)) continue;
            if (z.BEWERTET && !z.Canceld && z.Wertung.ZugResGesamt != TZugResZiehend::rsNIL)
                antwort.GespielterWert = AusZugWertung(z.Wertung);
            break;
        }
    }
    return true;
}

} // namespace orvane
