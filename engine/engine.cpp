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

void Engine::Suche(const SuchAuftrag& a) {
    StepRoutine(a.Tiefe, a.Zug, a.ZugNummer, a.Farbe, a.Stumm, a.Zeitvorgabe, a.VolleTiefe);
}

} // namespace orvane
