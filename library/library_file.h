// Library files (*.bib): the 19 segments as a raw little-endian image behind the
// 20-byte header, usually packed (library/compression.h).
//
// Unpacked stream: header with stamp 0x58254958, then per segment 0..18: BibAktiv (1),
// BibCnt (4), BibTiefe (4) and BibCnt entry images of 472 bytes: 0 the 448-byte move
// image, 448 BibVon, 452 BibBis, 456 BibDenkTiefe, 460 BibVirtuellAb, 464
// BibZuBerechnen, 465 BibBerechnet, 466 ZuLoeschen (0 in files), 467 Frei, 468 rSC,
// 469..471 padding (zero, ignored). Nothing follows the last segment.
//
// Reading never touches the target until the whole file has been checked and parsed,
// so every failure leaves the library in memory as it was.
#pragma once

#include <optional>
#include <string>

#include "core/reporter.h"
#include "library/stream_header.h"
#include "library/types.h"

namespace orvane {

constexpr std::size_t kEintragBildGroesse = 472;

// What the library page shows of a file; implemented by the window (no-op by default).
class BibAnzeige {
  public:
    virtual ~BibAnzeige() = default;
    // The read BibTiefe and BibAktiv of segments 0 to 17 go to the page's spin edits
    // and check boxes, whichever library was read.
    virtual void SegmentEinstellungenZeigen(const TBibSegmente& /*segmente*/) {}
    virtual void AktualisiereBibGrid() {}
};

// The unpacked library stream of the segments, header included.
Strom SchreibeBibStrom(const TBibSegmente& seg);

// Parses an unpacked library stream whose header has been checked. On failure throws
// FormatFehler with the German message ("Bibliotheksdatei beschädigt - 4 chFit", ...).
// Counts are checked against the bytes present before any entry memory is taken.
void LeseBibStrom(const Strom& m, TBibSegmente& ziel);

// Reads a library file (or the given stream instead, when strom is set) into ziel.
// Gives the error code (0 on success) and reports its messages; ziel changes only on
// success.
uint8_t LadeBibliothek(const std::string& pfad, Strom* strom, TBibSegmente& ziel,
                       Reporter& meldungen, BibAnzeige* anzeige = nullptr);

// Writes the segments packed to the path, atomically. Reports failures by message and
// answers whether the file was written.
bool SpeichereBibliothek(const std::string& pfad, const TBibSegmente& seg, Reporter& meldungen);

} // namespace orvane
