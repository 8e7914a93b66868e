// The sequential probability ratio test of a match, over pairs of games.
//
// A pair is two games from the same opening with the colours exchanged; its result for
// the tested side is 0, ½, 1, 1½ or 2 points, counted in five bins (the pentanomial
// model). Pairs cancel most of what an opening gives one colour, so their scores vary
// less than single games and the test decides sooner.
//
// Hypotheses in logistic Elo: H0 "the tested side is ELO0 stronger", H1 "ELO1 stronger"
// (ELO0 < ELO1), i.e. an expected score per game of s0 or s1. The log-likelihood ratio
// is the generalised one: for each hypothesis the most likely pentanomial distribution
// whose mean is s (p_i = n_i / (N·(1 + λ·(x_i − s))), λ found by bisection), and
//     LLR = Σ n_i · ln(p1_i / p0_i).
// For many pairs it approaches the normal form N·(s1 − s0)(2x̄ − s0 − s1)/(2σ²); unlike
// that form it stays moderate after a few pairs whose spread happens to be small. Empty
// bins count as 0.001 pairs, so that each hypothesis has a distribution.
// The test accepts H1 when LLR >= ln((1 − β) / α) and H0 when LLR <= ln(β / (1 − α)).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// Pairs by points of the tested side in half points: [0] lost both .. [4] won both.
using Pentanomial = std::array<int64_t, 5>;

enum class SprtEntscheidung { offen, H0, H1 };

struct SprtTest {
    double elo0 = 0;
    double elo1 = 5;
    double alpha = 0.05;
    double beta = 0.05;

    double UntereGrenze() const; // ln(β / (1 − α))
    double ObereGrenze() const;  // ln((1 − β) / α)
    double LLR(const Pentanomial& paare) const;
    SprtEntscheidung Entscheidung(double llr) const;
};

// Expected score (0 .. 1) of a side that is `elo` stronger.
double PunkteAusElo(double elo);

// Elo difference and its 95 % margin from the pairs, when the mean score lies strictly
// between 0 and 1.
struct EloSchaetzung {
    double elo = 0;
    double spanne = 0;
};
std::optional<EloSchaetzung> EloAusPaaren(const Pentanomial& paare);

// "ELO0,ELO1" as --sprt takes it; throws Eingabefehler unless ELO0 < ELO1, both within
// ±1000.
SprtTest LeseSprt(const std::string& text);

} // namespace orvane
