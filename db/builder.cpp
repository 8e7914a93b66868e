#include "db/builder.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "core/window_text.h"
#include "db/checkpoint.h"
#include "db/large_pages.h"
#include "db/moves.h"
#include "db/unit_file.h"

namespace orvane::db {

namespace {

using Uhr = std::chrono::steady_clock;

double Sekunden(Uhr::time_point seit) {
    return std::chrono::duration<double>(Uhr::now() - seit).count();
}

// Where a mill of the side to move of a sector leads: a win against three stones, else a
// sector of the unit with one stone fewer on the other side. The forward step reads that
// sector at random, once or more for nearly every position: its values are checked and
// copied from the file onto large pages (see db/large_pages.h) rather than read through
// the file's small pages.
struct Ausgang {
    bool gewinnt = false;
    int breite = 1; // bytes per value, as in the file
    std::vector<uint8_t, GrosseSeiten<uint8_t>> werte;
    const SektorIndex* idx = nullptr;

    void Vorholen(uint64_t i) const { __builtin_prefetch(&werte[uint64_t(breite) * i]); }
    Roh Wert(uint64_t i) const {
        return GespeicherterWert(werte.data(), breite, i);
    }
};

class Bau {
  public:
    Bau(const Einheit& e, const BauOptionen& o) : e_(e), o_(o), grenze_(o.grenze) {
        for (int t = 0; t < e.Sektoren(); ++t)
            idx_[t] = &SektorIndex::Von(e.Z(t), e.S(t));
    }

    bool AusgaengeOeffnen(std::string& fehler) {
        for (int t = 0; t < e_.Sektoren(); ++t) {
            const int x = e_.Z(t), y = e_.S(t);
            Ausgang& a = aus_[t];
            if (y == kMinSteine) {
                a.gewinnt = true;
                continue;
            }
            const Einheit u = EinheitVon(y - 1, x);
            const auto datei =
                EinheitDatei::Oeffnen(EinheitPfad(o_.ordner, grenze_, u), u, grenze_, fehler);
            if (!datei) {
                fehler = UiFormat(UiText("Datenbank", "Einheit %1 wird zuerst gebraucht: %2"),
                                  {u.Name(), fehler});
                return false;
            }
            std::span<const uint8_t> werte;
            if (!datei->SektorWerte(SektorIn(u, y - 1), werte)) {
                fehler = datei->Fehler();
                return false;
            }
            a.breite = datei->Breite();
            a.werte.assign(werte.begin(), werte.end());
            a.idx = &SektorIndex::Von(y - 1, x);
        }
        return true;
    }

    void Anlegen() {
        for (int t = 0; t < e_.Sektoren(); ++t) {
            zs_.wert[t].assign(idx_[t]->Anzahl(), 0);
            zs_.zaehler[t].assign(idx_[t]->Anzahl(), 0);
        }
        zs_.proSchicht.assign(std::size_t(kMaxDistanz) + 2, 0);
        proSchicht_.reset(new std::atomic<uint64_t>[std::size_t(kMaxDistanz) + 2]);
        for (int d = 0; d <= kMaxDistanz + 1; ++d)
            proSchicht_[std::size_t(d)].store(0, std::memory_order_relaxed);
    }

    void Leeren() {
        for (int t = 0; t < e_.Sektoren(); ++t) {
            std::fill(zs_.wert[t].begin(), zs_.wert[t].end(), Roh(0));
            std::fill(zs_.zaehler[t].begin(), zs_.zaehler[t].end(), uint8_t(0));
        }
        std::fill(zs_.proSchicht.begin(), zs_.proSchicht.end(), uint64_t(0));
    }

