// The 448-byte image of a move record as game files and library files store it.
//
// Offsets (little-endian, padding written as zero and ignored when read):
//   0 Nr, 4 VonPosition, 8 NachPosition, 12 ErgibtZarke, 16 ZugOhneZarke, 20 EntfStein,
//   24..67 BrettNachZug (AlleSteine, SteineZiehend, SteineStehend, 36 SpielPhaseZiehend,
//   40 SteineAnzahlZiehend, 44 GesetzteSteineZiehend, 48 SpielPhaseStehend,
//   52 SteineAnzahlStehend, 56 GesetzteSteineStehend, 60/64 VerloreneSteine Z/S),
//   72 ZugResGesamt, 76 ResultInXZuegen, 80 PunktWertA, 88 PunktWertGes, 96 IMTHREAD,
//   100 Canceld, 101 ClWay, 102 BEWERTET, 103 StepMaxZug, 104 Extrapoliert, 105 TEILBEW,
//   108 LISTEVON, 112 LISTEBIS, 116 LISTE_1, 120 ANZgPos, 124 CHECKED,
//   128 + 20(s-1) SmartZuege[s]: 0 Von, 4 Nach, 8 ErgibtZarke, 12 EntfStein,
//   16 GewinnDurchZarke, 17 GewinnDurchBlock, 18 RemisOhneZarke, 19 RemisWiederholung.
#pragma once

#include "core/bytes.h"
#include "core/types.h"

namespace orvane {

constexpr std::size_t kZugBildGroesse = 448;
constexpr std::size_t kSmartZugBildGroesse = 20;

void SchreibeZug(ByteWriter& w, const TZug& z);
// Reads one image. Throws FormatFehler for a Boolean byte other than 0/1, an
// enumeration byte out of range, a point mask with bits above 23, or too few bytes.
TZug LeseZug(ByteReader& r);

} // namespace orvane
