// Records of the opening library.
//
// The library is a tree kept in 19 segments, one per number of stones both sides have
// placed so far (0 to 18). An entry holds the move that leads to its position; its
// children lie in the next segment in the contiguous index range BibVon..BibBis. In even
// segments White is to move, in odd segments Black.
//
// Roles: an rC entry is a position with the computer to move (calculated by a search,
// its children are all the computer's moves); an rS entry is reached by one of the
// computer's equally best moves and is expanded into all the opponent's replies; an r0
// entry is reached by a computer move that is not among the best and only keeps that
// move and its valuation. Positions are stored once per role and segment under the 16
// board symmetries: one canonical entry (BibZuBerechnen) per class, the others are
// aliases that are never calculated.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/types.h"

namespace orvane {

enum class TrSC : uint8_t { rC, rS, r0 };
constexpr int kRolleAnzahl = 3;

struct TBibZug {
    TZug Zug;              // the move to the entry's position; Wertung from the parent's search
    int32_t BibVon;        // first child in the next segment, -1 if none
    int32_t BibBis;        // last child in the next segment, -1 if none
    int32_t BibDenkTiefe;  // depth of the search that produced the children, 0 if none
    int32_t BibVirtuellAb; // VirtuellAb of that search ply
    bool BibZuBerechnen;   // canonical entry of its position and role
    bool BibBerechnet;     // children present
    bool ZuLoeschen;       // transient mark while deleting; false at all other times
    bool Frei;             // free root: lies in no parent's child range
    TrSC rSC;
};

constexpr int kBibSegmentAnzahl = 19;
constexpr int kBibLetztesSegment = 18; // all stones placed: stored as children only

struct TBibSegm {
    bool BibAktiv = false; // takes part in building
    int32_t BibTiefe = 0;  // minimum search depth when building (2 to 16)
    std::vector<TBibZug> BibZuege;

    int32_t BibCnt() const { return int32_t(BibZuege.size()); }
};

using TBibSegmente = std::array<TBibSegm, kBibSegmentAnzahl>;

// Minimum depths by segment when the program starts and after the library is deleted.
constexpr std::array<int32_t, kBibSegmentAnzahl> BibStandardTiefe = {
    13, 13, 12, 12, 12, 12, 12, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};

// Segment of a position after a move: the stones both sides have placed. Computed wide
// because positions from files are not trusted to hold counts of 0 to 9.
constexpr int64_t BibSegmentVon(const TBrett& b) {
    return int64_t(b.GesetzteSteineZiehend) + int64_t(b.GesetzteSteineStehend);
}

} // namespace orvane
