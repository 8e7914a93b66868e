// The parallel search must find what the single-thread search finds.
//
// While only points, wins and losses meet, both searches compute the same minimax
// valuation of the root: a ply's best move is always fully valued, and a move is only
// ever cut off (cancelled) when a bound on its value shows that it cannot beat that best,
// whatever order the moves were searched in. The one-level cut-off and the move order
// decide only how much is searched and which bounds the cut-off moves carry. So the best
// root valuation (kind, half-moves, points) must agree exactly; with "Vollständige
// Bewertung des 1. Zuges" no root move is cut off in either search, so every root move's
// valuation must agree.
//
// Draws are the exception, shown by the last test: a draw is compared with points by
// their material-adjusted value, points with points by their plain value, so "better" can
// run in a circle and the best of a ply depends on the order its moves are met in. The
// parallel search orders and scans the plies of its work tree differently from the
// single-thread search (fully sorted cells, siblings valued in the order they finish), so
// where draws by repetition or by the limit of moves without a mill meet point lines
// within the horizon, the two may settle on different root valuations. One such position:
// after "d2 f4 b4 b6 d6 d1 g4 f2 f6 d7 g1 g7 a7 c4 a4 a1 e4 d5 e4-e5 c4-c3 e5-e4 c3-d3
// e4-e5 d5-c5 e5-e4 c5-d5 e4-e5 d3-c3 e5-e4 c3-c4" at depth 14 with the 40-move limit the
// single-thread search values d2-d3 at -7840.25 and the parallel search at -5974.11; the
// single-thread search alone gives -7923.22 when its move ordering does one bubble pass
// instead of four, and without the limit both searches agree (+3117.32 for e4-e5). The
// positions below keep such draws out of the horizon.
#include "parallel_fixture.h"

