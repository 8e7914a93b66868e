/*
 * Copies printable ASCII and valid UTF-8 and writes control characters and stray bytes as hex
 * escapes. FolgeLaenge only judges a sequence; SichtbarerText chooses the output and advances by
 * one byte or by the whole sequence.
 */
#include "core/visible_text.h"

namespace orvane {

namespace {

void Escape(std::string& aus, const char* vorsatz, unsigned wert) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    aus += vorsatz;
    aus += kHex[(wert >> 4) & 0xF];
    aus += kHex[wert & 0xF];
}

// Length of a valid UTF-8 sequence of two or more bytes at `pos`, 0 when there is none.
std::size_t FolgeLaenge(std::string_view t, std::size_t pos) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[pos + i]); };
    const unsigned char c = b(0);
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them counts as a lead byte.
    const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || pos + n > t.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    // The second byte rules out overlong forms after E0 and F0, surrogates after ED and values
    // above U+10FFFF after F4.
    if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0) || (c == 0xF0 && b(1) < 0x90) ||
        (c == 0xF4 && b(1) >= 0x90))
        return 0;
    return n;
}

} // namespace

std::string SichtbarerText(std::string_view text, bool zeilenBehalten) {
    std::string aus;
    aus.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            if ((c < 0x20 && !(zeilenBehalten && c == '\n')) || c == 0x7F)
                Escape(aus, "\\x", c);
            else
                aus += char(c);
            ++pos;
            continue;
        }
        const std::size_t n = FolgeLaenge(text, pos);
        if (n == 0) {
            // Only one byte is consumed, so what follows a broken lead is examined afresh: C3 41
            // gives \xC3 and then A.
            Escape(aus, "\\x", c);
            ++pos;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[pos + 1]) < 0xA0) {
            Escape(aus, "\\u00", static_cast<unsigned char>(text[pos + 1]));
            pos += 2;
        } else {
            aus.append(text, pos, n);
            pos += n;
        }
    }
    return aus;
}

} // namespace orvane
