// Library files: a refused stream leaves the library in memory as it was and gives one
// of the error codes of library/stream_header.h; an accepted one writes back (unpacked and packed)
// to streams that load to the same library, and the page figures, the invariant check and the
// lookup all work on it.
#include <algorithm>
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "library/compression.h"
#include "library/errors.h"
#include "library/invariants.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/page_figures.h"
#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {

namespace {

// The body behind a header that matches it: stamp, size and checksum.
Strom MitKopf(uint32_t stempel, Eingabe rumpf) {
    Strom m(kVorspannGroesse + rumpf.size(), 0);
    std::copy(rumpf.begin(), rumpf.end(), m.begin() + kVorspannGroesse);
    SchreibeVorspann(m, stempel, int64_t(m.size()), Pruefsumme(m));
    return m;
}

// The library in memory before a load: the two start entries, some segment settings.
TBibSegmente Ausgangsbibliothek() {
    Bibliothek b;
    b.StartEintraegeAnlegen();
    b.BibSegmente[0].BibAktiv = true;
    b.BibSegmente[3].BibTiefe = 7;
    return b.BibSegmente;
}

bool IstBekannterCode(uint8_t c) {
    return c == fcNoVorspann || c == fcStempel || c == fcSize || c == fcSumme || c == fcFit ||
           c == fcExcept || c == fcMemory;
}

// Reads what a program working with the library reads: page figures, the invariant check
// and the lookup of the entries' positions. Damaged content may be refused by each, but
// must not break them.
void Benutze(const TBibSegmente& seg) {
    for (int s = 0; s < kBibSegmentAnzahl; ++s) {
        const BibSegmentZahlen z = ZaehleBibSegment(seg[s], s, seg[s].BibAktiv, seg[s].BibTiefe);
        for (int zeile = 0; zeile < 24; ++zeile)
            (void)BibGridText(z, s, zeile);
    }
    (void)PruefeBibInvarianten(seg);

    static Bibliothek bib;
    static auto step = std::make_unique<TStep>();
    bib.BibSegmente = seg;
    int gefragt = 0;
    for (int k = 0; k < kBibLetztesSegment && gefragt < 64; ++k)
        for (const TBibZug& e : seg[k].BibZuege) {
            if (++gefragt > 64) break;
            for (bool zeit : {false, true}) {
                BibSuchOptionen opt;
                opt.Denkzeit = zeit;
                opt.SpielTiefe = 2;
                try {
                    bib.GenMemStep(*step, e.Zug, opt);
                } catch (const BibFehler&) {
                    // inconsistent placed counts: refused with "Plausifehler"
                }
            }
        }
}

} // namespace

std::string PruefeBibliothek(Eingabe daten) {
    const uint8_t art = daten.empty() ? 0 : daten[0] % 4;
    const Eingabe rest = daten.empty() ? daten : daten.subspan(1);
    Strom m;
    switch (art) {
    case 0:
        m.assign(rest.begin(), rest.end());
        break;
    case 1:
        m = MitKopf(kStempelBibliothek, rest);
        break;
    case 2:
        m = MitKopf(kStempelBibliothek, rest);
        Komprimiere(m);
        break;
    default:
        m = MitKopf(kStempelGepackt, rest);
        break;
    }

    const TBibSegmente ausgang = Ausgangsbibliothek();
    const Strom ausgangBild = SchreibeBibStrom(ausgang);
    TBibSegmente ziel = ausgang;
    SammelReporter meldungen;
    const uint8_t code = LadeBibliothek("", &m, ziel, meldungen);
    if (!m.empty()) return "Eingabestrom nicht freigegeben";
    if (code != fcKein) {
        if (!IstBekannterCode(code)) return "unbekannter Fehlercode " + std::to_string(code);
        if (meldungen.meldungen.empty()) return "Ablehnung ohne Meldung";
        if (SchreibeBibStrom(ziel) != ausgangBild) return "Ablehnung hat die Bibliothek verändert";
        return {};
    }

    // Written back unpacked and packed, it loads to the same library.
    const Strom bild = SchreibeBibStrom(ziel);
    for (bool packen : {false, true}) {
        Strom w = bild;
        if (packen) Komprimiere(w);
        TBibSegmente wieder = ausgang;
        if (LadeBibliothek("", &w, wieder, meldungen) != fcKein)
            return packen ? "gepackt zurückgeschrieben nicht ladbar"
                          : "zurückgeschrieben nicht ladbar";
        if (SchreibeBibStrom(wieder) != bild) return "zurückgeschrieben eine andere Bibliothek";
    }

    // The command line shows it from a file.
    Strom gepackt = bild;
    Komprimiere(gepackt);
    const std::filesystem::path datei = ArbeitsOrdner() / "eingabe.bib";
    if (!DateiSchreiben(datei, gepackt)) return "Eingabe nicht schreibbar";
    std::ostringstream aus, fehler;
    if (cli::BefehlBibliothek({"show", datei.string(), "--json"}, aus, fehler) != 0)
        return "library show lehnt eine geladene Bibliothek ab: " + fehler.str();

    Benutze(ziel);
    return {};
}

std::string PruefeEntpacker(Eingabe daten) {
    const uint8_t art = daten.empty() ? 0 : daten[0] % 2;
    const Eingabe rest = daten.empty() ? daten : daten.subspan(1);
    Strom m = art == 0 ? Strom(rest.begin(), rest.end()) : MitKopf(kStempelGepackt, rest);
    const Strom vorher = m;
    // A small limit keeps the fuzzer fast; the limit's test is the same at any size.
    constexpr uint64_t grenze = uint64_t(1) << 22;
    uint8_t code = fcKein;
    if (!Dekomprimiere(m, code, grenze)) {
        if (m != vorher) return "Ablehnung hat den Strom verändert";
        if (!IstBekannterCode(code)) return "Ablehnung mit Code " + std::to_string(code);
        return {};
    }
    if (code != fcKein) return "Erfolg mit Fehlercode";
    if (m.size() > grenze) return "Grenze überschritten";
    // What was unpacked packs and unpacks to itself.
    Strom p = m;
    Komprimiere(p);
    if (PruefeVorspann(p, kStempelGepackt) != fcKein) return "gepackter Kopf ungültig";
    if (!Dekomprimiere(p, code, grenze)) return "selbst Gepacktes nicht entpackbar";
    if (p != m) return "Packen und Entpacken ändert den Strom";
    return {};
}

} // namespace orvane::fuzz
