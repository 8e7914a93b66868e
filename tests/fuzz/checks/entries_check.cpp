// Entries files: a refused file leaves the library as it was; an accepted one holds
// records that write back to the same stream, and importing them keeps the library's
// invariants.
#include <algorithm>

#include "library/compression.h"
#include "library/entries_file.h"
#include "library/errors.h"
#include "library/invariants.h"
#include "tests/fuzz/checks/checks.h"

namespace orvane::fuzz {

std::string PruefeEintragsdatei(Eingabe daten) {
    const uint8_t art = daten.empty() ? 0 : daten[0] % 2;
    const Eingabe rest = daten.empty() ? daten : daten.subspan(1);
    Strom m;
    if (art == 0) {
        m.assign(rest.begin(), rest.end());
    } else {
        m.assign(kVorspannGroesse + rest.size(), 0);
        std::copy(rest.begin(), rest.end(), m.begin() + kVorspannGroesse);
        SchreibeVorspann(m, kStempelEintraege, int64_t(m.size()), Pruefsumme(m));
        Komprimiere(m);
    }
    Strom entpackt = m;
    uint8_t code = fcKein;
    std::vector<SBibEintrag> saetze;
    const bool lesbar =
        Dekomprimiere(entpackt, code) && LeseSBibStrom(entpackt, saetze, code, nullptr);

    Bibliothek bib;
    bib.StartEintraegeAnlegen();
    const Strom vorher = SchreibeBibStrom(bib.BibSegmente);
    uint8_t ergebnis = fcKein;
    try {
        ergebnis = LeseSBibEin(bib, "", &m);
    } catch (const BibFehler&) {
        // AddBibi refused a record; the records before it stay imported.
        if (!lesbar) return "Fehler beim Einlesen einer abgelehnten Datei";
    }
    if (!lesbar) {
        if (ergebnis == fcKein) return "abgelehnte Datei eingelesen";
        if (SchreibeBibStrom(bib.BibSegmente) != vorher) return "Ablehnung hat die Bibliothek verändert";
        return {};
    }
    if (ergebnis != fcKein) return "lesbare Datei abgelehnt, Code " + std::to_string(ergebnis);
    // The records write back to a stream that reads to the same records.
    const Strom bild = SBibStrom(saetze);
    std::vector<SBibEintrag> wieder;
    if (!LeseSBibStrom(bild, wieder, code, nullptr) || SBibStrom(wieder) != bild)
        return "Datensätze schreiben sich nicht zurück";
    if (std::string f = PruefeBibInvarianten(bib.BibSegmente); !f.empty())
        return "Import verletzt eine Invariante: " + f;
    return {};
}

} // namespace orvane::fuzz
