// The single-thread engine: rules, valuation order and step search on one ply stack.
//
// An Engine owns the state the searches share: the ply stack Steps (16 plies of 100
// moves, about 710 KB, allocated once on the heap), the published result plies MemStep
// and ErgebnisStep, the flags and the count of generated moves. The search is a loop over
// a small state machine instead of recursion; all data of a ply lives in its TStep.
//
// The engine never sees a window. It reports consistency messages to a Reporter, calls
// the pump callback every 10000 state steps (the window processes pending events there),
// tells progress to a SuchAnzeige (no-op by default) and, in list-building mode, hands
// every generated move to an ArbeitsListe (the parallel work tree).
//
// Game control, the library, the benchmark and the coordinator use this one object; one
// instance is made by the window or by orvane-cli, tests make their own.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/reporter.h"
#include "core/topology.h"
#include "core/types.h"
#include "engine/move_generator.h"
#include "engine/search_result.h"
#include "engine/search_seam.h"
#include "engine/settings.h"

namespace orvane {

// An error that ends a search ("rsNil in Steproutine gefunden"); the caller reports it.
class SuchFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Progress displays the search drives (the window implements them; default: nothing).
class SuchAnzeige {
  public:
    virtual ~SuchAnzeige() = default;
    virtual void SeitenVerbergen(bool /*verbergen*/) {} // "Stellung", "Optionen", "Balance"
    virtual void TabelleAusblenden() {}
    virtual void TabelleEinrichten() {}
    virtual void ZeigeTiefe(bool /*aktiv*/, int /*tiefe*/, int /*erreicht*/) {}
    virtual void ZeigeFortschritt() {}
    virtual void ZeigeDenkzeit() {}
    virtual void FortschrittsPunkt() {}             // append "." to PrgrLab (or restart at 40)
    virtual void ZeigeRestzeit(int /*sekunden*/) {} // "Computer Denkzeit: N Sek."
    virtual void ZiehFreigeben() {}                 // enable "Zieh"
    virtual void DenkTimerStarten() {}
    virtual void DenkTimerStoppen() {}
};

// The parallel work tree as the list-building mode of the full-width search sees it.
class ArbeitsListe {
  public:
    virtual ~ArbeitsListe() = default;
    // Empties every level at the start of an iteration.
    virtual void ListeLeeren() = 0;
    // Appends a generated move to level k; bewertet is the move's final mark.
    virtual void HTZelleAnfuegen(int k, const TZug& zug, bool bewertet) = 0;
    // Moves of level k not marked valued.
    virtual int OffeneZellen(int k) const = 0;
};

class Engine;

// The single-thread search as the rule book's context: its ply stack Steps, its options,
// GenZuegeZaehler, Testung and the work list (defined in engine/rules.cpp).
struct EngineRegeln {
    Engine* e;
    static constexpr const char* kZuVieleZuege =
        "Die Anzahl der maximalen Züge im Step reichen nicht aus!";
    PlyStack& Plies() const;
    const EngineSettings& Optionen() const;
    const SpielRecord* SpielZuege() const;
    void Gezaehlt();
    // The single-thread count leaves a virtual mill out: only moves without a mill and
    // removal variants add to GenZuegeZaehler.
    void VirtuelleZarkeGezaehlt() {}
    bool Testung(int Step, int StepMax);
    void Uebergeben(int Step, const TZug& zug, bool EndMarke);
    void Melde(std::string_view text);
};

// The engine is also the single-thread search behind the search seam: Suche runs
// StepRoutine with the request's depth, its budget and flags.
class Engine : public SuchVerfahren {
    // Declared first so that it exists before the references below are bound.
    std::unique_ptr<PlyStack> steps_ = std::make_unique<PlyStack>();

  public:
    explicit Engine(Reporter& reporter);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // What every search publishes (engine/search_result.h); declared before the names
    // below that refer into it.
    SuchErgebnis Ergebnis;

    // --- wiring, set by the owner -------------------------------------------------
    EngineSettings Einstellungen;
    Reporter& reporter;
    SuchAnzeige* Anzeige;                        // never null; a silent display by default
    ArbeitsListe* Liste = nullptr;               // required when searching with BaueListe
    std::function<void()> Pumpe;                 // called every 10000 state steps; may be empty
    std::function<void()> ArbeiterZaehlerNullen; // clears the workers' move counters
    // The game record read by the repetition test; null means no game history.
    const SpielRecord* SpielZuege = nullptr;

    // --- state shared with game control, the library and the displays -------------
    PlyStack& Steps;
    TStep& MemStep = Ergebnis.MemStep;
    TStep& ErgebnisStep = Ergebnis.ErgebnisStep;
    bool& ErgebnisVorhanden = Ergebnis.ErgebnisVorhanden;
    bool& KeineZuege = Ergebnis.KeineZuege;
    bool SucheLaeuft = false;
    std::atomic<bool> Abbruch{false};
    std::atomic<bool> SofortZiehen{false};
    uint64_t GenZuegeZaehler = 0;
    std::chrono::steady_clock::time_point DenkStart{}; // think clock's StartTime