    BauErgebnis Rechnen(std::string& fehler, BauZahlen& zahlen) {
        start_ = Uhr::now();
        const std::string zwPfad = ZwischenstandPfad(o_.ordner, grenze_, e_);
        int schicht = 0;
        std::string zwFehler;
        letzterStand_ = start_;
        bool geladen = ZwischenstandLaden(zwPfad, e_, grenze_, zs_, zwFehler);
        if (geladen && zs_.vorwaertsSektor >= 0 &&
            zs_.vorwaertsKlasse > idx_[zs_.vorwaertsSektor]->Klassen())
            geladen = false;
        int vonSektor = 0;
        std::size_t vonKlasse = 0;
        if (geladen) {
            schicht = zs_.schicht;
            hoechste_ = zs_.hoechste;
            for (int d = 0; d <= kMaxDistanz + 1; ++d)
                proSchicht_[std::size_t(d)].store(zs_.proSchicht[std::size_t(d)]);
            zahlen.fortgesetzt = true;
            frueher_ = zs_.sekunden;
            if (zs_.vorwaertsSektor >= 0) {
                vonSektor = zs_.vorwaertsSektor;
                vonKlasse = zs_.vorwaertsKlasse;
                for (int t = 0; t < vonSektor; ++t)
                    erledigtVorher_ += idx_[t]->Anzahl();
                erledigtVorher_ += uint64_t(vonKlasse) * idx_[vonSektor]->Breite();
                erledigt_ = erledigtVorher_;
            } else {
                erledigt_ = e_.Positionen();
            }
        } else if (std::filesystem::exists(zwPfad)) {
            // A checkpoint that did not fit may have been read in part.
            Leeren();
        }
        if (!geladen || zs_.vorwaertsSektor >= 0) {
            const VorwaertsEnde v = Vorwaerts(vonSektor, vonKlasse, zwPfad, fehler);
            if (v == VorwaertsEnde::fehler) return BauErgebnis::fehler;
            if (v != VorwaertsEnde::fertig) return BauErgebnis::abgebrochen;
            zs_.vorwaertsSektor = -1;
            if (Sekunden(letzterStand_) >= o_.zwischenstandSekunden && !Sichern(zwPfad, 0, fehler))
                return BauErgebnis::fehler;
        }
        letzterStand_ = Uhr::now();
        const int letzte = LetzteSchicht();
        schichtenSek_ = Sekunden(start_);
        for (int d = 0; d < schicht; ++d)
            zurueckVorher_ += proSchicht_[std::size_t(d)].load();
        for (; schicht <= letzte && schicht <= hoechste_.load(); ++schicht) {
            schicht_ = schicht;
            if (proSchicht_[std::size_t(schicht)].load() != 0 && !Schicht(schicht))
                return BauErgebnis::abgebrochen;
            const bool halt = o_.haltNachSchicht == schicht;
            if (halt || Sekunden(letzterStand_) >= o_.zwischenstandSekunden) {
                if (!Sichern(zwPfad, schicht + 1, fehler)) return BauErgebnis::fehler;
                letzterStand_ = Uhr::now();
            }
            if (halt) return BauErgebnis::abgebrochen;
        }
        if (grenze_ == kOhneGrenze && hoechste_.load() >= kMaxDistanz) {
            fehler = "Einheit " + e_.Name() + ": ein Weg ist länger als " +
                     std::to_string(kMaxDistanz) + " Halbzüge";
            return BauErgebnis::fehler;
        }
        Melden("schreiben", true);
        // Undecided positions are draws.
        for (int t = 0; t < e_.Sektoren(); ++t)
            for (Roh& v : zs_.wert[t])
                if (!IstEntschieden(v)) v = 0;
        const std::string pfad = EinheitPfad(o_.ordner, grenze_, e_);
        const std::span<const Roh> s1 =
            e_.Sektoren() == 2 ? std::span<const Roh>(zs_.wert[1]) : std::span<const Roh>();
        const SchreibErgebnis w = EinheitSchreiben(pfad, e_, grenze_, zs_.wert[0], s1);
        if (!w) {
            fehler = pfad + ": " + SchreibGrund(w);
            return BauErgebnis::fehler;
        }
        std::error_code ec;
        std::filesystem::remove(zwPfad, ec);
        zahlen.positionen = e_.Positionen();
        zahlen.sekunden = frueher_ + Sekunden(start_); // with the work before a stop
        zahlen.bytes = std::filesystem::file_size(pfad, ec);
        return BauErgebnis::fertig;
    }

