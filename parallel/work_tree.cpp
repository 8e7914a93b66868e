#include "parallel/work_tree.h"

#include <algorithm>
#include <utility>

#include "core/position.h"
#include "core/topology.h"

namespace orvane {

void HTStepListe::ListeLeeren() {
    for (THTListe& l : Ebenen)
        l.ZugListeZeiger = -1;
}

void HTStepListe::HTZelleAnfuegen(int k, const TZug& Zug, bool Bewertet) {
    THTListe& L = Ebenen[k];
    // Step 1: a full level grows by 100 cells.
    if (L.ZugListeZeiger == L.ZugListeCnt - 1) {
        L.ZugListeCnt += 100;
        L.ZugListe.resize(size_t(L.ZugListeCnt));
    }
    // Step 2: the new cell; the move just built (the last of ply k) remembers its index.
    const int index = ++L.ZugListeZeiger;
    TZug& c = L[index];
    c = Zug;
    TStep& P = engine_.Steps[k];
    P.Zuege[P.ZuegeAnzahl].ANZgPos = index;
    // Step 3: the cell's work fields.
    c.LISTEVON = -1;
    c.LISTEBIS = -1;
    c.LISTE_1 = -1;
    c.CHECKED = false;
    c.IMTHREAD = 0;
    c.TEILBEW = 0;
    c.Canceld = false;
    c.StepMaxZug = 0;
    c.Extrapoliert = false;
    c.ClWay = 0;
    // Step 4: link it to its parent, the cell of the move being searched one ply up.
    if (k > 1) {
        const TStep& O = engine_.Steps[k - 1];
        const int eltern = O.Zuege[O.ZugZeiger].ANZgPos;
        TZug& p = Ebenen[k - 1][eltern];
        c.LISTE_1 = eltern;
        if (p.LISTEVON < 0) p.LISTEVON = index;
        p.LISTEBIS = index;
    }
    // Step 5: the final mark.
    c.BEWERTET = Bewertet;
    if (Bewertet) c.StepMaxZug = Zug.StepMaxZug;
}

int HTStepListe::OffeneZellen(int k) const {
    const THTListe& L = Ebenen[k];
    int n = 0;
    for (int i = 0; i <= L.ZugListeZeiger; ++i)
        n += L[i].BEWERTET ? 0 : 1;
    return n;
}

namespace {

// Can the side to move after this move move at all (in a real ply)?
bool GegnerKannZiehen(const TZug& z) {
    TBrett b = z.BrettNachZug;
    Umdrehen(b);
    const Bitboard leer = ~b.AlleSteine & kBrettMaske;
    if (leer == 0) return false;
    if (b.SpielPhaseZiehend != TSpielPhase::spZiehen) return true; // placing or jumping
    for (Bitboard s = b.SteineZiehend; s; s &= s - 1)
        if (NachbarnVon(NiedrigstesBit(s)) & leer) return true;
    return false;
}

} // namespace

// The pre-search decides two kinds of move without giving them a child in the tree: a
// move after which the opponent cannot move (the reply ply lists nothing; the move wins
// by blockade), and the moves listed before a winning mill at ply 2 or deeper (generation
// stopped there and the ply was decided by the mill, so they were never searched). Their
// cells would stay open for ever above the cell level, where no worker ever takes a cell,
// and the root would never be decided. The first kind gets its decision (a win in 0, as
// a worker or the single-thread search gives it); the second is cancelled like a cell
// below a decision (ClWay 3): its ply is decided by the winning mill.
void HTStepListe::VorsucheEntscheidungenUebernehmen(int E) {
    for (int k = 1; k < E && k < kMaxSteps; ++k) {
        THTListe& L = Ebenen[k];
        const bool antwortVirtuell = engine_.Steps[k + 1].Virtuell;
        for (int i = 0; i <= L.ZugListeZeiger; ++i) {
            TZug& c = L[i];
            if (Entschieden(c) || c.LISTEVON >= 0) continue;
            if (!antwortVirtuell && !GegnerKannZiehen(c)) {
                c.Wertung.ZugResGesamt = TZugResZiehend::rsWIN;
                c.Wertung.ResultInXZuegen = 0;
                c.BEWERTET = true;
                c.StepMaxZug = uint8_t(E);
                c.SmartZuege[k].GewinnDurchBlock = true;
            } else {
                c.Canceld = true;
                c.ClWay = 3;
                c.StepMaxZug = uint8_t(E);
            }
        }
    }
}

void HTStepListe::CopyAndSortHTStepListeNeu(int E) {
    if (E < 1 || Ebenen[1].ZugListeZeiger < 0) return;
    // Step 1: the copy, each level exactly as long as it is used.
    for (int k = 1; k <= kMaxSteps; ++k) {
        const THTListe& L = Ebenen[k];
        THTListe& S = EbenenSortiert[k];
        const int n = L.ZugListeZeiger + 1;
        S.ZugListe.assign(L.ZugListe.begin(), L.ZugListe.begin() + n);
        S.ZugListeCnt = n;
        S.ZugListeZeiger = L.ZugListeZeiger;
    }
    // Steps 2 and 3: the root level whole, then every group of siblings.
    SortiereHTBereich(1, 0, EbenenSortiert[1].ZugListeZeiger);
    for (int k = 1; k < E && k < kMaxSteps; ++k) {
        THTListe& S = EbenenSortiert[k];
        for (int j = 0; j <= S.ZugListeZeiger; ++j)
            if (S[j].LISTEVON >= 0) SortiereHTBereich(k + 1, S[j].LISTEVON, S[j].LISTEBIS);
    }
    // Step 4: rebuild each level in the order of its (already rebuilt) parents.
    for (int k = 2; k <= E && k <= kMaxSteps; ++k) {
        THTListe& O = EbenenSortiert[k - 1];
        THTListe& S = EbenenSortiert[k];
        std::vector<TZug> neu;
        neu.reserve(size_t(S.ZugListeCnt));
        for (int j = 0; j <= O.ZugListeZeiger; ++j) {
            TZug& p = O[j];
            if (p.LISTEVON < 0) continue;
            if (p.LISTEBIS < p.LISTEVON || p.LISTEBIS > S.ZugListeZeiger)
                throw SuchFehler("Fehler 01 in CopyAndSortHTStepListeNeu");
            const int n = int(neu.size());
            for (int c = p.LISTEVON; c <= p.LISTEBIS; ++c) {
                neu.push_back(S[c]);
                neu.back().LISTE_1 = j;
            }
            p.LISTEVON = n;
            p.LISTEBIS = int(neu.size()) - 1;
        }
        if (int(neu.size()) != S.ZugListeZeiger + 1)
            throw SuchFehler("Fehler 01 in CopyAndSortHTStepListeNeu");
        S.ZugListe = std::move(neu);
    }
}

void HTStepListe::SortiereHTBereich(int k, int a, int b) {
    THTListe& S = EbenenSortiert[k];
    bool getauscht = true;
    while (getauscht) {
        getauscht = false;
        for (int i = b - 1; i >= a; --i) {
            if (engine_.IstBesserA(S[i], S[i + 1])) {
                std::swap(S[i], S[i + 1]);
                getauscht = true;
            }
        }
    }
}

void HTStepListe::HTStepListeWiederherstellen() {
    for (int k = 1; k <= kMaxSteps; ++k) {
        const THTListe& S = EbenenSortiert[k];
        THTListe& L = Ebenen[k];
        // The working level keeps at least its own storage; only the used part is copied.
        if (int(L.ZugListe.size()) < S.ZugListeCnt) L.ZugListe.resize(size_t(S.ZugListeCnt));
        std::copy(S.ZugListe.begin(), S.ZugListe.begin() + (S.ZugListeZeiger + 1),
                  L.ZugListe.begin());
        L.ZugListeCnt = int32_t(L.ZugListe.size());
        L.ZugListeZeiger = S.ZugListeZeiger;
    }
}

} // namespace orvane
