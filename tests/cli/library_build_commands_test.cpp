// "library build/import/expand/calc" at small depths: a build interrupted by SIGINT and
// continued, shards calculated and imported (by hand and by the GNU parallel script)
// answering like a local build, and files that are damaged or cannot be written.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <tuple>

#include <sys/wait.h>

#include "core/reporter.h"
#include "game/library_build.h"
#include "library/compression.h"
#include "library/entries_file.h"
#include "library/invariants.h"
#include "library/library.h"
#include "library/library_file.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

int Bib(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return BefehlBibliothek(args, aus, fehler);
}

std::unique_ptr<Bibliothek> Lade(const std::string& pfad) {
    auto bib = std::make_unique<Bibliothek>();
    SammelReporter m;
    EXPECT_EQ(LadeBibliothek(pfad, nullptr, bib->BibSegmente, m), fcKein) << pfad;
    return bib;
}

// The library's valued moves for a position, mapped onto it: (stones after the move,
// kind, half-moves, points) in stone order.
using Antwort = std::vector<std::tuple<Bitboard, Bitboard, int, int32_t, double>>;
Antwort Frage(const Bibliothek& bib, const TZug& position) {
    BibSuchOptionen ohneSchranke;
    ohneSchranke.CBBibDenkTiefe = false;
    auto mem = std::make_unique<TStep>();
    Antwort a;
    if (!bib.GenMemStep(*mem, position, ohneSchranke)) return a;
    for (int t = 1; t <= mem->ZuegeAnzahl; ++t) {
        const TZug& z = mem->Zuege[t];
        a.emplace_back(z.BrettNachZug.SteineZiehend, z.BrettNachZug.SteineStehend,
                       int(z.Wertung.ZugResGesamt), z.Wertung.ResultInXZuegen,
                       z.Wertung.PunktWertGes);
    }
    std::sort(a.begin(), a.end());
    return a;
}

// Both libraries are sound and answer every calculated position of the reference with
// the same valued moves (entry order and which twin is canonical may differ).
void ErwarteGleicheAntworten(const std::string& referenz, const std::string& probe) {
    auto a = Lade(referenz);
    auto b = Lade(probe);
    EXPECT_EQ(PruefeBibInvarianten(b->BibSegmente), "");
    int verglichen = 0;
    for (int s = 0; s < kBibLetztesSegment; ++s) {
        EXPECT_EQ(a->BibSegmente[s].BibCnt(), b->BibSegmente[s].BibCnt()) << "Segment " << s;
        for (const TBibZug& e : a->BibSegmente[s].BibZuege) {
            if (e.rSC != TrSC::rC || !e.BibBerechnet) continue;
            const Antwort erwartet = Frage(*a, e.Zug);
            ASSERT_FALSE(erwartet.empty());
            EXPECT_EQ(Frage(*b, e.Zug), erwartet) << "Segment " << s;
            ++verglichen;
        }
    }
    EXPECT_GT(verglichen, 10);
}

class BibBau : public OrdnerTest {
  protected:
    Lauf Cli(std::vector<std::string> args) { return Starte(Bib, args); }
    // The reference: segments 0..2 built at depth 4.
    std::string Referenz() {
        const std::string p = Pfad("ref.bib");
        const Lauf l = Cli({"build", p, "--active", "0-2", "--depths", "4,4,4", "--seed", "7"});
        EXPECT_EQ(l.code, 0) << l.fehler;
        return p;
    }
};

TEST_F(BibBau, CalcAndImportOfShardsAnswerLikeABuild) {
    const std::string ref = Referenz();
    const std::string bib = Pfad("verteilt.bib");
    for (int s = 0; s <= 2; ++s) {
        ASSERT_EQ(Cli({"expand", bib, "--segment", std::to_string(s)}).code, 0);
        const std::vector<uint8_t> vorher = LeseBytes(bib);
        std::vector<std::string> einlesen = {"import", bib};
        for (int i = 0; i < 2; ++i) {
            const std::string teil = Pfad("teil" + std::to_string(i) + ".sbib");
            const Lauf l = Cli({"calc", bib, "--segment", std::to_string(s), "--depth", "4",
                                "--shard", std::to_string(i) + "/2", "--out", teil});
            ASSERT_EQ(l.code, 0) << l.fehler;
            einlesen.push_back(teil);
        }
        EXPECT_EQ(LeseBytes(bib), vorher); // calc never writes the library
        const Lauf l = Cli(einlesen);
        ASSERT_EQ(l.code, 0) << l.fehler;
    }
    ErwarteGleicheAntworten(ref, bib);
    EXPECT_EQ(Cli({"compare", ref, bib}).code, 0);
    // A library built less deep answers differently.
    const std::string flach = Pfad("flach.bib");
    ASSERT_EQ(Cli({"build", flach, "--active", "0-2", "--depths", "3,3,3", "--seed", "7"}).code, 0);
    const Lauf l = Cli({"compare", ref, flach});
    EXPECT_EQ(l.code, 1);
    EXPECT_NE(l.fehler.find("Die Bibliotheken antworten verschieden: Segment "), std::string::npos)
        << l.fehler;
}

