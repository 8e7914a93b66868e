/*
 * Runs a fixed list of positions through one strong search object and adds up the nodes of each
 * search. The engine's options and game record are replaced for the run and put back after the
 * last search.
 */
#include "engine/strong/benchmark.h"

#include <array>

#include "core/position.h"
#include "engine/benchmark.h"

namespace orvane {

namespace {

// Fixed for good: changing a position or a depth changes the number.
std::array<SignaturStellung, 7> StarkSignaturStellungen() {
    const TFarbe W = TFarbe::clWeiss;
    const TFarbe S = TFarbe::clSchwarz;
    // Each row holds the position, move number, side to move and search depth.
    return {{
        {TZug{}, 1, W, 8},
        {StellungNachZug(0x000520, 0x00000B, 3, 3, 0), 7, W, 9},
        {StellungNachZug(0x007007, 0x028088, 7, 7, 0), 15, W, 10},
        {StellungNachZug(0x214070, 0x088A05, 9, 9, 5), 41, W, 12},
        {StellungNachZug(0x001060, 0x04800B, 9, 9, 12), 51, W, 10},
        {StellungNachZug(0x200050, 0x000803, 9, 9, 20), 61, W, 8},
        {StellungNachZug(0x00AA55, 0x5500AA, 9, 9, 30), 71, S, 12},
    }};
}

} // namespace

uint64_t StarkSignaturLauf(Engine& engine, StarkWissenQuelle& endspiel,
                           const StarkEinstellungen& stark) {
    const EngineSettings einstellungen = engine.Einstellungen;
    const SpielRecord* spielZuege = engine.SpielZuege;
    // Defaults and no game record keep the total independent of the caller's options and game.
    engine.Einstellungen = EngineSettings{};
    engine.SpielZuege = nullptr;
    uint64_t summe = 0;
    {
        StarkeSuche suche(engine, 1, 16);
        suche.Einstellungen = stark;
        suche.SetzeEndspielQuelle(&endspiel);
        for (const SignaturStellung& s : StarkSignaturStellungen()) {
            // Drops what the previous position left in the table, which could otherwise alter this
            // node count.
            suche.NeuesSpiel();
            SuchAuftrag a;
            a.Grenzen.Tiefe = s.tiefe;
            a.Zug = s.zug;
            a.ZugNummer = s.zugNummer;
            a.Farbe = s.farbe;
            a.Stumm = true;
            suche.Suche(a);
            summe += suche.Knoten();
        }
    }
    engine.Einstellungen = einstellungen;
    engine.SpielZuege = spielZuege;
    return summe;
}

} // namespace orvane
