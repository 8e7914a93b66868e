#include "match/header.h"

#include <iomanip>
#include <limits>
#include <memory>
#include <sstream>

#include "db/endgame_units.h"
#include "engine/strong/benchmark.h"
#include "game/draw_limit.h"

namespace orvane {

// The journal's header: everything that decides the games. The openings of a file are
// named by their number and a checksum of the lines as used; each strong side by the
// nodes of the strong signature run with its settings, so that a journal written by a
// build whose search plays differently is not continued.
MatchKopf KopfDesMatches(const MatchEinstellungen& m, const std::string& gewichte,
                         const std::string& schwarzGewichte, uint32_t startwert,
                         const std::vector<std::string>& eroeffnungen, Reporter& reporter) {
    auto wennGesetzt = [](bool gesetzt, const std::string& wert) {
        return gesetzt ? wert : std::string("-");
    };
    std::string pruefsumme = "-";
    if (!eroeffnungen.empty()) {
        uint64_t h = Fnv1a64("");
        for (const std::string& e : eroeffnungen)
            h = Fnv1a64(e + '\n', h);
        std::ostringstream o;
        o << std::hex << std::setw(16) << std::setfill('0') << h;
        pruefsumme = o.str();
    }
    std::unique_ptr<Engine> engine;
    auto signatur = [&](Verfahren v, const StarkEinstellungen& stark) {
        if (v == Verfahren::klassisch) return std::string("-");
        if (!engine) engine = std::make_unique<Engine>(reporter);
        return std::to_string(StarkSignaturLauf(*engine, db::EndspielEinheiten::Prozess(), stark));
    };
    MatchKopf kopf = {
        {"white", VerfahrenName(m.erster), "--white", ""},
        {"black", VerfahrenName(m.zweiter), "--black", ""},
        {"time", wennGesetzt(m.zeit, std::to_string(m.ms)), "--time", " ms"},
        {"depth", wennGesetzt(!m.zeit, std::to_string(m.tiefe)), "--depth", ""},
        {"threads", std::to_string(m.threads), "--threads", ""},
        {"draw-limit", RemisGrenzeWort(m.remisGrenzeEintrag), "--draw-limit", ""},
        {"weights", wennGesetzt(!gewichte.empty(), gewichte), "--weights", ""},
        {"black-weights", wennGesetzt(!schwarzGewichte.empty(), schwarzGewichte), "--black-weights",
         ""},
        {"seed", std::to_string(startwert), "--seed", ""},
        {"openings", wennGesetzt(!eroeffnungen.empty(), std::to_string(eroeffnungen.size())),
         "--openings", " Zeilen"},
        {"openings-fnv1a", pruefsumme, "die Prüfsumme der Eröffnungen", ""},
        {"white-signature", signatur(m.erster, m.stark), "die Signatur der Suche von --white",
         " Knoten", "keine (classic)"},
        {"black-signature", signatur(m.zweiter, m.starkZweiter),
         "die Signatur der Suche von --black", " Knoten", "keine (classic)"},
    };
    // Only in matches with a database, so that earlier journals still fit.
    if (!m.datenbank[0].empty()) kopf.push_back({"white-db", m.datenbank[0], "--white-db", ""});
    if (!m.datenbank[1].empty()) kopf.push_back({"black-db", m.datenbank[1], "--black-db", ""});
    return kopf;
}

std::optional<uint32_t> StartwertAus(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
    return uint32_t(v);
}

} // namespace orvane
