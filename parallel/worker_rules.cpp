// The worker's rules: the engine's rule book (engine/move_generator.h) on the worker's
// own plies. Same rules, generation order, move records, valuation at generation and
// early returns as the single-thread search without list building; the differences are
// the worker's own move counter, its cut-off test HTTestung, and that nothing is handed
// to the work tree. Complete is true only for ply 1, which a worker never generates, so
// a worker's generation always stops at the first deciding move.
#include "core/position.h"
#include "parallel/worker.h"

namespace orvane {

inline PlyStack& HTRegeln::Plies() const {
    return w->HTSteps;
}
inline const EngineSettings& HTRegeln::Optionen() const {
    return w->Einstellungen;
}
inline const SpielRecord* HTRegeln::SpielZuege() const {
    return w->SpielZuege;
}
inline void HTRegeln::Gezaehlt() {
    w->Gezaehlt();
}
inline void HTRegeln::VirtuelleZarkeGezaehlt() {
    w->Gezaehlt();
}
inline bool HTRegeln::Testung(int Step, int /*StepMax*/) {
    return w->HTTestung(Step, false, w->TRAlleZuege);
}
inline void HTRegeln::Melde(std::string_view text) {
    w->meldungen_.Melde(text);
}

bool HTZarke::HTGenMoves(int Step, bool StepIsMax, bool Complete, bool& ToCancel) {
    return regeln_.GenMoves(Step, TRStepMax, StepIsMax, Complete, false, false, ToCancel);
}

bool HTZarke::HTTestWdh(const TBrett& Brett, int Step) const {
    return regeln_.TestWdh(Brett, Step);
}

Bitboard HTZarke::HTKillStones(int Step) {
    return regeln_.KillStones(Step);
}

void HTZarke::HTBigSwap(int Step, Reporter& reporter) {
    UmdrehenMitPruefung(HTSteps[Step].VorDemZug.BrettNachZug, reporter);
}

} // namespace orvane
