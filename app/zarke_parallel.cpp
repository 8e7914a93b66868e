// The window's part of the parallel search: the workers are created once, when the window
// is first shown, and live until it closes.
//
// The thread option of the options page is set up from the number of processors; game
// control uses the coordinator while "Nutzung mehrerer CPUs/Threads" is selected
// (SpielOptionen::MehrereThreads follows the option through OptionenUebernehmen, which
// chooses the search again), and the worker-count spin edit sets the number of workers in
// use between searches. Closing the window stops and joins every worker once a running
// search has returned, so no worker outlives the window.
#include <QLabel>

#include "app/search_display.h"
#include "app/step_liste_page.h"
#include "app/zarke_form.h"
#include "game/spiel.h"
#include "parallel/parallel_search.h"

namespace orvane {

void ZarkeForm::ParallelEinrichten() {
    // 0 with fewer than two processors: the thread option is then fixed and disabled.
    const int arbeiter = Optionsseite->CPUsEinrichten(Prozessoren);
    if (arbeiter < 2 || parallel_) return;
    parallel_ = std::make_unique<ParalleleSuchMaschine>(*engine_, arbeiter);
    ParalleleSuchMaschine& m = *parallel_;
    m.pool.SetzeHTThreadAnzahl(Optionsseite->ArbeiterAnzahl);

    // The first wait for a worker's lock in a collection round shows as "|".
    QLabel* prgr = Spielseite->PrgrLab;
    m.koordinator.Strich = [prgr] { prgr->setText(prgr->text() + QLatin1Char('|')); };
    anzeige_->ArbeiterZuege = [&m] { return uint64_t(m.pool.GenZuegeSumme()); };
    Schrittliste->Verbinden(&m.koordinator.StepListeText, &m.koordinator.Liste().Ebenen);

    // The worker count is read only between searches; the spin edit ignores changes while
    // a search runs.
    connect(Optionsseite, &OptionsPage::OptionGeaendert, this, [this] {
        if (parallel_ && !engine_->SucheLaeuft)
            parallel_->pool.SetzeHTThreadAnzahl(Optionsseite->ArbeiterAnzahl);
    });
}

void ZarkeForm::ParallelBeenden() {
    if (!parallel_) return;
    // Nobody may reach the coordinator, its counters or its tree any more.
    if (&spiel_->Suchverfahren() == &parallel_->koordinator) spiel_->Verfahren = nullptr;
    anzeige_->ArbeiterZuege = nullptr;
    Schrittliste->Verbinden(nullptr, nullptr);
    parallel_.reset(); // stops and joins every worker
}

} // namespace orvane
