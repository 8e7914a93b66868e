/*
 * Turns search times and counters into display strings; both number formatters share one grouping
 * helper that expects bare digits, so sign and non-finite values are dealt with before it.
 */
#include "engine/progress_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvane {

namespace {
std::string Gruppiert(const std::string& ziffern, const std::string& tausender) {
    std::string text;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // Tests how many digits remain, so groups align from the right: 1234567 gets a separator
        // at i = 1 and i = 4.
        if (i > 0 && (ziffern.size() - i) % 3 == 0) text += tausender;
        text += ziffern[i];
    }
    return text;
}
} // namespace

std::string ZeitText(int64_t ms) {
    const int64_t s = ms / 1000, h = s / 3600, n = (s - 3600 * h) / 60, r = s - 3600 * h - 60 * n;
    std::string t = std::to_string(h);
    t += "h";
    t += std::to_string(n);
    t += "m";
    t += std::to_string(r);
    t += "s";
    return t;
}

std::string ZahlText(double wert, const std::string& tausender) {
    if (!std::isfinite(wert)) return "---";
    const double gerundet = std::round(wert);
    // Also catches -0.4, which rounds to -0.0 and compares equal to zero, so no sign appears.
    if (gerundet == 0.0) return "0";
    // "%.0f" of a whole number prints its exact digits, however large it is.
    char puffer[400];
    std::snprintf(puffer, sizeof puffer, "%.0f", std::fabs(gerundet));
    std::string text = gerundet < 0 ? "-" : "";
    text += Gruppiert(puffer, tausender);
    return text;
}

std::string ZahlText(uint64_t wert, const std::string& tausender) {
    return Gruppiert(std::to_string(wert), tausender);
}

std::string ZuegeProSekundeText(uint64_t g, int64_t ms, const std::string& tausender) {
    if (ms <= 0) return "---";
    return ZahlText(double(g) / double(ms) * 1000.0, tausender);
}

int BewerteteZuege(const TStep& s) {
    int v = 0;
    // Moves are numbered from 1; the clamp keeps a count outside 0..kMaxZuege from driving the
    // index beyond that limit.
    for (int i = 1; i <= std::clamp<int>(s.ZuegeAnzahl, 0, kMaxZuege); ++i)
        if (s.Zuege[i].BEWERTET || s.Zuege[i].Canceld) ++v;
    return v;
}

} // namespace orvane
