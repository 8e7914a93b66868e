#include "parallel/coordinator.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace orvane {

namespace {

using Clock = std::chrono::steady_clock;
using R = TZugResZiehend;

// Some texts carry the replacement character where an umlaut stands; they are shown so.
constexpr const char* kFehler02Bestuecke = "Fehler 02 in Best\xEF\xBF\xBD"
                                           "cke Thread!";
constexpr const char* kVorzugBewertet = "(Vor)Zug bereits bewertet in Best\xEF\xBF\xBD"
                                        "cke Thread!";
constexpr const char* kVorzugGecancelt = "(Vor)Zug bereits gecancelt in Best\xEF\xBF\xBD"
                                         "cke Thread!";
constexpr const char* kMuessteReady = "Thread m\xEF\xBF\xBD\xEF\xBF\xBDte READY sein";
constexpr const char* kUnterschiedlicheVorgaenger = "Unterschiedliche Vorg\xEF\xBF\xBDnger";

bool Entschieden_(const TZug& z) {
    return z.BEWERTET || z.Canceld;
}

bool HatSchlussMarke(const TSmartZug& s) {
    return s.GewinnDurchZarke || s.GewinnDurchBlock || s.RemisOhneZarke || s.RemisWiederholung;
}

bool Erzwungen(const TZug& z) {
    return z.Wertung.ZugResGesamt == R::rsWIN || z.Wertung.ZugResGesamt == R::rsLOSS;
}

} // namespace

struct HTKoordinator::Lauf {
    int Tiefe = 0;
    TZug VorZug{};
    int ZugNummer = 0;
    TFarbe Farbe = TFarbe::clWeiss;
    bool OhneAnzeige = false;
    bool Stumm = false;
    bool Zeitvorgabe = false;
    bool VolleTiefe = false;

    int E = 0; // ListenTiefe: the cell level
    int T = 0; // depth of the current iteration
    Clock::time_point HTZugStart{};
    Clock::time_point HTZugEnde{};
    Clock::time_point letzterTakt{};

    // Dispatch state.
    bool imVerteilen = false;
    int ZellenZeiger = 0;
    bool AlleVergeben = false;
};

HTKoordinator::HTKoordinator(Engine& engine, HTThreadPool& pool)
    : engine_(engine), pool_(pool), liste_(engine), ausfallGemeldet_(size_t(pool.Erzeugt()) + 1) {
    if (&pool.engine() != &engine)
        throw std::logic_error("HTKoordinator: Threadpool gehört zu einer anderen Engine");
}

