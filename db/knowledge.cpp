/*
 * Turns database lookups into the answers the strong search expects. An empty answer means that
 * the position is not covered, and the search has to go on by itself. Units that cannot be used
 * are reported on the way, with an atomic bit set keeping the reports from repeating.
 */
#include "db/knowledge.h"

#include <algorithm>
#include <filesystem>

#include "core/window_text.h"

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
    const int x = Anzahl(z), y = Anzahl(s);
    if (x < kMinSteine || y < kMinSteine || x > kMaxSteine || y > kMaxSteine) return {};
    const Einheit e = EinheitVon(x, y);
    Roh v = 0;
    // The search asks at every node: a unit that is not there must cost a load, no more.
    if (db_.Datei(e) == nullptr || !db_.Lesen(z, s, v)) {
        Melden(e);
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

void DatenbankWissen::Melden(const Einheit& e) const {
    // Seven counts for each side give bits 0 to 48: unit 4-3 has bit 7 and unit 9-9 has bit 48,
    // which leaves bit 63 free for the mark shared by missing units.
    const uint64_t bit = uint64_t(1) << ((e.a - kMinSteine) * 7 + (e.b - kMinSteine));
    if (meldungen_ == nullptr || (gemeldet_.load(std::memory_order_relaxed) & bit) != 0) return;
    std::lock_guard<std::mutex> l(m_);
    // Asked again under the lock, since two threads may both have passed the check above; only the
    // one that sets the bit goes on.
    if ((gemeldet_.fetch_or(bit) & bit) != 0) return;
    // A damaged unit is reported each, missing units once for all: a database built only
    // up to some stones is normal.
    std::error_code ec;
    // With ec given, a failed check does not throw but yields false, so such a unit counts as
    // missing.
    const bool fehlt = !std::filesystem::exists(EinheitPfad(db_.Ordner(), db_.Grenze(), e), ec);
    constexpr uint64_t kFehlendGemeldet = uint64_t(1) << 63;
    if (fehlt && (gemeldet_.fetch_or(kFehlendGemeldet) & kFehlendGemeldet) != 0) return;
    std::string fehler;
    db_.Datei(e, &fehler);
    meldungen_->Melde(UiFormat(
        fehlt ? UiText("Datenbank", "Datenbank: %1 – Stellungen fehlender Einheiten werden gesucht "
                                    "(weitere fehlende Einheiten werden nicht gemeldet).")
              : UiText("Datenbank", "Datenbank: %1 – diese Stellungen werden gesucht."),
        {fehler}));
}

} // namespace orvane::db
