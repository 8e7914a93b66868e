// The work-tree dump behind the "StepListe" page: one text line per cell of the deepest
// non-empty level that has anything recorded on its path to the root.
//
// A line walks from the cell up to the root through LISTE_1 and writes every cell on the
// way ("Zelle i/k: " with B = valued, C<ClWay> = cancelled, TBw = partial valuations,
// Th = worker). Lines whose path holds no marked cell are left out. Before a line comes
// one empty line for each ancestor level whose index grew since the previous lines, so
// siblings stand in groups. Line breaks are CR LF. The buffer (StepListeText) collects
// dumps; each parallel search empties it when it starts.
#pragma once

#include <string>

#include "parallel/work_tree.h"

namespace orvane {

// The text of cell i of level k.
std::string ZellenText(const THTEbenen& ebenen, int k, int i);

// A cell is marked when it is valued, cancelled, partially valued or was handed out.
bool ZelleMarkiert(const TZug& z);

// Appends the dump of the tree and a separator block to text ("Schreibe StepListe").
void SchreibeStepListe(const THTEbenen& ebenen, std::string& text);

} // namespace orvane
