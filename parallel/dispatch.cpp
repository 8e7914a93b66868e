// The coordinator's dispatch: preparing, loading, waking and releasing workers, the
// dispatch loop with its four states, and collecting final and partial valuations.
#include <thread>

#include "parallel/coordinator.h"
#include "parallel/coordinator_run.h"

namespace orvane {

namespace {
using koordination::Clock;
} // namespace

// Some texts carry the replacement character where an umlaut stands; they are shown so.
namespace {
constexpr const char* kFehler02Bestuecke = "Fehler 02 in Best\xEF\xBF\xBD"
                                           "cke Thread!";
constexpr const char* kVorzugBewertet = "(Vor)Zug bereits bewertet in Best\xEF\xBF\xBD"
                                        "cke Thread!";
constexpr const char* kVorzugGecancelt = "(Vor)Zug bereits gecancelt in Best\xEF\xBF\xBD"
                                         "cke Thread!";
constexpr const char* kMuessteReady = "Thread m\xEF\xBF\xBD\xEF\xBF\xBDte READY sein";
} // namespace

void HTKoordinator::AufParkenWarten(HTZarke& w) {
    w.ToSuspend.store(true, std::memory_order_release);
    while (!w.Suspended() && !w.Beendet()) {
        const uint64_t marke = pool_.Ereignis().Stand();
        if (w.Suspended() || w.Beendet()) break;
        pool_.Ereignis().Warten(marke, WarteZeit);
    }
}

void HTKoordinator::ArbeiterVorbereiten(Lauf& L) {
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = pool_[i];
        AufParkenWarten(w);
        if (w.Beendet()) continue;
        w.ToExit.store(false, std::memory_order_release);
        w.Ready.store(false, std::memory_order_release);
        w.Zelle.store(-1, std::memory_order_release);
        w.IGenZuege.store(0, std::memory_order_relaxed);
        w.RW.Freigeben();
        for (int j = 1; j <= kMaxSteps; ++j)
            w.HTSteps[j].Virtuell = engine_.IstVirtuell(L.VorZug, j, w.HTSteps[j].VirtuellAb);
        w.TRVirtuellAb = w.HTSteps[kMaxSteps].VirtuellAb;
        // The options the rules read, as they are when the search starts.
        w.Einstellungen = engine_.Einstellungen;
        w.TRAlleZuege = engine_.AlleZuegeBewerten();
        w.SpielZuege = engine_.SpielZuege;
    }
    AusfaelleBehandeln(nullptr);
}

void HTKoordinator::HTThreadsZuruecksetzen(Lauf& L) {
    L.imVerteilen = false;
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = pool_[i];
        AufParkenWarten(w);
        if (w.Beendet()) continue;
        w.ToExit.store(false, std::memory_order_release);
        w.ToSuspend.store(false, std::memory_order_release);
        w.Ready.store(false, std::memory_order_release);
        w.ToReset.store(false, std::memory_order_release);
        w.RW.Freigeben();
        w.Zelle.store(-1, std::memory_order_release);
    }
    AusfaelleBehandeln(nullptr);
}

void HTKoordinator::HTThreadFreigeben(int i) {
    HTZarke& w = pool_[i];
    w.Zelle.store(-1, std::memory_order_release);
    w.ToSuspend.store(true, std::memory_order_release);
}

int HTKoordinator::FreierArbeiter() const {
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = const_cast<HTThreadPool&>(pool_)[i];
        if (w.Suspended() && w.Zelle.load(std::memory_order_acquire) == -1 && !w.Beendet())
            return i;
    }
    return 0;
}

// Waits for a worker event (at most WarteZeit) unless a parked worker already needs the
// coordinator: one with a result to collect, or an idle one while cells remain to hand
// out. Such a worker sent its event when it parked, before marke was taken, and sends no
// other; waiting for it would only cost the time-out.
void HTKoordinator::AufArbeiterWarten(const Lauf& L, uint64_t marke) {
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = pool_[i];
        if (!w.Suspended() || w.Beendet()) continue;
        if (w.Zelle.load(std::memory_order_acquire) >= 0 || !L.AlleVergeben) return;
    }
    pool_.Ereignis().Warten(marke, WarteZeit);
}

bool HTKoordinator::KeinArbeiterMitZelle() const {
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = const_cast<HTThreadPool&>(pool_)[i];
        if (w.Zelle.load(std::memory_order_acquire) >= 0 && !w.Beendet()) return false;
    }
    return true;
}

bool HTKoordinator::ArbeiterOhneZelle() const {
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = const_cast<HTThreadPool&>(pool_)[i];
        if (w.Zelle.load(std::memory_order_acquire) == -1 && !w.Beendet()) return true;
    }
    return false;
}

