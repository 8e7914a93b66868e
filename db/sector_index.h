// Where a position of the moving phase lives in the database: its sector and its index.
//
// A sector holds every position with a stones of the side to move ("z") and b stones of
// the other side ("s"), both done placing. The board has 16 symmetries (four quarter
// turns, the mirror, the exchange of the outer and the inner ring); positions that one
// of them maps onto each other share a value, so a sector keeps one of them only.
//
// The index: the z stones are brought to the smallest of their 16 images (the
// "class" of z, numbered in increasing order of its mask), the s stones by the same
// symmetry; where several symmetries give that smallest z (a z with symmetries of its
// own), the one that also gives the smallest s index is taken. The s stones are then
// written over the 24 − a points z leaves free and numbered among the sets of b of them
// (colex order, i.e. increasing masks). index = class · C(24 − a, b) + s index.
// A few indices (those of a symmetric z whose s is not the smallest of its images) are
// never used; IstKanonisch tells them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/topology.h"

namespace orvane::db {

// The byte tables of the index (about 100 KB, built at start).
struct IndexTafeln {
    // Per symmetry and ring byte: the byte's points mapped, as a board mask.
    std::array<std::array<std::array<uint32_t, 256>, 3>, 16> sym;
    // A byte's share of the colex rank: the sum of C(8·byte + j, i + 1) over its points j,
    // i counting the points below (those of the lower bytes, the row, and its own).
    std::array<std::array<std::array<uint32_t, 256>, 10>, 3> rang;
    // Compressing and spreading within a byte by a byte mask (pext / pdep).
    std::array<std::array<uint8_t, 256>, 256> komp, aus;
    IndexTafeln();
};
extern const IndexTafeln kIndexTafeln;

constexpr int kMinSteine = 3;
constexpr int kMaxSteine = 9;
constexpr int kSymmetrien = 16;

// Symmetry k (0..15) applied to a set of points: bits 0-1 quarter turns, bit 2 the
// mirror (before the turns), bit 3 the exchange of the rings.
inline Bitboard Abbilden(int k, Bitboard m) {
    const auto& t = kIndexTafeln.sym[std::size_t(k)];
    return Bitboard(t[0][m & 0xFF] | t[1][(m >> 8) & 0xFF] | t[2][(m >> 16) & 0xFF]);
}

// Colex rank of a set of up to 9 points among the sets of as many points (0-based).
inline uint32_t MengenRang(Bitboard m) {
    const uint32_t b0 = m & 0xFF, b1 = (m >> 8) & 0xFF, b2 = (m >> 16) & 0xFF;
    const int n0 = std::popcount(b0), n1 = std::min(9, n0 + std::popcount(b1));
    return kIndexTafeln.rang[0][0][b0] + kIndexTafeln.rang[1][std::size_t(n0)][b1] +
           kIndexTafeln.rang[2][std::size_t(n1)][b2];
}

// The points of s written over the points of `frei` only (bit j: the j-th point of frei),
// and back.
inline Bitboard Komprimieren(Bitboard s, Bitboard frei) {
    const auto& k = kIndexTafeln.komp;
    const uint32_t f0 = frei & 0xFF, f1 = (frei >> 8) & 0xFF, f2 = (frei >> 16) & 0xFF;
    const int n0 = std::popcount(f0), n1 = n0 + std::popcount(f1);
    return Bitboard(uint32_t(k[f0][s & 0xFF]) | uint32_t(k[f1][(s >> 8) & 0xFF]) << n0 |
                    uint32_t(k[f2][(s >> 16) & 0xFF]) << n1);
}
inline Bitboard Ausbreiten(Bitboard bits, Bitboard frei) {
    const auto& a = kIndexTafeln.aus;
    const uint32_t f0 = frei & 0xFF, f1 = (frei >> 8) & 0xFF, f2 = (frei >> 16) & 0xFF;
    const int n0 = std::popcount(f0), n1 = n0 + std::popcount(f1);
    const uint32_t u = uint32_t(bits);
    return Bitboard(uint32_t(a[f0][u & 0xFF]) | uint32_t(a[f1][(u >> n0) & 0xFF]) << 8 |
                    uint32_t(a[f2][(u >> n1) & 0xFF]) << 16);
}
// Binomial coefficient C(n, k) for n ≤ 24.
uint64_t Binom(int n, int k);

class SektorIndex {
  public:
    // The index of a stones to move against b (each 3 to 9). Built once per process
    // and shared (Von); a few megabytes at most.
    static const SektorIndex& Von(int a, int b);

    int A() const { return a_; }
    int B() const { return b_; }
    uint64_t Anzahl() const { return uint64_t(zKlassen_.size()) * breite_; }
    uint64_t Breite() const { return breite_; }
    std::size_t Klassen() const { return zKlassen_.size(); }
    Bitboard KlasseZ(std::size_t k) const { return zKlassen_[k]; }
    bool KlasseSymmetrisch(std::size_t k) const { return stab_[k] != 1; }

    // z (a stones, to move) and s (b stones) must be disjoint sets of those sizes.
    uint64_t Index(Bitboard z, Bitboard s) const { return IndexMit(Zerlegen(z), s); }

    // The part of the index that depends on z alone, for many s with the same z.
    struct ZTeil {
        uint32_t klasse;
        int symmetrie;
        Bitboard frei;   // the points z's class leaves free
        uint32_t halten; // the other symmetries that keep the class
    };
    ZTeil Zerlegen(Bitboard z) const {
        const uint32_t info = zInfo_[MengenRang(z)];
        const uint32_t klasse = info >> 4;
        return {klasse, int(info & 0xF), ~zKlassen_[klasse] & kBrettMaske,
                uint32_t(stab_[klasse]) & ~1u};
    }
    uint64_t IndexMit(const ZTeil& t, Bitboard s) const {
        const Bitboard s0 = Abbilden(t.symmetrie, s);
        uint32_t rang = MengenRang(Komprimieren(s0, t.frei));
        // A z with symmetries of its own: the smallest s index among them.
        for (uint32_t st = t.halten; st; st &= st - 1) {
            const uint32_t r = MengenRang(Komprimieren(Abbilden(std::countr_zero(st), s0), t.frei));
            if (r < rang) rang = r;
        }
        return uint64_t(t.klasse) * breite_ + rang;
    }
    // The stored representative of index i.
    void Stellung(uint64_t i, Bitboard& z, Bitboard& s) const;
    // s of index i of class k (faster when the caller walks a class).
    Bitboard SVon(Bitboard z, uint64_t sRang) const {
        return Ausbreiten(sMengen_[sRang], ~z & kBrettMaske);
    }
    // False for the few unused indices (see above).
    bool IstKanonisch(uint64_t i) const;

  private:
    SektorIndex(int a, int b);
    struct ZTabelle; // per count of z stones, shared by the sectors with that count
    static const ZTabelle& ZVon(int a);

    int a_, b_;
    uint64_t breite_;
    const std::vector<Bitboard>& zKlassen_;
    const std::vector<uint16_t>& stab_;  // per class: the symmetries that keep z (bit k)
    const std::vector<uint32_t>& zInfo_; // per colex rank of any z: class << 4 | symmetry
    std::vector<uint32_t> sMengen_;      // the compressed s sets in rank order
};

} // namespace orvane::db
