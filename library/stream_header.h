// The 20-byte header of library and entries streams, and the error codes of the file
// operations.
//
// Header, little-endian: 0 stamp (32 bit), 4 size of the whole stream including the
// header (64-bit signed), 12 checksum = sum of all bytes from offset 20 to the end as
// unsigned bytes (64-bit unsigned). A stream is a whole file held in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

using Strom = std::vector<uint8_t>;

constexpr std::size_t kVorspannGroesse = 20;
constexpr uint32_t kStempelBibliothek = 0x58254958; // unpacked library stream ("XI%X")
constexpr uint32_t kStempelGepackt = 0x46378402;    // packed stream (library or entries)
constexpr uint32_t kStempelEintraege = 0x24763598;  // unpacked entries stream

// One-byte error codes of the file operations; FehlerText gives the text that callers
// append to their own message.
enum BibFehlerCode : uint8_t {
    fcKein = 0,
    fcNoVorspann = 1, // shorter than the header
    fcStempel = 2,    // not the expected stamp
    fcInnStempel = 3, // wrong record marker inside an entries stream
    fcSize = 4,       // stored size differs from the stream's length
    fcSumme = 5,      // stored checksum differs
    fcRest = 6,       // bytes left after the last expected item
    fcFit = 7,        // an item does not fit into the remaining bytes
    fcExcept = 8,     // an error was raised while reading
    fcLaden = 9,      // file missing or unreadable
    fcMemory = 10,    // not enough memory
};

std::string FehlerText(uint8_t code);

uint64_t Pruefsumme(const Strom& m);

// Checks the header against the stream: code 1 (too short), 2 (stamp differs from
// stempel unless stempel is 0), 4 (size) or 5 (checksum), else 0.
uint8_t PruefeVorspann(const Strom& m, uint32_t stempel);

// Writes the header at offset 0 (the stream must already hold at least 20 bytes).
void SchreibeVorspann(Strom& m, uint32_t stempel, int64_t groesse, uint64_t summe);

// Stamp stored at offset 0 (the stream must hold at least 4 bytes).
uint32_t LeseStempel(const Strom& m);

} // namespace orvane
