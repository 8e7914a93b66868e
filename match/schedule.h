// The order of a match's games, handed out to the places that play them.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/reporter.h"

namespace orvane {

// The games of a match in order: game g (from 0) starts from the opening of pair g / 2,
// with the colours exchanged in the second game of a pair; each gets its own seed for
// the choice among equally good moves. Handed out to the places under a lock, in the
// order a match on one place plays them, so the seed gives the same games either way.
// Games already in the journal (`erledigt`) are not handed out, but their openings and
// seeds are drawn all the same, so that every other game gets what it gets in a match
// that was never stopped.
class Spielplan {
  public:
    struct Auftrag {
        int nummer;
        std::string eroeffnung;
        uint32_t startwert;
    };

    Spielplan(uint32_t startwert, std::vector<std::string> eroeffnungen, int partien,
              std::vector<bool> erledigt, Reporter& reporter)
        : gen_(startwert), eroeffnungen_(std::move(eroeffnungen)), partien_(partien),
          erledigt_(std::move(erledigt)), reporter_(reporter) {}

    // The next game to play, or nothing when all are handed out or the plan has ended.
    std::optional<Auftrag> Naechster();
    // No further games are handed out.
    void Beenden();

  private:
    std::mutex mutex_;
    std::mt19937 gen_;
    std::vector<std::string> eroeffnungen_;
    int partien_;
    std::vector<bool> erledigt_;
    Reporter& reporter_;
    int naechste_ = 0;
    std::string eroeffnung_;
    bool ende_ = false;
};

} // namespace orvane
