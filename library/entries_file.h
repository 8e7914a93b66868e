// Entries files (*.sbib): calculated positions outside a library, one record per
// position with the move that leads to it and the valued moves a search gave it.
//
// The file is a packed stream (library/compression.h). Unpacked: the 20-byte header with
// stamp 0x24763598, then from offset 20 to the end records of this form, little-endian:
//   0 marker 0x24763598, 4 the 448-byte move image whose BrettNachZug is the calculated
//   position, 452 VirtuellAb, 456 STDenkTiefe, 460 n, 464 n move images, best first.
// A record holds at most 100 moves, the capacity of a search ply.
//
// Importing offers every record to AddBibi, so a library takes over exactly the results
// its own building run would have stored; everything else is skipped. The whole file is
// checked before the first record is imported, so a damaged file changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/stream_header.h"

namespace orvane {

// The open dialog of the import.
constexpr const char* kSBibFilter = "Bibliothek|*.sbib";
constexpr const char* kSBibEndung = "*.sbib";

struct SBibEintrag {
    TZug Stellung{};         // BrettNachZug is the calculated position
    int32_t VirtuellAb = 0;  // of the calculation
    int32_t STDenkTiefe = 0; // depth of the calculation
    std::vector<TZug> Zuege; // best first, at most kMaxZuege
};

// Checks an unpacked entries stream: the header (codes 1, 2, 4, 5), then record by record
// the marker (3) and whether each item fits into the bytes that remain (7). A record whose
// n lies outside 0..100 or whose move images hold impossible field values (a Boolean byte
// of 2, a point beyond 24) is damaged too: code 8, and `grund` says which record and why.
bool PruefeSBib(const Strom& m, uint8_t& code, std::string* grund = nullptr);

// Parses a checked-or-not unpacked stream into records; the same checks and codes as
// PruefeSBib. `aus` is filled only on success.
bool LeseSBibStrom(const Strom& m, std::vector<SBibEintrag>& aus, uint8_t& code,
                   std::string* grund = nullptr);

// What an import did with the records of a file. The counts are filled by LeseSBibEin.
struct SBibBericht {
    // When set, records whose position lies in another segment are skipped (a shard of
    // another segment) and counted in AnderesSegment.
    std::optional<int> NurSegment;
    int Uebernommen = 0;    // the library took the result over
    int NichtTiefer = 0;    // the position is calculated at least as deep already
    int NichtGehalten = 0;  // no canonical rC entry for the position (another library?)
    int AnderesSegment = 0; // outside NurSegment
};

// Imports an entries file (or the given stream instead, when strom is set) into the
// library: code 9 for a missing or unreadable file, the unpacking's codes, PruefeSBib's
// codes, else 0 after every record was offered to AddBibi. Refreshes the grid after an
// import. Errors of AddBibi (BibFehler) end the import and propagate; records imported
// before stay. `bericht` (may be null) selects a segment and receives the counts.
uint8_t LeseSBibEin(Bibliothek& bib, const std::string& pfad, Strom* strom = nullptr,
                    BibAnzeige* anzeige = nullptr, std::string* grund = nullptr,
                    SBibBericht* bericht = nullptr);

// The unpacked entries stream of the records, header included. Records with more than
// kMaxZuege moves are cut to that many.
Strom SBibStrom(const std::vector<SBibEintrag>& eintraege);

// Writes the records packed to the path, atomically. False when the file could not be
// written (the previous file at the path is then as it was).
bool SpeichereSBib(const std::string& pfad, const std::vector<SBibEintrag>& eintraege);

// What the import reports for a non-zero code: "Fehler beim Einlesen der SBib-Datei. "
// followed by the code's text.
std::string SBibFehlerMeldung(uint8_t code);

// SBibButClick after its open dialog (filter kSBibFilter, default extension kSBibEndung,
// first folder the program's folder) was confirmed with `pfad`: imports the file and
// answers the message to show in an information box, empty on success. BibFehler of
// AddBibi propagates to the caller's error box.
std::string SBibEinlesen(Bibliothek& bib, const std::string& pfad, BibAnzeige* anzeige);

} // namespace orvane
