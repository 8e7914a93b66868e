/*
 * Offers the knowledge of two small units for each draw limit, read from files or, when these are
 * lacking, computed on a background thread. A caller first looks for a published pointer; failing
 * that it tries the files under m_ and may start the computation. The thread hands back only files
 * and flags: a later call opens the files through Lesen and publishes the result. One limit is
 * computed at a time, and m_ guards the state of that computation.
 */
#include "db/endgame_units.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "db/builder.h"
#include "db/sector_index.h"
#include "db/unit_file.h"
#include "db/units.h"

namespace orvane::db {

namespace {

// Three against three first: four against three needs it (a mill of the three leads there).
const Einheit kEinheiten[2] = {EinheitVon(3, 3), EinheitVon(4, 3)};

} // namespace

EndspielEinheiten::EndspielEinheiten(std::string ordner) : ordner_(std::move(ordner)) {}

EndspielEinheiten::~EndspielEinheiten() {
    abbruch_ = true;
    std::unique_lock<std::mutex> l(m_);
    fertig_.wait(l, [this] { return !rechnerLaeuft_; });
    l.unlock();
    // Even with rechnerLaeuft_ false the thread may still be leaving Rechnen; the join keeps m_
    // and fertig_ alive until it is gone.
    if (rechner_.joinable()) rechner_.join();
}

std::string EndspielEinheiten::StandardOrdner() {
    namespace fs = std::filesystem;
    // Only a value starting with '/' counts; a relative or empty one falls through to HOME, and
    // then to the empty folder that switches the units off.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x != nullptr && x[0] == '/')
        return (fs::path(x) / "orvane" / "endspiel").string();
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/')
        return (fs::path(h) / ".cache" / "orvane" / "endspiel").string();
    return {};
}

EndspielEinheiten& EndspielEinheiten::Prozess() {
    // The index tables the computation uses are made first, so that they outlive the
    // object (and a computation it stops at the end of the process).
    for (const Einheit& e : kEinheiten) {
        SektorIndex::Von(e.a, e.b);
        SektorIndex::Von(e.b, e.a);
    }
    static EndspielEinheiten einheiten(StandardOrdner());
    return einheiten;
}

EndspielEinheiten::Grenze* EndspielEinheiten::Platz(int32_t grenze) {
    const int i = GrenzeNummer(grenze);
    // A null result means a limit outside the known list or no folder; the public methods then
    // offer no knowledge and start nothing.
    if (i < 0 || ordner_.empty()) return nullptr;
    return &grenzen_[std::size_t(i)];
}

const StarkWissen* EndspielEinheiten::Lesen(int32_t grenze, Grenze& g) {
    // Only once both files are there and sound (2 MB, checked at once): the reader
    // remembers a missing or damaged unit for good, the builder replaces a damaged one.
    for (const Einheit& e : kEinheiten) {
        std::string fehler;
        const auto d = EinheitDatei::Oeffnen(EinheitPfad(ordner_, grenze, e), e, grenze, fehler);
        if (!d || !d->AllesPruefen()) return nullptr;
    }
    g.wissen = std::make_unique<DatenbankWissen>(ordner_, grenze);
    // Published only after wissen owns the object. Callers get here only while bereit is still
    // null under m_, so wissen is not replaced and the pointer handed out stays valid as long as
    // this object.
    g.bereit.store(g.wissen.get(), std::memory_order_release);
    return g.wissen.get();
}

const StarkWissen* EndspielEinheiten::Bereit(int32_t grenze) {
    Grenze* g = Platz(grenze);
    return g != nullptr ? g->bereit.load(std::memory_order_acquire) : nullptr;
}

const StarkWissen* EndspielEinheiten::OhneWarten(int32_t grenze) {
    Grenze* g = Platz(grenze);
    if (g == nullptr) return nullptr;
    if (const StarkWissen* w = g->bereit.load(std::memory_order_acquire)) return w;
    std::unique_lock<std::mutex> l(m_);
    if (const StarkWissen* w = g->bereit.load(std::memory_order_relaxed)) return w;
    // While this limit is being computed its files are not tried; a call made after the end picks
    // them up.
    if (rechnerLaeuft_ && rechnet_ == grenze) return nullptr;
    if (const StarkWissen* w = Lesen(grenze, *g)) return w;
    // A failed limit is not computed again, but the files are still tried on each call, so units
    // put there by another process are found.
    if (!g->fehlgeschlagen) Anstossen(grenze, l);
    return nullptr;
}

const StarkWissen* EndspielEinheiten::Warten(int32_t grenze, const std::function<bool()>& weiter) {
    Grenze* g = Platz(grenze);
    if (g == nullptr) return nullptr;
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        if (const StarkWissen* w = g->bereit.load(std::memory_order_relaxed)) return w;
        // If another limit is under way, Anstossen returns without starting anything, and the loop
        // comes back here until this limit gets its turn.
        if (!(rechnerLaeuft_ && rechnet_ == grenze)) {
            if (const StarkWissen* w = Lesen(grenze, *g)) return w;
            if (g->fehlgeschlagen) return nullptr;
            Anstossen(grenze, l);
        }
        fertig_.wait_for(l, std::chrono::milliseconds(20));
        // weiter is foreign code and may take its time, so it runs without m_; the thread needs
        // that lock to report its end. The wait of 20 ms bounds how long a wish to stop goes
        // unasked.
        l.unlock();
        const bool weiterWarten = weiter();
        l.lock();
        if (!weiterWarten) return nullptr;
    }
}

void EndspielEinheiten::Anstossen(int32_t grenze, std::unique_lock<std::mutex>& l) {
    if (rechnerLaeuft_ || abbruch_) return; // one computation at a time
    if (rechner_.joinable()) {
        // The last computation has ended; its thread only has to leave.
        l.unlock();
        rechner_.join();
        l.lock();
        if (rechnerLaeuft_) return;
    }
    // Both fields are set while m_ is held, and Rechnen needs m_ to reset the flag, so even a very
    // quick computation cannot end before rechner_ is assigned.
    rechnerLaeuft_ = true;
    rechnet_ = grenze;
    try {
        rechner_ = std::thread([this, grenze] { Rechnen(grenze); });
    } catch (const std::system_error&) {
        // No thread means nobody would reset the flag; marking the limit failed lets Warten return
        // instead of trying for ever.
        rechnerLaeuft_ = false;
        Platz(grenze)->fehlgeschlagen = true;
    }
}

void EndspielEinheiten::Rechnen(int32_t grenze) {
    BauOptionen o;
    o.ordner = ordner_;
    o.grenze = grenze;
    o.threads = 1;
    o.abbruch = &abbruch_;
    bool gescheitert = false;
    for (const Einheit& e : kEinheiten) {
        std::string fehler;
        BauErgebnis r = BauErgebnis::fehler;
        // An exception leaving a thread's function would end the process, so it is turned into an
        // ordinary failure, such as when memory runs out.
        try {
            r = EinheitBauen(e, o, fehler);
        } catch (const std::exception&) {
            r = BauErgebnis::fehler;
        }
        // A stopped computation is not a failure, so the limit is not marked.
        if (r == BauErgebnis::abgebrochen) break;
        if (r == BauErgebnis::fehler) {
            gescheitert = true;
            break;
        }
    }
    std::lock_guard<std::mutex> l(m_);
    if (gescheitert) Platz(grenze)->fehlgeschlagen = true;
    rechnerLaeuft_ = false;
    fertig_.notify_all();
}

} // namespace orvane::db
