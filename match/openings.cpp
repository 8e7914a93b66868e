/*
 * Turns a text file into a list of opening strings. A bounded reader fetches one line at a time;
 * the loop checks its length, skips blank and comment lines and stores the trimmed rest. The moves
 * themselves are not checked here.
 */
#include "match/openings.h"

#include <fstream>

#include "core/command_error.h"

namespace orvane {

std::vector<std::string> EroeffnungenLesen(const std::string& datei) {
    constexpr std::size_t kMaxZeile = kEroeffnungMaxZeile;
    std::ifstream f(datei);
    if (!f)
        throw BefehlFehler(2, "die Eröffnungsdatei \"" + datei + "\" kann nicht gelesen werden");
    std::vector<std::string> liste;
    std::string zeile;
    // Up to the next line feed, stopping after kMaxZeile + 1 characters.
    auto naechsteZeile = [&] {
        zeile.clear();
        char c = 0;
        bool gelesen = false;
        // The bound lets in one character more than allowed, so an overlong line is recognised
        // without reading the rest of it.
        while (zeile.size() <= kMaxZeile && f.get(c)) {
            gelesen = true;
            if (c == '\n') break;
            zeile += c;
        }
        // True for an empty line too, so a blank line is not taken for the end of the file.
        return gelesen;
    };
    for (int nummer = 1; naechsteZeile() && liste.size() < kEroeffnungenMax; ++nummer) {
        if (zeile.size() > kMaxZeile)
            throw BefehlFehler(2, "die Eröffnungsdatei \"" + datei + "\" hat in Zeile " +
                                      std::to_string(nummer) + " mehr als " +
                                      std::to_string(kMaxZeile) + " Zeichen");
        const auto anfang = zeile.find_first_not_of(" \t\r");
        if (anfang == std::string::npos || zeile[anfang] == '#') continue;
        // Without the blanks at either end (a file with CR LF line ends included).
        const auto ende = zeile.find_last_not_of(" \t\r");
        // With two leading blanks before "d1 b4" and a carriage return after it, anfang is 2 and
        // ende 6, which gives 5 characters.
        liste.push_back(zeile.substr(anfang, ende + 1 - anfang));
    }
    if (liste.empty())
        throw BefehlFehler(2, "die Eröffnungsdatei \"" + datei + "\" enthält keine Eröffnung");
    return liste;
}

} // namespace orvane
