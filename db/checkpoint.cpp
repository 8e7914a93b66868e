/*
 * Saves and restores the state of a half-computed unit as one file: a fixed header followed by
 * five arrays in a fixed order. Writing and loading share one header builder; the loader decodes
 * the few variable fields, rebuilds the header from them and compares, so both directions keep to
 * one layout. The loader fills the caller's arrays in place, so their sizes decide how much is
 * read.
 */
#include "db/checkpoint.h"

#include "core/bytes.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "db/unit_file.h"

namespace orvane::db {

// The arrays are written as they lie in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr char kKennung[16] = {'o', 'r', 'v', 'a', 'n', 'e', '-', 'z',
                               'w', 'i', 's', 'c', 'h', 'e', 'n', '\n'};
constexpr uint32_t kFormat = 1;

// Bytes 56 to 63 stay zero here, since the checksum can only be added once the arrays are hashed.
// A forward step in sector 1 at class 5 gives 1, 1 and 5 at offsets 26, 27 and 28; a plain layer
// 12 gives 0, 0 and 12.
std::vector<uint8_t> Kopf(const Einheit& e, int32_t grenze, const Zwischenstand& z) {
    std::vector<uint8_t> k(kDateiKopf, 0);
    std::memcpy(k.data(), kKennung, sizeof kKennung);
    SchreibeLE32(&k[16], kFormat);
    SchreibeLE32(&k[20], grenze == kOhneGrenze ? 0 : uint32_t(grenze));
    k[24] = uint8_t(e.a);
    k[25] = uint8_t(e.b);
    if (z.vorwaertsSektor >= 0) {
        k[26] = 1;
        k[27] = uint8_t(z.vorwaertsSektor);
        SchreibeLE32(&k[28], z.vorwaertsKlasse);
    } else {
        SchreibeLE32(&k[28], uint32_t(z.schicht));
    }
    SchreibeLE64(&k[32], z.wert[0].size());
    SchreibeLE64(&k[40], z.wert[1].size());
    SchreibeLE32(&k[48], uint32_t(z.hoechste));
    SchreibeLE32(&k[52], z.sekunden);
    return k;
}

template <class T, class A> std::span<const uint8_t> Bytes(const std::vector<T, A>& v) {
    return {reinterpret_cast<const uint8_t*>(v.data()), v.size() * sizeof(T)};
}
template <class T, class A> std::span<uint8_t> Bytes(std::vector<T, A>& v) {
    return {reinterpret_cast<uint8_t*>(v.data()), v.size() * sizeof(T)};
}

} // namespace

SchreibErgebnis ZwischenstandSchreiben(const std::string& pfad, const Einheit& e, int32_t grenze,
                                       const Zwischenstand& z) {
    std::vector<uint8_t> kopf = Kopf(e, grenze, z);
    const std::span<const uint8_t> teile[6] = {kopf,
                                               Bytes(z.wert[0]),
                                               Bytes(z.wert[1]),
                                               Bytes(z.zaehler[0]),
                                               Bytes(z.zaehler[1]),
                                               Bytes(z.proSchicht)};
    // The hash leaves out its own eight bytes, and each part continues from the value before it,
    // so the order of the parts counts.
    uint64_t h = Fnv(kopf.data(), 56);
    for (int i = 1; i < 6; ++i)
        h = Fnv(teile[i].data(), teile[i].size(), h);
    // teile[0] views kopf's buffer, so the checksum put in now still reaches the file.
    SchreibeLE64(&kopf[56], h);
    return SchreibeAtomar(pfad, std::span<const std::span<const uint8_t>>(teile));
}

bool ZwischenstandLaden(const std::string& pfad, const Einheit& e, int32_t grenze, Zwischenstand& z,
                        std::string& fehler) {
    std::error_code ec;
    const uint64_t laenge = std::filesystem::file_size(pfad, ec);
    if (ec) {
        fehler = pfad + ": fehlt";
        return false;
    }
    std::span<uint8_t> teile[5] = {Bytes(z.wert[0]), Bytes(z.wert[1]), Bytes(z.zaehler[0]),
                                   Bytes(z.zaehler[1]), Bytes(z.proSchicht)};
    uint64_t soll = kDateiKopf;
    for (const auto& t : teile)
        soll += t.size();
    // The exact length is required before anything is read, so a file cut short or too long leaves
    // z untouched. Only the sum is compared here; the two sector sizes are checked singly through
    // the header.
    if (laenge != soll) {
        fehler = pfad + ": passt nicht zu dieser Einheit";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(pfad.c_str(), "rb"), &std::fclose);
    uint8_t kopf[kDateiKopf];
    if (!f || std::fread(kopf, 1, kDateiKopf, f.get()) != kDateiKopf) {
        fehler = pfad + ": lässt sich nicht lesen";
        return false;
    }
    uint64_t h = Fnv(kopf, 56);
    for (auto& t : teile) {
        if (std::fread(t.data(), 1, t.size(), f.get()) != t.size()) {
            fehler = pfad + ": lässt sich nicht lesen";
            return false;
        }
        h = Fnv(t.data(), t.size(), h);
    }
    const uint32_t schicht = LiesLE32(kopf + 28), hoechste = LiesLE32(kopf + 48),
                   sekunden = LiesLE32(kopf + 52);
    const bool vorwaerts = kopf[26] == 1;
    z.vorwaertsSektor = vorwaerts ? int(kopf[27]) : -1;
    z.vorwaertsKlasse = vorwaerts ? schicht : 0;
    z.schicht = vorwaerts ? 0 : int(schicht);
    z.hoechste = int(hoechste);
    z.sekunden = sekunden;
    // One comparison with the rebuilt header covers identifier, format, limit, unit and sector
    // sizes. It also rejects a flag byte such as 2, which decodes as no forward step and is
    // rebuilt as 0.
    std::vector<uint8_t> erwartet = Kopf(e, grenze, z);
    const uint64_t gespeichert = LiesLE64(kopf + 56);
    // The range checks use the unsigned values, so a stored number that would turn negative as an
    // int is rejected too.
    if (std::memcmp(kopf, erwartet.data(), 56) != 0 || h != gespeichert ||
        (!vorwaerts && schicht > uint32_t(kMaxDistanz)) ||
        (vorwaerts && z.vorwaertsSektor >= e.Sektoren()) || hoechste > uint32_t(kMaxDistanz) + 1) {
        fehler = pfad + ": beschädigt oder von einer anderen Einheit";
        return false;
    }
    return true;
}

} // namespace orvane::db
