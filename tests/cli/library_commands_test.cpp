// "library show/lookup/pack/unpack" on small libraries built with the library API: the
// page's figures per segment, the library's answer for a position and why it declines,
// conversions that give back the same bytes, and damaged files refused with their code.
#include <cstring>
#include <memory>
#include <regex>
#include <set>

#include "core/bytes.h"
#include "core/reporter.h"
#include "engine/engine.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "library/compression.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/page_figures.h"
#include "tests/cli/cli_test_support.h"

namespace orvane::cli::test {
namespace {

// A library whose start entry (computer plays White) is calculated at depth 12 from a
// real search, with segment 0 active at its default minimum depth 13, and an
// uncalculated root for the position after White's d1 with Black as the computer.
class BibBefehle : public OrdnerTest {
  protected:
    // Builds the library, bib.bib and both byte forms afresh for each test. ASSERT_ macros return
    // from the function and so cannot be used in a constructor, which is why the save is checked
    // with EXPECT_TRUE.
    BibBefehle() {
        StummerReporter still;
        auto engine = std::make_unique<Engine>(still);
        engine->StepRoutine(2, TZug{}, 1, TFarbe::clWeiss, false, false, false);
        ply = std::make_unique<TStep>(engine->ErgebnisStep);
        // Overwrites the depth the search recorded, and the tests hang on this value: 12 satisfies
        // a lookup by thinking time, which asks for 11, but lies below segment 0's minimum of 13.
        // The entry is therefore found by lookup and still counted as open by show.
        ply->STDenkTiefe = 12;
        besteAnzahl = Engine::AnzahlBesteZuege(*ply);

        // The start entries have to exist before the result is added. AddBibi then fills the
        // computer's one, so segment 0 still holds two entries afterwards, and the 24 placements
        // go into segment 1.
        bib.StartEintraegeAnlegen();
        bib.AddBibi(TZug{}, *ply);
        bib.BibSegmente[0].BibAktiv = true;

        auto partie = std::make_unique<Partie>(still);
        SpieleZuege(*partie, "d1");
        TBibZug wurzel{};
        wurzel.Zug = partie->Stellung();
        // An uncalculated entry has no successors yet, so both ends of its range are -1.
        wurzel.BibVon = wurzel.BibBis = -1;
        wurzel.BibZuBerechnen = wurzel.Frei = true;
        wurzel.rSC = TrSC::rC;
        bib.BibSegmente[1].BibZuege.push_back(wurzel);

        // Taken only once the library is complete: this stream and the file must describe the same
        // state, or the byte comparisons after pack and unpack would fail.
        ungepackt = SchreibeBibStrom(bib.BibSegmente);
        SammelReporter meldungen;
        EXPECT_TRUE(SpeichereBibliothek(Pfad("bib.bib"), bib.BibSegmente, meldungen));
        gepackt = LeseBytes(Pfad("bib.bib"));
    }

