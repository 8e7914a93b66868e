// A worker searching single cells, loaded by hand the way the coordinator loads it.
#include "parallel_fixture.h"

namespace orvane {

// Reaches the worker's generator directly, for plies no legal game produces.
class HTZarkeTest {
  public:
    static bool GenMoves(HTZarke& w, int step, bool stepIsMax, bool& toCancel) {
        return w.HTGenMoves(step, stepIsMax, false, toCancel);
    }
};

namespace testing {
namespace {

using R = TZugResZiehend;
constexpr const char* kZuViele =
    "Die Anzahl der maximalen Z\xEF\xBF\xBDge im Step reichen nicht aus!";

class Arbeiter : public ::testing::Test {
  protected:
    ParallelAufbau p{3};

    // The root moves of a position, listed with their own values.
    const TStep& Wurzel(const TZug& vorZug, int zugNummer, TFarbe farbe) {
        int lt = 0;
        bool lf = false;
        p.engine.StepRoutineKomplett(1, vorZug, zugNummer, farbe, true, true, false, false, lt,
                                     false, lf);
        return p.engine.Steps[1];
    }

    static const TZug& Suche(const TStep& P, const std::string& von, const std::string& nach) {
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            if (P.Zuege[i].VonPosition == Punkte(von) && P.Zuege[i].NachPosition == Punkte(nach))
                return P.Zuege[i];
        ADD_FAILURE() << "no move " << von << "-" << nach;
        return P.Zuege[1];
    }

    // Loads worker i with a root move as its cell (cell ply 1) to be searched to ply T,
    // as the coordinator does while the worker is parked.
    void Laden(int i, const TZug& vorZug, int zugNummer, TFarbe farbe, const TZug& zelle, int T) {
        HTZarke& w = p.pool[i];
        ASSERT_TRUE(WarteBis([&] { return w.Suspended(); }));
        for (int j = 1; j <= kMaxSteps; ++j)
            w.HTSteps[j].Virtuell = p.engine.IstVirtuell(vorZug, j, w.HTSteps[j].VirtuellAb);
        w.Einstellungen = p.engine.Einstellungen;
        w.SpielZuege = nullptr;
        w.IGenZuege = 0;
        w.TRThreadNr = i;
        w.TRDenkTiefe = T;
        w.TRStepMax = T;
        w.TRHTTiefe = 1;
        w.TRLetzterZug = vorZug;
        w.TRZugNummer = zugNummer;
        w.TRFarbeZiehend = farbe;
        w.Zelle = 0;
        w.Ready = false;
        TStep& P = w.HTSteps[1];
        P.Zuege[1] = zelle;
        P.Zuege[1].TEILBEW = 0;
        P.Zuege[1].BEWERTET = false; // an open cell, as the work tree holds it
        P.ZuegeAnzahl = 1;
        P.ZZ[1] = 1;
        P.ZugZeiger = 0;
        P.BesterZug = 0;
        P.KillStones = 0;
        P.STStepNumber = 1;
        P.STZugNummer = zugNummer;
        P.STFarbeZiehend = farbe;
        P.STSpieler = TSpieler::csComputer;
        P.VorDemZug = vorZug;
        w.HTBigSwap(1, p.reporter);
        w.ToSuspend = false;
    }

    void WeckenUndWarten(int i) {
        HTZarke& w = p.pool[i];
        ASSERT_TRUE(w.Wecken());
        ASSERT_TRUE(WarteBis([&] { return w.Suspended(); }));
    }

