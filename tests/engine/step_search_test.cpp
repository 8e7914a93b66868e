/*
 * Drives whole searches and checks what they leave behind. Tief goes through the search request as
 * game control does, while other tests call StepRoutine or the full-width StepRoutineKomplett
 * directly. Steps[1] is the root ply being worked on; ErgebnisStep is the published result, valid
 * once ErgebnisVorhanden is set. Callbacks let a test step into a running search: Pumpe is called
 * from inside it and can raise Abbruch or SofortZiehen, and Anzeige receives the display events.
 * The expected values are rebuilt from the evaluation functions or worked out by hand from small
 * positions.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

using R = TZugResZiehend;

// Fixture for the search tests. Tief reads voll when it is called, so a test sets the flag first.
// Finde returns a pointer into the step it searched, or null, and a later search may overwrite
// what it points to.
class Suche : public EngineTest {
  protected:
    // Through the seam, as game control asks; voll values every root move.
    void Tief(int tiefe, const TZug& zug, int nr = 1, TFarbe farbe = TFarbe::clWeiss) {
        SuchAuftrag a;
        a.Grenzen.Tiefe = tiefe;
        a.Grenzen.AlleZuege = voll;
        a.Zug = zug;
        a.ZugNummer = nr;
        a.Farbe = farbe;
        engine.Suche(a);
    }
    bool voll = false;
    const TZug* Finde(const TStep& P, const std::string& text) {
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            if (Text(P.Zuege[i]) == text) return &P.Zuege[i];
        return nullptr;
    }
};

TEST_F(Suche, DepthOneValuesEveryRootMoveByItsOwnValue) {
    const TZug start = Stellung("d2 f4 b6", "a1 d1 e3", 3, 3);
    Tief(1, start);
    const TStep& E = engine.ErgebnisStep;
    ASSERT_TRUE(engine.ErgebnisVorhanden);
    // Of the 18 empty points 17 give one move each; black's three stones form no mill, so each of
    // them can be removed after g1.
    ASSERT_EQ(E.ZuegeAnzahl, 17 + 3); // g1 closes a mill: three removals
    const Gewichte& g = engine.Einstellungen.gewichte;
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        const TZug& z = E.Zuege[i];
        const TBrett& b = z.BrettNachZug;
        // At depth 1 there is no reply to back up, so the total is the move's own value: mill
        // bonus, ZugBewertung, then EndBewertung, added in this order for an exact comparison.
        double a = z.ErgibtZarke ? g.WertZarke : 0.0;
        a += ZugBewertung(b.SteineZiehend, b.SteineStehend, g);
        a += EndBewertung(b.SteineZiehend, b.SteineStehend, false, g);
        EXPECT_EQ(z.Wertung.PunktWertGes, a) << Text(z);
        EXPECT_TRUE(z.BEWERTET);
        EXPECT_FALSE(z.Canceld);
        if (i > 1) {
            // IstBesser asks whether its second argument beats the first; equal neighbours are
            // therefore allowed.
            EXPECT_FALSE(engine.IstBesser(E.Zuege[i - 1], z)) << "sorted best first";
        }
    }
    EXPECT_EQ(E.STStepMax, 1);
}

TEST_F(Suche, BlockedRootSetsKeineZuegeAndPublishesNothing) {
    // White to move holds the outer corners, black the outer side middles.
    Tief(3, Stellung("d1 a4 d7 g4", "a1 a7 g1 g7", 9, 9));
    EXPECT_TRUE(engine.KeineZuege);
    EXPECT_FALSE(engine.ErgebnisVorhanden);
    // The running flag must be cleared on this early way out too.
    EXPECT_FALSE(engine.SucheLaeuft);
}

TEST_F(Suche, ForcedResultsAreBackedUp) {
    // Both sides jump with three stones; black threatens a7 d7 g7 and white cannot close
    // a mill at once.
    const TZug vorher = Stellung("a7 d7 d3", "a1 b4 f6", 9, 9);
    voll = true; // no root move is cut off before its verdict
    Tief(2, vorher);
    const TStep& E = engine.ErgebnisStep;
    // b4-b2 does not stop black from closing a7 d7 g7: lost in one.
    const TZug* verloren = Finde(E, "b4 b2");
    ASSERT_NE(verloren, nullptr);
    EXPECT_EQ(verloren->Wertung.ZugResGesamt, R::rsLOSS);
    // The reply decides, one half-move after this move; a move that wins by itself has 0.
    EXPECT_EQ(verloren->Wertung.ResultInXZuegen, 1);
    // f6-g7 blocks the line.
    const TZug* block = Finde(E, "f6 g7");
    ASSERT_NE(block, nullptr);
    // With g7 taken black has no mill at once, so depth 2 finds no forced result.
    EXPECT_EQ(block->Wertung.ZugResGesamt, R::rsZarke);
}

TEST_F(Suche, AMoveThatLeavesTheOpponentNoMoveWins) {
    // Black holds the outer corners and can leave only through g4; white, with one stone
    // still to place, shuts it.
    const TZug vorher = Stellung("a1 a7 g1 g7", "d1 a4 d7", 9, 8);
    // Depth 4 is asked for, but the block shows as soon as black's replies are generated, which is
    // why the search ends at 2.
    Tief(4, vorher);
    const TZug* z = Finde(engine.ErgebnisStep, "--- g4");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Wertung.ZugResGesamt, R::rsWIN);
    EXPECT_EQ(z->Wertung.ResultInXZuegen, 0);
    // A win by blocking has its own flag, apart from GewinnDurchZarke for a win by a mill.
    EXPECT_TRUE(z->SmartZuege[1].GewinnDurchBlock);
    EXPECT_EQ(engine.ErgebnisStep.Zuege[1].Wertung.ZugResGesamt, R::rsWIN) << "sorted first";
    EXPECT_EQ(engine.ErgebnisStep.STStepMax, 2) << "a forced result ends the deepening";
}

TEST_F(Suche, WinningMillAtTheRootNeedsNoBestMoveYet) {
    // White, placing, closes a1 d1 g1 on the first empty point against three black
    // stones: the depth-1 root meets the winning variants before any other move.
    const TZug vorher = Stellung("a7 b6 e5", "d1 g1 b2", 9, 5);
    // Without the full valuation the win found at depth 1 stops the search there; with it, the
    // deepening runs on to the depth asked for.
    for (int tiefe : {1, 2, 3}) {
        for (bool alle : {false, true}) {
            voll = alle;
            Tief(tiefe, vorher);
            const TStep& E = engine.ErgebnisStep;
            for (int i = 1; i <= 3; ++i) {
                EXPECT_EQ(E.Zuege[i].Wertung.ZugResGesamt, R::rsWIN) << tiefe;
                // The nine characters end just before the removed stone, since the order of the
                // three equal wins is not fixed here.
                EXPECT_EQ(Text(E.Zuege[i]).substr(0, 9), "--- a1 M:");
            }
            // The three removals win equally fast and count as equally good.
            EXPECT_EQ(Engine::AnzahlBesteZuege(E), 3);
            EXPECT_EQ(E.STStepMax, alle ? tiefe : 1) << "a forced result ends the deepening";
        }
    }
}

TEST_F(Suche, FullFirstMoveValuationValuesEveryRootMove) {
    voll = true;
    Tief(3, Stellung("d2 f4 b6", "a1 d1 e3", 3, 3));
    const TStep& E = engine.ErgebnisStep;
    // Runs over the whole root list, because a move that is merely refuted early would otherwise
    // keep no full value of its own.
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        EXPECT_TRUE(E.Zuege[i].BEWERTET) << Text(E.Zuege[i]);
        EXPECT_FALSE(E.Zuege[i].Canceld) << Text(E.Zuege[i]);
    }
    EXPECT_EQ(E.STStepMax, 3);
}

TEST_F(Suche, VirtualPliesFollowTheTable) {
    struct Fall {
        int gesetzt; // by both sides
        bool eigene;
        int se;
        bool aus;
        int ab;
    };
    // Without an own setting the first virtual ply depends on the stones placed: 4 at none, 6 at
    // two, 7 from three to eleven, none from twelve. With eigene set, VirtuellSE is used instead.
    // An ab of 0 means no virtual ply.
    const std::vector<Fall> faelle = {
        {0, false, 6, false, 4},  {2, false, 6, false, 6},  {3, false, 6, false, 7},
        {11, false, 6, false, 7}, {12, false, 6, false, 0}, {18, false, 6, false, 0},
        {0, true, 9, false, 9},   {10, true, 9, false, 0},  {0, false, 6, true, 0},
    };
    for (const Fall& f : faelle) {
        engine.Einstellungen.CBVirtuellZugAb = f.eigene;
        engine.Einstellungen.VirtuellSE = f.se;
        engine.Einstellungen.CBVirtuell = !f.aus;
        TZug z{};
        // An odd number gives the mover the extra stone: 11 becomes 6 and 5, and the sum stays as
        // listed.
        z.BrettNachZug.GesetzteSteineZiehend = (f.gesetzt + 1) / 2;
        z.BrettNachZug.GesetzteSteineStehend = f.gesetzt / 2;
        for (int k = 1; k <= 16; ++k) {
            // Starts at a value no row expects, so the test notices if the call leaves ab
            // unwritten when it answers no.
            int ab = -1;
            const bool v = engine.IstVirtuell(z, k, ab);
            EXPECT_EQ(ab, f.ab) << f.gesetzt;
            // The ply ab itself is already virtual, and so are all deeper ones: with 7, plies 7 to
            // 16.
            EXPECT_EQ(v, f.ab != 0 && k >= f.ab) << f.gesetzt << " ply " << k;
        }
    }
}

// Records what the search shows.
struct Protokoll : SuchAnzeige {
    std::vector<std::string> ereignisse;
    // Counted apart from the events, so that progress points do not disturb the expected order of
    // the other calls.
    int punkte = 0;
    void SeitenVerbergen(bool v) override { ereignisse.push_back(v ? "verbergen" : "zeigen"); }
    void ZiehFreigeben() override { ereignisse.push_back("zieh"); }
    void DenkTimerStarten() override { ereignisse.push_back("start"); }
    void DenkTimerStoppen() override { ereignisse.push_back("stopp"); }
    void FortschrittsPunkt() override { ++punkte; }
};

TEST_F(Suche, StopBeforeTheFirstIterationPublishesNothing) {
    Protokoll anzeige;
    engine.Anzeige = &anzeige;
    int pumpen = 0;
    engine.Pumpe = [&] {
        ++pumpen;
        // Raised from inside the search, since StepRoutine does not return until it has ended.
        engine.Abbruch = true;
    };
    engine.StepRoutine(8, TZug{}, 1, TFarbe::clWeiss, false, false, true);
    EXPECT_EQ(pumpen, 2) << "once at 10000 steps, once at the end";
    EXPECT_EQ(anzeige.punkte, 1);
    EXPECT_FALSE(engine.ErgebnisVorhanden);
    EXPECT_EQ(engine.ErgebnisStep.ZuegeAnzahl, 0);
    // Every opening step is undone in reverse order, and zieh is missing because there is no move
    // to release.
    EXPECT_EQ(anzeige.ereignisse,
              (std::vector<std::string>{"verbergen", "start", "stopp", "zeigen"}));
}

TEST_F(Suche, PlayNowAfterAnIterationMergesWithExtrapolation) {
    const TZug start = Stellung("d2 f4 b6 d5", "a1 d1 e3 c5", 4, 4);
    // Keeps the last complete result for comparison, as the merge overwrites ErgebnisStep.
    auto letzte = std::make_unique<TStep>();
    engine.Pumpe = [&] {
        // Stop once a later iteration has searched some root moves but not all.
        const TStep& W = engine.Steps[1];
        // More than two root moves begun and some still to come makes sure that the merge has both
        // kinds. The test on SofortZiehen limits this to one copy; a later call could otherwise
        // store the merged result.
        if (engine.ErgebnisVorhanden && W.ZugZeiger > 2 && W.ZugZeiger < W.ZuegeAnzahl &&
            W.STStepMax >= 3 && !engine.SofortZiehen) {
            *letzte = engine.ErgebnisStep;
            engine.SofortZiehen = true;
        }
    };
    engine.StepRoutine(16, start, 1, TFarbe::clWeiss, false, false, false);
    ASSERT_TRUE(engine.SofortZiehen);
    const TStep& E = engine.ErgebnisStep;
    // dm is the depth of the interrupted iteration and de that of the complete one before it.
    const int dm = E.STStepMax, de = letzte->STStepMax;
    EXPECT_EQ(dm, de + 1);
    int extrapoliert = 0, gesucht = 0;
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        const TZug& z = E.Zuege[i];
        if (!z.Extrapoliert) {
            gesucht += z.BEWERTET;
            continue;
        }
        ++extrapoliert;
        const TZug* alt = nullptr;
        // Moves are matched by Nr, because sorting may have changed their places between the two
        // lists.
        for (int k = 1; k <= letzte->ZuegeAnzahl; ++k)
            if (letzte->Zuege[k].Nr == z.Nr) alt = &letzte->Zuege[k];
        ASSERT_NE(alt, nullptr);
        // An unsearched move keeps its old value scaled to the new depth: 10 at depth 2 becomes 10
        // * 3 / 2 = 15 at depth 3.
        EXPECT_EQ(z.Wertung.PunktWertGes, alt->Wertung.PunktWertGes * dm / de);
    }
    EXPECT_GT(extrapoliert, 0);
    EXPECT_GT(gesucht, 0);
}

TEST_F(Suche, ThinkingTimeEndsTheSearchOnlyAfterAPublishedIteration) {
    // A thinking time of no length: the first iteration counts all the same.
    int pumpen = 0;
    // The callback only counts, so SofortZiehen can only have been set by the search itself when
    // its time ran out.
    engine.Pumpe = [&] { ++pumpen; };
    engine.StepRoutine(3, TZug{}, 1, TFarbe::clWeiss, false, true, false);
    EXPECT_TRUE(engine.SofortZiehen);
    EXPECT_TRUE(engine.ErgebnisVorhanden);
    EXPECT_GE(engine.ErgebnisStep.STStepMax, 2) << "stopped inside a later iteration";
    EXPECT_EQ(engine.ErgebnisStep.ZuegeAnzahl, 24);
    EXPECT_GE(pumpen, 1);
}

TEST_F(Suche, SilentSearchPublishesNothingAndShowsNothing) {
    Protokoll anzeige;
    // Attached although nothing should arrive; without a display the empty event list would prove
    // nothing.
    engine.Anzeige = &anzeige;
    bool genullt = false;
    engine.ArbeiterZaehlerNullen = [&] { genullt = true; };
    engine.StepRoutine(3, Stellung("d2 f4 b6", "a1 d1 e3", 3, 3), 7, TFarbe::clWeiss, true, false,
                       false);
    EXPECT_FALSE(engine.ErgebnisVorhanden);
    EXPECT_EQ(engine.ErgebnisStep.ZuegeAnzahl, 0);
    EXPECT_TRUE(anzeige.ereignisse.empty());
    EXPECT_TRUE(genullt);
    // Shows that the search really ran and was not merely skipped.
    EXPECT_GT(engine.GenZuegeZaehler, 0u);
    EXPECT_EQ(engine.Steps[1].STZugNummer, 7);
}

TEST_F(Suche, FullWidthListingBacksEveryRootMoveUpOverAllReplies) {
    int tiefe = 0;
    // Preset to the opposite of the expected answer, so that an unwritten result would fail.
    bool fertig = true;
    const TZug start = Stellung("d2 f4", "a1 d1", 2, 2);
    engine.StepRoutineKomplett(2, start, 5, TFarbe::clWeiss, true, false, false, false, tiefe,
                               false, fertig);
    EXPECT_FALSE(fertig);
    EXPECT_FALSE(engine.ErgebnisVorhanden);
    const TStep& P = engine.Steps[1];
    ASSERT_EQ(P.ZuegeAnzahl, 19 + 2); // g1 closes a mill: two removals
    EXPECT_EQ(P.STStepMax, 2);

    // Each move: its own value minus 0.97 times the own value of its best reply, the
    // replies listed one by one in a second engine.
    SammelReporter r2;
    // An engine of its own, so that listing the replies leaves the plies under test in P
    // untouched.
    Engine zweite(r2);
    zweite.Steps[1].STZugNummer = 5;
    const Gewichte& g = engine.Einstellungen.gewichte;
    for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
        const TZug& z = P.Zuege[i];
        EXPECT_TRUE(z.BEWERTET);
        EXPECT_EQ(z.Nr, i) << "generation order";
        TStep& Q = zweite.Steps[2];
        Q.VorDemZug = z;
        // The reply is made by the other side, so the copied board is turned to its view before
        // generation; z itself stays as it was.
        Umdrehen(Q.VorDemZug.BrettNachZug);
        Q.STZugNummer = 6;
        Q.KillStones = 0;
        bool ab = false;
        zweite.GenMoves(2, 2, true, false, false, true, ab);
        int best = 1;
        for (int k = 2; k <= Q.ZuegeAnzahl; ++k)
            if (zweite.IstBesser(Q.Zuege[best], Q.Zuege[k])) best = k;
        const TBrett& b = z.BrettNachZug;
        // No EndBewertung here: unlike at depth 1 this move is not the last of its line.
        const double eigen =
            (z.ErgibtZarke ? g.WertZarke : 0.0) + ZugBewertung(b.SteineZiehend, b.SteineStehend, g);
        // The reply's value counts for the opponent and is therefore negated and slightly damped:
        // a reply worth 10 after a move worth 3 gives 10 * -0.97 + 3 = -6.7.
        const double erwartet = Q.Zuege[best].Wertung.PunktWertA * -0.97 + eigen;
        EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsZarke);
        EXPECT_EQ(z.Wertung.PunktWertGes, erwartet) << Text(z);
    }
    EXPECT_TRUE(r2.meldungen.empty());

    // The empty board is listed at depth 1 only.
    engine.StepRoutineKomplett(2, TZug{}, 1, TFarbe::clWeiss, true, false, false, false, tiefe,
                               false, fertig);
    // Although depth 2 was asked for.
    EXPECT_EQ(engine.Steps[1].STStepMax, 1);
    EXPECT_EQ(engine.Steps[1].ZuegeAnzahl, 24);
}

// The parallel work tree as far as list building sees it.
struct Aufzeichnung : ArbeitsListe {
    // A false mark is an open cell, which OffeneZellen counts; a level never recorded has none.
    std::map<int, std::vector<bool>> ebenen; // level -> final marks
    int geleert = 0;
    void ListeLeeren() override {
        ebenen.clear();
        ++geleert;
    }
    void HTZelleAnfuegen(int k, const TZug&, bool bewertet) override {
        ebenen[k].push_back(bewertet);
    }
    int OffeneZellen(int k) const override {
        // A lookup with find, because operator[] would insert the level and cannot be used in a
        // const method.
        auto it = ebenen.find(k);
        int n = 0;
        if (it != ebenen.end())
            for (bool b : it->second)
                n += !b;
        return n;
    }
};

TEST_F(Suche, ListBuildingRecordsEveryLevelUntilEnoughOpenCells) {
    Aufzeichnung liste;
    engine.Liste = &liste;
    int tiefe = 0;
    bool fertig = true;
    engine.StepRoutineKomplett(5, Stellung("d2 f4 b6", "a1 d1 e3", 3, 3), 7, TFarbe::clWeiss, false,
                               true, false, true, tiefe, false, fertig);
    // 18 placements plus mill variants at level 1, far more than 128 cells at level 2.
    EXPECT_EQ(tiefe, 2);
    EXPECT_FALSE(fertig);
    // Cleared once for each depth tried, 1 and then 2. Without the second clearing the level 1
    // cells would be recorded twice and the size check below would fail.
    EXPECT_EQ(liste.geleert, 2);
    EXPECT_GE(liste.OffeneZellen(2), 128);
    EXPECT_EQ(liste.ebenen[1].size(), size_t(engine.Steps[1].ZuegeAnzahl));

    // Every root move reaches the draw limit: nothing is left open.
    engine.StepRoutineKomplett(5, Stellung("g7 d7 f6 d5", "a1 d1 b2 c3", 9, 9, 39), 7,
                               TFarbe::clWeiss, false, true, false, true, tiefe, false, fertig);
    EXPECT_TRUE(fertig);
    EXPECT_EQ(tiefe, 1);
    EXPECT_EQ(liste.OffeneZellen(1), 0);
    // No cell is open because all are marked final, not because none was recorded.
    EXPECT_FALSE(liste.ebenen[1].empty());
}

TEST_F(Suche, UnvaluedMoveEndsTheFullWidthSearchWithAnError) {
    int tiefe = 0;
    bool fertig = false;
    engine.Pumpe = [&] {
        TStep& W = engine.Steps[1];
        // Wipes the result of the last root move in the middle of the search, so that the search
        // meets a move without a value.
        W.Zuege[W.ZuegeAnzahl].Wertung.ZugResGesamt = R::rsNIL;
    };
    EXPECT_THROW(engine.StepRoutineKomplett(4, TZug{}, 1, TFarbe::clWeiss, true, true, false, false,
                                            tiefe, true, fertig),
                 SuchFehler);
    // The running flag must also be cleared when the search leaves by an exception.
    EXPECT_FALSE(engine.SucheLaeuft);
}

} // namespace
