/*
 * Judges two libraries by their answers rather than by their stored order. VergleicheAntworten
 * first compares the entry counts of the segments, then asks both libraries for each calculated
 * canonical rC position of the reference and stops at the first difference. Frage turns one answer
 * into a sorted list of plain values, so that two answers can be compared with a single operator.
 */
#include "library/compare.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "core/topology.h"

namespace orvane {

namespace {

// The valued moves the library answers for a position: (stones after the move, kind,
// half-moves, points) in stone order; empty when it has no answer.
using Antwort = std::vector<std::tuple<Bitboard, Bitboard, int, int32_t, double>>;

Antwort Frage(const Bibliothek& bib, const TZug& position, TStep& mem) {
    BibSuchOptionen ohneSchranke;
    ohneSchranke.CBBibDenkTiefe = false;
    Antwort a;
    if (!bib.GenMemStep(mem, position, ohneSchranke)) return a;
    for (int t = 1; t <= mem.ZuegeAnzahl; ++t) {
        const TZug& z = mem.Zuege[t];
        a.emplace_back(z.BrettNachZug.SteineZiehend, z.BrettNachZug.SteineStehend,
                       int(z.Wertung.ZugResGesamt), z.Wertung.ResultInXZuegen,
                       z.Wertung.PunktWertGes);
    }
    // Stones come first in the tuple, so sorting removes the order in which a library lists its
    // moves; kind, half-moves and points only decide between equal stones.
    std::sort(a.begin(), a.end());
    return a;
}

} // namespace

BibVergleich VergleicheAntworten(const Bibliothek& referenz, const Bibliothek& probe) {
    BibVergleich v;
    auto mem = std::make_unique<TStep>();
    // Unequal counts end the comparison before any position is looked up, so Verglichen is then 0.
    for (int s = 0; s < kBibSegmentAnzahl; ++s) {
        const int a = referenz.BibSegmente[std::size_t(s)].BibCnt();
        const int b = probe.BibSegmente[std::size_t(s)].BibCnt();
        if (a != b) {
            v.Unterschied = "Segment " + std::to_string(s) + ": " + std::to_string(a) +
                            " gegenüber " + std::to_string(b) + " Einträgen";
            return v;
        }
    }
    for (int s = 0; s < kBibLetztesSegment; ++s) {
        const auto& eintraege = referenz.BibSegmente[std::size_t(s)].BibZuege;
        for (std::size_t j = 0; j < eintraege.size(); ++j) {
            const TBibZug& e = eintraege[j];
            if (e.rSC != TrSC::rC || !e.BibZuBerechnen || !e.BibBerechnet) continue;
            // Both calls reuse mem: Frage copies the values out before the next call fills it
            // again. Points are compared exactly, without tolerance.
            const Antwort erwartet = Frage(referenz, e.Zug, *mem);
            const Antwort erhalten = Frage(probe, e.Zug, *mem);
            ++v.Verglichen;
            if (erwartet != erhalten) {
                // The two counts in the message can be equal, for instance 12 statt 12, when only
                // a valuation differs.
                v.Unterschied = "Segment " + std::to_string(s) + ", Eintrag " + std::to_string(j) +
                                ": " +
                                (erhalten.empty()
                                     ? std::string("keine Antwort")
                                     : "andere bewertete Züge (" + std::to_string(erhalten.size()) +
                                           " statt " + std::to_string(erwartet.size()) + ")");
                return v;
            }
        }
    }
    return v;
}

} // namespace orvane