    // --- the search seam: the step search --------------------------------------------
    uint64_t Zuege() const override { return GenZuegeZaehler; }
    double PunkteJeStein() const override { return Einstellungen.gewichte.WertZarke; }
    // The budget of the running search (made from its request's limits when it started
    // through the seam; no time and no node limit otherwise) and whether it values every
    // root move. The step search, the coordinator, its workers and the strong search read
    // them; nothing else writes them.
    const SuchBudget& Budget() const { return budget_; }
    bool AlleZuegeBewerten() const { return alleZuege_; }

    // --- start and end of every search ---------------------------------------------
    // The start: pages hidden, requests cleared, the result object and the move counters
    // reset, the search marked running; with denkUhr the think clock starts.
    void SucheBeginnen(bool stumm, bool denkUhr);
    // An interrupted iteration (Steps[1]) merged with the last complete one becomes the
    // result.
    void UnterbrocheneIterationUebernehmen();
    // The end: displays with the depth reached, think clock stopped, the search over, the
    // pages back, the thinking time shown again (after a search against the time); with
    // pumpen the owner gets its turn.
    void SucheAbschliessen(bool stumm, bool zeit, int tiefe, int erreicht, bool pumpen);

    // --- step search ---------------------------------------------------------------
    void StepRoutine(int Tiefe, const TZug& Zug, int ZugNummer, TFarbe Farbe, bool Stumm,
                     bool Zeitvorgabe, bool VolleTiefe);
    void StepRoutineKomplett(int Tiefe, const TZug& Zug, int ZugNummer, TFarbe Farbe,
                             bool OhneTestung, bool Stumm, bool Zeitvorgabe, bool BaueListe,
                             int& ListenTiefe, bool VolleTiefe, bool& ListeFertig);
    bool IstVirtuell(const TZug& Zug, int k, int& VirtuellAb) const;

    // --- rules -------------------------------------------------------------------
    bool GenMoves(int Step, int StepMax, bool LetzterStep, bool ErsterStep, bool BaueListe,
                  bool OhneTestung, bool& Abbrechen);
    bool TestWdh(const TBrett& Brett, int Step) const;
    Bitboard KillStones(int Step);

    // --- valuation order (the only definitions of "better") -------------------------
    bool IstBesser(const TZug& a, const TZug& b);
    bool IstBesserA(const TZug& a, const TZug& b);
    bool IstMindestensGleich(const TZug& a, const TZug& b);
    TZugWert Runterrechnen(const TZugWert& b, const TZugWert& a);
    bool Testung(int Step, int StepMax, bool EinstiegNextMove, bool Voll);
    void GetBesterZug(int Step, int StepMax, int& Hinweis, THintRes HinweisArt);
    void BeforeEx(int Step, int StepMax);
    void CopySmart(int Step, int StepMax);
    void Sortiere(int Step, int StepMax);
    void SortRoutine(TStep& P);
    void MemStepExtrapolieren();
    static int AnzahlBesteZuege(const TStep& P);

  protected:
    Engine& SuchEngine() override { return *this; }
    void Suchen(const SuchAuftrag& a) override;

  private:
    friend class SuchVerfahren;
    SuchBudget budget_{};
    bool alleZuege_ = false;

    // --- rules (engine/rules.cpp): the shared rule book on this engine's ply stack ----
    TZugErzeuger<EngineRegeln> regeln_{EngineRegeln{this}};

    // --- step search (engine/step_search.cpp) ---------------------------------------
    enum class TStepAufgabe : uint8_t { taStepInc, taGenZuege, taNextMove, taBewertung };
    struct SuchLauf; // locals of one search
    void SucheStarten(SuchLauf& s);
    bool Schritt(SuchLauf& s);     // one state step; false = leave the iteration
    bool TaktPruefen(SuchLauf& s); // every 10000 steps; false = leave the iteration
    void IterationenLaufen(SuchLauf& s);
    void SucheBeenden(SuchLauf& s);
    void StepInc(SuchLauf& s);
    bool GenZuege(SuchLauf& s);
    bool NextMove(SuchLauf& s);
    bool NextMoveKomplett(SuchLauf& s);
    bool Bewertung(SuchLauf& s);
    bool BewertungKomplett(SuchLauf& s);
    // The move being searched at ply Step.
    TZug& AktuellerZug(int Step) {
        return Steps[Step].Zuege[Steps[Step].ZZ[Steps[Step].ZugZeiger]];
    }

    bool sortLaeuft_ = false;
    TZug startZug_{}; // copy of the position a search was asked for
};

} // namespace orvane
