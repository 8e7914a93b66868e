// The coordinator's own paths: the single-thread fallback, stop and play-now, the
// thinking time, workers left out or lost, and the work tree it builds and sorts.
#include "parallel_fixture.h"

#include "engine/benchmark.h"
#include "parallel/parallel_search.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace orvane::testing {
namespace {

using R = TZugResZiehend;
using namespace std::chrono_literals;

const TZug kMitte = Stellung("g7 d7 a7 f6 d5 e3", "a1 g1 a4 d2 f4 b4", 9, 9, 5);

class Koordinator : public ::testing::Test {
  protected:
    std::unique_ptr<ParallelAufbau> p = std::make_unique<ParallelAufbau>(3);

    int64_t ArbeiterZuege() { return p->pool.GenZuegeSumme(); }
    bool AlleGeparkt() {
        for (int i = 1; i <= p->pool.Erzeugt(); ++i)
            if (!p->pool[i].Suspended() && !p->pool[i].Beendet()) return false;
        return true;
    }
    void TearDown() override {
        p->Meldungen();
        EXPECT_TRUE(p->reporter.meldungen.empty()) << p->reporter.meldungen.front();
        EXPECT_FALSE(p->engine.SucheLaeuft);
    }
};

TEST_F(Koordinator, LittleWorkIsSearchedByTheSingleThreadSearchAlone) {
    struct Fall {
        const char* name;
        TZug zug;
        int tiefe;
        int zeit; // a thinking time in ms; the fallback searches by depth anyway
    };
    const std::vector<Fall> faelle = {
        // The pre-search reaches the requested depth before any level holds 128 cells.
        {"shallow", kMitte, 2, 0},
        {"shallow, thinking time set", kMitte, 2, 1000},
        // White cannot close a mill, and every move reaches the limit of moves without a
        // mill: all root moves are draws, so the first level leaves no open cell.
        {"all draws", Stellung("g1 g4 d2 b4 e3 d5", "a1 f2 e4 d6 b6 c5", 9, 9, 39), 6, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p->koordinator.Suche(Auftrag(f.tiefe, f.zug, 41, TFarbe::clWeiss, f.zeit));
        EXPECT_EQ(ArbeiterZuege(), 0) << "no worker was woken";
        for (int i = 1; i <= p->pool.Erzeugt(); ++i)
            EXPECT_EQ(p->pool[i].TRStepMax, 0);

        SammelReporter r;
        Engine einzeln(r);
        einzeln.StepRoutine(f.tiefe, f.zug, 41, TFarbe::clWeiss, false, false, false);
        const TStep& a = p->engine.ErgebnisStep;
        const TStep& b = einzeln.ErgebnisStep;
        ASSERT_TRUE(p->engine.ErgebnisVorhanden);
        EXPECT_EQ(a.STStepMax, b.STStepMax) << "searched by depth, not by time";
        ASSERT_EQ(a.ZuegeAnzahl, b.ZuegeAnzahl);
        for (int i = 1; i <= a.ZuegeAnzahl; ++i) {
            EXPECT_EQ(a.Zuege[i].Nr, b.Zuege[i].Nr);
            EXPECT_EQ(a.Zuege[i].Wertung.ZugResGesamt, b.Zuege[i].Wertung.ZugResGesamt);
            EXPECT_EQ(a.Zuege[i].Wertung.PunktWertGes, b.Zuege[i].Wertung.PunktWertGes);
        }
    }
    EXPECT_EQ(p->engine.ErgebnisStep.Zuege[1].Wertung.ZugResGesamt, R::rsWDH);
}

TEST_F(Koordinator, NoMoveAtTheRootSetsKeineZuege) {
    // Black to move is shut in completely.
    const TZug vor = Stellung("d2 g4 a7 b4", "a1 d1 g1 a4", 9, 9);
    p->koordinator.HTSuche(6, vor, 40, TFarbe::clSchwarz, false, false, false, false);
    EXPECT_TRUE(p->engine.KeineZuege);
    EXPECT_FALSE(p->engine.ErgebnisVorhanden);
    EXPECT_EQ(ArbeiterZuege(), 0);
}

TEST_F(Koordinator, AStopBeforeTheFirstParallelIterationPublishesNothing) {
    Engine& e = p->engine;
    e.Pumpe = [&] {
        if (ArbeiterZuege() > 0) e.Abbruch = true; // the workers are at it
    };
    const auto start = std::chrono::steady_clock::now();
    p->koordinator.HTSuche(16, kMitte, 41, TFarbe::clWeiss, false, false, false, true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(e.Abbruch);
    EXPECT_FALSE(e.ErgebnisVorhanden);
    EXPECT_TRUE(WarteBis([&] { return AlleGeparkt(); }, 1000ms));
}

// The dispatch loop waits for a worker event only when one must come: with a time-out
// far longer than the whole search, a search of hundreds of small cells still ends at
// once. (A round that waited for "a worker parked" after the workers had already parked
// with their results used to sit out the time-out.)
TEST_F(Koordinator, TheDispatchNeverWaitsForAnEventThatAlreadyCame) {
    p->koordinator.WarteZeit = 60s;
    p->koordinator.TaktIntervall = 60s;
    std::atomic<bool> fertig{false};
    std::thread suche([&] {
        p->koordinator.HTSuche(6, kMitte, 41, TFarbe::clWeiss, true, true, false, false);
        fertig = true;
    });
    const bool rechtzeitig = WarteBis([&] { return fertig.load(); }, 30s);
    if (!rechtzeitig) p->engine.Abbruch = true; // let the search end before the next wait
    suche.join();
    EXPECT_TRUE(rechtzeitig) << "the coordinator sat out its time-out";
    EXPECT_GT(ArbeiterZuege(), 0);
}

TEST_F(Koordinator, PlayNowMergesTheInterruptedIterationWithTheLastComplete) {
    Engine& e = p->engine;
    int tiefeBeimZiehen = 0;
    e.Pumpe = [&] {
        // Once a parallel iteration was published and the next one is under way.
        if (e.ErgebnisVorhanden && e.Steps[1].STStepMax > e.ErgebnisStep.STStepMax &&
            !e.SofortZiehen) {
            tiefeBeimZiehen = e.Steps[1].STStepMax;
            e.SofortZiehen = true;
        }
    };
    p->koordinator.HTSuche(16, kMitte, 41, TFarbe::clWeiss, false, false, false, false);
    ASSERT_GT(tiefeBeimZiehen, 0);
    ASSERT_TRUE(e.ErgebnisVorhanden);
    const TStep& erg = e.ErgebnisStep;
    EXPECT_EQ(erg.STStepMax, tiefeBeimZiehen);
    // Every root move carries a valuation: searched in the interrupted iteration, or taken
    // over from the last complete one.
    for (int i = 1; i <= erg.ZuegeAnzahl; ++i) {
        const TZug& z = erg.Zuege[i];
        EXPECT_TRUE(z.BEWERTET || z.Canceld) << i;
        EXPECT_NE(z.Wertung.ZugResGesamt, R::rsNIL) << i;
    }
    EXPECT_TRUE(WarteBis([&] { return AlleGeparkt(); }, 1000ms));
}

TEST_F(Koordinator, AThinkingTimeEndsTheSearchAfterAPublishedIteration) {
    Engine& e = p->engine;
    int rest = -1;
    struct Anzeige : SuchAnzeige {
        int* rest;
        void ZeigeRestzeit(int s) override { *rest = s; }
    } anzeige;
    anzeige.rest = &rest;
    e.Anzeige = &anzeige;
    const auto start = std::chrono::steady_clock::now();
    p->koordinator.Suche(Auftrag(4, kMitte, 41, TFarbe::clWeiss, 1000));
    const auto dauer = std::chrono::steady_clock::now() - start;
    e.Anzeige = nullptr;
    EXPECT_GE(dauer, 1s);
    EXPECT_LT(dauer, 20s);
    EXPECT_TRUE(e.SofortZiehen);
    EXPECT_TRUE(e.ErgebnisVorhanden);
    EXPECT_GT(e.ErgebnisStep.STStepMax, 4) << "time mode deepens past the depth option";
    EXPECT_EQ(rest, 0) << "the label counted the seconds down";
}

// A thinking time below a second (matches, the engine protocol) is kept to the
// millisecond, as in the single-thread search.
TEST_F(Koordinator, AThinkingTimeInMillisecondsIsKept) {
    Engine& e = p->engine;
    const auto start = std::chrono::steady_clock::now();
    p->koordinator.Suche(Auftrag(4, kMitte, 41, TFarbe::clWeiss, 300));
    const auto dauer = std::chrono::steady_clock::now() - start;
    EXPECT_GE(dauer, 300ms);
    EXPECT_LT(dauer, 30s);
    EXPECT_TRUE(e.ErgebnisVorhanden);
}

TEST_F(Koordinator, WorkersNotInUseStayParkedAndUnloaded) {
    p = std::make_unique<ParallelAufbau>(4);
    p->pool.SetzeHTThreadAnzahl(2);
    EXPECT_EQ(p->pool.HTThreadAnzahl(), 2);
    p->koordinator.HTSuche(5, kMitte, 41, TFarbe::clWeiss, false, false, false, true);
    ASSERT_TRUE(p->engine.ErgebnisVorhanden);
    for (int i = 1; i <= 2; ++i)
        EXPECT_GT(p->pool[i].IGenZuege, 0) << i;
    for (int i = 3; i <= 4; ++i) {
        EXPECT_EQ(p->pool[i].IGenZuege, 0) << i;
        EXPECT_EQ(p->pool[i].TRStepMax, 0) << i;
        // A worker nobody woke parks as soon as its thread has started; on a loaded
        // machine that can come after a short search has ended.
        const auto frist = std::chrono::steady_clock::now() + 10s;
        while (!p->pool[i].Suspended() && std::chrono::steady_clock::now() < frist)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(p->pool[i].Suspended()) << i;
        EXPECT_EQ(p->pool[i].IGenZuege, 0) << i;
    }
    // The count stays within 2 and the number created.
    p->pool.SetzeHTThreadAnzahl(1);
    EXPECT_EQ(p->pool.HTThreadAnzahl(), 2);
    p->pool.SetzeHTThreadAnzahl(9);
    EXPECT_EQ(p->pool.HTThreadAnzahl(), 4);
}

TEST_F(Koordinator, ASearchStartedFromInsideASearchIsRefused) {
    Engine& e = p->engine;
    bool innen = false;
    e.Pumpe = [&] {
        if (innen || ArbeiterZuege() == 0) return;
        innen = true;
        p->koordinator.HTSuche(5, kMitte, 41, TFarbe::clWeiss, false, false, false, true);
    };
    EXPECT_THROW(p->koordinator.HTSuche(12, kMitte, 41, TFarbe::clWeiss, false, false, false, true),
                 SuchFehler);
    EXPECT_TRUE(innen);
    e.Pumpe = nullptr;
    EXPECT_TRUE(WarteBis([&] { return AlleGeparkt(); }, 1000ms));
    // The coordinator is usable again.
    p->koordinator.HTSuche(5, kMitte, 41, TFarbe::clWeiss, false, false, false, true);
    EXPECT_TRUE(e.ErgebnisVorhanden);
}

// Ends worker i's run loop with an error: a cell ply of 16 with an iteration one deeper
// makes it step past the last ply.
void ArbeiterAbstuerzen(HTZarke& w) {
    ASSERT_TRUE(WarteBis([&] { return w.Suspended(); }));
    TStep& P = w.HTSteps[kMaxSteps];
    P.Zuege[1] = TZug{};
    P.Zuege[1].Wertung.ZugResGesamt = R::rsZarke;
    P.ZuegeAnzahl = 1;
    P.ZZ[1] = 1;
    P.ZugZeiger = 0;
    w.TRHTTiefe = kMaxSteps;
    w.TRStepMax = kMaxSteps + 1;
    w.ToSuspend = false;
    ASSERT_TRUE(w.Wecken());
    ASSERT_TRUE(WarteBis([&] { return w.Beendet(); }));
}

TEST_F(Koordinator, ALostWorkerIsReportedAndTheSearchGoesOnWithoutIt) {
    ArbeiterAbstuerzen(p->pool[2]);
    p->koordinator.HTSuche(5, kMitte, 41, TFarbe::clWeiss, false, false, false, true);
    ASSERT_EQ(p->reporter.meldungen.size(), 1u);
    EXPECT_EQ(p->reporter.meldungen[0],
              "Suchthread 2 wurde nach einem Fehler beendet; die Suche läuft ohne ihn weiter.");
    p->reporter.meldungen.clear();
    EXPECT_GT(p->pool[1].IGenZuege + p->pool[3].IGenZuege, 0);

    SammelReporter r;
    Engine einzeln(r);
    einzeln.StepRoutine(5, kMitte, 41, TFarbe::clWeiss, false, false, true);
    const TZug& a = p->engine.ErgebnisStep.Zuege[1];
    const TZug& b = einzeln.ErgebnisStep.Zuege[1];
    EXPECT_EQ(a.Wertung.ZugResGesamt, b.Wertung.ZugResGesamt);
    EXPECT_EQ(a.Wertung.PunktWertGes, b.Wertung.PunktWertGes);

    // A second search does not report it again.
    p->koordinator.HTSuche(5, kMitte, 41, TFarbe::clWeiss, false, false, false, true);
    EXPECT_TRUE(p->reporter.meldungen.empty());
}

TEST_F(Koordinator, WithEveryWorkerLostTheSearchEndsWithAnError) {
    for (int i = 1; i <= 3; ++i)
        ArbeiterAbstuerzen(p->pool[i]);
    EXPECT_THROW(p->koordinator.HTSuche(5, kMitte, 41, TFarbe::clWeiss, false, false, false, true),
                 SuchFehler);
    EXPECT_FALSE(p->engine.SucheLaeuft);
    EXPECT_EQ(p->reporter.meldungen.size(), 3u);
    p->reporter.meldungen.clear();
}

TEST_F(Koordinator, AfterAnIterationEveryCellIsDecidedForItsReason) {
    for (bool voll : {false, true}) {
        SCOPED_TRACE(voll ? "full valuation" : "cut-offs");
        SuchAuftrag a = Auftrag(6, kMitte, 41, TFarbe::clWeiss);
        a.Grenzen.AlleZuege = voll;
        a.VolleTiefe = true;
        p->koordinator.Suche(a);
        const THTEbenen& t = p->koordinator.Liste().Ebenen;
        int E = 0;
        for (int k = 1; k <= kMaxSteps; ++k)
            if (t[k].ZugListeZeiger >= 0) E = k;
        ASSERT_GE(E, 2);
        int abgebrochen[4] = {};
        for (int k = 1; k <= E; ++k) {
            for (int i = 0; i <= t[k].ZugListeZeiger; ++i) {
                const TZug& z = t[k][i];
                ASSERT_TRUE(Entschieden(z)) << k << "/" << i;
                if (!z.Canceld) continue;
                ASSERT_GE(z.ClWay, 1);
                ASSERT_LE(z.ClWay, 3);
                ++abgebrochen[z.ClWay];
                // Refuted by a sibling: at the cell level while a worker held it, above it
                // otherwise; either way the cell had a bound to compare.
                if (z.ClWay == 1) {
                    EXPECT_EQ(k, E);
                    EXPECT_GT(z.IMTHREAD, 0);
                }
                if (z.ClWay == 2) {
                    EXPECT_LT(k, E);
                }
                if (z.ClWay != 3) {
                    EXPECT_GT(z.TEILBEW, 0);
                }
                if (k == 1 && voll) ADD_FAILURE() << "a root cell was cut off";
            }
        }
        // The cut-offs did their work.
        EXPECT_GT(abgebrochen[1] + abgebrochen[2], 0);
        // Every root move was copied from its decided cell.
        const TStep& wurzel = p->engine.Steps[1];
        for (int i = 1; i <= wurzel.ZuegeAnzahl; ++i)
            EXPECT_TRUE(wurzel.Zuege[i].BEWERTET || wurzel.Zuege[i].Canceld) << i;
    }
}

TEST_F(Koordinator, TheBenchmarkCountsTheMovesOfEveryWorkerInUse) {
    // The benchmark's call: depth 13, silent, stopped from the owner's pump.
    SammelReporter r;
    Engine e(r);
    ParalleleSuchMaschine m(e, 2);
    const auto start = std::chrono::steady_clock::now();
    e.Pumpe = [&] {
        if (std::chrono::steady_clock::now() - start > 300ms) e.Abbruch = true;
    };
    m.koordinator.HTSuche(13, BenchmarkZug(TZug{}), 1, TFarbe::clWeiss, true, true, false, false);
    EXPECT_TRUE(e.Abbruch);
    EXPECT_FALSE(e.ErgebnisVorhanden) << "a silent search publishes nothing";
    // The search returns at once; workers still inside a cell count on until their next
    // step, where they park. Read the counters once they rest.
    ASSERT_TRUE(WarteBis(
        [&] {
            for (int i = 1; i <= m.pool.Erzeugt(); ++i)
                if (!m.pool[i].Suspended() && !m.pool[i].Beendet()) return false;
            return true;
        },
        5000ms));
    const uint64_t zuege = GenerierteZuege(e, &m);
    EXPECT_EQ(zuege, e.GenZuegeZaehler + uint64_t(m.pool[1].IGenZuege + m.pool[2].IGenZuege));
    EXPECT_GT(m.pool[1].IGenZuege, 0);
    EXPECT_GT(m.pool[2].IGenZuege, 0);
    // A single-thread search clears the workers' counters when it starts.
    e.StepRoutine(1, BenchmarkZug(TZug{}), 1, TFarbe::clWeiss, true, false, false);
    EXPECT_EQ(GenerierteZuege(e, &m), e.GenZuegeZaehler);
    m.pool.MeldungenWeitergeben(r);
    EXPECT_TRUE(r.meldungen.empty());
}

// --- the work tree ---------------------------------------------------------------------

// A cell with an own value and a parent link.
TZug Zelle(int nr, double eigen, int eltern) {
    TZug z{};
    z.Nr = nr;
    z.Wertung.ZugResGesamt = R::rsZarke;
    z.Wertung.PunktWertA = eigen;
    z.LISTE_1 = eltern;
    z.LISTEVON = -1;
    z.LISTEBIS = -1;
    return z;
}

TEST_F(Koordinator, TheSortedTreeListsEveryGroupOfSiblingsBestFirst) {
    HTStepListe liste(p->engine);
    // Root cells 1..3 with own values 10, 30, 20; their children in level 2.
    std::vector<TZug> w = {Zelle(1, 10, -1), Zelle(2, 30, -1), Zelle(3, 20, -1)};
    w[0].LISTEVON = 0, w[0].LISTEBIS = 1;
    w[1].LISTEVON = 2, w[1].LISTEBIS = 4;
    w[2].LISTEVON = 5, w[2].LISTEBIS = 5;
    Ebene(liste.Ebenen[1], w);
    Ebene(liste.Ebenen[2], {Zelle(11, 5, 0), Zelle(12, 7, 0), Zelle(21, 1, 1), Zelle(22, 3, 1),
                            Zelle(23, 2, 1), Zelle(31, 0, 2)});
    liste.CopyAndSortHTStepListeNeu(2);

    const THTListe& s1 = liste.EbenenSortiert[1];
    const THTListe& s2 = liste.EbenenSortiert[2];
    std::vector<int> wurzel, kinder, eltern;
    for (int i = 0; i <= s1.ZugListeZeiger; ++i)
        wurzel.push_back(s1[i].Nr);
    for (int i = 0; i <= s2.ZugListeZeiger; ++i) {
        kinder.push_back(s2[i].Nr);
        eltern.push_back(s2[i].LISTE_1);
    }
    EXPECT_EQ(wurzel, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(kinder, (std::vector<int>{22, 23, 21, 31, 12, 11}));
    EXPECT_EQ(eltern, (std::vector<int>{0, 0, 0, 1, 2, 2}));
    EXPECT_EQ(s1[0].LISTEVON, 0);
    EXPECT_EQ(s1[0].LISTEBIS, 2);
    EXPECT_EQ(s1[1].LISTEVON, 3);
    EXPECT_EQ(s1[1].LISTEBIS, 3);
    EXPECT_EQ(s1[2].LISTEVON, 4);
    EXPECT_EQ(s1[2].LISTEBIS, 5);

    // Restoring copies the sorted tree back; the working tree keeps its own storage.
    liste.HTStepListeWiederherstellen();
    EXPECT_EQ(liste.Ebenen[2].ZugListeZeiger, 5);
    EXPECT_EQ(liste.Ebenen[2][0].Nr, 22);
}

TEST_F(Koordinator, ATreeThatDoesNotAddUpEndsTheSortWithAnError) {
    HTStepListe liste(p->engine);
    std::vector<TZug> w = {Zelle(1, 10, -1), Zelle(2, 30, -1)};
    w[0].LISTEVON = 0, w[0].LISTEBIS = 0; // the second child belongs to nobody
    Ebene(liste.Ebenen[1], w);
    Ebene(liste.Ebenen[2], {Zelle(11, 5, 0), Zelle(12, 7, 0)});
    try {
        liste.CopyAndSortHTStepListeNeu(2);
        FAIL() << "no error";
    } catch (const SuchFehler& f) {
        EXPECT_STREQ(f.what(), "Fehler 01 in CopyAndSortHTStepListeNeu");
    }
}

TEST_F(Koordinator, OpenChildlessCellsAboveTheCellLevelAreDecided) {
    HTStepListe liste(p->engine);
    // The move b2-b4 shuts black in: a win at once. The move b2-d2... is not possible
    // (d2 is taken), so take g4-g7: black can move again. A third cell with children
    // stays open.
    const TZug vor = Stellung("a1 d1 g1 a4", "d2 g4 a7 b2", 9, 9);
    auto zug = [&](const char* von, const char* nach) {
        TZug z = vor;
        TBrett& b = z.BrettNachZug;
        std::swap(b.SteineZiehend, b.SteineStehend);
        std::swap(b.SteineAnzahlZiehend, b.SteineAnzahlStehend);
        std::swap(b.GesetzteSteineZiehend, b.GesetzteSteineStehend);
        std::swap(b.VerloreneSteineZiehend, b.VerloreneSteineStehend);
        b.SteineZiehend = (b.SteineZiehend & ~Punkte(von)) | Punkte(nach);
        b.AlleSteine = b.SteineZiehend | b.SteineStehend;
        z.VonPosition = Punkte(von);
        z.NachPosition = Punkte(nach);
        z.Wertung.ZugResGesamt = R::rsZarke;
        z.LISTE_1 = -1;
        z.LISTEVON = -1;
        z.LISTEBIS = -1;
        return z;
    };
    std::vector<TZug> w = {zug("b2", "b4"), zug("g4", "g7"), zug("a7", "a4")};
    w[2].LISTEVON = 0, w[2].LISTEBIS = 0;
    Ebene(liste.Ebenen[1], w);
    Ebene(liste.Ebenen[2], {Zelle(1, 0, 2)});
    liste.VorsucheEntscheidungenUebernehmen(2);

    const THTListe& L = liste.Ebenen[1];
    EXPECT_TRUE(L[0].BEWERTET);
    EXPECT_EQ(L[0].Wertung.ZugResGesamt, R::rsWIN);
    EXPECT_EQ(L[0].Wertung.ResultInXZuegen, 0);
    EXPECT_TRUE(L[0].SmartZuege[1].GewinnDurchBlock);
    EXPECT_TRUE(L[1].Canceld);
    EXPECT_EQ(L[1].ClWay, 3);
    EXPECT_FALSE(Entschieden(L[2]));
}

} // namespace
} // namespace orvane::testing
