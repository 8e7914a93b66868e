#include "engine/benchmark.h"

#include <array>
#include <cmath>
#include <memory>

#include "core/position.h"
#include "core/window_text.h"

namespace orvane {

namespace {

// The signature set. Fixed for good: changing a position or a depth changes the number.
std::array<SignaturStellung, 8> SignaturStellungen() {
    const TFarbe W = TFarbe::clWeiss;
    const TFarbe S = TFarbe::clSchwarz;
    return {{
        // The empty board: placing with virtual plies from ply 4.
        {TZug{}, 1, W, 6},
        // Early placing: white to move can close a1 d1 g1.
        {StellungNachZug(0x000520, 0x00000B, 3, 3, 0), 7, W, 6},
        // Late placing: every black stone stands in a mill, white can close a4 b4 c4.
        {StellungNachZug(0x007007, 0x028088, 7, 7, 0), 15, W, 6},
        // The benchmark position: one stone each still to place.
        {BenchmarkZug(TZug{}), 1, W, 6},
        // Moving: white can close a1 d1 g1 with d2-d1, black has a closed mill.
        {StellungNachZug(0x214070, 0x088A05, 9, 9, 5), 41, W, 7},
        // Black jumping with three stones: white wins at once with g4-g1.
        {StellungNachZug(0x001060, 0x04800B, 9, 9, 12), 51, W, 7},
        // Both jumping: white wins at once with f4-g1.
        {StellungNachZug(0x200050, 0x000803, 9, 9, 20), 61, W, 6},
        // Crowded moving phase: eight stones each, few free points.
        {StellungNachZug(0x00AA55, 0x5500AA, 9, 9, 30), 71, S, 7},
    }};
}

} // namespace

TZug BenchmarkZug(const TZug& StartZug) {
    TZug z = StartZug;
    z.ZugOhneZarke = 0;
    TBrett& b = z.BrettNachZug;
    b.SteineZiehend = 0x889229; // a1 g4 d7 d2 f6 b4 e4 c4
    b.SteineStehend = 0x032CC2; // d1 a7 a4 f2 f4 d6 c3 d3
    b.AlleSteine = 0x8BBEEB;
    b.SpielPhaseZiehend = TSpielPhase::spSetzen;
    b.SpielPhaseStehend = TSpielPhase::spSetzen;
    b.SteineAnzahlZiehend = 8;
    b.SteineAnzahlStehend = 8;
    b.GesetzteSteineZiehend = 8;
    b.GesetzteSteineStehend = 8;
    b.VerloreneSteineZiehend = 0;
    b.VerloreneSteineStehend = 0;
    return z;
}

std::string ScoreText(uint64_t moves, int64_t ms, const std::string& tausender) {
    if (ms == 0) return "Undefined";
    const double v = double(moves) / double(ms) * 1000.0;
    const double p = v / kReferenzZuegeProSek * 100.0;
    std::string text = std::to_string(static_cast<long long>(std::round(p)));
    text += "% (";
    const std::string ziffern = std::to_string(static_cast<unsigned long long>(std::round(v)));
    for (size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) text += tausender;
        text += ziffern[i];
    }
    text += UiText("Benchmark", " Züge/Sek)");
    return text;
}

BenchmarkMessung BenchmarkMessen(Engine& engine, const TZug& StartZug, int Tiefe,
                                 std::chrono::steady_clock::time_point Start,
                                 SuchVerfahren& suche) {
    const TZug zug = BenchmarkZug(StartZug);
    engine.Abbruch = false;
    // The result plies of the game (and the root ply the valuation table was set up from)
    // survive the measurement; a ply is 45 KB, so the copies live on the heap.
    const auto wurzel = std::make_unique<TStep>(engine.Steps[1]);
    const auto memStep = std::make_unique<TStep>(engine.MemStep);
    const auto ergebnisStep = std::make_unique<TStep>(engine.ErgebnisStep);
    const bool ergebnisVorhanden = engine.ErgebnisVorhanden;
    auto zurueck = [&] {
        engine.ErgebnisVorhanden = ergebnisVorhanden;
        engine.ErgebnisStep = *ergebnisStep;
        engine.MemStep = *memStep;
        engine.Steps[1] = *wurzel;
        engine.Abbruch = false;
    };
    try {
        SuchAuftrag auftrag;
        auftrag.Grenzen.Tiefe = Tiefe;
        // The engine is measured as its options are set ("Vollständige Bewertung des 1.
        // Zuges" changes the cut-offs at the root).
        auftrag.Grenzen.AlleZuege = engine.Einstellungen.CBVoll;
        auftrag.Zug = zug;
        auftrag.Stumm = true;
        suche.Suche(auftrag);
    } catch (...) {
        zurueck();
        throw;
    }
    zurueck();
    BenchmarkMessung m;
    m.Zuege = suche.Zuege();
    m.Millisekunden = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - Start)
                          .count();
    return m;
}

uint64_t SignaturLauf(Engine& engine) {
    const EngineSettings einstellungen = engine.Einstellungen;
    const SpielRecord* spielZuege = engine.SpielZuege;
    const bool ergebnisVorhanden = engine.ErgebnisVorhanden;
    const bool keineZuege = engine.KeineZuege;
    engine.Einstellungen = EngineSettings{};
    engine.SpielZuege = nullptr;

    uint64_t summe = 0;
    for (const SignaturStellung& s : SignaturStellungen()) {
        engine.StepRoutine(s.tiefe, s.zug, s.zugNummer, s.farbe, true, false, false);
        summe += engine.GenZuegeZaehler;
    }

    engine.Einstellungen = einstellungen;
    engine.SpielZuege = spielZuege;
    engine.ErgebnisVorhanden = ergebnisVorhanden;
    engine.KeineZuege = keineZuege;
    return summe;
}

} // namespace orvane
