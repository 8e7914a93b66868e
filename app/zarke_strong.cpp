// The window's part of the strong search: made once when "Suchverfahren: stark" is first
// chosen (so the classic default costs neither its table nor its threads), with one
// thread per processor (at most 128) parked between searches, and stopped and joined
// when the window closes. Game control uses it while "Suchverfahren: stark" is chosen;
// it searches with one thread, or with as many as the worker count when the thread option
// selects "Nutzung mehrerer CPUs/Threads".
#include "app/zarke_form.h"
#include "engine/strong/search.h"
#include "game/spiel.h"

#include <algorithm>

namespace orvane {

void ZarkeForm::StarkEinrichten() {
    if (stark_) return;
    stark_ = std::make_unique<StarkeSuche>(*engine_, std::clamp(Prozessoren, 1, 128));
    spiel_->Stark = stark_.get();
    StarkThreadsSetzen();
}

void ZarkeForm::StarkThreadsSetzen() {
    // The number of threads is read only between searches.
    if (!stark_ || engine_->SucheLaeuft) return;
    const int n = spiel_->Optionen.MehrereThreads ? std::max(1, Optionsseite->ArbeiterAnzahl) : 1;
    stark_->SetzeAktiveThreads(n);
}

void ZarkeForm::StarkBeenden() {
    if (!stark_) return;
    spiel_->Stark = nullptr;
    stark_.reset(); // stops and joins every helper
}

} // namespace orvane
