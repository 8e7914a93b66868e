// The transposition table of the strong search: positions already searched, shared by
// all of its threads.
//
// Two-entry buckets of 16 bytes each, allocated once when the table is made (its size in
// MB is a setting, 64 by default) and never during a search. An entry is two 64-bit
// words, the packed data and the key XOR the data, each written and read with relaxed
// atomics: a torn entry written by two threads at once no longer matches its key and is
// ignored, so threads share the table without locks.
//
// Values of won or lost positions are stored relative to the node (distance to the
// result from there) and turned back into distances from the root when read.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/strong/rules.h"

namespace orvane {

constexpr int kStarkMatt = 1000000;      // a result at the root itself
constexpr int kStarkMattGrenze = 999000; // beyond this a value is a win or a loss

enum class StarkSchranke : uint8_t { keine = 0, oben = 1, unten = 2, genau = 3 };

struct StarkTabellenEintrag {
    int wert = 0;
    int tiefe = 0;
    StarkSchranke schranke = StarkSchranke::keine;
    StarkZug zug{};
};

class StarkTabelle {
  public:
    explicit StarkTabelle(std::size_t megabytes);
    std::size_t Megabytes() const { return megabytes_; }
    void Leeren();
    // A new search: older entries become the first to be replaced.
    void NeueSuche() { alter_ = (alter_ + 1) & 63; }
    bool Lesen(uint64_t schluessel, int ply, StarkTabellenEintrag& e) const;
    void Schreiben(uint64_t schluessel, int ply, int wert, const StarkZug& zug, int tiefe,
                   StarkSchranke schranke);

  private:
    struct Platz {
        std::atomic<uint64_t> pruef{0};
        std::atomic<uint64_t> daten{0};
    };
    std::size_t megabytes_;
    std::size_t buckets_;
    std::unique_ptr<Platz[]> plaetze_;
    uint32_t alter_ = 0;
};

// Zobrist keys of the stones of each colour, the colour to move, the placed counts and
// the phases (which decide the legal moves together with the stones).
uint64_t StarkSchluessel(const StarkStellung& p);

} // namespace orvane
