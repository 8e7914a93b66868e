/*
 * Runs the calculation of library positions at small depths and checks what it leaves in the
 * library, reports to the port and writes to files. The fixture's run object works on the engine,
 * library and port beside it, so what one run stores is the starting point of the next. Segment 0
 * comes first, because calculating its entries creates the positions of segment 1. Most behaviour
 * is driven through BibErstellenClick(); the timer test calls the tick itself with a clock moved
 * by hand, and the shard test calculates a segment directly into entries files and imports them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "core/reporter.h"
#include "core/symmetry.h"
#include "engine/engine.h"
#include "game/library_build.h"
#include "library/compare.h"
#include "library/entries_file.h"
#include "library/invariants.h"
#include "library/library_file.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Uhr = BibErstellung::Uhr;

// Keeps what the run reports, one list per kind of call and a plain count for the beeps. Order is
// preserved within a kind but not between kinds, so a test can compare the first and last lock,
// but not whether a beep came before a status text.
class AufzeichnenderBauPort : public BibErstellungPort {
  public:
    void BrettSperren(bool g) override { sperren.push_back(g); }
    void StellungBeginnt(const BibStellungsAnzeige& a) override { stellungen.push_back(a); }
    void Fortschritt(const BibFortschritt& f) override { fortschritt.push_back(f); }
    void Status(const std::string& t) override { status.push_back(t); }
    void Piep() override { ++pieptoene; }
    void StellungGespeichert(int s, int e) override { gespeichert.emplace_back(s, e); }

    std::vector<bool> sperren;
    std::vector<BibStellungsAnzeige> stellungen;
    std::vector<BibFortschritt> fortschritt;
    std::vector<std::string> status;
    int pieptoene = 0;
    std::vector<std::pair<int, int>> gespeichert;
};

// Records how the run calls the search seam and searches with the single-thread engine.
class AufzeichnendeSuche : public SuchVerfahren {
  public:
    explicit AufzeichnendeSuche(Engine& e) : engine(e) {}
    uint64_t Zuege() const override { return engine.GenZuegeZaehler; }
    double PunkteJeStein() const override { return engine.PunkteJeStein(); }
    Engine& engine;
    std::vector<SuchAuftrag> aufrufe;

  protected:
    Engine& SuchEngine() override { return engine; }
    void Suchen(const SuchAuftrag& a) override {
        // Copied before the search starts, so the order is on record even if the search is
        // stopped.
        aufrufe.push_back(a);
        engine.Suche(a);
    }
};

class BibErstellungTest : public ::testing::Test {
  protected:
    BibErstellungTest() {
        // Always drawing 0 takes the first open candidate, so positions are calculated in
        // ascending index. The expected "Zufall Stellung" texts depend on this.
        lauf.Zufall = [](int) { return 0; };
    }
    // Only the segments named active, all at the given depth.
    static BibSegmentEinstellungen Aktiv(std::initializer_list<int> segmente, int tiefe) {
        BibSegmentEinstellungen e;
        e.Tiefe.fill(tiefe);
        for (int s : segmente)
            e.Aktiv[std::size_t(s)] = true;
        return e;
    }
    const TBibZug& Eintrag(int s, int j) const {
        return bib.BibSegmente[std::size_t(s)].BibZuege[std::size_t(j)];
    }

    SammelReporter meldungen;
    Engine engine{meldungen};
    Bibliothek bib;
    AufzeichnenderBauPort port;
    // Stays behind the members it is built from: they are constructed in the order of declaration,
    // and the run keeps using them.
    BibErstellung lauf{engine, bib, port, meldungen};
};

TEST_F(BibErstellungTest, OnlySegmentZeroCalculatesTheStartPositionOnce) {
    EXPECT_EQ(lauf.BibErstellenClick(Aktiv({0}, 3)), BibErstellungsEnde::Abgeschlossen);

    ASSERT_EQ(bib.BibSegmente[0].BibCnt(), 2);
    EXPECT_TRUE(Eintrag(0, 0).BibBerechnet);
    EXPECT_EQ(Eintrag(0, 0).BibDenkTiefe, 3);
    EXPECT_FALSE(Eintrag(0, 1).BibBerechnet); // the rS start entry waits for segment 1
    // Storing the result of entry 0 created one child for each of the 24 placements on the empty
    // board.
    EXPECT_EQ(bib.BibSegmente[1].BibCnt(), 24);
    EXPECT_EQ(PruefeBibInvarianten(bib.BibSegmente), "");
    EXPECT_TRUE(engine.Einstellungen.CBVoll);

    ASSERT_EQ(port.stellungen.size(), 1u);
    const BibStellungsAnzeige& a = port.stellungen[0];
    EXPECT_EQ(a.ZugLab, "Nullstellung als Basis für:");
    EXPECT_EQ(a.BibAktivZNr, "1. Zug");
    EXPECT_EQ(a.BibDTiefe, "3");
    EXPECT_EQ(a.BibStellung, "1 (Zufall Stellung: 0)");
    // The colour shown is the opposite of the side to move: black for white's first move, and
    // white in the next test, where black is to move at move 2.
    EXPECT_EQ(a.BibOpenFrb, TFarbe::clSchwarz);
    EXPECT_EQ(port.status,
              std::vector<std::string>{
                  "Erstellung abgeschlossen.\r\nEs wurde die Nullstellung berechnet."});
    EXPECT_EQ(port.pieptoene, 1);
    EXPECT_EQ(port.gespeichert, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(port.sperren.front(), true);
    EXPECT_EQ(port.sperren.back(), false);
}

TEST_F(BibErstellungTest, SegmentsZeroAndOneCalculateOnePositionPerClassOfFirstPlacements) {
    EXPECT_EQ(lauf.BibErstellenClick(Aktiv({0, 1}, 2)), BibErstellungsEnde::Abgeschlossen);

    // Entries 0..23 are the computer's first placements, 24..47 the opponent's.
    ASSERT_EQ(bib.BibSegmente[1].BibCnt(), 48);
    EXPECT_TRUE(Eintrag(0, 1).BibBerechnet);
    // BibVon and BibBis are both inclusive: 47 - 24 + 1 = 24 children, placed behind the 24 of
    // entry 0.
    EXPECT_EQ(Eintrag(0, 1).BibVon, 24);
    EXPECT_EQ(Eintrag(0, 1).BibBis, 47);
    std::vector<int> kanonisch;
    for (int j = 24; j < 48; ++j) {
        EXPECT_EQ(Eintrag(1, j).rSC, TrSC::rC);
        if (Eintrag(1, j).BibZuBerechnen) {
            kanonisch.push_back(j);
            EXPECT_TRUE(Eintrag(1, j).BibBerechnet);
            EXPECT_EQ(Eintrag(1, j).BibDenkTiefe, 2);
        } else {
            // An alias: an earlier canonical entry holds one of its images.
            BibSymmetrie sym;
            // The search stops at j - 1 so that the entry cannot find itself. A result below 24
            // would not be one of the opponent's placements.
            EXPECT_GE(bib.SucheStellung(1, j - 1, Eintrag(1, j).Zug.BrettNachZug, true, false,
                                        TrSC::rC, &sym),
                      24);
        }
    }
    // Turning, mirroring and exchanging the outer and inner ring leave four classes of points: 8
    // corners and 8 midpoints on those two rings, 4 corners and 4 midpoints on the middle one, 24
    // in all.
    EXPECT_EQ(kanonisch.size(), 4u);
    EXPECT_EQ(PruefeBibInvarianten(bib.BibSegmente), "");

    // The start position and the four canonical ones; aliases are not calculated and so not
    // announced.
    ASSERT_EQ(port.stellungen.size(), 5u);
    EXPECT_EQ(port.stellungen[1].ZugLab, "1. Zug als Basis für:");
    EXPECT_EQ(port.stellungen[1].BibAktivZNr, "2. Zug");
    EXPECT_EQ(port.stellungen[4].BibStellung,
              "4 (Zufall Stellung: " + std::to_string(kanonisch.back()) + ")");
    EXPECT_EQ(port.stellungen[1].BibOpenFrb, TFarbe::clWeiss);
    EXPECT_EQ(port.status.back(), "Erstellung abgeschlossen.\r\nEs wurde die Nullstellung und 4 "
                                  "weitere Stellungen berechnet.");
}

TEST_F(BibErstellungTest, RaisingTheMinimumDepthRecalculatesInThePassOfTheOldDepth) {
    lauf.BibErstellenClick(Aktiv({0}, 2));
    // The whole library is serialised, so the comparison after the second run notices a change in
    // any stored field.
    const Strom bei2 = SchreibeBibStrom(bib.BibSegmente);

    // Lowering the minimum depth removes nothing.
    EXPECT_EQ(lauf.BibErstellenClick(Aktiv({0}, 2)), BibErstellungsEnde::NichtsZuTun);
    EXPECT_EQ(port.status.back(), BibErstellung::kNichtsZuTun);
    EXPECT_EQ(SchreibeBibStrom(bib.BibSegmente), bei2);

    bib.BibSegmente[0].BibTiefe = 3;
    // The second argument is the depth an entry has now. Entry 0 was stored at depth 2, below the
    // new minimum of 3, so it is a candidate in the pass for 2 and not in the pass for 0.
    EXPECT_TRUE(lauf.SammleKandidaten(0, 0).empty());
    EXPECT_EQ(lauf.SammleKandidaten(0, 2), std::vector<int>{0});
    EXPECT_EQ(lauf.BibErstellenClick(Aktiv({0}, 3)), BibErstellungsEnde::Abgeschlossen);
    EXPECT_EQ(Eintrag(0, 0).BibDenkTiefe, 3);
    EXPECT_EQ(bib.BibSegmente[1].BibCnt(), 24); // children rewritten in place
    EXPECT_EQ(port.status.back(),
              "Erstellung abgeschlossen.\r\nEs wurde die Nullstellung berechnet.");
    EXPECT_EQ(PruefeBibInvarianten(bib.BibSegmente), "");
}

TEST_F(BibErstellungTest, StopDuringTheFirstPositionStoresNothing) {
    // BibErstellenClick() returns only when the run is over, so the stop has to come from inside,
    // through the pump the engine calls while it searches.
    engine.Pumpe = [&] { lauf.Stoppen(); };
    EXPECT_EQ(lauf.BibErstellenClick(Aktiv({0, 1}, 7)), BibErstellungsEnde::Abgebrochen);
    EXPECT_FALSE(Eintrag(0, 0).BibBerechnet);
    // Children are added when a finished result is stored, so an interrupted position leaves none
    // behind.
    EXPECT_EQ(bib.BibSegmente[1].BibCnt(), 0);
    EXPECT_TRUE(port.gespeichert.empty());
    EXPECT_EQ(port.status, std::vector<std::string>{
                               "Erstellung abgebrochen.\r\nEs wurde keine Stellung berechnet."});
    EXPECT_EQ(port.sperren.back(), false);
    EXPECT_FALSE(engine.Pumpe == nullptr); // the owner's pump is back
}

TEST_F(BibErstellungTest, PositionsGoThroughTheSearchTheOwnerHandsIn) {
    AufzeichnendeSuche suche(engine);
    BibErstellung mitSuche(engine, bib, port, meldungen, &suche);
    // The fixture set this on lauf only; a second run object needs its own.
    mitSuche.Zufall = [](int) { return 0; };
    mitSuche.BibErstellenClick(Aktiv({0, 1}, 2));
    ASSERT_EQ(suche.aufrufe.size(), 5u);
    const auto& a = suche.aufrufe;
    EXPECT_EQ(a[0].Grenzen.Tiefe, 2);
    EXPECT_EQ(a[0].ZugNummer, 1);
    EXPECT_EQ(a[0].Farbe, TFarbe::clWeiss);
    EXPECT_EQ(a[1].ZugNummer, 2);
    EXPECT_EQ(a[1].Farbe, TFarbe::clSchwarz);
    // The depth has to be the only limit. An entry is stored with one depth for its whole move
    // list, so an order may neither run against a time budget nor leave moves out.
    for (const auto& x : a) {
        EXPECT_FALSE(x.Stumm);
        EXPECT_FALSE(ZeitBudget(x.Grenzen).Zeitvorgabe);
        EXPECT_TRUE(x.Grenzen.AlleZuege);
        EXPECT_TRUE(x.VolleTiefe);
    }
}

TEST_F(BibErstellungTest, TimerFiguresEstimateAndAutosave) {
    // The process number keeps test runs that go on at the same time out of each other's folder.
    const fs::path ordner =
        fs::temp_directory_path() / ("orvane-bibtimer-" + std::to_string(::getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    Uhr::time_point jetzt{};
    lauf.Jetzt = [&] { return jetzt; };
    lauf.AutosaveOrdner = ordner;
    bib.StartEintraegeAnlegen();
    bib.BibSegmente[1].BibZuege.resize(2222); // 2222 x 472 bytes = 1.0002 MB

    // Has to come before the clock is moved, since the durations below count from here.
    lauf.TimerStarten();
    engine.GenZuegeZaehler = 1234567;
    // Imitates a search in progress: four moves at the root, one of them valued, which the display
    // shows as "1 / 4".
    engine.Steps[1] = TStep{};
    engine.Steps[1].ZuegeAnzahl = 4;
    engine.Steps[1].Zuege[1].BEWERTET = true;
    using std::chrono::seconds;
    jetzt += seconds(8);
    lauf.POnBibTimer();
    BibFortschritt f = lauf.LetzterFortschritt();
    EXPECT_TRUE(f.StatusGelb);
    EXPECT_EQ(f.BibBerZgInsg, "1.234.567");
    EXPECT_EQ(f.BibZuegeStellung, "1.234.567");
    // 1,234,567 moves in 8 s are 154,320.9 per second, rounded up and grouped with dots.
    EXPECT_EQ(f.BibZgProSek, "154.321");
    EXPECT_EQ(f.BibDauer, "0 Tage und 0h0m8s");
    EXPECT_EQ(f.BibXVonY, "1 / 4");
    EXPECT_EQ(f.BibDauerSub, "0 Tage und 0h0m24s"); // 8 s per valued move, 3 to go
    // A dot is added at the next tick and a blank dropped, so the text keeps its width.
    EXPECT_EQ(f.BibStatus, "Berechnung läuft .         ");
    EXPECT_EQ(f.BibBytes, "1,0 MB");
    // After 8 seconds no autosave is due yet; the 31 minutes added below are enough for one.
    EXPECT_FALSE(fs::exists(ordner / "Autosave.bib"));

    // The finished position's moves go to the total; the next tick counts on from there.
    lauf.ZuegeUebernehmen();
    // The engine counts from the start again for a new position. Without the handover above the
    // total would drop to 3 instead of reaching 1,234,567 + 3 = 1,234,570.
    engine.GenZuegeZaehler = 3;
    jetzt += seconds(31 * 60);
    lauf.POnBibTimer();
    f = lauf.LetzterFortschritt();
    EXPECT_FALSE(f.StatusGelb);
    EXPECT_EQ(f.BibBerZgInsg, "1.234.570");
    EXPECT_EQ(f.BibZuegeStellung, "3");
    EXPECT_EQ(f.BibDauer, "0 Tage und 0h31m8s");
    // No further move was valued, so the estimate stays at 4 x 8 = 32 s. Elapsed are 1868 s, and
    // 32 - 1868 = -1836 s gives -30 minutes and -36 seconds.
    EXPECT_EQ(f.BibDauerSub, "0 Tage und 0h-30m-36s"); // the estimate is exceeded
    EXPECT_EQ(f.BibStatus, "Berechnung läuft ..        ");
    EXPECT_TRUE(fs::exists(ordner / "Autosave.bib"));
    EXPECT_TRUE(meldungen.meldungen.empty());

    // An autosave that cannot be written is reported; the library stays as it is.
    lauf.AutosaveOrdner = ordner / "fehlt";
    // Makes an autosave due again; otherwise the tick would not try the folder, which was not
    // created.
    jetzt += seconds(31 * 60);
    lauf.POnBibTimer();
    ASSERT_EQ(meldungen.meldungen.size(), 1u);
    EXPECT_NE(meldungen.meldungen[0].find("Stellen Sie Schreibrechte auf den Ordner"),
              std::string::npos);
    EXPECT_EQ(bib.BibSegmente[1].BibCnt(), 2222);
    fs::remove_all(ordner);
}

// The shards of a segment: the entries whose index is I modulo N, each calculated exactly
// once, into an entries file that is written at the start, at most once per interval and
// at the end, and that the import turns into the same library as the run itself.
TEST_F(BibErstellungTest, ShardsIntoEntriesFilesCalculateEachPositionOnceAndImportLikeTheRun) {
    ASSERT_EQ(lauf.BibErstellenClick(Aktiv({0}, 2)), BibErstellungsEnde::Abgeschlossen);
    // Creates the opponent's placements in segment 1, which the click on segment 0 alone leaves
    // out. They are the positions the shards calculate.
    lauf.BerechneSpieler(0);
    // Copied before any shard runs, so both libraries start from the same state: the copy gets an
    // ordinary run with its own engine and port, bib gets the shards.
    Bibliothek referenz = bib;
    {
        SammelReporter m;
        Engine e{m};
        AufzeichnenderBauPort p;
        BibErstellung r{e, referenz, p, m};
        r.Zufall = [](int) { return 0; };
        ASSERT_EQ(r.BibErstellenClick(Aktiv({0, 1}, 2)), BibErstellungsEnde::Abgeschlossen);
    }
    // BerechneSegment() is called without the click and its settings, so the flag and the depth
    // are set by hand.
    bib.BibSegmente[1].BibAktiv = true;
    bib.BibSegmente[1].BibTiefe = 2;

    const fs::path ordner =
        fs::temp_directory_path() / ("orvane_shard_" + std::to_string(getpid()));
    fs::create_directories(ordner);
    Uhr::time_point jetzt{};
    std::vector<int> berechnet;
    for (int teil = 0; teil < 3; ++teil) {
        lauf.Anteil = BibAnteil{teil, 3};
        for (int e : lauf.OffeneStellungen(1, 2)) {
            EXPECT_EQ(e % 3, teil);
            berechnet.push_back(e);
        }
        const std::string pfad = (ordner / ("t" + std::to_string(teil) + ".sbib")).string();
        BibInEintragsdatei datei(pfad, std::chrono::seconds(2), [&] { return jetzt; });
        EXPECT_EQ(datei.Schreibvorgaenge(), 1); // a started shard leaves a valid file
        // Results go to the file and not into bib, which is why the check after the loop still
        // finds the same positions open.
        ASSERT_TRUE(lauf.BerechneSegment(1, datei));
        // The clock stood still: nothing more was written before the end.
        EXPECT_EQ(datei.Schreibvorgaenge(), 1);
        datei.Abschliessen();
        // Abschliessen() writes the waiting records in one go; a shard that got no position keeps
        // just the write from its start.
        EXPECT_EQ(datei.Schreibvorgaenge(), datei.Anzahl() > 0 ? 2 : 1);
    }
    std::sort(berechnet.begin(), berechnet.end());
    // The default share covers the whole segment. The indices were sorted above because the shards
    // deliver them grouped by remainder.
    lauf.Anteil = BibAnteil{};
    EXPECT_EQ(berechnet, lauf.OffeneStellungen(1, 2)); // every open position in one shard
    EXPECT_EQ(berechnet.size(), 4u);

    // Each record written once the interval has passed.
    {
        const std::string pfad = (ordner / "takt.sbib").string();
        BibInEintragsdatei datei(pfad, std::chrono::seconds(2), [&] { return jetzt; });
        auto ply = std::make_unique<TStep>();
        // An empty move list will do, as only the number of writes is checked here.
        ply->ZuegeAnzahl = 0;
        datei.Speichere(Eintrag(1, berechnet[0]).Zug, *ply);
        EXPECT_EQ(datei.Schreibvorgaenge(), 1);
        // The first record is held back because no time has passed since the starting write. At
        // exactly 2 s the interval counts as over, and the next record triggers a write that takes
        // both.
        jetzt += std::chrono::seconds(2);
        datei.Speichere(Eintrag(1, berechnet[1]).Zug, *ply);
        EXPECT_EQ(datei.Schreibvorgaenge(), 2);
        datei.Abschliessen();
        EXPECT_EQ(datei.Schreibvorgaenge(), 2); // nothing left to write
    }

    // Imported, the shards give the run's library.
    for (int teil = 0; teil < 3; ++teil)
        ASSERT_EQ(LeseSBibEin(bib, (ordner / ("t" + std::to_string(teil) + ".sbib")).string()),
                  fcKein);
    fs::remove_all(ordner);
    EXPECT_EQ(PruefeBibInvarianten(bib.BibSegmente), "");
    const BibVergleich v = VergleicheAntworten(referenz, bib);
    EXPECT_EQ(v.Unterschied, "");
    // The start position and the four canonical replies to it.
    EXPECT_EQ(v.Verglichen, 5);
    // A shard run again after the import finds nothing open.
    lauf.Anteil = BibAnteil{1, 3};
    EXPECT_TRUE(lauf.OffeneStellungen(1, 2).empty());
}

// An entries file that cannot be written ends the shard with a message.
TEST(BibInEintragsdateiTest, AnUnwritableFileIsAnError) {
    // The constructor already writes the file, so a bad path shows up before any position is
    // calculated.
    EXPECT_THROW(BibInEintragsdatei("/nonexistent-folder/t.sbib"), EintragsdateiFehler);
}

TEST(BibErstellungTexte, SummaryDurationAndMemory) {
    struct Fall {
        bool start;
        int n;
        const char* zeile;
    };
    // The flag says whether the start position is among the n. With it, n = 3 reads as the start
    // position and 2 more; without it, n = 2 reads as 2 positions. At n = 0 it makes no
    // difference.
    const Fall faelle[] = {
        {true, 0, "Es wurde keine Stellung berechnet."},
        {true, 1, "Es wurde die Nullstellung berechnet."},
        {true, 2, "Es wurde die Nullstellung und eine weitere Stellung berechnet."},
        {true, 3, "Es wurde die Nullstellung und 2 weitere Stellungen berechnet."},
        {false, 0, "Es wurde keine Stellung berechnet."},
        {false, 1, "Es wurde eine Stellung berechnet."},
        {false, 2, "Es wurden 2 Stellungen berechnet."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BibErstellung::ErstellungsStatusText("X.", f.start, f.n),
                  std::string("X.\r\n") + f.zeile);
    EXPECT_EQ(BibErstellung::DauerText(0), "0 Tage und 0h0m0s");
    EXPECT_EQ(BibErstellung::DauerText(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2 Tage und 3h4m5s");
    // The parts are divided towards zero and keep their own sign: -65 s becomes -1 minute and -5
    // seconds, while days and hours stay 0.
    EXPECT_EQ(BibErstellung::DauerText(-65), "0 Tage und 0h-1m-5s");
    TBibSegmente leer;
    EXPECT_EQ(BibErstellung::SpeicherText(leer), "0,0 MB");
}

} // namespace
} // namespace orvane
