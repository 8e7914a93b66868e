// The window's choice of search, made again whenever the options change: game control
// thinks with the strong search while "Suchverfahren: stark" is chosen, otherwise with
// the classic search the thread option selects. A search that takes over starts as for a
// new game, so the strong search never plays from a table of another game or set-up.
#include "app/zarke_form.h"
#include "engine/strong/search.h"
#include "game/spiel.h"
#include "parallel/parallel_search.h"

namespace orvane {

SuchVerfahren& ZarkeForm::KlassischeSuche() {
    if (spiel_->Optionen.MehrereThreads && parallel_) return parallel_->koordinator;
    return *engine_;
}

void ZarkeForm::SucheWaehlen() {
    // The choice stands while a search runs; the pages that change it are hidden then.
    if (engine_->SucheLaeuft) return;
    SuchVerfahren* neu = &KlassischeSuche();
    if (spiel_->Optionen.StarkeSuche && stark_) neu = stark_.get();
    if (&spiel_->Suchverfahren() == neu) return;
    spiel_->Verfahren = neu;
    neu->NeuesSpiel();
}

} // namespace orvane
