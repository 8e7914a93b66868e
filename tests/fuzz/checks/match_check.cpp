// The files a match reads: its journal and its openings. Reading a journal never changes
// it; an accepted journal holds games within the bounds the match relies on, and its
// games written into a new journal read back the same; a journal whose header does not
// fit is refused without a byte changed, one that fits only loses its partial last line.
// An openings file gives exactly its lines that are neither empty nor comments, trimmed,
// or is refused when a line is too long or none is left.
#include <algorithm>
#include <map>
#include <string_view>

#include "core/command_error.h"
#include "core/types.h"
#include "match/journal.h"
#include "match/openings.h"
#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

bool Gleich(const MatchPartie& a, const MatchPartie& b) {
    return a.eroeffnung == b.eroeffnung && a.ergebnis.punkteWeiss2 == b.ergebnis.punkteWeiss2 &&
           a.ergebnis.grund == b.ergebnis.grund && a.ergebnis.zuege == b.ergebnis.zuege &&
           a.ergebnis.zugfolge == b.ergebnis.zugfolge;
}

// The header every journal of this check is begun with.
const MatchKopf& FuzzKopf() {
    static const MatchKopf kopf = {{"fuzz", "1", "--fuzz", ""}};
    return kopf;
}

std::string Grenzen(const std::map<int, MatchPartie>& partien) {
    for (const auto& [g, p] : partien) {
        if (g < 0 || g >= kMatchMaxPartien) return "Partienummer außerhalb der Grenzen";
        const PartieErgebnis& e = p.ergebnis;
        if (e.punkteWeiss2 < 0 || e.punkteWeiss2 > 2) return "Ergebnis außerhalb 0 bis 2";
        if (e.zuege < 0 || e.zuege > kMaxSpielZuege) return "Zahl der Züge außerhalb der Grenzen";
        const auto woerter =
            e.zugfolge.empty() ? 0 : std::count(e.zugfolge.begin(), e.zugfolge.end(), ' ') + 1;
        if (woerter != e.zuege) return "Zugfolge passt nicht zur Zahl der Züge";
    }
    return {};
}

} // namespace

std::string PruefeMatchProtokoll(Eingabe daten) {
    const fs::path datei = ArbeitsOrdner() / "match.journal";
    const fs::path kopie = ArbeitsOrdner() / "kopie.journal";
    const std::vector<uint8_t> eingabe(daten.begin(), daten.end());
    if (!DateiSchreiben(datei, daten)) return "Arbeitsdatei nicht geschrieben";
    std::error_code ec;
    fs::remove(kopie, ec);

    std::map<int, MatchPartie> partien;
    try {
        MatchProtokoll p(datei.string());
        if (DateiLesen(datei) != eingabe) return "Lesen hat das Protokoll verändert";
        partien = p.Partien();
        if (std::string f = Grenzen(partien); !f.empty()) return f;
        // Begun with a header of its own: refused unchanged unless the stored header is
        // exactly that one or there is no complete line yet.
        const auto zeilenEnde = std::find(eingabe.rbegin(), eingabe.rend(), uint8_t('\n'));
        std::vector<uint8_t> erwartet;
        if (zeilenEnde == eingabe.rend())
            erwartet = Bytes("orvane-match-journal 1\tfuzz=1\n");
        else
            erwartet.assign(eingabe.begin(), zeilenEnde.base());
        bool begonnen = true;
        try {
            p.Beginnen(FuzzKopf());
        } catch (const BefehlFehler&) {
            begonnen = false;
        }
        const std::vector<uint8_t> danach = DateiLesen(datei);
        if (!begonnen && danach != eingabe) return "abgelehnter Kopf hat das Protokoll verändert";
        if (begonnen && danach != erwartet)
            return "Beginnen hat mehr als die letzte Teilzeile geändert";
    } catch (const BefehlFehler&) {
        if (DateiLesen(datei) != eingabe) return "Ablehnung hat das Protokoll verändert";
        return {};
    }

    // The games written into a new journal read back the same.
    try {
        {
            MatchProtokoll neu(kopie.string());
            neu.Beginnen(FuzzKopf());
            for (const auto& [g, p] : partien)
                neu.Anhaengen(g, p);
        }
        MatchProtokoll wieder(kopie.string());
        const auto& gelesen = wieder.Partien();
        if (gelesen.size() != partien.size() ||
            !std::equal(gelesen.begin(), gelesen.end(), partien.begin(),
                        [](const auto& a, const auto& b) {
                            return a.first == b.first && Gleich(a.second, b.second);
                        }))
            return "geschriebene Partien lesen sich anders";
    } catch (const BefehlFehler& e) {
        return std::string("geschriebenes Protokoll abgelehnt: ") + e.text;
    }
    return {};
}

std::string PruefeEroeffnungen(Eingabe daten) {
    const fs::path datei = ArbeitsOrdner() / "eroeffnungen.txt";
    if (!DateiSchreiben(datei, daten)) return "Arbeitsdatei nicht geschrieben";
    // What the file must give, line by line.
    const std::string_view text(reinterpret_cast<const char*>(daten.data()), daten.size());
    std::vector<std::string> erwartet;
    bool zuLang = false;
    for (std::size_t anfang = 0; anfang < text.size() && erwartet.size() < kEroeffnungenMax;) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string_view zeile = text.substr(anfang, ende - anfang);
        anfang = ende + 1;
        if (zeile.size() > kEroeffnungMaxZeile) {
            zuLang = true;
            break;
        }
        while (!zeile.empty() &&
               (zeile.front() == ' ' || zeile.front() == '\t' || zeile.front() == '\r'))
            zeile.remove_prefix(1);
        while (!zeile.empty() &&
               (zeile.back() == ' ' || zeile.back() == '\t' || zeile.back() == '\r'))
            zeile.remove_suffix(1);
        if (!zeile.empty() && zeile.front() != '#') erwartet.emplace_back(zeile);
    }
    try {
        const std::vector<std::string> liste = EroeffnungenLesen(datei.string());
        if (zuLang) return "zu lange Zeile angenommen";
        if (liste != erwartet) return "Eröffnungen weichen von den Zeilen der Datei ab";
    } catch (const BefehlFehler& e) {
        if (e.code != 2) return "Ablehnung mit Code " + std::to_string(e.code);
        if (!zuLang && !erwartet.empty()) return std::string("lesbare Datei abgelehnt: ") + e.text;
    }
    return {};
}

} // namespace orvane::fuzz
