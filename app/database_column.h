// The column "Datenbank" of the valuation table: for a root position the database covers,
// every root move's exact value for its mover ("gewinnt in n", "Remis", "verliert in n",
// n in half-moves as the database counts them under the draw limit).
//
// The values are read once per search, when the table is set up, and found again by the
// move's points while the search reorders its moves. Without the option, or for a
// position the database does not cover (the placing phase, a unit missing or damaged),
// the column is not there and the table keeps its layout.
#pragma once

#include <QCoreApplication>
#include <vector>

#include "core/types.h"
#include "db/database.h"
#include "engine/valuation_table.h"

namespace orvane {

namespace db {
class DatenbankWissen;
}

class DatenbankSpalte {
    Q_DECLARE_TR_FUNCTIONS(DatenbankSpalte)
  public:
    // Reads the values of the root moves of M (its position VorDemZug); without knowledge,
    // or when it cannot answer for the position, the column is off. A missing or damaged
    // unit is reported by the knowledge, once.
    void Lesen(const db::DatenbankWissen* wissen, const TStep& M);
    void Aus() { zuege_.clear(); }
    bool Aktiv() const { return !zuege_.empty(); }

    // The cell of root move m, or an empty cell for a move the database does not list.
    TabellenZelle Zelle(const TZug& m) const;
    static QString Text(const db::Wert& w);
    static QString Kopf() { return tr("Datenbank"); }

  private:
    std::vector<db::Datenbank::ZugWert> zuege_;
};

} // namespace orvane
