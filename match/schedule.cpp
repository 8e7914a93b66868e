/*
 * Deals out game numbers in rising order under one lock, each with its opening and a freshly drawn
 * seed.
 */
#include "match/schedule.h"

#include "match/game.h"

namespace orvane {

std::optional<Spielplan::Auftrag> Spielplan::Naechster() {
    std::lock_guard<std::mutex> l(mutex_);
    while (!ende_ && naechste_ < partien_) {
        const int g = naechste_++;
        // The odd game reuses the opening kept from the even one before it. With two listed
        // openings, game 4 belongs to pair 2 and takes the first again.
        if (g % 2 == 0) {
            eroeffnung_ = eroeffnungen_.empty()
                              ? ZufallsEroeffnung(gen_, reporter_)
                              : eroeffnungen_[std::size_t(g / 2) % eroeffnungen_.size()];
        }
        const uint32_t startwert = gen_();
        if (std::size_t(g) < erledigt_.size() && erledigt_[std::size_t(g)]) continue;
        return Auftrag{g, eroeffnung_, startwert};
    }
    return std::nullopt;
}

void Spielplan::Beenden() {
    std::lock_guard<std::mutex> l(mutex_);
    ende_ = true;
}

} // namespace orvane
