// Property checks behind the fuzz targets and their regression test.
//
// Each check feeds one input to the reader it is named for and tests what must hold, not
// only that nothing crashed: a refused input leaves the target object exactly as it was,
// an accepted one writes back to what was read. A check answers "" when every property
// held, else a short text naming the property that broke. The libFuzzer drivers abort on a
// non-empty answer; the regression test replays the kept inputs through the same checks,
// so it runs with any compiler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::fuzz {

using Eingabe = std::span<const uint8_t>;

// A game file (*.zk) loaded through SpielLaden and printed by "game show".
std::string PruefeSpieldatei(Eingabe daten);
// A library file through LadeBibliothek. The first byte chooses how the rest is used:
// 0 as the whole stream; 1 as the body of an unpacked stream behind a correct header;
// 2 the same, then packed; 3 as the body of a packed stream behind a correct header.
std::string PruefeBibliothek(Eingabe daten);
// The unpacker alone. First byte: 0 the rest as it is, 1 the rest behind a correct
// packed header.
std::string PruefeEntpacker(Eingabe daten);
// An entries file imported into a library of the two start entries. First byte: 0 the
// rest as the packed file, 1 the rest as the body of an unpacked stream, packed.
std::string PruefeEintragsdatei(Eingabe daten);
// The "--setup" text, read and handed to a game as the editor does.
std::string PruefeAufstellung(Eingabe daten);
// The fields of the protocol's "position fen", read and set up as the session does.
std::string PruefeFen(Eingabe daten);
// The "--moves" text played from the empty board.
std::string PruefeZugfolge(Eingabe daten);
// One move in the short notation.
std::string PruefeZugNotation(Eingabe daten);
// A PGN text: read, written back, and its first game imported into a game of two moves.
std::string PruefePgn(Eingabe daten);

// A match journal, opened, begun with a header of its own and its games written anew.
std::string PruefeMatchProtokoll(Eingabe daten);
// An openings file of a match.
std::string PruefeEroeffnungen(Eingabe daten);

// A unit file of the database ({3,3}, limit 40) opened and read. First byte: 0 the rest
// as the file, 1 the rest written into a sound file at the offset its first three bytes
// give.
std::string PruefeDatenbankDatei(Eingabe daten);

struct Ziel {
    const char* name; // folder of its seeds and regressions, suffix of its fuzz program
    std::string (*pruefe)(Eingabe);
};

// Every target, in a fixed order.
const std::vector<Ziel>& Ziele();
// The target by its name; null for an unknown name.
const Ziel* FindeZiel(std::string_view name);
// Runs the check; an exception that escapes the reader is a broken property too.
std::string PruefeSicher(const Ziel& ziel, Eingabe daten);

} // namespace orvane::fuzz
