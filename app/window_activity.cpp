/*
 * Keeps the one current activity with its stop function and signals each entry and exit.
 */
#include "app/window_activity.h"

namespace orvane {

Beschaeftigung::Beschaeftigung(std::function<bool()> motorLaeuft)
    : motorLaeuft_(std::move(motorLaeuft)) {}

bool Beschaeftigung::Beginnen(Taetigkeit t, std::function<void()> stoppen) {
    if (t == Taetigkeit::Keine || !Frei()) return false;
    if (t != Taetigkeit::Suche && motorLaeuft_ && motorLaeuft_()) return false;
    aktuell_ = t;
    stoppen_ = std::move(stoppen);
    // Sent after the members are set, so a directly connected slot that asks Frei or Aktuell gets
    // the new state.
    emit Geaendert(aktuell_);
    return true;
}

void Beschaeftigung::Beenden(Taetigkeit t) {
    if (t == Taetigkeit::Keine || aktuell_ != t) return;
    aktuell_ = Taetigkeit::Keine;
    stoppen_ = nullptr;
    emit Geaendert(aktuell_);
}

void Beschaeftigung::Stoppen() {
    // A copy: the stop function may end the activity, which clears the member.
    if (const std::function<void()> f = stoppen_) f();
}

} // namespace orvane
