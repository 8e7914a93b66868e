// A search worker: one thread that searches one cell of the parallel work tree at a time.
//
// The coordinator (parallel/coordinator.h) cuts the game tree into cells: a move at the
// cell ply TRHTTiefe together with the chain of moves leading to it from the root. It
// loads a parked worker with one cell (plies 1..TRHTTiefe of HTSteps each hold exactly one
// move, the chain) and wakes it. The worker searches the subtree below the cell move down
// to TRStepMax with the rules and the ordered, one-level cut-off search of the engine,
// keeps the cell move's bound up to date while it works (the partial valuations, counted
// in TEILBEW), and parks itself when the cell move is fully valued or when it is told to
// stop. The run loop is one task (TAufgabe) per step, so a stop request is seen within
// one step.
//
// Hand-over rules:
// - The coordinator writes the worker's plies and run fields only while it is parked, and
//   reads its final result only after it parked again. Parking and waking go through the
//   worker's mutex, which orders those accesses.
// - While the worker runs, the coordinator reads only the cell move (ply TRHTTiefe, move
//   1) under the spin lock RW, and the atomic control fields.
// - A worker parks only itself. Waking is reliable: the wake request is a flag under the
//   mutex, so a wake that arrives before the worker starts to wait is not lost.
// - Messages go into a thread-safe queue read on the window thread; a worker never waits
//   for the user.
// An error inside the run loop ends the thread; the worker then reports itself as ended
// and the coordinator carries on without it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "core/reporter.h"
#include "core/types.h"
#include "engine/engine.h"
#include "parallel/messages.h"

