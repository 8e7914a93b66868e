// The parallel search coordinator: HTSuche, run on the window thread instead of the
// single-thread StepRoutine when several workers are in use.
//
// A shallow full-width pre-search (the engine's StepRoutineKomplett in list-building
// mode) records every move it explores in the work tree and deepens until its deepest
// level, the cell level E, holds at least 128 open cells. The tree is sorted once; then,
// for every iteration depth T > E, the open cells of level E are handed out best first to
// idle workers, their final and partial valuations are collected and backed up the tree
// with the one-level cut-off rule of the single search (a cell whose bound cannot beat a
// valued sibling is cancelled and its worker released), and the iteration ends when
// every root cell is decided. The result is published exactly where StepRoutine publishes
// it (the engine's result object and Steps[1]), so callers cannot tell the two searches
// apart.
//
// The coordinator does not spin: when a round found nothing to do it waits on the pool's
// event (a worker parked or posted a partial result) for a few milliseconds, and it runs
// its housekeeping (time limit, displays, worker messages, the owner's pump, the copy of
// the root cells for the valuation table) on a fixed time slice.
//
// Errors that end the search (thrown as SuchFehler): "Fehler 01 in
// CopyAndSortHTStepListeNeu", "TimeOut Thread Start !", and no worker left alive. Every
// other consistency message goes to the engine's reporter and the search goes on.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "parallel/pool.h"
#include "parallel/work_tree.h"

namespace orvane {

class HTKoordinator final : public SuchVerfahren {
  public:
    // The pool must belong to the same engine.
    HTKoordinator(Engine& engine, HTThreadPool& pool);

    // Tiefe: requested depth (capped at 16; 16 under a thinking time). VorZug: the record
    // whose position after the move is searched. OhneAnzeige leaves the displays and the
    // think clock alone; Stumm also leaves the pages, the published result and the early
    // end after a decided pre-search alone. Zeitvorgabe: search to depth 16 until the
    // time of the engine's budget (Engine::Budget) runs out. VolleTiefe: only the requested
    // depth. With no worker in the pool the single-thread search runs instead.
    void HTSuche(int Tiefe, const TZug& VorZug, int ZugNummer, TFarbe FarbeZiehend,
                 bool OhneAnzeige, bool Stumm, bool Zeitvorgabe, bool VolleTiefe);

    // The search seam: HTSuche with the request (a silent request is silent in both
    // senses); the moves are the engine's counter plus the workers' in use.
    uint64_t Zuege() const override;
    double PunkteJeStein() const override { return engine_.PunkteJeStein(); }

    // The work tree of the last search (the dump reads it).
    const HTStepListe& Liste() const { return liste_; }
    // The dump buffer of the "StepListe" page; every search empties it when it starts.
    std::string StepListeText;

    // Called the first time in a collection round that the coordinator has to wait for a
    // worker's lock (the window appends "|" to the progress label); may be empty.
    std::function<void()> Strich;

    // Time slice of the housekeeping and the longest wait for a worker event.
    std::chrono::milliseconds TaktIntervall{20};
    std::chrono::milliseconds WarteZeit{5};

  protected:
    Engine& SuchEngine() override { return engine_; }
    void Suchen(const SuchAuftrag& a) override;

  private:
    struct Lauf; // one call of HTSuche
    void Iterationen(Lauf& L);
    void ArbeiterVorbereiten(Lauf& L);
    void HTThreadsZuruecksetzen(Lauf& L);
    void AufParkenWarten(HTZarke& w);
    bool Verteilen(Lauf& L); // the dispatch loop; true = the root is decided
    int FreierArbeiter() const;
    bool ArbeiterOhneZelle() const;
    bool KeinArbeiterMitZelle() const;
    void AufArbeiterWarten(const Lauf& L, uint64_t marke);
    bool BestueckeThread(int i, int c, Lauf& L);
    void ArbeiterWecken(int i, Lauf& L);
    bool HTAbholen(int E);
    bool HTBewerteListe(int E, int T);
    bool HTBewerteGruppe(int k, int T, int E, int a, int b);
    void HTCopySmart_(int k, int T, TZug& p, const TZug& c);
    void HTAbbruchKaskade(int E);
    bool HTVorfahrEntschieden(int k, int j);
    void HTThreadFreigeben(int i);
    void HTTakt(Lauf& L);
    void WurzelKopieren(bool alle);
    void AusfaelleBehandeln(Lauf* L);
    void Veroeffentlichen(Lauf& L);

    Engine& engine_;
    HTThreadPool& pool_;
    HTStepListe liste_;
    std::vector<bool> ausfallGemeldet_;
    bool laeuft_ = false;
};

} // namespace orvane