  private:
    bool Halt() const {
        return o_.abbruch != nullptr && o_.abbruch->load(std::memory_order_relaxed);
    }
    int LetzteSchicht() const { return grenze_ == kOhneGrenze ? kMaxDistanz - 1 : grenze_ - 1; }
    int Andere(int t) const { return e_.Sektoren() == 1 ? 0 : 1 - t; }

    void Neu(int d) {
        proSchicht_[std::size_t(d)].fetch_add(1, std::memory_order_relaxed);
        int h = hoechste_.load(std::memory_order_relaxed);
        while (d > h && !hoechste_.compare_exchange_weak(h, d, std::memory_order_relaxed)) {
        }
    }

    // Runs arbeit(stueck) for stuecke pieces on the threads; the calling thread reports.
    template <class Arbeit> bool Verteilen(uint64_t stuecke, Arbeit arbeit) {
        uint64_t bis = 0;
        return Verteilen(
            0, stuecke, arbeit, [] { return false; }, bis);
    }
    // Runs arbeit for the pieces von..bis-1 in order until pause() says to rest; weiter
    // is then the first piece not handed out, and every piece before it is finished.
    template <class Arbeit, class Pause>
    bool Verteilen(uint64_t von, uint64_t bis, Arbeit arbeit, Pause pause, uint64_t& weiter) {
        std::atomic<uint64_t> naechstes{von};
        std::atomic<bool> ruhe{false};
        const auto lauf = [&](bool melder) {
            for (;;) {
                if (Halt() || ruhe.load(std::memory_order_relaxed)) return;
                if (melder && pause()) {
                    ruhe = true;
                    return;
                }
                const uint64_t k = naechstes.fetch_add(1, std::memory_order_relaxed);
                if (k >= bis) return;
                arbeit(k);
                if (melder) Melden(nullptr, false);
            }
        };
        std::vector<std::thread> helfer;
        const int n = std::max(1, o_.threads);
        try {
            for (int i = 1; i < n; ++i)
                helfer.emplace_back(lauf, false);
        } catch (const std::system_error&) {
            // Fewer threads: the work is the same.
        }
        lauf(true);
        for (std::thread& h : helfer)
            h.join();
        weiter = std::min(naechstes.load(), bis);
        return !Halt();
    }

    void Melden(const char* schritt, bool immer) {
        if (!o_.fortschritt) return;
        if (!immer && Sekunden(gemeldet_) < 0.5) return;
        gemeldet_ = Uhr::now();
        BauStand st;
        st.einheit = e_;
        st.schritt = schritt != nullptr ? schritt : vorwaerts_ ? "vorwärts" : "Schicht";
        st.schicht = schicht_;
        st.gesamt = e_.Positionen();
        st.erledigt = std::min(erledigt_.load(), st.gesamt);
        const double sek = Sekunden(start_);
        const double vorwaertsSek = Sekunden(vorwaertsStart_);
        if (vorwaerts_ && vorwaertsSek > 0 && st.erledigt > erledigtVorher_) {
            // This run's rate, from the step's start (after reading a checkpoint): a
            // resumed forward step counts the positions done before.
            st.proSekunde = double(st.erledigt - erledigtVorher_) / vorwaertsSek;
            // The layers take about 0.8 times as long as the forward step, as measured on
            // the small units.
            st.restSekunden = double(st.gesamt - st.erledigt) / st.proSekunde +
                              0.8 * double(st.gesamt) / st.proSekunde;
        } else if (!vorwaerts_) {
            // The layers' work is passing back every decided position once: the count is
            // those known so far, which later layers still add to, and the rate is this
            // run's (a resumed run has no forward step to measure).
            const int letzte = std::min(LetzteSchicht(), hoechste_.load());
            uint64_t bekannt = 0;
            for (int d = 0; d <= letzte; ++d)
                bekannt += proSchicht_[std::size_t(d)].load(std::memory_order_relaxed);
            st.gesamt = bekannt;
            st.erledigt =
                std::min(bekannt, zurueckVorher_ + zurueck_.load(std::memory_order_relaxed));
            const double lauf = sek - schichtenSek_;
            st.proSekunde = lauf > 0 ? double(zurueck_.load()) / lauf : 0;
            st.restSekunden =
                st.proSekunde > 0 ? double(st.gesamt - st.erledigt) / st.proSekunde : -1;
        }
        o_.fortschritt(st);
    }

