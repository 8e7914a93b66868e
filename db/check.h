// Checking built units and counting their values.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "db/database.h"

namespace orvane::db {

struct Pruefbericht {
    uint64_t geprueft = 0; // positions compared with their moves
    uint64_t falsch = 0;
    std::string ersterFehler; // German, with the position of the first wrong value
};

// Checks every block's checksum of unit e, then every position against its moves: the
// stored value must be the best over the moves (a side without a move has lost), and
// its distance one more than that of the move chosen (1 for a converting mill under a
// limit). False when the file or a unit it needs is missing or damaged (fehler says
// which); wrong values are counted in the report.
bool EinheitPruefen(const Datenbank& db, const Einheit& e, int threads, Pruefbericht& bericht,
                    std::string& fehler, const std::atomic<bool>* abbruch = nullptr);

struct Zaehlung {
    uint64_t positionen = 0, siege = 0, remis = 0, niederlagen = 0;
    int laengster = 0;
};
// Counts the values of the unit's positions (each position of the board once).
bool EinheitZaehlen(const Datenbank& db, const Einheit& e, Zaehlung& z, std::string& fehler);

} // namespace orvane::db
