/*
 * Sorts the words of a command line into options with values and plain switches and reads typed
 * values back out. The constructor rejects every word it does not know, so a command that accepts
 * file names has to call NimmPositionen first, with the same set of value options.
 */
#include "cli/args.h"

#include <charconv>
#include <utility>

#include "game/draw_limit.h"

namespace orvane::cli {

Argumente::Argumente(const std::vector<std::string>& woerter, const std::set<std::string>& mitWert,
                     const std::set<std::string>& schalter) {
    for (size_t i = 0; i < woerter.size(); ++i) {
        const std::string& w = woerter[i];
        if (mitWert.count(w)) {
            if (i + 1 >= woerter.size()) throw Eingabefehler("Option " + w + " braucht einen Wert");
            if (werte_.count(w)) throw Eingabefehler("Option " + w + " ist doppelt angegeben");
            // The next word is taken unseen, even if it starts with "--": "--moves --full" makes
            // "--full" the value. A repeated switch is harmless, unlike a repeated value option.
            werte_[w] = woerter[++i];
        } else if (schalter.count(w)) {
            schalter_.insert(w);
        } else {
            throw Eingabefehler("Unbekannte Option: " + w);
        }
    }
}

std::vector<std::string> NimmPositionen(std::vector<std::string>& woerter,
                                        const std::set<std::string>& mitWert) {
    std::vector<std::string> positionen;
    std::vector<std::string> rest;
    for (size_t i = 0; i < woerter.size(); ++i) {
        const std::string& w = woerter[i];
        if (mitWert.count(w)) {
            rest.push_back(w);
            // A value option at the end keeps its missing value, which the Argumente constructor
            // then reports.
            if (i + 1 < woerter.size()) rest.push_back(woerter[++i]);
        } else if (w.rfind("--", 0) == 0) {
            rest.push_back(w);
        } else {
            positionen.push_back(w);
        }
    }
    woerter = std::move(rest);
    return positionen;
}

bool Argumente::Hat(const std::string& name) const {
    return schalter_.count(name) > 0 || werte_.count(name) > 0;
}

std::optional<std::string> Argumente::Wert(const std::string& name) const {
    auto it = werte_.find(name);
    if (it == werte_.end()) return std::nullopt;
    return it->second;
}

int Argumente::Zahl(const std::string& name, int standard, int min, int max) const {
    auto w = Wert(name);
    if (!w) return standard;
    int v = 0;
    auto [ende, fehler] = std::from_chars(w->data(), w->data() + w->size(), v);
    // from_chars stops at the first character that does not fit, so the end check is what rejects
    // "12x". Numbers too large for int arrive here as an error code. The default returned above is
    // not checked against the range.
    if (fehler != std::errc() || ende != w->data() + w->size() || v < min || v > max) {
        std::string text = "Option ";
        text += name;
        text += " erwartet eine ganze Zahl von ";
        text += std::to_string(min);
        text += " bis ";
        text += std::to_string(max);
        text += ", nicht \"";
        text += *w;
        text += "\"";
        throw Eingabefehler(text);
    }
    return v;
}

int RemisEintragAus(const Argumente& a) {
    const auto w = a.Wert("--draw-limit");
    if (!w) return 1;
    if (const auto eintrag = RemisEintragAusWort(*w)) return *eintrag;
    throw Eingabefehler(std::string("--draw-limit erwartet ") + kRemisGrenzenListe + ", nicht \"" +
                        *w + "\"");
}

} // namespace orvane::cli
