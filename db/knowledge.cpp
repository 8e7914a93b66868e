#include "db/knowledge.h"

#include <algorithm>
#include <filesystem>

namespace orvane::db {

DatenbankWissen::DatenbankWissen(std::string ordner, int32_t grenze, Reporter* meldungen)
    : db_(std::move(ordner), grenze), meldungen_(meldungen) {}

bool DatenbankWissen::IrgendeineEinheit() const {
    for (const Einheit& e : AlleEinheiten())
        if (db_.Datei(e) != nullptr) return true;
    return false;
}

StarkEndspielWert DatenbankWissen::Wert(Bitboard z, Bitboard s, int32_t ohneZarke) const {
    using A = StarkEndspielWert::Art;
    std::string fehler;
    Roh v = 0;
    if (!db_.Lesen(z, s, v, meldungen_ != nullptr ? &fehler : nullptr)) {
        const int x = Anzahl(z), y = Anzahl(s);
        const Einheit e = EinheitVon(std::clamp(x, kMinSteine, kMaxSteine),
                                     std::clamp(y, kMinSteine, kMaxSteine));
        const uint64_t bit = uint64_t(1) << ((e.a - kMinSteine) * 7 + (e.b - kMinSteine));
        // A damaged unit is reported each, missing units once for all: a database built
        // only up to some stones is normal.
        std::error_code ec;
        const bool fehlt = !std::filesystem::exists(EinheitPfad(db_.Ordner(), db_.Grenze(), e), ec);
        const uint64_t marke = fehlt ? uint64_t(1) << 63 : bit;
        if (meldungen_ != nullptr && (gemeldet_.fetch_or(marke) & marke) == 0) {
            std::lock_guard<std::mutex> l(m_);
            meldungen_->Melde("Datenbank: " + fehler +
                              (fehlt ? " – Stellungen fehlender Einheiten werden gesucht (weitere "
                                       "fehlende Einheiten werden nicht gemeldet)."
                                     : " – diese Stellungen werden gesucht."));
        }
        return {};
    }
    const db::Wert w = Deuten(v, ohneZarke, db_.Grenze());
    switch (w.art) {
    case db::Wert::Art::sieg:
        return {A::sieg, w.distanz};
    case db::Wert::Art::niederlage:
        return {A::niederlage, w.distanz};
    default:
        return {A::remis, 0};
    }
}

} // namespace orvane::db