TEST_F(BibBau, GnuParallelScriptWithTwoLocalShardsAnswersLikeABuild) {
    if (std::system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (Debian package parallel)";
    const std::string ref = Referenz();
    const std::string bib = Pfad("verteilt.bib");
    const std::string befehl = std::string("ORVANE_CLI=") + ORVANE_CLI_PFAD + " " + ORVANE_QUELLE +
                               "/tools/distributed_library_build.sh " + bib + " 0 2 4,4,4 2 >" +
                               Pfad("log") + " 2>&1";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    ErwarteGleicheAntworten(ref, bib);
}

// SIGINT acts as "Stop": the run ends with exit code 3 after the running search, the
// file holds what was stored, and running the command again continues there.
TEST_F(BibBau, InterruptedBuildKeepsItsPositionsAndContinues) {
    const std::string bib = Pfad("b.bib");
    const std::string log = Pfad("log");
    const std::string start = std::string(ORVANE_CLI_PFAD) + " library build " + bib +
                              " --active 0-1 --depths 8,16 >" + Pfad("aus") + " 2>" + log +
                              " & echo $! >" + Pfad("pid");
    ASSERT_EQ(std::system(start.c_str()), 0);
    // The first stored position prints its line; then the search of segment 1 runs long.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string text;
    while (text.find("gespeichert") == std::string::npos &&
           std::chrono::steady_clock::now() < ende) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const std::vector<uint8_t> b = LeseBytes(log);
        text.assign(b.begin(), b.end());
    }
    ASSERT_NE(text.find("gespeichert"), std::string::npos) << text;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string stopp = "kill -INT $(cat " + Pfad("pid") + "); while kill -0 $(cat " +
                              Pfad("pid") + ") 2>/dev/null; do sleep 0.05; done";
    ASSERT_EQ(std::system(stopp.c_str()), 0);
    const std::vector<uint8_t> a = LeseBytes(Pfad("aus"));
    EXPECT_EQ(std::string(a.begin(), a.end()),
              "Erstellung abgebrochen.\nEs wurde die Nullstellung berechnet.\n");

    auto gestoppt = Lade(bib);
    EXPECT_TRUE(gestoppt->BibSegmente[0].BibZuege[0].BibBerechnet);
    EXPECT_EQ(gestoppt->BibSegmente[0].BibZuege[0].BibDenkTiefe, 8);
    EXPECT_EQ(PruefeBibInvarianten(gestoppt->BibSegmente), "");

    // Continued at a smaller depth for segment 1: the start position is not calculated again.
    const Lauf weiter = Cli({"build", bib, "--depths", "8,3"});
    EXPECT_EQ(weiter.code, 0) << weiter.fehler;
    EXPECT_EQ(weiter.aus, "Erstellung abgeschlossen.\nEs wurden 4 Stellungen berechnet.\n");
    EXPECT_EQ(Cli({"build", bib}).aus, std::string(BibErstellung::kNichtsZuTun) + "\n");
}

// A stopped shard still leaves a valid entries file (here without records).
TEST_F(BibBau, InterruptedCalcLeavesAValidShard) {
    const std::string bib = Pfad("b.bib");
    ASSERT_EQ(Cli({"expand", bib, "--segment", "1"}).code, 0);
    const std::string teil = Pfad("t.sbib");
    const std::string pid = Pfad("pid");
    const std::string start = std::string(ORVANE_CLI_PFAD) + " library calc " + bib +
                              " --segment 1 --depth 16 --shard 0/1 --out " + teil + " >" +
                              Pfad("aus") + " 2>&1 & echo $! >" + pid;
    ASSERT_EQ(std::system(start.c_str()), 0);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(teil) && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(teil));
    const std::string stopp = "kill -INT $(cat " + pid + "); while kill -0 $(cat " + pid +
                              ") 2>/dev/null; do sleep 0.05; done";
    ASSERT_EQ(std::system(stopp.c_str()), 0);
    const std::vector<uint8_t> a = LeseBytes(Pfad("aus"));
    EXPECT_NE(std::string(a.begin(), a.end()).find("0 von 4 Stellungen berechnet"),
              std::string::npos);
    const std::vector<uint8_t> datei = LeseBytes(teil);
    Strom m(datei.begin(), datei.end());
    uint8_t code = fcKein;
    ASSERT_TRUE(Dekomprimiere(m, code));
    std::vector<SBibEintrag> saetze;
    EXPECT_TRUE(LeseSBibStrom(m, saetze, code));
    EXPECT_TRUE(saetze.empty());
}

