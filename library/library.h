// The opening library object: the 19 segments, the merge segments and the changed
// mark, the lookup that answers a position with a calculated ply, and the update that
// stores search results (AddBibi and the tree surgery below it).
//
// One instance is made by the window or by orvane-cli and passed to whoever needs it;
// tests make their own. Everything runs on the window thread between searches.
#pragma once

#include "library/lookup.h"
#include "library/types.h"

namespace orvane {

// What the lookup's depth gate reads from the options page, as a snapshot.
struct BibSuchOptionen {
    bool Denkzeit = true;       // the thinking-time option stands on an item above 0
    int32_t SpielTiefe = 6;     // the play depth ("Denktiefe in Zügen:")
    bool CBBibDenkTiefe = true; // use only entries calculated at least BibSE deep ...
    int32_t BibSE = 11;         // ... when a thinking time is set
};

class Bibliothek {
  public:
    // An empty library: 19 inactive segments at their default minimum depths.
    Bibliothek();

    TBibSegmente BibSegmente;
    TBibSegmente FusSegmente; // filled only while another library file is merged in
    bool BibGeaendert = false;

    // Empties all segments of s: inactive, no entries, default minimum depths.
    static void Leeren(TBibSegmente& s);
    // Replaces segment 0 by the two start entries for the empty board: entry 0 with the
    // computer moving first (rC), entry 1 with the opponent moving first (rS).
    void StartEintraegeAnlegen();

    int SucheStellung(int k, int letzter, const TBrett& stellung, bool kanonisch, bool frei,
                      TrSC rolle, BibSymmetrie* sym = nullptr) const {
        return orvane::SucheStellung(BibSegmente, k, letzter, stellung, kanonisch, frei, rolle,
                                     sym);
    }
    bool FuelleStep(int k, int j, TStep& step) const {
        return orvane::FuelleStep(BibSegmente, k, j, step);
    }

    // Answers the position after letzterZug (the computer to move) from the library:
    // true when a canonical rC entry for it is calculated at least as deep as the gate
    // asks; memStep then holds its valued moves mapped onto the actual board and, as
    // VorDemZug, the position turned over. Throws BibFehler "Plausifehler #01"/"#02"
    // when the position's placed-stone counts are inconsistent. Never changes the library.
    bool GenMemStep(TStep& memStep, const TZug& letzterZug, const BibSuchOptionen& opt) const;

    // --- update --------------------------------------------------------------------
    // Stores a search result: ply is the calculated ply for the position after P. Only
    // canonical rC entries take results: a first calculation adds the children, a
    // deeper one rewrites them; everything else is dropped. Throws BibFehler from
    // AktualBis. True when the library took the result over.
    bool AddBibi(const TZug& P, const TStep& ply);
    // First calculation of entry j of segment k (ply already in the entry's orientation).
    void AddVerzweigung(int k, int j, const TStep& ply);
    // Replaces the children of a calculated entry by a deeper calculation, demoting and
    // promoting children and deleting the subtrees of demoted ones.
    void AktualBis(int k, int j, const TStep& ply);
    // Deletes everything below entry j of segment k (1 to 18), keeping the entry; a
    // calculated subtree that an alias still reaches is re-homed under a free root.
    void LoescheTeilbaum(int k, int j);
    // Removes entry a of segment k (1 to 18) and repairs the child ranges of segment k-1.
    void LoescheEintrag(int k, int a);
    // Expands the uncalculated canonical rS entry j of segment r (0 to 16) with the
    // opponent's moves listed in ply: one rC child per move at the end of segment r + 1,
    // canonical unless an earlier entry of that segment is the canonical rC entry of an
    // equal position. Throws BibFehler "Keine Zuege in Steps[1] in BerechneSpieler" for
    // a ply without moves.
    void ErweitereSpieler(int r, int j, const TStep& ply);

    // Removes every entry of segment k marked ZuLoeschen at once, with the same result as
    // LoescheEintrag on each of them, and repairs the child ranges of segment k-1.
    void EntferneMarkierte(int k);

  private:
    void MarkiereKinder(int k, const TBibZug& e);
};

} // namespace orvane
