// The engine's binding of the rule book (engine/move_generator.h): the single-thread
// search generates on its ply stack Steps, counts in GenZuegeZaehler, cuts off with
// Testung and, in list-building mode, hands every move to the parallel work tree.
#include "engine/engine.h"
#include "engine/evaluation.h"

namespace orvane {

// The engine as the rule book's context. Defined here, where the rules are instantiated
// for the engine, so that every call is inlined into the generator.
inline PlyStack& EngineRegeln::Plies() const {
    return e->Steps;
}
inline const EngineSettings& EngineRegeln::Optionen() const {
    return e->Einstellungen;
}
inline const SpielRecord* EngineRegeln::SpielZuege() const {
    return e->SpielZuege;
}
inline void EngineRegeln::Gezaehlt() {
    ++e->GenZuegeZaehler;
}
inline bool EngineRegeln::Testung(int Step, int StepMax) {
    return e->Testung(Step, StepMax, false, e->AlleZuegeBewerten());
}
inline void EngineRegeln::Uebergeben(int Step, const TZug& zug, bool EndMarke) {
    if (!e->Liste) throw SuchFehler("Keine Arbeitsliste für den Listenaufbau");
    e->Liste->HTZelleAnfuegen(Step, zug, EndMarke);
}
inline void EngineRegeln::Melde(std::string_view text) {
    e->reporter.Melde(text);
}

bool Engine::GenMoves(int Step, int StepMax, bool LetzterStep, bool ErsterStep, bool BaueListe,
                      bool OhneTestung, bool& Abbrechen) {
    return regeln_.GenMoves(Step, StepMax, LetzterStep, ErsterStep, BaueListe, OhneTestung,
                            Abbrechen);
}

bool Engine::TestWdh(const TBrett& Brett, int Step) const {
    return regeln_.TestWdh(Brett, Step);
}

Bitboard Engine::KillStones(int Step) {
    return regeln_.KillStones(Step);
}

} // namespace orvane
