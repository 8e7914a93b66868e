// The tags of a game that came in as PGN, kept with the game so that an export writes
// them back.
#pragma once

#include <string>
#include <vector>

namespace orvane {

struct PgnTag {
    std::string Name;
    std::string Wert;
    friend bool operator==(const PgnTag&, const PgnTag&) = default;
};

// Where the game in memory came from when it was imported: its tags in the order read
// (SetUp and FEN apart: the position tag as written, kept for the start position it
// describes) and the notation of the imported half-moves. The Result tag is written back only while
// the record still holds exactly these moves; a new game, a loaded game or an analysis start clears
// it.
struct PgnHerkunft {
    std::vector<PgnTag> Tags;
    std::string Fen; // the FEN tag of a game that starts from a set-up position
    std::vector<std::string> Zuege;
    bool Leer() const { return Tags.empty() && Fen.empty() && Zuege.empty(); }
};

} // namespace orvane
