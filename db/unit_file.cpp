/*
 * Writes a unit's values to a file and reads them back through a read-only memory map. Opening
 * compares the header and the length with what the caller asks for; the value blocks stay
 * unchecked until a reader needs them. Every read goes through BlockPruefen, which records good
 * blocks in an atomic bitmap and damage in one flag that is not reset, so threads may share an
 * object for reading.
 */
#include "db/unit_file.h"

#include "core/bytes.h"
#include "core/window_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::db {

namespace {

constexpr char kKennung[16] = {'o', 'r', 'v', 'a', 'n', 'e', '-', 'd',
                               'a', 't', 'e', 'n', 'b', 'a', 'n', 'k'};
constexpr uint32_t kFormat = 1;

uint32_t GrenzeFeld(int32_t grenze) {
    return grenze == kOhneGrenze ? 0 : uint32_t(grenze);
}

// Whether a stored value is one this limit can hold.
bool WertGueltig(Roh v, int32_t grenze) {
    if (v & kOffenBit) return false;
    if (v == 0) return true;
    const int k = Distanz(v);
    // A win in 0 is refused while a loss in 0 passes. Under a limit of 100, distance 100 passes
    // and 101 does not.
    if (IstSieg(v) && k == 0) return false;
    return grenze == kOhneGrenze || k <= grenze;
}

} // namespace

// Passing an earlier result as h continues the hash, so two pieces hashed in turn give the same
// value as their concatenation; the header checksum is built this way.
uint64_t Fnv(const uint8_t* p, std::size_t n, uint64_t h) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001b3ULL;
    return h;
}

SchreibErgebnis EinheitSchreiben(const std::string& pfad, const Einheit& e, int32_t grenze,
                                 std::span<const Roh> sektor0, std::span<const Roh> sektor1) {
    int laengster = 0;
    for (std::span<const Roh> s : {sektor0, sektor1})
        for (Roh v : s)
            if (IstEntschieden(v)) laengster = std::max(laengster, Distanz(v));
    // One distance above kMaxByteDistanz is enough to double the width of all values, so the
    // longest must be known before encoding starts.
    const int breite = laengster <= kMaxByteDistanz ? 1 : 2;
    const uint64_t werte = sektor0.size() + sektor1.size();
    std::vector<uint8_t> daten(std::size_t(werte) * std::size_t(breite));
    std::size_t o = 0;
    for (std::span<const Roh> s : {sektor0, sektor1})
        for (Roh v : s) {
            if (breite == 1) {
                daten[o++] = NachByte(v);
            } else {
                // An undecided value goes out as 0, which reads as a draw.
                const Roh w = IstEntschieden(v) ? v : Roh(0);
                daten[o++] = uint8_t(w);
                daten[o++] = uint8_t(w >> 8);
            }
        }
    // Rounds up: 10000 values make 3 blocks, the last with 10000 − 8192 = 1808 of them.
    const uint64_t bloecke = (werte + kBlockWerte - 1) / kBlockWerte;
    // The zero fill matters: byte 27 is not set below, and Oeffnen demands 0 there.
    std::vector<uint8_t> kopf(kDateiKopf + 8 * std::size_t(bloecke), 0);
    std::memcpy(kopf.data(), kKennung, sizeof kKennung);
    SchreibeLE32(&kopf[16], kFormat);
    SchreibeLE32(&kopf[20], GrenzeFeld(grenze));
    kopf[24] = uint8_t(e.a);
    kopf[25] = uint8_t(e.b);
    kopf[26] = uint8_t(breite);
    SchreibeLE32(&kopf[28], uint32_t(kBlockWerte));
    SchreibeLE64(&kopf[32], sektor0.size());
    SchreibeLE64(&kopf[40], sektor1.size());
    SchreibeLE32(&kopf[48], uint32_t(laengster));
    SchreibeLE32(&kopf[52], uint32_t(bloecke));
    const std::size_t blockBytes = std::size_t(kBlockWerte) * std::size_t(breite);
    for (uint64_t b = 0; b < bloecke; ++b) {
        const std::size_t von = std::size_t(b) * blockBytes;
        const std::size_t n = std::min(blockBytes, daten.size() - von);
        SchreibeLE64(&kopf[kDateiKopf + 8 * std::size_t(b)], Fnv(daten.data() + von, n));
    }
    // The checksum leaves out bytes 56 to 63, where it is stored itself, and must wait for the
    // finished block table.
    uint64_t h = Fnv(kopf.data(), 56);
    h = Fnv(kopf.data() + kDateiKopf, kopf.size() - kDateiKopf, h);
    SchreibeLE64(&kopf[56], h);
    const std::span<const uint8_t> teile[2] = {kopf, daten};
    return SchreibeAtomar(pfad, std::span<const std::span<const uint8_t>>(teile));
}

