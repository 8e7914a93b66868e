// The parallel work tree: one level per ply, every move the pre-search explored as a cell.
//
// Level k holds the cells of ply k (a cell is a full TZug). A cell's LISTE_1 is the index
// of its parent in level k - 1 (-1 in level 1); LISTEVON..LISTEBIS the range of its
// children in level k + 1 (-1/-1 for none); the children of one parent are contiguous.
// The full-width pre-search fills the tree through HTZelleAnfuegen (the engine's
// ArbeitsListe); the coordinator then makes a sorted copy once per search, in which every
// group of siblings is ordered by own value (best first, so that cut-offs between siblings
// come early), and restores the working tree from that copy at every iteration.
//
// Levels grow in steps of 100 cells and keep their storage when emptied: the tree is
// allocated while the pre-search builds it, never while workers search.
#pragma once

#include <cstdint>
#include <vector>

#include "core/types.h"
#include "engine/engine.h"

namespace orvane {

// One level of the work tree.
struct THTListe {
    std::vector<TZug> ZugListe;  // the cells; index from 0
    int32_t ZugListeCnt = 0;     // allocated length of ZugListe
    int32_t ZugListeZeiger = -1; // index of the last used cell; -1 = empty

    TZug& operator[](int i) { return ZugListe[size_t(i)]; }
    const TZug& operator[](int i) const { return ZugListe[size_t(i)]; }
};

using THTEbenen = Arr1<THTListe, kMaxSteps>;

// Decided: valued or cancelled.
inline bool Entschieden(const TZug& z) {
    return z.BEWERTET || z.Canceld;
}

class HTStepListe final : public ArbeitsListe {
  public:
    // The engine whose ply stack the pre-search runs on (ANZgPos links cells to moves).
    explicit HTStepListe(Engine& engine) : engine_(engine) {}

    THTEbenen Ebenen;         // HTStepListe
    THTEbenen EbenenSortiert; // HTStepListeSortiert

    // --- ArbeitsListe ----------------------------------------------------------------
    void ListeLeeren() override;
    void HTZelleAnfuegen(int k, const TZug& Zug, bool Bewertet) override;
    int OffeneZellen(int k) const override;

    // Sorts the tree down to level E into EbenenSortiert; throws SuchFehler
    // "Fehler 01 in CopyAndSortHTStepListeNeu" when a level does not add up.
    void CopyAndSortHTStepListeNeu(int E);
    // Bubble sort of cells a..b of level k of the sorted copy, best own value first.
    void SortiereHTBereich(int k, int a, int b);
    // Every level becomes a copy of the sorted level.
    void HTStepListeWiederherstellen();

    // Cells above level E that are still open but have no children were decided by the
    // pre-search without a cell of their own: see the definition.
    void VorsucheEntscheidungenUebernehmen(int E);

  private:
    Engine& engine_;
};

} // namespace orvane
