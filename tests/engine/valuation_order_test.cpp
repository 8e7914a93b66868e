/*
 * Pins how the engine orders valued moves and carries their values through the search. Short W
 * descriptions become TZug moves, Fuelle places them in a ply, and the tests call one engine
 * method on that state and read the ply back. The first tests cover comparing two moves and
 * backing a reply up to its parent; the later ones build on these with sorting, extrapolating from
 * the last iteration, choosing the best move and refuting a parent move. Those use the engine's
 * own Steps, MemStep and ErgebnisStep, so counts and pointers must be set before each call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

using R = TZugResZiehend;

// A valued move: kind, half-moves, total points, own points, material.
struct W {
    // The default kind is a points value, so Pkt only has to fill in numbers and material.
    R art = R::rsZarke;
    int in = 0;
    double ges = 0;
    double a = 0;
    int verlorenGegner = 0; // VerloreneSteineStehend
    int verlorenSelbst = 0; // VerloreneSteineZiehend
    bool zarke = false;
};

// Leaves BEWERTET and Canceld at their initial values; tests that depend on them go through
// Bewertet.
TZug Zug(const W& w) {
    TZug z{};
    z.Wertung.ZugResGesamt = w.art;
    z.Wertung.ResultInXZuegen = w.in;
    z.Wertung.PunktWertGes = w.ges;
    z.Wertung.PunktWertA = w.a;
    z.BrettNachZug.VerloreneSteineStehend = w.verlorenGegner;
    z.BrettNachZug.VerloreneSteineZiehend = w.verlorenSelbst;
    z.ErgibtZarke = w.zarke;
    return z;
}

// Total and own points start equal. The sign of saldo picks the side that lost stones: Pkt(-300,
// -2) means the moving side is two stones down, Pkt(100, 2) that the opponent is.
W Pkt(double ges, int saldo = 0, bool zarke = false) {
    W w;
    w.ges = w.a = ges;
    if (saldo > 0) w.verlorenGegner = saldo;
    if (saldo < 0) w.verlorenSelbst = -saldo;
    w.zarke = zarke;
    return w;
}
W Win(int in) {
    return {R::rsWIN, in};
}
W Loss(int in) {
    return {R::rsLOSS, in};
}
W Wdh(int in) {
    return {R::rsWDH, in};
}

class Bewertungsordnung : public EngineTest {};

// The two predicates are not opposites, so both are listed for each pair. Against an even +500 a
// draw is not better, yet the points do not count as at least equal either. Between points and a
// draw the stone balance matters: at -20000 and one stone up a draw does not win, but if that
// stone came from the move's own mill the balance counts as even and the draw does.
TEST_F(Bewertungsordnung, IstBesserAndIstMindestensGleichFollowTheirTables) {
    struct Fall {
        const char* was;
        W a, b;
        bool besser;     // IstBesser(a, b): b better than a
        bool mindestens; // IstMindestensGleich(a, b)
    };
    const std::vector<Fall> faelle = {
        {"sooner win is better", Win(3), Win(1), true, false},
        {"equal wins are never better", Win(1), Win(1), false, true},
        {"later loss is better", Loss(1), Loss(5), true, false},
        {"points compare by value", Pkt(100), Pkt(200), true, false},
        {"equal points", Pkt(100), Pkt(100), false, true},
        {"win beats points", Pkt(100), Win(7), true, false},
        {"points never beat a win", Win(7), Pkt(100), false, true},
        {"loss is beaten by points", Loss(2), Pkt(-90000), true, false},
        {"points beat a loss", Pkt(-90000), Loss(2), false, true},
        {"a draw does not beat an even +500", Pkt(500), Wdh(0), false, false},
        {"a draw beats -300 two stones down", Pkt(-300, -2), Wdh(0), true, false},
        {"two stones up cuts a draw off", Pkt(100, 2), Wdh(0), false, true},
        {"the mill's own removal is not counted twice", Pkt(-20000, 1, true), Wdh(0), true, false},
        {"without the mill the stone counts", Pkt(-20000, 1, false), Wdh(0), false, false},
        {"points two stones down lose to a draw", Wdh(0), Pkt(-300, -2), false, true},
        {"even points beat a draw", Wdh(0), Pkt(0), true, false},
        {"sooner draw is better", Wdh(2), Wdh(1), true, false},
        {"win beats draw", Wdh(1), Win(9), true, false},
        {"draw never beats a win", Win(9), Wdh(1), false, true},
        {"draw beats loss", Loss(9), Wdh(1), true, false},
        {"loss never beats a draw", Wdh(1), Loss(9), false, true},
    };
    for (const Fall& f : faelle) {
        const TZug a = Zug(f.a), b = Zug(f.b);
        EXPECT_EQ(engine.IstBesser(a, b), f.besser) << f.was;
        EXPECT_EQ(engine.IstMindestensGleich(a, b), f.mindestens) << f.was;
    }
}

// The two values are set to disagree: own points rise from 100 to 200 while the totals fall from
// 900 to 0, so a mix-up of the fields turns both results around.
TEST_F(Bewertungsordnung, IstBesserAComparesOwnValues) {
    W a = Pkt(900), b = Pkt(0);
    a.a = 100;
    b.a = 200;
    EXPECT_TRUE(engine.IstBesserA(Zug(a), Zug(b)));
    EXPECT_FALSE(engine.IstBesser(Zug(a), Zug(b)));
    // The material threshold also reads the own value.
    W c = Pkt(5000, -2);
    c.a = -300;
    EXPECT_TRUE(engine.IstBesserA(Zug(c), Zug(Wdh(0))));
    EXPECT_FALSE(engine.IstBesser(Zug(c), Zug(Wdh(0))));
}

TEST_F(Bewertungsordnung, UnvaluedOperandIsReported) {
    const TZug nil{}, pkt = Zug(Pkt(1));
    engine.IstBesser(nil, pkt);
    engine.IstBesserA(pkt, nil);
    engine.IstMindestensGleich(nil, pkt);
    EXPECT_EQ(reporter.meldungen, std::vector<std::string>(3, "rsNIL in Vergleich gefunden"));
    reporter.meldungen.clear();
}

// A reply's value is seen from the other side, so win and loss swap, a draw stays a draw, and each
// result moves one half-move further away. Points are subtracted from the move's own: 200 - 1000 =
// -800, or 200 - 970 = -770 with NaherVorteilCB on.
TEST_F(Bewertungsordnung, RunterrechnenBacksUpTheReply) {
    struct Fall {
        W antwort;
        bool schwaechung;
        R art;
        int in;
        double punkte;
    };
    const std::vector<Fall> faelle = {
        {Pkt(1000), true, R::rsZarke, 0, 200 + 1000 * -0.97},
        {Pkt(1000), false, R::rsZarke, 0, -800},
        {Win(0), true, R::rsLOSS, 1, 0},
        {Loss(3), true, R::rsWIN, 4, 0},
        {Wdh(2), true, R::rsWDH, 3, 0},
    };
    for (const Fall& f : faelle) {
        engine.Einstellungen.gewichte.NaherVorteilCB = f.schwaechung;
        // The 17 and 12345 are stale values that must not show up in any result; only the 200
        // enters the points.
        TZugWert vorher{R::rsZarke, 17, 200, 12345};
        const TZugWert w = engine.Runterrechnen(Zug(f.antwort).Wertung, vorher);
        EXPECT_EQ(w.ZugResGesamt, f.art);
        EXPECT_EQ(w.ResultInXZuegen, f.in);
        // Fields without meaning for the kind start from zero, not from the move.
        EXPECT_DOUBLE_EQ(w.PunktWertA, f.punkte);
        EXPECT_DOUBLE_EQ(w.PunktWertGes, f.punkte);
    }
    engine.Runterrechnen(TZugWert{}, TZugWert{});
    EXPECT_EQ(reporter.meldungen, std::vector<std::string>{"rsNil in Runterrechnen gefunden"});
    reporter.meldungen.clear();
}

// Fills a ply with valued moves, numbered in list order.
void Fuelle(TStep& P, const std::vector<TZug>& zuege) {
    // Lists count from 1, and ZZ starts as the identity order. ZugZeiger, BesterZug and STStepMax
    // are not touched, so a test that reuses a ply has to set them itself.
    P.ZuegeAnzahl = int(zuege.size());
    for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
        P.Zuege[i] = zuege[i - 1];
        P.Zuege[i].Nr = i;
        P.ZZ[i] = uint8_t(i);
    }
}

// The flags give three states: valued by default, (false, true) for refuted, and (false) alone for
// unsearched.
TZug Bewertet(W w, bool bewertet = true, bool canceld = false) {
    TZug z = Zug(w);
    z.BEWERTET = bewertet;
    z.Canceld = canceld;
    return z;
}

// Each group is sorted by points: valued 300 and 100 (numbers 4, 3), refuted 900 and 500 (2, 5),
// then the unsearched 50 (1).
TEST_F(Bewertungsordnung, SortRoutineListsValuedThenRefutedThenUnsearched) {
    TStep& P = engine.MemStep;
    Fuelle(P, {Bewertet(Pkt(50), false), Bewertet(Pkt(900), false, true), Bewertet(Pkt(100)),
               Bewertet(Pkt(300)), Bewertet(Pkt(500), false, true)});
    engine.SortRoutine(P);
    std::vector<int> nr;
    for (int i = 1; i <= P.ZuegeAnzahl; ++i)
        nr.push_back(P.Zuege[i].Nr);
    // The refuted 900 stays behind the fully valued moves although its total is higher.
    EXPECT_EQ(nr, (std::vector<int>{4, 3, 2, 5, 1}));
}

// The expected orders match passes of neighbour swaps from the end of the list: 1 2 3 4 5 becomes
// 4 1 2 3 5, then 4 2 1 3 5, then 4 2 3 1 5. Only ZZ changes, and the tail may stay unsorted.
TEST_F(Bewertungsordnung, SortiereBringsTheBestOwnValuesForwardInLimitedPasses) {
    struct Fall {
        int step, stepMax;
        std::vector<int> zz;
    };
    const std::vector<Fall> faelle = {
        {1, 2, {4, 2, 3, 1, 5}}, // three passes
        {2, 2, {4, 2, 1, 3, 5}}, // two passes
    };
    for (const Fall& f : faelle) {
        TStep& P = engine.Steps[f.step];
        Fuelle(P, {Zug(Pkt(100)), Zug(Pkt(500)), Zug(Pkt(300)), Zug(Pkt(900)), Zug(Pkt(200))});
        engine.Sortiere(f.step, f.stepMax);
        std::vector<int> zz;
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            zz.push_back(P.ZZ[i]);
        EXPECT_EQ(zz, f.zz);
        EXPECT_EQ(P.Zuege[4].Nr, 4) << "the list itself is not moved";
    }
}

TEST_F(Bewertungsordnung, MemStepExtrapolierenFillsUnsearchedMovesFromTheLastIteration) {
    TStep& E = engine.ErgebnisStep;
    Fuelle(E, {Bewertet(Pkt(800)), Bewertet(Pkt(400)), Bewertet(Pkt(100), false, true),
               Bewertet(Win(3))});
    // Sorted by an earlier iteration: the numbers are the generation order.
    E.Zuege[1].Nr = 3;
    // Moves are matched by Nr, not by position: number 3 finds the 800 in first place and is
    // scaled by the ratio of the two STStepMax values, 800 * 5 / 4 = 1000.
    E.Zuege[2].Nr = 1;
    E.Zuege[3].Nr = 2;
    E.Zuege[4].Nr = 4;
    E.STStepMax = 4;
    TStep& M = engine.MemStep;
    Fuelle(M, {Bewertet(Pkt(500)), Bewertet(Pkt(0), false), Bewertet(Pkt(0), false),
               Bewertet(Pkt(0), false)});
    M.STStepMax = 5;
    engine.ErgebnisVorhanden = true;
    engine.MemStepExtrapolieren();

    // Already valued in the new iteration, so the older 400 for number 1 must not replace it.
    EXPECT_DOUBLE_EQ(M.Zuege[1].Wertung.PunktWertGes, 500);
    EXPECT_FALSE(M.Zuege[1].Extrapoliert);
    EXPECT_TRUE(M.Zuege[2].Canceld) << "a refuted move is copied, not scaled";
    EXPECT_DOUBLE_EQ(M.Zuege[2].Wertung.PunktWertGes, 100);
    EXPECT_FALSE(M.Zuege[2].Extrapoliert);
    EXPECT_DOUBLE_EQ(M.Zuege[3].Wertung.PunktWertGes, 800.0 * 5 / 4);
    EXPECT_TRUE(M.Zuege[3].Extrapoliert);
    EXPECT_TRUE(M.Zuege[3].BEWERTET);
    EXPECT_EQ(M.Zuege[4].Wertung.ZugResGesamt, R::rsWIN);
    EXPECT_FALSE(M.Zuege[4].Extrapoliert);
}

TEST_F(Bewertungsordnung, MemStepExtrapolierenReportsGapsAndMissingMoves) {
    TStep& E = engine.ErgebnisStep;
    Fuelle(E, {Bewertet(Pkt(800), false)});
    E.STStepMax = 2;
    TStep& M = engine.MemStep;
    Fuelle(M, {Bewertet(Pkt(500)), Bewertet(Pkt(0), false)});
    M.Zuege[2].Nr = 1; // found, but never valued
    M.STStepMax = 3;
    engine.MemStepExtrapolieren();
    EXPECT_EQ(reporter.meldungen,
              std::vector<std::string>{"Bewertungslücke in MemStepExtrapolieren gefunden"});
    reporter.meldungen.clear();

    Fuelle(M, {Bewertet(Pkt(500)), Bewertet(Pkt(7), false)}); // number 2 is not in E
    engine.MemStepExtrapolieren();
    EXPECT_EQ(reporter.meldungen,
              std::vector<std::string>{"Zug in MemStepExtrapolieren nicht gefunden"});
    EXPECT_DOUBLE_EQ(M.Zuege[2].Wertung.PunktWertGes, 7);
    reporter.meldungen.clear();
}

// With no valued move in MemStep there is nothing to extend, so the whole list is replaced by the
// published one, which shows in the count dropping from 2 to 1.
TEST_F(Bewertungsordnung, MemStepExtrapolierenWithoutValuedMoveTakesTheLastResult) {
    Fuelle(engine.ErgebnisStep, {Bewertet(Pkt(800))});
    Fuelle(engine.MemStep, {Bewertet(Pkt(1), false), Bewertet(Pkt(2), false)});
    engine.ErgebnisVorhanden = false;
    engine.MemStepExtrapolieren();
    EXPECT_EQ(engine.MemStep.ZuegeAnzahl, 2) << "nothing published: left as it is";
    engine.ErgebnisVorhanden = true;
    engine.MemStepExtrapolieren();
    EXPECT_EQ(engine.MemStep.ZuegeAnzahl, 1);
    EXPECT_DOUBLE_EQ(engine.MemStep.Zuege[1].Wertung.PunktWertGes, 800);
}

// Counts from the front until a move differs in kind, half-moves or points, so the list must
// already be sorted best first. The first move counts even if it is not valued; each later one
// must be valued.
TEST_F(Bewertungsordnung, AnzahlBesteZuegeCountsTheLeadingEquals) {
    struct Fall {
        const char* was;
        std::vector<TZug> zuege;
        int anzahl;
    };
    const std::vector<Fall> faelle = {
        {"three equal points",
         {Bewertet(Pkt(1200)), Bewertet(Pkt(1200)), Bewertet(Pkt(1200)), Bewertet(Pkt(1100))},
         3},
        {"no move", {}, 0},
        {"one move", {Bewertet(Pkt(5), false)}, 1},
        {"first not valued", {Bewertet(Pkt(5), false), Bewertet(Pkt(5)), Bewertet(Pkt(5))}, 3},
        {"equal wins", {Bewertet(Win(2)), Bewertet(Win(2)), Bewertet(Win(3))}, 2},
        {"equal but not valued", {Bewertet(Pkt(1200)), Bewertet(Pkt(1200), false)}, 1},
        {"same half-moves, other kind", {Bewertet(Win(2)), Bewertet(Wdh(2))}, 1},
    };
    for (const Fall& f : faelle) {
        TStep& P = engine.MemStep;
        Fuelle(P, f.zuege);
        EXPECT_EQ(Engine::AnzahlBesteZuege(P), f.anzahl) << f.was;
    }
}

TEST_F(Bewertungsordnung, GetBesterZugTakesTheHintOrScansTheList) {
    TStep& O = engine.Steps[1];
    Fuelle(O, {Zug(Pkt(0))});
    // Marks the parent's move that receives the continuation of the best reply found in ply 2.
    O.ZugZeiger = 1;
    TStep& P = engine.Steps[2];
    Fuelle(P, {Bewertet(Pkt(100)), Bewertet(Pkt(900), false), Bewertet(Win(0)),
               Bewertet(Win(0), false)});
    P.Zuege[3].SmartZuege[2].NachPosition = 0x4;
    P.Zuege[3].SmartZuege[3].NachPosition = 0x8;

    int hinweis = 0;
    engine.GetBesterZug(2, 3, hinweis, THintRes::hrNone);
    EXPECT_EQ(P.BesterZug, 3);
    EXPECT_EQ(P.BesterZugRes.ZugResGesamt, R::rsWIN);
    // The scan stops at the win in 0: the unvalued fourth move is not even looked at.
    EXPECT_EQ(reporter.meldungen, std::vector<std::string>{"Unbewerteten Zug gefunden"});
    reporter.meldungen.clear();
    EXPECT_EQ(O.Zuege[1].SmartZuege[2].NachPosition, 0x4);
    EXPECT_EQ(O.Zuege[1].SmartZuege[3].NachPosition, 0x8);

    // A hint names the best move directly: move 1 is taken although move 3 wins, and the hint is
    // reset to 0 so that it serves once.
    hinweis = 1;
    engine.GetBesterZug(2, 3, hinweis, THintRes::hrBlock);
    EXPECT_EQ(hinweis, 0);
    EXPECT_EQ(P.BesterZug, 1);
    EXPECT_TRUE(P.Zuege[1].SmartZuege[2].GewinnDurchBlock);
    EXPECT_TRUE(O.Zuege[1].SmartZuege[2].GewinnDurchBlock);
}

TEST_F(Bewertungsordnung, BeforeExStopsAtTheEndOfTheLineCopySmartNever) {
    for (bool voll : {false, true}) {
        TStep& O = engine.Steps[1];
        // A fresh parent move in each round keeps entry 4 at 0 unless the call under test copies
        // it.
        Fuelle(O, {Zug(Pkt(0))});
        O.ZugZeiger = 1;
        TStep& P = engine.Steps[2];
        Fuelle(P, {Bewertet(Pkt(1))});
        P.BesterZug = 1;
        for (int e = 2; e <= 4; ++e)
            P.Zuege[1].SmartZuege[e].NachPosition = 1 << e;
        P.Zuege[1].SmartZuege[3].RemisWiederholung = true;
        if (voll)
            engine.CopySmart(2, 4);
        else
            engine.BeforeEx(2, 4);
        const auto& s = O.Zuege[1].SmartZuege;
        EXPECT_EQ(s[2].NachPosition, 1 << 2);
        EXPECT_TRUE(s[3].RemisWiederholung);
        EXPECT_EQ(s[4].NachPosition, voll ? 1 << 4 : 0);
    }
}

// The reply worth 1000 pulls the parent move down to 100 - 970 = -870, below the best 500, so it
// is refuted. It counts as valued only if no reply is left and the ply lies above stepMax;
// otherwise it is marked Canceld. With voll set the move is neither refuted nor changed.
TEST_F(Bewertungsordnung, TestungRefutesTheParentMove) {
    struct Fall {
        const char* was;
        int antworten, stepMax;
        bool voll;
        bool widerlegt, bewertet, canceld;
    };
    const std::vector<Fall> faelle = {
        {"all replies seen above the deepest ply", 1, 3, false, true, true, false},
        {"replies left", 3, 3, false, true, false, true},
        {"at the deepest ply", 1, 2, false, true, false, true},
        {"first root move valued fully", 1, 3, true, false, false, false},
    };
    for (const Fall& f : faelle) {
        TStep& O = engine.Steps[1];
        Fuelle(O, {Bewertet(Pkt(500)), Zug(Pkt(100))});
        O.ZugZeiger = 2;
        O.BesterZug = 1;
        TStep& P = engine.Steps[2];
        std::vector<TZug> antworten(f.antworten, Bewertet(Pkt(1000)));
        Fuelle(P, antworten);
        P.ZugZeiger = 1;
        EXPECT_EQ(engine.Testung(2, f.stepMax, false, f.voll), f.widerlegt) << f.was;
        const TZug& m = O.Zuege[2];
        EXPECT_EQ(m.BEWERTET, f.bewertet) << f.was;
        EXPECT_EQ(m.Canceld, f.canceld) << f.was;
        if (f.widerlegt) {
            EXPECT_DOUBLE_EQ(m.Wertung.PunktWertGes, 100 + 1000 * -0.97) << f.was;
            EXPECT_DOUBLE_EQ(m.Wertung.PunktWertA, 100) << "own value kept";
        }
    }
}

TEST_F(Bewertungsordnung, TestungWithoutBestMoveTakesTheCurrentOne) {
    // A depth-1 root whose first moves were winning variants: no best move yet.
    TStep& P = engine.Steps[1];
    Fuelle(P, {Bewertet(Win(0)), Bewertet(Win(0)), Bewertet(Pkt(300))});
    P.ZugZeiger = 3;
    // Lists start at 1, so 0 means that no best move exists to compare with.
    P.BesterZug = 0;
    EXPECT_FALSE(engine.Testung(1, 1, false, false));
    EXPECT_EQ(P.BesterZug, 3);
}

} // namespace
