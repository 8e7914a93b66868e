/*
 * Creates the workers around one shared set of engine flags, message queue and event, and ends
 * them again.
 */
#include "parallel/pool.h"

#include <algorithm>

namespace orvane {

HTThreadPool::HTThreadPool(Engine& engine, int prozessoren) : engine_(engine) {
    // For example, 1 processor gives no workers, 4 give 4 and 200 give 128.
    const int n = prozessoren < 2 ? 0 : std::min(prozessoren, kMaxHTThreads);
    HTUmgebung u;
    u.Abbruch = &engine.Abbruch;
    u.SofortZiehen = &engine.SofortZiehen;
    u.Meldungen = &meldungen_;
    u.Ereignis = &ereignis_;
    threads_.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        threads_.push_back(std::make_unique<HTZarke>(i, u));
    anzahl_ = n;
    if (n > 0) engine_.ArbeiterZaehlerNullen = [this] { ZaehlerNullen(); };
}

HTThreadPool::~HTThreadPool() {
    // The callback captures this, so the engine must drop it before the pool is gone.
    if (!threads_.empty()) engine_.ArbeiterZaehlerNullen = nullptr;
    // Every worker is told to stop before the first join, so they wind down side by side.
    for (auto& t : threads_)
        t->Beenden();
    threads_.clear(); // joins
}

void HTThreadPool::SetzeHTThreadAnzahl(int n) {
    if (threads_.empty()) return;
    // With 4 created, 1 becomes 2 and 9 becomes 4.
    anzahl_ = std::clamp(n, std::min(2, Erzeugt()), Erzeugt());
}

int64_t HTThreadPool::GenZuegeSumme() const {
    int64_t summe = 0;
    for (int i = 0; i < anzahl_; ++i)
        summe += threads_[size_t(i)]->IGenZuege.load(std::memory_order_relaxed);
    return summe;
}

void HTThreadPool::ZaehlerNullen() {
    // Workers not in use are cleared too, so raising the number later brings in no old counts.
    for (auto& t : threads_)
        t->IGenZuege.store(0, std::memory_order_relaxed);
}

void HTThreadPool::HTThreadsBeenden() {
    for (int i = 0; i < anzahl_; ++i)
        threads_[size_t(i)]->Beenden();
}

} // namespace orvane
