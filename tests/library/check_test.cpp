// The consistency check: a library grown by the program passes, each kind of damage
// fails with its own message at the entry where it lies, and the library stays as it was.
#include <gtest/gtest.h>

#include "library/check.h"
#include "library/library_file.h"
#include "tests/library/program_library.h"

namespace orvane {
namespace {

using namespace testbib;

// The first calculated canonical rC entry of segment s.
int BerechneterEintrag(const TBibSegmente& seg, int s) {
    // The scan runs in index order and returns the first match, or -1 when no entry fits; callers
    // have to rule out -1 before using the result as an index.
    for (std::size_t j = 0; j < seg[std::size_t(s)].BibZuege.size(); ++j) {
        const TBibZug& e = seg[std::size_t(s)].BibZuege[j];
        if (e.rSC == TrSC::rC && e.BibZuBerechnen && e.BibBerechnet) return int(j);
    }
    return -1;
}

TEST(Check, ALibraryGrownByTheProgramPassesAndReportsItsProgress) {
    auto bib = ProgrammBibliothek(4, 2);
    // The serialised stream serves as a fingerprint: comparing it before and after the call covers
    // each field that a save would write.
    const Strom vorher = SchreibeBibStrom(bib->BibSegmente);
    std::vector<std::string> texte;
    const BibCheckErgebnis e =
        PruefeBibliothek(bib->BibSegmente, [&](const std::string& t) { texte.push_back(t); });
    EXPECT_TRUE(e.Ok);
    EXPECT_EQ(e.Meldung, "Check ok");
    ASSERT_FALSE(texte.empty());
    // Progress texts count segments from 1 but columns and rows from 0, and the number after the
    // slash is the last index. Segment 0 holds two start entries, so it ends in "/ 1" and uses up
    // texts 0 and 1; text 2 is therefore the first one of segment 1.
    EXPECT_EQ(texte.front(), "1.DG Spalte = 0 Zeile = 0 / 1");
    const int n1 = bib->BibSegmente[1].BibCnt();
    EXPECT_EQ(texte[2], "2.DG Spalte = 0 Zeile = 0 / " + std::to_string(n1 - 1));
    EXPECT_EQ(SchreibeBibStrom(bib->BibSegmente), vorher);
}

TEST(Check, EachDamageFailsWithItsMessage) {
    auto vorlage = ProgrammBibliothek(3, 1);
    // The index is found once in the template and stays valid in each copy, because copying a
    // segment keeps its order. The damage functions capture it by reference.
    const int c1 = BerechneterEintrag(vorlage->BibSegmente, 1);
    ASSERT_GE(c1, 0);
    struct Fall {
        const char* name;
        std::function<void(TBibSegmente&)> schaden;
        std::string meldung;
        int segment, eintrag;
    };
    const Fall faelle[] = {
        {"range cut by hand", [&](TBibSegmente& s) { --s[1].BibZuege[std::size_t(c1)].BibBis; },
         "Fehlercheck BibBis-BibVon <> ZuegeAnzahl", 1, c1},
        {"calculated without a range",
         [&](TBibSegmente& s) { s[1].BibZuege[std::size_t(c1)].BibVon = -1; },
         "Fehlercheck BibBerechnet und BibVon/BibBis fehlt", 1, c1},
        {"a child with another position",
         [&](TBibSegmente& s) {
             // BibVon is an index into the next segment. Swapping the two stone masks of that
             // first child leaves the range length right but makes the parent's move impossible to
             // find in it.
             const int kind = s[1].BibZuege[std::size_t(c1)].BibVon;
             std::swap(s[2].BibZuege[std::size_t(kind)].Zug.BrettNachZug.SteineZiehend,
                       s[2].BibZuege[std::size_t(kind)].Zug.BrettNachZug.SteineStehend);
         },
         "FehlerCheck Zug in BibVon - BibBis nicht gefunden", 1, c1},
        {"r0 marked canonical",
         [](TBibSegmente& s) {
             for (TBibZug& e : s[1].BibZuege)
                 if (e.rSC == TrSC::r0) {
                     e.BibZuBerechnen = true;
                     break;
                 }
         },
         "Fehlercheck rSC = 0 und BibZuBerechnen/BibBerechnet", 1, -1},
        {"both start entries own the same children",
         [](TBibSegmente& s) {
             // Both list the 24 first placements; the opponent's start entry's come first.
             s[0].BibZuege[0].BibVon = s[0].BibZuege[1].BibVon;
             s[0].BibZuege[0].BibBis = s[0].BibZuege[1].BibBis;
         },
         "Fehlercheck <> 0 und <> 1", 1, 0},
        {"an entry in no range that is not free",
         [](TBibSegmente& s) {
             // The copy is appended behind the existing entries, so no parent's range reaches it.
             // Clearing BibZuBerechnen keeps the r0 rule of the earlier case from firing first.
             TBibZug e = s[1].BibZuege[0];
             e.BibZuBerechnen = false;
             e.Frei = false;
             e.rSC = TrSC::r0;
             s[1].BibZuege.push_back(e);
         },
         "Fehlercheck = 0 nicht Frei oder nicht zu berechnen", 1, -1},
        {"an impossible position",
         [&](TBibSegmente& s) {
             s[1].BibZuege[std::size_t(c1)].Zug.BrettNachZug.GesetzteSteineStehend = 40;
         },
         "Fehlercheck Stellung nicht plausibel", 1, c1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bibliothek bib;
        bib.BibSegmente = vorlage->BibSegmente;
        f.schaden(bib.BibSegmente);
        // Taken after the damage, so the later comparison shows that the check reports the fault
        // without repairing it.
        const Strom vorher = SchreibeBibStrom(bib.BibSegmente);
        const BibCheckErgebnis e = PruefeBibliothek(bib.BibSegmente, nullptr);
        EXPECT_FALSE(e.Ok);
        EXPECT_EQ(e.Meldung, f.meldung);
        EXPECT_EQ(e.Segment, f.segment);
        // A case with -1 leaves the entry index open and pins only the segment.
        if (f.eintrag >= 0) {
            EXPECT_EQ(e.Eintrag, f.eintrag);
        }
        EXPECT_EQ(SchreibeBibStrom(bib.BibSegmente), vorher) << "the check changes nothing";
    }
}

} // namespace
} // namespace orvane
