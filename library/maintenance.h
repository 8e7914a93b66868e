// Maintenance of the library as a whole: delete it, delete what lies beyond the active
// segments, restore the installation library and merge another library file in (the
// consistency check is library/check.h).
//
// The library page calls these with its settings and shows the outcome; orvane-cli and
// the tests call the same functions. Messages go to the Reporter in the program's German
// texts; what the page shows of a file goes to the BibAnzeige.
#pragma once

#include <string>

#include "core/reporter.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/page_figures.h"

namespace orvane {

// The files of the program's folder that the maintenance reads and writes.
constexpr const char* kBibliotheksDateiName = "Bibliothek2.bib";
constexpr const char* kSicherungsDateiName = "Sicherung2.bib";

// A file in the given folder (the folder may be empty: the current one).
std::string DateiImOrdner(const std::string& ordner, const char* name);

// "vollständig löschen": every segment inactive, empty, at its default minimum depth;
// the library counts as changed. The page resets its controls itself.
void BibVollstaendigLoeschen(Bibliothek& bib);

// "inaktive Züge löschen" with the page's settings: the settings go into segments 0 to
// 17 (segment 18 becomes inactive); every inactive segment whose predecessor is
// inactive too is emptied (segment 0 when it is inactive), and its predecessor's entries
// lose their children; in the lowest inactive segment, if above 0, the rC entries are
// removed and the rS entries of the segment before become uncalculated. The library
// counts as changed.
void InaktiveZuegeLoeschen(Bibliothek& bib, const BibSeitenEinstellungen& einstellungen);

// "Installationsbibliothek wiederherstellen": loads the installation library `sicherung`
// (Sicherung2.bib) and writes it to `ziel` (Bibliothek2.bib) at once; the library then
// counts as unchanged. A missing or unreadable backup is reported and leaves library and
// file as they were. Answers whether the library was restored.
bool SicherungWiederherstellen(Bibliothek& bib, const std::string& sicherung,
                               const std::string& ziel, Reporter& meldungen,
                               BibAnzeige* anzeige = nullptr);

// FusioniereBibliothek for a chosen file: reads it into FusSegmente (its "aktiv" and
// "Mindest Denktiefe" values go to the page) and hands every calculated entry of its
// segments 0 to 17, in ascending order, to AddBibi. Only canonical rC entries of the
// current library take results, and only when uncalculated or calculated less deeply.
// A file that cannot be read or whose child ranges are damaged is reported and changes
// nothing; an error while merging is reported and keeps what was merged before.
// FusSegmente is empty afterwards.
enum class FusionsErgebnis : uint8_t {
    Fusioniert,   // the whole file was merged
    NichtGelesen, // the file could not be read or is damaged; nothing changed
    Abgebrochen,  // an error ended the merge; what was merged before stays
};
FusionsErgebnis FusioniereBibliothek(Bibliothek& bib, const std::string& pfad, Reporter& meldungen,
                                     BibAnzeige* anzeige = nullptr);

} // namespace orvane