    // fehler: a checkpoint could not be written (fehler says why).
    enum class VorwaertsEnde : uint8_t { fertig, halt, testHalt, fehler };

    // The forward step from class vonKlasse of sector vonSektor on. Each position writes
    // only its own value and counter, so the step can pause between pieces (every piece
    // handed out is finished) and write a checkpoint saying where it goes on.
    VorwaertsEnde Vorwaerts(int vonSektor, std::size_t vonKlasse, const std::string& zwPfad,
                            std::string& fehler) {
        vorwaerts_ = true;
        vorwaertsStart_ = Uhr::now();
        int64_t testRest = o_.haltNachVorwaertsStuecken;
        const double abstand = std::max(60, o_.zwischenstandSekunden);
        for (int t = vonSektor; t < e_.Sektoren(); ++t) {
            const SektorIndex& ix = *idx_[t];
            const std::size_t erste = t == vonSektor ? vonKlasse : 0;
            const uint64_t klassenProStueck = std::max<uint64_t>(1, 65536 / ix.Breite());
            const uint64_t stuecke =
                (ix.Klassen() - erste + klassenProStueck - 1) / klassenProStueck;
            const auto klasse = [&](uint64_t k) {
                return std::min<std::size_t>(ix.Klassen(),
                                             erste + std::size_t(k * klassenProStueck));
            };
            uint64_t k = 0;
            while (k < stuecke) {
                const uint64_t bis =
                    testRest >= 0 ? std::min(stuecke, k + uint64_t(testRest)) : stuecke;
                const uint64_t vorher = k;
                const bool ok = Verteilen(
                    k, bis,
                    [&](uint64_t j) {
                        const std::size_t von = klasse(j), ende = klasse(j + 1);
                        for (std::size_t c = von; c < ende; ++c)
                            VorwaertsKlasse(t, c);
                        erledigt_.fetch_add((ende - von) * ix.Breite(), std::memory_order_relaxed);
                    },
                    [&] { return Sekunden(letzterStand_) >= abstand; }, k);
                if (!ok) return VorwaertsEnde::halt; // stopped
                if (testRest >= 0) testRest -= int64_t(k - vorher);
                if (k < stuecke || testRest == 0) {
                    zs_.vorwaertsSektor = t;
                    zs_.vorwaertsKlasse = uint32_t(klasse(k));
                    if (k == stuecke) { // the sector is through: go on at the next one
                        zs_.vorwaertsSektor = t + 1 < e_.Sektoren() ? t + 1 : t;
                        zs_.vorwaertsKlasse = t + 1 < e_.Sektoren() ? 0 : uint32_t(ix.Klassen());
                    }
                    if (!Sichern(zwPfad, 0, fehler)) return VorwaertsEnde::fehler;
                    letzterStand_ = Uhr::now();
                    if (testRest == 0) return VorwaertsEnde::testHalt;
                }
            }
        }
        vorwaerts_ = false;
        return VorwaertsEnde::fertig;
    }

    void VorwaertsKlasse(int t, std::size_t c) {
        const SektorIndex& ix = *idx_[t];
        const Bitboard z = ix.KlasseZ(c);
        const bool symmetrisch = ix.KlasseSymmetrisch(c);
        const uint64_t basis = uint64_t(c) * ix.Breite();
        for (uint64_t r = 0; r < ix.Breite(); ++r) {
            const uint64_t i = basis + r;
            if (symmetrisch && !ix.IstKanonisch(i)) continue;
            VorwaertsStellung(t, i, z, ix.SVon(z, r));
        }
    }

