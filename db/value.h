// A stored value of the database and what it means under the draw limit.
//
// Under a limit of L half-moves without a mill the distance k of a win or a loss is the
// number of half-moves up to and including the mill that converts it (after which the
// count starts anew in the smaller unit), or, for a line that ends by blocking the other
// side, the blocking move and the blocked side's turn: a side without a move has lost in
// 1. A position reached after C half-moves without a mill is decided exactly when
// C + k ≤ L; otherwise the limit draws it first. Positions whose k would exceed L are
// stored as draws.
//
// Without a limit ("off") k is the number of half-moves to the end of the game (a side
// without a move has lost in 0), the winner taking the shortest way, the loser the
// longest, mills and smaller units included.
#pragma once

#include <cstdint>
#include <string>

namespace orvane::db {

// The draw limit: -1 off, else 40, 60 or 100 half-moves without a mill.
constexpr int32_t kOhneGrenze = -1;
inline constexpr int32_t kGrenzen[4] = {kOhneGrenze, 40, 60, 100};
// The place of a limit in kGrenzen, -1 for another number.
constexpr int GrenzeNummer(int32_t grenze) {
    for (int i = 0; i < 4; ++i)
        if (kGrenzen[i] == grenze) return i;
    return -1;
}
bool GrenzeErlaubt(int32_t grenze);
// "off" or the number, as in file names and on the command line.
std::string GrenzeText(int32_t grenze);

// In memory (and in files of two bytes per position): 0 a draw (or not yet known),
// 1..0x3FFF a win in k, 0x8000 | k a loss in k. 0x4000 | e marks, while a unit is
// being built, a position not yet decided whose longest losing mill takes e.
using Roh = uint16_t;
constexpr Roh kVerlustBit = 0x8000;
constexpr Roh kOffenBit = 0x4000;
constexpr Roh kDistanzMaske = 0x3FFF;
constexpr int kMaxDistanz = 0x3FFF;

constexpr bool IstSieg(Roh v) {
    return v != 0 && (v & (kVerlustBit | kOffenBit)) == 0;
}
constexpr bool IstVerlust(Roh v) {
    return (v & kVerlustBit) != 0;
}
constexpr bool IstEntschieden(Roh v) {
    return IstSieg(v) || IstVerlust(v);
}
constexpr int Distanz(Roh v) {
    return v & kDistanzMaske;
}
constexpr Roh Sieg(int k) {
    return Roh(k);
}
constexpr Roh Verlust(int k) {
    return Roh(kVerlustBit | k);
}

// Files of one byte per position: 0 a draw, 1..127 a win in k, 128 + k a loss in k.
constexpr int kMaxByteDistanz = 127;
constexpr uint8_t NachByte(Roh v) {
    return IstSieg(v) ? uint8_t(Distanz(v)) : IstVerlust(v) ? uint8_t(128 + Distanz(v)) : 0;
}
constexpr Roh VonByte(uint8_t b) {
    return b == 0 ? Roh(0) : b < 128 ? Sieg(b) : Verlust(b - 128);
}

// A value for the side to move as a reader sees it.
struct Wert {
    enum class Art : uint8_t { unbekannt, remis, sieg, niederlage };
    Art art = Art::unbekannt;
    int distanz = 0; // half-moves (see above); 0 for a draw
    friend bool operator==(const Wert&, const Wert&) = default;
};

// The stored value seen after `ohneZarke` half-moves without a mill under `grenze`.
inline Wert Deuten(Roh v, int32_t ohneZarke, int32_t grenze) {
    if (!IstEntschieden(v)) return {Wert::Art::remis, 0};
    const int k = Distanz(v);
    if (grenze != kOhneGrenze && ohneZarke + k > grenze) return {Wert::Art::remis, 0};
    return {IstSieg(v) ? Wert::Art::sieg : Wert::Art::niederlage, k};
}

// "win", "draw", "loss" (JSON) and the order of values for the side to move: a higher
// rank is better (a shorter win, a longer loss).
const char* ArtWort(Wert::Art a);
int64_t Rangfolge(const Wert& w);

} // namespace orvane::db
