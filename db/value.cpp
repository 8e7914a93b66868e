/*
 * Spells draw limits and value kinds as text and maps a value to one comparable number.
 */
#include "db/value.h"

namespace orvane::db {

bool GrenzeErlaubt(int32_t grenze) {
    // Index 0 is kOhneGrenze, so "off" passes too.
    return GrenzeNummer(grenze) >= 0;
}

std::string GrenzeText(int32_t grenze) {
    return grenze == kOhneGrenze ? std::string("off") : std::to_string(grenze);
}

const char* ArtWort(Wert::Art a) {
    switch (a) {
    case Wert::Art::sieg:
        return "win";
    case Wert::Art::niederlage:
        return "loss";
    case Wert::Art::remis:
        return "draw";
    default:
        return "unknown";
    }
}

int64_t Rangfolge(const Wert& w) {
    // A win in 3 gives 1999997, a loss in 3 -1999997; distances up to kMaxDistanz stay clear of
    // the draw's 0, and unknown ranks below such losses.
    switch (w.art) {
    case Wert::Art::sieg:
        return 2000000 - w.distanz;
    case Wert::Art::remis:
        return 0;
    case Wert::Art::niederlage:
        return -2000000 + w.distanz;
    default:
        return -4000000;
    }
}

} // namespace orvane::db
