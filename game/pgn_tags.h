// The tags of a game that came in as PGN, kept with the game so that an export writes
// them back.
#pragma once

#include <string>
#include <vector>

namespace orvane {

// What is written after a half-move: a comment ("{...}") and numeric annotation glyphs
// ("$2" mistake, "$4" blunder, ...). Empty means nothing is written.
struct PgnAnmerkung {
    std::string Kommentar;
    std::vector<int> Nags; // 0 .. 255
    bool Leer() const { return Kommentar.empty() && Nags.empty(); }
    friend bool operator==(const PgnAnmerkung&, const PgnAnmerkung&) = default;
};

struct PgnTag {
    std::string Name;
    std::string Wert;
    friend bool operator==(const PgnTag&, const PgnTag&) = default;
};

// Where the game in memory came from when it was imported: its tags in the order read
// (SetUp and FEN apart: the position tag as written, kept for the start position it
// describes), the notation of the imported half-moves with what the text wrote after each
// (comments and NAGs), and a comment before the first move. The Result tag is written back
// only while the record still holds exactly these moves, and a half-move's annotation while
// the record still begins with the imported moves up to it (taking back later moves keeps
// it); a new game, a loaded game or an analysis start clears it all.
struct PgnHerkunft {
    std::vector<PgnTag> Tags;
    std::string Fen; // the FEN tag of a game that starts from a set-up position
    std::vector<std::string> Zuege;
    std::vector<PgnAnmerkung> Anmerkungen; // entry k - 1 after half-move k
    std::string Vorspann;                  // the comment before the first move
    bool Leer() const { return Tags.empty() && Fen.empty() && Zuege.empty() && Vorspann.empty(); }
};

} // namespace orvane
