#include "cli/search_side.h"

#include <algorithm>

namespace orvane::cli {

const char* VerfahrenName(Verfahren v) {
    return v == Verfahren::stark ? "strong" : "classic";
}

SuchSeite::SuchSeite(Engine& engine, const SuchSeitenWahl& wahl) : engine_(engine), wahl_(wahl) {
    if (wahl_.verfahren == Verfahren::stark) {
        stark_ =
            std::make_unique<StarkeSuche>(engine_, std::max(1, wahl_.threads), wahl_.tabelleMB);
        stark_->Einstellungen.gewichte = wahl_.gewichte;
    } else if (wahl_.threads >= 2) {
        parallel_ = std::make_unique<ParalleleSuchMaschine>(engine_, wahl_.threads);
    }
}

void SuchSeite::InSpielEinsetzen(Spiel& spiel) {
    spiel.Optionen.StarkeSuche = stark_ != nullptr;
    spiel.Stark = stark_.get();
    spiel.Optionen.MehrereThreads = parallel_ != nullptr;
    spiel.Parallel = parallel_ ? &parallel_->koordinator : nullptr;
}

void SuchSeite::Suche(int tiefe, bool zeit, const TZug& position, int zugNummer, TFarbe farbe) {
    if (stark_)
        stark_->Suche(tiefe, position, zugNummer, farbe, /*Stumm=*/false, zeit);
    else if (parallel_)
        parallel_->koordinator.HTSuche(tiefe, position, zugNummer, farbe, /*OhneAnzeige=*/false,
                                       /*Stumm=*/false, zeit, /*VolleTiefe=*/false);
    else
        engine_.StepRoutine(tiefe, position, zugNummer, farbe, /*Stumm=*/false, zeit,
                            /*VolleTiefe=*/false);
}

void SuchSeite::NeuesSpiel() {
    if (stark_) stark_->NeuesSpiel();
}

int SuchSeite::ErreichteTiefe() const {
    if (stark_) return stark_->ErreichteTiefe();
    return engine_.ErgebnisVorhanden ? engine_.ErgebnisStep.STStepMax : 0;
}

uint64_t SuchSeite::Knoten() const {
    if (stark_) return std::max<uint64_t>(stark_->Knoten(), engine_.GenZuegeZaehler);
    return GenerierteZuege(engine_, parallel_.get());
}

} // namespace orvane::cli
