#include "game/position_thinker.h"

#include <algorithm>

#include "engine/settings.h"

namespace orvane {

namespace {

// Restores the engine settings an analysis search changes, also when the search throws.
class EinstellungsWache {
  public:
    explicit EinstellungsWache(EngineSettings& e) : e_(e), alt_(e) {}
    ~EinstellungsWache() {
        e_.CBVoll = alt_.CBVoll;
        e_.AutoGroupIndex = alt_.AutoGroupIndex;
        e_.DenkzeitMs = alt_.DenkzeitMs;
    }
    EinstellungsWache(const EinstellungsWache&) = delete;
    EinstellungsWache& operator=(const EinstellungsWache&) = delete;

  private:
    EngineSettings& e_;
    EngineSettings alt_;
};

// Item of the time option for a number of seconds; the nearest shorter one otherwise
// (the parallel coordinator only knows the option's times).
int ZeitEintrag(int sekunden) {
    int eintrag = 1;
    for (int i = 1; i < int(DenkZeiten.size()); ++i)
        if (DenkZeiten[std::size_t(i)] <= sekunden) eintrag = i;
    return eintrag;
}

} // namespace

SuchDenker::SuchDenker(Engine& engine, SuchVerfahren& verfahren, double punkteJeStein)
    : engine_(engine), verfahren_(verfahren), punkteJeStein_(punkteJeStein) {}

void SuchDenker::Stoppen() {
    gestoppt_ = true;
    engine_.Abbruch = true;
}

bool SuchDenker::Denke(const DenkAuftrag& a, DenkAntwort& antwort) {
    if (gestoppt_) return false;
    EngineSettings& e = engine_.Einstellungen;
    {
        EinstellungsWache wache(e);
        e.CBVoll = true;
        const bool zeit = Sekunden > 0;
        if (zeit) {
            e.AutoGroupIndex = ZeitEintrag(Sekunden);
            e.DenkzeitMs = Sekunden * 1000;
        }
        SuchAuftrag auftrag;
        auftrag.Tiefe = Tiefe;
        auftrag.Zeitvorgabe = zeit;
        auftrag.Zug = a.Stellung;
        auftrag.ZugNummer = a.ZugNummer;
        auftrag.Farbe = a.AmZug;
        verfahren_.Suche(auftrag);
    }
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