// A worker whose run loop ended after an error is reported once; the cell it held goes
// back to the open cells (as sorted at the iteration's start) for another worker. With
// no worker left the search cannot go on.
void HTKoordinator::AusfaelleBehandeln(Lauf* L) {
    int lebend = 0;
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = pool_[i];
        if (!w.Beendet()) {
            ++lebend;
            continue;
        }
        if (!ausfallGemeldet_[size_t(i)]) {
            ausfallGemeldet_[size_t(i)] = true;
            std::string text = "Suchthread ";
            text += std::to_string(i);
            text += " wurde nach einem Fehler beendet; die Suche läuft ohne ihn weiter.";
            engine_.reporter.Melde(text);
        }
        const int z = w.Zelle.exchange(-1, std::memory_order_acq_rel);
        if (L && L->imVerteilen && z >= 0 && z <= liste_.Ebenen[L->E].ZugListeZeiger) {
            TZug& c = liste_.Ebenen[L->E][z];
            if (!Entschieden(c)) {
                c = liste_.EbenenSortiert[L->E][z];
                L->AlleVergeben = false;
                L->ZellenZeiger = 0;
            }
        }
    }
    if (lebend == 0)
        throw SuchFehler("Kein Suchthread mehr verfügbar: die parallele Suche wurde beendet.");
}

bool HTKoordinator::BestueckeThread(int i, int c, Lauf& L) {
    const int E = L.E;
    // Step 1: the chain from the cell up to the root.
    int kette[kMaxSteps + 1] = {};
    kette[E] = c;
    for (int p = E; p >= 1; --p) {
        if (kette[p] < 0 || kette[p] > liste_.Ebenen[p].ZugListeZeiger) {
            engine_.reporter.Melde(kFehler02Bestuecke);
            return false;
        }
        if (p > 1) kette[p - 1] = liste_.Ebenen[p][kette[p]].LISTE_1;
    }
    // Step 2: the run fields.
    HTZarke& w = pool_[i];
    w.TRThreadNr = i;
    w.TRDenkTiefe = L.Tiefe;
    w.TRStepMax = L.T;
    w.TRLetzterZug = L.VorZug;
    w.TRZugNummer = L.ZugNummer;
    w.TRFarbeZiehend = L.Farbe;
    w.Zelle.store(c, std::memory_order_release);
    w.TRHTTiefe = E;
    w.Ready.store(false, std::memory_order_release);
    w.ToSuspend.store(false, std::memory_order_release);
    // Step 3: plies 1..E each hold the chain's move as their only move.
    for (int p = 1; p <= E; ++p) {
        const TZug& z = liste_.Ebenen[p][kette[p]];
        if (z.BEWERTET) engine_.reporter.Melde(kVorzugBewertet);
        if (z.Canceld) engine_.reporter.Melde(kVorzugGecancelt);
        TStep& P = w.HTSteps[p];
        P.Zuege[1] = z;
        P.ZuegeAnzahl = 1;
        P.ZZ[1] = 1;
        P.BesterZug = 0;
        P.KillStones = 0;
        P.ZugZeiger = p < E ? 1 : 0;
        P.STStepNumber = p;
        if (p == 1) {
            P.VorDemZug = L.VorZug;
            P.STStepMax = L.T;
            P.STDenkTiefe = L.Tiefe;
            P.STZugNummer = L.ZugNummer;
            P.STFarbeZiehend = L.Farbe;
            P.STSpieler = TSpieler::csComputer;
        } else {
            const TStep& O = w.HTSteps[p - 1];
            P.VorDemZug = O.Zuege[1];
            P.STZugNummer = O.STZugNummer + 1;
            P.STFarbeZiehend = Gegenfarbe(O.STFarbeZiehend);
            P.STSpieler = Gegenspieler(O.STSpieler);
        }
        w.HTBigSwap(p, engine_.reporter);
    }
    // Step 4: the cell remembers the worker that searches it.
    liste_.Ebenen[E][c].IMTHREAD = i;
    return true;
}

void HTKoordinator::ArbeiterWecken(int i, Lauf& L) {
    HTZarke& w = pool_[i];
    w.TRStartTime = Clock::now();
    while (!w.Wecken()) {
        if (w.Beendet()) {
            AusfaelleBehandeln(&L);
            return;
        }
        if (Clock::now() - w.TRStartTime > std::chrono::milliseconds(1000))
            throw SuchFehler("TimeOut Thread Start !");
        std::this_thread::yield();
    }
}

// --- the dispatch loop ----------------------------------------------------------------

