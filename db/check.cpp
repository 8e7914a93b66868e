/*
 * Checks a finished unit against the game itself and tallies its results. For the check, a
 * position's stored value is compared with the value that follows from its moves, whose results
 * come from the same database, so a wrong entry shows up as a contradiction between neighbours.
 * Threads share one sector at a time by drawing classes from an atomic counter, and the sectors
 * run one after another. The tally is a plain single-threaded pass that reads the stored values
 * without generating moves.
 */
#include "db/check.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "db/moves.h"

namespace orvane::db {

namespace {

std::string StellungText(Bitboard z, Bitboard s) {
    std::string t = "am Zug ";
    // r & (r - 1) clears the lowest set bit, so the comma appears while stones remain: 1010 leaves
    // 1000 and gets one, 1000 leaves 0 and gets none.
    for (Bitboard r = z; r; r &= r - 1)
        t += Notation(NiedrigstesBit(r)) + (r & (r - 1) ? "," : "");
    t += ", gegen ";
    for (Bitboard r = s; r; r &= r - 1)
        t += Notation(NiedrigstesBit(r)) + (r & (r - 1) ? "," : "");
    return t;
}

std::string WertText(const Wert& w) {
    std::string t = ArtWort(w.art);
    if (w.art == Wert::Art::sieg || w.art == Wert::Art::niederlage) {
        t += ' ';
        t += std::to_string(w.distanz);
    }
    return t;
}

} // namespace

// Returns true when the check ran to its end, even if values disagreed; the caller must look at
// bericht.falsch as well. A stop through abbruch returns false without writing a message to
// fehler.
bool EinheitPruefen(const Datenbank& db, const Einheit& e, int threads, Pruefbericht& bericht,
                    std::string& fehler, const std::atomic<bool>* abbruch,
                    const std::function<void(const PruefStand&)>& fortschritt) {
    const EinheitDatei* d = db.Datei(e, &fehler);
    if (d == nullptr) return false;
    if (!d->AllesPruefen()) {
        fehler = d->Fehler();
        return false;
    }
    // Opening the needed units up front makes a missing one fail here, before threads start.
    for (const Einheit& u : Braucht(e))
        if (db.Datei(u, &fehler) == nullptr) return false;
    std::mutex m;
    std::atomic<bool> kaputt{false};
    std::atomic<uint64_t> geprueft{0}, falsch{0};
    const int32_t grenze = db.Grenze();
    using Uhr = std::chrono::steady_clock;
    const Uhr::time_point beginn = Uhr::now();
    Uhr::time_point gemeldet = beginn;
    PruefStand stand;
    // Counts indices, including symmetric duplicates that are skipped later, so that it matches
    // the progress figure computed from class numbers.
    for (int t = 0; t < e.Sektoren(); ++t)
        stand.gesamt += SektorIndex::Von(e.Z(t), e.S(t)).Anzahl();
    uint64_t vorige = 0; // indices of the sectors already checked
    const auto melden = [&](uint64_t erledigt) {
        const double s = std::chrono::duration<double>(Uhr::now() - beginn).count();
        stand.erledigt = erledigt;
        stand.geprueft = geprueft.load(std::memory_order_relaxed);
        stand.proSekunde = s > 0 ? double(stand.geprueft) / s : 0;
        // Scales the time spent by the indices left: 200 of 1000 done in 10 s gives 10 * 800 / 200
        // = 40 s.
        stand.restSekunden =
            erledigt > 0 && s > 0 ? s * double(stand.gesamt - erledigt) / double(erledigt) : -1;
        fortschritt(stand);
    };
    for (int t = 0; t < e.Sektoren(); ++t) {
        const SektorIndex& ix = SektorIndex::Von(e.Z(t), e.S(t));
        std::atomic<std::size_t> naechste{0};
        // The calling thread reports; the helpers only check.
        const auto lauf = [&](bool meldet) {
            std::vector<Datenbank::ZugWert> zuege;
            zuege.reserve(kStarkMaxZuege);
            for (;;) {
                if (kaputt.load() || (abbruch != nullptr && abbruch->load())) return;
                // Each class goes to exactly one thread; a number past the last class ends that
                // thread's loop.
                const std::size_t c = naechste.fetch_add(1);
                if (c >= ix.Klassen()) return;
                if (meldet && fortschritt) {
                    const Uhr::time_point jetzt = Uhr::now();
                    if (jetzt - gemeldet >= std::chrono::milliseconds(500)) {
                        gemeldet = jetzt;
                        melden(vorige + uint64_t(c) * ix.Breite());
                    }
                }
                const Bitboard z = ix.KlasseZ(c);
                for (uint64_t r = 0; r < ix.Breite(); ++r) {
                    const uint64_t i = uint64_t(c) * ix.Breite() + r;
                    // A symmetric class can hold the same position under several indices; the
                    // canonical one stands for them.
                    if (ix.KlasseSymmetrisch(c) && !ix.IstKanonisch(i)) continue;
                    const Bitboard s = ix.SVon(z, r);
                    Roh v = 0;
                    std::string f;
                    if (!d->Lesen(t, i, v) || !db.Zuege(z, s, 0, zuege, &f)) {
                        std::lock_guard<std::mutex> l(m);
                        // The first failure keeps its message. An empty f means that Lesen failed,
                        // since Zuege is then not called.
                        if (!kaputt.exchange(true)) fehler = f.empty() ? d->Fehler() : f;
                        return;
                    }
                    // The front move's value counts as the position's value, so this relies on
                    // Zuege putting the best move first.
                    const Wert soll =
                        zuege.empty() ? Wert{Wert::Art::niederlage, grenze == kOhneGrenze ? 0 : 1}
                                      : zuege.front().wert;
                    const Wert ist = Deuten(v, 0, grenze);
                    geprueft.fetch_add(1, std::memory_order_relaxed);
                    if (!(ist == soll)) {
                        falsch.fetch_add(1, std::memory_order_relaxed);
                        std::lock_guard<std::mutex> l(m);
                        if (bericht.ersterFehler.empty())
                            bericht.ersterFehler = "Einheit " + e.Name() + ", " +
                                                   StellungText(z, s) + ": gespeichert " +
                                                   WertText(ist) + ", nach den Zügen " +
                                                   WertText(soll);
                    }
                }
            }
        };
        std::vector<std::thread> helfer;
        // The caller works too: threads = 4 starts three helpers, and 0 or less starts none.
        for (int i = 1; i < std::max(1, threads); ++i)
            helfer.emplace_back(lauf, false);
        lauf(true);
        for (std::thread& h : helfer)
            h.join();
        // After a read failure the counts are dropped, whereas a stop still adds the partial ones
        // to bericht below.
        if (kaputt.load()) return false;
        if (abbruch != nullptr && abbruch->load()) break;
        vorige += ix.Anzahl();
        if (fortschritt) melden(vorige);
    }
    // Added rather than assigned, so one report can collect several units.
    bericht.geprueft += geprueft.load();
    bericht.falsch += falsch.load();
    return !(abbruch != nullptr && abbruch->load());
}

// Adds to z without clearing it; after a failed read z keeps what was counted so far.
bool EinheitZaehlen(const Datenbank& db, const Einheit& e, Zaehlung& z, std::string& fehler) {
    const EinheitDatei* d = db.Datei(e, &fehler);
    if (d == nullptr) return false;
    for (int t = 0; t < e.Sektoren(); ++t) {
        const SektorIndex& ix = SektorIndex::Von(e.Z(t), e.S(t));
        for (uint64_t i = 0; i < ix.Anzahl(); ++i) {
            // Dividing by the class width gives the class: with width 100, index 250 lies in class
            // 2.
            if (ix.KlasseSymmetrisch(std::size_t(i / ix.Breite())) && !ix.IstKanonisch(i)) continue;
            Roh v = 0;
            if (!d->Lesen(t, i, v)) {
                fehler = d->Fehler();
                return false;
            }
            ++z.positionen;
            if (IstSieg(v))
                ++z.siege;
            else if (IstVerlust(v))
                ++z.niederlagen;
            else
                ++z.remis;
            if (IstEntschieden(v)) z.laengster = std::max(z.laengster, Distanz(v));
        }
    }
    return true;
}

} // namespace orvane::db
