// The draw option's items as the command line and the engine protocol name them: "off",
// "40", "60", "100" half-move pairs without a mill, items 0 to 3 of the option
// (SpielOptionen::RemisGroupIndex; RemisGrenzeFuerEintrag gives the engine's limit).
#pragma once

#include <optional>
#include <string_view>

namespace orvane {

// The item a word names; nothing for any other word.
std::optional<int> RemisEintragAusWort(std::string_view wort);
// The word of item `eintrag` (0 .. 3).
const char* RemisGrenzeWort(int eintrag);
// The words in the order of the items, for messages: "off, 40, 60 oder 100".
constexpr const char* kRemisGrenzenListe = "off, 40, 60 oder 100";

} // namespace orvane
