// Unit files of the database: a refused file is refused with its name in the message; an
// accepted one gives only values its limit can hold, and a block that fails its check
// makes every later read fail instead of handing out a value.
#include <filesystem>

#include "db/builder.h"
#include "db/unit_file.h"
#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {

namespace {

// A sound file of the unit {3,3} under the limit of 40, built once.
const std::vector<uint8_t>& GuteDatei() {
    static const std::vector<uint8_t> datei = [] {
        const auto ordner = ArbeitsOrdner() / "db-gut";
        std::filesystem::create_directories(ordner);
        db::BauOptionen o;
        o.ordner = ordner.string();
        o.grenze = 40;
        std::string fehler;
        db::EinheitBauen({3, 3}, o, fehler);
        return DateiLesen(db::EinheitPfad(o.ordner, 40, {3, 3}));
    }();
    return datei;
}

} // namespace

std::string PruefeDatenbankDatei(Eingabe daten) {
    // First byte 0: the rest is the file; 1: the rest (after a 3-byte offset) is written
    // over a sound file at that offset, so that damage deep inside is reached as well.
    std::vector<uint8_t> datei;
    if (daten.empty() || daten[0] % 2 == 0) {
        if (!daten.empty()) datei.assign(daten.begin() + 1, daten.end());
    } else {
        datei = GuteDatei();
        if (datei.empty()) return "die Einheit 3-3 ließ sich nicht bauen";
        const Eingabe rest = daten.subspan(1);
        std::size_t ab = 0;
        for (std::size_t i = 0; i < 3 && i < rest.size(); ++i)
            ab = ab << 8 | rest[i];
        ab %= datei.size();
        for (std::size_t i = 3; i < rest.size() && ab < datei.size(); ++i)
            datei[ab++] = rest[i];
    }
    const auto ordner = ArbeitsOrdner() / "db";
    std::filesystem::create_directories(ordner);
    const std::string pfad = db::EinheitPfad(ordner.string(), 40, {3, 3});
    if (!DateiSchreiben(pfad, datei)) return "Datei nicht geschrieben";
    std::string fehler;
    const auto d = db::EinheitDatei::Oeffnen(pfad, {3, 3}, 40, fehler);
    if (!d) {
        if (fehler.find(pfad) == std::string::npos) return "Ablehnung nennt die Datei nicht";
        return {};
    }
    const uint64_t n = db::SektorIndex::Von(3, 3).Anzahl();
    const bool gesund = d->AllesPruefen();
    for (uint64_t i = 0; i < n; i += 997) {
        db::Roh v = 0;
        const bool gelesen = d->Lesen(0, i, v);
        if (gelesen != gesund) return "ein Wert widerspricht der Prüfung der Blöcke";
        if (gelesen && (v & db::kOffenBit) != 0) return "ein Wert, den die Datei nicht halten darf";
        if (gelesen && db::IstEntschieden(v) && db::Distanz(v) > 40)
            return "Distanz über der Grenze";
    }
    if (!gesund && d->Fehler().find(pfad) == std::string::npos)
        return "Meldung nennt die Datei nicht";
    db::Roh v = 0;
    if (d->Lesen(1, 0, v)) return "ein zweiter Sektor, den die Einheit nicht hat";
    return {};
}

} // namespace orvane::fuzz
