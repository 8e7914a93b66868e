/*
 * Packs a stream in place by cutting out long zero runs, and restores it. Komprimiere collects
 * runs and kept bytes in one pass, then joins header, run table and kept bytes. Dekomprimiere
 * walks the run table twice: the first walk checks each record and adds up the unpacked size, the
 * second copies the kept bytes into a zero-filled buffer. In both, m is replaced only once the
 * result is complete.
 */
#include "library/compression.h"

#include <algorithm>
#include <new>
#include <span>

#include "core/bytes.h"

namespace orvane {

namespace {

constexpr std::size_t kLaufGroesse = 7;
// A record costs 7 bytes, so 8 zeros is the shortest run whose removal saves anything.
constexpr uint32_t kMinLauf = 8;
constexpr uint32_t kMaxLauf = 65535;

} // namespace

void Komprimiere(Strom& m) {
    std::vector<TNullBereich> laeufe;
    Strom behalten;
    behalten.reserve(m.size());
    uint32_t z = 0; // pending zeros
    uint64_t s = 0; // start of the pending run
    const std::size_t L = m.size();
    for (std::size_t p = 0; p < L; ++p) {
        const uint8_t b = m[p];
        if (b == 0) ++z;
        // A run also closes at the last byte and at 65535 zeros, the most Cnt can hold. 70000
        // zeros from offset 0 become the records (0, 65535) and (65535, 4465).
        if (b != 0 || p == L - 1 || z == kMaxLauf) {
            if (z >= kMinLauf) {
                laeufe.push_back({s, uint16_t(z)});
                s = p + 1;
            } else if (z >= 1) {
                behalten.insert(behalten.end(), z, 0);
            }
            z = 0;
        }
        if (b != 0) {
            behalten.push_back(b);
            s = p + 1;
        }
    }

    ByteWriter w;
    w.daten.reserve(kVorspannGroesse + 8 + laeufe.size() * kLaufGroesse + behalten.size());
    w.Null(kVorspannGroesse);
    w.U64(uint64_t(laeufe.size()));
    for (const TNullBereich& r : laeufe) {
        w.U8(uint8_t(r.NachByte >> 32));
        w.I32(int32_t(uint32_t(r.NachByte)));
        w.U16(r.Cnt);
    }
    w.daten.insert(w.daten.end(), behalten.begin(), behalten.end());
    SchreibeVorspann(w.daten, kStempelGepackt, int64_t(w.daten.size()), Pruefsumme(w.daten));
    m = std::move(w.daten);
}

bool Dekomprimiere(Strom& m, uint8_t& code, uint64_t grenze) {
    code = PruefeVorspann(m, kStempelGepackt);
    if (code != fcKein) return false;

    // Read and check the whole run table before anything is allocated: every run must
    // start at or after the end of the previous one, and the kept bytes must reach it.
    ByteReader r(
        std::span<const uint8_t>(m.data() + kVorspannGroesse, m.size() - kVorspannGroesse));
    if (r.Rest() < 8) {
        code = fcFit;
        return false;
    }
    const int64_t n = int64_t(r.U64());
    // Dividing the remaining bytes instead of multiplying n keeps a huge count from overflowing
    // the test.
    if (n < 0 || uint64_t(n) > r.Rest() / kLaufGroesse) {
        code = fcFit;
        return false;
    }
    const std::size_t tabelle = r.Position();
    const uint64_t behalten = r.Rest() - uint64_t(n) * kLaufGroesse;
    uint64_t pos = 0;        // unpacked bytes so far
    uint64_t verbraucht = 0; // kept bytes used so far
    for (int64_t i = 0; i < n; ++i) {
        const uint64_t hoch = r.U8();
        const uint64_t start = hoch << 32 | uint32_t(r.I32());
        const uint16_t cnt = r.U16();
        if (start < pos) {
            code = fcExcept;
            return false;
        }
        // start - pos is the number of kept bytes between two runs; the order test above keeps it
        // from wrapping below zero.
        if (start - pos > behalten - verbraucht) {
            code = fcFit;
            return false;
        }
        verbraucht += start - pos;
        pos = start + cnt;
        if (pos > grenze) {
            code = fcMemory;
            return false;
        }
    }
    // Kept bytes left after the last run form the tail. With 10 kept bytes and one run (4, 20),
    // pos is 24, 4 bytes are used and the total is 30.
    const uint64_t gesamt = pos + (behalten - verbraucht);
    if (gesamt > grenze) {
        code = fcMemory;
        return false;
    }

    try {
        Strom aus(gesamt, 0);
        ByteReader t(std::span<const uint8_t>(m.data() + kVorspannGroesse + tabelle,
                                              std::size_t(n) * kLaufGroesse));
        const uint8_t* kept = m.data() + kVorspannGroesse + tabelle + std::size_t(n) * kLaufGroesse;
        std::size_t ziel = 0;
        for (int64_t i = 0; i < n; ++i) {
            const uint64_t hoch = t.U8();
            const uint64_t start = hoch << 32 | uint32_t(t.I32());
            const uint16_t cnt = t.U16();
            const std::size_t vor = std::size_t(start) - ziel;
            std::copy(kept, kept + vor, aus.begin() + std::ptrdiff_t(ziel));
            kept += vor;
            ziel = std::size_t(start) + cnt; // the zeros are already there
        }
        std::copy(kept, static_cast<const uint8_t*>(m.data() + m.size()),
                  aus.begin() + std::ptrdiff_t(ziel));
        // kept and t point into m, so it may be replaced only after the last copy.
        m = std::move(aus);
    } catch (const std::bad_alloc&) {
        code = fcMemory;
        return false;
    }
    code = fcKein;
    return true;
}

} // namespace orvane
