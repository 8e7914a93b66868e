// Computing a unit by retrograde analysis.
//
// Both sectors of the unit are held in memory: a value of two bytes and a counter of one
// byte per position (about 3 GB for the largest unit), and beside them the sectors the
// mills lead into as their files hold them (about a byte per position). The computation:
//   1. Forward, once over every position: a side without a move has lost; a mill is
//      valued at once from the unit it leads into (read from its file) or wins against
//      three stones; what remains is the number of different positions the ordinary
//      moves lead to, and whether a mill leads into a draw (such a side cannot lose).
//   2. Backward, layer by layer of rising distance n: every position lost in n makes
//      each position that reaches it by an ordinary move a win in n + 1; every position
//      won in n takes one from the counter of each such position, and a position whose
//      counter runs out has lost in n + 1 (or in its longest losing mill, if longer).
//      Under a draw limit L the layers end at L; what is left is drawn.
// The work of a step is shared among threads by ranges of positions; the counters and
// values are changed atomically, and every change depends only on the layer, so the
// result is the same for any number of threads and any order.
//
// A large unit keeps a checkpoint (values, counters and the layer reached) beside its
// file at the end of a layer when some minutes have passed since the last; a stopped
// build resumes there. The finished unit is written atomically and its checkpoint
// removed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "db/units.h"

namespace orvane::db {

struct BauStand {
    Einheit einheit;
    const char* schritt = ""; // "prüfen" (a unit found), "vorwärts", "Schicht", "schreiben"
    int schicht = 0;          // the layer under way
    // The forward step counts the unit's positions; the layers count the decided
    // positions they pass back, of those known so far.
    uint64_t erledigt = 0;
    uint64_t gesamt = 0;
    double proSekunde = 0;    // positions per second in this run's current step
    double restSekunden = -1; // estimate; -1 while unknown
};

struct BauOptionen {
    std::string ordner;
    int32_t grenze = 40;
    int threads = 1;
    const std::atomic<bool>* abbruch = nullptr;
    std::function<void(const BauStand&)> fortschritt; // called about twice a second
    // A checkpoint is written at a layer's end once this long has passed since the last
    // one, and between pieces of the forward step once this long (at least a minute) has.
    int zwischenstandSekunden = 300;
    int haltNachSchicht = -1; // tests: stop as if asked to after this layer
    // tests: stop as if asked to after this many pieces of the forward step, with a
    // checkpoint
    int haltNachVorwaertsStuecken = -1;
};

enum class BauErgebnis : uint8_t { fertig, vorhanden, abgebrochen, fehler };

struct BauZahlen {
    uint64_t positionen = 0;
    double sekunden = 0;
    uint64_t bytes = 0;       // of the file
    bool fortgesetzt = false; // resumed from a checkpoint
    bool ersetzt = false;     // the unit's file was there but damaged, and is built anew
};

// Builds unit e unless its file is there and sound (header and every block's checksum;
// a damaged file stays until the new one replaces it). The units it needs must be built
// (else fehler names them). `fehler` gets a German message for fehler.
BauErgebnis EinheitBauen(const Einheit& e, const BauOptionen& o, std::string& fehler,
                         BauZahlen* zahlen = nullptr);

// Whether the unit's file is there and its header sound (the blocks are checked on use).
bool EinheitVorhanden(const std::string& ordner, int32_t grenze, const Einheit& e);

} // namespace orvane::db
