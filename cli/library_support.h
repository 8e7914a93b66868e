// Pieces the library commands of orvane-cli share across their files: reading a library
// file the way the window does, the page's "aktiv" and "Mindest Denktiefe" settings
// given on the command line, and the maintenance commands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/args.h"
#include "library/page_figures.h"
#include "library/types.h"

namespace orvane::cli {

// Loads a library file into `ziel` the way the window does; a file that cannot be read
// throws BefehlFehler (exit code 2) after printing the reader's messages.
void LadeOderFehler(const std::string& pfad, TBibSegmente& ziel, std::ostream& fehler);

// The page's settings: as loading the library sets them, then "--active" (the segments
// whose box is checked, e.g. "0-9", "0,2,5-7", "all" or "none") and "--depths" (18
// values for segments 0 to 17, or "S=D" / "A-B=D" items that set single segments).
BibSeitenEinstellungen SeitenEinstellungen(const Argumente& a, const TBibSegmente& seg);

// "library check|merge|prune ..."; -1 when befehl is none of them.
int BibWartung(const std::string& befehl, std::vector<std::string> args, std::ostream& aus,
               std::ostream& fehler);
std::string HilfeBibWartung();

} // namespace orvane::cli