namespace orvane {

// What all workers of one pool share: the stop and play-now requests (read), the message
// queue and the coordinator's event.
struct HTUmgebung {
    const std::atomic<bool>* Abbruch = nullptr;
    const std::atomic<bool>* SofortZiehen = nullptr;
    MeldungsPuffer* Meldungen = nullptr;
    HTEreignis* Ereignis = nullptr;
};

// The per-worker lock over the cell move's valuation, partial count and line.
class RWSperre {
  public:
    void Nehmen() {
        while (flag_.test_and_set(std::memory_order_acquire)) {
            while (flag_.test(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void Freigeben() { flag_.clear(std::memory_order_release); }
    bool Belegt() const { return flag_.test(std::memory_order_acquire); }

  private:
    std::atomic_flag flag_;
};

class HTZarke;

// A worker as the rule book's context (engine/move_generator.h): its own plies, the
// options copied when the search started, its own move counter, which counts every move
// record built (a mill in a virtual ply included), its HTTestung as the cut-off test, and
// no work tree. Defined in parallel/worker_rules.cpp.
struct HTRegeln {
    HTZarke* w;
    static constexpr const char* kZuVieleZuege =
        "Die Anzahl der maximalen Z\xEF\xBF\xBDge im Step reichen nicht aus!";
    PlyStack& Plies() const;
    const EngineSettings& Optionen() const;
    const SpielRecord* SpielZuege() const;
    void Gezaehlt();
    void VirtuelleZarkeGezaehlt();
    bool Testung(int Step, int StepMax);
    void Uebergeben(int, const TZug&, bool) {}
    void Melde(std::string_view text);
};

class HTZarke {
    // First, so that the ply array exists before HTSteps is bound to it.
    std::unique_ptr<PlyStack> steps_ = std::make_unique<PlyStack>();

  public:
    HTZarke(int nr, const HTUmgebung& umgebung);
    ~HTZarke(); // stops the run loop and joins the thread
    HTZarke(const HTZarke&) = delete;
    HTZarke& operator=(const HTZarke&) = delete;

    // --- control fields (atomic: read and written by two threads) -------------------
    int32_t TRThreadNr;
    std::atomic<bool> ToSuspend{true};
    std::atomic<bool> ToExit{false};
    std::atomic<bool> ToReset{false};
    std::atomic<bool> Ready{false};
    std::atomic<int32_t> Zelle{-1};
    RWSperre RW;

    // --- run fields, written by the coordinator while the worker is parked -----------
    int32_t TRDenkTiefe = 0;
    int32_t TRStepMax = 0;
    int32_t TRHTTiefe = 0;
    TZug TRLetzterZug{};
    int32_t TRZugNummer = 0;
    TFarbe TRFarbeZiehend = TFarbe::clWeiss;
    int32_t TRVirtuellAb = 0;
    bool TRAlleZuege = false; // every root move valued (the search's request)
    std::chrono::steady_clock::time_point TRStartTime{};
    // The options the rules read, copied when a search starts, and the game record the
    // repetition test reads (not changed while a search runs; null = no history).
    EngineSettings Einstellungen;
    const SpielRecord* SpielZuege = nullptr;

    // --- written by the worker ---------------------------------------------------------
    int64_t TRCounter = 0; // run-loop steps since the last wake-up (worker only)
    // Move records built. Written by the worker alone with plain load/store (no locked
    // instruction in the hot path), read for display; a stale value is harmless.
    std::atomic<int64_t> IGenZuege{0};

    PlyStack& HTSteps; // the worker's own 16 plies, heap, allocated once

    // --- parking -------------------------------------------------------------------------
    bool Suspended() const { return geparkt_.load(std::memory_order_acquire); }
    // The run loop has ended (after agExit, the terminate request or an error).
    bool Beendet() const { return beendet_.load(std::memory_order_acquire); }
    // Resumes a parked worker; false when it is not parked (running or ended).
    bool Wecken();
    // The terminate request; wakes a parked worker so that it can leave.
    void Beenden();
    // The TEILBEW of the cell move as last published by the worker (atomic mirror, so the
    // coordinator may compare it without taking RW).
    uint8_t TeilbewStand() const { return teilbew_.load(std::memory_order_acquire); }

    // --- helpers also used by the coordinator while the worker is parked --------------
    // Turns the position before ply Step over and checks it (Plausifehler #01/#02).
    void HTBigSwap(int Step, Reporter& reporter);

  private:
    friend class HTZarkeTest;

    void Execute();
    void Lauf();
    void Parken();

    // Rules (parallel/worker_rules.cpp): the engine's rule book on the worker's plies.
    friend struct HTRegeln;
    bool HTGenMoves(int Step, bool StepIsMax, bool Complete, bool& ToCancel);
    bool HTTestWdh(const TBrett& Brett, int Step) const;
    Bitboard HTKillStones(int Step);
    void Gezaehlt() {
        IGenZuege.store(IGenZuege.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    // Search helpers (parallel/worker_search.cpp).
    void HTSortiere(int Step);
    void HTGetBesterZug(int Step, int StepMax, THintRes HintRes, int& Hint);
    void HTBeforeEx(int Step, int StepMax);
    void HTCopySmart(int Step);
    bool HTTestung(int Step, bool EinstiegNextMove, bool Reihe1VollStdg);
    TZug& Gesucht(int Step) {
        TStep& P = HTSteps[Step];
        return P.Zuege[P.ZZ[P.ZugZeiger]];
    }
    void RWNehmen();
    void RWFreigeben();
    void TeilbewVeroeffentlichen();

    // Valuation order on the worker's options (twins of the engine's).
    bool IstBesser(const TZug& a, const TZug& b);
    bool IstBesserA(const TZug& a, const TZug& b);
    bool IstMindestensGleich(const TZug& a, const TZug& b);
    TZugWert Runterrechnen(const TZugWert& b, const TZugWert& a);

    HTUmgebung umgebung_;
    Reporter& meldungen_;

    TZugErzeuger<HTRegeln> regeln_{HTRegeln{this}};

    // Run-loop state that lives across steps.
    bool rwGehalten_ = false; // this worker holds RW

    std::mutex m_;
    std::condition_variable cv_;
    bool weckAuftrag_ = false; // under m_
    bool terminiert_ = false;  // under m_ (the terminate request)
    std::atomic<bool> terminiertFlag_{false};
    std::atomic<bool> geparkt_{false};
    std::atomic<bool> beendet_{false};
    std::atomic<uint8_t> teilbew_{0};
    std::thread thread_; // last: started when everything above exists
};

} // namespace orvane
