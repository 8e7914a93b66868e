/*
 * Finds a stored position under the board symmetries and turns an entry's children into a search
 * ply. Bibliothek::GenMemStep chains the two: the index found by the search selects the entry
 * whose children fill the ply, and the reported symmetry is then undone on the moves. Neither
 * function changes the segments.
 */
#include "library/lookup.h"

#include <algorithm>
#include <cstring>

#include "core/symmetry.h"

namespace orvane {

int SucheStellung(const TBibSegmente& seg, int k, int letzter, const TBrett& stellung,
                  bool kanonisch, bool frei, TrSC rolle, BibSymmetrie* sym) {
    if (letzter < 0 || k < 0 || k >= kBibSegmentAnzahl) return -1;
    const std::vector<TBibZug>& e = seg[k].BibZuege;
    const int ende = std::min<int64_t>(letzter, int64_t(e.size()) - 1);
    for (int sm = 0; sm < 4; ++sm) {
        const bool s = sm >= 2;
        const bool m = sm % 2 == 1;
        for (int i = 0; i < 4; ++i) {
            // The searched position is transformed instead of the entries, so a call needs at most
            // 16 pairs of transformations however long the segment is.
            const Bitboard z = Symmetrie(stellung.SteineZiehend, i, s, m);
            const Bitboard st = Symmetrie(stellung.SteineStehend, i, s, m);
            for (int j = 0; j <= ende; ++j) {
                const TBibZug& b = e[j];
                if (b.Zug.BrettNachZug.SteineZiehend != z ||
                    b.Zug.BrettNachZug.SteineStehend != st || b.rSC != rolle || b.ZuLoeschen)
                    continue;
                if (kanonisch ? (!b.BibZuBerechnen || (frei && !b.Frei)) : b.BibZuBerechnen)
                    continue;
                if (sym) *sym = BibSymmetrie{i, s, m};
                return j;
            }
        }
    }
    return -1;
}

bool FuelleStep(const TBibSegmente& seg, int k, int j, TStep& step) {
    std::memset(static_cast<void*>(&step), 0, sizeof step);
    if (k < 0 || k + 1 >= kBibSegmentAnzahl || j < 0 || j >= seg[k].BibCnt()) return false;
    const TBibZug& e = seg[k].BibZuege[j];
    const int64_t von = e.BibVon, bis = e.BibBis;
    if (von < 0 || bis < von || bis >= seg[k + 1].BibCnt() || bis - von + 1 > kMaxZuege)
        return false;
    // Moves in a ply count from 1 and slot 0 stays zeroed: a range of 5 to 7 fills Zuege[1] to
    // Zuege[3] and gives ZuegeAnzahl 3.
    for (int64_t c = von; c <= bis; ++c)
        step.Zuege[int(c - von) + 1] = seg[k + 1].BibZuege[c].Zug;
    step.ZuegeAnzahl = int32_t(bis - von + 1);
    step.STZugNummer = k + 1;
    step.STFarbeZiehend = k % 2 == 1 ? TFarbe::clSchwarz : TFarbe::clWeiss;
    step.STSpieler = TSpieler::csComputer;
    step.STStepMax = e.BibDenkTiefe;
    step.STDenkTiefe = e.BibDenkTiefe;
    step.VirtuellAb = e.BibVirtuellAb;
    return true;
}

} // namespace orvane
