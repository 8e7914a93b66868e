#include "match/runner.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

namespace orvane {

// Messages of the engines of several places go to one stream, a line at a time.
class GeteilterReporter final : public Reporter {
  public:
    explicit GeteilterReporter(Reporter& ziel) : ziel_(ziel) {}
    void Melde(std::string_view text) override {
        std::lock_guard<std::mutex> l(mutex_);
        ziel_.Melde(text);
    }

  private:
    Reporter& ziel_;
    std::mutex mutex_;
};

// Finished games by number, handed from the places to the thread that prints them in
// order; the first error of a place ends the match.
class Ergebnisse {
  public:
    using Eintrag = MatchPartie;

    void Melden(int nummer, Eintrag e) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            fertig_.emplace(nummer, std::move(e));
        }
        neu_.notify_all();
    }
    void Fehler(std::exception_ptr f) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            if (!fehler_) fehler_ = f;
        }
        neu_.notify_all();
    }
    // Waits for game `nummer`; nothing when a place failed.
    std::optional<Eintrag> Warten(int nummer) {
        std::unique_lock<std::mutex> l(mutex_);
        neu_.wait(l, [&] { return fehler_ || fertig_.count(nummer) > 0; });
        if (fehler_) return std::nullopt;
        auto it = fertig_.find(nummer);
        Eintrag e = std::move(it->second);
        fertig_.erase(it);
        return e;
    }
    std::exception_ptr FehlerVon() {
        std::lock_guard<std::mutex> l(mutex_);
        return fehler_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable neu_;
    std::map<int, Eintrag> fertig_;
    std::exception_ptr fehler_;
};

namespace {

// A place's run: games from the plan until it has none left or the match ends. A finished
// game goes to the journal (when there is one) before it counts.
void PlatzLauf(Platz& platz, Spielplan& plan, Ergebnisse& ergebnisse, const MatchEinstellungen& m,
               MatchProtokoll* protokoll, const std::atomic<bool>& stopp) {
    try {
        Engine& engine = platz.partie.engine;
        // The searches see the end of the match at their next pump and stop.
        engine.Pumpe = [&engine, &stopp] {
            if (stopp) engine.Abbruch = true;
        };
        while (auto auftrag = plan.Naechster()) {
            auto e = SpielePartie(platz, auftrag->nummer % 2 == 1, auftrag->eroeffnung, m,
                                  auftrag->startwert, stopp);
            if (!e) return;
            MatchPartie partie{auftrag->eroeffnung, std::move(*e)};
            if (protokoll) protokoll->Anhaengen(auftrag->nummer, partie);
            ergebnisse.Melden(auftrag->nummer, std::move(partie));
        }
    } catch (...) {
        ergebnisse.Fehler(std::current_exception());
    }
}

} // namespace

MatchLauf::MatchLauf(const MatchEinstellungen& m, Reporter& reporter, uint32_t startwert,
                     std::vector<std::string> eroeffnungen, int spiele, int plaetze,
                     MatchProtokoll* protokoll)
    : m_(m), reporter_(std::make_unique<GeteilterReporter>(reporter)), protokoll_(protokoll),
      gespeichert_(protokoll ? protokoll->Partien() : keine_), spiele_(spiele), plaetze_(plaetze),
      offen_(spiele), ergebnisse_(std::make_unique<Ergebnisse>()) {
    std::vector<bool> erledigt(std::size_t(spiele), false);
    for (const auto& [g, partie] : gespeichert_) {
        if (g >= spiele) break;
        erledigt[std::size_t(g)] = true;
        --offen_;
    }
    plan_ = std::make_unique<Spielplan>(startwert, std::move(eroeffnungen), spiele,
                                        std::move(erledigt), *reporter_);
}

MatchLauf::~MatchLauf() {
    Anhalten();
}

Reporter& MatchLauf::Meldungen() {
    return *reporter_;
}

void MatchLauf::Starten() {
    gestartet_ = true;
    for (int i = 0; i < std::min(plaetze_, offen_); ++i)
        platz_.push_back(std::make_unique<Platz>(*reporter_, m_));
    try {
        for (auto& p : platz_)
            laeufe_.emplace_back(PlatzLauf, std::ref(*p), std::ref(*plan_), std::ref(*ergebnisse_),
                                 std::cref(m_), protokoll_, std::cref(stopp_));
    } catch (...) {
        Anhalten();
        throw;
    }
}

std::optional<MatchPartie> MatchLauf::Partie(int g) {
    if (const auto it = gespeichert_.find(g); it != gespeichert_.end()) return it->second;
    if (!gestartet_) Starten();
    return ergebnisse_->Warten(g);
}

void MatchLauf::Anhalten() {
    plan_->Beenden();
    stopp_ = true;
    for (std::thread& t : laeufe_)
        t.join();
    laeufe_.clear();
}

void MatchLauf::Beenden() {
    Anhalten();
    if (auto f = ergebnisse_->FehlerVon()) std::rethrow_exception(f);
}

} // namespace orvane
