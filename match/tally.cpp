/*
 * Keeps the running score from the view of one engine, whichever colour it plays, and feeds
 * completed pairs to the sequential test. Games must arrive in order, because the first result of
 * a pair is held until the second comes.
 */
#include "match/tally.h"

#include <cmath>

namespace orvane {

bool MatchStand::Zaehlen(int g, int punkteWeiss2) {
    const bool getauscht = g % 2 == 1;
    // Points of the engine named by --white, twice.
    const int p2 = getauscht ? 2 - punkteWeiss2 : punkteWeiss2;
    if (p2 == 2)
        ++siege;
    else if (p2 == 1)
        ++remis;
    else
        ++niederlagen;
    if (!getauscht) {
        erstePunkte2 = p2;
        return false;
    }
    // A draw (1) followed by a win (2) lands in bin 3.
    ++paare[std::size_t(erstePunkte2 + p2)];
    if (sprt) {
        llr = sprt->LLR(paare);
        entscheidung = sprt->Entscheidung(llr);
    }
    return true;
}

double MatchStand::Anteil() const {
    return Punkte() / Partien();
}

// Treats games as independent, whereas EloAusPaaren works from the spread of pairs. Needs at least
// one counted game.
double MatchStand::Spanne() const {
    const int n = Partien();
    const double anteil = Anteil();
    const double varianz =
        (siege * (1 - anteil) * (1 - anteil) + remis * (0.5 - anteil) * (0.5 - anteil) +
         niederlagen * anteil * anteil) /
        n;
    return 1.96 * std::sqrt(varianz / n);
}

} // namespace orvane
