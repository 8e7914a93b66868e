// The consistency check of the library page's "Check" button (PruefeBibliothek): every
// entry of segments 0 to 17 is tested against the invariants of a sound library, and
// every calculated canonical entry against the legal moves of its position, which a
// full-width search of depth 2 lists.
#pragma once

#include <functional>
#include <string>

#include "library/types.h"

namespace orvane {

// The outcome of the check: "Check ok", or the first failing test's message with the
// segment and index of the entry it failed at.
struct BibCheckErgebnis {
    bool Ok = true;
    std::string Meldung;
    int Segment = -1;
    int Eintrag = -1;
};

// PruefeBibliothek: the consistency check of the library page's "Check" button. Before
// every entry it reports "1.DG Spalte = i Zeile = j / n" (entries of segment i) or
// "2.DG Spalte = i Zeile = j / n" (their children in segment i + 1) to fortschritt, which
// may let window events run. The library is not changed; an entry is marked for deletion
// only for the duration of one search, never while fortschritt runs.
BibCheckErgebnis PruefeBibliothek(TBibSegmente& seg,
                                  const std::function<void(const std::string&)>& fortschritt);

} // namespace orvane
