// Reading the database: the value of a position of the moving phase and of each of its
// moves, for the searches, the analysis and `orvane-cli db probe`.
//
// The units' files are opened on first use and kept open (mapped) for the life of the
// object; a missing or damaged unit is remembered with its German reason, so the caller
// can say it once and search instead. Safe to use from several threads.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/unit_file.h"
#include "db/units.h"
#include "db/value.h"

namespace orvane::db {

class Datenbank {
  public:
    Datenbank(std::string ordner, int32_t grenze);
    ~Datenbank();

    const std::string& Ordner() const { return ordner_; }
    int32_t Grenze() const { return grenze_; }

    // The stored value of z to move against s (each 3 to 9 stones, both done placing),
    // as the file holds it; false with a German reason when the unit is missing or
    // damaged or the stones are not a position of the moving phase.
    bool Lesen(Bitboard z, Bitboard s, Roh& v, std::string* fehler = nullptr) const;
    // The value after ohneZarke half-moves without a mill; art unbekannt when Lesen fails.
    Wert Bewerten(Bitboard z, Bitboard s, int32_t ohneZarke, std::string* fehler = nullptr) const;

    struct ZugWert {
        Bitboard von = 0, nach = 0, entf = 0;
        bool zarke = false;
        Wert wert; // for the side making the move
    };
    // Every legal move with its value, best first (moves of equal value in the order they
    // are generated); false when a unit it needs is missing or damaged.
    bool Zuege(Bitboard z, Bitboard s, int32_t ohneZarke, std::vector<ZugWert>& aus,
               std::string* fehler = nullptr) const;
    // The value of one move (the position after it, seen by the mover).
    bool ZugBewerten(Bitboard z, Bitboard s, int32_t ohneZarke, const ZugWert& zug, Wert& w,
                     std::string* fehler = nullptr) const;

    // Whether the unit with x stones against y is there (its header sound).
    bool Hat(int x, int y) const;
    // The unit's file, or nullptr (with the reason) when missing or damaged.
    const EinheitDatei* Datei(const Einheit& e, std::string* fehler = nullptr) const;

  private:
    std::string ordner_;
    int32_t grenze_;
    mutable std::mutex m_;
    struct Platz {
        std::atomic<bool> versucht{false}; // read without the lock: a missing unit costs nothing
        bool vergeblich = false;
        std::unique_ptr<EinheitDatei> datei;
        std::string fehler;
        std::atomic<const EinheitDatei*> bereit{nullptr}; // read without the lock once open
    };
    mutable Platz plaetze_[kMaxSteine + 1][kMaxSteine + 1];
};

} // namespace orvane::db