std::unique_ptr<EinheitDatei> EinheitDatei::Oeffnen(const std::string& pfad, const Einheit& e,
                                                    int32_t grenze, std::string& fehler) {
    const auto nein = [&](const std::string& grund) {
        fehler = pfad + ": " + grund;
        return nullptr;
    };
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nein(errno == ENOENT ? UiText("Datenbank", "die Datei fehlt")
                                   : UiText("Datenbank", "die Datei lässt sich nicht lesen"));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nein(UiText("Datenbank", "keine lesbare Datei"));
    }
    const uint64_t laenge = uint64_t(st.st_size);
    // The header fields are read straight from the map, so a shorter file must be turned away
    // first; mmap would also refuse a length of 0.
    if (laenge < kDateiKopf) {
        ::close(fd);
        return nein(UiText("Datenbank", "die Datei ist zu kurz (abgeschnitten oder keine Datenbankdatei)"));
    }
    void* karte = ::mmap(nullptr, std::size_t(laenge), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (karte == MAP_FAILED) return nein(UiText("Datenbank", "die Datei lässt sich nicht einblenden"));
    // From here d owns the map: once daten_ and laenge_ are set, each refusal below unmaps it
    // through the destructor.
    std::unique_ptr<EinheitDatei> d(new EinheitDatei);
    d->pfad_ = pfad;
    d->daten_ = static_cast<const uint8_t*>(karte);
    d->laenge_ = laenge;
    const uint8_t* k = d->daten_;
    if (std::memcmp(k, kKennung, sizeof kKennung) != 0)
        return nein(UiText("Datenbank", "keine Datenbankdatei von Orvane"));
    if (LiesLE32(k + 16) != kFormat)
        return nein(UiFormat(UiText("Datenbank", "unbekanntes Format %1"),
                             {std::to_string(LiesLE32(k + 16))}));
    if (LiesLE32(k + 20) != GrenzeFeld(grenze))
        return nein(UiFormat(UiText("Datenbank", "für eine andere Remisgrenze berechnet (%1)"),
                             {std::to_string(LiesLE32(k + 20))}));
    if (k[24] != e.a || k[25] != e.b) return nein(UiText("Datenbank", "gehört zu einer anderen Einheit"));
    const uint32_t blockWerte = LiesLE32(k + 28);
    // The range keeps out 0, by which the block count is divided later. Within it x & (x − 1) is 0
    // for powers of two only: 4096 & 4095 = 0, but 5000 & 4999 is not.
    if ((k[26] != 1 && k[26] != 2) || k[27] != 0 || blockWerte < 1024 || blockWerte > (1u << 20) ||
        (blockWerte & (blockWerte - 1)) != 0)
        return nein(UiText("Datenbank", "der Kopf ist beschädigt"));
    const uint64_t n0 = SektorIndex::Von(e.a, e.b).Anzahl();
    const uint64_t n1 = e.a == e.b ? 0 : SektorIndex::Von(e.b, e.a).Anzahl();
    if (LiesLE64(k + 32) != n0 || LiesLE64(k + 40) != n1)
        return nein(UiText("Datenbank", "die Zahl der Stellungen passt nicht zu dieser Einheit"));
    d->breite_ = k[26];
    d->grenze_ = grenze;
    d->laengster_ = int(LiesLE32(k + 48));
    d->sektor0_ = n0;
    d->werte_ = n0 + n1;
    d->blockWerte_ = blockWerte;
    d->bloecke_ = (d->werte_ + blockWerte - 1) / blockWerte;
    if (LiesLE32(k + 52) != d->bloecke_) return nein(UiText("Datenbank", "der Kopf ist beschädigt"));
    // The exact length keeps reads of the table and the values inside the map, so it is compared
    // before the table is hashed. 10000 two-byte values in blocks of 4096 give 64 + 24 + 20000 =
    // 20088 bytes.
    const uint64_t soll = kDateiKopf + 8 * d->bloecke_ + d->werte_ * uint64_t(d->breite_);
    if (laenge != soll)
        return nein(laenge < soll ? UiText("Datenbank", "die Datei ist abgeschnitten") : UiText("Datenbank", "die Datei ist zu lang"));
    uint64_t h = Fnv(k, 56);
    h = Fnv(k + kDateiKopf, std::size_t(8 * d->bloecke_), h);
    if (h != LiesLE64(k + 56)) return nein(UiText("Datenbank", "der Kopf ist beschädigt (Prüfsumme)"));
    // Rounded up to whole words: 65 blocks take 2. Relaxed stores suffice, as no other thread
    // knows d yet.
    d->geprueft_.reset(new std::atomic<uint64_t>[std::size_t((d->bloecke_ + 63) / 64)]);
    for (uint64_t i = 0; i < (d->bloecke_ + 63) / 64; ++i)
        d->geprueft_[std::size_t(i)].store(0, std::memory_order_relaxed);
    return d;
}

