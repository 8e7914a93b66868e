// The zero-run packing of library and entries streams.
//
// Library entries are mostly zero bytes. A packed stream keeps the non-zero bytes and
// short zero runs as they are and replaces every run of 8 to 65535 zeros by a 7-byte
// run record; a longer run becomes several records, each starting where the previous
// one ended. Layout after the header (stamp 0x46378402, size and checksum of the packed
// stream): at 20 the run count N (64-bit signed), at 28 the N run records in ascending
// order of their start, then the kept bytes. A run record is 1 byte = bits 32..39 of the
// start, 4 bytes = bits 0..31 of the start, 2 bytes = the length, little-endian; the
// start is the offset of the run's first zero in the unpacked stream, which carries its
// own header.
#pragma once

#include <cstdint>

#include "library/stream_header.h"

namespace orvane {

struct TNullBereich {
    uint64_t NachByte; // offset of the run's first zero in the unpacked stream
    uint16_t Cnt;      // length of the run
};

// Largest unpacked stream Dekomprimiere produces. A packed stream of a few hundred
// kilobytes can describe gigabytes of zeros; a library this large could never have been
// written, so anything above it is refused before memory is taken for it.
constexpr uint64_t kMaxEntpackt = uint64_t(1) << 30;

// Packs m in place. Throws std::bad_alloc when memory runs out (m is then unchanged).
void Komprimiere(Strom& m);

// Unpacks m in place. On failure m is unchanged and code holds: 1, 2, 4, 5 for a bad
// header; 7 when the run table or a run record does not fit into the stream, when a
// run starts beyond the data that precedes it, or when the count is negative; 8 when
// runs are out of order or overlap; 10 when the unpacked stream would exceed
// kMaxEntpackt or memory runs out.
bool Dekomprimiere(Strom& m, uint8_t& code, uint64_t grenze = kMaxEntpackt);

} // namespace orvane
