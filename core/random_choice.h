// The random choice among equal candidates: equally best moves in a game, the next
// position of a building run. Each draws x uniformly from 0 to anzahl - 1 from its own
// generator, seeded once; the same seed gives the same sequence of choices.
#pragma once

#include <cstdint>
#include <functional>

namespace orvane {

using Zufallswahl = std::function<int(int anzahl)>;

// Game control's choice among equally best moves (32-bit Mersenne twister). A single
// candidate is taken without a draw, so games with the same seed stay alike.
Zufallswahl SpielZufall(uint32_t startwert);

// The building run's order of positions (64-bit Mersenne twister). Every choice draws,
// also from one candidate, so a seeded build gives the same file byte for byte.
Zufallswahl BauZufall(uint64_t startwert);

// A seed from the clock, for runs that need not repeat.
uint64_t UhrStartwert();

} // namespace orvane
