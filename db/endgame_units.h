// The endgames of three and four stones for the strong search: the database's first units
// (three against three, four against three), computed by its builder for the draw limit a
// game is played under and kept in the user's cache folder, from where every later
// process reads them at once.
//
// Both units together take about 2 MB and a few seconds to compute. A search by depth
// waits for them (so that its result never depends on timing); a search by time uses
// them once they are there and otherwise has them computed beside itself.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "db/knowledge.h"
#include "db/value.h"
#include "engine/strong/perfect_knowledge.h"

namespace orvane::db {

class EndspielEinheiten final : public StarkWissenQuelle {
  public:
    // Units kept in `ordner`; an empty folder keeps nothing (no knowledge is offered).
    explicit EndspielEinheiten(std::string ordner);
    ~EndspielEinheiten() override; // stops a computation under way and waits for it
    EndspielEinheiten(const EndspielEinheiten&) = delete;
    EndspielEinheiten& operator=(const EndspielEinheiten&) = delete;

    const StarkWissen* Bereit(int32_t grenze) override;
    const StarkWissen* OhneWarten(int32_t grenze) override;
    const StarkWissen* Warten(int32_t grenze, const std::function<bool()>& weiter) override;

    const std::string& Ordner() const { return ordner_; }
    // $XDG_CACHE_HOME/orvane/endspiel, else $HOME/.cache/orvane/endspiel; empty when
    // neither is set.
    static std::string StandardOrdner();
    // The one of this process, over StandardOrdner() (read when first asked for).
    static EndspielEinheiten& Prozess();

  private:
    struct Grenze {
        std::atomic<const StarkWissen*> bereit{nullptr};
        std::unique_ptr<DatenbankWissen> wissen;
        bool fehlgeschlagen = false; // could not be computed (no memory, no room on disk)
    };
    Grenze* Platz(int32_t grenze);
    // With m_ held: the units read from their files when both are there.
    const StarkWissen* Lesen(int32_t grenze, Grenze& g);
    // With m_ held: starts computing the units of the limit unless done or under way.
    void Anstossen(int32_t grenze, std::unique_lock<std::mutex>& l);
    void Rechnen(int32_t grenze);

    std::string ordner_;
    std::array<Grenze, std::size(kGrenzen)> grenzen_; // in the order of kGrenzen
    std::mutex m_;
    std::condition_variable fertig_;
    std::thread rechner_;
    int32_t rechnet_ = 0; // the limit under way, when rechnerLaeuft_
    bool rechnerLaeuft_ = false;
    std::atomic<bool> abbruch_{false};
};

} // namespace orvane::db
