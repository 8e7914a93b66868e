/*
 * Lists the database's units in an order in which they can be computed, tells what each depends
 * on, and turns units into names and file paths. The smaller stone count comes first, so x against
 * y and y against x share one unit and one file.
 */
#include "db/units.h"

#include <cstdlib>
#include <filesystem>

#include "db/value.h"

namespace orvane::db {

uint64_t Einheit::Positionen() const {
    uint64_t n = SektorIndex::Von(a, b).Anzahl();
    if (a != b) n += SektorIndex::Von(b, a).Anzahl();
    return n;
}

std::string Einheit::Name() const {
    return std::to_string(a) + "-" + std::to_string(b);
}

std::vector<Einheit> AlleEinheiten(int maxSteine) {
    std::vector<Einheit> v;
    // By the stones on the board, then by the smaller side: every unit needed comes first.
    for (int summe = 2 * kMinSteine; summe <= 2 * maxSteine; ++summe)
        for (int a = kMinSteine; a <= maxSteine; ++a) {
            const int b = summe - a;
            if (b >= a && b <= maxSteine) v.push_back({a, b});
        }
    return v;
}

// Taking a stone from either side of an even unit leads to the same one: 4-4 needs 3-4, listed
// once. 4-5 needs 3-5 and 4-4, and 3-3 needs nothing.
std::vector<Einheit> Braucht(const Einheit& e) {
    std::vector<Einheit> v;
    if (e.a > kMinSteine) v.push_back(EinheitVon(e.a - 1, e.b));
    if (e.b > kMinSteine) {
        const Einheit u = EinheitVon(e.a, e.b - 1);
        if (v.empty() || !(v.front() == u)) v.push_back(u);
    }
    return v;
}

bool EinheitLesen(const std::string& text, Einheit& e) {
    if (text.size() != 3 || (text[1] != ',' && text[1] != '-')) return false;
    const int x = text[0] - '0', y = text[2] - '0';
    // The range test also refuses characters that are not digits, as their distance from '0' lies
    // outside 3 to 9. The text 8,7 gives {7, 8}.
    if (x < kMinSteine || x > kMaxSteine || y < kMinSteine || y > kMaxSteine) return false;
    e = EinheitVon(x, y);
    return true;
}

std::string EinheitPfad(const std::string& ordner, int32_t grenze, const Einheit& e) {
    return (std::filesystem::path(ordner) /
            ("einheit-" + GrenzeText(grenze) + "-" + e.Name() + ".odb"))
        .string();
}

std::string ZwischenstandPfad(const std::string& ordner, int32_t grenze, const Einheit& e) {
    return EinheitPfad(ordner, grenze, e) + ".zwischenstand";
}

std::string StandardOrdner() {
    namespace fs = std::filesystem;
    // Unset, empty and relative values are passed over; the last resort is relative to the working
    // directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x != nullptr && x[0] == '/')
        return (fs::path(x) / "Orvane" / "datenbank").string();
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/')
        return (fs::path(h) / ".local" / "share" / "Orvane" / "datenbank").string();
    return "datenbank";
}

} // namespace orvane::db
