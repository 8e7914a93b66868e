/*
 * Turns a search's limits into its time and node budget: ZeitBudget picks a single time source,
 * and the two helpers turn a clock or a fixed move time into whole milliseconds, clamped to a
 * positive range.
 */
#include "engine/time_budget.h"

#include <algorithm>
#include <limits>

namespace orvane {

namespace {
constexpr int64_t kMaxMs = std::numeric_limits<int32_t>::max();
}

int64_t UhrAnteilMs(int64_t uhrMs, int64_t zuwachsMs, int64_t zuegeBisKontrolle) {
    const int64_t rest = std::max<int64_t>(uhrMs, 0);
    const int64_t teile = zuegeBisKontrolle > 0 ? zuegeBisKontrolle + 1 : 30;
    int64_t ms = rest / teile + zuwachsMs * 3 / 4;
    // The 20 ms come off after the halving, so a clock at or below zero reaches -20 and is lifted
    // to 10. With 60000 ms, increment 1000 and no control: 2000 + 750 - 20 = 2730.
    ms = std::min(ms, rest / 2) - 20;
    return std::clamp<int64_t>(ms, 10, kMaxMs);
}

int64_t ZugzeitOhneReserveMs(int64_t zugzeitMs) {
    const int64_t reserve = std::clamp<int64_t>(zugzeitMs / 20, 2, 50);
    return std::clamp<int64_t>(zugzeitMs - reserve, 1, kMaxMs);
}

SuchBudget ZeitBudget(const SuchGrenzen& g) {
    SuchBudget b;
    b.Knoten = g.Knoten;
    if (g.Endlos) return b;
    // Presence counts, not the value: a given 0 still yields a fixed budget of 1 ms.
    if (g.ZugzeitMs) {
        b.Zeitvorgabe = true;
        b.Fest = true;
        b.Dauer = std::chrono::milliseconds(ZugzeitOhneReserveMs(*g.ZugzeitMs));
    } else if (g.UhrMs) {
        b.Zeitvorgabe = true;
        b.Dauer =
            std::chrono::milliseconds(UhrAnteilMs(*g.UhrMs, g.ZuwachsMs, g.ZuegeBisKontrolle));
    } else if (g.DenkzeitMs > 0) {
        b.Zeitvorgabe = true;
        b.Dauer = std::chrono::milliseconds(std::min(g.DenkzeitMs, kMaxMs));
    }
    return b;
}

} // namespace orvane