    void VorwaertsStellung(int t, uint64_t i, Bitboard z, Bitboard s) {
        const int x = e_.Z(t);
        const Ausgang& aus = aus_[t];
        const SektorIndex& ziel = *idx_[Andere(t)];
        const bool mitGrenze = grenze_ != kOhneGrenze;
        Bitboard gezogen[kMaxNachbarn]; // z after each ordinary move
        int n = 0, siegAusgang = INT_MAX, verlustAusgang = -1;
        bool zug = false, remisAusgang = false;
        Bitboard entfernbar = -1;
        // The positions the mills lead to are numbered and fetched first and read once the
        // moves are through, so that their misses overlap.
        uint64_t ziele[kMaxNachbarn * kMaxSteine];
        int zn = 0;
        JederZug(z, s, x == kMinSteine, [&](Bitboard, Bitboard, Bitboard z2, bool zarke) {
            zug = true;
            if (!zarke) {
                gezogen[n++] = z2;
                return;
            }
            if (siegAusgang == 1) return; // nothing is shorter
            if (aus.gewinnt) {
                siegAusgang = 1;
                return;
            }
            if (entfernbar == -1) entfernbar = StarkEntfernbar(s);
            for (Bitboard r = entfernbar; r; r &= r - 1) {
                ziele[zn] = aus.idx->Index(s & ~NiedrigstesBit(r), z2);
                aus.Vorholen(ziele[zn++]);
            }
        });
        for (int k = 0; k < zn && siegAusgang != 1; ++k) {
            const Roh v = aus.Wert(ziele[k]);
            if (IstVerlust(v))
                siegAusgang = std::min(siegAusgang, mitGrenze ? 1 : Distanz(v) + 1);
            else if (IstSieg(v))
                verlustAusgang = std::max(verlustAusgang, mitGrenze ? 1 : Distanz(v) + 1);
            else
                remisAusgang = true;
        }
        // The ordinary moves' positions are numbered only when no mill has won already;
        // they all have s to move, so the part of the index that depends on s is shared.
        uint64_t liste[kMaxNachbarn];
        bool teilSymmetrisch = false;
        if (siegAusgang == INT_MAX) {
            const SektorIndex::ZTeil teil = ziel.Zerlegen(s);
            teilSymmetrisch = teil.halten != 0;
            for (int k = 0; k < n; ++k)
                liste[k] = ziel.IndexMit(teil, gezogen[k]);
        }
        Roh& wert = zs_.wert[t][i];
        if (!zug) {
            // A side without a move has lost: at once without a limit, with its own turn
            // counted under one.
            const int d = mitGrenze ? 1 : 0;
            wert = Verlust(d);
            Neu(d);
        } else if (siegAusgang != INT_MAX) {
            wert = Sieg(siegAusgang);
            Neu(siegAusgang);
        } else {
            // Two moves reach the same stored position only through a symmetry that keeps
            // s (the stones that did not move): without one, no entry is repeated.
            const int m = teilSymmetrisch ? OhneDoppelte(liste, n) : n;
            if (m == 0) {
                if (remisAusgang) {
                    zs_.zaehler[t][i] = 0x80;
                } else {
                    wert = Verlust(verlustAusgang);
                    Neu(verlustAusgang);
                }
            } else {
                zs_.zaehler[t][i] = uint8_t(m | (remisAusgang ? 0x80 : 0));
                if (!remisAusgang && verlustAusgang > 1) wert = Roh(kOffenBit | verlustAusgang);
            }
        }
    }

    // Updates of predecessors gathered from several decided positions before the first
    // is made: their values and counters lie far apart in memory, and fetching those of
    // many positions at once lets the misses overlap instead of waiting for each position
    // in turn. Within a layer the order of the updates does not matter (see builder.h).
    static constexpr int kSammlung = 512;
    static constexpr uint64_t kAusVerlust = uint64_t(1) << 63; // the position passed back was lost