namespace orvane::testing {
namespace {

using R = TZugResZiehend;

struct Fall {
    const char* name;
    TZug zug;
    int zugNummer;
    TFarbe farbe;
    int tiefe;
};

std::vector<Fall> Faelle() {
    const TFarbe W = TFarbe::clWeiss;
    const TFarbe S = TFarbe::clSchwarz;
    return {
        {"empty board", TZug{}, 1, W, 4},
        {"early placing", Stellung("d7 d2", "a1 d1", 2, 2), 5, W, 4},
        {"placing, mills in reach", Stellung("a1 g1 f2 d6", "d1 a4 b4 e5", 4, 4), 9, W, 4},
        {"late placing", Stellung("a1 g4 d7 d2 f6 b4 e4 c4", "d1 a7 a4 f2 f4 d6 c3 d3", 8, 8), 17,
         W, 5},
        {"moving", Stellung("g7 d7 a7 f6 d5 e3", "a1 g1 a4 d2 f4 b4", 9, 9, 5), 41, W, 5},
        {"moving, black to move", Stellung("a1 g1 a4 d2 f4 b4", "g7 d7 a7 f6 d5 e3", 9, 9, 6), 42,
         S, 5},
        {"crowded moving", Stellung("a1 g1 g7 a7 b2 f2 f6 b6", "d1 g4 d7 a4 d2 f4 d6 b4", 9, 9, 30),
         71, S, 7},
        {"jumping against moving", Stellung("a1 d2 f4 e5 c3", "g7 d6 b4", 9, 9, 12), 51, W, 4},
        {"jumping side to move", Stellung("g7 d6 b4", "a1 d2 f4 e5 c3", 9, 9, 12), 52, S, 4},
        {"near the limit of moves without a mill",
         Stellung("g7 d7 a7 f6 d5 e3", "a1 g1 a4 d2 f4 b4", 9, 9, 35), 41, W, 6},
    };
}

// Runs both searches with the same options and returns their published root plies.
struct Ergebnis {
    TStep einzeln{};
    TStep parallel{};
    int64_t arbeiterZuege = 0;
};

void Suche(const Fall& f, bool voll, bool volleTiefe, Ergebnis& e) {
    SammelReporter r1;
    auto einzeln = std::make_unique<Engine>(r1);
    SuchAuftrag a = Auftrag(f.tiefe, f.zug, f.zugNummer, f.farbe);
    a.Grenzen.AlleZuege = voll;
    a.VolleTiefe = volleTiefe;
    einzeln->Suche(a);
    e.einzeln = einzeln->ErgebnisStep;
    EXPECT_TRUE(r1.meldungen.empty()) << r1.meldungen.front();

    auto p = std::make_unique<ParallelAufbau>(3);
    p->koordinator.Suche(a);
    p->Meldungen();
    e.parallel = p->engine.ErgebnisStep;
    e.arbeiterZuege = p->pool.GenZuegeSumme();
    EXPECT_TRUE(p->reporter.meldungen.empty()) << p->reporter.meldungen.front();
    EXPECT_TRUE(p->engine.ErgebnisVorhanden);
    EXPECT_FALSE(p->engine.SucheLaeuft);
}

void GleicheWertung(const TZug& a, const TZug& b, const std::string& wo) {
    EXPECT_EQ(a.Wertung.ZugResGesamt, b.Wertung.ZugResGesamt) << wo;
    if (a.Wertung.ZugResGesamt == R::rsZarke)
        EXPECT_EQ(a.Wertung.PunktWertGes, b.Wertung.PunktWertGes) << wo;
    else
        EXPECT_EQ(a.Wertung.ResultInXZuegen, b.Wertung.ResultInXZuegen) << wo;
}

TEST(ParalleleSuche, BestRootValuationEqualsTheSingleThreadSearch) {
    for (const Fall& f : Faelle()) {
        for (int modus = 0; modus < 3; ++modus) {
            // Deepening to the depth, or one iteration at the depth or one ply less.
            const bool volleTiefe = modus > 0;
            Fall g = f;
            if (modus == 2) g.tiefe -= 1;
            SCOPED_TRACE(std::string(f.name) + ", depth " + std::to_string(g.tiefe) +
                         (volleTiefe ? ", one iteration" : ", deepening"));
            Ergebnis e;
            Suche(g, false, volleTiefe, e);
            EXPECT_GT(e.arbeiterZuege, 0) << "the workers took part";
            EXPECT_EQ(e.parallel.STStepMax, e.einzeln.STStepMax);
            EXPECT_EQ(e.parallel.ZuegeAnzahl, e.einzeln.ZuegeAnzahl);
            GleicheWertung(e.parallel.Zuege[1], e.einzeln.Zuege[1], "best move");
        }
    }
}

TEST(ParalleleSuche, WithFullValuationEveryRootMoveEqualsTheSingleThreadSearch) {
    for (const Fall& f : Faelle()) {
        SCOPED_TRACE(f.name);
        Ergebnis e;
        Suche(f, true, true, e);
        ASSERT_EQ(e.parallel.ZuegeAnzahl, e.einzeln.ZuegeAnzahl);
        for (int i = 1; i <= e.einzeln.ZuegeAnzahl; ++i) {
            const TZug& a = e.einzeln.Zuege[i];
            const TZug* b = nullptr;
            for (int j = 1; j <= e.parallel.ZuegeAnzahl && !b; ++j)
                if (e.parallel.Zuege[j].Nr == a.Nr) b = &e.parallel.Zuege[j];
            ASSERT_NE(b, nullptr) << "move " << a.Nr;
            EXPECT_TRUE(b->BEWERTET && !b->Canceld) << "move " << a.Nr;
            GleicheWertung(*b, a, "move " + std::to_string(a.Nr));
        }
    }
}

TEST(ParalleleSuche, WithDrawsTheBestOfAPlyDependsOnTheOrderOfItsMoves) {
    SammelReporter r;
    auto engine = std::make_unique<Engine>(r);
    // A: 100 points but three stones down; B: 50 points, even material; D: a draw.
    TZug A{}, B{}, D{};
    A.Wertung.ZugResGesamt = R::rsZarke;
    A.Wertung.PunktWertGes = A.Wertung.PunktWertA = 100;
    A.BrettNachZug.VerloreneSteineZiehend = 3;
    B.Wertung.ZugResGesamt = R::rsZarke;
    B.Wertung.PunktWertGes = B.Wertung.PunktWertA = 50;
    D.Wertung.ZugResGesamt = R::rsWDH;
    A.Nr = 1;
    B.Nr = 2;
    D.Nr = 3;
    // The circle: D is better than A, B better than D, A better than B.
    EXPECT_TRUE(engine->IstBesser(A, D));
    EXPECT_TRUE(engine->IstBesser(D, B));
    EXPECT_TRUE(engine->IstBesser(B, A));
    // The first move is the best until a later one is better: each order of the same
    // three moves ends with another best.
    auto bester = [&](std::vector<const TZug*> reihe) {
        const TZug* best = reihe.front();
        for (const TZug* z : reihe)
            if (engine->IstBesser(*best, *z)) best = z;
        return best->Nr;
    };
    EXPECT_EQ(bester({&A, &B, &D}), D.Nr);
    EXPECT_EQ(bester({&B, &D, &A}), A.Nr);
    EXPECT_EQ(bester({&D, &A, &B}), B.Nr);
    EXPECT_TRUE(r.meldungen.empty());
}

} // namespace
} // namespace orvane::testing
