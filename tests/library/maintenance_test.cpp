// The library page's maintenance without a window: "inaktive Züge löschen" with 0-9, all
// and no segments active; "vollständig löschen"; restoring the installation library with
// the backup missing, damaged and present; merging into an empty library, into a library
// that holds the positions, and from damaged files.
#include <gtest/gtest.h>

#include <fstream>

#include "library/check.h"
#include "library/file_io.h"
#include "library/invariants.h"
#include "library/maintenance.h"
#include "library/stream_header.h"
#include "tests/library/program_library.h"

namespace orvane {
namespace {

using namespace testbib;

// Entries count as equal by the board after the move, child range, depth, flags and role. The
// evaluation and the rest of the move record are not compared.
bool GleicheEintraege(const std::vector<TBibZug>& a, const std::vector<TBibZug>& b) {
    auto gleich = [](const TBibZug& x, const TBibZug& y) {
        return x.Zug.BrettNachZug == y.Zug.BrettNachZug && x.BibVon == y.BibVon &&
               x.BibBis == y.BibBis && x.BibDenkTiefe == y.BibDenkTiefe &&
               x.BibZuBerechnen == y.BibZuBerechnen && x.BibBerechnet == y.BibBerechnet &&
               x.Frei == y.Frei && x.rSC == y.rSC;
    };
    // The sizes are compared first because std::equal with one end iterator reads as many elements
    // from b as a holds and would run past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), gleich);
}

// Builds page settings with segments 0 to bis active, each at its default depth. With bis = 9,
// segments 0 to 9 are active; with bis = -1 the condition s <= bis never holds and none is.
BibSeitenEinstellungen AktivBis(int bis) {
    BibSeitenEinstellungen e;
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        e.Aktiv[std::size_t(s)] = s <= bis;
        e.Tiefe[std::size_t(s)] = BibStandardTiefe[std::size_t(s)];
    }
    return e;
}

// The grown library is built once for the suite and shared. Tests reach it through a const
// reference and copy its segments before changing anything, so their order does not matter.
class Bereinigen : public ::testing::Test {
  protected:
    // release() hands ownership to the raw static pointer; the delete in TearDownTestSuite is its
    // counterpart.
    static void SetUpTestSuite() { vorlage_ = ProgrammBibliothek(12, 1).release(); }
    static void TearDownTestSuite() { delete vorlage_; }
    static const Bibliothek& Vorlage() { return *vorlage_; }
    static Bibliothek* vorlage_;
};
Bibliothek* Bereinigen::vorlage_ = nullptr;

// A precondition for the deletion tests: without entries in segments 10 to 12, finding the later
// segments emptied would prove nothing.
TEST_F(Bereinigen, TheLibraryReachesSegmentTwelve) {
    for (int s = 0; s <= 12; ++s)
        EXPECT_GT(Vorlage().BibSegmente[std::size_t(s)].BibCnt(), 0) << s;
    EXPECT_EQ(PruefeBibInvarianten(Vorlage().BibSegmente), "");
}

// Segment 10 is inactive but holds the children of segment 9, which stays active. It is therefore
// thinned out rather than emptied, while segments 11 to 18 lose all their entries.
TEST_F(Bereinigen, ZeroToNineActiveKeepsTheComputersMovesOfSegmentTen) {
    Bibliothek bib;
    bib.BibSegmente = Vorlage().BibSegmente;
    InaktiveZuegeLoeschen(bib, AktivBis(9));
    const TBibSegmente& vor = Vorlage().BibSegmente;
    const TBibSegmente& nach = bib.BibSegmente;

    EXPECT_TRUE(bib.BibGeaendert);
    // The comparison stops at 8 because segment 9 does change: its rS entries lose their children,
    // as checked further down.
    for (int s = 0; s <= 8; ++s)
        EXPECT_TRUE(GleicheEintraege(nach[std::size_t(s)].BibZuege, vor[std::size_t(s)].BibZuege))
            << s;
    for (int s = 11; s <= 18; ++s)
        EXPECT_EQ(nach[std::size_t(s)].BibCnt(), 0) << s;
    for (int s = 0; s <= 18; ++s)
        EXPECT_EQ(nach[std::size_t(s)].BibAktiv, s <= 9) << s;

    // Segment 10: the rS and r0 children of segment 9's rC entries, in their order.
    std::vector<TBrett> erwartet;
    // The expected list comes from the state before the deletion: drop the rC entries and keep the
    // rest in order. Roles rC, rS, r0, rC would leave the second and third boards.
    for (const TBibZug& e : vor[10].BibZuege)
        if (e.rSC != TrSC::rC) erwartet.push_back(e.Zug.BrettNachZug);
    ASSERT_FALSE(erwartet.empty());
    // The sizes must match before the loop indexes both lists with the same j.
    ASSERT_EQ(nach[10].BibZuege.size(), erwartet.size());
    for (std::size_t j = 0; j < erwartet.size(); ++j)
        EXPECT_EQ(nach[10].BibZuege[j].Zug.BrettNachZug, erwartet[j]);

    // Segment 9: rS entries uncalculated; the rC entries answer with the same moves.
    int beantwortet = 0;
    // The same j addresses an entry in both libraries, which relies on segment 9 keeping its
    // entries in their old order.
    for (std::size_t j = 0; j < nach[9].BibZuege.size(); ++j) {
        const TBibZug& e = nach[9].BibZuege[j];
        if (e.rSC == TrSC::rS) {
            EXPECT_FALSE(e.BibBerechnet);
            EXPECT_EQ(e.BibVon, -1);
            EXPECT_EQ(e.BibBis, -1);
        }
        // Uncalculated entries have no children to compare, and the rS entries were dealt with
        // above.
        if (e.rSC != TrSC::rC || !e.BibBerechnet) continue;
        auto vorher = std::make_unique<TStep>(), jetzt = std::make_unique<TStep>();
        ASSERT_TRUE(FuelleStep(vor, 9, int(j), *vorher));
        ASSERT_TRUE(bib.FuelleStep(9, int(j), *jetzt));
        // Child indices may differ from before, because entries removed from segment 10 move the
        // later ones down. So the moves reached through the ranges are compared, not BibVon and
        // BibBis.
        ASSERT_EQ(jetzt->ZuegeAnzahl, vorher->ZuegeAnzahl);
        for (int t = 1; t <= jetzt->ZuegeAnzahl; ++t)
            EXPECT_EQ(jetzt->Zuege[t].BrettNachZug, vorher->Zuege[t].BrettNachZug);
        // With Denkzeit off, the lookup measures the entry's depth against SpielTiefe. The low
        // value 2 keeps that gate from turning down entries calculated to a small depth.
        BibSuchOptionen o;
        o.Denkzeit = false;
        o.SpielTiefe = 2;
        EXPECT_TRUE(bib.GenMemStep(*jetzt, e.Zug, o));
        ++beantwortet;
    }
    // Guards against a loop that skipped every entry and so checked nothing.
    EXPECT_GT(beantwortet, 0);
    // What remains is a sound library.
    EXPECT_EQ(PruefeBibInvarianten(nach), "");
    EXPECT_EQ(PruefeBibliothek(bib.BibSegmente, nullptr).Meldung, "Check ok");
}

TEST_F(Bereinigen, AllOrNoSegmentsActive) {
    struct Fall {
        const char* name;
        int aktivBis;
    };
    // The two extremes: 17 leaves the entries of all segments as they were, -1 empties even
    // segment 0 with its start entries.
    for (const Fall& f : {Fall{"all active", 17}, Fall{"none active", -1}}) {
        SCOPED_TRACE(f.name);
        Bibliothek bib;
        bib.BibSegmente = Vorlage().BibSegmente;
        // Segment 18 is switched on beforehand so that the check below sees it switched off: 18 <=
        // aktivBis is false in both cases.
        bib.BibSegmente[18].BibAktiv = true;
        BibSeitenEinstellungen e = AktivBis(f.aktivBis);
        // This depth must arrive in segment 4 in both cases, even when the segment itself is
        // emptied.
        e.Tiefe[4] = 15;
        InaktiveZuegeLoeschen(bib, e);
        for (int s = 0; s <= 18; ++s) {
            const TBibSegm& seg = bib.BibSegmente[std::size_t(s)];
            if (f.aktivBis == 17)
                EXPECT_TRUE(
                    GleicheEintraege(seg.BibZuege, Vorlage().BibSegmente[std::size_t(s)].BibZuege))
                    << s;
            else
                EXPECT_EQ(seg.BibCnt(), 0) << s;
            EXPECT_EQ(seg.BibAktiv, s <= f.aktivBis) << s;
        }
        EXPECT_EQ(bib.BibSegmente[4].BibTiefe, 15);
        EXPECT_TRUE(bib.BibGeaendert);
    }
}

TEST(VollstaendigLoeschen, EmptiesEverySegmentAtItsDefaultDepth) {
    auto bib = ProgrammBibliothek(3, 1);
    // Segment 2 gets its own flag and depth first, so that the loop below also tests the reset of
    // the settings and not just the removal of entries.
    bib->BibSegmente[2].BibAktiv = true;
    bib->BibSegmente[2].BibTiefe = 4;
    BibVollstaendigLoeschen(*bib);
    for (int s = 0; s <= 18; ++s) {
        EXPECT_EQ(bib->BibSegmente[std::size_t(s)].BibCnt(), 0);
        EXPECT_FALSE(bib->BibSegmente[std::size_t(s)].BibAktiv);
        EXPECT_EQ(bib->BibSegmente[std::size_t(s)].BibTiefe, BibStandardTiefe[std::size_t(s)]);
    }
    EXPECT_TRUE(bib->BibGeaendert);
}

// The page as the file operations see it: what they put on it.
struct Seite : BibAnzeige {
    void SegmentEinstellungenZeigen(const TBibSegmente& s) override {
        einstellungen = BibSeitenEinstellungen::Aus(s);
        ++gezeigt;
    }
    void AktualisiereBibGrid() override { ++aktualisiert; }
    BibSeitenEinstellungen einstellungen;
    int gezeigt = 0, aktualisiert = 0;
};

// A file that cannot be loaded gives an empty stream instead of an error, so it shows up as a
// mismatch against known contents.
Strom Lese(const std::string& pfad) {
    return LadeDatei(pfad, 1 << 30).value_or(Strom{});
}

using Wiederherstellen = TestOrdner;

TEST_F(Wiederherstellen, MissingDamagedAndPresentBackup) {
    auto sicherung = ProgrammBibliothek(2, 1);
    sicherung->BibSegmente[1].BibAktiv = true;
    StummerReporter still;
    const std::string bib2 = Pfad("Bibliothek2.bib");
    const std::string sich2 = Pfad("Sicherung2.bib");

    struct Fall {
        const char* name;
        Strom sicherungsDatei; // empty: no file
        std::string meldung;   // last message; empty: restored
    };
    ASSERT_TRUE(SpeichereBibliothek(sich2, sicherung->BibSegmente, still));
    // The raw bytes of a properly saved library serve as the good backup, as the base of the
    // damaged one and as the expected content of Bibliothek2.bib.
    const Strom gut = Lese(sich2);
    Strom kaputt = gut;
    kaputt.push_back(0);
    const Fall faelle[] = {
        {"missing",
         {},
         "Sicherung.bib nicht im Programmverzeichnis enthalten. Wiederherstellung nicht möglich!"},
        {"damaged", kaputt,
         "Fehler beim Lesen der Sicherungsbibliothek. Wiederherstellung nicht möglich! Size"},
        {"present", gut, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears what the previous case left. In the first case it removes the backup saved above,
        // so that the file really is missing.
        std::filesystem::remove(sich2);
        if (!f.sicherungsDatei.empty()) {
            std::ofstream(sich2, std::ios::binary)
                .write(reinterpret_cast<const char*>(f.sicherungsDatei.data()),
                       std::streamsize(f.sicherungsDatei.size()));
        }
        Bibliothek bib;
        bib.StartEintraegeAnlegen();
        // Set beforehand so that both outcomes can be told apart: a successful restore clears the
        // flag, a failed one leaves it set.
        bib.BibGeaendert = true;
        ASSERT_TRUE(SpeichereBibliothek(bib2, bib.BibSegmente, still));
        const Strom vorher = Lese(bib2);
        SammelReporter r;
        Seite seite;
        const bool ok = SicherungWiederherstellen(bib, sich2, bib2, r, &seite);
        EXPECT_EQ(ok, f.meldung.empty());
        if (f.meldung.empty()) {
            EXPECT_TRUE(r.meldungen.empty());
            // Comparing the serialised forms covers whatever a library file stores, in one step.
            EXPECT_EQ(SchreibeBibStrom(bib.BibSegmente), SchreibeBibStrom(sicherung->BibSegmente));
            EXPECT_EQ(Lese(bib2), gut) << "Bibliothek2.bib is the backup now";
            EXPECT_FALSE(bib.BibGeaendert);
            EXPECT_TRUE(seite.einstellungen.Aktiv[1]);
        } else {
            ASSERT_FALSE(r.meldungen.empty());
            // Only the last message is fixed; others may come before it.
            EXPECT_EQ(r.meldungen.back(), f.meldung);
            // Two entries in segment 0 and none in segment 1 are what StartEintraegeAnlegen
            // created, so the failed restore left the library in memory alone.
            EXPECT_EQ(bib.BibSegmente[0].BibCnt(), 2);
            EXPECT_EQ(bib.BibSegmente[1].BibCnt(), 0);
            EXPECT_EQ(Lese(bib2), vorher);
            EXPECT_TRUE(bib.BibGeaendert);
        }
    }
}

using Fusion = TestOrdner;

TEST_F(Fusion, IntoAnEmptyLibraryOnlyTheSettingsReachThePage) {
    auto quelle = ProgrammBibliothek(4, 2);
    quelle->BibSegmente[3].BibAktiv = true;
    quelle->BibSegmente[3].BibTiefe = 7;
    StummerReporter still;
    ASSERT_TRUE(SpeichereBibliothek(Pfad("q.bib"), quelle->BibSegmente, still));

    Bibliothek bib;
    // The stream of the still empty library is the reference: the merge must neither add entries
    // nor carry the source's settings into the segments.
    const Strom vorher = SchreibeBibStrom(bib.BibSegmente);
    SammelReporter r;
    Seite seite;
    EXPECT_EQ(FusioniereBibliothek(bib, Pfad("q.bib"), r, &seite), FusionsErgebnis::Fusioniert);
    EXPECT_TRUE(r.meldungen.empty());
    EXPECT_EQ(SchreibeBibStrom(bib.BibSegmente), vorher);
    EXPECT_FALSE(bib.BibGeaendert);
    EXPECT_EQ(seite.gezeigt, 1);
    EXPECT_TRUE(seite.einstellungen.Aktiv[3]);
    EXPECT_EQ(seite.einstellungen.Tiefe[3], 7);
    EXPECT_GT(seite.aktualisiert, 0);
    // The source is read into FusSegmente, which must be empty again after the merge.
    for (const TBibSegm& s : bib.FusSegmente)
        EXPECT_EQ(s.BibCnt(), 0);
}

TEST_F(Fusion, PositionsTheLibraryHoldsReceiveTheResultsSegmentBySegment) {
    // The source is the library grown further; the target only has its start entries.
    // The merge calculates the start entry, whose new rS children are not expanded in
    // the target, so only the computer's first move arrives.
    auto quelle = ProgrammBibliothek(3, 1);
    StummerReporter still;
    ASSERT_TRUE(SpeichereBibliothek(Pfad("q.bib"), quelle->BibSegmente, still));
    Bibliothek bib;
    bib.StartEintraegeAnlegen();
    SammelReporter r;
    // No page is passed here, so the merge has to work without one.
    EXPECT_EQ(FusioniereBibliothek(bib, Pfad("q.bib"), r), FusionsErgebnis::Fusioniert);
    EXPECT_TRUE(bib.BibGeaendert);
    const TBibZug& start = bib.BibSegmente[0].BibZuege[0];
    // Must hold before the step is filled, since the moves are read from the start entry's
    // children.
    ASSERT_TRUE(start.BibBerechnet);
    auto erwartet = std::make_unique<TStep>(), bekommen = std::make_unique<TStep>();
    ASSERT_TRUE(FuelleStep(quelle->BibSegmente, 0, 0, *erwartet));
    ASSERT_TRUE(bib.FuelleStep(0, 0, *bekommen));
    ASSERT_EQ(bekommen->ZuegeAnzahl, erwartet->ZuegeAnzahl);
    for (int t = 1; t <= erwartet->ZuegeAnzahl; ++t)
        EXPECT_EQ(bekommen->Zuege[t].BrettNachZug, erwartet->Zuege[t].BrettNachZug);
    EXPECT_EQ(bib.BibSegmente[2].BibCnt(), 0);
    EXPECT_EQ(PruefeBibInvarianten(bib.BibSegmente), "");
}

TEST_F(Fusion, DamagedSourcesChangeNothing) {
    auto quelle = ProgrammBibliothek(3, 1);
    StummerReporter still;
    ASSERT_TRUE(SpeichereBibliothek(Pfad("gut.bib"), quelle->BibSegmente, still));
    const Strom gut = Lese(Pfad("gut.bib"));
    Strom angehaengt = gut;
    angehaengt.push_back(1);
    // The lambda damages a copy, so quelle stays intact. The result is written as a regular stream
    // whose fault lies in the content, not in the length.
    Strom bereich = SchreibeBibStrom([&] {
        TBibSegmente s = quelle->BibSegmente;
        // The last valid child index is BibCnt() - 1. With 3 entries in segment 1 that is 2, and
        // BibBis becomes 8.
        s[0].BibZuege[0].BibBis = s[1].BibCnt() + 5; // children beyond segment 1
        return s;
    }());

    struct Fall {
        const char* name;
        Strom datei; // empty: no file
        std::string meldung;
    };
    const std::string kopf = "Fehler beim Öffnen der Fusions-Bibliotheksdatei. ";
    const Fall faelle[] = {
        {"missing", {}, kopf + "Laden"},
        {"too short", Strom(gut.begin(), gut.begin() + 12), kopf + "NoVorspann"},
        {"byte appended", angehaengt, kopf + "Size"},
        {"child range beyond the next segment", bereich,
         kopf + "Bibliotheksdatei beschädigt - Segment 0, Eintrag 0: Kindbereich ungültig"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(Pfad("q.bib"));
        if (!f.datei.empty())
            std::ofstream(Pfad("q.bib"), std::ios::binary)
                .write(reinterpret_cast<const char*>(f.datei.data()),
                       std::streamsize(f.datei.size()));
        // The target already holds entries, so a partial merge would show in the comparison of the
        // streams.
        auto bib = ProgrammBibliothek(1, 1);
        const Strom vorher = SchreibeBibStrom(bib->BibSegmente);
        SammelReporter r;
        Seite seite;
        EXPECT_EQ(FusioniereBibliothek(*bib, Pfad("q.bib"), r, &seite),
                  FusionsErgebnis::NichtGelesen);
        ASSERT_FALSE(r.meldungen.empty());
        EXPECT_EQ(r.meldungen.back(), f.meldung);
        EXPECT_EQ(SchreibeBibStrom(bib->BibSegmente), vorher);
        EXPECT_FALSE(bib->BibGeaendert);
        // The settings may be shown only once the source has been read and accepted, so a rejected
        // file must not cause a single call.
        EXPECT_EQ(seite.gezeigt, 0) << "the page keeps its settings";
        for (const TBibSegm& s : bib->FusSegmente)
            EXPECT_EQ(s.BibCnt(), 0);
    }
}

} // namespace
} // namespace orvane
