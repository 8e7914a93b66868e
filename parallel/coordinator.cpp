// HTSuche step by step, its iterations and publishing, and the housekeeping on a fixed
// time slice (HTTakt).
#include "parallel/coordinator.h"

#include <algorithm>
#include <stdexcept>

#include "parallel/coordinator_run.h"

namespace orvane {

namespace {
using koordination::Clock;
using R = TZugResZiehend;
} // namespace

HTKoordinator::HTKoordinator(Engine& engine, HTThreadPool& pool)
    : engine_(engine), pool_(pool), liste_(engine), ausfallGemeldet_(size_t(pool.Erzeugt()) + 1) {
    if (&pool.engine() != &engine)
        throw std::logic_error("HTKoordinator: Threadpool gehört zu einer anderen Engine");
}

void HTKoordinator::Suchen(const SuchAuftrag& a) {
    HTSuche(a.Grenzen.Tiefe, a.Zug, a.ZugNummer, a.Farbe, /*OhneAnzeige=*/a.Stumm, a.Stumm,
            engine_.Budget().Zeitvorgabe, a.VolleTiefe);
}

uint64_t HTKoordinator::Zuege() const {
    return engine_.GenZuegeZaehler + uint64_t(pool_.GenZuegeSumme());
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

    // Steps 1 and 2: the pages that change rules or weights are hidden, the engine's
    // flags and counters as for any search; the think clock starts with the pre-search.
    engine_.SucheBeginnen(Stumm, /*denkUhr=*/false);
    L.Tiefe = std::clamp(Tiefe, 1, kMaxSteps);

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

    // Step 4: no legal move at the root.
    if (engine_.Steps[1].ZuegeAnzahl == 0) {
        engine_.Ergebnis.KeinZug();
        return;
    }
    // Step 5: a forced result needs no parallel search.
    if (!Stumm && !engine_.AlleZuegeBewerten() && engine_.ErgebnisStep.ZuegeAnzahl > 0 &&
        koordination::Erzwungen(engine_.ErgebnisStep.Zuege[1]))
        return;
    // Step 6: too little work to share: the single-thread search, by depth.
    if (ListenTiefe >= L.Tiefe || ListeFertig) {
        engine_.StepRoutine(L.Tiefe, L.VorZug, ZugNummer, FarbeZiehend, Stumm, false, false);
        return;
    }

    try {
        // Step 7: the pre-search has shown the pages again; they stay hidden, and the
        // thinking clock runs.
        if (!Stumm) anzeige.SeitenVerbergen(true);
        engine_.SucheLaeuft = true;
        if (!OhneAnzeige && !Stumm) anzeige.DenkTimerStarten();
        // Step 8: the workers get the search's settings.
        ArbeiterVorbereiten(L);
        // Step 9: no result yet; under a thinking time the depth is open and the end time
        // set.
        engine_.ErgebnisVorhanden = false;
        if (Zeitvorgabe) L.Tiefe = kMaxSteps;
        L.HTZugStart = Clock::now();
        L.HTZugEnde = L.HTZugStart + engine_.Budget().Dauer;
        // Step 10: what the pre-search decided goes into the tree, which is then sorted.
        liste_.VorsucheEntscheidungenUebernehmen(L.E);
        liste_.CopyAndSortHTStepListeNeu(L.E);
        // Step 11: the iterations (Iterationen).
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
        (engine_.SofortZiehen || (engine_.Abbruch && !OhneAnzeige && !Stumm)))
        engine_.UnterbrocheneIterationUebernehmen();
    // Workers still running (released, or stopped by a request) park at their next step.
    for (int i = 1; i <= pool_.HTThreadAnzahl(); ++i)
        pool_[i].ToSuspend.store(true, std::memory_order_release);
    pool_.MeldungenWeitergeben(engine_.reporter);
    // Steps 13 to 15: the end every search makes (displays, think clock, the pages back).
    engine_.SucheAbschliessen(OhneAnzeige || Stumm, Zeitvorgabe, L.Tiefe, L.T, /*pumpen=*/false);
}

void HTKoordinator::Iterationen(Lauf& L) {
    const int erste = L.VolleTiefe ? L.Tiefe : L.E + 1;
    for (int T = erste; T <= L.Tiefe; ++T) {
        L.T = T;
        // Step 11.1: every worker parked and reset, the tree as sorted.
        HTThreadsZuruecksetzen(L);
        liste_.HTStepListeWiederherstellen();
        // Step 11.2: the root ply records the iteration's depth.
        engine_.Steps[1].STStepMax = T;
        engine_.Steps[1].STDenkTiefe = L.Tiefe;
        // Step 11.3: the cells go to the workers until the iteration is decided.
        Verteilen(L);
        // Step 11.4: the decided root cells replace the root moves.
        WurzelKopieren(false);
        // Step 11.5: no move, a stop or play-now ends the iterations.
        if (engine_.KeineZuege || engine_.Abbruch || engine_.SofortZiehen) return;
        // Step 11.6: the completed iteration is published; a forced result ends the search.
        if (!L.OhneAnzeige && !L.Stumm) {
            Veroeffentlichen(L);
            if (!engine_.AlleZuegeBewerten() &&
                koordination::Erzwungen(engine_.ErgebnisStep.Zuege[1]))
                return;
        }
    }
}

void HTKoordinator::Veroeffentlichen(Lauf& L) {
    engine_.MemStep = engine_.Steps[1];
    engine_.SortRoutine(engine_.MemStep);
    engine_.Ergebnis.MemStepUebernehmen(engine_.MemStep.STStepMax);
    if (!L.VolleTiefe) engine_.Anzeige->ZiehFreigeben();
    engine_.Anzeige->ZeigeFortschritt();
    engine_.Anzeige->ZeigeTiefe(true, L.Tiefe, L.T);
}

// --- workers ------------------------------------------------------------------------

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
    const uint64_t grenze = engine_.Budget().Knoten;
    if (veroeffentlicht &&
        ((L.Zeitvorgabe && jetzt > L.HTZugEnde) || (grenze > 0 && Zuege() >= grenze))) {
        engine_.SofortZiehen = true;
        if (engine_.Pumpe) engine_.Pumpe();
        return;
    }
    // Step 2: the remaining thinking time.
    if (L.Zeitvorgabe) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(L.HTZugEnde - jetzt).count();
        engine_.Anzeige->ZeigeRestzeit(int(std::max<int64_t>(rest, 0) / 1000));
    }
    // Step 3: the depth display; pending window events run.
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
        if (Entschieden(z)) {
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
