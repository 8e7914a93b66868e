/*
 * Numbers the positions of a sector and turns numbers back into positions by table lookups. The
 * byte tables fill during static initialisation; class tables and the sectors that refer to them
 * are built on first request, once per process. Building a class table already goes through
 * Abbilden and MengenRang, so no sector may be requested before the byte tables stand.
 */
#include "db/sector_index.h"

#include <array>
#include <bit>
#include <mutex>

#include "core/symmetry.h"

namespace orvane::db {

namespace {

constexpr auto kBinom = [] {
    std::array<std::array<uint64_t, 25>, 25> b{};
    for (int n = 0; n <= 24; ++n) {
        b[std::size_t(n)][0] = 1;
        for (int k = 1; k <= n; ++k)
            b[std::size_t(n)][std::size_t(k)] =
                b[std::size_t(n - 1)][std::size_t(k - 1)] + b[std::size_t(n - 1)][std::size_t(k)];
    }
    return b;
}();

// Every set of k of the first n points in increasing order (rank order).
std::vector<uint32_t> Mengen(int n, int k) {
    std::vector<uint32_t> v;
    v.reserve(std::size_t(kBinom[std::size_t(n)][std::size_t(k)]));
    // With k = 0 the walk would start at mask 0, where c is 0 and the division by it is invalid.
    if (k == 0) {
        v.push_back(0);
        return v;
    }
    const uint64_t ende = uint64_t(1) << n;
    for (uint64_t m = (uint64_t(1) << k) - 1; m < ende;) {
        v.push_back(uint32_t(m));
        // Steps to the next larger mask with as many bits: r carries the lowest run of ones
        // upwards, and the run's remaining bits drop to the bottom. From 0110: c = 2, r = 1000,
        // (1110 >> 2) / 2 = 1, so 1001 follows.
        const uint64_t c = m & (~m + 1), r = m + c;
        m = (((r ^ m) >> 2) / c) | r;
    }
    return v;
}

} // namespace

IndexTafeln::IndexTafeln() : sym{}, rang{}, komp{}, aus{} {
    for (int k = 0; k < 16; ++k)
        for (int b = 0; b < 3; ++b)
            for (int w = 0; w < 256; ++w) {
                Bitboard m = Bitboard(w) << (8 * b);
                if (k & 4) m = Spiegeln(m);
                for (int i = 0; i < (k & 3); ++i)
                    m = Drehen(m);
                if (k & 8) m = RingTausch(m);
                sym[std::size_t(k)][std::size_t(b)][std::size_t(w)] = uint32_t(m);
            }
    for (int b = 0; b < 3; ++b)
        for (int vorher = 0; vorher < 10; ++vorher)
            for (int w = 0; w < 256; ++w) {
                uint64_t r = 0;
                int i = vorher + 1;
                for (int j = 0; j < 8; ++j)
                    if (w >> j & 1) {
                        // The i-th point, counted from 1, adds C(position, i). Points 1 and 3 give
                        // C(1, 1) + C(3, 2) = 4: the masks 0011, 0101, 0110 and 1001 come before
                        // 1010.
                        r += kBinom[std::size_t(8 * b + j)][std::size_t(std::min(i, 24))];
                        ++i;
                    }
                rang[std::size_t(b)][std::size_t(vorher)][std::size_t(w)] = uint32_t(r);
            }
    for (int f = 0; f < 256; ++f)
        for (int w = 0; w < 256; ++w) {
            int k = 0, a = 0, j = 0;
            for (int p = 0; p < 8; ++p)
                if (f >> p & 1) {
                    if (w >> p & 1) k |= 1 << j;
                    // Bits of w beyond the number of points in f are ignored; Ausbreiten relies on
                    // it, as its bytes still carry bits of the next one. With f = 1010, komp takes
                    // 1000 to 10 and aus takes 10 back to 1000.
                    if (w >> j & 1) a |= 1 << p;
                    ++j;
                }
            komp[std::size_t(f)][std::size_t(w)] = uint8_t(k);
            aus[std::size_t(f)][std::size_t(w)] = uint8_t(a);
        }
}

const IndexTafeln kIndexTafeln;

uint64_t Binom(int n, int k) {
    if (n < 0 || k < 0 || k > n || n > 24) return 0;
    return kBinom[std::size_t(n)][std::size_t(k)];
}

struct SektorIndex::ZTabelle {
    std::vector<Bitboard> klassen;
    std::vector<uint16_t> stab;
    std::vector<uint32_t> info;

    explicit ZTabelle(int a) {
        const std::vector<uint32_t> alle = Mengen(kPunkte, a);
        info.resize(alle.size());
        for (std::size_t r = 0; r < alle.size(); ++r) {
            const Bitboard m = Bitboard(alle[r]);
            Bitboard klein = m;
            int kMin = 0;
            uint16_t halten = 0;
            for (int k = 0; k < kSymmetrien; ++k) {
                const Bitboard b = Abbilden(k, m);
                if (b < klein) {
                    klein = b;
                    kMin = k;
                }
                // k = 0 changes nothing, so bit 0 is always set, and a value of 1 means that no
                // other symmetry keeps m.
                if (b == m) halten = uint16_t(halten | 1u << k);
            }
            if (klein == m) {
                // The smallest image comes first in increasing order: a new class.
                info[r] = uint32_t(klassen.size()) << 4;
                klassen.push_back(m);
                stab.push_back(halten);
            } else {
                // klein is below m, so the increasing walk has already entered its class. Class 5
                // reached by symmetry 3 is stored as 5 · 16 + 3 = 83.
                info[r] = (info[MengenRang(klein)] & ~0xFu) | uint32_t(kMin);
            }
        }
    }
};

const SektorIndex::ZTabelle& SektorIndex::ZVon(int a) {
    static std::once_flag einmal[kMaxSteine + 1];
    static std::unique_ptr<ZTabelle> tafeln[kMaxSteine + 1];
    std::call_once(einmal[a], [a] { tafeln[a].reset(new ZTabelle(a)); });
    return *tafeln[a];
}

const SektorIndex& SektorIndex::Von(int a, int b) {
    static std::once_flag einmal[kMaxSteine + 1][kMaxSteine + 1];
    static std::unique_ptr<SektorIndex> sektoren[kMaxSteine + 1][kMaxSteine + 1];
    std::call_once(einmal[a][b], [a, b] { sektoren[a][b].reset(new SektorIndex(a, b)); });
    return *sektoren[a][b];
}

SektorIndex::SektorIndex(int a, int b)
    : a_(a), b_(b), breite_(Binom(kPunkte - a, b)), zKlassen_(ZVon(a).klassen), stab_(ZVon(a).stab),
      zInfo_(ZVon(a).info), sMengen_(Mengen(kPunkte - a, b)) {}

void SektorIndex::Stellung(uint64_t i, Bitboard& z, Bitboard& s) const {
    z = zKlassen_[std::size_t(i / breite_)];
    s = SVon(z, i % breite_);
}

// A z kept by the identity alone uses its whole range. Otherwise the position is rebuilt and
// indexed again: Index settles on the smallest s rank, so an i with a larger one comes back
// changed.
bool SektorIndex::IstKanonisch(uint64_t i) const {
    const std::size_t k = std::size_t(i / breite_);
    if (stab_[k] == 1) return true;
    Bitboard z, s;
    Stellung(i, z, s);
    return Index(z, s) == i;
}

} // namespace orvane::db
