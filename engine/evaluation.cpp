// Static evaluation over masks.
//
// Every count is taken for all points at once: a ring-byte shift moves each stone onto
// the neighbour in one direction, an AND with the empty or the own points keeps the
// pairs that matter, a popcount counts them. Mill lines are handled through their
// anchor bits (see evaluation_tables.h): three shifted copies of a mask line up the
// three points of every line on its anchor, so "all three points usable" is one AND.
//
// The floating-point terms are computed exactly in the documented order, with no
// reassociation, so that one position gives the same bits on every build and thread.
#include "engine/evaluation.h"

#include <bit>

#include "engine/evaluation_tables.h"

namespace orvane {

using namespace bewertung;

namespace {

constexpr int Bits(uint64_t x) {
    return std::popcount(x);
}

// Number of (stone, empty adjacent point) pairs of the stones x. The four directions
// (next and previous ring point, inner and outer spoke neighbour) give disjoint pair
// sets; they are packed side by side into one 64-bit word for a single popcount:
// bits 0-23 and 24-47 the two ring directions, bits 48-63 the spoke directions folded
// onto the odd (inner) and even (outer) bits of a 16-bit field.
inline int Paare(uint32_t x, uint32_t leer) {
    uint64_t vor = RingVor(x) & leer;
    uint64_t zurueck = RingZurueck(x) & leer;
    uint64_t innen = (NachInnen(x) & leer) >> 8;   // odd bits 1..15
    uint64_t aussen = (NachAussen(x) & leer) << 1; // even bits 2..16
    return Bits(vor | (zurueck << 24) | ((innen | aussen) << 47));
}

// Side-middle score of one side: 1 per stone on the outer or inner ring, 2 on the middle.
inline int Mittenwert(uint32_t x) {
    return Bits(uint64_t(x & (kMittenAussenInnen | kMittenMitte)) |
                (uint64_t(x & kMittenMitte) << 32));
}

// The three points of every line lined up on its anchor bit (see evaluation_tables.h).
struct Ausgerichtet {
    uint32_t erster, zweiter, dritter;
};
inline Ausgerichtet Ausrichten(uint32_t x) {
    return {(x & kEcken) | (x & kSpeichenAnker),
            (RingZurueck(x) & kEcken) | ((x >> 8) & kSpeichenAnker),
            (RingZurueck2(x) & kEcken) | ((x >> 16) & kSpeichenAnker)};
}

inline uint32_t Byte(uint32_t w, int n) {
    return (w >> (8 * n)) & 0xFFu;
}

} // namespace

int Positionswert(Bitboard Z, Bitboard S) {
    return Mittenwert(uint32_t(Z) & kBrett) - Mittenwert(uint32_t(S) & kBrett);
}

uint32_t Mobilitaet(Bitboard Z, Bitboard S) {
    const uint32_t z = uint32_t(Z) & kBrett;
    const uint32_t s = uint32_t(S) & kBrett;
    const uint32_t leer = ~(z | s) & kBrett;
    const uint32_t mobZ = uint32_t(Paare(z, leer));
    const uint32_t mobS = uint32_t(Paare(s, leer));
    const uint32_t pos = uint32_t(Mittenwert(z) - Mittenwert(s));
    // Fields are masked to their width: at most 32 pairs per side and 9 stones in play,
    // but a wider value must never spill into the next field.
    return (mobS & 0xFFu) | ((mobZ & 0xFFu) << 8) | ((uint32_t(Bits(s)) & 0xFu) << 16) |
           ((uint32_t(Bits(z)) & 0xFu) << 20) | ((pos & 0xFFu) << 24);
}

uint32_t OffeneZarken(Bitboard Z, Bitboard S) {
    const uint32_t z = uint32_t(Z) & kBrett;
    const uint32_t s = uint32_t(S) & kBrett;
    // A point serves a line when it holds a Z stone or is empty and fed, i.e. a Z stone
    // stands on one of its off-line neighbours; an S stone spoils every line through it.
    // Which neighbours are off-line depends on the point's role in the line:
    const uint32_t ersteEcke = (z | RingVor(z)) & ~s;      // fed from the previous ring point
    const uint32_t letzteEcke = (z | RingZurueck(z)) & ~s; // fed from the next ring point
    const uint32_t seitenMitte = (z | NachInnen(z) | NachAussen(z)) & ~s; // fed along the spoke
    const uint32_t speiche = (z | RingVor(z) | RingZurueck(z)) & ~s;      // fed along the ring
    const uint32_t offen =
        (ersteEcke & RingZurueck(seitenMitte) & RingZurueck2(letzteEcke) & kEcken) |
        (speiche & (speiche >> 8) & (speiche >> 16) & kSpeichenAnker);

    // Own stones per line as a two-bit sum, bit-sliced over all anchors.
    const Ausgerichtet a = Ausrichten(z);
    const uint32_t summe1 = a.erster ^ a.zweiter ^ a.dritter;
    const uint32_t summe2 = (a.erster & a.zweiter) | (a.dritter & (a.erster ^ a.zweiter));
    const uint32_t einfach = uint32_t(Bits(offen & summe2 & ~summe1));    // 2 own stones
    const uint32_t zweifach = uint32_t(Bits(offen & summe1 & ~summe2));   // 1 own stone
    const uint32_t dreifach = uint32_t(Bits(offen & ~(summe1 | summe2))); // none
    return einfach | (zweifach << 8) | (dreifach << 16);
}

uint32_t GeschlosseneZarken(Bitboard Z, Bitboard S) {
    const uint32_t z = uint32_t(Z) & kBrett;
    const uint32_t s = uint32_t(S) & kBrett;
    const uint32_t leer = ~(z | s) & kBrett;
    const Ausgerichtet a = Ausrichten(z);
    uint32_t geschlossen = a.erster & a.zweiter & a.dritter;

    uint32_t bewacht = 0, unbewacht = 0, zwick = 0;
    while (geschlossen) {
        const LinienTabelle& linie = kLinienAnAnker[std::countr_zero(geschlossen)];
        geschlossen &= geschlossen - 1;

        // Double mill: a stone of the line can step to an empty off-line neighbour that
        // completes the other line through that neighbour.
        bool zwickzarke = false;
        for (const LinienPunkt& p : linie)
            for (int k = 0; k < 2; ++k)
                zwickzarke |= (p.nach[k] & leer) != 0 && (z & p.rest[k]) == p.rest[k];
        if (zwickzarke) {
            ++zwick;
            continue;
        }
        // Guarded: no stone of the line can leave without the opponent being able to
        // step in. One off-line neighbour must be occupied by anyone; of two, one must
        // hold an S stone or both Z stones. Both cases read "S on one, or Z on all".
        bool gehalten = true;
        for (const LinienPunkt& p : linie)
            gehalten &= (p.abseits & s) != 0 || (p.abseits & z) == p.abseits;
        if (gehalten)
            ++bewacht;
        else
            ++unbewacht;
    }
    return bewacht | (unbewacht << 8) | (zwick << 16);
}

double ZugBewertung(Bitboard Z, Bitboard S, const Gewichte& g) {
    double r = 0;
    if (g.CBMobil) {
        const uint32_t c = Mobilitaet(Z, S);
        const int mobS = int(c & 0xFFu);
        const int mobZ = int((c >> 8) & 0xFFu);
        const int steineS = int((c >> 16) & 0xFu);
        const int steineZ = int((c >> 20) & 0xFu);
        const int pos = int(int8_t(uint8_t(c >> 24)));
        if ((mobZ > 0 || mobS > 0) && steineZ > 0 && steineS > 0) {
            const double e = double(mobZ) / double(steineZ);
            const double f = double(mobS) / double(steineS);
            r = (e - f) / (e + f) * g.WertMobil;
        }
        if (g.CBPosition) return r + double(pos) * g.WertPosition;
        return r;
    }
    if (g.CBPosition) return double(Positionswert(Z, S)) * g.WertPosition;
    return 0;
}

double EndBewertung(Bitboard Z, Bitboard S, bool virtuell, const Gewichte& g) {
    if (!g.CBMuster) return 0;
    const uint32_t a = OffeneZarken(Z, S);
    const uint32_t b = OffeneZarken(S, Z);
    const double d0 = double(int(Byte(a, 0)) - int(Byte(b, 0)));
    const double d1 = double(int(Byte(a, 1)) - int(Byte(b, 1)));
    const double d2 = double(int(Byte(a, 2)) - int(Byte(b, 2)));
    if (virtuell) return d0 * g.WertVirtOffen1 + d1 * g.WertVirtOffen2 + d2 * g.WertVirtOffen3;

    const uint32_t gz = GeschlosseneZarken(Z, S);
    const uint32_t hs = GeschlosseneZarken(S, Z);
    const double e0 = double(int(Byte(gz, 0)) - int(Byte(hs, 0)));
    const double e1 = double(int(Byte(gz, 1)) - int(Byte(hs, 1)));
    const double e2 = double(int(Byte(gz, 2)) - int(Byte(hs, 2)));
    return d0 * g.WertRealOffen1 + d1 * g.WertRealOffen2 + d2 * g.WertRealOffen3 +
           e0 * g.WertZarkeBewacht + e1 * g.WertZarkeUnbewacht + e2 * g.WertZwickzarke;
}

} // namespace orvane
