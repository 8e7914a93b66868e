#include "engine/strong/endgame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace orvane {

namespace {

// Binomial coefficients C(n, k) for n ≤ 24, k ≤ 5.
constexpr auto kBinom = [] {
    std::array<std::array<uint64_t, 6>, 25> b{};
    for (int n = 0; n <= 24; ++n) {
        b[std::size_t(n)][0] = 1;
        for (int k = 1; k <= 5; ++k)
            b[std::size_t(n)][std::size_t(k)] = n == 0 ? 0
                                                       : b[std::size_t(n - 1)][std::size_t(k - 1)] +
                                                             b[std::size_t(n - 1)][std::size_t(k)];
    }
    return b;
}();

// Place of a set among the sets of as many points in increasing order of their masks:
// the sum of C(p_i, i + 1) over its points p_0 < p_1 < ... , added up byte by byte
// (a byte's share depends on its bits and on the count of points below it).
constexpr auto kRangTeile = [] {
    std::array<std::array<std::array<uint32_t, 256>, 6>, 3> t{};
    for (int b = 0; b < 3; ++b)
        for (int vorher = 0; vorher < 6; ++vorher)
            for (int w = 0; w < 256; ++w) {
                uint64_t r = 0;
                int i = vorher + 1;
                for (int j = 0; j < 8; ++j)
                    if (w >> j & 1) {
                        if (i <= 5) r += kBinom[std::size_t(8 * b + j)][std::size_t(i)];
                        ++i;
                    }
                t[std::size_t(b)][std::size_t(vorher)][std::size_t(w)] = uint32_t(r);
            }
    return t;
}();

inline uint64_t Rang(Bitboard m) {
    const uint32_t b0 = m & 0xFF, b1 = (m >> 8) & 0xFF, b2 = (m >> 16) & 0xFF;
    const int n0 = std::popcount(b0), n1 = n0 + std::popcount(b1);
    if (n1 > 5) return 0; // never: at most five points
    return uint64_t(kRangTeile[0][0][b0]) + kRangTeile[1][std::size_t(n0)][b1] +
           kRangTeile[2][std::size_t(n1)][b2];
}

// s written over the points not in z only (bit j: the j-th free point).
Bitboard Zusammenschieben(Bitboard s, Bitboard z) {
    Bitboard r = 0;
    for (; s; s &= s - 1) {
        const int p = std::countr_zero(uint32_t(s));
        r |= Bitboard(1) << (p - std::popcount(uint32_t(z & ((Bitboard(1) << p) - 1))));
    }
    return r;
}

// Every set of k of the first n points, in increasing order (so the i-th has rank i).
std::vector<Bitboard> Mengen(int n, int k) {
    std::vector<Bitboard> v;
    v.reserve(std::size_t(kBinom[std::size_t(n)][std::size_t(k)]));
    const uint32_t ende = uint32_t(1) << n;
    for (uint32_t m = (uint32_t(1) << k) - 1; m < ende;) {
        v.push_back(Bitboard(m));
        // The next larger number with as many bits.
        const uint32_t c = m & (~m + 1), r = m + c;
        m = (((r ^ m) >> 2) / c) | r;
    }
    return v;
}

// The point sets of a table of nz against ns stones: those of z among all points, those
// of s among the points z leaves free (built once per table, walked at every distance).
struct Punktmengen {
    std::vector<Bitboard> z, s;
    Punktmengen(int nz, int ns) : z(Mengen(kPunkte, nz)), s(Mengen(kPunkte - nz, ns)) {}
};

// Visits the positions of a table (breite positions of s per position of z) whose index
// `wahl` accepts, in index order: tun(index, z, s). Answers false when *abbruch turned
// true on the way.
template <class Wahl, class Tun>
bool JedeStellung(const Punktmengen& mengen, uint64_t breite, const std::atomic<bool>* abbruch,
                  Wahl wahl, Tun tun) {
    const std::vector<Bitboard>& zMengen = mengen.z;
    const std::vector<Bitboard>& sMengen = mengen.s;
    std::array<Bitboard, kPunkte> frei{}; // the points without a stone of z, in order
    for (std::size_t rz = 0; rz < zMengen.size(); ++rz) {
        if (abbruch != nullptr && abbruch->load(std::memory_order_relaxed)) return false;
        const Bitboard z = zMengen[rz];
        bool freiBereit = false;
        for (std::size_t rs = 0; rs < sMengen.size(); ++rs) {
            const std::size_t i = rz * breite + rs;
            if (!wahl(i)) continue;
            if (!freiBereit) {
                int nf = 0;
                for (Bitboard r = ~z & kBrettMaske; r; r &= r - 1)
                    frei[std::size_t(nf++)] = NiedrigstesBit(r);
                freiBereit = true;
            }
            Bitboard s = 0;
            for (Bitboard r = sMengen[rs]; r; r &= r - 1)
                s |= frei[std::size_t(std::countr_zero(uint32_t(r)))];
            tun(i, z, s);
        }
    }
    return true;
}

// Stored byte: 0 neither, 1..127 a win in that many half-moves, 128 + n a loss in n.
constexpr uint8_t kVerlust = 128;
constexpr int kMaxWeg = 127;
bool IstSieg(uint8_t v) {
    return v != 0 && v < kVerlust;
}

} // namespace

