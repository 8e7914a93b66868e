#include "engine/engine.h"

namespace orvane {

namespace {
// The display used when the owner wires none.
SuchAnzeige& StilleAnzeige() {
    static SuchAnzeige anzeige;
    return anzeige;
}
} // namespace

Engine::Engine(Reporter& r)
    : reporter(r), Anzeige(&StilleAnzeige()), Steps(*steps_), MemStep(*memStep_),
      ErgebnisStep(*ergebnisStep_) {}

} // namespace orvane
