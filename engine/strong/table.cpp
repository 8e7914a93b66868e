/*
 * Turns a position into a 64-bit key and keeps search results under such keys in a fixed array of
 * two-entry buckets. StarkSchluessel XORs together random keys from tables computed at compile
 * time. Lesen and Schreiben pick the bucket from the low bits of that key and recognise the
 * position by the whole key, recovered as check word XOR data. Packen fixes the bit layout, which
 * Lesen, Tiefe and Alter must unpack with the same shifts.
 */
#include "engine/strong/table.h"

#include <array>
#include <bit>

namespace orvane {

namespace {

struct Zobrist {
    std::array<std::array<uint64_t, kPunkte>, 2> stein{};
    std::array<std::array<uint64_t, 16>, 2> gesetzt{};
    std::array<std::array<uint64_t, 3>, 2> phase{};
    uint64_t schwarzAmZug = 0;
};

// splitmix64: fixed keys, the same on every run.
constexpr Zobrist ZobristBauen() {
    Zobrist z;
    uint64_t x = 0x6f72766e65737461ull;
    // Each call advances x, so the order of the loops below decides which key gets which number.
    auto naechster = [&x] {
        x += 0x9E3779B97F4A7C15ull;
        uint64_t r = x;
        r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
        r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
        return r ^ (r >> 31);
    };
    for (auto& f : z.stein)
        for (auto& k : f)
            k = naechster();
    for (auto& f : z.gesetzt)
        for (auto& k : f)
            k = naechster();
    for (auto& f : z.phase)
        for (auto& k : f)
            k = naechster();
    z.schwarzAmZug = naechster();
    return z;
}
constexpr Zobrist kZobrist = ZobristBauen();

// The keys of every stone pattern of one ring (a byte of the bitboard) XORed together,
// so that a position's stones take three look-ups per colour.
using RingSchluessel = std::array<std::array<std::array<uint64_t, 256>, 3>, 2>;
constexpr RingSchluessel RingSchluesselBauen() {
    RingSchluessel t{};
    for (int f = 0; f < 2; ++f)
        for (int ring = 0; ring < 3; ++ring)
            for (int v = 1; v < 256; ++v) {
                const int bit = std::countr_zero(unsigned(v));
                // Clearing the lowest bit gives a smaller v, whose entry is already filled: t[6] =
                // t[4] ^ the key of bit 1. Entry 0 stays 0, the key of an empty ring.
                t[f][ring][v] = t[f][ring][v & (v - 1)] ^ kZobrist.stein[f][8 * ring + bit];
            }
    return t;
}
constexpr RingSchluessel kRingSchluessel = RingSchluesselBauen();

uint64_t SteinSchluessel(int f, Bitboard m) {
    const uint32_t u = uint32_t(m);
    return kRingSchluessel[f][0][u & 255] ^ kRingSchluessel[f][1][(u >> 8) & 255] ^
           kRingSchluessel[f][2][(u >> 16) & 255];
}

// Packed data: value (32 bits), from/to/removed as point numbers 0..24 (5 bits each),
// mill flag, depth (7 bits), bound (2 bits), age (6 bits).
uint64_t Packen(int wert, const StarkZug& z, int tiefe, StarkSchranke s, uint32_t alter) {
    // Point numbers start at 1, which leaves 0 to mean "no point".
    auto nr = [](Bitboard m) { return m ? uint64_t(PunktNummer(m)) : 0u; };
    // Going through uint32_t stops the sign of a negative value from spreading into the upper
    // fields.
    return uint64_t(uint32_t(wert)) | nr(z.von) << 32 | nr(z.nach) << 37 | nr(z.entf) << 42 |
           uint64_t(z.zarke) << 47 | uint64_t(tiefe & 127) << 48 | uint64_t(s) << 55 |
           uint64_t(alter & 63) << 57;
}

int Tiefe(uint64_t d) {
    return int((d >> 48) & 127);
}
uint32_t Alter(uint64_t d) {
    return uint32_t((d >> 57) & 63);
}

} // namespace

uint64_t StarkSchluessel(const StarkStellung& p) {
    uint64_t k = SteinSchluessel(0, p.Weiss()) ^ SteinSchluessel(1, p.Schwarz());
    const bool weiss = p.farbe == TFarbe::clWeiss;
    // The Z fields belong to the side to move and the S fields to the other; they are sorted by
    // colour here to match the colour index of the key tables.
    const int gw = weiss ? p.gesetztZ : p.gesetztS;
    const int gs = weiss ? p.gesetztS : p.gesetztZ;
    k ^= kZobrist.gesetzt[0][gw & 15] ^ kZobrist.gesetzt[1][gs & 15];
    const TSpielPhase pw = weiss ? p.phaseZ : p.phaseS;
    const TSpielPhase ps = weiss ? p.phaseS : p.phaseZ;
    k ^= kZobrist.phase[0][int(pw) % 3] ^ kZobrist.phase[1][int(ps) % 3];
    if (!weiss) k ^= kZobrist.schwarzAmZug;
    return k;
}

StarkTabelle::StarkTabelle(std::size_t megabytes) : megabytes_(megabytes) {
    // A power of two of buckets (two entries of 16 bytes), at least one.
    std::size_t n = 1;
    // Tests the doubled size before accepting it, so the table never exceeds the request unless
    // that is 0: 64 MB gives 2^21 buckets, 3 MB is rounded down to 2 MB.
    while (n * 2 * 2 * sizeof(Platz) <= megabytes * 1024 * 1024)
        n *= 2;
    buckets_ = n;
    plaetze_ = std::make_unique<Platz[]>(2 * n);
}

// Must not run while other threads search, since alter_ is not atomic.
void StarkTabelle::Leeren() {
    for (std::size_t i = 0; i < 2 * buckets_; ++i) {
        plaetze_[i].pruef.store(0, std::memory_order_relaxed);
        plaetze_[i].daten.store(0, std::memory_order_relaxed);
    }
    alter_ = 0;
}

bool StarkTabelle::Lesen(uint64_t schluessel, int ply, StarkTabellenEintrag& e) const {
    const Platz* b = &plaetze_[2 * (schluessel & (buckets_ - 1))];
    for (int i = 0; i < 2; ++i) {
        const uint64_t d = b[i].daten.load(std::memory_order_relaxed);
        const uint64_t p = b[i].pruef.load(std::memory_order_relaxed);
        // An empty slot holds two zeros and would match key 0, hence the extra test of d.
        if ((p ^ d) != schluessel || d == 0) continue;
        int w = int32_t(uint32_t(d));
        // Undoes the shift made in Schreiben. A win at ply 10 is 999990 from the root; stored at
        // ply 4 it becomes 999994, and read at ply 6 it gives 999988.
        if (w > kStarkMattGrenze)
            w -= ply;
        else if (w < -kStarkMattGrenze)
            w += ply;
        e.wert = w;
        e.tiefe = Tiefe(d);
        e.schranke = StarkSchranke((d >> 55) & 3);
        auto maske = [](uint64_t nr) { return nr ? PunktMaske(int(nr)) : 0; };
        e.zug.von = maske((d >> 32) & 31);
        e.zug.nach = maske((d >> 37) & 31);
        e.zug.entf = maske((d >> 42) & 31);
        e.zug.zarke = ((d >> 47) & 1) != 0;
        return true;
    }
    return false;
}

void StarkTabelle::Schreiben(uint64_t schluessel, int ply, int wert, const StarkZug& zug, int tiefe,
                             StarkSchranke schranke) {
    Platz* b = &plaetze_[2 * (schluessel & (buckets_ - 1))];
    if (wert > kStarkMattGrenze)
        wert += ply;
    else if (wert < -kStarkMattGrenze)
        wert -= ply;
    // The entry of the same position, else the shallower or older of the two.
    uint64_t d[2];
    // An entry of the same position is overwritten even when the new result is shallower.
    int ziel = -1;
    for (int i = 0; i < 2; ++i) {
        d[i] = b[i].daten.load(std::memory_order_relaxed);
        if (ziel < 0 && (b[i].pruef.load(std::memory_order_relaxed) ^ d[i]) == schluessel) ziel = i;
    }
    if (ziel < 0) {
        // 256 exceeds the greatest depth, 127, so an entry from another search ranks below every
        // current one: 127 - 256 = -129. Ties go to the first slot.
        auto rang = [this](uint64_t x) { return Tiefe(x) - (Alter(x) != alter_ ? 256 : 0); };
        ziel = rang(d[0]) <= rang(d[1]) ? 0 : 1;
    }
    const uint64_t neu = Packen(wert, zug, tiefe, schranke, alter_);
    b[ziel].daten.store(neu, std::memory_order_relaxed);
    b[ziel].pruef.store(neu ^ schluessel, std::memory_order_relaxed);
}

} // namespace orvane