EinheitDatei::~EinheitDatei() {
    if (daten_ != nullptr) ::munmap(const_cast<uint8_t*>(daten_), std::size_t(laenge_));
}

std::string EinheitDatei::Fehler() const {
    return Beschaedigt() ? pfad_ + ": " +
                              UiText("Datenbank", "die Datei ist beschädigt (Prüfsumme eines Blocks)")
                         : std::string();
}

// Hashes a block on first use and answers from its bit afterwards; block must be below bloecke_.
// Two threads may check the same block at once: both reach the same verdict and set the same bit.
bool EinheitDatei::BlockPruefen(uint64_t block) const {
    std::atomic<uint64_t>& wort = geprueft_[std::size_t(block / 64)];
    const uint64_t bit = uint64_t(1) << (block % 64);
    if (Beschaedigt()) return false; // one damaged block makes the whole unit unusable
    if (wort.load(std::memory_order_acquire) & bit) return true;
    const std::size_t blockBytes = std::size_t(blockWerte_) * std::size_t(breite_);
    const uint8_t* werte = daten_ + kDateiKopf + 8 * bloecke_;
    const uint64_t von = block * blockBytes;
    const std::size_t n =
        std::size_t(std::min<uint64_t>(blockBytes, werte_ * uint64_t(breite_) - von));
    bool gut = Fnv(werte + von, n) == LiesLE64(daten_ + kDateiKopf + 8 * block);
    // A matching checksum is not enough: a value that the limit cannot hold also marks the unit as
    // damaged.
    for (std::size_t i = 0; gut && i < n / std::size_t(breite_); ++i)
        gut = WertGueltig(GespeicherterWert(werte + von, breite_, i), grenze_);
    if (!gut) {
        beschaedigt_.store(true, std::memory_order_release);
        return false;
    }
    // 64 blocks share a word, so the bit is merged atomically; a plain store could wipe out bits
    // that other threads set meanwhile.
    wort.fetch_or(bit, std::memory_order_acq_rel);
    return true;
}

// An index past the last value also gives false, but marks no damage, so Fehler() can be empty
// then. v is written only on success.
bool EinheitDatei::Lesen(int t, uint64_t i, Roh& v) const {
    const uint64_t j = t == 0 ? i : sektor0_ + i;
    if (j >= werte_ || !BlockPruefen(j / blockWerte_)) return false;
    const uint8_t* werte = daten_ + kDateiKopf + 8 * bloecke_;
    v = GespeicherterWert(werte, breite_, j);
    return true;
}

bool EinheitDatei::SektorWerte(int t, std::span<const uint8_t>& werte) const {
    const uint64_t von = t == 0 ? 0 : sektor0_, bis = t == 0 ? sektor0_ : werte_;
    // Blocks ignore the sector border. With 5000 values in sector 0 and blocks of 4096, block 1
    // holds the end of sector 0 and the start of sector 1, and either sector checks it.
    for (uint64_t b = von / blockWerte_; b * blockWerte_ < bis; ++b)
        if (!BlockPruefen(b)) return false;
    const uint8_t* alle = daten_ + kDateiKopf + 8 * bloecke_;
    // The span points into the map, so it must not outlive this object.
    werte = {alle + von * uint64_t(breite_), std::size_t((bis - von) * uint64_t(breite_))};
    return true;
}

bool EinheitDatei::AllesPruefen() const {
    for (uint64_t b = 0; b < bloecke_; ++b)
        if (!BlockPruefen(b)) return false;
    return true;
}

} // namespace orvane::db
