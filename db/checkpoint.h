// The checkpoint of a unit under way: everything the layers need to go on.
//
// Layout (integers little-endian):
//   0  16  "orvane-zwischen\n"
//  16   4  format (1)
//  20   4  draw limit, 0 for off
//  24   1  a, 25: b
//  26   1  1 while the forward step is under way, else 0; 27: its sector (else 0)
//  28   4  the next layer to compute; under the forward step the class of positions
//          of that sector it goes on with (the classes before it are done)
//  32   8  positions of sector 0, 40: of sector 1
//  48   4  the longest distance assigned so far, 52: seconds of work in it
//  56   8  FNV-1a (64 bit) over bytes 0-55 and everything after 64
//  64      the values of sector 0 and 1 (two bytes each), their counters (one byte
//          each), then per distance 0..16384 the number of positions given it (8 bytes)
#pragma once

#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "db/large_pages.h"
#include "db/units.h"
#include "db/value.h"

namespace orvane::db {

struct Zwischenstand {
    // Read and written at random over gigabytes: on large pages.
    std::vector<Roh, GrosseSeiten<Roh>> wert[2];
    std::vector<uint8_t, GrosseSeiten<uint8_t>> zaehler[2];
    std::vector<uint64_t> proSchicht; // kMaxDistanz + 2 entries
    int schicht = 0;
    // The forward step under way: it goes on at class vorwaertsKlasse of sector
    // vorwaertsSektor (-1: the forward step is complete, schicht counts).
    int vorwaertsSektor = -1;
    uint32_t vorwaertsKlasse = 0;
    int hoechste = 0;
    uint32_t sekunden = 0; // the computing time it holds, for the rate of a resumed unit
};

SchreibErgebnis ZwischenstandSchreiben(const std::string& pfad, const Einheit& e, int32_t grenze,
                                       const Zwischenstand& z);
// Reads the checkpoint into z, whose arrays must already have the unit's sizes; false
// (z then undefined, fehler saying why) when it is missing or does not fit.
bool ZwischenstandLaden(const std::string& pfad, const Einheit& e, int32_t grenze, Zwischenstand& z,
                        std::string& fehler);

} // namespace orvane::db
