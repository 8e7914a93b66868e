// Games as PGN text in the community notation of Nine Men's Morris.
//
// A PGN file holds one or more games. Each game is a section of tag pairs
// ([Name "Wert"]) followed by the movetext: move numbers ("1.", "1..."), the half-moves
// in the notation of game/legal_moves.h ("d6", "d5-c5", "d6-d5xd7"), and a termination
// marker ("1-0", "0-1", "1/2-1/2" or "*"). The reader also takes what other programs
// write: a removal as its own token after the move ("d6 xd7"), comments in braces and
// after ";", NAGs ("$2") and their short forms ("?", "!?"), variations in parentheses
// (skipped; the main line is the game), CRLF or LF, UTF-8 with or without a byte order
// mark (a text that is not valid UTF-8 is taken as Latin-1).
//
// Reading is split in two: LesePgn checks the text's syntax and gives each game's tags
// and main line; game/pgn_game.h then plays the moves against the rules. Neither uses
// recursion or a depth taken from the input: nesting of variations is a counter, and
// the work is linear in the length of the text.
//
// A game that starts from a set-up position carries [SetUp "1"] and the position in the
// tag FEN, written in the setup form of game/setup_position.h ("W:a1,d1 B:g7 PW:5 PB:4
// T:w").
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/pgn_tags.h"

namespace orvane {

// One half-move of the main line.
struct PgnZug {
    std::string Text; // in the notation, lower case, a separate removal joined ("d6xd7")
    PgnAnmerkung Anmerkung;
    friend bool operator==(const PgnZug&, const PgnZug&) = default;
};

// One game as the text gives it.
struct PgnPartie {
    int Nummer = 1;            // its place in the file, from 1
    std::vector<PgnTag> Tags;  // in the order read; no name twice
    std::vector<PgnZug> Zuege; // the main line
    std::string Ende;          // the termination marker, "" when the text has none
    std::string Vorspann;      // a comment before the first move, "" for none

    // The value of a tag, null when the game has none.
    const std::string* Tag(std::string_view name) const;
};

// A text that cannot be read; what() is the German reason, naming the game, the move and
// the token where there is one.
class PgnFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Largest PGN file or clipboard text that is read.
constexpr std::size_t kMaxPgnGroesse = std::size_t(32) << 20;
// The seven tags every game carries, in the order they are written.
inline constexpr const char* kPgnPflichtTags[] = {"Event", "Site",  "Date",  "Round",
                                                  "White", "Black", "Result"};

// The four results: white wins, black wins, a draw, unknown or going on.
bool IstPgnErgebnis(std::string_view text);

// Reads every game of a text. Throws PgnFehler for a text without a game or with a
// syntax error anywhere (an unknown token, a broken tag, an unclosed comment or
// variation, more than 200 half-moves).
std::vector<PgnPartie> LesePgn(std::string_view text);
// LesePgn of a file; a file that cannot be read or exceeds kMaxPgnGroesse is refused
// with a message naming it.
std::vector<PgnPartie> LesePgnDatei(const std::filesystem::path& datei);

// The text of one game: the seven tags first (with "?" for a missing one and the result
// of Ende when the game has no Result tag), SetUp and FEN next, every other tag in its
// order, then the movetext in lines of at most 79 characters where the tokens allow.
// A non-empty `anmerkungen` is written after the moves' own annotations: entry k - 1 after
// half-move k (its comment after the move's own in the same braces, its NAGs after the
// move's own ones).
std::string SchreibePgn(const PgnPartie& partie, std::span<const PgnAnmerkung> anmerkungen = {});

} // namespace orvane
