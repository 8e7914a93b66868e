// The work units of the database and their files.
//
// A unit {a, b} (a ≤ b) holds the sector of a stones to move against b and its
// colour-swapped twin of b against a: ordinary moves lead from one into the other. A
// mill leads out of the unit into one with a stone fewer on one side, so a unit needs
// {a − 1, b} and {a, b − 1} (as far as they have 3 stones a side) before it can be
// computed; a mill against three stones wins outright.
#pragma once

#include <string>
#include <vector>

#include "db/sector_index.h"

namespace orvane::db {

struct Einheit {
    int a = 0, b = 0; // a ≤ b
    friend bool operator==(const Einheit&, const Einheit&) = default;
    int Sektoren() const { return a == b ? 1 : 2; }
    // Stones of the side to move and of the other side in sector t (0 or 1).
    int Z(int t) const { return t == 0 ? a : b; }
    int S(int t) const { return t == 0 ? b : a; }
    uint64_t Positionen() const;
    std::string Name() const; // "7-8"
};

// The unit holding the positions of x stones to move against y, and its sector there.
inline Einheit EinheitVon(int x, int y) {
    return x <= y ? Einheit{x, y} : Einheit{y, x};
}
inline int SektorIn(const Einheit& e, int x) {
    return x == e.a ? 0 : 1;
}

// Every unit with at most maxSteine stones a side, each after the units it needs.
std::vector<Einheit> AlleEinheiten(int maxSteine = kMaxSteine);
// The units e needs.
std::vector<Einheit> Braucht(const Einheit& e);
// "W,B" or "a-b" to a unit; false for anything else.
bool EinheitLesen(const std::string& text, Einheit& e);

// The unit's file in `ordner` under the draw limit: einheit-<limit>-<a>-<b>.odb.
std::string EinheitPfad(const std::string& ordner, int32_t grenze, const Einheit& e);
// The checkpoint of a unit under way, beside its file.
std::string ZwischenstandPfad(const std::string& ordner, int32_t grenze, const Einheit& e);
// The folder the window uses: $XDG_DATA_HOME/Orvane/datenbank, else
// $HOME/.local/share/Orvane/datenbank; "datenbank" when neither is set.
std::string StandardOrdner();

} // namespace orvane::db