StarkEndspiel::StarkEndspiel(Leer) {
    const int paare[3][2] = {{3, 3}, {4, 3}, {3, 4}};
    for (int k = 0; k < 3; ++k) {
        Tabelle& t = tabellen_[k];
        t.nz = paare[k][0];
        t.ns = paare[k][1];
        t.breite = kBinom[std::size_t(kPunkte - t.nz)][std::size_t(t.ns)];
        t.wert.assign(std::size_t(kBinom[kPunkte][std::size_t(t.nz)] * t.breite), 0);
    }
}

StarkEndspiel::StarkEndspiel(const std::atomic<bool>* abbruch) : StarkEndspiel(Leer{}) {
    // Three against three first: four against three ends in it.
    if (Berechnen({0}, abbruch) && Berechnen({1, 2}, abbruch)) Abschliessen();
}

void StarkEndspiel::Abschliessen() {
    for (Tabelle& t : tabellen_) {
        t.laengster = 0;
        for (uint8_t v : t.wert)
            if (v != 0) t.laengster = std::max(t.laengster, int(v & 0x7F));
    }
    tabellen_[1].grenzeAb = tabellen_[2].grenzeAb = tabellen_[0].laengster;
    vollstaendig_ = true;
}

uint64_t StarkEndspiel::Index(const Tabelle& t, Bitboard z, Bitboard s) {
    return Rang(z) * t.breite + Rang(Zusammenschieben(s, z));
}

