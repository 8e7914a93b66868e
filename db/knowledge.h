// The database as the strong search's perfect knowledge (engine/strong/perfect_knowledge.h).
// A unit that is missing or damaged is reported once (German, naming the file) to the
// reporter; the search then searches those positions.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "core/reporter.h"
#include "db/database.h"
#include "engine/strong/perfect_knowledge.h"

namespace orvane::db {

class DatenbankWissen final : public StarkWissen {
  public:
    // The database in `ordner` under the limit; meldungen may be null (nothing reported).
    DatenbankWissen(std::string ordner, int32_t grenze, Reporter* meldungen = nullptr);
    int32_t Grenze() const override { return db_.Grenze(); }
    StarkEndspielWert Wert(Bitboard z, Bitboard s, int32_t ohneZarke) const override;
    const Datenbank& Db() const { return db_; }
    // Whether any unit of the folder under the limit is there at all.
    bool IrgendeineEinheit() const;

  private:
    void Melden(const Einheit& e) const; // once per unit (missing units once for all)
    Datenbank db_;
    Reporter* meldungen_;
    mutable std::mutex m_;
    mutable std::atomic<uint64_t> gemeldet_{0}; // one bit per unit a·10 + b
};

} // namespace orvane::db
