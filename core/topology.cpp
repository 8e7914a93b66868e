/*
 * Finds closed mills and converts points and moves to and from text.
 */
#include "core/topology.h"

namespace orvane {

namespace {
// Notation by point number - 1.
constexpr std::array<const char*, kPunkte> kNotation = {
    "a1", "d1", "g1", "g4", "g7", "d7", "a7", "a4", // outer ring
    "b2", "d2", "f2", "f4", "f6", "d6", "b6", "b4", // middle ring
    "c3", "d3", "e3", "e4", "e5", "d5", "c5", "c4", // inner ring
};
} // namespace

Bitboard GeschlosseneZarkenMaske(Bitboard steine) {
    Bitboard r = 0;
    for (Bitboard z : kZarken)
        if ((steine & z) == z) r |= z;
    return r;
}

std::string Notation(Bitboard m) {
    if (m == 0) return "---";
    if (!IstEinPunkt(m)) return "";
    return kNotation[PunktNummer(m) - 1];
}

Bitboard MaskeAusNotation(const std::string& text) {
    // The match is exact, so "---" also gives 0 and an empty mask survives the round trip through
    // Notation.
    for (int p = 1; p <= kPunkte; ++p)
        if (text == kNotation[p - 1]) return PunktMaske(p);
    return 0;
}

// A placement on d2 that closes a mill and removes a4 gives "--- d2 M:a4".
std::string ZugText(Bitboard von, Bitboard nach, Bitboard entf, bool zarke) {
    std::string s = Notation(von);
    s += ' ';
    s += Notation(nach);
    if (zarke) s += " M";
    if (entf > 0) {
        s += ':';
        s += Notation(entf);
    }
    return s;
}

} // namespace orvane
