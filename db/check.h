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

// How far a check is: the unit's board indices gone through (of all of them, so the
// share is exact), the positions compared so far and this run's rate.
struct PruefStand {
    uint64_t erledigt = 0, gesamt = 0; // indices of the unit's sectors
    uint64_t geprueft = 0;
    double proSekunde = 0;    // positions compared per second
    double restSekunden = -1; // estimate; -1 while unknown
};

// Checks every block's checksum of unit e, then every position against its moves: the
// stored value must be the best over the moves (a side without a move has lost), and
// its distance one more than that of the move chosen (1 for a converting mill under a
// limit). False when the file or a unit it needs is missing or damaged (fehler says
// which); wrong values are counted in the report. fortschritt, when given, is called
// about twice a second and at the end of every sector.
bool EinheitPruefen(const Datenbank& db, const Einheit& e, int threads, Pruefbericht& bericht,
                    std::string& fehler, const std::atomic<bool>* abbruch = nullptr,
                    const std::function<void(const PruefStand&)>& fortschritt = {});

struct Zaehlung {
    uint64_t positionen = 0, siege = 0, remis = 0, niederlagen = 0;
    int laengster = 0;
};
// Counts the values of the unit's positions (each position of the board once).
bool EinheitZaehlen(const Datenbank& db, const Einheit& e, Zaehlung& z, std::string& fehler);

} // namespace orvane::db