// Retrograde analysis of tables whose moves stay among themselves (apart from mills,
// which lead to a win or into a table computed before).
bool StarkEndspiel::Berechnen(const std::vector<int>& klassen, const std::atomic<bool>* abbruch) {
    // Per position: moves without a mill not yet known to lose (bits 0-6), and bit 7 when
    // a mill leads into a drawn position of the smaller table (the side is never lost).
    constexpr uint8_t kAusweg = 0x80;
    std::vector<std::vector<uint8_t>> zaehler(3);
    std::array<std::optional<Punktmengen>, 3> mengen;
    for (int k : klassen)
        mengen[std::size_t(k)].emplace(tabellen_[k].nz, tabellen_[k].ns);

    // Step 1. Every position by its own moves: a mill that wins, no move at all, only
    // mills that lose; otherwise the count of its other moves.
    for (int k : klassen) {
        Tabelle& t = tabellen_[k];
        std::vector<uint8_t>& zl = zaehler[std::size_t(k)];
        zl.assign(t.wert.size(), 0);
        const bool zSpringt = t.nz == 3;
        // After a mill against four stones: three against three.
        const Tabelle* klein = t.ns > 3 ? &tabellen_[0] : nullptr;
        const auto alle = [](std::size_t) { return true; };
        if (!JedeStellung(*mengen[std::size_t(k)], t.breite, abbruch, alle,
                          [&](std::size_t i, Bitboard z, Bitboard s) {
                              const Bitboard leer = ~(z | s) & kBrettMaske;
                              bool sieg = false, ausweg = false, zug = false;
                              int anzahl = 0;
                              // A mill: against a jumping side the win, else each removal into the
                              // smaller table (a loss there for the opponent is a win here).
                              auto zarke = [&](Bitboard z2) {
                                  if (klein == nullptr) {
                                      sieg = true;
                                      return;
                                  }
                                  for (Bitboard e = StarkEntfernbar(s); e && !sieg; e &= e - 1) {
                                      const uint8_t v =
                                          klein->wert[Index(*klein, s & ~NiedrigstesBit(e), z2)];
                                      if (v >= kVerlust)
                                          sieg = true;
                                      else if (v == 0)
                                          ausweg = true;
                                  }
                              };
                              if (zSpringt) {
                                  // Three jumping stones: every empty point for each, a mill
                                  // wherever the other two wait for their third.
                                  zug = leer != 0;
                                  anzahl = t.nz * Anzahl(leer);
                                  for (Bitboard st = z; st && !sieg; st &= st - 1) {
                                      const Bitboard rest = z & ~NiedrigstesBit(st);
                                      for (Bitboard r = StarkZarkenZiele(StarkOffen(rest, leer));
                                           r && !sieg; r &= r - 1) {
                                          --anzahl;
                                          zarke(rest | NiedrigstesBit(r));
                                      }
                                  }
                              } else {
                                  for (Bitboard st = z; st && !sieg; st &= st - 1) {
                                      const Bitboard von = NiedrigstesBit(st);
                                      for (Bitboard r = NachbarnVon(von) & leer; r && !sieg;
                                           r &= r - 1) {
                                          const Bitboard nach = NiedrigstesBit(r);
                                          const Bitboard z2 = (z & ~von) | nach;
                                          zug = true;
                                          if (SchliesstZarke(z2, nach))
                                              zarke(z2);
                                          else
                                              ++anzahl;
                                      }
                                  }
                              }
                              if (sieg)
                                  t.wert[i] = 1;
                              else if (!zug)
                                  t.wert[i] = kVerlust; // no move: lost now
                              else if (anzahl == 0 && !ausweg)
                                  t.wert[i] =
                                      kVerlust + 1; // every move is a mill into a lost position
                              else
                                  zl[i] = uint8_t(anzahl | (ausweg ? kAusweg : 0));
                          }))
            return false;
    }

    // Step 2. By rising distance n: a position lost in n makes every position leading to
    // it by a move without a mill a win in n + 1; a position won in n takes one move from
    // each such position, and one left without any is lost in n + 1 (its longest way).
    for (int n = 0; n < kMaxWeg; ++n) {
        bool weiter = false;
        for (int k : klassen) {
            Tabelle& t = tabellen_[k];
            // The previous mover has the stones s of these positions.
            const std::size_t kv = k == 0 ? 0 : std::size_t(3 - k); // the sides exchanged
            Tabelle& vor = tabellen_[kv];
            std::vector<uint8_t>& vorZaehler = zaehler[kv];
            const bool vorSpringt = t.ns == 3;
            const auto jetzt = [&](std::size_t i) {
                const uint8_t v = t.wert[i];
                return v == kVerlust + n || (n > 0 && v == n);
            };
            if (!JedeStellung(*mengen[std::size_t(k)], t.breite, abbruch, jetzt,
                              [&](std::size_t i, Bitboard z, Bitboard s) {
                                  const bool verloren = t.wert[i] == kVerlust + n;
                                  weiter = true;
                                  const Bitboard leer = ~(z | s) & kBrettMaske;
                                  // The stone that moved last stands on `nach` and closed no mill
                                  // there.
                                  for (Bitboard st = s; st; st &= st - 1) {
                                      const Bitboard nach = NiedrigstesBit(st);
                                      if (SchliesstZarke(s, nach)) continue;
                                      const Bitboard quellen =
                                          vorSpringt ? leer : NachbarnVon(nach) & leer;
                                      for (Bitboard q = quellen; q; q &= q - 1) {
                                          const uint64_t j =
                                              Index(vor, (s & ~nach) | NiedrigstesBit(q), z);
                                          uint8_t& w = vor.wert[j];
                                          if (w != 0) continue;
                                          if (verloren) {
                                              w = uint8_t(n + 1);
                                          } else {
                                              uint8_t& c = vorZaehler[j];
                                              --c;
                                              if (c == 0) w = uint8_t(kVerlust + n + 1);
                                          }
                                      }
                                  }
                              }))
                return false;
        }
        // Nothing at this distance: nothing further can follow (a position at n + 1 is
        // only made from one at n, apart from the losses in 1 of step 1).
        if (!weiter && n >= 1) break;
        // A longer way than a byte holds would be lost: the tables are not used then.
        if (n + 1 == kMaxWeg) return false;
    }
    return true;
}

StarkEndspielWert StarkEndspiel::Wert(Bitboard z, Bitboard s, int32_t ohneZarke,
                                      int32_t remisGrenze) const {
    const int k = Klasse(Anzahl(z), Anzahl(s));
    if (k < 0 || !vollstaendig_) return {};
    const Tabelle& t = tabellen_[k];
    if (remisGrenze != -1 && t.grenzeAb > remisGrenze) return {};
    const uint8_t v = t.wert[Index(t, z, s)];
    using A = StarkEndspielWert::Art;
    if (v == 0) return {A::remis, 0};
    const int weg = v & 0x7F;
    if (remisGrenze != -1 && weg > remisGrenze - ohneZarke) return {A::remis, 0};
    const bool sieg = IstSieg(v);
    // The three stones win against the four (as the side to move in 3 v 4, as the other
    // side in 4 v 3) by a mill into three against three.
    const bool dreiGewinnt = (k == 2 && sieg) || (k == 1 && !sieg);
    return {sieg ? A::sieg : A::niederlage, weg, dreiGewinnt ? tabellen_[0].laengster : 0};
}

