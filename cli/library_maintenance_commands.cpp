// orvane-cli library check, merge and prune: the maintenance of the library page's panel
// "Bibliothek..." without a window, through the same library functions.
#include <charconv>
#include <memory>

#include "cli/command_support.h"
#include "cli/library_support.h"
#include "library/check.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/maintenance.h"

namespace orvane::cli {

namespace {

// Checks, merges and prunes library files, and turns the segment options into page settings, which
// library show and lookup's sibling commands can share through SeitenEinstellungen. Each command
// loads its library completely and works on it in memory; merge and prune then save it to --out or
// back over the first file. Option text passes from Teile through Segmente to ZahlAus, where a bad
// number ends the command with an input error before anything is saved.
const std::set<std::string> kMitWert = {"--active", "--depths", "--out"};

// Accepts a number only if it fills the whole text and lies in the range. For "7x" from_chars
// stops at the x, so ende is not the end of the text and the value is rejected; an empty text or
// an overflow is reported through fehler. Leading blanks and a plus sign are refused too.
int ZahlAus(std::string_view t, const char* option, int min, int max) {
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    if (fehler != std::errc() || ende != t.data() + t.size() || wert < min || wert > max) {
        std::string m = option;
        m += ": ";
        m += t.empty() ? "leerer Wert" : std::string(t);
        m += " ist keine Zahl von ";
        m += std::to_string(min);
        m += " bis ";
        m += std::to_string(max);
        throw Eingabefehler(m);
    }
    return wert;
}

// Splits at commas and keeps empty parts: "0,2,5-7" gives three parts, and "3," gives "3" and "",
// which ZahlAus later rejects. The result has at least one part. The parts are views into t, so
// the text behind it must outlive them.
std::vector<std::string_view> Teile(std::string_view t) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (true) {
        const std::size_t komma = t.find(',', anfang);
        // Without a further comma, komma is npos and the length is huge; substr cuts it to the
        // rest of the text.
        teile.push_back(t.substr(anfang, komma - anfang));
        if (komma == std::string_view::npos) return teile;
        anfang = komma + 1;
    }
}

// "S" or "A-B" as a range of segments 0 to 17.
std::pair<int, int> Segmente(std::string_view t, const char* option) {
    const int max = kBibSpaltenAnzahl - 1;
    // Splits at the first hyphen, so "-3" and "5-" leave an empty side and fail in ZahlAus.
    const std::size_t strich = t.find('-');
    if (strich == std::string_view::npos) {
        const int s = ZahlAus(t, option, 0, max);
        return {s, s};
    }
    const int a = ZahlAus(t.substr(0, strich), option, 0, max);
    const int b = ZahlAus(t.substr(strich + 1), option, 0, max);
    // Both ends belong to the range: "5-5" is one segment, while "7-5" is refused rather than
    // swapped.
    if (b < a) throw Eingabefehler(std::string(option) + ": leerer Bereich " + std::string(t));
    return {a, b};
}

void AktivSetzen(std::string_view t, BibSeitenEinstellungen& e) {
    // The whole words are handled before the text is split, since ZahlAus would refuse them. An
    // empty text counts as "none".
    if (t == "all" || t == "none" || t.empty()) {
        e.Aktiv.fill(t == "all");
        return;
    }
    // The list replaces the file's flags instead of adding to them: after "0,2,5-7" just the
    // segments 0, 2, 5, 6 and 7 are active.
    e.Aktiv.fill(false);
    for (std::string_view teil : Teile(t)) {
        const auto [a, b] = Segmente(teil, "--active");
        for (int s = a; s <= b; ++s)
            e.Aktiv[std::size_t(s)] = true;
    }
}

void TiefenSetzen(std::string_view t, BibSeitenEinstellungen& e) {
    const std::vector<std::string_view> teile = Teile(t);
    // One equals sign anywhere selects the S=D form for the whole text, so plain values and
    // assignments cannot be mixed.
    if (t.find('=') == std::string_view::npos) {
        if (teile.size() != std::size_t(kBibSpaltenAnzahl))
            throw Eingabefehler("--depths braucht 18 Werte (Segmente 0 bis 17) oder S=D");
        for (std::size_t s = 0; s < teile.size(); ++s)
            e.Tiefe[s] = ZahlAus(teile[s], "--depths", 2, 16);
        return;
    }
    // Segments not named keep the depth they had. Items apply from left to right, so "0-9=8,4=12"
    // sets 0 to 9 to 8 and then segment 4 to 12.
    for (std::string_view teil : teile) {
        const std::size_t gleich = teil.find('=');
        if (gleich == std::string_view::npos)
            throw Eingabefehler("--depths: " + std::string(teil) + " ist nicht S=D");
        const auto [a, b] = Segmente(teil.substr(0, gleich), "--depths");
        const int d = ZahlAus(teil.substr(gleich + 1), "--depths", 2, 16);
        for (int s = a; s <= b; ++s)
            e.Tiefe[std::size_t(s)] = d;
    }
}

// Writes the library to `pfad` atomically; a failure prints its messages (exit code 2).
void SpeichereOderFehler(const Bibliothek& bib, const std::string& pfad, std::ostream& fehler) {
    SammelReporter meldungen;
    if (SpeichereBibliothek(pfad, bib.BibSegmente, meldungen)) return;
    for (const std::string& m : meldungen.meldungen)
        fehler << m << '\n';
    // The text is empty because the reasons have just been printed; the exception only carries the
    // exit code.
    throw BefehlFehler(2, "");
}

bool Hilfe(const Argumente& a, std::ostream& aus) {
    // Returns true once the help is printed, and the caller then ends with 0 before it looks at
    // the files.
    if (a.Hat("--help")) aus << HilfeBibWartung();
    return a.Hat("--help");
}

int BibPruefen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, {});
    const Argumente a(args, {}, {"--help"});
    if (Hilfe(a, aus)) return 0;
    if (dateien.size() != 1)
        throw Eingabefehler("library check braucht genau eine Bibliotheksdatei");
    auto bib = std::make_unique<Bibliothek>();
    LadeOderFehler(dateien[0], bib->BibSegmente, fehler);
    const BibCheckErgebnis e = PruefeBibliothek(bib->BibSegmente, nullptr);
    aus << e.Meldung;
    // Segment and entry are added only for a failed check. That ends with 1, which keeps a faulty
    // library apart from an unreadable file, which ends with 2.
    if (!e.Ok) aus << " (Segment " << e.Segment << ", Eintrag " << e.Eintrag << ")";
    aus << '\n';
    return e.Ok ? 0 : 1;
}

