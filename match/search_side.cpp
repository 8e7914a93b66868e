/*
 * Ties one search to its settings and optional database and passes work on to it. The constructor
 * settles the choice; after that, searches and new games go through verfahren_, while the depth
 * reached is read from the engine's result.
 */
#include "match/search_side.h"

namespace orvane {

const char* VerfahrenName(Verfahren v) {
    switch (v) {
    case Verfahren::stark:
        return "strong";
    case Verfahren::starkBasis:
        return "strong-base";
    case Verfahren::klassisch:
        break;
    }
    // Reached by klassisch, and also by a value outside the enumeration.
    return "classic";
}

SuchSeite::SuchSeite(Engine& engine, const SuchSeitenWahl& wahl)
    : engine_(engine), wahl_(wahl),
      suche_(engine, wahl.verfahren != Verfahren::klassisch, wahl.threads, wahl.tabelleMB),
      verfahren_(&suche_.Verfahren()) {
    // Null for the classic search, so weights and database have no effect there.
    if (StarkeSuche* stark = suche_.Stark()) {
        stark->Einstellungen = wahl_.stark;
        if (!wahl_.datenbank.empty()) {
            wissen_ = std::make_unique<db::DatenbankWissen>(wahl_.datenbank, wahl_.remisGrenze,
                                                            &engine_.reporter);
            stark->SetzeWissen(wissen_.get());
        }
    }
}

void SuchSeite::InSpielEinsetzen(Spiel& spiel) {
    // The game gets a pointer to a search owned here, so this object must outlive its use.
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
    // Without a result the depth counts as 0.
    return engine_.ErgebnisVorhanden ? engine_.Ergebnis.ErreichteTiefe : 0;
}

} // namespace orvane
