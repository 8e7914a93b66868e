// Whether two libraries give the same answers: every calculated position of one is
// looked up in the other (without the depth gate) and must yield the same valued moves.
// Libraries built in different ways (one run, or shards imported in any order) differ in
// the order of their entries and in which of two equal positions is the canonical one,
// but never in what they answer.
#pragma once

#include <string>

#include "library/library.h"

namespace orvane {

struct BibVergleich {
    int Verglichen = 0;      // calculated positions of the reference looked up
    std::string Unterschied; // empty when both answer alike, else the first difference
};

// Compares segment sizes and, for every calculated canonical rC entry of `referenz`, the
// valued moves both libraries answer for its position (mapped onto it, in stone order).
BibVergleich VergleicheAntworten(const Bibliothek& referenz, const Bibliothek& probe);

} // namespace orvane
