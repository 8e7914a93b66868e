// "library check/merge/prune" and "library show --active/--depths" against the library
// functions the page calls: the files they write hold what the operations give, damaged
// input changes nothing, and the figures follow the settings given.
#include <memory>

#include "cli/commands.h"
#include "core/reporter.h"
#include "library/check.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/maintenance.h"
#include "library/page_figures.h"
#include "tests/cli/cli_test_support.h"
#include "tests/library/program_library.h"

namespace orvane::cli::test {
namespace {

// Keeps a grown library both in memory and as quelle.bib. The tests run a command on the file,
// apply the library function to a copy in memory and compare the two results.
class BibWartung : public OrdnerTest {
  protected:
    BibWartung() {
        quelle = testbib::ProgrammBibliothek(12, 1);
        // Differs from the segment's default depth, so a command that ignored the depths stored in
        // the file would give another result.
        quelle->BibSegmente[3].BibTiefe = 9;
        Speichere(*quelle, "quelle.bib");
    }
    // ASSERT_TRUE leaves only this helper, not the calling test, which is still marked as failed.
    void Speichere(const Bibliothek& b, const std::string& name) {
        StummerReporter still;
        ASSERT_TRUE(SpeichereBibliothek(Pfad(name), b.BibSegmente, still));
    }
    // The library stream of a file, as the program reads it.
    Strom Inhalt(const std::string& name) {
        auto b = std::make_unique<Bibliothek>();
        SammelReporter r;
        EXPECT_EQ(LadeBibliothek(Pfad(name), nullptr, b->BibSegmente, r), fcKein);
        return SchreibeBibStrom(b->BibSegmente);
    }
    // One extra byte makes the real size differ from the recorded one, so the file is refused with
    // Size (Code 4) before its entries matter.
    void Beschaedigt(const std::string& name) {
        std::vector<uint8_t> b = LeseBytes(Pfad("quelle.bib"));
        b.push_back(0);
        SchreibeBytes(Pfad(name), b);
    }
    // The counterpart of quelle.bib in memory. Tests copy its segments before changing them, so
    // that it keeps matching the file.
    std::unique_ptr<Bibliothek> quelle;
};

TEST_F(BibWartung, CheckPassesAGrownLibraryAndNamesTheEntryOfADamagedOne) {
    const Lauf ok = Starte(BefehlBibliothek, {"check", Pfad("quelle.bib")});
    EXPECT_EQ(ok.code, 0) << ok.fehler;
    EXPECT_EQ(ok.aus, "Check ok\n");

    Bibliothek b;
    b.BibSegmente = quelle->BibSegmente;
    int j = 0;
    // Looks for the first calculated entry with the computer's role, since such an entry has a
    // successor range to damage. The search relies on the grown library having one in segment 2.
    while (!(b.BibSegmente[2].BibZuege[std::size_t(j)].BibBerechnet &&
             b.BibSegmente[2].BibZuege[std::size_t(j)].rSC == TrSC::rC))
        ++j;
    // Shortens the successor range by one, so it no longer agrees with the number of moves. The
    // file is saved normally afterwards and loads without complaint: check reports the
    // contradiction with exit code 1, whereas a file it cannot read gives 2.
    --b.BibSegmente[2].BibZuege[std::size_t(j)].BibBis;
    Speichere(b, "geschnitten.bib");
    const Lauf f = Starte(BefehlBibliothek, {"check", Pfad("geschnitten.bib")});
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(f.aus, "Fehlercheck BibBis-BibVon <> ZuegeAnzahl (Segment 2, Eintrag " +
                         std::to_string(j) + ")\n");

    Beschaedigt("kaputt.bib");
    const Lauf k = Starte(BefehlBibliothek, {"check", Pfad("kaputt.bib")});
    EXPECT_EQ(k.code, 2);
    EXPECT_NE(k.fehler.find("kann nicht gelesen werden: Size (Code 4)"), std::string::npos)
        << k.fehler;
}

TEST_F(BibWartung, MergeWritesWhatTheMergeGives) {
    Bibliothek ziel;
    ziel.StartEintraegeAnlegen();
    Speichere(ziel, "ziel.bib");
    // The raw bytes, not the content, are kept, so that even rewriting the target with the same
    // library in another form would be noticed.
    const std::vector<uint8_t> zielDatei = LeseBytes(Pfad("ziel.bib"));

    const Lauf l = Starte(BefehlBibliothek, {"merge", Pfad("ziel.bib"), Pfad("quelle.bib"), "--out",
                                             Pfad("aus.bib")});
    ASSERT_EQ(l.code, 0) << l.fehler;
    StummerReporter still;
    // Performs the same merge in memory. From here on ziel holds the expected result, while
    // ziel.bib still has the start entries only.
    ASSERT_EQ(FusioniereBibliothek(ziel, Pfad("quelle.bib"), still), FusionsErgebnis::Fusioniert);
    EXPECT_EQ(Inhalt("aus.bib"), SchreibeBibStrom(ziel.BibSegmente));
    EXPECT_EQ(LeseBytes(Pfad("ziel.bib")), zielDatei) << "--out leaves the target alone";

    // Without --out the target is replaced; into an empty library nothing arrives.
    Speichere(Bibliothek(), "leer.bib");
    // Read before the merge, because the command below replaces leer.bib.
    const Strom leer = Inhalt("leer.bib");
    ASSERT_EQ(Starte(BefehlBibliothek, {"merge", Pfad("leer.bib"), Pfad("quelle.bib")}).code, 0);
    EXPECT_EQ(Inhalt("leer.bib"), leer);

    Beschaedigt("kaputt.bib");
    // There is no --out here, so ziel.bib itself would be replaced if the command wrote anything
    // after failing to read the source.
    const Lauf k = Starte(BefehlBibliothek, {"merge", Pfad("ziel.bib"), Pfad("kaputt.bib")});
    EXPECT_EQ(k.code, 2);
    EXPECT_NE(k.fehler.find("Fehler beim Öffnen der Fusions-Bibliotheksdatei. Size"),
              std::string::npos)
        << k.fehler;
    EXPECT_EQ(LeseBytes(Pfad("ziel.bib")), zielDatei);
}

TEST_F(BibWartung, PruneWritesWhatInactiveMovesDeletionGives) {
    struct Fall {
        std::vector<std::string> optionen;
        // The last active segment, counted from 0; -1 means that none is active.
        int aktivBis;
        int tiefe3; // the file's depths are the defaults except segment 3's 9
    };
    // The long list gives one depth for each of the segments 0 to 17. Apart from the 16 for
    // segment 3 it repeats the defaults, since the expected settings below change no other depth.
    const Fall faelle[] = {
        {{"--active", "0-9"}, 9, 9},
        {{"--active", "all", "--depths", "3=14"}, 17, 14},
        {{"--active", "none"}, -1, 9},
        {{"--active", "0,1,2-4", "--depths",
          "13,13,12,16,12,12,12,11,11,11,11,11,11,11,11,11,11,11"},
         4,
         16},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.optionen[1]);
        std::vector<std::string> args = {"prune", Pfad("quelle.bib"), "--out", Pfad("aus.bib")};
        args.insert(args.end(), f.optionen.begin(), f.optionen.end());
        const Lauf l = Starte(BefehlBibliothek, args);
        ASSERT_EQ(l.code, 0) << l.fehler;
        // A fresh copy for each case, because the deletion changes the library it is given.
        Bibliothek b;
        b.BibSegmente = quelle->BibSegmente;
        // Starts from the settings stored in the file, as the command does for depths it is not
        // given; then the case's own values are put on top. With aktivBis 4, for example, segments
        // 0 to 4 become active and the others inactive.
        BibSeitenEinstellungen e = BibSeitenEinstellungen::Aus(b.BibSegmente);
        for (int s = 0; s < kBibSpaltenAnzahl; ++s)
            e.Aktiv[std::size_t(s)] = s <= f.aktivBis;
        e.Tiefe[3] = f.tiefe3;
        InaktiveZuegeLoeschen(b, e);
        EXPECT_EQ(Inhalt("aus.bib"), SchreibeBibStrom(b.BibSegmente));
    }