    bool Schicht(int n) {
        for (int t = 0; t < e_.Sektoren(); ++t) {
            const uint64_t anzahl = idx_[t]->Anzahl();
            constexpr uint64_t kStueck = 1 << 18;
            const bool ok = Verteilen((anzahl + kStueck - 1) / kStueck, [&](uint64_t k) {
                const uint64_t bis = std::min(anzahl, (k + 1) * kStueck);
                const Roh verloren = Verlust(n), gewonnen = n >= 1 ? Sieg(n) : Roh(0xFFFF);
                uint64_t zurueck = 0;
                uint64_t sammlung[kSammlung];
                int m = 0;
                for (uint64_t i = k * kStueck; i < bis; ++i) {
                    const Roh v =
                        std::atomic_ref<Roh>(zs_.wert[t][i]).load(std::memory_order_relaxed);
                    if (v == verloren || v == gewonnen) {
                        m = Vorgaenger(t, i, IstVerlust(v), sammlung, m);
                        ++zurueck;
                        if (m > kSammlung - kMaxNachbarn) {
                            Weitergeben(Andere(t), sammlung, m, n);
                            m = 0;
                        }
                    }
                }
                Weitergeben(Andere(t), sammlung, m, n);
                zurueck_.fetch_add(zurueck, std::memory_order_relaxed);
            });
            if (!ok) return false;
        }
        return true;
    }

    // Appends the positions reaching (t, i) by an ordinary move to the sammlung from m on,
    // each marked with whether (t, i) is lost, and asks for their values and counters.
    int Vorgaenger(int t, uint64_t i, bool verloren, uint64_t* sammlung, int m) {
        Bitboard z, s;
        idx_[t]->Stellung(i, z, s);
        const int t2 = Andere(t);
        const SektorIndex& vor = *idx_[t2];
        uint64_t* liste = sammlung + m;
        int n = 0;
        JederVorgaenger(z, s, e_.S(t) == kMinSteine,
                        [&](Bitboard s1) { liste[n++] = vor.Index(s1, z); });
        // As in the forward step: repeated entries need a symmetry that keeps z.
        if (idx_[t]->KlasseSymmetrisch(std::size_t(i / idx_[t]->Breite())))
            n = OhneDoppelte(liste, n);
        for (int k = 0; k < n; ++k) {
            __builtin_prefetch(&zs_.wert[t2][liste[k]], 1);
            if (!verloren) __builtin_prefetch(&zs_.zaehler[t2][liste[k]], 1);
            if (verloren) liste[k] |= kAusVerlust;
        }
        return m + n;
    }

    // The gathered positions of sector t2 learn that a position they reach is decided in n.
    void Weitergeben(int t2, const uint64_t* sammlung, int m, int n) {
        const int d = n + 1;
        for (int k = 0; k < m; ++k) {
            const bool verloren = (sammlung[k] & kAusVerlust) != 0;
            const uint64_t j = sammlung[k] & ~kAusVerlust;
            std::atomic_ref<Roh> w(zs_.wert[t2][j]);
            Roh alt = w.load(std::memory_order_relaxed);
            if (verloren) {
                // A move into a lost position: a win in d, unless a shorter one is known.
                for (;;) {
                    if (IstVerlust(alt) || (IstSieg(alt) && Distanz(alt) <= d)) break;
                    if (w.compare_exchange_weak(alt, Sieg(d), std::memory_order_relaxed)) {
                        Neu(d);
                        break;
                    }
                }
                continue;
            }
            if (IstEntschieden(alt)) continue;
            std::atomic_ref<uint8_t> c(zs_.zaehler[t2][j]);
            if (c.load(std::memory_order_relaxed) & 0x80) continue; // a mill into a draw
            if ((c.fetch_sub(1, std::memory_order_relaxed) & 0x7F) != 1) continue;
            // Every ordinary move leads into a won position: lost in d, or in the longest
            // losing mill when that is longer.
            const int dist = (alt & kOffenBit) ? std::max(d, Distanz(alt)) : d;
            if (grenze_ != kOhneGrenze && dist > grenze_) continue;
            while (!IstEntschieden(alt) &&
                   !w.compare_exchange_weak(alt, Verlust(dist), std::memory_order_relaxed)) {
            }
            Neu(dist);
        }
    }

