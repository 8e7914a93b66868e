/*
 * Sets up one side's search and hides which method runs behind the single pointer verfahren_. The
 * constructor chooses it, and searching, starting a new game and entering a Spiel all go through
 * it.
 */
#include "cli/search_side.h"

#include <algorithm>

namespace orvane::cli {

const char* VerfahrenName(Verfahren v) {
    switch (v) {
    case Verfahren::stark:
        return "strong";
    case Verfahren::starkBasis:
        return "strong-base";
    case Verfahren::klassisch:
        break;
    }
    return "classic";
}

SuchSeite::SuchSeite(Engine& engine, const SuchSeitenWahl& wahl)
    : engine_(engine), wahl_(wahl), verfahren_(&engine) {
    // The classic method with fewer than two threads keeps the engine itself, set in the
    // initialiser list; from two threads on, the parallel coordinator replaces it.
    if (wahl_.verfahren != Verfahren::klassisch) {
        stark_ =
            std::make_unique<StarkeSuche>(engine_, std::max(1, wahl_.threads), wahl_.tabelleMB);
        stark_->Einstellungen = wahl_.stark;
        if (!wahl_.datenbank.empty()) {
            wissen_ = std::make_unique<db::DatenbankWissen>(wahl_.datenbank, wahl_.remisGrenze,
                                                            &engine_.reporter);
            // The search gets a bare pointer, so wissen_ must live as long as stark_ uses it.
            stark_->SetzeWissen(wissen_.get());
        }
        verfahren_ = stark_.get();
    } else if (wahl_.threads >= 2) {
        parallel_ = std::make_unique<ParalleleSuchMaschine>(engine_, wahl_.threads);
        verfahren_ = &parallel_->koordinator;
    }
}

void SuchSeite::InSpielEinsetzen(Spiel& spiel) {
    // The game holds only a pointer, so this object has to outlive its use there.
    spiel.Verfahren = verfahren_;
}

void SuchSeite::Suche(const SuchGrenzen& grenzen, const TZug& position, int zugNummer,
                      TFarbe farbe) {
    SuchAuftrag auftrag;
    auftrag.Grenzen = grenzen;
    auftrag.Zug = position;
    auftrag.ZugNummer = zugNummer;
    auftrag.Farbe = farbe;
    verfahren_->Suche(auftrag);
}

void SuchSeite::NeuesSpiel() {
    verfahren_->NeuesSpiel();
}

int SuchSeite::ErreichteTiefe() const {
    // Read from the engine whichever method searched; without a result the depth is 0.
    return engine_.ErgebnisVorhanden ? engine_.Ergebnis.ErreichteTiefe : 0;
}

} // namespace orvane::cli
