// The database's answer for a position as the commands print it: the key "database" with
// the exact value for the side to move ("win"/"loss" with the distance, "draw") and every
// move with its value, best first; nothing when the position is not one of the moving
// phase or its unit is not there.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/args.h"
#include "cli/json.h"
#include "db/database.h"
#include "engine/strong/rules.h"

namespace orvane::cli {

// The database a command reads: --db DIR, else the folder the window uses when the
// strong search is chosen (`standard`), else none. The draw limit is the command's.
std::unique_ptr<db::Datenbank> DatenbankAus(const Argumente& a, int32_t remisGrenze, bool standard);

// The exact value of p for its side to move; nothing when not covered.
std::optional<db::Wert> DatenbankWert(const db::Datenbank* d, const StarkStellung& p);

// Writes "database": {...} for p when covered; answers whether it did.
bool SchreibeDatenbank(JsonWriter& j, const db::Datenbank* d, const StarkStellung& p);

// "e3-d3xd7" for a move of the database.
std::string DatenbankZugText(const db::Datenbank::ZugWert& z);

} // namespace orvane::cli
