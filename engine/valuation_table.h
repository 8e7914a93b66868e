// The cells of the valuation table: what each cell of the table of root moves shows,
// computed from the root ply MemStep alone, so that the window only paints them.
//
// Layout: row 0 holds the headers, row r >= 1 the root move r of the ply (in the order
// of its move list, which the search keeps sorted best first). Column 0 is the move's
// number, column 1 its valuation, and column c >= 2 the move of its line at ply c - 1
// (ply 1 is the root move itself). 18 columns cover the 16 plies of a search.
//
// Colours are 24-bit values 0xBBGGRR (blue in the high byte).
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"
#include "core/window_text.h"

namespace orvane {

constexpr int kTabellenSpalten = 18;

// Colours of the table, 0xBBGGRR.
namespace Tabellenfarbe {
constexpr uint32_t Weiss = 0xFFFFFF;
constexpr uint32_t Silber = 0xC0C0C0;
constexpr uint32_t Grau = 0x808080;
constexpr uint32_t Virtuell = 0xFBD6FE;     // header of a virtual ply within the depth
constexpr uint32_t Gerechnet = 0x80FF80;    // header of a searched ply
constexpr uint32_t NrBewertet = 0xC8F0FF;   // move number of a valued or cancelled move
constexpr uint32_t Extrapoliert = 0xBBE3AF; // valuation merged from an unfinished iteration
constexpr uint32_t SchwarzerZug = 0xDEDEDE; // a ply black moves in
constexpr uint32_t Gewinn = 0x00FF00;       // lime: the move wins
constexpr uint32_t Remis = 0x00FFFF;        // yellow: the move draws
} // namespace Tabellenfarbe

struct TabellenZelle {
    // False for the fixed cells of row 0, columns 0 and 1, which the grid draws itself.
    bool Gezeichnet = true;
    std::string Text; // empty: the cell is only filled
    uint32_t Farbe = Tabellenfarbe::Weiss;
    bool Fett = false;
    bool Kursiv = false;
};

// The grid's own text of the fixed header cell of column 1.
inline constexpr const char* kWertungKopf = UI_TEXT_NOOP("Zugbewertung", "Wertung 1.Zug");

// A ply d of the ply M counts as virtual when M's VirtuellAb is set and at most d.
bool PlyVirtuell(const TStep& M, int d);

// The cell (spalte, zeile) of the table of M; numbers are grouped by `tausender`. Rows
// beyond the 100 moves a ply holds are drawn as empty moves.
TabellenZelle BerechneZelle(const TStep& M, int spalte, int zeile, const std::string& tausender);

// Text of column 1: "<unbewertet>", or the valuation ("<= " first for a cancelled move,
// whose value is only a bound).
std::string WertungText(const TZug& m, const std::string& tausender);

} // namespace orvane
