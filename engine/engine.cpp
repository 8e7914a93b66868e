#include "engine/engine.h"

namespace orvane {

namespace {
// The display used when the owner wires none.
SuchAnzeige& StilleAnzeige() {
    static SuchAnzeige anzeige;
    return anzeige;
}
} // namespace

Engine::Engine(Reporter& r) : reporter(r), Anzeige(&StilleAnzeige()), Steps(*steps_) {}

void Engine::Suchen(const SuchAuftrag& a) {
    StepRoutine(a.Grenzen.Tiefe, a.Zug, a.ZugNummer, a.Farbe, a.Stumm, budget_.Zeitvorgabe,
                a.VolleTiefe);
}

void SuchVerfahren::Suche(const SuchAuftrag& a) {
    Engine& e = SuchEngine();
    e.budget_ = ZeitBudget(a.Grenzen);
    e.alleZuege_ = a.Grenzen.AlleZuege;
    struct Ablegen {
        Engine& e;
        ~Ablegen() {
            e.budget_ = SuchBudget{};
            e.alleZuege_ = false;
        }
    } ablegen{e};
    Suchen(a);
}

void Engine::SucheBeginnen(bool stumm, bool denkUhr) {
    if (!stumm) Anzeige->SeitenVerbergen(true);
    Abbruch = false;
    SofortZiehen = false;
    Ergebnis.Beginnen();
    SucheLaeuft = true;
    GenZuegeZaehler = 0;
    if (ArbeiterZaehlerNullen) ArbeiterZaehlerNullen();
    if (!stumm) Anzeige->TabelleAusblenden();
    if (!denkUhr) return;
    DenkStart = std::chrono::steady_clock::now();
    if (!stumm) Anzeige->DenkTimerStarten();
}

void Engine::UnterbrocheneIterationUebernehmen() {
    MemStep = Steps[1];
    MemStepExtrapolieren();
    SortRoutine(MemStep);
    Ergebnis.MemStepUebernehmen(MemStep.STStepMax);
}

void Engine::SucheAbschliessen(bool stumm, bool zeit, int tiefe, int erreicht, bool pumpen) {
    if (!stumm) {
        Anzeige->ZeigeFortschritt();
        Anzeige->ZeigeTiefe(true, tiefe, erreicht);
        Anzeige->DenkTimerStoppen();
    }
    SucheLaeuft = false;
    // Only a search that hid the pages shows them again: a silent search may run inside
    // another one (the coordinator) whose pages must stay hidden.
    if (!stumm) Anzeige->SeitenVerbergen(false);
    if (zeit && !stumm) Anzeige->ZeigeDenkzeit();
    if (pumpen && Pumpe) Pumpe();
}

} // namespace orvane