    Bibliothek bib;
    std::unique_ptr<TStep> ply;
    // How many moves from ply->Zuege[1] onwards count as best. It is also the number of S entries
    // expected in segment 1.
    int besteAnzahl = 0;
    Strom ungepackt;
    Strom gepackt;
};

struct SegmentJson {
    bool aktiv;
    int tiefe;
    int count;
    // The index is the grid row: 0 is the number of entries, 1 and 2 are the C and S counts (S
    // first in odd segments), 3 is the memory in MB, 4 the computer's entries, 5 the open and 6
    // the calculated ones among them, and 7 to 23 are the depths 0 to 16.
    std::vector<double> rows;
};

// Picks the segment objects out of the JSON with a regular expression instead of a parser. Key
// order and spacing are thus part of what is tested: an object written differently is not matched,
// and the caller notices it by the missing segment.
std::vector<SegmentJson> LeseSegmente(const std::string& json) {
    static const std::regex kSegment(
        R"re(\{"segment": (\d+), "aktiv": (true|false), "tiefe": (-?\d+), "count": (\d+), "rows": \[([^\]]*)\]\})re");
    std::vector<SegmentJson> s;
    for (std::sregex_iterator it(json.begin(), json.end(), kSegment), ende; it != ende; ++it) {
        const std::smatch& m = *it;
        // Segments must come in ascending order without gaps, because the tests use the position
        // in the vector as the segment number.
        EXPECT_EQ(std::stoi(m[1]), int(s.size()));
        SegmentJson seg{m[2] == "true", std::stoi(m[3]), std::stoi(m[4]), {}};
        // With the commas turned into blanks, stream extraction can read the numbers one after
        // another; it stops at the first text that is no number, which leaves rows too short to
        // compare equal.
        std::istringstream zahlen(std::regex_replace(m[5].str(), std::regex(","), " "));
        for (double d; zahlen >> d;)
            seg.rows.push_back(d);
        s.push_back(seg);
    }
    return s;
}

TEST_F(BibBefehle, ShowPrintsThePageFiguresOfEverySegment) {
    const Lauf j = Starte(BefehlBibliothek, {"show", Pfad("bib.bib"), "--json"});
    ASSERT_EQ(j.code, 0) << j.fehler;
    const std::vector<SegmentJson> seg = LeseSegmente(j.aus);
    ASSERT_EQ(seg.size(), 19u) << j.aus;

    // Segment 0: both start entries; the computer's is calculated at 12, below the
    // active segment's minimum of 13, so it is still open.
    std::vector<double> null(24, 0.0);
    // The rows are compared as exact doubles, so the JSON must carry enough digits to read back
    // the same value. Two entries of 472 bytes are 944 / 1048576, about 0.0009 MB.
    std::vector<double> s0 = {2, 1, 1, 2 * 472.0 / 1048576, 1, 1, 0};
    s0.resize(24, 0.0);
    // Depth rows begin at 7, so depth 12 is row 19. The opponent's start entry appears in no depth
    // row, not even in the one for depth 0.
    s0[7 + 12] = 1;
    EXPECT_TRUE(seg[0].aktiv);
    EXPECT_EQ(seg[0].tiefe, 13);
    EXPECT_EQ(seg[0].count, 2);
    EXPECT_EQ(seg[0].rows, s0);

    // Segment 1 (Black to move): the 24 placements, of which the best are the opponent's
    // positions to expand (row 1, computer plays White), and the uncalculated root with
    // the computer playing Black (row 2).
    std::vector<double> s1 = {25, double(besteAnzahl), 1, 25 * 472.0 / 1048576, 1, 1, 0, 1};
    // The last figure above is row 7, depth 0, where the uncalculated root is counted; the
    // placements are not. The root is also open (row 5) although the segment is inactive, because
    // an entry without a calculation is open either way.
    s1.resize(24, 0.0);
    EXPECT_FALSE(seg[1].aktiv);
    EXPECT_EQ(seg[1].rows, s1);
    for (int s = 2; s < 19; ++s) {
        EXPECT_EQ(seg[s].count, 0);
        EXPECT_EQ(seg[s].tiefe, BibStandardTiefe[s]);
        EXPECT_EQ(seg[s].rows, null) << s;
    }

    // The text shows the same figures the way the page writes them.
    const Lauf t = Starte(BefehlBibliothek, {"show", Pfad("bib.bib")});
    ASSERT_EQ(t.code, 0);
    // Returns the output from the title to the end of its line. A title that is not there gives an
    // empty string, on which the substr in woerter throws, so the test fails in that case too.
    auto zeile = [&](const std::string& titel) {
        const auto p = t.aus.find(titel);
        return p == std::string::npos ? "" : t.aus.substr(p, t.aus.find('\n', p) - p);
    };
    // Splits what follows the title at white space. Empty cells vanish in this, so a comparison
    // lists just the filled ones, from left to right. The offset counts bytes, not characters.
    auto woerter = [](const std::string& z, std::size_t ab) {
        std::istringstream in(z.substr(ab));
        std::vector<std::string> w;
        for (std::string s; in >> s;)
            w.push_back(s);
        return w;
    };
    const std::string titel1 = "Zu berechnende Stlg (Computer Weiß)";
    // Row 1 holds C for segment 0 and S for segment 1, hence the two different letters in one
    // line; the empty segments contribute nothing.
    EXPECT_EQ(woerter(zeile(titel1), titel1.size()),
              (std::vector<std::string>{"1", "C", std::to_string(besteAnzahl), "S"}));
    EXPECT_EQ(woerter(zeile("Speicherbedarf in MB (RAM)"), 26),
              (std::vector<std::string>{"0,0", "0,0"}));
    // The title has 17 characters but 18 bytes, as the umlaut takes two in UTF-8.
    EXPECT_EQ(woerter(zeile("Denktiefe 12 Züge"), 18), (std::vector<std::string>{"1"}));
    EXPECT_NE(t.aus.find("Leer Brett"), std::string::npos);
    EXPECT_NE(t.aus.find("18. Zug"), std::string::npos);
}

TEST(BibSeitenZahlen, OpenEntriesFollowTheActiveBoxAndTheMinimumDepth) {
    TBibSegm seg;
    // A canonical entry is one with BibZuBerechnen set. An alias keeps its role but has the flag
    // cleared, and then counts in Anzahl only.
    auto eintrag = [](TrSC rolle, bool kanonisch, bool berechnet, int tiefe) {
        TBibZug e{};
        e.rSC = rolle;
        e.BibZuBerechnen = kanonisch;
        e.BibBerechnet = berechnet;
        e.BibDenkTiefe = tiefe;
        return e;
    };
    seg.BibZuege = {
        eintrag(TrSC::rC, true, true, 11), eintrag(TrSC::rC, true, true, 12),
        eintrag(TrSC::rC, true, false, 0), eintrag(TrSC::rC, false, false, 0), // alias
        eintrag(TrSC::rS, true, false, 0), eintrag(TrSC::r0, false, false, 0),
        eintrag(TrSC::rC, true, true, 20), // a depth no row shows
    };
    struct Fall {
        bool aktiv;
        int mindest;
        int offen;
    };
    // The entry without a calculation is open in every case. While the segment is active, those
    // calculated below the minimum join it: for 12 the one at 11 (2 open), for 13 also the one at
    // 12 (3), for 21 also the one at 20 (4). Inactive, or with a minimum of 2, it stays alone.
    for (const Fall f : {Fall{true, 12, 2}, Fall{true, 13, 3}, Fall{false, 13, 1}, Fall{true, 2, 1},
                         Fall{true, 21, 4}}) {
        const BibSegmentZahlen z = ZaehleBibSegment(seg, 3, f.aktiv, f.mindest);
        EXPECT_EQ(z.Anzahl, 7);
        EXPECT_EQ(z.C, 4);
        EXPECT_EQ(z.S, 1);
        EXPECT_EQ(z.Offen, f.offen) << f.aktiv << ' ' << f.mindest;
        // Row 6 is the remainder: the four C entries less the open ones.
        EXPECT_EQ(BibGridWert(z, 3, 6), 4 - f.offen);
        // Two more entries have depth 0, the alias and the S entry with the opponent's role, but
        // the depth rows leave them out.
        EXPECT_EQ(z.Tiefe[0], 1);
        EXPECT_EQ(z.Tiefe[11], 1);
        EXPECT_EQ(z.Tiefe[12], 1);
    }
    // Odd segment: row 1 holds S, row 2 C; segment 18 counts only its entries.
    const BibSegmentZahlen z = ZaehleBibSegment(seg, 3, false, 2);
    EXPECT_EQ(BibGridText(z, 3, 1), "1 S");
    EXPECT_EQ(BibGridText(z, 3, 2), "4 C");
    EXPECT_EQ(BibGridText(z, 4, 1), "4 C");
    // In segment 18 the board has received its 18 stones and there is nothing left to calculate,
    // so even an active segment with a minimum of 11 reports nothing open.
    const BibSegmentZahlen z18 = ZaehleBibSegment(seg, 18, true, 11);
    EXPECT_EQ(z18.Anzahl, 7);
    EXPECT_EQ(z18.C + z18.S + z18.Offen, 0);
    EXPECT_EQ(BibGridText(z18, 18, 1), "");
}

TEST(BibSeitenZahlen, NumbersAreWrittenInTheGermanFormat) {
    struct Fall {
        int nachkomma;
        double x;
        const char* text;
    };
    // Zero gives an empty cell, while a small positive value still shows as 0,0. Numbers of eight
    // digits are shown in thousands with a T. Halves round up, not to even: 12344500 is 12344.5
    // thousand and becomes 12.345 T, and 1234567.25 becomes 1.234.567,3.
    const Fall faelle[] = {
        {0, 0, ""},
        {1, 0, ""},
        {0, 7, "7"},
        {0, 1234, "1.234"},
        {0, 9999999, "9.999.999"},
        {0, 12345678, "12.346 T"},
        {0, 12344500, "12.345 T"},
        {1, 2 * 472.0 / 1048576, "0,0"},
        {1, 2500 * 472.0 / 1048576, "1,1"},
        {1, 1234567.25, "1.234.567,3"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FormatiereZahl(f.nachkomma, f.x), f.text) << f.x;
    EXPECT_EQ(BibGridZeilenTitel(7), "Denktiefe 0 Züge");
    EXPECT_EQ(BibGridZeilenTitel(8), "Denktiefe 1 Zug");
    EXPECT_EQ(BibGridZeilenTitel(23), "Denktiefe 16 Züge");
}

TEST_F(BibBefehle, LookupAnswersLikeGameControlOrSaysWhyNot) {
    struct Fall {
        std::vector<std::string> args;
        bool gefunden;
        std::string grund;
    };
    // Without moves the question is about the empty board. After d1 the lookup meets the
    // uncalculated root, after d1 b4 no entry at all, and the last case places 18 stones, which
    // ends the phase the library covers.
    const std::vector<Fall> faelle = {
        {{"--depth", "12"}, true, ""},
        {{}, true, ""}, // a thinking time: only entries of depth 11 and more
        {{"--depth", "13"}, false, "below the depth gate"},
        {{"--moves", "d1"}, false, "not calculated"},
        {{"--moves", "d1 b4"}, false, "not in the library"},
        {{"--moves", "d1 b4 a1 a7 g7 g1 d7 g4 b2 b6 f6 f2 d2 d6 e4 c4 c5 e3"},
         false,
         "all stones placed"},
    };
    for (const Fall& f : faelle) {
        std::vector<std::string> args = {"lookup", Pfad("bib.bib")};
        args.insert(args.end(), f.args.begin(), f.args.end());
        const Lauf l = Starte(BefehlBibliothek, args);
        // Declining is an answer and not an error, so the exit code is 0 in these cases as well.
        ASSERT_EQ(l.code, 0) << l.fehler;
        EXPECT_NE(l.aus.find(f.gefunden ? "\"found\": true" : "\"found\": false"),
                  std::string::npos)
            << l.aus;
        if (!f.gefunden) {
            EXPECT_NE(l.aus.find("\"reason\": \"" + f.grund + "\""), std::string::npos) << l.aus;
        }
    }

    const Lauf tief = Starte(BefehlBibliothek, {"lookup", Pfad("bib.bib"), "--depth", "13"});
    EXPECT_NE(tief.aus.find("\"entry_depth\": 12, \"required_depth\": 13"), std::string::npos);

    // The answer is the stored ply, best first, in the notation of "analyse".
    const Lauf l = Starte(BefehlBibliothek, {"lookup", Pfad("bib.bib")});
    EXPECT_NE(l.aus.find("\"to_move\": \"white\", \"move_number\": 1"), std::string::npos);
    EXPECT_NE(l.aus.find("\"depth\": 12"), std::string::npos);
    EXPECT_NE(l.aus.find("\"best_count\": " + std::to_string(besteAnzahl)), std::string::npos);
    // Any of the best moves may stand first, so the test does not depend on the order among
    // equals.
    std::set<std::string> beste;
    for (int i = 1; i <= besteAnzahl; ++i)
        beste.insert(ZugNotation(ply->Zuege[i]));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(l.aus, m, std::regex(R"re("move": "([a-g][1-7])")re")));
    EXPECT_TRUE(beste.count(m[1])) << m[1];
    // The opening quote belongs to the pattern: without it the key "to_move" would be counted too
    // and give 25 instead of 24.
    const std::regex zugSchluessel("\"move\": ");
    const std::ptrdiff_t zuege = std::distance(
        std::sregex_iterator(l.aus.begin(), l.aus.end(), zugSchluessel), std::sregex_iterator());
    EXPECT_EQ(zuege, 24);
}

TEST_F(BibBefehle, PackAndUnpackGiveBackTheSameBytes) {
    ASSERT_EQ(Starte(BefehlBibliothek, {"unpack", Pfad("bib.bib"), Pfad("u.bib")}).code, 0);
    EXPECT_EQ(LeseBytes(Pfad("u.bib")), ungepackt);
    ASSERT_EQ(Starte(BefehlBibliothek, {"pack", Pfad("u.bib"), Pfad("p.bib")}).code, 0);
    EXPECT_EQ(LeseBytes(Pfad("p.bib")), gepackt);

    // Both forms show the same figures.
    EXPECT_EQ(Starte(BefehlBibliothek, {"show", Pfad("u.bib"), "--json"}).aus,
              Starte(BefehlBibliothek, {"show", Pfad("bib.bib"), "--json"}).aus);

    // Converting into the form a file already has is refused.
    const Lauf doppelt = Starte(BefehlBibliothek, {"pack", Pfad("p.bib"), Pfad("x.bib")});
    EXPECT_EQ(doppelt.code, 2);
    EXPECT_NE(doppelt.fehler.find("bereits gepackt"), std::string::npos);
    const Lauf nicht = Starte(BefehlBibliothek, {"unpack", Pfad("u.bib"), Pfad("x.bib")});
    EXPECT_EQ(nicht.code, 2);
    EXPECT_NE(nicht.fehler.find("nicht gepackt"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Pfad("x.bib")));
}

// Sets size and checksum so that only the damage inside the stream remains.
Strom MitGueltigemVorspann(Strom m, uint32_t stempel) {
    SchreibeVorspann(m, stempel, int64_t(m.size()), Pruefsumme(m));
    return m;
}

TEST_F(BibBefehle, DamagedFilesAreRefusedWithTheirCodeAndNothingIsWritten) {
    struct Fall {
        const char* name;
        Strom bytes;
        std::string meldung; // the reader's message, "" when it has none
        std::string code;    // "<FehlerText> (Code n)"
    };
    Strom angehaengt = gepackt;
    angehaengt.push_back(1);
    Strom summe = gepackt;
    // Flipping a bit leaves the length right, so the size check passes and the checksum is what
    // fails.
    summe.back() ^= 0x40;
    Strom fremd = gepackt;
    fremd[0] = 'Z';
    // Into the first entry of segment 1, behind segment 0's two entries.
    Strom geschnitten(ungepackt.begin(), ungepackt.begin() + 20 + 9 + 2 * 472 + 9 + 100);
    Strom wahrheit = ungepackt;
    wahrheit[20 + 9 + 464] = 2; // BibZuBerechnen of entry 0 of segment 0
    // Keeps the 20 bytes of the header and the 8 bytes of the run count, with no table behind
    // them. The count is then set to 2^40.
    Strom laeufe(gepackt.begin(), gepackt.begin() + 28);
    const uint64_t riesig = uint64_t(1) << 40; // a run table that cannot be there
    std::memcpy(laeufe.data() + 20, &riesig, 8);

    // The 19 zero bytes are one short of the header. The three streams given a valid header get
    // past the checks of size and checksum and fail only while being decoded, hence the codes 7
    // and 8.
    const std::vector<Fall> faelle = {
        {"one byte appended", angehaengt, "Bibliotheksdatei beschädigt oder", "Size (Code 4)"},
        {"checksum", summe, "Bibliotheksdatei beschädigt oder", "Summe (Code 5)"},
        {"shorter than the header", Strom(19, 0), "", "NoVorspann (Code 1)"},
        {"foreign stamp", fremd, "Bibliotheksdatei beschädigt oder", "Stempel (Code 2)"},
        {"cut inside an entry", MitGueltigemVorspann(geschnitten, kStempelBibliothek),
         "Bibliotheksdatei beschädigt - 4 chFit", "Except (Code 8)"},
        {"Boolean byte of 2", MitGueltigemVorspann(wahrheit, kStempelBibliothek),
         "Ungültiger Wahrheitswert", "Except (Code 8)"},
        {"absurd run count", MitGueltigemVorspann(laeufe, kStempelGepackt),
         "Dekompression der Bibliotheksdatei nicht erfolgreich", "Fit (Code 7)"},
    };
    for (const Fall& f : faelle) {
        SchreibeBytes(Pfad("kaputt.bib"), f.bytes);
        for (const char* befehl : {"show", "lookup", "pack", "unpack"}) {
            std::vector<std::string> args = {befehl, Pfad("kaputt.bib")};
            if (std::string(befehl) == "pack" || std::string(befehl) == "unpack")
                args.push_back(Pfad("aus.bib"));
            const Lauf l = Starte(BefehlBibliothek, args);
            EXPECT_EQ(l.code, 2) << f.name << ' ' << befehl;
            EXPECT_TRUE(l.aus.empty()) << f.name << ' ' << befehl;
            // True when the command suits the file's form: pack with a file lacking the packed
            // stamp, or unpack with one that has it. Only then does the command read far enough to
            // report the damage. The foreign stamp, for example, counts as not packed, so its code
            // is expected from pack but not from unpack. The length is tested first so that memcmp
            // stays within the bytes.
            const bool packenPasst =
                (std::string(befehl) == "pack") !=
                (f.bytes.size() >= 4 && std::memcmp(f.bytes.data(), "\x02\x84\x37\x46", 4) == 0);
            // pack refuses a packed file and unpack an unpacked one before reading further.
            if (std::string(befehl) == "show" || std::string(befehl) == "lookup" || packenPasst) {
                EXPECT_NE(l.fehler.find(f.code), std::string::npos)
                    << f.name << ' ' << befehl << ": " << l.fehler;
                if (!f.meldung.empty()) {
                    EXPECT_NE(l.fehler.find(f.meldung), std::string::npos)
                        << f.name << ' ' << befehl << ": " << l.fehler;
                }
            }
            EXPECT_FALSE(std::filesystem::exists(Pfad("aus.bib"))) << f.name << ' ' << befehl;
        }
    }

    const Lauf fehlt = Starte(BefehlBibliothek, {"show", Pfad("fehlt.bib")});
    EXPECT_EQ(fehlt.code, 2);
    EXPECT_NE(fehlt.fehler.find("Laden (Code 9)"), std::string::npos) << fehlt.fehler;
}

} // namespace
} // namespace orvane::cli::test
