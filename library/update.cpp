// Storing search results in the library and the tree surgery that follows.
//
// An entry of one segment can be reached from several parents: directly through a
// child range, or through an alias whose canonical twin holds the calculated subtree.
// Deleting therefore never destroys a calculated subtree that an alias still reaches;
// it re-homes it under a free root at the end of its segment instead.

#include <algorithm>
#include <memory>

#include "core/symmetry.h"
#include "engine/engine.h"
#include "library/errors.h"
#include "library/library.h"

namespace orvane {

bool Bibliothek::AddBibi(const TZug& P, const TStep& ply) {
    const int64_t k64 = BibSegmentVon(P.BrettNachZug);
    if (k64 < 0 || k64 >= kBibLetztesSegment) return false;
    const int k = int(k64);
    // A position of the placing phase always has moves; an empty ply carries no result.
    if (ply.ZuegeAnzahl < 1 || ply.ZuegeAnzahl > kMaxZuege) return false;

    BibSymmetrie sym;
    const int j =
        SucheStellung(k, BibSegmente[k].BibCnt() - 1, P.BrettNachZug, true, false, TrSC::rC, &sym);
    if (j < 0) return false;

    // The ply fits the position as given; the entry holds T(position).
    auto kopie = std::make_unique<TStep>(ply);
    for (int t = 1; t <= kopie->ZuegeAnzahl; ++t)
        TransformiereZugSymmetrie(kopie->Zuege[t], sym.i, sym.s, sym.m);

    const TBibZug& e = BibSegmente[k].BibZuege[j];
    if (e.BibBerechnet && e.BibDenkTiefe < ply.STDenkTiefe)
        AktualBis(k, j, *kopie);
    else if (!e.BibBerechnet && ply.STDenkTiefe > 0)
        AddVerzweigung(k, j, *kopie);
    else
        return false;
    return true;
}

void Bibliothek::AddVerzweigung(int k, int j, const TStep& ply) {
    if (k < 0 || k >= kBibLetztesSegment || j < 0 || j >= BibSegmente[k].BibCnt())
        throw BibFehler("Fehler in AddVerzweigung");
    const int n = ply.ZuegeAnzahl;
    if (n < 0 || n > kMaxZuege) throw BibFehler("Fehler in AddVerzweigung");
    std::vector<TBibZug>& kinder = BibSegmente[k + 1].BibZuege;

    TBibZug& e = BibSegmente[k].BibZuege[j];
    e.BibVon = int32_t(kinder.size());
    e.BibBis = e.BibVon + n - 1;
    e.BibDenkTiefe = ply.STDenkTiefe;
    e.BibVirtuellAb = ply.VirtuellAb;
    e.BibZuBerechnen = true;
    e.BibBerechnet = true;
    e.ZuLoeschen = false;
    // Frei is kept: a free root (a start entry, a re-homed subtree) stays in no child
    // range when it is calculated, and an entry in no range must stay marked free.
    e.rSC = TrSC::rC;

    const int beste = Engine::AnzahlBesteZuege(ply);
    const int von = e.BibVon;
    kinder.resize(std::size_t(von) + std::size_t(n));
    for (int t = 1; t <= n; ++t) {
        const int c = von + t - 1;
        TBibZug kind{};
        kind.Zug = ply.Zuege[t];
        kind.BibVon = -1;
        kind.BibBis = -1;
        if (t <= beste) {
            kind.rSC = TrSC::rS;
            // Among the earlier entries an equal rS position may already be canonical;
            // this child is then its alias. Segment 18 is never expanded.
            kind.BibZuBerechnen =
                k + 1 != kBibLetztesSegment &&
                SucheStellung(k + 1, c - 1, kind.Zug.BrettNachZug, true, false, TrSC::rS) < 0;
        } else {
            kind.rSC = TrSC::r0;
            kind.BibZuBerechnen = false;
        }
        kinder[c] = kind;
    }
    BibGeaendert = true;
}

void Bibliothek::AktualBis(int k, int j, const TStep& ply) {
    if (k < 0 || k >= kBibLetztesSegment || j < 0 || j >= BibSegmente[k].BibCnt())
        throw BibFehler("Fehler 01 in AktualBis");
    const int beste = Engine::AnzahlBesteZuege(ply);
    const int n = ply.ZuegeAnzahl;
    TBibZug& e = BibSegmente[k].BibZuege[j];
    // A range that does not lie in the next segment is as unusable as one of the wrong
    // length.
    if (int64_t(e.BibBis) - e.BibVon + 1 != n || e.BibVon < 0 ||
        e.BibBis >= BibSegmente[k + 1].BibCnt())
        throw BibFehler("Fehler 01 in AktualBis");
    e.BibDenkTiefe = ply.STDenkTiefe;
    e.BibVirtuellAb = ply.VirtuellAb;

    for (int t = 1; t <= n; ++t) {
        const TZug& zug = ply.Zuege[t];
        std::vector<TBibZug>* kinder = &BibSegmente[k + 1].BibZuege;
        int c = -1;
        for (int x = e.BibVon; x <= e.BibBis; ++x) {
            const TBrett& b = (*kinder)[x].Zug.BrettNachZug;
            if (b.SteineZiehend == zug.BrettNachZug.SteineZiehend &&
                b.SteineStehend == zug.BrettNachZug.SteineStehend) {
                c = x;
                break;
            }
        }
        if (c < 0) throw BibFehler("Fehler02 in AktualBis");
        (*kinder)[c].Zug = zug;

        if (t > beste) {
            if ((*kinder)[c].rSC == TrSC::rS) {
                // Deleting below the child may remove other entries of its segment (a
                // free twin) and append a free root there; the child keeps its place
                // within this entry's range, whose bounds the removal keeps up to date.
                const int versatz = c - e.BibVon;
                LoescheTeilbaum(k + 1, c);
                kinder = &BibSegmente[k + 1].BibZuege;
                c = e.BibVon + versatz;
            }
            TBibZug& kind = (*kinder)[c];
            kind.BibVon = -1;
            kind.BibBis = -1;
            kind.BibZuBerechnen = false;
            kind.BibBerechnet = false;
            kind.rSC = TrSC::r0;
        } else {
            TBibZug& kind = (*kinder)[c];
            // Segment 18 is never expanded, so its entries never become canonical.
            if (!kind.BibZuBerechnen && k + 1 != kBibLetztesSegment &&
                SucheStellung(k + 1, int(kinder->size()) - 1, kind.Zug.BrettNachZug, true, false,
                              TrSC::rS) < 0) {
                kind.BibZuBerechnen = true;
                kind.BibBerechnet = false;
                kind.BibVon = -1;
                kind.BibBis = -1;
            }
            kind.rSC = TrSC::rS;
        }
        (*kinder)[c].Frei = false;
        (*kinder)[c].ZuLoeschen = false;
    }
    BibGeaendert = true;
}

void Bibliothek::ErweitereSpieler(int r, int j, const TStep& ply) {
    if (r < 0 || r + 1 >= kBibLetztesSegment || j < 0 || j >= BibSegmente[r].BibCnt())
        throw BibFehler("Fehler in BerechneSpieler");
    const int n = ply.ZuegeAnzahl;
    if (n < 1 || n > kMaxZuege) throw BibFehler("Keine Zuege in Steps[1] in BerechneSpieler");
    std::vector<TBibZug>& kinder = BibSegmente[r + 1].BibZuege;
    const int von = int(kinder.size());
    for (int t = 1; t <= n; ++t) {
        TBibZug kind{};
        kind.Zug = ply.Zuege[t];
        kind.BibVon = -1;
        kind.BibBis = -1;
        kind.rSC = TrSC::rC;
        kind.BibZuBerechnen = SucheStellung(r + 1, int(kinder.size()) - 1, kind.Zug.BrettNachZug,
                                            true, false, TrSC::rC) < 0;
        kinder.push_back(kind);
    }
    TBibZug& e = BibSegmente[r].BibZuege[j];
    e.BibVon = von;
    e.BibBis = von + n - 1;
    e.BibDenkTiefe = ply.STDenkTiefe;
    e.BibVirtuellAb = ply.VirtuellAb;
    e.BibBerechnet = true;
    BibGeaendert = true;
}

void Bibliothek::MarkiereKinder(int k, const TBibZug& e) {
    if (k + 1 >= kBibSegmentAnzahl || e.BibVon < 0 || e.BibBis < 0) return;
    std::vector<TBibZug>& kinder = BibSegmente[k + 1].BibZuege;
    for (int64_t c = e.BibVon; c <= e.BibBis && c < int64_t(kinder.size()); ++c)
        kinder[c].ZuLoeschen = true;
}

void Bibliothek::LoescheTeilbaum(int k0, int j0) {
    if (k0 < 1 || k0 > kBibLetztesSegment || j0 < 0 || j0 >= BibSegmente[k0].BibCnt()) return;
    BibSegmente[k0].BibZuege[j0].ZuLoeschen = true;

    // Segment by segment downwards, so that marks set in segment i + 1 are handled in
    // the next pass. Entries appended during a pass (free roots) are not visited.
    for (int i = k0; i < kBibLetztesSegment; ++i) {
        std::vector<TBibZug>& seg = BibSegmente[i].BibZuege;
        const int m = int(seg.size());
        for (int j = 0; j < m; ++j) {
            if (!seg[j].ZuLoeschen) continue;
            const TBibZug e = seg[j];
            const TBrett& pos = e.Zug.BrettNachZug;
            const int alle = int(seg.size()) - 1;
            if (e.BibZuBerechnen && !e.Frei) {
                const int alias = SucheStellung(i, alle, pos, false, false, e.rSC);
                if (alias >= 0 && !e.BibBerechnet) {
                    seg[alias].BibZuBerechnen = true;
                    seg[alias].BibBerechnet = false;
                } else if (alias >= 0) {
                    // The alias still needs the calculated subtree: hang it below a
                    // free copy, which the alias finds through the symmetry search.
                    TBibZug frei = e;
                    frei.ZuLoeschen = false;
                    frei.Frei = true;
                    seg.push_back(frei);
                    TBibZug& alt = seg[j];
                    alt.BibVon = -1;
                    alt.BibBis = -1;
                    alt.BibZuBerechnen = false;
                    alt.BibBerechnet = false;
                } else {
                    MarkiereKinder(i, e);
                }
            } else if (!e.BibZuBerechnen && e.rSC != TrSC::r0) {
                // The last alias of a free canonical twin goes: the twin is unreachable.
                const int zwilling = SucheStellung(i, alle, pos, true, true, e.rSC);
                if (zwilling >= 0 && SucheStellung(i, alle, pos, false, false, e.rSC) < 0) {
                    seg[zwilling].BibZuBerechnen = false;
                    seg[zwilling].ZuLoeschen = true;
                    MarkiereKinder(i, seg[zwilling]);
                }
            }
        }
    }

    BibSegmente[k0].BibZuege[j0].ZuLoeschen = false;
    for (int i = kBibLetztesSegment; i >= k0; --i)
        EntferneMarkierte(i);
}

void Bibliothek::LoescheEintrag(int k, int a) {
    if (k < 1 || k > kBibLetztesSegment) return;
    std::vector<TBibZug>& seg = BibSegmente[k].BibZuege;
    if (a < 0 || a >= int(seg.size())) return;
    seg.erase(seg.begin() + a);
    for (TBibZug& p : BibSegmente[k - 1].BibZuege) {
        if (p.BibVon > a) --p.BibVon;
        if (p.BibBis >= a) --p.BibBis;
        if (p.BibBis < p.BibVon) {
            p.BibBerechnet = false;
            p.BibVon = -1;
            p.BibBis = -1;
        }
    }
}

// Removes every marked entry of segment k at once. Equivalent to LoescheEintrag on each
// marked index from the last down to the first: a parent's BibVon drops by the removed
// entries below it, its BibBis by those at or below it, and a parent whose range became
// empty is uncalculated. Done in one pass because a subtree can hold many entries.
void Bibliothek::EntferneMarkierte(int k) {
    std::vector<TBibZug>& seg = BibSegmente[k].BibZuege;
    const std::size_t n = seg.size();
    std::vector<int32_t> davor(n + 1, 0); // davor[x]: marked entries with index < x
    std::size_t ziel = 0;
    for (std::size_t x = 0; x < n; ++x) {
        davor[x + 1] = davor[x] + (seg[x].ZuLoeschen ? 1 : 0);
        if (!seg[x].ZuLoeschen) seg[ziel++] = seg[x];
    }
    if (ziel == n || k < 1) {
        seg.resize(ziel);
        return;
    }
    seg.resize(ziel);
    auto unter = [&](int64_t x) -> int32_t {
        return x <= 0 ? 0 : davor[std::size_t(std::min<int64_t>(x, int64_t(n)))];
    };
    for (TBibZug& p : BibSegmente[k - 1].BibZuege) {
        if (p.BibVon == -1 && p.BibBis == -1) continue;
        p.BibVon -= unter(p.BibVon);
        p.BibBis -= unter(int64_t(p.BibBis) + 1);
        if (p.BibBis < p.BibVon) {
            p.BibBerechnet = false;
            p.BibVon = -1;
            p.BibBis = -1;
        }
    }
}

} // namespace orvane
