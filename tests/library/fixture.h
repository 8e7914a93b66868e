// Small builders for library tests: placing-phase positions and valued plies.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "core/topology.h"
#include "core/types.h"
#include "library/library.h"

namespace orvane::testbib {

// The position after a move, given the stones of the side that made it and of the other
// side; every stone on the board has been placed, none was lost.
inline TZug Stellung(Bitboard ziehend, Bitboard stehend) {
    TZug z{};
    TBrett& b = z.BrettNachZug;
    b.SteineZiehend = ziehend;
    b.SteineStehend = stehend;
    b.AlleSteine = ziehend | stehend;
    b.SteineAnzahlZiehend = b.GesetzteSteineZiehend = Anzahl(ziehend);
    b.SteineAnzahlStehend = b.GesetzteSteineStehend = Anzahl(stehend);
    return z;
}

// The placement on point p by the side to move after `vor`, valued with `wert` points.
inline TZug Setze(const TZug& vor, int p, double wert) {
    const TBrett& a = vor.BrettNachZug;
    TZug z = Stellung(a.SteineStehend | PunktMaske(p), a.SteineZiehend);
    z.NachPosition = PunktMaske(p);
    z.BEWERTET = true;
    z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
    z.Wertung.PunktWertA = wert;
    z.Wertung.PunktWertGes = wert;
    z.SmartZuege[1].NachPosition = PunktMaske(p);
    return z;
}

// A calculated ply of placements after `vor`, best first: (point, value) pairs.
inline std::unique_ptr<TStep> Ply(const TZug& vor,
                                  std::initializer_list<std::pair<int, double>> zuege, int tiefe,
                                  int virtuellAb = 4) {
    auto s = std::make_unique<TStep>();
    *s = TStep{};
    s->STDenkTiefe = tiefe;
    s->VirtuellAb = virtuellAb;
    for (auto [p, w] : zuege) {
        ++s->ZuegeAnzahl;
        s->Zuege[s->ZuegeAnzahl] = Setze(vor, p, w);
        s->Zuege[s->ZuegeAnzahl].Nr = s->ZuegeAnzahl;
    }
    return s;
}

// A free canonical root of the given role for the position.
inline TBibZug Wurzel(const TZug& z, TrSC rolle = TrSC::rC) {
    TBibZug e{};
    e.Zug = z;
    e.BibVon = -1;
    e.BibBis = -1;
    e.BibZuBerechnen = true;
    e.Frei = true;
    e.rSC = rolle;
    return e;
}

} // namespace orvane::testbib
