// Window texts that are made below app/.
//
// The plain layers write these texts in German, and orvane-cli prints them that way. A
// program with a window installs a translator once at start, before any other thread
// runs; every text marked with UiText then passes through it. Without one UiText answers
// the German text unchanged.
//
// UiText("Kontext", "Deutscher Text") is also the mark the translation tools look for
// (lupdate reads it as QCoreApplication::translate), so the context and the text must be
// string literals. Placeholders %1, %2, ... are filled by UiFormat after the translation,
// which lets a translation put them in another order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvane {

using UiUebersetzer = std::string (*)(const char* kontext, const char* text);

// Installs the translator (null: none, the German texts are used as they are).
void UiUebersetzerSetzen(UiUebersetzer uebersetzer);

// The German text `text` of `kontext` in the program's language.
std::string UiText(const char* kontext, const char* text);

// The same for a text marked elsewhere with UI_TEXT_NOOP (a constant that orvane-cli
// prints as well); the translation tools do not read this call.
std::string UiTextMarkiert(const char* kontext, const char* text);

// `muster` with %1 replaced by the first value, %2 by the second, ... (up to %9); a %
// followed by anything else stays as it is.
std::string UiFormat(std::string_view muster, std::initializer_list<std::string_view> werte);

} // namespace orvane

// Marks a German text constant for the translation tools without translating it.
#define UI_TEXT_NOOP(kontext, text) text