void HTKoordinator::HTSuche(int Tiefe, const TZug& VorZug, int ZugNummer, TFarbe FarbeZiehend,
                            bool OhneAnzeige, bool Stumm, bool Zeitvorgabe, bool VolleTiefe) {
    if (pool_.HTThreadAnzahl() < 1) {
        // No worker exists on this machine: the single-thread search does the work.
        engine_.StepRoutine(Tiefe, VorZug, ZugNummer, FarbeZiehend, Stumm, Zeitvorgabe, VolleTiefe);
        return;
    }
    // A search started from inside this one (through the owner's pump) would overwrite
    // the tree and the workers this one is using.
    if (laeuft_) throw SuchFehler("Die parallele Suche läuft bereits.");
    struct Laeuft {
        bool& b;
        explicit Laeuft(bool& x) : b(x) { b = true; }
        ~Laeuft() { b = false; }
    } laeuft(laeuft_);

    Lauf L;
    L.VorZug = VorZug; // a copy: the record may lie in the ply stack the pre-search rewrites
    L.ZugNummer = ZugNummer;
    L.Farbe = FarbeZiehend;
    L.OhneAnzeige = OhneAnzeige;
    L.Stumm = Stumm;
    L.Zeitvorgabe = Zeitvorgabe;
    L.VolleTiefe = VolleTiefe;
    StepListeText.clear();
    SuchAnzeige& anzeige = *engine_.Anzeige;

    // Step 1.
    if (!Stumm) anzeige.SeitenVerbergen(true);
    // Step 2.
    engine_.Abbruch = false;
    engine_.SofortZiehen = false;
    engine_.KeineZuege = false;
    engine_.SucheLaeuft = true;
    engine_.ErgebnisVorhanden = false;
    L.Tiefe = std::clamp(Tiefe, 1, kMaxSteps);
    engine_.GenZuegeZaehler = 0;
    if (!OhneAnzeige) anzeige.TabelleAusblenden();

    // Step 3: the pre-search builds the work tree.
    int ListenTiefe = 0;
    bool ListeFertig = false;
    ArbeitsListe* frueher = engine_.Liste;
    engine_.Liste = &liste_;
    try {
        engine_.StepRoutineKomplett(L.Tiefe, L.VorZug, ZugNummer, FarbeZiehend, false, Stumm, false,
                                    true, ListenTiefe, false, ListeFertig);
    } catch (...) {
        engine_.Liste = frueher;
        throw;
    }
    engine_.Liste = frueher;
    L.E = ListenTiefe;

    // A stop or play-now during the pre-search leaves an incomplete tree; the pre-search
    // has already published what it had, like any interrupted search.
    if (engine_.Abbruch || engine_.SofortZiehen) return;

    // Step 4.
    if (engine_.Steps[1].ZuegeAnzahl == 0) {
        engine_.KeineZuege = true;
        return;
    }
    // Step 5: a forced result needs no parallel search.
    if (!Stumm && !engine_.Einstellungen.CBVoll && engine_.ErgebnisStep.ZuegeAnzahl > 0 &&
        Erzwungen(engine_.ErgebnisStep.Zuege[1]))
        return;
    // Step 6: too little work to share: the single-thread search, by depth.
    if (ListenTiefe >= L.Tiefe || ListeFertig) {
        engine_.StepRoutine(L.Tiefe, L.VorZug, ZugNummer, FarbeZiehend, Stumm, false, false);
        return;
    }

    try {
        // Step 7.
        if (!Stumm) anzeige.SeitenVerbergen(true);
        engine_.SucheLaeuft = true;
        if (!OhneAnzeige && !Stumm) anzeige.DenkTimerStarten();
        // Step 8.
        ArbeiterVorbereiten(L);
        // Step 9.
        engine_.ErgebnisVorhanden = false;
        if (Zeitvorgabe) L.Tiefe = kMaxSteps;
        L.HTZugStart = Clock::now();
        const int eintrag =
            std::clamp(engine_.Einstellungen.AutoGroupIndex, 0, int(DenkZeiten.size()) - 1);
        L.HTZugEnde = L.HTZugStart + std::chrono::seconds(DenkZeiten[eintrag]);
        // Step 10.
        liste_.VorsucheEntscheidungenUebernehmen(L.E);
        liste_.CopyAndSortHTStepListeNeu(L.E);
        // Step 11.
        Iterationen(L);
    } catch (...) {
        for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i)
            HTThreadFreigeben(i);
        pool_.MeldungenWeitergeben(engine_.reporter);
        engine_.SucheLaeuft = false;
        if (!OhneAnzeige && !Stumm) anzeige.DenkTimerStoppen();
        if (!Stumm) anzeige.SeitenVerbergen(false);
        throw;
    }

    // Step 12: an interrupted iteration is merged with the last complete one.
    if (engine_.ErgebnisVorhanden &&
        (engine_.SofortZiehen || (engine_.Abbruch && !OhneAnzeige && !Stumm))) {
        engine_.MemStep = engine_.Steps[1];
        engine_.MemStepExtrapolieren();
        engine_.SortRoutine(engine_.MemStep);
        engine_.ErgebnisStep = engine_.MemStep;
    }
    // Step 13.
    if (!OhneAnzeige && !Stumm) {
        anzeige.ZeigeFortschritt();
        anzeige.ZeigeTiefe(true, L.Tiefe, L.T);
        anzeige.DenkTimerStoppen();
    }
    // Workers still running (released, or stopped by a request) park at their next step.
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i)
        pool_[i].ToSuspend.store(true, std::memory_order_release);
    pool_.MeldungenWeitergeben(engine_.reporter);
    // Step 14.
    engine_.SucheLaeuft = false;
    if (Zeitvorgabe) anzeige.ZeigeDenkzeit();
    // Step 15.
    if (!Stumm) anzeige.SeitenVerbergen(false);
}

void HTKoordinator::Iterationen(Lauf& L) {
    const int erste = L.VolleTiefe ? L.Tiefe : L.E + 1;
    for (int T = erste; T <= L.Tiefe; ++T) {
        L.T = T;
        // Step 11.1: every worker parked and reset, the tree as sorted.
        HTThreadsZuruecksetzen(L);
        liste_.HTStepListeWiederherstellen();
        // Step 11.2.
        engine_.Steps[1].STStepMax = T;
        engine_.Steps[1].STDenkTiefe = L.Tiefe;
        // Step 11.3.
        Verteilen(L);
        // Step 11.4: the decided root cells replace the root moves.
        WurzelKopieren(false);
        // Step 11.5.
        if (engine_.KeineZuege || engine_.Abbruch || engine_.SofortZiehen) return;
        // Step 11.6.
        if (!L.OhneAnzeige && !L.Stumm) {
            Veroeffentlichen(L);
            if (!engine_.Einstellungen.CBVoll && Erzwungen(engine_.ErgebnisStep.Zuege[1])) return;
        }
    }
}

