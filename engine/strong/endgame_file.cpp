// The endgame tables on disk: computed once, kept in the user's cache folder, read back
// by every later process in a fraction of a second.
//
// Layout (integers little-endian):
//   0  16 bytes  "orvane-endspiel\n"
//  16  4         format (kFormat; raised whenever the computation changes)
//  20  4         number of tables (3)
//  24  8 each    per table: stones of the side to move, of the other side, 0, 0, and
//                its number of positions (4 bytes)
//  48  8         FNV-1a (64 bit) of all table bytes
//  56            the tables' bytes, one per position, in the order of the header
// A file of another length, layout, format or checksum is not used: the tables are
// computed anew and the file written over.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "core/atomic_file.h"
#include "engine/strong/endgame.h"

namespace orvane {

namespace {

constexpr char kKennung[16] = {'o', 'r', 'v', 'a', 'n', 'e', '-', 'e',
                               'n', 'd', 's', 'p', 'i', 'e', 'l', '\n'};
constexpr uint32_t kFormat = 1;
constexpr std::size_t kKopf = 56;

void Schreibe32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void Schreibe64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
uint64_t Pruefsumme(const uint8_t* p, std::size_t n, uint64_t h) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

} // namespace

std::string StarkEndspiel::Dateipfad() {
    namespace fs = std::filesystem;
    fs::path ordner;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x != nullptr && x[0] == '/')
        ordner = x;
    else if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/')
        ordner = fs::path(h) / ".cache";
    else
        return {};
    return (ordner / "orvane" / "endspiel-3-4.bin").string();
}

std::vector<uint8_t> StarkEndspiel::Kopf(uint64_t pruefsumme) const {
    std::vector<uint8_t> k(kKopf, 0);
    std::memcpy(k.data(), kKennung, sizeof kKennung);
    Schreibe32(&k[16], kFormat);
    Schreibe32(&k[20], 3);
    for (int i = 0; i < 3; ++i) {
        uint8_t* t = &k[24 + 8 * std::size_t(i)];
        t[0] = uint8_t(tabellen_[i].nz);
        t[1] = uint8_t(tabellen_[i].ns);
        Schreibe32(t + 4, uint32_t(tabellen_[i].wert.size()));
    }
    Schreibe64(&k[48], pruefsumme);
    return k;
}

bool StarkEndspiel::Speichern(const std::string& pfad) const {
    if (!vollstaendig_ || pfad.empty()) return false;
    std::error_code fehler;
    std::filesystem::create_directories(std::filesystem::path(pfad).parent_path(), fehler);
    std::size_t n = kKopf;
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const Tabelle& t : tabellen_) {
        n += t.wert.size();
        h = Pruefsumme(t.wert.data(), t.wert.size(), h);
    }
    std::vector<uint8_t> daten = Kopf(h);
    daten.reserve(n);
    for (const Tabelle& t : tabellen_)
        daten.insert(daten.end(), t.wert.begin(), t.wert.end());
    return bool(SchreibeAtomar(pfad, daten));
}

std::unique_ptr<StarkEndspiel> StarkEndspiel::Laden(const std::string& pfad) {
    if (pfad.empty()) return nullptr;
    std::unique_ptr<StarkEndspiel> e(new StarkEndspiel(Leer{}));
    // The length is known before a byte is read: nothing else is allocated.
    std::size_t n = kKopf;
    for (const Tabelle& t : e->tabellen_)
        n += t.wert.size();
    std::error_code fehler;
    if (std::filesystem::file_size(pfad, fehler) != n || fehler) return nullptr;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(pfad.c_str(), "rb"), &std::fclose);
    if (!f) return nullptr;
    uint8_t kopf[kKopf];
    if (std::fread(kopf, 1, kKopf, f.get()) != kKopf) return nullptr;
    uint64_t h = 0xcbf29ce484222325ULL;
    for (Tabelle& t : e->tabellen_) {
        if (std::fread(t.wert.data(), 1, t.wert.size(), f.get()) != t.wert.size()) return nullptr;
        h = Pruefsumme(t.wert.data(), t.wert.size(), h);
    }
    if (std::memcmp(kopf, e->Kopf(h).data(), kKopf) != 0) return nullptr;
    e->Abschliessen();
    return e;
}

} // namespace orvane