    void TearDown() override {
        p.Meldungen();
        EXPECT_TRUE(p.reporter.meldungen.empty()) << p.reporter.meldungen.front();
    }
};

TEST_F(Arbeiter, PoolSizeFollowsTheProcessorCount) {
    struct Fall {
        int prozessoren;
        int erzeugt;
    };
    for (const Fall f : {Fall{0, 0}, Fall{1, 0}, Fall{2, 2}, Fall{4, 4}, Fall{300, 128}}) {
        SammelReporter r;
        Engine e(r);
        HTThreadPool pool(e, f.prozessoren);
        EXPECT_EQ(pool.Erzeugt(), f.erzeugt) << f.prozessoren;
        EXPECT_EQ(pool.HTThreadAnzahl(), f.erzeugt) << f.prozessoren;
        EXPECT_EQ(bool(e.ArbeiterZaehlerNullen), f.erzeugt > 0) << "the engine clears the counters";
        // Every worker parks itself at its first step.
        for (int i = 1; i <= pool.Erzeugt(); ++i)
            EXPECT_TRUE(WarteBis([&] { return pool[i].Suspended(); })) << i;
    }
}

TEST_F(Arbeiter, ACellThatBlocksTheOpponentWinsAtOnce) {
    // White b2-b4 shuts the last free black stone in; the reply ply lists nothing.
    const TZug vor = Stellung("a1 d1 g1 a4", "d2 g4 a7 b2", 9, 9);
    const TZug zelle = Suche(Wurzel(vor, 31, TFarbe::clWeiss), "b2", "b4");
    Laden(1, vor, 31, TFarbe::clWeiss, zelle, 4);
    WeckenUndWarten(1);

    HTZarke& w = p.pool[1];
    const TZug& z = w.HTSteps[1].Zuege[1];
    EXPECT_TRUE(w.Ready);
    EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsWIN);
    EXPECT_EQ(z.Wertung.ResultInXZuegen, 0);
    EXPECT_TRUE(z.BEWERTET);
    EXPECT_EQ(z.TEILBEW, 0);
    EXPECT_TRUE(z.SmartZuege[1].GewinnDurchBlock);
    EXPECT_EQ(w.IGenZuege, 0) << "nothing below the cell was searched";
}

TEST_F(Arbeiter, EveryBetterReplyRaisesThePartialCountOnce) {
    // With the deepest ply right below the cell every reply is valued as it is built; the
    // cell move's bound is renewed, and counted, exactly when the best reply improves.
    const TZug vor = Stellung("g7 d7 a7 f6 d5 e3", "a1 g1 a4 d2 f4 b4", 9, 9, 5);
    const TStep& wurzel = Wurzel(vor, 41, TFarbe::clWeiss);
    for (int m = 1; m <= wurzel.ZuegeAnzahl; ++m) {
        const TZug zelle = wurzel.Zuege[m];
        SCOPED_TRACE(m);
        Laden(1, vor, 41, TFarbe::clWeiss, zelle, 2);
        WeckenUndWarten(1);
        const TZug& z = p.pool[1].HTSteps[1].Zuege[1];

        // The replies, listed by the engine's own rules as the deepest ply.
        Engine& e = p.engine;
        TStep& A = e.Steps[2];
        A.VorDemZug = zelle;
        Umdrehen(A.VorDemZug.BrettNachZug);
        A.STZugNummer = 42;
        A.STFarbeZiehend = TFarbe::clSchwarz;
        A.Virtuell = false;
        A.KillStones = 0;
        e.Steps[1].STZugNummer = 41;
        bool abbrechen = false;
        if (e.GenMoves(2, 2, true, false, false, true, abbrechen)) {
            // A reply that wins by a mill ends the list: the cell is lost at once.
            EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsLOSS);
            continue;
        }
        int best = 1;
        int verbesserungen = 1;
        for (int i = 2; i <= A.ZuegeAnzahl; ++i)
            if (e.IstBesser(A.Zuege[best], A.Zuege[i])) {
                best = i;
                ++verbesserungen;
            }
        EXPECT_EQ(z.TEILBEW, verbesserungen);
        const TZugWert erwartet = e.Runterrechnen(A.Zuege[best].Wertung, zelle.Wertung);
        EXPECT_EQ(z.Wertung.ZugResGesamt, erwartet.ZugResGesamt);
        EXPECT_EQ(z.Wertung.PunktWertGes, erwartet.PunktWertGes);
        EXPECT_TRUE(z.BEWERTET);
    }
}

TEST_F(Arbeiter, AStopParksEveryRunningWorkerKeepingItsPartialValuation) {
    const TZug vor = Stellung("g7 d7 a7 f6 d5 e3", "a1 g1 a4 d2 f4 b4", 9, 9, 5);
    const TStep& wurzel = Wurzel(vor, 41, TFarbe::clWeiss);
    ASSERT_GE(wurzel.ZuegeAnzahl, 3);
    TZug zellen[3];
    for (int i = 0; i < 3; ++i)
        zellen[i] = wurzel.Zuege[i + 1];
    for (int i = 1; i <= 3; ++i)
        Laden(i, vor, 41, TFarbe::clWeiss, zellen[i - 1], 14);
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(p.pool[i].Wecken());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    for (int i = 1; i <= 3; ++i)
        ASSERT_FALSE(p.pool[i].Suspended()) << "cells this deep run long";

    p.engine.Abbruch = true;
    for (int i = 1; i <= 3; ++i) {
        HTZarke& w = p.pool[i];
        EXPECT_TRUE(WarteBis([&] { return w.Suspended(); }, std::chrono::milliseconds(1000))) << i;
        EXPECT_FALSE(w.Ready) << i;
        const TZug& z = w.HTSteps[1].Zuege[1];
        EXPECT_FALSE(z.BEWERTET) << i;
        // The cell keeps the bound it had published, if any.
        EXPECT_EQ(z.TEILBEW, w.TeilbewStand()) << i;
        if (z.TEILBEW > 0) {
            EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsZarke) << i;
        }
    }
    // Nobody runs on: the counters stand still.
    int64_t vorher[4];
    for (int i = 1; i <= 3; ++i)
        vorher[i] = p.pool[i].IGenZuege;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p.pool[i].IGenZuege, vorher[i]) << i;
}

