/*
 * Checks move generation: a position is put into a ply, its move list is built, and the entries
 * are compared with hand-worked lists, mostly in exact order. Stellung takes the stones of the
 * side not to move first and the mover's second, then the stones placed in the same order. Ply
 * makes that position the starting point of a ply, which Liste then fills from entry 1 to
 * ZuegeAnzahl. Real plies cover placing, sliding, jumping, mills and draws; virtual plies move
 * stones even in the placing phase and end with a null move. Wiederholung adds a game record for
 * draws by repetition.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

using R = TZugResZiehend;

// Fixture for the list tests. Texte renders the moves of ply k in list order, so one comparison
// covers the moves, their sequence and the stones removed.
class Regeln : public EngineTest {
  protected:
    std::vector<std::string> Texte(int k) {
        std::vector<std::string> t;
        const TStep& P = engine.Steps[k];
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            t.push_back(Text(P.Zuege[i]));
        return t;
    }
};

TEST_F(Regeln, EmptyBoardListsPlacementsInBitOrder) {
    // The empty move stands for an empty board with nothing placed by either side, so move i must
    // be the placement on point i.
    Ply(1, TZug{});
    // A true answer would mean that a winning mill had cut the list short.
    EXPECT_FALSE(Liste(1));
    const TStep& P = engine.Steps[1];
    ASSERT_EQ(P.ZuegeAnzahl, 24);
    for (int i = 1; i <= 24; ++i) {
        const TZug& z = P.Zuege[i];
        EXPECT_EQ(z.Nr, i);
        EXPECT_EQ(P.ZZ[i], i);
        EXPECT_EQ(z.VonPosition, 0);
        EXPECT_EQ(z.NachPosition, PunktMaske(i));
        EXPECT_EQ(z.BrettNachZug.SteineAnzahlZiehend, 1);
        EXPECT_EQ(z.BrettNachZug.GesetzteSteineZiehend, 1);
        // A move without a mill adds one to the count of the position before it, here 0 + 1.
        EXPECT_EQ(z.ZugOhneZarke, 1);
        EXPECT_TRUE(z.BEWERTET);
        EXPECT_EQ(z.SmartZuege[1].NachPosition, PunktMaske(i));
    }
    EXPECT_EQ(P.ZugZeiger, 24);
    EXPECT_EQ(engine.GenZuegeZaehler, 24u);
}

TEST_F(Regeln, NeighboursAreVisitedInTheFixedOrder) {
    struct Fall {
        const char* stein;
        std::vector<std::string> ziele;
    };
    // The order is: next point counter-clockwise on the ring, previous point, inward, outward.
    // From d2 that gives f2, b2, d3, d1. The outer a4 has no outward neighbour, and the corner c3
    // has only its two ring neighbours.
    const std::vector<Fall> faelle = {
        {"d2", {"f2", "b2", "d3", "d1"}},
        {"a4", {"a1", "a7", "b4"}},
        {"b4", {"b2", "b6", "c4", "a4"}},
        {"d3", {"e3", "c3", "d2"}},
        {"c3", {"d3", "c4"}},
    };
    for (const Fall& f : faelle) {
        // Four stones each after all nine were placed: the moving phase.
        const std::string amZug = std::string(f.stein) + " g7 e5 f4";
        // The other seven stones stand on no neighbour of a tested stone and no step closes a
        // mill, so each neighbour shows up exactly once as a target.
        Ply(1, Stellung("g1 f6 d5 c5", amZug, 9, 9));
        Liste(1);
        std::vector<std::string> ziele;
        const TStep& P = engine.Steps[1];
        // The mover's three other stones have moves of their own in the list; the test on
        // VonPosition leaves them out.
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            if (P.Zuege[i].VonPosition == Punkte(f.stein))
                ziele.push_back(Notation(P.Zuege[i].NachPosition));
        EXPECT_EQ(ziele, f.ziele) << f.stein;
    }
}

TEST_F(Regeln, MillListsOneMovePerRemovableStoneInBitOrder) {
    struct Fall {
        const char* gegner;
        std::vector<std::string> entfernt;
    };
    const std::vector<Fall> faelle = {
        {"b6 d6 f6 c3 e5", {"c3", "e5"}}, // stones in a closed mill are protected
        {"b6 d6 f6", {"f6", "d6", "b6"}}, // all in mills: every stone may go
        {"b6 d6 f6 a4 b4 c4", {"a4", "f6", "d6", "b6", "b4", "c4"}},
    };
    for (const Fall& f : faelle) {
        // Starts the count at zero for each case, so that the comparison at the end of the loop
        // holds for this list alone.
        engine.GenZuegeZaehler = 0;
        // As many stones placed as stand on the board: the opponent has lost none yet, so the one
        // taken makes VerloreneSteineStehend exactly 1.
        const int gesetzt = Anzahl(Punkte(f.gegner));
        TStep& P = Ply(1, Stellung(f.gegner, "a1 d1", gesetzt, 2));
        Liste(1);
        std::vector<std::string> entfernt;
        int erste = 0;
        for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
            const TZug& z = P.Zuege[i];
            // Only g1 completes a1 d1 g1; the other placements have no removal variants.
            if (z.NachPosition != Punkte("g1")) continue;
            // The index of the first g1 entry plus the variants collected so far is where the next
            // variant must stand, so a foreign move in between would show.
            if (!erste) erste = i;
            EXPECT_EQ(i, erste + int(entfernt.size())) << "variants are consecutive";
            entfernt.push_back(Notation(z.EntfStein));
            const TBrett& b = z.BrettNachZug;
            EXPECT_TRUE(z.ErgibtZarke);
            // A mill sets the count of moves without mill back to 0.
            EXPECT_EQ(z.ZugOhneZarke, 0);
            EXPECT_EQ(b.SteineStehend, Punkte(f.gegner) & ~z.EntfStein);
            EXPECT_EQ(b.AlleSteine, b.SteineZiehend | b.SteineStehend);
            EXPECT_EQ(b.SteineAnzahlStehend, gesetzt - 1);
            EXPECT_EQ(b.VerloreneSteineStehend, 1);
            EXPECT_EQ(b.GesetzteSteineZiehend, 3);
            EXPECT_TRUE(IstPlausibel(b));
            // Own value: mill bonus, then the evaluation of the position after removal.
            const Gewichte& g = engine.Einstellungen.gewichte;
            // The comparison is exact, without tolerance, so the order of the additions matters:
            // floating-point sums can differ in the last digits when grouped differently.
            double a = g.WertZarke;
            a += ZugBewertung(b.SteineZiehend, b.SteineStehend, g);
            a += EndBewertung(b.SteineZiehend, b.SteineStehend, false, g);
            EXPECT_EQ(z.Wertung.PunktWertA, a);
            EXPECT_EQ(z.Wertung.PunktWertGes, a);
            EXPECT_TRUE(z.BEWERTET);
            EXPECT_EQ(z.SmartZuege[1].EntfStein, z.EntfStein);
        }
        EXPECT_EQ(entfernt, f.entfernt) << f.gegner;
        // Each empty point gives one move, except g1, which gives one per removable stone. With
        // five opposing stones 17 points are empty, so 17 - 1 + 2 = 18 moves.
        const int leer = 24 - 2 - gesetzt;
        EXPECT_EQ(P.ZuegeAnzahl, leer - 1 + int(f.entfernt.size()));
        EXPECT_EQ(engine.GenZuegeZaehler, uint64_t(P.ZuegeAnzahl));
    }
}

TEST_F(Regeln, WinningMillEndsTheListBelowTheRootOnly) {
    // White (to move) closes a1 d1 g1 with g4-g1; black jumps with three stones.
    const TZug vorher = Stellung("a7 d7 b6", "a1 d1 g4 f2", 9, 9);
    // The same position is listed once as the root and once one ply deeper, where a single winning
    // move is enough.
    for (int k : {1, 2}) {
        if (k == 2) Ply(1, TZug{});
        TStep& P = Ply(k, vorher);
        const bool gewonnen = Liste(k);
        std::vector<std::string> t = Texte(k);
        if (k == 2) {
            EXPECT_TRUE(gewonnen);
            // The list breaks off inside the variants of g4-g1: only the first removal, d7, is
            // kept, and g4-f4 and the moves of f2 are never generated.
            EXPECT_EQ(t,
                      (std::vector<std::string>{"a1 a4", "d1 g1", "d1 d2", "g4 g7", "g4 g1 M:d7"}));
        } else {
            EXPECT_FALSE(gewonnen);
            ASSERT_GE(t.size(), 7u);
            // At the root the three removals follow one another as entries 5 to 7, so that each
            // winning variant can be chosen.
            EXPECT_EQ(t[4], "g4 g1 M:d7");
            EXPECT_EQ(t[5], "g4 g1 M:a7");
            EXPECT_EQ(t[6], "g4 g1 M:b6");
            EXPECT_EQ(t.back(), "f2 d2") << "generation went on after the winning mill";
        }
        // Both lists agree up to the first winning variant, so it is entry 5 in either ply.
        const TZug& win = P.Zuege[5];
        EXPECT_EQ(win.Wertung.ZugResGesamt, R::rsWIN);
        // 0 means that the move itself decides; black is left with two stones.
        EXPECT_EQ(win.Wertung.ResultInXZuegen, 0);
        EXPECT_TRUE(win.BEWERTET);
        // SmartZuege is indexed by ply, so the entry for this move is at k.
        EXPECT_TRUE(win.SmartZuege[k].GewinnDurchZarke);
        EXPECT_EQ(win.BrettNachZug.SteineAnzahlStehend, 2);
    }
}

TEST_F(Regeln, DrawByTheLimitOfMovesWithoutMill) {
    struct Fall {
        int grenze, ohneZarke;
        bool remis;
    };
    // The move itself counts: with a limit of 40, 39 earlier moves make a draw and 38 do not. The
    // limit -1 switches the rule off, even at 99.
    const std::vector<Fall> faelle = {
        {40, 39, true}, {40, 38, false}, {-1, 99, false}, {60, 59, true}, {100, 59, false},
    };
    for (const Fall& f : faelle) {
        engine.Einstellungen.RemisGrenze = f.grenze;
        TStep& P = Ply(1, Stellung("g7 d7 f6 d5", "a1 d1 b2 c3", 9, 9, f.ohneZarke));
        Liste(1);
        for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
            const TZug& z = P.Zuege[i];
            EXPECT_EQ(z.ZugOhneZarke, f.ohneZarke + 1);
            // Both kinds of draw share the result rsWDH; the two flags tell which rule applied.
            EXPECT_EQ(z.Wertung.ZugResGesamt == R::rsWDH, f.remis) << f.grenze;
            EXPECT_EQ(z.SmartZuege[1].RemisOhneZarke, f.remis);
            EXPECT_FALSE(z.SmartZuege[1].RemisWiederholung);
            if (f.remis) {
                EXPECT_EQ(z.Wertung.ResultInXZuegen, 0);
                EXPECT_TRUE(z.BEWERTET);
            }
        }
    }
}

// A game in which white shuttles a1-a4 and black g7-g4; the root is white to move
// with the pieces back where they started after the given number of cycles.
class Wiederholung : public Regeln {
  protected:
    // The engine gets only a raw pointer to this record, so the fixture has to keep it alive while
    // lists are built.
    std::unique_ptr<SpielRecord> spiel = std::make_unique<SpielRecord>();

    // Position with white's stone on w and black's on s, held turned over for the side
    // to move as the move list holds it.
    static TZug Vor(const char* w, const char* s, TFarbe amZug) {
        // Three stones of each side never move, so a position is told apart by the shuttling
        // stones alone.
        const std::string weiss = std::string(w) + " b2 f4 d6";
        const std::string schwarz = std::string(s) + " c3 e5 d5";
        TZug z = amZug == TFarbe::clWeiss ? Stellung(schwarz, weiss, 9, 9)
                                          : Stellung(weiss, schwarz, 9, 9);
        // Stellung gives the board from the view of the side that has just moved; turning it makes
        // the side to move the mover.
        Umdrehen(z.BrettNachZug);
        return z;
    }

    // Plays the cycles into the game record and sets the root up; returns the root ply.
    TStep& Spiele(int zyklen, bool setzen = false) {
        // Stones before each half-move of a cycle: a1/g7, a4/g7, a4/g4, a1/g4. Black's g4-g7 then
        // restores the start. The root move a1-a4 gives a4/g7, which is entry 2 of the record and,
        // with two cycles, entry 6 as well.
        const char* weiss[] = {"a1", "a4", "a4", "a1"};
        const char* schwarz[] = {"g7", "g7", "g4", "g4"};
        int j = 0;
        for (int c = 0; c < zyklen; ++c)
            for (int h = 0; h < 4; ++h) {
                ++j;
                TSpielZug& s = (*spiel)[j];
                s = TSpielZug{};
                s.Nr = j;
                s.Farbe = h % 2 == 0 ? TFarbe::clWeiss : TFarbe::clSchwarz;
                s.VorDemZug = Vor(weiss[h], schwarz[h], s.Farbe);
            }
        engine.SpielZuege = spiel.get();
        TZug wurzel = Stellung("g7 c3 e5 d5", "a1 b2 f4 d6", 9, setzen ? 8 : 9);
        // The root follows the last recorded move: number 5 after one cycle, 9 after two.
        return Ply(1, wurzel, false, j + 1, TFarbe::clWeiss);
    }

    const TZug* Finde(const TStep& P, const char* text) {
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            if (Text(P.Zuege[i]) == text) return &P.Zuege[i];
        return nullptr;
    }
};

TEST_F(Wiederholung, TheThirdOccurrenceOfAPlacementIsADraw) {
    struct Fall {
        const char* was;
        int zyklen;
        int muehleBei; // game move whose position was reached by a mill, 0 = none
        bool remis;
    };
    // The scan runs backwards from the latest move. A mill at entry 4 stops it after entry 6 was
    // found and before entry 2, leaving one earlier occurrence; a mill at entry 1 lies behind
    // both.
    const std::vector<Fall> faelle = {
        {"seen once before", 1, 0, false},
        {"seen twice before", 2, 0, true},
        {"a mill between stops the scan", 2, 4, false},
        {"a mill before both is not in the way", 2, 1, true},
    };
    for (const Fall& f : faelle) {
        TStep& P = Spiele(f.zyklen);
        // Has to come after Spiele, which writes the entries afresh.
        if (f.muehleBei) (*spiel)[f.muehleBei].VorDemZug.ErgibtZarke = true;
        Liste(1);
        const TZug* z = Finde(P, "a1 a4");
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->Wertung.ZugResGesamt == R::rsWDH, f.remis) << f.was;
        EXPECT_EQ(z->SmartZuege[1].RemisWiederholung, f.remis) << f.was;
        // A move to a position that never occurred stays without a forced result.
        EXPECT_EQ(Finde(P, "f4 g4")->Wertung.ZugResGesamt, R::rsZarke);
    }
}

TEST_F(Wiederholung, NoHistoryOrAPlacingMoverMeansNoRepetition) {
    TStep& P = Spiele(2);
    // Spiele has just set this pointer, so it is cleared afterwards; with the record in place the
    // same two cycles give a draw.
    engine.SpielZuege = nullptr;
    Liste(1);
    EXPECT_EQ(Finde(P, "a1 a4")->Wertung.ZugResGesamt, R::rsZarke);

    // The same stones while white still has a stone to place: placements only.
    TStep& Q = Spiele(2, true);
    Liste(1);
    for (int i = 1; i <= Q.ZuegeAnzahl; ++i)
        EXPECT_EQ(Q.Zuege[i].Wertung.ZugResGesamt, R::rsZarke);
}

TEST_F(Regeln, VirtualPlyMovesStonesAndOffersTheNullMoveLast) {
    // Placing phase, but the ply is virtual: the stones on the board move.
    TStep& P = Ply(2, Stellung("a4 g7", "a1 d2", 2, 2), true);
    Ply(1, TZug{});
    Liste(2);
    // a1-a4 is missing because the opponent stands on a4; the null move comes after all steps.
    EXPECT_EQ(Texte(2),
              (std::vector<std::string>{"a1 d1", "d2 f2", "d2 b2", "d2 d3", "d2 d1", "--- ---"}));
    for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
        const TBrett& b = P.Zuege[i].BrettNachZug;
        EXPECT_EQ(b.SteineAnzahlZiehend, 2) << "no counter changes";
        EXPECT_EQ(b.GesetzteSteineZiehend, 2);
    }
    const TZug& pass = P.Zuege[P.ZuegeAnzahl];
    EXPECT_EQ(pass.BrettNachZug.SteineZiehend, Punkte("a1 d2"));
    EXPECT_EQ(pass.Wertung.ZugResGesamt, R::rsZarke);
}

TEST_F(Regeln, VirtualMillRemovesNothingAndEarnsItsBonus) {
    TStep& P = Ply(2, Stellung("b2 d3", "a1 d2 g1", 3, 3), true);
    Ply(1, TZug{});
    Liste(2);
    std::vector<const TZug*> muehlen;
    for (int i = 1; i <= P.ZuegeAnzahl; ++i)
        if (P.Zuege[i].ErgibtZarke) muehlen.push_back(&P.Zuege[i]);
    // One entry despite two opposing stones: a virtual mill has no removal variants.
    ASSERT_EQ(muehlen.size(), 1u);
    const TZug& m = *muehlen[0];
    EXPECT_EQ(Text(m), "d2 d1 M");
    EXPECT_EQ(m.EntfStein, 0);
    EXPECT_EQ(m.BrettNachZug.SteineStehend, Punkte("b2 d3"));
    const Gewichte& g = engine.Einstellungen.gewichte;
    const TBrett& b = m.BrettNachZug;
    // Virtual plies use their own mill bonus, WertVirtZarke, and pass true to EndBewertung where
    // real plies pass false.
    const double a = g.WertVirtZarke + ZugBewertung(b.SteineZiehend, b.SteineStehend, g) +
                     EndBewertung(b.SteineZiehend, b.SteineStehend, true, g);
    EXPECT_EQ(m.Wertung.PunktWertA, a);
    EXPECT_EQ(m.Wertung.ZugResGesamt, R::rsZarke);
}

TEST_F(Regeln, BlockedSideInAVirtualPlyHasOnlyTheNullMove) {
    for (bool gewinn : {true, false}) {
        // With the switch on, a blocked side gets the fixed value -5000; with it off, the usual
        // evaluation of the unchanged board.
        engine.Einstellungen.gewichte.CBVirtGewinn2 = gewinn;
        TStep& P = Ply(2, Stellung("d1 a4", "a1", 2, 1), true);
        Ply(1, TZug{});
        Liste(2);
        ASSERT_EQ(P.ZuegeAnzahl, 1);
        const TZug& pass = P.Zuege[1];
        EXPECT_EQ(Text(pass), "--- ---");
        const TBrett& b = pass.BrettNachZug;
        const Gewichte& g = engine.Einstellungen.gewichte;
        const double erwartet = gewinn
                                    ? -5000.0
                                    : ZugBewertung(b.SteineZiehend, b.SteineStehend, g) +
                                          EndBewertung(b.SteineZiehend, b.SteineStehend, true, g);
        EXPECT_EQ(pass.Wertung.PunktWertA, erwartet);
        EXPECT_EQ(pass.Wertung.PunktWertGes, erwartet);
        EXPECT_TRUE(pass.BEWERTET);
    }
}

TEST_F(Regeln, JumpsGoToEveryEmptyPointAndNeverToAnOccupiedOne) {
    TStep& P = Ply(1, Stellung("a1 d1 b2 f2 c3 e3", "a7 b6 e5", 9, 9));
    Liste(1);
    // Nine stones leave 15 empty points for each of the three jumpers. No two of them share a
    // line, so no jump closes a mill and adds variants.
    ASSERT_EQ(P.ZuegeAnzahl, 3 * 15);
    const Bitboard besetzt = P.VorDemZug.BrettNachZug.AlleSteine;
    for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
        EXPECT_EQ(P.Zuege[i].NachPosition & besetzt, 0);
        EXPECT_NE(P.Zuege[i].NachPosition, 0) << "no null move in a real ply";
    }
    // Stones in bit order, targets in bit order.
    EXPECT_EQ(Text(P.Zuege[1]), "a7 g1");
    // Entries 1 to 15 belong to a7, 16 to 30 to b6 and 31 to 45 to e5.
    EXPECT_EQ(Text(P.Zuege[16]), "b6 g1");
    EXPECT_EQ(Text(P.Zuege[45]), "e5 c4");
}

TEST_F(Regeln, APlyKeepsAtMostOneHundredMoves) {
    // A set-up ply with ten jumping stones: far more than 100 moves, mills among them.
    TStep& P = Ply(1, Stellung("c5 c4", "a1 d1 b2 f2 f4 c3 e3 e4 d7 g7", 2, 9));
    // Set by hand after Ply, so that ten stones may jump: 10 stones times 12 empty points are 120
    // moves before any removal variants.
    P.VorDemZug.BrettNachZug.SpielPhaseZiehend = TSpielPhase::spSpringen;
    Liste(1);
    EXPECT_EQ(P.ZuegeAnzahl, 100);
    EXPECT_EQ(P.ZugZeiger, 100);
    ASSERT_FALSE(reporter.meldungen.empty());
    for (const std::string& m : reporter.meldungen)
        EXPECT_EQ(m, "Die Anzahl der maximalen Züge im Step reichen nicht aus!");
    reporter.meldungen.clear();
}

TEST_F(Regeln, MillAgainstAnEmptySideIsStoredOnceWithoutRemoval) {
    TStep& P = Ply(1, Stellung("", "a1 d1", 2, 2));
    Liste(1);
    // One entry per empty point: the mill is neither dropped for want of a stone to take nor
    // listed twice.
    ASSERT_EQ(P.ZuegeAnzahl, 22);
    const TZug& m = P.Zuege[1]; // g1 is the first empty point
    EXPECT_EQ(Text(m), "--- g1 M");
    EXPECT_EQ(m.EntfStein, 0);
    EXPECT_EQ(m.BrettNachZug.SteineAnzahlStehend, 0);
    // The opponent placed two stones and has none on the board; the mill must not raise the two
    // lost ones to three.
    EXPECT_EQ(m.BrettNachZug.VerloreneSteineStehend, 2);
    EXPECT_TRUE(IstPlausibel(m.BrettNachZug));
}

} // namespace
