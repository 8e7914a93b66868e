/*
 * Two hand-over points between threads, a bounded text queue and a counter to wait on, each
 * guarded by its own mutex.
 */
#include "parallel/messages.h"

namespace orvane {

void MeldungsPuffer::Melde(std::string_view text) {
    std::lock_guard<std::mutex> l(m_);
    // The earliest messages are kept: with 1000 queued, the next one only raises verworfen_.
    if (meldungen_.size() >= kMaxMeldungen) {
        ++verworfen_;
        return;
    }
    meldungen_.emplace_back(text);
}

void MeldungsPuffer::Weitergeben(Reporter& ziel) {
    std::deque<std::string> meldungen;
    uint64_t verworfen = 0;
    {
        std::lock_guard<std::mutex> l(m_);
        // Queue and drop count are taken under one lock, so a message arriving during the display
        // waits for the next call and is neither lost nor shown twice.
        meldungen.swap(meldungen_);
        verworfen = verworfen_;
        verworfen_ = 0;
    }
    // Shown outside the lock: the window may keep a message box open for a long time.
    for (const std::string& text : meldungen)
        ziel.Melde(text);
    if (verworfen > 0) {
        std::string text = "Weitere Meldungen der Suchthreads unterdrückt: ";
        text += std::to_string(verworfen);
        ziel.Melde(text);
    }
}

bool MeldungsPuffer::Leer() const {
    std::lock_guard<std::mutex> l(m_);
    return meldungen_.empty() && verworfen_ == 0;
}

void HTEreignis::Melden() {
    {
        std::lock_guard<std::mutex> l(m_);
        ++n_;
    }
    cv_.notify_all();
}

uint64_t HTEreignis::Stand() const {
    std::lock_guard<std::mutex> l(m_);
    return n_;
}

bool HTEreignis::Warten(uint64_t stand, std::chrono::microseconds zeit) const {
    std::unique_lock<std::mutex> l(m_);
    // The predicate is tested before sleeping: with stand 4 and n_ already 5 this returns true at
    // once. A spurious wake-up goes back to waiting.
    return cv_.wait_for(l, zeit, [&] { return n_ != stand; });
}

} // namespace orvane
