// The move list beside the play board, without its widget: the rows, the text and
// colours of every cell, and the navigation that makes a recorded position current.
//
// Rows: 0 is the start, row b (1 .. SpielZuegeAnzahl) is move b, the last row shows the
// status of the game after the last recorded move. Looking at an earlier position never
// changes the record; only ZugZurueck cuts it.
#pragma once

#include <cstdint>
#include <string>

#include "game/spiel.h"

namespace orvane {

enum class ZellFarbe : uint8_t { Schwarz, Weiss, Silber, Creme, Gelb, Rot };

// The colour as 0xBBGGRR.
constexpr uint32_t FarbeBGR(ZellFarbe f) {
    switch (f) {
    case ZellFarbe::Schwarz:
        return 0x000000;
    case ZellFarbe::Weiss:
        return 0xFFFFFF;
    case ZellFarbe::Silber:
        return 0xC0C0C0;
    case ZellFarbe::Creme:
        return 0xF0FBFF; // RGB 255, 251, 240
    case ZellFarbe::Gelb:
        return 0x00FFFF;
    case ZellFarbe::Rot:
        return 0x0000FF;
    }
    return 0;
}

struct ZugZelle {
    std::string Text;
    ZellFarbe Hintergrund = ZellFarbe::Weiss;
    ZellFarbe Schrift = ZellFarbe::Schwarz;
    bool Tahoma = false; // the text is drawn in the font "Tahoma"
};

// Texts start this many pixels right of the cell's left edge.
constexpr int kZellTextEinzug = 5;
// Top of a text of height h in a cell from oben to unten: vertically centred, one pixel up.
constexpr int ZellTextOben(int oben, int unten, int h) {
    return (oben + unten - h) / 2 - 1;
}

// Number of rows: SpielZuegeAnzahl + 2.
int ZugListeZeilenAnzahl(const Spiel& s);
// Content of a cell (column 0 or 1) of the list.
ZugZelle ZeichneZugZelle(const Spiel& s, int spalte, int zeile);

// Makes the position before move row + 1 current (ignored while a search runs).
void GeheZuZug(Spiel& s, int zeile);
// Takes back: cuts the record before the move that led to the current position.
void ZugZurueck(Spiel& s);
// The navigation buttons "<", ">", "<<" and ">>".
void EinZugZurueckZeigen(Spiel& s); // "<"  OneUp
void EinZugVorZeigen(Spiel& s);     // ">"  OneDown
void AnfangZeigen(Spiel& s);        // "<<" AllUp
void EndeZeigen(Spiel& s);          // ">>" AllDown

} // namespace orvane
