#include "library/library.h"

#include "core/position.h"
#include "core/symmetry.h"
#include "library/errors.h"

namespace orvane {

Bibliothek::Bibliothek() {
    Leeren(BibSegmente);
    Leeren(FusSegmente);
}

void Bibliothek::Leeren(TBibSegmente& s) {
    for (int k = 0; k < kBibSegmentAnzahl; ++k) {
        s[k].BibAktiv = false;
        s[k].BibTiefe = BibStandardTiefe[k];
        s[k].BibZuege.clear();
        s[k].BibZuege.shrink_to_fit();
    }
}

void Bibliothek::StartEintraegeAnlegen() {
    TBibZug start{};
    start.BibVon = -1;
    start.BibBis = -1;
    start.BibZuBerechnen = true;
    start.Frei = true;
    start.rSC = TrSC::rC;
    std::vector<TBibZug>& s0 = BibSegmente[0].BibZuege;
    s0.assign(1, start);
    start.rSC = TrSC::rS;
    s0.push_back(start);
}

bool Bibliothek::GenMemStep(TStep& memStep, const TZug& letzterZug,
                            const BibSuchOptionen& opt) const {
    const int64_t k64 = BibSegmentVon(letzterZug.BrettNachZug);
    if (k64 >= kBibLetztesSegment || k64 < 0) return false;
    const int k = int(k64);
    if (BibSegmente[k].BibZuege.empty() || BibSegmente[k + 1].BibZuege.empty()) return false;

    // Only canonical rC entries answer; aliases lead to them through the symmetries.
    BibSymmetrie sym;
    const int j = SucheStellung(k, BibSegmente[k].BibCnt() - 1, letzterZug.BrettNachZug, true,
                                false, TrSC::rC, &sym);
    if (j < 0) return false;
    const TBibZug& e = BibSegmente[k].BibZuege[j];
    if (!e.BibBerechnet) return false;

    // Depth gate: the play depth with a fixed depth; BibSE under a thinking time when
    // its check box is set, no gate otherwise.
    const bool gate = !opt.Denkzeit || opt.CBBibDenkTiefe;
    const int32_t noetig = opt.Denkzeit ? opt.BibSE : opt.SpielTiefe;
    if (gate && noetig > e.BibDenkTiefe) return false;

    if (!FuelleStep(k, j, memStep)) return false;

    // The entry is T(actual position); the inverse of T maps its moves onto the board.
    for (int t = 1; t <= memStep.ZuegeAnzahl; ++t)
        TransformiereZugInvers(memStep.Zuege[t], sym.i, sym.s, sym.m);

    memStep.VorDemZug = letzterZug;
    TBrett& b = memStep.VorDemZug.BrettNachZug;
    Umdrehen(b);
    if (int64_t(b.VerloreneSteineZiehend) + b.SteineAnzahlZiehend != b.GesetzteSteineZiehend)
        throw BibFehler("Plausifehler #01");
    if (int64_t(b.VerloreneSteineStehend) + b.SteineAnzahlStehend != b.GesetzteSteineStehend)
        throw BibFehler("Plausifehler #02");
    return true;
}

} // namespace orvane
