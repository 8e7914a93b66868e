// Options and weights the engine reads while it searches.
//
// The window fills this struct from its controls when a search starts; the pages that
// hold those controls are hidden while a search runs, so a snapshot is the same as
// reading the controls. Every field starts from the default of its control (the options
// page, the "Balance" page).
#pragma once

#include <array>
#include <cstdint>

namespace orvane {

// Weights and switches of the static evaluation and of the back-up of values.
struct Gewichte {
    double WertPosition = 100;
    double WertMobil = 1500;
    double WertVirtOffen1 = 1500;
    double WertVirtOffen2 = 1000;
    double WertVirtOffen3 = 500;
    double WertRealOffen1 = 3500;
    double WertRealOffen2 = 1500;
    double WertRealOffen3 = 1000;
    double WertZwickzarke = 5000;
    double WertZarkeUnbewacht = 3000;
    double WertZarkeBewacht = 2000;
    double WertZarke = 10000;
    double WertVirtZarke = 2000;
    double WertVirtGewinn = 5000;
    double Schwaechungsfaktor = -0.97; // the field shows 0.97, the weight holds it negated

    bool CBPosition = true;    // "Bewertung vorteilhafter Steinpositionen"
    bool CBMobil = true;       // "Bewertung Mobilität der Steine"
    bool CBMuster = true;      // "Bewertung aktiv" (end evaluation)
    bool CBVirtZarke2 = true;  // "Bildung einer virtuellen Zarke"
    bool CBVirtGewinn2 = true; // "Virtueller Gewinn"
    bool NaherVorteilCB = true; // "Schwächungsfaktor"
};

// A points valuation at most this (material counted) loses against a draw.
constexpr double RemisSchwelle = -20000;

// Thinking time in seconds by item of the time option.
constexpr std::array<int, 7> DenkZeiten = {0, 1, 5, 10, 30, 60, 180};

// First virtual ply by the number of stones both sides have placed at the root.
constexpr std::array<int, 18> VirtuellAbTabelle = {4, 4, 6, 7, 7, 7, 7, 7, 7,
                                                   7, 7, 7, 0, 0, 0, 0, 0, 0};

struct EngineSettings {
    Gewichte gewichte;
    int32_t RemisGrenze = 40;   // half-moves without a mill to a draw; -1 = off
    // "Vollständige Bewertung des 1. Zuges": game control asks its searches for every root
    // move valued with it (SuchGrenzen::AlleZuege); the searches read the request.
    bool CBVoll = false;
    bool CBVirtuell = true;     // "Virtuelle Züge durchführen" (hidden)
    bool CBVirtuellZugAb = false; // use VirtuellSE instead of the table (hidden)
    int32_t VirtuellSE = 6;     // "Virtuell ab Zug:" 2..15 (hidden)
};

// RemisGrenze for an item of the draw option: 0 -> off, 1 -> 40, 2 -> 60, higher -> 100.
constexpr int32_t RemisGrenzeFuerEintrag(int item) {
    return item <= 0 ? -1 : item == 1 ? 40 : item == 2 ? 60 : 100;
}

} // namespace orvane
