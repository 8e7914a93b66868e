/*
 * Opens the position database a command asked for and writes its answer for one position as JSON.
 * SchreibeDatenbank first goes through DatenbankWert, which answers nothing for a missing
 * database, a position not covered or an unknown value, and only then fetches the moves.
 */
#include "cli/db_json.h"

#include "db/units.h"
#include "engine/strong/perfect_knowledge.h"

namespace orvane::cli {

std::unique_ptr<db::Datenbank> DatenbankAus(const Argumente& a, int32_t remisGrenze,
                                            bool standard) {
    const auto d = a.Wert("--db");
    if (d && d->empty()) throw Eingabefehler("--db erwartet einen Ordner");
    // A null result means that no database is used; DatenbankWert accepts it.
    if (!d && !standard) return nullptr;
    return std::make_unique<db::Datenbank>(d ? *d : db::StandardOrdner(), remisGrenze);
}

std::optional<db::Wert> DatenbankWert(const db::Datenbank* d, const StarkStellung& p) {
    if (d == nullptr || !StarkWissenDeckt(p)) return std::nullopt;
    const db::Wert w = d->Bewerten(p.z, p.s, p.ohneZarke);
    if (w.art == db::Wert::Art::unbekannt) return std::nullopt;
    return w;
}

std::string DatenbankZugText(const db::Datenbank::ZugWert& z) {
    std::string t = Notation(z.von);
    t += '-';
    t += Notation(z.nach);
    if (z.entf != 0) {
        t += 'x';
        t += Notation(z.entf);
    }
    return t;
}

bool SchreibeDatenbank(JsonWriter& j, const db::Datenbank* d, const StarkStellung& p) {
    const auto w = DatenbankWert(d, p);
    std::vector<db::Datenbank::ZugWert> zuege;
    // Both lookups come before the first key, so false leaves j unchanged. Testing w first also
    // guarantees that d is not null when Zuege is called.
    if (!w || !d->Zuege(p.z, p.s, p.ohneZarke, zuege)) return false;
    j.Key("database").BeginObject();
    j.Key("value").String(db::ArtWort(w->art)).Key("distance").Int(w->distanz);
    j.Key("moves").BeginArray();
    for (const db::Datenbank::ZugWert& z : zuege) {
        j.BeginObject().Key("move").String(DatenbankZugText(z));
        j.Key("value")
            .String(db::ArtWort(z.wert.art))
            .Key("distance")
            .Int(z.wert.distanz)
            .EndObject();
    }
    j.EndArray().EndObject();
    return true;
}

} // namespace orvane::cli
