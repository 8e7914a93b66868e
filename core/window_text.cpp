/*
 * Passes texts through an installable translator and fills numbered placeholders.
 */
#include "core/window_text.h"

#include <atomic>

namespace orvane {

namespace {
std::atomic<UiUebersetzer> uebersetzer_{nullptr};
}

void UiUebersetzerSetzen(UiUebersetzer uebersetzer) {
    uebersetzer_.store(uebersetzer, std::memory_order_release);
}

std::string UiText(const char* kontext, const char* text) {
    // One load serves both the test and the call, so a concurrent change cannot slip a null in
    // between.
    const UiUebersetzer u = uebersetzer_.load(std::memory_order_acquire);
    return u ? u(kontext, text) : std::string(text);
}

std::string UiTextMarkiert(const char* kontext, const char* text) {
    return UiText(kontext, text);
}

std::string UiFormat(std::string_view muster, std::initializer_list<std::string_view> werte) {
    std::string t;
    t.reserve(muster.size() + 16);
    for (std::size_t i = 0; i < muster.size(); ++i) {
        const char c = muster[i];
        if (c == '%' && i + 1 < muster.size() && muster[i + 1] >= '1' && muster[i + 1] <= '9') {
            const std::size_t k = std::size_t(muster[i + 1] - '1');
            // With two values, %3 stays as text; %10 is read as %1 followed by a 0.
            if (k < werte.size()) {
                // Inserted values are not scanned again, so a %2 inside one stays as it is.
                t += *(werte.begin() + k);
                ++i;
                continue;
            }
        }
        t += c;
    }
    return t;
}

} // namespace orvane