TEST_F(Arbeiter, AHundredAndFirstMoveIsReportedOncePerAttemptAndDropped) {
    // A set-up ply with ten jumping stones: far more than 100 moves, mills among them.
    TZug vor = Stellung("c5 c4", "a1 d1 b2 f2 f4 c3 e3 e4 d7 g7", 2, 9);
    Umdrehen(vor.BrettNachZug);
    vor.BrettNachZug.SpielPhaseZiehend = TSpielPhase::spSpringen;

    // The engine's rules on the same ply tell how many moves do not fit.
    Engine& e = p.engine;
    e.Steps[1] = TStep{};
    e.Steps[1].STZugNummer = 1;
    TStep& A = e.Steps[2];
    A.VorDemZug = vor;
    A.STZugNummer = 2;
    A.Virtuell = false;
    A.KillStones = 0;
    bool abbrechen = false;
    e.GenMoves(2, 3, false, false, false, true, abbrechen);
    const size_t zuViele = p.reporter.meldungen.size();
    ASSERT_GT(zuViele, 0u);
    p.reporter.meldungen.clear();

    HTZarke& w = p.pool[1];
    ASSERT_TRUE(WarteBis([&] { return w.Suspended(); }));
    w.Einstellungen = e.Einstellungen;
    w.SpielZuege = nullptr;
    w.TRStepMax = 3;
    w.HTSteps[1] = TStep{};
    w.HTSteps[1].STZugNummer = 1;
    TStep& P = w.HTSteps[2];
    P.VorDemZug = vor;
    P.STZugNummer = 2;
    P.Virtuell = false;
    P.KillStones = 0;
    bool toCancel = false;
    HTZarkeTest::GenMoves(w, 2, false, toCancel);
    EXPECT_EQ(P.ZuegeAnzahl, 100);
    p.Meldungen();
    EXPECT_EQ(p.reporter.meldungen.size(), zuViele);
    for (const std::string& m : p.reporter.meldungen)
        EXPECT_EQ(m, kZuViele);
    p.reporter.meldungen.clear();
}

TEST_F(Arbeiter, MessagesBeyondTheQueueLimitAreCountedNotKept) {
    MeldungsPuffer puffer;
    for (size_t i = 0; i < MeldungsPuffer::kMaxMeldungen + 5; ++i)
        puffer.Melde("x");
    SammelReporter r;
    puffer.Weitergeben(r);
    ASSERT_EQ(r.meldungen.size(), MeldungsPuffer::kMaxMeldungen + 1);
    EXPECT_EQ(r.meldungen.back(), "Weitere Meldungen der Suchthreads unterdrückt: 5");
    EXPECT_TRUE(puffer.Leer());
}

} // namespace
} // namespace testing
} // namespace orvane
