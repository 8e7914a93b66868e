// What a match's journal records in its first line: everything that decides the games,
// so that a journal is continued only by the same match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/reporter.h"
#include "match/game.h"
#include "match/journal.h"

namespace orvane {

// The header of the match with settings `m`: `gewichte` and `schwarzGewichte` are the
// weights as --weights and --black-weights named them (empty when not given). Runs the
// strong signature once for each strong side.
MatchKopf KopfDesMatches(const MatchEinstellungen& m, const std::string& gewichte,
                         const std::string& schwarzGewichte, uint32_t startwert,
                         const std::vector<std::string>& eroeffnungen, Reporter& reporter);

// A seed as the journal stores it; nothing for anything else (the header check then names
// the field).
std::optional<uint32_t> StartwertAus(const std::string& text);

} // namespace orvane
