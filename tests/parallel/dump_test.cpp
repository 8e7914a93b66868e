// The text of the "StepListe" page.
#include "parallel_fixture.h"

#include "parallel/dump.h"

namespace orvane::testing {
namespace {

// Expected byte for byte: SchreibeStepListe ends its output with this block even when the tree
// holds no cells.
const std::string kTrenner = "\r\n\r\n\r\n" + std::string(66, '-') + "\r\n\r\n\r\n";

// Builds an unmarked cell; eltern is the index of its parent in the level above, or -1 for a root
// cell.
TZug Zelle(int eltern) {
    TZug z{};
    z.LISTE_1 = eltern;
    z.LISTEVON = -1;
    z.LISTEBIS = -1;
    return z;
}

TEST(StepListe, AnEmptyTreeGivesOnlyTheSeparator) {
    THTEbenen ebenen{};
    // The old text must survive, because the list is appended to the buffer and does not replace
    // it.
    std::string text = "alt";
    SchreibeStepListe(ebenen, text);
    EXPECT_EQ(text, "alt" + kTrenner);
}

TEST(StepListe, CellTextsNameTheirMarks) {
    THTEbenen ebenen{};
    std::vector<TZug> z(4, Zelle(-1));
    z[1].BEWERTET = true;
    z[2].Canceld = true;
    z[2].ClWay = 3;
    z[2].TEILBEW = 2;
    z[3].IMTHREAD = 17;
    Ebene(ebenen[2], z);
    // The numbers are cell index and level. An unmarked cell leaves its mark empty, hence the two
    // spaces before TBw.
    EXPECT_EQ(ZellenText(ebenen, 2, 0), "Zelle 0/2:  TBw 0 Th 0");
    EXPECT_EQ(ZellenText(ebenen, 2, 1), "Zelle 1/2: B TBw 0 Th 0");
    EXPECT_EQ(ZellenText(ebenen, 2, 2), "Zelle 2/2: C3 TBw 2 Th 0");
    EXPECT_EQ(ZellenText(ebenen, 2, 3), "Zelle 3/2:  TBw 0 Th 17");
    EXPECT_FALSE(ZelleMarkiert(z[0]));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(ZelleMarkiert(z[size_t(i)])) << i;
}

TEST(StepListe, LinesWalkToTheRootAndSiblingGroupsStandApart) {
    // Two root cells; the first has children 0 and 1, the second children 2 and 3.
    // Child 1 and everything on its path are unmarked, so its line is left out.
    THTEbenen ebenen{};
    std::vector<TZug> w = {Zelle(-1), Zelle(-1)};
    w[1].BEWERTET = true;
    Ebene(ebenen[1], w);
    std::vector<TZug> k = {Zelle(0), Zelle(0), Zelle(1), Zelle(1)};
    // This marks only child 0. Children 2 and 3 carry no mark themselves and are listed because
    // their parent, root cell 1, is BEWERTET.
    k[0].IMTHREAD = 1;
    Ebene(ebenen[2], k);

    std::string text;
    SchreibeStepListe(ebenen, text);
    const std::string erwartet = "Zelle 0/2:  TBw 0 Th 1  #  Zelle 0/1:  TBw 0 Th 0  #  \r\n"
                                 "\r\n" // a new root ancestor
                                 "Zelle 2/2:  TBw 0 Th 0  #  Zelle 1/1: B TBw 0 Th 0  #  \r\n"
                                 "Zelle 3/2:  TBw 0 Th 0  #  Zelle 1/1: B TBw 0 Th 0  #  \r\n";
    EXPECT_EQ(text, erwartet + kTrenner);
}

TEST(StepListe, EveryParallelSearchEmptiesTheBuffer) {
    ParallelAufbau p(2);
    // Stale text makes the check meaningful: an empty buffer afterwards shows that HTSuche cleared
    // it.
    p.koordinator.StepListeText = "alt";
    p.koordinator.HTSuche(3, TZug{}, 1, TFarbe::clWeiss, true, true, false, false);
    EXPECT_EQ(p.koordinator.StepListeText, "");
    // The work tree still holds its cells after the search, so the list can be written from it
    // then.
    SchreibeStepListe(p.koordinator.Liste().Ebenen, p.koordinator.StepListeText);
    EXPECT_NE(p.koordinator.StepListeText.find("Zelle 0/"), std::string::npos);
}

} // namespace
} // namespace orvane::testing
