// The search one side of a match or of a protocol session thinks with: the classic step
// search (with N >= 2 threads the parallel search) or the strong search with its own
// table, threads and weights. It is made once and kept for all games of the match or
// session; a new game only clears the table, as an engine does between games.
//
// The choice is made here once; everything after it goes through the search seam
// (engine/search_seam.h), and the result is in the engine's result object
// (engine/search_result.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "db/knowledge.h"
#include "engine/engine.h"
#include "engine/search_seam.h"
#include "engine/strong/search.h"
#include "game/spiel.h"
#include "match/search_choice.h"
#include "parallel/parallel_search.h"

namespace orvane {

// starkBasis: the strong search as it played before its reductions by table and its pass
// while placing (StarkBasisEinstellungen), kept for measuring changes.
enum class Verfahren { klassisch, stark, starkBasis };

// "classic", "strong" or "strong-base", as the options name them.
const char* VerfahrenName(Verfahren v);

struct SuchSeitenWahl {
    Verfahren verfahren = Verfahren::klassisch;
    int threads = 1;                         // with classic: >= 2 the parallel search
    std::size_t tabelleMB = kStarkTabelleMB; // strong only
    StarkEinstellungen stark;                // strong only: weights and search switches
    std::string datenbank;                   // strong only: the database's folder, or none
    int32_t remisGrenze = 40;                // the limit the database is read under
};

class SuchSeite {
  public:
    SuchSeite(Engine& engine, const SuchSeitenWahl& wahl);
    SuchSeite(const SuchSeite&) = delete;
    SuchSeite& operator=(const SuchSeite&) = delete;

    // Lets game control think with this search from now on.
    void InSpielEinsetzen(Spiel& spiel);
    // Searches the position after `position` for `farbe` as game move `zugNummer` within
    // the limits.
    void Suche(const SuchGrenzen& grenzen, const TZug& position, int zugNummer, TFarbe farbe);
    // A new game: the strong search forgets its table.
    void NeuesSpiel();

    // The deepest depth a search by depth takes.
    int MaxTiefe() const { return suche_.Stark() ? kStarkMaxTiefe : kMaxSteps; }
    // The depth of the last published iteration, and the nodes (strong) or generated
    // moves (classic) counted so far.
    int ErreichteTiefe() const;
    uint64_t Knoten() const { return verfahren_->Zuege(); }
    double PunkteJeStein() const { return verfahren_->PunkteJeStein(); }
    const SuchSeitenWahl& Wahl() const { return wahl_; }
    // The database this side plays with, or null.
    const db::DatenbankWissen* Wissen() const { return wissen_.get(); }

  private:
    Engine& engine_;
    SuchSeitenWahl wahl_;
    std::unique_ptr<db::DatenbankWissen> wissen_;
    SuchWahl suche_;           // after the knowledge: the strong search that reads it ends first
    SuchVerfahren* verfahren_; // the chosen search
};

} // namespace orvane
