// The journal of a match (`match --journal FILE`): every finished game is stored as it
// ends, so that a match stopped by a kill, a power cut or the end of a working session
// loses no finished game, and the same command continues where it stopped.
//
// The file is text, one line per record, `key=value` fields separated by tabs (shown
// here as " | "):
//
//   orvane-match-journal 1 | white=strong | black=classic | time=- | depth=2 | ...
//   game=1 | opening=d1 b4 | result=2 | reason=Zarke | plies=37 | moves=d1 b4 ...
//
// The first line names everything that decides the games (MatchKopf, filled by the match
// command); a journal is continued only by a match whose header is the same in every
// field. Each following line is one finished game: its number from 1, the opening as
// used (a backslash, tab, carriage return or line feed in it written as \\, \t, \r, \n),
// the result in half points for white of that game (2, 1, 0), the reason as the match
// prints it, the half-moves and every move in the notation of --moves. Games finish in
// any order with several games at once; each line carries its number.
//
// A line is appended with one write and flushed to disk before the game counts as
// played, so a kill leaves at most a partial last line (no line feed); it is ignored and
// cut off when the journal is continued. Any other line that cannot be read is an error
// naming the file and the line, and the file is left as it is. While a match uses the
// journal it holds an exclusive lock on it, so two matches never write into one journal.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// The most games a match plays, and so the most game lines a journal holds.
constexpr int kMatchMaxPartien = 100000;

struct PartieErgebnis {
    int punkteWeiss2 = 1; // 2 white wins, 1 draw, 0 black wins
    std::string grund;
    int zuege = 0;
    std::string zugfolge; // every move of the game in the --moves notation
};

// A finished game of the match: the opening it started from and how it ended.
struct MatchPartie {
    std::string eroeffnung;
    PartieErgebnis ergebnis;
};

// One field of the header.
struct KopfFeld {
    std::string schluessel;             // in the file: "time"
    std::string wert;                   // in the file: "1000", or "-" when the option is not set
    std::string name;                   // in messages: "--time"
    std::string einheit;                // in messages after the value: " ms", or empty
    std::string ohne = "nicht gesetzt"; // in messages for "-"
};
using MatchKopf = std::vector<KopfFeld>;

// 64-bit FNV-1a of `text`, continuing from `h`.
uint64_t Fnv1a64(const std::string& text, uint64_t h = 0xcbf29ce484222325ULL);

class MatchProtokoll {
  public:
    // Opens the journal at `pfad`, locks it and reads it: the header and every game line,
    // checked; nothing is changed yet, and a missing file is made only by Beginnen. Throws
    // BefehlFehler with code 2 when the file cannot be opened, is used by another match,
    // is no journal or holds a damaged line.
    explicit MatchProtokoll(const std::string& pfad);
    ~MatchProtokoll();
    MatchProtokoll(const MatchProtokoll&) = delete;
    MatchProtokoll& operator=(const MatchProtokoll&) = delete;

    // The value of `schluessel` in the stored header; nothing for a new journal.
    std::optional<std::string> Gespeichert(const std::string& schluessel) const;
    // Checks the stored header against this match's (BefehlFehler with code 2 naming each
    // field that differs and both values) and readies the file for appending: a new
    // journal gets the header, a partial last line is cut off.
    void Beginnen(const MatchKopf& kopf);
    // The games recorded so far by number (from 0).
    const std::map<int, MatchPartie>& Partien() const { return partien_; }
    // Appends game `nummer` (from 0) as one line and flushes it to disk; may be called by
    // several threads. Throws BefehlFehler with code 2 when the line cannot be written;
    // after that nothing more is appended.
    void Anhaengen(int nummer, const MatchPartie& partie);

    const std::string& Pfad() const { return pfad_; }

  private:
    void Oeffnen(int flags);
    void Lesen();
    void KopfLesen(const std::string& zeile);
    void PartieLesen(const std::string& zeile, int zeilenNummer);
    void Schreiben(const std::string& text);

    std::string pfad_;
    int fd_ = -1;
    bool neu_ = true; // no header yet: the file is missing, empty or cut short in its header
    std::vector<std::pair<std::string, std::string>> kopf_; // as stored
    std::map<int, MatchPartie> partien_;
    std::map<int, int> zeileVon_;    // game number -> its line, for the message on a repeat
    long long ganzeZeilenBytes_ = 0; // bytes up to the end of the last complete line
    long long dateiBytes_ = 0;
    std::mutex schreiben_;
    bool defekt_ = false; // a write failed; the file may end in a partial line
};

} // namespace orvane
