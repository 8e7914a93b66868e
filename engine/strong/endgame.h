// Perfect knowledge of the endgames with few stones, computed by retrograde analysis:
// every position after the placing phase with three stones against three (both jump)
// and four against three (the four move along the lines, the three jump).
//
// Each position is stored for its side to move as a win, a loss or neither, with the
// number of half-moves to the mill that decides it ("conversion"): a mill against a
// jumping side ends the game; a mill of the three against the four leads to three
// against three, whose own table then counts anew. A side without a move has lost (0
// half-moves). The winner shortens, the loser lengthens the way to the conversion, both
// may also close a mill into the smaller table. Repetitions are not considered: along a
// winning line the count falls with every move of the winner, so no position of it
// recurs.
//
// The count is what the draw limit needs: no half-move without a mill resets it but a
// mill, so a position reached after c half-moves without a mill is won under a limit of
// L half-moves exactly when its win needs at most L − c half-moves (a loss likewise), and
// drawn otherwise. This holds while every win of the smaller table fits into a full limit;
// a table whose smaller tables have a longer win is not used under that limit.
//
// The tables take one byte per position (27 million bytes in all). They are computed in a
// few seconds and kept in the user's cache folder (endgame_file.cpp), from where every
// later process reads them in a fraction of a second. Within a process they are made
// ready by the first search that may need them: a search by depth reads or computes them
// first (so its result never depends on timing); a search by time reads them when the
// file is there and otherwise starts the computation beside itself and uses the tables
// from the first search that finds them done.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/topology.h"
#include "engine/strong/rules.h"

namespace orvane {

struct StarkEndspielWert {
    enum class Art : uint8_t {
        unbekannt, // not in the tables (or they are not exact under this limit)
        remis,
        sieg, // for the side to move
        niederlage
    };
    Art art = Art::unbekannt;
    int halbzuege = 0; // to the deciding mill (win, loss)
    // Half-moves the game may still take after that mill: a mill of three stones against
    // four leads into three against three, which the winner wins within at most the
    // longest way of that table; 0 when the mill ends the game.
    int danach = 0;
};

class StarkEndspiel {
  public:
    // Computes the tables; when *abbruch turns true on the way, stops early and leaves
    // them incomplete (Vollstaendig() false, every position unknown).
    explicit StarkEndspiel(const std::atomic<bool>* abbruch = nullptr);

    // The position p (side to move p.z) under the draw limit remisGrenze (-1 = off).
    StarkEndspielWert Wert(const StarkStellung& p, int32_t remisGrenze) const {
        if (!Abgedeckt(p)) return {};
        return Wert(p.z, p.s, p.ohneZarke, remisGrenze);
    }
    // Only the stones: z to move, s the other side, both done placing; ohneZarke
    // half-moves without a mill so far.
    StarkEndspielWert Wert(Bitboard z, Bitboard s, int32_t ohneZarke, int32_t remisGrenze) const;

    // True when p is a position of the tables (the limit aside).
    static bool Abgedeckt(const StarkStellung& p) {
        return p.gesetztZ >= 9 && p.gesetztS >= 9 && Klasse(Anzahl(p.z), Anzahl(p.s)) >= 0;
    }

    bool Vollstaendig() const { return vollstaendig_; }
    // Longest win or loss stored (half-moves to the conversion).
    int LaengsterWeg() const;
    // Positions of a table (nz against ns stones) by kind.
    struct Zaehlung {
        uint64_t siege = 0, niederlagen = 0, remis = 0;
    };
    Zaehlung Zaehlen(int nz, int ns) const;

    // The file of the tables: $XDG_CACHE_HOME/orvane/endspiel-3-4.bin, else
    // $HOME/.cache/orvane/endspiel-3-4.bin; empty when neither is set.
    static std::string Dateipfad();
    // Writes complete tables to the file (atomically, the folder made when missing).
    bool Speichern(const std::string& pfad) const;
    // Tables read from the file; nullptr when it is missing, of another length, layout or
    // format, or its checksum differs.
    static std::unique_ptr<StarkEndspiel> Laden(const std::string& pfad);

    // The tables of this process, or nullptr while they are not ready (never waits).
    static const StarkEndspiel* Bereit();
    // The tables when ready or readable from the file now; otherwise starts computing
    // them on a thread of their own and answers nullptr.
    static const StarkEndspiel* OhneWarten();
    // Starts computing them on a thread of their own, unless done or under way.
    static void Anstossen();
    // Computes them now or waits for the computation under way; nullptr when they could
    // not be computed (no memory).
    static const StarkEndspiel* Warten();
    // Waits at most ms milliseconds for a computation under way; true when none is (any
    // more), so that Warten returns without waiting or computes them itself.
    static bool Abwarten(int ms);

  private:
    struct Tabelle {
        int nz = 0, ns = 0;
        uint64_t breite = 0; // positions of s per position of z
        std::vector<uint8_t> wert;
        int laengster = 0;
        int grenzeAb = 0; // exact under limits of at least this many half-moves (0 = all)
    };
    static int Klasse(int nz, int ns) {
        if (nz == 3 && ns == 3) return 0;
        if (nz == 4 && ns == 3) return 1;
        if (nz == 3 && ns == 4) return 2;
        return -1;
    }
    static uint64_t Index(const Tabelle& t, Bitboard z, Bitboard s);
    bool Berechnen(const std::vector<int>& klassen, const std::atomic<bool>* abbruch);
    struct Leer {};
    explicit StarkEndspiel(Leer); // the tables' room, every position unknown
    void Abschliessen();          // longest ways and limits from the values; complete
    std::vector<uint8_t> Kopf(uint64_t pruefsumme) const;

    Tabelle tabellen_[3];
    bool vollstaendig_ = false;
};

} // namespace orvane