    const std::vector<uint8_t> vorher = LeseBytes(Pfad("quelle.bib"));
    // Refused are, in order: no --active, a segment beyond 17, a range running backwards, a depth
    // of 17, and a list with too few depths. Without --out a run that went through would overwrite
    // quelle.bib, which the comparison at the end would show.
    for (const std::vector<std::string>& falsch : {std::vector<std::string>{},
                                                   {"--active", "0-18"},
                                                   {"--active", "5-2"},
                                                   {"--active", "0-9", "--depths", "1=17"},
                                                   {"--active", "0-9", "--depths", "12,12"}}) {
        std::vector<std::string> args = {"prune", Pfad("quelle.bib")};
        args.insert(args.end(), falsch.begin(), falsch.end());
        const Lauf l = Starte(BefehlBibliothek, args);
        EXPECT_EQ(l.code, 2) << l.aus;
        EXPECT_NE(l.fehler.find("Fehler: "), std::string::npos);
    }
    Beschaedigt("kaputt.bib");
    const std::vector<uint8_t> kaputt = LeseBytes(Pfad("kaputt.bib"));
    EXPECT_EQ(Starte(BefehlBibliothek, {"prune", Pfad("kaputt.bib"), "--active", "0-3"}).code, 2);
    EXPECT_EQ(LeseBytes(Pfad("kaputt.bib")), kaputt);
    EXPECT_EQ(LeseBytes(Pfad("quelle.bib")), vorher);
}

// An entry calculated at depth 11 in segment 1: open while the segment is active and asks
// for 12, calculated otherwise; "show" counts with the settings it is given.
TEST_F(BibWartung, ShowCountsWithTheGivenSettings) {
    Bibliothek b;
    TBibZug e{};
    e.BibZuBerechnen = true;
    e.BibBerechnet = true;
    e.BibDenkTiefe = 11;
    e.rSC = TrSC::rC;
    e.Zug.BrettNachZug.GesetzteSteineZiehend = 1;
    // A single entry keeps the figures unambiguous: the other segments are empty, so the row
    // values searched for below can come from segment 1 alone.
    b.BibSegmente[1].BibZuege.push_back(e);
    b.BibSegmente[1].BibAktiv = true;
    b.BibSegmente[1].BibTiefe = 11;
    Speichere(b, "b.bib");

    struct Fall {
        std::vector<std::string> optionen;
        bool aktiv;
        int tiefe;
        int offen;
    };
    // The first case shows that the file's own settings apply when no option is given. In the
    // third the same minimum of 12 leaves nothing open, because the segment is switched off.
    const Fall faelle[] = {
        {{}, true, 11, 0},
        {{"--depths", "1=12"}, true, 12, 1},
        {{"--active", "none", "--depths", "1=12"}, false, 12, 0},
        {{"--active", "0-1", "--depths", "0-17=12"}, true, 12, 1},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> args = {"show", Pfad("b.bib"), "--json"};
        args.insert(args.end(), f.optionen.begin(), f.optionen.end());
        const Lauf l = Starte(BefehlBibliothek, args);
        ASSERT_EQ(l.code, 0) << l.fehler;
        // The first three rows are one entry, no S and one C, S standing first because the segment
        // is odd. The text stops before the memory figure, which is not compared.
        const std::string seg1 =
            "{\"segment\": 1, \"aktiv\": " + std::string(f.aktiv ? "true" : "false") +
            ", \"tiefe\": " + std::to_string(f.tiefe) + ", \"count\": 1, \"rows\": [1, 0, 1, ";
        EXPECT_NE(l.aus.find(seg1), std::string::npos) << l.aus;
        // Rows 4 to 6 and 18 (depth 11) of segment 1.
        const std::string zeilen = ", 1, " + std::to_string(f.offen) + ", " +
                                   std::to_string(1 - f.offen) +
                                   ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,";
        // With a minimum of 12 and the segment active, the text is ", 1, 1, 0", then eleven zeros
        // for the depths 0 to 10, then the 1 for depth 11. The depth row stays 1 in every case;
        // only the split between open and calculated moves.
        EXPECT_NE(l.aus.find(zeilen), std::string::npos) << l.aus;
    }
}

} // namespace
} // namespace orvane::cli::test