TEST_F(BibBau, DamagedOrForeignEntriesFilesChangeNothing) {
    const std::string bib = Pfad("b.bib");
    ASSERT_EQ(Cli({"build", bib, "--active", "0", "--depths", "3"}).code, 0);
    const std::string teil = Pfad("t.sbib");
    ASSERT_EQ(Cli({"expand", bib, "--segment", "1"}).code, 0);
    ASSERT_EQ(
        Cli({"calc", bib, "--segment", "1", "--depth", "3", "--shard", "0/1", "--out", teil}).code,
        0);
    const std::vector<uint8_t> vorher = LeseBytes(bib);

    // Cut short: code 7 before anything is imported.
    std::vector<uint8_t> kurz = LeseBytes(teil);
    SchreibeBytes(Pfad("kurz.sbib"), std::vector<uint8_t>(kurz.begin(), kurz.end() - 1));
    Lauf l = Cli({"import", bib, Pfad("kurz.sbib")});
    EXPECT_EQ(l.code, 2);
    EXPECT_NE(l.fehler.find("Fehler beim Einlesen der SBib-Datei. "), std::string::npos);
    EXPECT_EQ(LeseBytes(bib), vorher);

    // A shard of another library: its records find no position and are skipped, with a
    // message that says so.
    const std::string fremd = Pfad("fremd.bib");
    ASSERT_EQ(Cli({"build", fremd, "--active", "0", "--depths", "2"}).code, 0);
    l = Cli({"import", fremd, teil});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_EQ(Lade(fremd)->BibSegmente[1].BibCnt(), 24);
    EXPECT_NE(l.fehler.find("4 Einträge übersprungen: die Bibliothek enthält ihre Stellungen "
                            "nicht"),
              std::string::npos)
        << l.fehler;
    EXPECT_NE(l.aus.find("0 übernommen"), std::string::npos) << l.aus;

    // A shard of another segment is skipped as a whole when the segment is named.
    l = Cli({"import", bib, "--segment", "2", teil});
    EXPECT_EQ(l.code, 0) << l.fehler;
    EXPECT_NE(l.fehler.find("4 Einträge übersprungen: ihre Stellungen gehören nicht zu Segment 2"),
              std::string::npos)
        << l.fehler;
    EXPECT_EQ(LeseBytes(bib), vorher);
    l = Cli({"import", bib, "--segment", "1", teil});
    EXPECT_NE(l.aus.find("4 übernommen"), std::string::npos) << l.aus;
    EXPECT_EQ(l.fehler, "");

    l = Cli({"import", bib, Pfad("fehlt.sbib")});
    EXPECT_EQ(l.code, 2);
    EXPECT_NE(l.fehler.find("Laden"), std::string::npos);
}

// A file size limit lets no write succeed, even for root: expand and import say so and
// leave the library as it was (the write replaces the file only when it is complete).
TEST_F(BibBau, ExpandAndImportThatCannotWriteLeaveTheLibrary) {
    const std::string bib = Pfad("b.bib");
    ASSERT_EQ(Cli({"build", bib, "--active", "0", "--depths", "3"}).code, 0);
    ASSERT_EQ(Cli({"expand", bib, "--segment", "1"}).code, 0);
    const std::string teil = Pfad("t.sbib");
    ASSERT_EQ(
        Cli({"calc", bib, "--segment", "1", "--depth", "3", "--shard", "0/1", "--out", teil}).code,
        0);
    const std::vector<uint8_t> vorher = LeseBytes(bib);
    ASSERT_GT(vorher.size(), 2048u);
    for (const std::string& befehl :
         {"expand " + bib + " --segment 2", "import " + bib + " " + teil}) {
        const std::string zeile = "ulimit -f 1; trap '' XFSZ; " + std::string(ORVANE_CLI_PFAD) +
                                  " library " + befehl + " >" + Pfad("aus") + " 2>&1";
        const int rc = std::system(("sh -c \"" + zeile + "\"").c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 2) << befehl << ": " << rc;
        const std::vector<uint8_t> a = LeseBytes(Pfad("aus"));
        EXPECT_NE(std::string(a.begin(), a.end()).find("Schreiben der Bibliothek nicht möglich"),
                  std::string::npos)
            << befehl << ": " << std::string(a.begin(), a.end());
        EXPECT_EQ(LeseBytes(bib), vorher) << befehl;
    }
}

TEST_F(BibBau, ALibraryThatCannotBeWrittenIsReportedAfterTheRun) {
    const Lauf l = Cli({"build", Pfad("fehlt/b.bib"), "--active", "0", "--depths", "2"});
    EXPECT_EQ(l.code, 2);
    EXPECT_NE(l.fehler.find("Stellen Sie Schreibrechte auf den Ordner"), std::string::npos);
    EXPECT_NE(l.fehler.find("Schreiben der Bibliothek nicht möglich"), std::string::npos);
}

TEST_F(BibBau, BadOptionsAreUsageErrors) {
    const std::string bib = Pfad("b.bib");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"build", bib, "--active", "0-18"},
             {"build", bib, "--depths", "13,1"},
             {"calc", bib, "--segment", "1", "--shard", "2/2", "--out", Pfad("x.sbib")},
             {"expand", bib},
         }) {
        const Lauf l = Cli(args);
        EXPECT_EQ(l.code, 2) << args[0] << " " << l.fehler;
    }
    EXPECT_FALSE(std::filesystem::exists(bib));
}

} // namespace
} // namespace orvane::cli::test
