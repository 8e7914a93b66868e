// Static evaluation of the strong search, in integer points from the side to move.
//
// It grew out of the step search's evaluation (mobility, open and closed mills, double
// mills) but weighs what decides games between strong players: stones on the board and
// in hand, the mobility of every side that is not jumping (a blockade in the moving
// phase loses the game, so mobility counts from the placing phase on), stones shut in,
// mills the side to move closes next, and the opponent's threats of which only one can
// be parried. The weights are tuned by matches (orvane-cli match), not by taste.
#pragma once

#include <array>
#include <cstdint>

#include "engine/strong/rules.h"

namespace orvane {

struct StarkGewichte {
    int Stein = 1000;           // per stone on the board or still in hand
    int Mobil = 120;            // per stone/empty-neighbour pair
    int Eingesperrt = 60;       // per stone without an empty neighbour
    int Enge = 300;             // times (4 - moves)², a side about to be shut in
    int GegnerBlockiert = 800;  // the opponent, moving, has no move at all
    int ZarkeAmZug = 700;       // the side to move closes a mill with its next move
    int OffeneZarke = 120;      // per open mill (two stones, third point empty)
    int Drohungen = 450;        // the opponent threatens two mills at once
    int ZarkeGeschlossen = 150; // per closed mill whose stone can move out and back
};

// Points for the side to move.
int StarkBewertung(const StarkStellung& p, const StarkGewichte& g);

// The evaluation is linear in its weights: StarkBewertung(p, g) is the sum of each
// weight times its feature, in the order of StarkGewichte. For fitting the weights.
constexpr int kStarkMerkmale = 9;
std::array<int, kStarkMerkmale> StarkMerkmale(const StarkStellung& p);
// The weights in that order, to read and to write.
std::array<int*, kStarkMerkmale> StarkGewichtsFelder(StarkGewichte& g);
extern const char* const kStarkGewichtsNamen[kStarkMerkmale];

// Stone/empty-neighbour pairs of the stones `st` (moves in the moving phase).
int StarkMobilitaet(Bitboard st, Bitboard leer);

} // namespace orvane