    bool Sichern(const std::string& pfad, int naechsteSchicht, std::string& fehler) {
        Melden("Zwischenstand", true);
        zs_.schicht = naechsteSchicht;
        zs_.hoechste = hoechste_.load();
        zs_.sekunden = uint32_t(frueher_ + Sekunden(start_));
        for (int d = 0; d <= kMaxDistanz + 1; ++d)
            zs_.proSchicht[std::size_t(d)] = proSchicht_[std::size_t(d)].load();
        const SchreibErgebnis w = ZwischenstandSchreiben(pfad, e_, grenze_, zs_);
        if (!w) {
            fehler = pfad + ": " + SchreibGrund(w);
            return false;
        }
        return true;
    }

    Einheit e_;
    const BauOptionen& o_;
    int32_t grenze_;
    const SektorIndex* idx_[2] = {nullptr, nullptr};
    Ausgang aus_[2];
    Zwischenstand zs_;
    std::unique_ptr<std::atomic<uint64_t>[]> proSchicht_;
    std::atomic<int> hoechste_{0};
    std::atomic<uint64_t> erledigt_{0}; // positions through the forward step
    uint64_t erledigtVorher_ = 0;       // ... of them by the run of the checkpoint resumed from
    std::atomic<uint64_t> zurueck_{0};  // decided positions passed back by this run's layers
    uint64_t zurueckVorher_ = 0;        // ... and by the layers of the checkpoint resumed from
    bool vorwaerts_ = false;
    double schichtenSek_ = 0; // when this run's layers began, from start_
    double frueher_ = 0;      // seconds of work in the checkpoint resumed from
    int schicht_ = 0;
    Uhr::time_point start_{}, gemeldet_{}, letzterStand_{}, vorwaertsStart_{};
};

} // namespace

bool EinheitVorhanden(const std::string& ordner, int32_t grenze, const Einheit& e) {
    std::string fehler;
    return EinheitDatei::Oeffnen(EinheitPfad(ordner, grenze, e), e, grenze, fehler) != nullptr;
}

BauErgebnis EinheitBauen(const Einheit& e, const BauOptionen& o, std::string& fehler,
                         BauZahlen* zahlen) {
    BauZahlen z;
    if (!GrenzeErlaubt(o.grenze)) {
        fehler =
            UiFormat(UiText("Datenbank", "unbekannte Remisgrenze %1"), {std::to_string(o.grenze)});
        return BauErgebnis::fehler;
    }
    {
        // A sound header is not enough: a unit with a damaged block would stay damaged.
        std::string grund;
        const auto alt =
            EinheitDatei::Oeffnen(EinheitPfad(o.ordner, o.grenze, e), e, o.grenze, grund);
        if (alt && o.fortschritt) {
            // Reading a large unit takes seconds: say so rather than fall silent.
            BauStand st;
            st.einheit = e;
            st.schritt = "prüfen";
            st.gesamt = e.Positionen();
            o.fortschritt(st);
        }
        if (alt && alt->AllesPruefen()) return BauErgebnis::vorhanden;
        z.ersetzt = alt != nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.ordner, ec);
    Bau bau(e, o);
    try {
        if (!bau.AusgaengeOeffnen(fehler)) return BauErgebnis::fehler;
        bau.Anlegen();
    } catch (const std::bad_alloc&) {
        fehler = UiFormat(UiText("Datenbank", "Einheit %1: nicht genug Speicher"), {e.Name()});
        return BauErgebnis::fehler;
    }
    const BauErgebnis r = bau.Rechnen(fehler, z);
    if (zahlen != nullptr) *zahlen = z;
    return r;
}

} // namespace orvane::db
