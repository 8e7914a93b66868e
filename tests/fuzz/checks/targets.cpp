/*
 * Keeps the table that maps target names to check functions, and runs a check so that an escaping
 * standard exception becomes a finding text.
 */
#include "tests/fuzz/checks/checks.h"

#include <exception>

namespace orvane::fuzz {

const std::vector<Ziel>& Ziele() {
    static const std::vector<Ziel> ziele = {
        {"game_file", PruefeSpieldatei},
        {"library", PruefeBibliothek},
        {"unpack", PruefeEntpacker},
        {"entries", PruefeEintragsdatei},
        {"setup", PruefeAufstellung},
        {"fen", PruefeFen},
        {"moves", PruefeZugfolge},
        {"notation", PruefeZugNotation},
        {"pgn", PruefePgn},
        {"journal", PruefeMatchProtokoll},
        {"openings", PruefeEroeffnungen},
        {"db_unit", PruefeDatenbankDatei},
    };
    return ziele;
}

// The match is exact; an unknown name gives null, and a found pointer stays valid because the
// table is static.
const Ziel* FindeZiel(std::string_view name) {
    for (const Ziel& z : Ziele())
        if (name == z.name) return &z;
    return nullptr;
}

std::string PruefeSicher(const Ziel& ziel, Eingabe daten) {
    try {
        return ziel.pruefe(daten);
    } catch (const std::exception& e) {
        // The prefix keeps this result non-empty even when what() is empty, since empty means
        // passed.
        return std::string("Ausnahme: ") + e.what();
    }
}

} // namespace orvane::fuzz
