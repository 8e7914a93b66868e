// The window's part of the strong search: made once when "Suchverfahren: stark" is first
// chosen (so the classic default costs neither its table nor its threads), with one
// thread per processor (at most 128) parked between searches, and stopped and joined
// when the window closes. Game control uses it while "Suchverfahren: stark" is chosen
// (app/search_choice.cpp); it searches with one thread, or with as many as the worker
// count when the thread option selects "Nutzung mehrerer CPUs/Threads". When its threads
// cannot be started, the window says so and goes on with the classic search.
#include "app/zarke_form.h"
#include "db/endgame_units.h"
#include "engine/strong/search.h"
#include "game/spiel.h"

#include <QMessageBox>

#include <algorithm>

namespace orvane {

void ZarkeForm::StarkEinrichten() {
    if (stark_) return;
    try {
        stark_ = std::make_unique<StarkeSuche>(*engine_, std::clamp(Prozessoren, 1, 128));
        stark_->SetzeEndspielQuelle(&db::EndspielEinheiten::Prozess());
    } catch (const std::exception& x) {
        // The helpers that did start are joined again; the classic search stays in use.
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(x.what()));
        return;
    }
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
    // Nobody may reach the strong search any more.
    if (&spiel_->Suchverfahren() == stark_.get()) spiel_->Verfahren = nullptr;
    stark_.reset(); // stops and joins every helper
}

} // namespace orvane
