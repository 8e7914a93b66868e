// A unit's file: the values of its positions, checked block by block, read through a
// memory map so that only the pages a reader touches come into memory.
//
// Layout (integers little-endian):
//   0  16  "orvane-datenbank"
//  16   4  format (1)
//  20   4  draw limit in half-moves, 0 for off
//  24   1  stones to move in sector 0 (a), 25: of the other side (b), a ≤ b
//  26   1  bytes per value: 1 (0 draw, 1..127 win in k, 128 + k loss in k) or 2 (see
//          value.h)
//  27   1  0
//  28   4  values per block: a power of two from 1024 to 1048576 (written: 4096)
//  32   8  positions of sector 0 (a to move against b)
//  40   8  positions of sector 1 (b against a), 0 when a = b
//  48   4  the longest distance stored
//  52   4  number of blocks
//  56   8  FNV-1a (64 bit) over bytes 0-55 and the block table
//  64   8 per block: FNV-1a (64 bit) of the block's value bytes
//  then the values of sector 0 by index, then those of sector 1, each value in the given
//  width; the last block may be short.
// A file is used only when every field matches what this program computes for the unit
// and limit and its length is exact; each block is checked against its checksum the first
// time a value of it is read. A damaged block makes the whole unit unusable.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "db/units.h"
#include "db/value.h"

namespace orvane::db {

// Values per block as written: small enough that the first read of a block (which checks
// it) costs a few microseconds, large enough that the table of checksums stays 0.2 % of
// the file.
constexpr uint64_t kBlockWerte = 4096;
constexpr std::size_t kDateiKopf = 64;

// FNV-1a, 64 bit, continued from h.
uint64_t Fnv(const uint8_t* p, std::size_t n, uint64_t h = 0xcbf29ce484222325ULL);

// Value i of values stored as in a unit's file, `breite` bytes each (1 or 2, see above).
inline Roh GespeicherterWert(const uint8_t* werte, int breite, uint64_t i) {
    return breite == 1 ? VonByte(werte[i]) : Roh(werte[2 * i] | werte[2 * i + 1] << 8);
}

class EinheitDatei {
  public:
    // The file of unit e under the limit; nullptr with a German reason in `fehler` (which
    // names the file) when it is missing, of another unit, limit or format, truncated,
    // or its header is damaged.
    static std::unique_ptr<EinheitDatei> Oeffnen(const std::string& pfad, const Einheit& e,
                                                 int32_t grenze, std::string& fehler);
    ~EinheitDatei();
    EinheitDatei(const EinheitDatei&) = delete;
    EinheitDatei& operator=(const EinheitDatei&) = delete;

    // The value of index i of sector t; false when its block is damaged (the unit is
    // unusable from then on, Fehler() says why).
    bool Lesen(int t, uint64_t i, Roh& v) const;
    // Checks every block; false with Fehler() on the first damaged one.
    bool AllesPruefen() const;
    // The values of sector t in index order, Breite() bytes each as in the file, once
    // every block they lie in is checked; false with Fehler() for a damaged block.
    bool SektorWerte(int t, std::span<const uint8_t>& werte) const;
    bool Beschaedigt() const { return beschaedigt_.load(std::memory_order_acquire); }
    std::string Fehler() const;
    const std::string& Pfad() const { return pfad_; }
    int Breite() const { return breite_; }
    int LaengsterWeg() const { return laengster_; }
    uint64_t Bytes() const { return laenge_; }

  private:
    EinheitDatei() = default;
    bool BlockPruefen(uint64_t block) const;

    std::string pfad_;
    const uint8_t* daten_ = nullptr; // the whole file, mapped
    uint64_t laenge_ = 0;
    int breite_ = 1;
    int laengster_ = 0;
    int32_t grenze_ = 0;
    uint64_t sektor0_ = 0, werte_ = 0, bloecke_ = 0, blockWerte_ = kBlockWerte;
    mutable std::unique_ptr<std::atomic<uint64_t>[]> geprueft_; // one bit per block
    mutable std::atomic<bool> beschaedigt_{false};
};

// Writes the values of a unit (sector 0, then sector 1) under the limit atomically. The
// width is one byte when every distance fits, else two.
SchreibErgebnis EinheitSchreiben(const std::string& pfad, const Einheit& e, int32_t grenze,
                                 std::span<const Roh> sektor0, std::span<const Roh> sektor1);

} // namespace orvane::db
