// Static evaluation over masks.
//
// Every count is taken for all points at once: a ring-byte shift moves each stone onto
// the neighbour in one direction, an AND with the empty or the own points keeps the
// pairs that matter, a popcount counts them. Mill lines are handled through their
// anchor bits (see evaluation_tables.h): three shifted copies of a mask line up the
// three points of every line on its anchor, so "all three points usable" is one AND.
// The mill patterns of both sides are taken in one pass, one side per 32-bit lane.
//
// The floating-point terms are computed exactly in the order written below, with no
// reassociation, so that one position gives the same bits on every build and thread;
// stored libraries and the benchmark signature rely on it.
#include "engine/evaluation.h"

#include <array>
#include <bit>

#include "engine/evaluation_tables.h"

namespace orvane {

using namespace bewertung;

namespace {

// Population count. Without a popcount instruction in the target (plain x86-64) the
// library call costs more than the whole evaluation, so the word is summed in place.
constexpr int Bits(uint64_t x) {
#if defined(__POPCNT__) || !defined(__x86_64__)
    return std::popcount(x);
#else
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((x * 0x0101010101010101u) >> 56);
#endif
}

// The points that have an empty neighbour in each of the four directions (next and
// previous ring point, inner and outer spoke neighbour). Computed once per position and
// shared by both sides' mobility.
struct FreieNachbarn {
    uint64_t naechster, voriger, innen, aussen;
};
inline FreieNachbarn FreiNeben(uint32_t leer) {
    return {RingZurueck(leer), RingVor(leer), NachAussen(leer), NachInnen(leer)};
}

// Number of (stone, empty adjacent point) pairs of the stones x. The four directions
// give disjoint pair sets; they are packed side by side into one 64-bit word for a single
// popcount: bits 0-23 and 24-47 the two ring directions, bits 48-63 the two spoke
// directions folded onto the even (inner) and odd (outer) bits of a 16-bit field.
inline int Paare(uint32_t x, const FreieNachbarn& f) {
    const uint64_t naechster = x & f.naechster;
    const uint64_t voriger = x & f.voriger;
    const uint64_t innen = (x & f.innen) << 1;   // from 0x00AAAA to even bits 2..16
    const uint64_t aussen = (x & f.aussen) >> 8; // from 0xAAAA00 to odd bits 1..15
    return Bits(naechster | (voriger << 24) | ((innen | aussen) << 47));
}

// Side-middle score of one side: 1 per stone on the outer or inner ring, 2 on the middle.
inline int Mittenwert(uint32_t x) {
    return Bits(uint64_t(x & (kMittenAussenInnen | kMittenMitte)) |
                (uint64_t(x & kMittenMitte) << 32));
}

// The fields of the packed mobility word, each already cut to its width in the word:
// at most 32 pairs per side and 9 stones are in play, but a wider value must never
// spill into the next field, and the valuation must see what the word would hold.
struct MobilitaetsFelder {
    uint32_t mobS, mobZ, steineS, steineZ;
    int pos;
};
inline MobilitaetsFelder MobilitaetLesen(Bitboard Z, Bitboard S) {
    const uint32_t z = uint32_t(Z) & kBrett;
    const uint32_t s = uint32_t(S) & kBrett;
    const FreieNachbarn frei = FreiNeben(~(z | s) & kBrett);
    return {uint32_t(Paare(s, frei)) & 0xFFu, uint32_t(Paare(z, frei)) & 0xFFu,
            uint32_t(Bits(s)) & 0xFu, uint32_t(Bits(z)) & 0xFu,
            Mittenwert(z) - Mittenwert(s)}; // -16..16 fits the signed byte
}

// Mobility per stone, mobility / stones, for every pair the packed word can hold in a
// real board: 24 points have 32 lines between neighbours and each gives a side at most
// one (stone, empty) pair, so mobility never exceeds 32. IEEE division is exact to the
// last bit, so looking the quotient up gives the same double as dividing.
constexpr int kMaxPaare = 32;
constexpr std::array<std::array<double, 16>, kMaxPaare + 1> kJeStein = [] {
    std::array<std::array<double, 16>, kMaxPaare + 1> t{};
    for (int m = 0; m <= kMaxPaare; ++m)
        for (int n = 1; n < 16; ++n)
            t[m][n] = double(m) / double(n);
    return t;
}();

// The three points of every line lined up on its anchor bit (see evaluation_tables.h).
struct Ausgerichtet {
    Paar erster, zweiter, dritter;
};
inline Ausgerichtet Ausrichten(Paar x) {
    return {(x & kEcken) | (x & kSpeichenAnker),
            (RingZurueck(x) & kEcken) | ((x >> 8) & kSpeichenAnker),
            (RingZurueck2(x) & kEcken) | ((x >> 16) & kSpeichenAnker)};
}

// Anchors of the open lines of the own stones z against the opponent's stones s, by
// their number of own stones; per lane, so two boards are measured at once.
struct OffeneLinien {
    Paar einfach;  // 2 own stones, 1 fed empty point
    Paar zweifach; // 1 own stone, 2 fed empty points
    Paar dreifach; // 3 fed empty points
};
inline OffeneLinien Offene(Paar z, Paar s) {
    // A point serves a line when it holds an own stone or is empty and fed, i.e. an own
    // stone stands on one of its off-line neighbours; an opponent's stone spoils every
    // line through it. Which neighbours are off-line depends on the point's role:
    const Paar ersteEcke = (z | RingVor(z)) & ~s;                     // previous ring point
    const Paar letzteEcke = (z | RingZurueck(z)) & ~s;                // next ring point
    const Paar seitenMitte = (z | NachInnen(z) | NachAussen(z)) & ~s; // along the spoke
    const Paar speiche = (z | RingVor(z) | RingZurueck(z)) & ~s;      // along the ring
    const Paar offen = (ersteEcke & RingZurueck(seitenMitte) & RingZurueck2(letzteEcke) & kEcken) |
                       (speiche & (speiche >> 8) & (speiche >> 16) & kSpeichenAnker);

    // Own stones per line as a two-bit sum, bit-sliced over all anchors.
    const Ausgerichtet a = Ausrichten(z);
    const Paar summe1 = a.erster ^ a.zweiter ^ a.dritter;
    const Paar summe2 = (a.erster & a.zweiter) | (a.dritter & (a.erster ^ a.zweiter));
    return {offen & summe2 & ~summe1, offen & summe1 & ~summe2, offen & ~(summe1 | summe2)};
}

// Anchors of the lines wholly held by the stones of each lane.
inline Paar Geschlossen(Paar z) {
    const Ausgerichtet a = Ausrichten(z);
    return a.erster & a.zweiter & a.dritter;
}

// Sorts the closed mills (anchors in geschlossen) of the stones z against s into
// guarded, unguarded and double mills; packed as GeschlosseneZarken returns them.
// Closed mills are few, so this walks them one by one.
uint32_t Einordnen(uint32_t geschlossen, uint32_t z, uint32_t s) {
    const uint32_t leer = ~(z | s) & kBrett;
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

inline int Byte(uint32_t w, int n) {
    return int((w >> (8 * n)) & 0xFFu);
}

} // namespace

int Positionswert(Bitboard Z, Bitboard S) {
    return Mittenwert(uint32_t(Z) & kBrett) - Mittenwert(uint32_t(S) & kBrett);
}

uint32_t Mobilitaet(Bitboard Z, Bitboard S) {
    const MobilitaetsFelder m = MobilitaetLesen(Z, S);
    return m.mobS | (m.mobZ << 8) | (m.steineS << 16) | (m.steineZ << 20) |
           ((uint32_t(m.pos) & 0xFFu) << 24);
}

uint32_t OffeneZarken(Bitboard Z, Bitboard S) {
    const OffeneLinien o = Offene(uint32_t(Z) & kBrett, uint32_t(S) & kBrett);
    return uint32_t(Bits(o.einfach)) | (uint32_t(Bits(o.zweifach)) << 8) |
           (uint32_t(Bits(o.dreifach)) << 16);
}

uint32_t GeschlosseneZarken(Bitboard Z, Bitboard S) {
    const uint32_t z = uint32_t(Z) & kBrett;
    return Einordnen(Lane0(Geschlossen(z)), z, uint32_t(S) & kBrett);
}

double ZugBewertung(Bitboard Z, Bitboard S, const Gewichte& g) {
    double r = 0;
    if (g.CBMobil) {
        const MobilitaetsFelder m = MobilitaetLesen(Z, S);
        if ((m.mobZ > 0 || m.mobS > 0) && m.steineZ > 0 && m.steineS > 0) {
            const double e = kJeStein[m.mobZ][m.steineZ]; // mobility of Z / stones of Z
            const double f = kJeStein[m.mobS][m.steineS]; // mobility of S / stones of S
            r = (e - f) / (e + f) * g.WertMobil;
        }
        if (g.CBPosition) return r + double(m.pos) * g.WertPosition;
        return r;
    }
    if (g.CBPosition) return double(Positionswert(Z, S)) * g.WertPosition;
    return 0;
}

double EndBewertung(Bitboard Z, Bitboard S, bool virtuell, const Gewichte& g) {
    if (!g.CBMuster) return 0;
    const uint32_t z = uint32_t(Z) & kBrett;
    const uint32_t s = uint32_t(S) & kBrett;
    // Lane 0 holds Z's view, lane 1 S's: the differences are lane 0 minus lane 1.
    const Paar eigene = Paaren(z, s);
    const Paar gegner = Paaren(s, z);
    const OffeneLinien o = Offene(eigene, gegner);
    const double d0 = double(Bits(Lane0(o.einfach)) - Bits(Lane1(o.einfach)));
    const double d1 = double(Bits(Lane0(o.zweifach)) - Bits(Lane1(o.zweifach)));
    const double d2 = double(Bits(Lane0(o.dreifach)) - Bits(Lane1(o.dreifach)));
    if (virtuell) return d0 * g.WertVirtOffen1 + d1 * g.WertVirtOffen2 + d2 * g.WertVirtOffen3;

    const Paar geschlossen = Geschlossen(eigene);
    uint32_t gz = 0, hs = 0;
    if (geschlossen) {
        gz = Einordnen(Lane0(geschlossen), z, s);
        hs = Einordnen(Lane1(geschlossen), s, z);
    }
    const double e0 = double(Byte(gz, 0) - Byte(hs, 0));
    const double e1 = double(Byte(gz, 1) - Byte(hs, 1));
    const double e2 = double(Byte(gz, 2) - Byte(hs, 2));
    return d0 * g.WertRealOffen1 + d1 * g.WertRealOffen2 + d2 * g.WertRealOffen3 +
           e0 * g.WertZarkeBewacht + e1 * g.WertZarkeUnbewacht + e2 * g.WertZwickzarke;
}

} // namespace orvane
