// One call of the coordinator's HTSuche: its parameters and run state, shared by the
// files of the coordinator (parallel/coordinator.cpp, dispatch.cpp, backup.cpp).
#pragma once

#include <chrono>

#include "core/types.h"
#include "parallel/coordinator.h"

namespace orvane {

struct HTKoordinator::Lauf {
    int Tiefe = 0;
    TZug VorZug{};
    int ZugNummer = 0;
    TFarbe Farbe = TFarbe::clWeiss;
    bool OhneAnzeige = false;
    bool Stumm = false;
    bool Zeitvorgabe = false;
    bool VolleTiefe = false;

    int E = 0; // ListenTiefe: the cell level
    int T = 0; // depth of the current iteration
    std::chrono::steady_clock::time_point HTZugStart{};
    std::chrono::steady_clock::time_point HTZugEnde{};
    std::chrono::steady_clock::time_point letzterTakt{};

    // Dispatch state.
    bool imVerteilen = false;
    int ZellenZeiger = 0;
    bool AlleVergeben = false;
};

namespace koordination {

using Clock = std::chrono::steady_clock;

inline bool Erzwungen(const TZug& z) {
    return z.Wertung.ZugResGesamt == TZugResZiehend::rsWIN ||
           z.Wertung.ZugResGesamt == TZugResZiehend::rsLOSS;
}

} // namespace koordination
} // namespace orvane
