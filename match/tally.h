// The score of a match for the search named by --white: games won, drawn and lost, the
// pairs by their points (the pentanomial model of match/sprt.h), the sequential test
// after every pair, and the games each side lost from a position the database calls won
// or drawn for it.
#pragma once

#include <optional>

#include "match/sprt.h"

namespace orvane {

struct MatchStand {
    int siege = 0;
    int remis = 0;
    int niederlagen = 0;
    Pentanomial paare{};
    int erstePunkte2 = 0;         // of the first game of the current pair, for --white
    std::optional<SprtTest> sprt; // with --sprt
    double llr = 0;
    SprtEntscheidung entscheidung = SprtEntscheidung::offen;
    int verspielt[2] = {0, 0}; // games lost from a won or drawn position, per side

    // Counts game g (from 0) that ended with `punkteWeiss2` half points for white; in odd
    // games the search named by --black plays white. True when the game completed a
    // pair; the test then has its new ratio and decision.
    bool Zaehlen(int g, int punkteWeiss2);

    int Partien() const { return siege + remis + niederlagen; }
    double Punkte() const { return siege + 0.5 * remis; }
    // The mean score per game and its 95 % margin.
    double Anteil() const;
    double Spanne() const;
};

} // namespace orvane