bool HTKoordinator::Verteilen(Lauf& L) {
    const int E = L.E;
    int zustand = 0;
    L.ZellenZeiger = 0;
    L.AlleVergeben = false;
    L.imVerteilen = true;
    bool vorher = false; // a result came in during the previous collection round
    int punkte = 0;
    HTEreignis& ereignis = pool_.Ereignis();
    L.letzterTakt = Clock::now();

    for (;;) {
        HTTakt(L);
        if (engine_.Abbruch || engine_.SofortZiehen) return false;
        switch (zustand) {
        case 0: { // find a cell
            const THTListe& Z = liste_.Ebenen[E];
            int& zz = L.ZellenZeiger;
            if (zz < 0) zz = 0;
            while (zz <= Z.ZugListeZeiger && (Entschieden(Z[zz]) || Z[zz].IMTHREAD > 0))
                ++zz;
            if (zz > Z.ZugListeZeiger) {
                L.AlleVergeben = true;
                zz = -1;
                zustand = 2;
            } else {
                zustand = 1;
            }
            break;
        }
        case 1: { // load a worker
            const uint64_t marke = ereignis.Stand();
            const int i = FreierArbeiter();
            if (i > 0) {
                if (BestueckeThread(i, L.ZellenZeiger, L)) {
                    pool_[i].ToSuspend.store(false, std::memory_order_release);
                    ArbeiterWecken(i, L);
                } else {
                    // A cell whose chain is broken can never be searched.
                    TZug& c = liste_.Ebenen[E][L.ZellenZeiger];
                    c.Canceld = true;
                    c.ClWay = 3;
                    c.StepMaxZug = uint8_t(L.T);
                    pool_[i].Zelle.store(-1, std::memory_order_release);
                }
                zustand = 0;
            } else {
                zustand = 2; // no idle worker: collect next
                AufArbeiterWarten(L, marke);
            }
            break;
        }
        case 2: { // collect
            if (++punkte > 10001) punkte = 0;
            if (punkte == 10000 && !L.OhneAnzeige && !L.Stumm) engine_.Anzeige->FortschrittsPunkt();
            if (!L.AlleVergeben && ArbeiterOhneZelle()) {
                zustand = 0;
                break;
            }
            const uint64_t marke = ereignis.Stand();
            const bool neu = HTAbholen(E);
            if (vorher || (L.AlleVergeben && neu)) {
                zustand = 3;
            } else if (!neu && L.AlleVergeben && KeinArbeiterMitZelle()) {
                // Every cell was handed out, every result is in and backed up: the root
                // must be decided now. A tree that cannot be decided would keep this loop
                // running for ever; it ends the search instead.
                if (HTBewerteListe(E, L.T)) {
                    L.imVerteilen = false;
                    return true;
                }
                throw SuchFehler("Die parallele Suche kann die Wurzel nicht entscheiden.");
            } else {
                vorher = neu;
                if (!neu) AufArbeiterWarten(L, marke);
            }
            break;
        }
        case 3: // back up
            if (HTBewerteListe(E, L.T)) {
                L.imVerteilen = false;
                return true;
            }
            vorher = false;
            zustand = L.AlleVergeben ? 2 : 0;
            break;
        }
    }
}

bool HTKoordinator::HTAbholen(int E) {
    bool neu = false;
    THTListe& Z = liste_.Ebenen[E];
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i) {
        HTZarke& w = pool_[i];
        const int z = w.Zelle.load(std::memory_order_acquire);
        if (z < 0 || z > Z.ZugListeZeiger || w.Beendet()) continue;
        TZug& C = Z[z];
        // Step 1: the cell was decided meanwhile: the worker's work is no longer needed.
        if (Entschieden(C)) {
            HTThreadFreigeben(i);
            continue;
        }
        if (w.Suspended()) {
            // Step 2: the worker finished its cell.
            const TZug& r = w.HTSteps[E].Zuege[1];
            if (!w.Ready.load(std::memory_order_acquire)) engine_.reporter.Melde(kMuessteReady);
            if (C.IMTHREAD != i) engine_.reporter.Melde("ImThread <> Thread #01");
            if (!r.BEWERTET) engine_.reporter.Melde("Zug im suspended Thread NOT BEWERTET!");
            if (C.BEWERTET)
                engine_.reporter.Melde("Abholbereiter Thread trifft auf bewertete Zelle");
            if (!C.Canceld) {
                C = r;
                C.IMTHREAD = i;
                C.StepMaxZug = uint8_t(w.TRStepMax);
                neu = true;
            }
            w.Zelle.store(-1, std::memory_order_release);
        } else if (!w.ToSuspend.load(std::memory_order_acquire) && w.TeilbewStand() > C.TEILBEW) {
            // Step 3: a new partial valuation, copied under the worker's lock.
            if (C.IMTHREAD != i) engine_.reporter.Melde("Zelle.ImThread <> Thread #02");
            if (C.BEWERTET) engine_.reporter.Melde("Teilbewertung und Zug bewertet");
            if (C.Canceld) engine_.reporter.Melde("Teilbewertung und Zug bereits gecancelt");
            if (w.RW.Belegt() && Strich) Strich(); // once per worker and round
            w.RW.Nehmen();
            const TZug& r = w.HTSteps[E].Zuege[1];
            C.Wertung = r.Wertung;
            C.TEILBEW = r.TEILBEW;
            if (E == 1)
                for (int e = 1; e <= w.TRStepMax; ++e)
                    C.SmartZuege[e] = r.SmartZuege[e];
            w.RW.Freigeben();
            neu = true;
        }
    }
    return neu;
}

// --- backing up -----------------------------------------------------------------------

} // namespace orvane