int BibFusionieren(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, kMitWert);
    const Argumente a(args, {"--out"}, {"--help"});
    if (Hilfe(a, aus)) return 0;
    if (dateien.size() != 2) throw Eingabefehler("library merge braucht ZIEL und QUELLE");
    auto bib = std::make_unique<Bibliothek>();
    LadeOderFehler(dateien[0], bib->BibSegmente, fehler);
    SammelReporter meldungen;
    // Only the target is loaded above; the source is passed as a path and read by the merge
    // itself, so its read failure comes back as NichtGelesen. The messages are printed for a
    // successful merge too.
    const FusionsErgebnis e = FusioniereBibliothek(*bib, dateien[1], meldungen);
    for (const std::string& m : meldungen.meldungen)
        fehler << m << '\n';
    // A merge that stopped half-way is not written: the target stays as it was.
    if (e == FusionsErgebnis::NichtGelesen) throw BefehlFehler(2, "");
    if (e == FusionsErgebnis::Abgebrochen) throw BefehlFehler(1, "");
    // Without --out the target file itself is replaced.
    SpeichereOderFehler(*bib, a.Wert("--out").value_or(dateien[0]), fehler);
    return 0;
}

int BibBereinigen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, kMitWert);
    const Argumente a(args, kMitWert, {"--help"});
    if (Hilfe(a, aus)) return 0;
    if (dateien.size() != 1)
        throw Eingabefehler("library prune braucht genau eine Bibliotheksdatei");
    // Required because entries are deleted and the file is overwritten by default; otherwise the
    // flags stored in the file would silently decide what goes.
    if (!a.Hat("--active")) throw Eingabefehler("library prune braucht --active");
    auto bib = std::make_unique<Bibliothek>();
    LadeOderFehler(dateien[0], bib->BibSegmente, fehler);
    InaktiveZuegeLoeschen(*bib, SeitenEinstellungen(a, bib->BibSegmente));
    SpeichereOderFehler(*bib, a.Wert("--out").value_or(dateien[0]), fehler);
    return 0;
}

} // namespace

BibSeitenEinstellungen SeitenEinstellungen(const Argumente& a, const TBibSegmente& seg) {
    // The file's values come first, so an option that is not given leaves them in force.
    BibSeitenEinstellungen e = BibSeitenEinstellungen::Aus(seg);
    if (const auto t = a.Wert("--active")) AktivSetzen(*t, e);
    if (const auto t = a.Wert("--depths")) TiefenSetzen(*t, e);
    return e;
}

int BibWartung(const std::string& befehl, std::vector<std::string> args, std::ostream& aus,
               std::ostream& fehler) {
    if (befehl == "check") return BibPruefen(std::move(args), aus, fehler);
    if (befehl == "merge") return BibFusionieren(std::move(args), aus, fehler);
    if (befehl == "prune") return BibBereinigen(std::move(args), aus, fehler);
    // No exit code is negative, so the caller can tell an unknown command from one that ran.
    return -1;
}

std::string HilfeBibWartung() {
    return "orvane-cli library check DATEI.bib\n"
           "orvane-cli library merge ZIEL.bib QUELLE.bib [--out AUS.bib]\n"
           "orvane-cli library prune DATEI.bib --active 0-9 [--depths ...] [--out AUS.bib]\n"
           "\n"
           "check prüft die Bibliothek wie der Knopf \"Check\": \"Check ok\" und Code 0, oder\n"
           "die Meldung \"Fehlercheck ...\" mit Segment und Eintrag und Code 1.\n"
           "merge fusioniert QUELLE in ZIEL (nur kanonische rC-Einträge von ZIEL erhalten\n"
           "Ergebnisse, wenn sie unberechnet oder weniger tief berechnet sind) und schreibt\n"
           "ZIEL oder AUS.\n"
           "prune löscht die inaktiven Züge wie \"inaktive Züge löschen\", mit den Segmenten\n"
           "von --active als aktiv, und schreibt DATEI oder AUS.\n"
           "--active: Segmente 0 bis 17 mit angekreuztem \"aktiv\", z. B. 0-9, 0,2,5-7, all\n"
           "oder none; --depths: \"Mindest Denktiefe\" (2..16), 18 Werte durch Kommas oder\n"
           "S=D bzw. A-B=D für einzelne Segmente. Ohne Angabe gelten die Werte der Datei.\n"
           "Geschrieben wird atomar; eine Datei, die nicht gelesen werden kann, ändert nichts\n"
           "(Code 2).\n";
}

} // namespace orvane::cli
