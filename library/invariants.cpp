/*
 * Checks a whole library and returns a German description of the first breach, prefixed with its
 * segment and entry. Segments are taken in ascending order: each entry is tested alone, then the
 * child ranges of the segment before are counted against this one, and last the canonical entries
 * are counted per role and symmetry class. The order is needed, since the counting indexes by
 * ranges that the previous round has already proved to lie in this segment.
 */
#include "library/invariants.h"

#include <algorithm>
#include <unordered_map>

#include "core/symmetry.h"

namespace orvane {

namespace {

// The same key for all 16 images of a position: the smallest of its images.
uint64_t KlassenSchluessel(const TBrett& b) {
    uint64_t best = UINT64_MAX;
    for (int sm = 0; sm < 4; ++sm)
        for (int i = 0; i < 4; ++i) {
            const uint64_t z = uint32_t(Symmetrie(b.SteineZiehend, i, sm >= 2, sm % 2 == 1));
            const uint64_t s = uint32_t(Symmetrie(b.SteineStehend, i, sm >= 2, sm % 2 == 1));
            // Both stone sets go through the same symmetry and fill one half each, so equal keys
            // mean positions equal under one common symmetry. With z = 1 and s = 2 the candidate
            // is 0x100000002.
            best = std::min(best, z << 32 | s);
        }
    return best;
}

std::string Ort(int k, std::size_t j) {
    std::string t = "Segment ";
    t += std::to_string(k);
    t += ", Eintrag ";
    t += std::to_string(j);
    t += ": ";
    return t;
}

std::string PruefeEintrag(const TBibSegmente& seg, int k, std::size_t j) {
    const TBibZug& e = seg[k].BibZuege[j];
    if (e.ZuLoeschen) return "zum Löschen markiert";
    if (BibSegmentVon(e.Zug.BrettNachZug) != k) return "Anzahl gesetzter Steine passt nicht";
    if ((e.rSC == TrSC::r0 || k == kBibLetztesSegment) && (e.BibZuBerechnen || e.BibBerechnet))
        return "Blatt ist kanonisch oder berechnet";
    if (!e.BibZuBerechnen && e.BibBerechnet) return "Alias ist berechnet";
    if (!e.BibBerechnet) {
        if (e.BibVon != -1 || e.BibBis != -1) return "unberechnet mit Kindbereich";
        return {};
    }
    // Segment k + 1 exists here: in the last segment a calculated entry was already rejected
    // above, and an uncalculated one has returned.
    if (e.BibVon < 0 || e.BibBis < e.BibVon || e.BibBis >= seg[k + 1].BibCnt())
        return "Kindbereich ungültig";
    const TrSC erwartet = e.rSC == TrSC::rS ? TrSC::rC : TrSC::rS;
    for (int c = e.BibVon; c <= e.BibBis; ++c) {
        const TrSC r = seg[k + 1].BibZuege[c].rSC;
        if (r != erwartet && !(e.rSC == TrSC::rC && r == TrSC::r0))
            return "Kind mit falscher Rolle";
    }
    return {};
}

} // namespace

std::string PruefeBibInvarianten(const TBibSegmente& seg) {
    for (int k = 0; k < kBibSegmentAnzahl; ++k) {
        const std::vector<TBibZug>& e = seg[k].BibZuege;
        for (std::size_t j = 0; j < e.size(); ++j)
            if (std::string f = PruefeEintrag(seg, k, j); !f.empty()) return Ort(k, j) + f;

        // Every entry lies in at most one range; those in none are free canonical roots.
        std::vector<int> verweise(e.size(), 0);
        if (k > 0)
            for (const TBibZug& p : seg[k - 1].BibZuege)
                if (p.BibBerechnet)
                    for (int c = p.BibVon; c <= p.BibBis; ++c)
                        ++verweise[c];
        for (std::size_t j = 0; j < e.size(); ++j) {
            if (verweise[j] > 1) return Ort(k, j) + "liegt in mehreren Kindbereichen";
            if (verweise[j] == 0 && (!e[j].Frei || !e[j].BibZuBerechnen))
                return Ort(k, j) + "in keinem Kindbereich, aber nicht frei und kanonisch";
            if (verweise[j] == 1 && e[j].Frei) return Ort(k, j) + "frei, aber in einem Kindbereich";
        }

        if (k == kBibLetztesSegment) continue;
        // Per role and symmetry class exactly one canonical entry.
        for (TrSC rolle : {TrSC::rC, TrSC::rS}) {
            // Adding the flag counts only canonical entries, while a class made up of aliases
            // still gets a sum of 0 and fails. One canonical entry with two aliases gives 1 and
            // passes; two canonical ones give 2 and fail.
            std::unordered_map<uint64_t, int> kanonische;
            for (const TBibZug& b : e)
                if (b.rSC == rolle)
                    kanonische[KlassenSchluessel(b.Zug.BrettNachZug)] += b.BibZuBerechnen;
            for (std::size_t j = 0; j < e.size(); ++j) {
                if (e[j].rSC != rolle) continue;
                if (kanonische[KlassenSchluessel(e[j].Zug.BrettNachZug)] != 1)
                    return Ort(k, j) + "nicht genau ein kanonischer Eintrag der Stellung";
            }
        }
    }
    return {};
}

} // namespace orvane
