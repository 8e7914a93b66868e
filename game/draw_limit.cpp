/*
 * Maps draw limit words to item numbers and back through one table.
 */
#include "game/draw_limit.h"

#include <iterator>

namespace orvane {

namespace {
constexpr const char* kWorte[] = {"off", "40", "60", "100"};
}

std::optional<int> RemisEintragAusWort(std::string_view wort) {
    for (std::size_t i = 0; i < std::size(kWorte); ++i)
        if (wort == kWorte[i]) return int(i);
    return std::nullopt;
}

const char* RemisGrenzeWort(int eintrag) {
    // Items below 0 give "off", those above 3 "100".
    return kWorte[eintrag <= 0 ? 0 : eintrag >= 3 ? 3 : eintrag];
}

} // namespace orvane