void HTKoordinator::Veroeffentlichen(Lauf& L) {
    engine_.MemStep = engine_.Steps[1];
    engine_.SortRoutine(engine_.MemStep);
    engine_.ErgebnisStep = engine_.MemStep;
    engine_.ErgebnisVorhanden = true;
    if (!L.VolleTiefe) engine_.Anzeige->ZiehFreigeben();
    engine_.Anzeige->ZeigeFortschritt();
    engine_.Anzeige->ZeigeTiefe(true, L.Tiefe, L.T);
}

// --- workers ------------------------------------------------------------------------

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
            if (!Entschieden_(c)) {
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
    // Step 4.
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
            while (zz <= Z.ZugListeZeiger && (Entschieden_(Z[zz]) || Z[zz].IMTHREAD > 0))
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
                zustand = 2;
                ereignis.Warten(marke, WarteZeit); // until a worker parks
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
                if (!neu) ereignis.Warten(marke, WarteZeit);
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
        if (Entschieden_(C)) {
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
    if (k > 1 && Entschieden_(liste_.Ebenen[k - 1][L[a].LISTE_1])) return false;
    // Step 2.
    auto alleEntschieden = [&] {
        for (int x = a; x <= b; ++x)
            if (!Entschieden_(L[x])) return false;
        return true;
    };
    if (k == 1 && alleEntschieden()) return true;
    // Step 3: the best valued cell.
    int best = -1;
    for (int x = a; x <= b; ++x)
        if (L[x].BEWERTET && (best < 0 || engine_.IstBesser(L[best], L[x]))) best = x;
    if (best < 0) return false;
    // Step 4: open cells whose bound cannot beat the best are cancelled.
    if (!(k == 1 && engine_.Einstellungen.CBVoll)) {
        for (int x = a; x <= b; ++x) {
            TZug& c = L[x];
            if (Entschieden_(c) || c.TEILBEW == 0 || !engine_.IstMindestensGleich(L[best], c))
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
    // Step 5.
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
        if (e < T && HatSchlussMarke(c.SmartZuege[e])) break;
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
        if (Entschieden_(c)) {
            entschieden = true;
            break;
        }
        idx = c.LISTE_1;
    }
    if (!entschieden) return false;
    TZug& c = liste_.Ebenen[k][j];
    if (!Entschieden_(c)) {
        c.Canceld = true;
        c.ClWay = 3;
    }
    return true;
}

// --- housekeeping ---------------------------------------------------------------------

// Runs once per time slice instead of once per 10000 rounds: the rounds themselves wait
// for worker events, so counting them would give no steady cadence.
void HTKoordinator::HTTakt(Lauf& L) {
    const auto jetzt = Clock::now();
    if (jetzt - L.letzterTakt < TaktIntervall) return;
    L.letzterTakt = jetzt;
    pool_.MeldungenWeitergeben(engine_.reporter);
    AusfaelleBehandeln(&L);
    // Step 1: the thinking time is over. Like the single-thread search, a search that
    // publishes tests the time only once an iteration has been published, so the first
    // iteration always completes and the computer always has a move to play.
    const bool veroeffentlicht = engine_.ErgebnisVorhanden || L.OhneAnzeige || L.Stumm;
    if (L.Zeitvorgabe && jetzt > L.HTZugEnde && veroeffentlicht) {
        engine_.SofortZiehen = true;
        if (engine_.Pumpe) engine_.Pumpe();
        return;
    }
    // Step 2.
    if (L.Zeitvorgabe) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(L.HTZugEnde - jetzt).count();
        engine_.Anzeige->ZeigeRestzeit(int(std::max<int64_t>(rest, 0) / 1000));
    }
    // Step 3.
    if (!L.OhneAnzeige && !L.Stumm) engine_.Anzeige->ZeigeTiefe(true, L.Tiefe, L.T);
    if (engine_.Pumpe) engine_.Pumpe();
    // Step 4: the root cells for the valuation table, open ones shown as open.
    WurzelKopieren(true);
}

void HTKoordinator::WurzelKopieren(bool alle) {
    const THTListe& W = liste_.Ebenen[1];
    TStep& wurzel = engine_.Steps[1];
    for (int c = 0; c <= W.ZugListeZeiger && c < kMaxZuege; ++c) {
        const TZug& z = W[c];
        if (Entschieden_(z)) {
            wurzel.Zuege[c + 1] = z;
        } else if (alle) {
            TZug& m = wurzel.Zuege[c + 1];
            m = z;
            m.StepMaxZug = 1;
            m.BEWERTET = false;
            m.Canceld = false;
        }
    }
}

} // namespace orvane
