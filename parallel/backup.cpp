// Backing the collected valuations up the work tree: each group of siblings gives its
// parent the best valued child (as a bound until all are decided), cuts off open cells
// whose bound cannot beat that best, and cancels everything below a decided cell.
#include "engine/valuation_rules.h"
#include "parallel/coordinator.h"

namespace orvane {

namespace {
constexpr const char* kUnterschiedlicheVorgaenger = "Unterschiedliche Vorg\xEF\xBF\xBDnger";
} // namespace

bool HTKoordinator::HTBewerteListe(int E, int T) {
    for (int k = E; k >= 2; --k) {
        THTListe& L = liste_.Ebenen[k];
        int i = 0;
        while (i <= L.ZugListeZeiger) {
            const int eltern = L[i].LISTE_1;
            int b = liste_.Ebenen[k - 1][eltern].LISTEBIS;
            if (b < i || b > L.ZugListeZeiger || L[b].LISTE_1 != L[i].LISTE_1) {
                engine_.reporter.Melde(kUnterschiedlicheVorgaenger);
                if (b < i || b > L.ZugListeZeiger) b = i; // never walk backwards
            }
            HTBewerteGruppe(k, T, E, i, b);
            i = b + 1;
        }
    }
    const bool ergebnis = HTBewerteGruppe(1, T, E, 0, liste_.Ebenen[1].ZugListeZeiger);
    HTAbbruchKaskade(E);
    return ergebnis;
}

bool HTKoordinator::HTBewerteGruppe(int k, int T, int E, int a, int b) {
    THTListe& L = liste_.Ebenen[k];
    // Step 1: a decided parent needs nothing from its children.
    if (k > 1 && Entschieden(liste_.Ebenen[k - 1][L[a].LISTE_1])) return false;
    // Step 2: at the root, a group whose cells are all decided is done.
    auto alleEntschieden = [&] {
        for (int x = a; x <= b; ++x)
            if (!Entschieden(L[x])) return false;
        return true;
    };
    if (k == 1 && alleEntschieden()) return true;
    // Step 3: the best valued cell.
    int best = -1;
    for (int x = a; x <= b; ++x)
        if (L[x].BEWERTET && (best < 0 || engine_.IstBesser(L[best], L[x]))) best = x;
    if (best < 0) return false;
    // Step 4: open cells whose bound cannot beat the best are cancelled.
    if (!(k == 1 && engine_.AlleZuegeBewerten())) {
        for (int x = a; x <= b; ++x) {
            TZug& c = L[x];
            if (Entschieden(c) || c.TEILBEW == 0 || !engine_.IstMindestensGleich(L[best], c))
                continue;
            if (k == E) {
                const bool imThread = c.IMTHREAD > 0 && c.IMTHREAD <= pool_.HTThreadAnzahl();
                bool haeltNoch = false;
                if (!imThread) {
                    engine_.reporter.Melde("Zug in der Teilbewertung, aber nicht im Thread");
                } else {
                    haeltNoch = pool_[c.IMTHREAD].Zelle.load(std::memory_order_acquire) == x;
                    if (!haeltNoch) engine_.reporter.Melde("Thread Zelle <> Zelle #04");
                }
                c.Canceld = true;
                c.ClWay = 1;
                c.StepMaxZug = uint8_t(T);
                if (haeltNoch) HTThreadFreigeben(c.IMTHREAD);
            } else {
                c.Canceld = true;
                c.ClWay = 2;
                c.StepMaxZug = uint8_t(T);
            }
        }
    }
    // Step 5: the root group is done once all its cells are decided.
    const bool alle = alleEntschieden();
    if (k == 1) return alle;
    // Step 6: the parent takes the best child's valuation, as a bound until all are in.
    TZug& P = liste_.Ebenen[k - 1][L[best].LISTE_1];
    const double eigen = P.Wertung.PunktWertA;
    P.Wertung = engine_.Runterrechnen(L[best].Wertung, P.Wertung);
    if (alle) {
        P.BEWERTET = true;
        P.StepMaxZug = uint8_t(T);
        HTCopySmart_(k - 1, T, P, L[best]);
    } else {
        P.TEILBEW = 1;
        P.Wertung.PunktWertA = eigen;
        if (k == 2) HTCopySmart_(1, T, P, L[best]);
    }
    return false;
}

void HTKoordinator::HTCopySmart_(int k, int T, TZug& p, const TZug& c) {
    if (k == T) engine_.reporter.Melde("Fehler 01 in HTCopySmart_!");
    for (int e = k + 1; e <= T && e <= kMaxSteps; ++e) {
        p.SmartZuege[e] = c.SmartZuege[e];
        if (e < T && bewertung::HatSchlussMarke(c.SmartZuege[e])) break;
    }
}

void HTKoordinator::HTAbbruchKaskade(int E) {
    for (int k = E; k >= 1; --k) {
        THTListe& L = liste_.Ebenen[k];
        for (int j = 0; j <= L.ZugListeZeiger; ++j) {
            if (!HTVorfahrEntschieden(k, j) || k != E) continue;
            const int t = L[j].IMTHREAD;
            if (t > 0 && t <= pool_.HTThreadAnzahl() &&
                pool_[t].Zelle.load(std::memory_order_acquire) == j)
                HTThreadFreigeben(t);
        }
    }
}

bool HTKoordinator::HTVorfahrEntschieden(int k, int j) {
    bool entschieden = false;
    int idx = j;
    for (int l = k; l >= 1 && idx >= 0; --l) {
        const TZug& c = liste_.Ebenen[l][idx];
        if (Entschieden(c)) {
            entschieden = true;
            break;
        }
        idx = c.LISTE_1;
    }
    if (!entschieden) return false;
    TZug& c = liste_.Ebenen[k][j];
    if (!Entschieden(c)) {
        c.Canceld = true;
        c.ClWay = 3;
    }
    return true;
}

// --- housekeeping ---------------------------------------------------------------------

// Runs once per time slice instead of once per 10000 rounds: the rounds themselves wait
// for worker events, so counting them would give no steady cadence.
} // namespace orvane