int StarkEndspiel::LaengsterWeg() const {
    int m = 0;
    for (const Tabelle& t : tabellen_)
        m = std::max(m, t.laengster);
    return m;
}

StarkEndspiel::Zaehlung StarkEndspiel::Zaehlen(int nz, int ns) const {
    Zaehlung z;
    const int k = Klasse(nz, ns);
    if (k < 0) return z;
    for (uint8_t v : tabellen_[k].wert) {
        if (v == 0)
            ++z.remis;
        else if (IstSieg(v))
            ++z.siege;
        else
            ++z.niederlagen;
    }
    return z;
}

namespace {

// The tables of the process: computed on a thread of their own or on the first caller
// that has to wait; a computation still running when the program ends is stopped.
struct Vorrat {
    std::mutex m;
    std::condition_variable cv;
    enum class Zustand { keiner, laeuft, fertig } zustand = Zustand::keiner;
    std::unique_ptr<StarkEndspiel> tabellen;
    std::atomic<const StarkEndspiel*> bereit{nullptr};
    std::atomic<bool> abbruch{false};
    std::thread rechner;

    ~Vorrat() {
        abbruch = true;
        if (rechner.joinable()) rechner.join();
    }

    // From the file, else computed (and then written for the next process).
    void Rechnen() {
        std::unique_ptr<StarkEndspiel> t;
        try {
            const std::string pfad = StarkEndspiel::Dateipfad();
            t = StarkEndspiel::Laden(pfad);
            if (!t) {
                t = std::make_unique<StarkEndspiel>(&abbruch);
                if (t->Vollstaendig()) t->Speichern(pfad);
            }
        } catch (const std::bad_alloc&) {
            t.reset(); // without tables the search goes on as before
        }
        std::lock_guard<std::mutex> l(m);
        Fertig(std::move(t));
    }

    // With m held.
    void Fertig(std::unique_ptr<StarkEndspiel> t) {
        if (t && t->Vollstaendig()) {
            tabellen = std::move(t);
            bereit.store(tabellen.get(), std::memory_order_release);
        }
        zustand = Zustand::fertig;
        cv.notify_all();
    }
};

Vorrat& DerVorrat() {
    static Vorrat v;
    return v;
}

} // namespace

const StarkEndspiel* StarkEndspiel::Bereit() {
    return DerVorrat().bereit.load(std::memory_order_acquire);
}

const StarkEndspiel* StarkEndspiel::OhneWarten() {
    if (const StarkEndspiel* t = Bereit()) return t;
    Vorrat& v = DerVorrat();
    {
        std::lock_guard<std::mutex> l(v.m);
        if (v.zustand == Vorrat::Zustand::keiner) {
            std::unique_ptr<StarkEndspiel> t;
            try {
                t = Laden(Dateipfad());
            } catch (const std::bad_alloc&) {
                t.reset();
            }
            if (t) {
                v.Fertig(std::move(t));
                return Bereit();
            }
        }
    }
    Anstossen();
    return Bereit();
}

void StarkEndspiel::Anstossen() {
    Vorrat& v = DerVorrat();
    std::lock_guard<std::mutex> l(v.m);
    if (v.zustand != Vorrat::Zustand::keiner) return;
    try {
        v.rechner = std::thread([&v] { v.Rechnen(); });
        v.zustand = Vorrat::Zustand::laeuft;
    } catch (const std::system_error&) {
        // No thread: the first search that has to wait computes them.
    }
}

bool StarkEndspiel::Abwarten(int ms) {
    Vorrat& v = DerVorrat();
    std::unique_lock<std::mutex> l(v.m);
    return v.cv.wait_for(l, std::chrono::milliseconds(ms),
                         [&v] { return v.zustand != Vorrat::Zustand::laeuft; });
}

const StarkEndspiel* StarkEndspiel::Warten() {
    Vorrat& v = DerVorrat();
    std::unique_lock<std::mutex> l(v.m);
    if (v.zustand == Vorrat::Zustand::keiner) {
        v.zustand = Vorrat::Zustand::laeuft;
        l.unlock();
        v.Rechnen();
    } else {
        v.cv.wait(l, [&v] { return v.zustand == Vorrat::Zustand::fertig; });
    }
    return Bereit();
}

} // namespace orvane
