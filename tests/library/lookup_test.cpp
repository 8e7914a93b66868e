#include <gtest/gtest.h>

#include <set>

#include "core/symmetry.h"
#include "library/errors.h"
#include "library/library.h"
#include "tests/library/fixture.h"

namespace orvane {
namespace {

using namespace testbib;

// Symmetry number q in the order the lookup tries them: (i,no,no) i=0..3, then
// (i,no,yes), (i,yes,no), (i,yes,yes).
BibSymmetrie Sym(int q) {
    return {q % 4, q >= 8, q % 8 >= 4};
}

TZug Bild(TZug z, int q) {
    const BibSymmetrie t = Sym(q);
    TransformiereZugSymmetrie(z, t.i, t.s, t.m);
    return z;
}

// Segment 3, Black to move: White a1 d2 (made the last move), Black g4. No symmetry but
// the identity maps it onto itself.
const TZug P = Stellung(PunktMaske(1) | PunktMaske(10), PunktMaske(4));

// Black's replies, one of them fabricated with a removal and a line so that every mask
// of a move record takes part in the mapping.
std::unique_ptr<TStep> Antworten(int tiefe = 12) {
    auto ply = Ply(P, {{7, 300}, {17, 200}, {23, 100}}, tiefe);
    TZug& z = ply->Zuege[2];
    z.ErgibtZarke = true;
    z.EntfStein = PunktMaske(10);
    z.BrettNachZug.SteineStehend &= ~PunktMaske(10);
    z.BrettNachZug.AlleSteine &= ~PunktMaske(10);
    z.SmartZuege[2].VonPosition = PunktMaske(3);
    z.SmartZuege[2].NachPosition = PunktMaske(11);
    z.SmartZuege[2].EntfStein = PunktMaske(21);
    return ply;
}

// Puts the position's image under symmetry q into segment 3 at the given index, with
// the replies' images as its calculated children.
void StelleEin(Bibliothek& lib, std::size_t index, int q, const TStep& ply, int tiefe) {
    TBibZug e = Wurzel(Bild(P, q));
    e.BibBerechnet = true;
    e.BibDenkTiefe = tiefe;
    e.BibVon = lib.BibSegmente[4].BibCnt();
    e.BibBis = e.BibVon + ply.ZuegeAnzahl - 1;
    for (int t = 1; t <= ply.ZuegeAnzahl; ++t) {
        TBibZug kind{};
        kind.Zug = Bild(ply.Zuege[t], q);
        kind.BibVon = kind.BibBis = -1;
        kind.rSC = t == 1 ? TrSC::rS : TrSC::r0;
        kind.BibZuBerechnen = t == 1;
        lib.BibSegmente[4].BibZuege.push_back(kind);
    }
    auto& seg = lib.BibSegmente[3].BibZuege;
    if (seg.size() <= index) seg.resize(index + 1);
    seg[index] = e;
}

BibSuchOptionen OhneSchranke() {
    BibSuchOptionen o;
    o.Denkzeit = true;
    o.CBBibDenkTiefe = false;
    return o;
}

TEST(GenMemStep, AnswersUnderEachSymmetryWithMovesMappedOntoTheBoard) {
    std::set<std::pair<Bitboard, Bitboard>> bilder;
    for (int q = 0; q < 16; ++q)
        bilder.insert(
            {Bild(P, q).BrettNachZug.SteineZiehend, Bild(P, q).BrettNachZug.SteineStehend});
    ASSERT_EQ(bilder.size(), 16u) << "the fixture position must have 16 distinct images";

    const auto ply = Antworten();
    for (int q = 0; q < 16; ++q) {
        SCOPED_TRACE(q);
        Bibliothek lib;
        StelleEin(lib, 0, q, *ply, 12);
        BibSymmetrie sym;
        ASSERT_EQ(lib.SucheStellung(3, 0, P.BrettNachZug, true, false, TrSC::rC, &sym), 0);
        EXPECT_EQ(sym.i, Sym(q).i);
        EXPECT_EQ(sym.s, Sym(q).s);
        EXPECT_EQ(sym.m, Sym(q).m);

        auto mem = std::make_unique<TStep>();
        ASSERT_TRUE(lib.GenMemStep(*mem, P, OhneSchranke()));
        ASSERT_EQ(mem->ZuegeAnzahl, 3);
        for (int t = 1; t <= 3; ++t) {
            const TZug& a = mem->Zuege[t];
            const TZug& e = ply->Zuege[t];
            EXPECT_EQ(a.NachPosition, e.NachPosition);
            EXPECT_EQ(a.EntfStein, e.EntfStein);
            EXPECT_EQ(a.BrettNachZug.SteineZiehend, e.BrettNachZug.SteineZiehend);
            EXPECT_EQ(a.BrettNachZug.SteineStehend, e.BrettNachZug.SteineStehend);
            EXPECT_EQ(a.BrettNachZug.AlleSteine, e.BrettNachZug.AlleSteine);
            for (int s = 1; s <= 2; ++s) {
                EXPECT_EQ(a.SmartZuege[s].VonPosition, e.SmartZuege[s].VonPosition);
                EXPECT_EQ(a.SmartZuege[s].NachPosition, e.SmartZuege[s].NachPosition);
                EXPECT_EQ(a.SmartZuege[s].EntfStein, e.SmartZuege[s].EntfStein);
            }
            EXPECT_EQ(a.Wertung.PunktWertGes, e.Wertung.PunktWertGes);
        }
        EXPECT_EQ(mem->STZugNummer, 4);
        EXPECT_EQ(mem->STFarbeZiehend, TFarbe::clSchwarz);
        EXPECT_EQ(mem->STSpieler, TSpieler::csComputer);
        EXPECT_EQ(mem->STDenkTiefe, 12);
        EXPECT_EQ(mem->STStepMax, 12);
        // The position before the ply, turned over: Black (to move) is the moving side.
        EXPECT_EQ(mem->VorDemZug.BrettNachZug.SteineZiehend, P.BrettNachZug.SteineStehend);
        EXPECT_EQ(mem->VorDemZug.BrettNachZug.SteineStehend, P.BrettNachZug.SteineZiehend);
        EXPECT_EQ(mem->VorDemZug.BrettNachZug.GesetzteSteineZiehend, 1);
    }
}

TEST(SucheStellung, TriesSymmetriesBeforeEntryIndex) {
    struct Fall {
        std::vector<int> eintraege; // symmetry number of each entry's image of P
        int erwartet;
    };
    const Fall faelle[] = {
        {{1, 0}, 1},   // identity at a higher index beats a quarter turn
        {{4, 3}, 1},   // three quarter turns beat the mirror group
        {{8, 7}, 1},   // the mirror group beats the ring swap group
        {{12, 11}, 1}, // ring swap beats ring swap with mirror
        {{5, 5}, 0},   // same symmetry: the lower index
    };
    const auto ply = Antworten();
    for (const Fall& f : faelle) {
        Bibliothek lib;
        for (std::size_t j = 0; j < f.eintraege.size(); ++j)
            StelleEin(lib, j, f.eintraege[j], *ply, 12);
        EXPECT_EQ(lib.SucheStellung(3, 1, P.BrettNachZug, true, false, TrSC::rC), f.erwartet)
            << f.eintraege[0] << "," << f.eintraege[1];
    }
}

TEST(GenMemStep, DepthGate) {
    struct Fall {
        bool denkzeit;
        bool cbBibDenkTiefe;
        int bibSE;
        int spielTiefe;
        int eintragTiefe;
        bool antwort;
    };
    const Fall faelle[] = {
        {true, false, 11, 6, 2, true},  // thinking time, box off: no gate
        {true, true, 11, 6, 10, false}, // thinking time, box on: BibSE
        {true, true, 11, 6, 11, true},
        {false, true, 11, 14, 13, false}, // fixed depth: the play depth
        {false, true, 11, 14, 14, true},
        {false, false, 2, 6, 5, false}, // the box does not switch the depth gate off
    };
    const auto ply = Antworten();
    for (const Fall& f : faelle) {
        Bibliothek lib;
        StelleEin(lib, 0, 3, *ply, f.eintragTiefe);
        BibSuchOptionen o;
        o.Denkzeit = f.denkzeit;
        o.CBBibDenkTiefe = f.cbBibDenkTiefe;
        o.BibSE = f.bibSE;
        o.SpielTiefe = f.spielTiefe;
        auto mem = std::make_unique<TStep>();
        EXPECT_EQ(lib.GenMemStep(*mem, P, o), f.antwort)
            << f.denkzeit << f.cbBibDenkTiefe << " " << f.eintragTiefe;
    }
}

TEST(GenMemStep, OnlyTheCanonicalCalculatedRcEntryAnswers) {
    // A decoy for the identity at index 0; the entry that must answer is the canonical
    // twin at index 1, stored turned by a quarter turn.
    struct Fall {
        const char* name;
        void (*mache)(TBibZug&);
    };
    const Fall faelle[] = {
        {"alias",
         [](TBibZug& e) {
             e.BibZuBerechnen = false;
             e.Frei = false;
         }},
        {"rS entry", [](TBibZug& e) { e.rSC = TrSC::rS; }},
        {"marked for deletion", [](TBibZug& e) { e.ZuLoeschen = true; }},
    };
    auto ply = Antworten();
    auto koeder = Antworten();
    for (int t = 1; t <= 3; ++t)
        koeder->Zuege[t].Wertung.PunktWertGes = -1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bibliothek lib;
        StelleEin(lib, 0, 0, *koeder, 12);
        f.mache(lib.BibSegmente[3].BibZuege[0]);
        StelleEin(lib, 1, 1, *ply, 12);
        auto mem = std::make_unique<TStep>();
        ASSERT_TRUE(lib.GenMemStep(*mem, P, OhneSchranke()));
        EXPECT_EQ(mem->Zuege[1].Wertung.PunktWertGes, 300);
        EXPECT_EQ(mem->Zuege[1].NachPosition, PunktMaske(7));
    }
}

TEST(GenMemStep, DeclinesWithoutAUsableEntry) {
    const auto ply = Antworten();
    struct Fall {
        const char* name;
        void (*mache)(Bibliothek&);
        TZug stellung;
    };
    const TZug voll = Stellung(0x1FF, 0x1FF << 9); // 18 stones placed
    const Fall faelle[] = {
        {"not in the library", [](Bibliothek&) {},
         Stellung(PunktMaske(2) | PunktMaske(3), PunktMaske(4))},
        {"not calculated", [](Bibliothek& l) { l.BibSegmente[3].BibZuege[0].BibBerechnet = false; },
         P},
        {"next segment empty", [](Bibliothek& l) { l.BibSegmente[4].BibZuege.clear(); }, P},
        {"all stones placed", [](Bibliothek&) {}, voll},
        {"child range beyond the next segment",
         [](Bibliothek& l) { l.BibSegmente[3].BibZuege[0].BibBis = 7; }, P},
    };
    for (const Fall& f : faelle) {
        Bibliothek lib;
        StelleEin(lib, 0, 0, *ply, 12);
        f.mache(lib);
        auto mem = std::make_unique<TStep>();
        EXPECT_FALSE(lib.GenMemStep(*mem, f.stellung, OhneSchranke())) << f.name;
    }
}

TEST(GenMemStep, InconsistentPlacedStonesEndTheLookup) {
    const auto ply = Antworten();
    Bibliothek lib;
    StelleEin(lib, 0, 0, *ply, 12);
    auto mem = std::make_unique<TStep>();
    TZug falsch = P;
    falsch.BrettNachZug.VerloreneSteineStehend = 1; // becomes the side to move
    try {
        lib.GenMemStep(*mem, falsch, OhneSchranke());
        FAIL() << "no error";
    } catch (const BibFehler& f) {
        EXPECT_STREQ(f.what(), "Plausifehler #01");
    }
    falsch = P;
    falsch.BrettNachZug.VerloreneSteineZiehend = 1;
    EXPECT_THROW(lib.GenMemStep(*mem, falsch, OhneSchranke()), BibFehler);
}

TEST(GenMemStep, EmptyBoardIsAnsweredByTheCalculatedStartEntry) {
    Bibliothek lib;
    lib.StartEintraegeAnlegen();
    const TZug leer{};
    auto ply = Ply(leer, {{2, 10}, {1, 5}, {9, 5}}, 13);
    lib.AddBibi(leer, *ply);
    auto mem = std::make_unique<TStep>();
    ASSERT_TRUE(lib.GenMemStep(*mem, leer, OhneSchranke()));
    EXPECT_EQ(mem->ZuegeAnzahl, 3);
    EXPECT_EQ(mem->Zuege[1].NachPosition, PunktMaske(2));
    EXPECT_EQ(mem->STZugNummer, 1);
    EXPECT_EQ(mem->STFarbeZiehend, TFarbe::clWeiss);
    // The opponent's start entry is not looked up: it has role rS.
    EXPECT_EQ(lib.BibSegmente[0].BibZuege[1].BibBerechnet, false);
}

} // namespace
} // namespace orvane
