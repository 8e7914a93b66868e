// The worker's thread, its parking and its run loop.
//
// The run loop is the engine's step search turned into one task per step (TAufgabe) on
// the worker's own plies, starting at the cell ply: agNextMove walks the moves of ply s,
// agStepInc enters the next deeper ply, agGenZuege lists its moves, agBewertung backs the
// best reply up onto the move before it. Plies above the cell are never searched: once the
// cell move is valued the worker parks. A stop or play-now request, or the coordinator's
// request to park, turns the next step into agSuspend.
#include "parallel/worker.h"

#include <stdexcept>

namespace orvane {

namespace {
using R = TZugResZiehend;
} // namespace

HTZarke::HTZarke(int nr, const HTUmgebung& umgebung)
    : TRThreadNr(nr), HTSteps(*steps_), umgebung_(umgebung), meldungen_(*umgebung.Meldungen) {
    thread_ = std::thread(&HTZarke::Execute, this);
}

HTZarke::~HTZarke() {
    Beenden();
    if (thread_.joinable()) thread_.join();
}

void HTZarke::Execute() {
    // Any error inside the run loop ends it without a message; the thread then ends and
    // shows itself as ended, which the coordinator reports.
    try {
        Lauf();
    } catch (...) {
    }
    {
        std::lock_guard<std::mutex> l(m_);
        beendet_.store(true, std::memory_order_release);
        geparkt_.store(false, std::memory_order_release);
    }
    if (umgebung_.Ereignis) umgebung_.Ereignis->Melden();
}

void HTZarke::Parken() {
    std::unique_lock<std::mutex> l(m_);
    if (terminiert_) return;
    geparkt_.store(true, std::memory_order_release);
    l.unlock();
    if (umgebung_.Ereignis) umgebung_.Ereignis->Melden();
    l.lock();
    // The wake request is a flag under the mutex: a wake that came before the wait is
    // seen here and not lost.
    cv_.wait(l, [&] { return weckAuftrag_ || terminiert_; });
    weckAuftrag_ = false;
}

bool HTZarke::Wecken() {
    {
        std::lock_guard<std::mutex> l(m_);
        if (!geparkt_.load(std::memory_order_acquire) || beendet_.load() || terminiert_)
            return false;
        weckAuftrag_ = true;
        geparkt_.store(false, std::memory_order_release);
    }
    cv_.notify_one();
    return true;
}

void HTZarke::Beenden() {
    terminiertFlag_.store(true, std::memory_order_release);
    {
        std::lock_guard<std::mutex> l(m_);
        terminiert_ = true;
    }
    cv_.notify_one();
}

void HTZarke::RWNehmen() {
    RW.Nehmen();
    rwGehalten_ = true;
}

void HTZarke::RWFreigeben() {
    rwGehalten_ = false;
    RW.Freigeben();
}

void HTZarke::TeilbewVeroeffentlichen() {
    teilbew_.store(HTSteps[TRHTTiefe].Zuege[1].TEILBEW, std::memory_order_release);
}

void HTZarke::Lauf() {
    TRCounter = 0;
    ToSuspend.store(true, std::memory_order_release);
    TAufgabe aufgabe = TAufgabe::agSuspend;
    int s = 0;
    int hint = 0; // index of a move known to decide its ply, 0 = none
    THintRes art = THintRes::hrNone;
    const bool voll = false; // the full-valuation option is applied at the root only

    while (!terminiertFlag_.load(std::memory_order_acquire)) {
        // Step 1: one more run-loop step since the last wake-up.
        ++TRCounter;
        // Step 2: requests override the task, the later ones winning.
        if (ToExit.load(std::memory_order_acquire)) aufgabe = TAufgabe::agExit;
        if (ToSuspend.load(std::memory_order_acquire) || ToReset.load(std::memory_order_acquire))
            aufgabe = TAufgabe::agSuspend;
        if (umgebung_.Abbruch->load(std::memory_order_relaxed) ||
            umgebung_.SofortZiehen->load(std::memory_order_relaxed))
            aufgabe = TAufgabe::agSuspend;

        // Step 3: the task.
        switch (aufgabe) {
        case TAufgabe::agSuspend: {
            // Never park holding the lock: the coordinator would wait for it for ever.
            if (rwGehalten_) RWFreigeben();
            Parken();
            // ToSuspend was cleared by the coordinator before it woke this worker;
            // clearing it here could swallow a release request sent right after the wake.
            TRCounter = 0;
            Ready.store(false, std::memory_order_release);
            aufgabe = TAufgabe::agStart;
            break;
        }
        case TAufgabe::agExit:
            return;

        case TAufgabe::agStart:
            s = TRHTTiefe;
            HTSteps[1].STStepMax = TRStepMax;
            HTSteps[1].STDenkTiefe = TRDenkTiefe;
            hint = 0;
            art = THintRes::hrNone;
            TeilbewVeroeffentlichen();
            aufgabe = TAufgabe::agNextMove;
            break;

        case TAufgabe::agStepInc: {
            // Enter the move being searched at ply s.
            ++s;
            if (s > TRStepMax || s > kMaxSteps) throw std::runtime_error("Fehlermeldung");
            TStep& P = HTSteps[s];
            const TStep& O = HTSteps[s - 1];
            P.STStepNumber = s;
            P.STZugNummer = O.STZugNummer + 1;
            P.STFarbeZiehend = Gegenfarbe(O.STFarbeZiehend);
            P.STSpieler = Gegenspieler(O.STSpieler);
            P.VorDemZug = O.Zuege[O.ZZ[O.ZugZeiger]];
            HTBigSwap(s, meldungen_);
            P.KillStones = 0;
            P.ZuegeAnzahl = 0;
            P.ZugZeiger = 0;
            P.BesterZug = 0;
            aufgabe = TAufgabe::agGenZuege;
            break;
        }

        case TAufgabe::agGenZuege: {
            TStep& P = HTSteps[s];
            bool toCancel = false;
            if (HTGenMoves(s, s == TRStepMax, s == 1, toCancel)) {
                // A winning mill ended the generation; it is the last move listed.
                hint = P.ZuegeAnzahl;
                art = THintRes::hrZarke;
                aufgabe = TAufgabe::agBewertung;
                break;
            }
            hint = 0;
            if (toCancel) {
                --s;
                aufgabe = TAufgabe::agNextMove;
                break;
            }
            if (s < TRStepMax) HTSortiere(s);
            if (P.ZuegeAnzahl == 0 && !P.Virtuell) {
                // The side to move is blocked: the move before wins at once.
                --s;
                RWNehmen();
                TZug& m = Gesucht(s);
                m.Wertung.ZugResGesamt = R::rsWIN;
                m.Wertung.ResultInXZuegen = 0;
                m.BEWERTET = true;
                m.TEILBEW = 0;
                if (s == TRHTTiefe) TeilbewVeroeffentlichen();
                hint = HTSteps[s].ZZ[HTSteps[s].ZugZeiger];
                art = THintRes::hrBlock;
                aufgabe = TAufgabe::agBewertung;
            } else {
                aufgabe = TAufgabe::agNextMove;
            }
            break;
        }

        case TAufgabe::agNextMove: {
            TStep& P = HTSteps[s];
            if (P.ZugZeiger < P.ZuegeAnzahl) {
                ++P.ZugZeiger;
                const R r = Gesucht(s).Wertung.ZugResGesamt;
                if (r == R::rsWDH || r == R::rsWIN || r == R::rsLOSS || s >= TRStepMax) {
                    // Final, or the deepest ply: not searched deeper.
                    if (HTTestung(s, false, voll)) --s;
                } else {
                    aufgabe = TAufgabe::agStepInc;
                }
                break;
            }
            // Every move of ply s is done.
            if (s == TRHTTiefe) {
                Ready.store(true, std::memory_order_release);
                ToSuspend.store(true, std::memory_order_release);
                break;
            }
            if (HTSteps[s - 1].ZugZeiger == 1) {
                aufgabe = TAufgabe::agBewertung;
                break;
            }
            // The move above survived every reply: it becomes the best of its ply.
            HTCopySmart(s);
            --s;
            TStep& Q = HTSteps[s];
            TZug& m = Gesucht(s);
            m.BEWERTET = true;
            const bool besser = Q.BesterZug == 0 || IstBesser(Q.Zuege[Q.BesterZug], m);
            if (m.Wertung.ZugResGesamt == R::rsWDH && !besser) break;
            Q.BesterZug = Q.ZZ[Q.ZugZeiger];
            m.Wertung.PunktWertA = m.Wertung.PunktWertGes;
            if (s > TRHTTiefe && HTTestung(s, true, voll)) --s;
            break;
        }

        case TAufgabe::agBewertung: {
            if (s > TRHTTiefe) {
                // Value the move before ply s; at the cell that write is under RW.
                if (s == TRHTTiefe + 1 && !rwGehalten_) RWNehmen();
                TStep& P = HTSteps[s];
                if (hint > 0) {
                    HTGetBesterZug(s, TRStepMax, art, hint);
                } else {
                    if (P.BesterZug == 0)
                        meldungen_.Melde(
                            "In herk\xEF\xBF\xBDmmlicher Bewertung BesterZug = 0 gefunden!");
                    HTCopySmart(s);
                }
                TZug& m = Gesucht(s - 1);
                const TZugWert best = P.BesterZug ? P.Zuege[P.BesterZug].Wertung : TZugWert{};
                m.Wertung = Runterrechnen(best, m.Wertung);
                --s;
                m.BEWERTET = true;
                // Only a lock this worker took is released.
                if (rwGehalten_) RWFreigeben();
                if (HTTestung(s, false, voll)) --s;
                aufgabe = TAufgabe::agNextMove;
            } else {
                // s is the cell ply: the cell move is decided (blocked reply).
                if (!rwGehalten_) RWNehmen();
                if (hint > 0) HTGetBesterZug(s, TRStepMax, art, hint);
                HTSteps[s].Zuege[1].BEWERTET = true;
                Ready.store(true, std::memory_order_release);
                ToSuspend.store(true, std::memory_order_release);
                RWFreigeben();
            }
            break;
        }
        }
    }
}

} // namespace orvane
