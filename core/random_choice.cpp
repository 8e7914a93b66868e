/*
 * Wraps a seeded generator in a callable that maps a candidate count to an index.
 */
#include "core/random_choice.h"

#include <chrono>
#include <memory>
#include <random>

namespace orvane {

namespace {

template <class Generator>
Zufallswahl Wahl(typename Generator::result_type startwert, bool einzelneOhneZiehung) {
    // Copies of the returned callable share this generator, so a draw through one also advances
    // the others.
    auto gen = std::make_shared<Generator>(startwert);
    return [gen, einzelneOhneZiehung](int anzahl) {
        if (einzelneOhneZiehung && anzahl <= 1) return 0;
        // When the shortcut above is off, anzahl must be at least 1, or the range would be empty.
        return std::uniform_int_distribution<int>(0, anzahl - 1)(*gen);
    };
}

} // namespace

Zufallswahl SpielZufall(uint32_t startwert) {
    return Wahl<std::mt19937>(startwert, true);
}

Zufallswahl BauZufall(uint64_t startwert) {
    return Wahl<std::mt19937_64>(startwert, false);
}

uint64_t UhrStartwert() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace orvane
