/*
 * Turns the database's values for the moves of one position into table cells. Lesen loads them
 * into zuege_, and Zelle then searches that list for a single move, so Lesen has to run again
 * whenever the position changes. An empty list, for want of a database or of a covered position,
 * gives silver cells without text.
 */
#include "app/database_column.h"

#include "core/position.h"
#include "db/knowledge.h"
#include "engine/strong/perfect_knowledge.h"
#include "engine/strong/rules.h"

namespace orvane {

namespace {
constexpr uint32_t kVerlustFarbe = 0x8080FF; // light red, 0xBBGGRR
} // namespace

void DatenbankSpalte::Lesen(const db::DatenbankWissen* wissen, const TStep& M) {
    zuege_.clear();
    if (wissen == nullptr || M.ZuegeAnzahl <= 0) return;
    // VorDemZug is turned to the side to move; as a record it is the other side's move.
    TZug vorher = M.VorDemZug;
    Umdrehen(vorher.BrettNachZug);
    const StarkStellung p = StarkAusZug(vorher, M.STFarbeZiehend);
    if (!StarkWissenDeckt(p)) return;
    // Asking the knowledge first lets it report a missing or damaged unit once.
    if (wissen->Wert(p.z, p.s, p.ohneZarke).art == StarkEndspielWert::Art::unbekannt) return;
    // Clearing after a failed lookup keeps Zelle from using whatever it left behind.
    if (!wissen->Db().Zuege(p.z, p.s, p.ohneZarke, zuege_)) zuege_.clear();
}

QString DatenbankSpalte::Text(const db::Wert& w) {
    switch (w.art) {
    case db::Wert::Art::sieg:
        return tr("gewinnt in %1").arg(w.distanz);
    case db::Wert::Art::niederlage:
        return tr("verliert in %1").arg(w.distanz);
    case db::Wert::Art::remis:
        return tr("Remis");
    case db::Wert::Art::unbekannt:
        break;
    }
    return {};
}

TabellenZelle DatenbankSpalte::Zelle(const TZug& m) const {
    TabellenZelle z;
    z.Farbe = Tabellenfarbe::Silber;
    // EntfStein counts only when ErgibtZarke is set; otherwise 0 is compared, so a leftover value
    // cannot spoil the match.
    const Bitboard entf = m.ErgibtZarke ? m.EntfStein : 0;
    for (const db::Datenbank::ZugWert& w : zuege_) {
        // Moves with the same start and target can differ in the removed stone and so in value,
        // which is why all three parts must agree.
        if (w.von != m.VonPosition || w.nach != m.NachPosition || w.entf != entf) continue;
        z.Text = Text(w.wert).toStdString();
        switch (w.wert.art) {
        case db::Wert::Art::sieg:
            z.Farbe = Tabellenfarbe::Gewinn;
            break;
        case db::Wert::Art::remis:
            z.Farbe = Tabellenfarbe::Remis;
            break;
        case db::Wert::Art::niederlage:
            z.Farbe = kVerlustFarbe;
            break;
        case db::Wert::Art::unbekannt:
            break;
        }
        break;
    }
    return z;
}

} // namespace orvane
