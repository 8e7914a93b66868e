/*
 * Builds move text in the mask version, which both record overloads call with their three fields.
 */
#include "core/move_notation.h"

namespace orvane {

std::string ZugNotation(Bitboard von, Bitboard nach, Bitboard entf) {
    // Returns before the removal is looked at, so entf is dropped when both points are empty.
    if (von == 0 && nach == 0) return "---";
    std::string t;
    if (von != 0) {
        t += Notation(von);
        t += '-';
    }
    t += Notation(nach);
    if (entf != 0) {
        t += 'x';
        t += Notation(entf);
    }
    return t;
}

std::string ZugNotation(const TZug& zug) {
    return ZugNotation(zug.VonPosition, zug.NachPosition, zug.EntfStein);
}

std::string ZugNotation(const TSmartZug& zug) {
    return ZugNotation(zug.VonPosition, zug.NachPosition, zug.EntfStein);
}

} // namespace orvane
