// The figures of the library page's grid: per segment the number of entries, the
// positions to calculate for either colour of the computer, the memory they take and how
// many positions stand at each depth. The window's grid and orvane-cli show the same
// numbers from here.
//
// Grid rows of the column of segment s:
//   0 entries (BibCnt)                    1 to calculate, computer plays White
//   2 to calculate, opponent plays White  3 memory in MB (BibCnt x 472 / 1048576)
//   4 C = canonical rC entries            5 open ones among them
//   6 C - open                            7 + d canonical rC entries by depth d = 0..16
// "open" is an uncalculated canonical rC entry, or a calculated one below the segment's
// minimum depth while the segment is active. In even segments White is to move, so rows
// 1 and 2 take C and S there and S and C in odd segments.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "library/types.h"

namespace orvane {

constexpr int kBibGridZeilen = 24;
constexpr int kBibGridTiefen = 17; // rows 7..23 for depths 0..16

struct BibSegmentZahlen {
    int32_t Anzahl = 0; // BibCnt
    int32_t C = 0;      // canonical rC entries
    int32_t S = 0;      // canonical rS entries
    int32_t Offen = 0;  // canonical rC entries still to calculate
    // Canonical rC entries: [0] not calculated, [d] calculated at depth d. A calculated
    // entry at a depth outside 1..16 (only a damaged or foreign file holds one) has no
    // row; it still counts in C and, as calculated, in row 6 unless it is open.
    std::array<int32_t, kBibGridTiefen> Tiefe{};
};

// The page's controls above the grid for segments 0 to 17: the "aktiv" boxes and the
// "Mindest Denktiefe" values. A building run and "inaktive Züge löschen" copy them into
// BibAktiv and BibTiefe; the grid counts with them (rows 5 and 6).
constexpr int kBibSpaltenAnzahl = kBibLetztesSegment; // segments with controls
struct BibSeitenEinstellungen {
    std::array<bool, kBibSpaltenAnzahl> Aktiv{};
    std::array<int32_t, kBibSpaltenAnzahl> Tiefe{};

    // As loading a library sets the controls: from BibAktiv and BibTiefe.
    static BibSeitenEinstellungen Aus(const TBibSegmente& seg);
};

using BibGridZahlen = std::array<BibSegmentZahlen, kBibSegmentAnzahl>;

// Counts segment s (0..18) as the page does. aktiv and mindestTiefe are the segment's
// "aktiv" box and "Mindest Denktiefe" value; segment 18 has neither and only its entry
// count is taken.
BibSegmentZahlen ZaehleBibSegment(const TBibSegm& segment, int s, bool aktiv, int32_t mindestTiefe);

// Counts all 19 segments with the page's controls; the one computation behind the grid
// and orvane-cli's "library show".
BibGridZahlen ZaehleBibliothek(const TBibSegmente& seg, const BibSeitenEinstellungen& e);

// Row `zeile` (0..23) of the column of segment s as a number; row 3 in MB, unrounded.
double BibGridWert(const BibSegmentZahlen& z, int s, int zeile);
// Row `zeile` as the page writes it: FormatiereZahl, one decimal in row 3, and the
// suffix " C" or " S" in rows 1 and 2.
std::string BibGridText(const BibSegmentZahlen& z, int s, int zeile);
// Caption of a row in the grid's first column.
std::string BibGridZeilenTitel(int zeile);
// Label above the column of segment s: "Leer Brett" for 0, else "s. Zug".
std::string BibSegmentTitel(int s);

// German number format: 0 gives an empty text; up to 9999999 the number with "." as
// thousands separator and "," before the given number of decimals; above that x / 1000
// the same way followed by " T". Rounds half away from zero.
std::string FormatiereZahl(int nachkomma, double x);

} // namespace orvane
