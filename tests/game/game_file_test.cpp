/*
 * Pins down the byte layout of a saved game and what saving and loading do to the game, the folder
 * and the messages shown. Zug and Fuellen make games whose records can be told apart; the tests
 * save them and compare single offsets, or load them and compare whole images. Damaged images are
 * written past the game's own writer, and a refused load must leave the game as it was. Each test
 * works in a folder of its own, which the fixture creates and removes.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/record_image.h"
#include "game/game_file.h"
#include "game/move_list.h"
#include "game/spiel_file.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;
namespace fs = std::filesystem;

namespace {

// A move record with recognisable fields; k makes records of different entries differ.
TZug Zug(int k, bool letzter = false) {
    // Fields follow from k by remainders, so a misplaced record shows up in a comparison. For k =
    // 4 there is no origin, the target is bit 28 % 24 = 4, a mill takes the stone on bit 21 and
    // ZugOhneZarke is 0. For k = 5 the target is bit 11, nothing is taken and ZugOhneZarke is 5.
    // Point masks must stay within bits 0 to 23, as the loader refuses others.
    TZug z{};
    z.Nr = k;
    z.VonPosition = k % 3 == 0 ? int32_t(1) << (k % 24) : 0;
    z.NachPosition = int32_t(1) << ((k * 7) % 24);
    z.ErgibtZarke = k % 4 == 0;
    z.EntfStein = z.ErgibtZarke ? int32_t(1) << ((k * 5 + 1) % 24) : 0;
    z.ZugOhneZarke = k % 4 == 0 ? 0 : k;
    // The second and third mask do not overlap and together give the first. The counts fit each
    // other too: 6 stones and 3 lost make 9 placed, as do 3 stones and 6 lost. The loader checks
    // the range of these counts, so values outside 0 to 9 would make good files fail.
    z.BrettNachZug = {
        0x00A5A5A5, 0x00A0A0A0, 0x00050505, TSpielPhase::spZiehen, 6, 9, TSpielPhase::spSpringen, 3,
        9,          3,          6};
    z.Wertung = {TZugResZiehend::rsZarke, k, 12.5 * k, -0.25 * k};
    z.BEWERTET = true;
    z.StepMaxZug = uint8_t(k % 16);
    z.LISTEVON = -1;
    z.SmartZuege[1] = {z.VonPosition, z.NachPosition, z.ErgibtZarke, z.EntfStein,
                       letzter,       false,          false,         false};
    // Marks the last of the 16 line slots, so a writer that stops early or shifts the slots
    // changes the image.
    z.SmartZuege[16].RemisWiederholung = k % 2 == 0;
    return z;
}

// Fills a game with n recorded moves and a set-up position, without the engine.
void Fuellen(Spiel& s, int n) {
    // 1000 is a multiple of 4, which keeps ZugOhneZarke at 0; the loader refuses counts that are
    // too large. The colours below are the reverse of those in a new game, so a load that skipped
    // them would be noticed.
    s.StartZug = Zug(1000);
    s.StartFarbe = TFarbe::clSchwarz;
    s.ComputerFarbe = TFarbe::clWeiss;
    for (int k = 1; k <= n; ++k) {
        // Entries count from 1. Entry 3 gets Zug(6) before and Zug(7) after the move, so no two
        // records of a game are alike. The record after one entry therefore differs from the
        // record before the next, and the loader has to accept that.
        s.SpielZuege[k] = {k, s.FarbeVonZug(k), k % 2 ? TSpieler::csHuman : TSpieler::csComputer,
                           Zug(2 * k), Zug(2 * k + 1)};
    }
    // Entries above n keep what an earlier call put there; this count alone ends the game.
    s.SpielZuegeAnzahl = n;
    s.ZugNummer = n + 1;
    s.NewNullZug = Zug(77);
    s.NewNullZugFrb = TFarbe::clWeiss;
    s.PlatzierteWeiss = 7;
    s.PlatzierteSchwarz = 9;
}

// A file that cannot be opened gives an empty vector, so the tests check the size before they look
// at offsets.
std::vector<uint8_t> Lesen(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Writes raw bytes without the game's writer, so a test can plant content that SpielSpeichern
// would not produce.
void Schreiben(const fs::path& p, const std::vector<uint8_t>& d) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
}
// Reads four bytes, lowest first, without a bounds check. The top byte is widened to unsigned
// before the shift, since it may reach the sign bit: four bytes 0xFF give -1.
int32_t I32(const std::vector<uint8_t>& b, std::size_t o) {
    return int32_t(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (uint32_t(b[o + 3]) << 24));
}
// The reverse of I32, in place and without changing the length: 201 becomes C9 00 00 00.
void SetzeI32(std::vector<uint8_t>& b, std::size_t o, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[o + i] = uint8_t(uint32_t(v) >> (8 * i));
}
// Uses the program's own SchreibeZug, so comparisons with it prove where a record lies in the
// file, not how its fields are laid out. The offsets of the damaged files below depend on that
// inner layout.
std::vector<uint8_t> ZugBild(const TZug& z) {
    ByteWriter w;
    SchreibeZug(w, z);
    return w.daten;
}
std::vector<uint8_t> Teil(const std::vector<uint8_t>& b, std::size_t o, std::size_t n) {
    return {b.begin() + std::ptrdiff_t(o), b.begin() + std::ptrdiff_t(o + n)};
}

class SpielDateiTest : public SpielTest {
  protected:
    SpielDateiTest() {
        // Process number and test name keep tests that run at the same time apart. Leftovers are
        // removed first, because some tests compare the complete list of files.
        ordner = fs::temp_directory_path() /
                 ("orvane-game-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    ~SpielDateiTest() override { fs::remove_all(ordner); }
    std::vector<fs::path> Dateien() const {
        std::vector<fs::path> v;
        for (auto& e : fs::directory_iterator(ordner))
            v.push_back(e.path().filename());
        // A directory iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path ordner;
};

} // namespace

TEST_F(SpielDateiTest, EmptyGameIs911BytesWithTheEditorStateAtTheEnd) {
    spiel.NewNullZug = Zug(5);
    spiel.NewNullZugFrb = TFarbe::clWeiss;
    spiel.PlatzierteWeiss = 4;
    spiel.PlatzierteSchwarz = 3;
    const fs::path datei = ordner / "leer.zk";
    ASSERT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::Ok);
    const auto b = Lesen(datei);
    // 448 for the start record, two colour bytes, 4 for the count, 448 for the editor's record,
    // one byte for its colour and twice 4 for the placed stones make 911.
    ASSERT_EQ(b.size(), 911u);
    EXPECT_EQ(Teil(b, 0, 448), ZugBild(TZug{}));
    EXPECT_EQ(b[448], 0); // StartFarbe white
    EXPECT_EQ(b[449], 1); // ComputerFarbe black
    EXPECT_EQ(I32(b, 450), 0);
    EXPECT_EQ(Teil(b, 454, 448), ZugBild(Zug(5)));
    EXPECT_EQ(b[902], 0);
    EXPECT_EQ(I32(b, 903), 4);
    EXPECT_EQ(I32(b, 907), 3);
    EXPECT_TRUE(port.meldungen.empty());

    // Loading it shows the start position with "Start" in yellow.
    Fuellen(spiel, 3);
    // The game was filled with three moves just before, so the empty state checked below can only
    // come from the file.
    ASSERT_EQ(SpielLaden(spiel, datei), SpielDateiFehler::Ok);
    EXPECT_EQ(spiel.SpielZuegeAnzahl, 0);
    EXPECT_EQ(spiel.ZugNummer, 1);
    EXPECT_EQ(port.zeilen, 2);
    ZugZelle start = ZeichneZugZelle(spiel, 1, 0);
    EXPECT_EQ(start.Text, "Start");
    EXPECT_EQ(start.Hintergrund, ZellFarbe::Gelb);
}

TEST_F(SpielDateiTest, TenMovesAre9931BytesWithEntriesAtTheirOffsets) {
    Fuellen(spiel, 10);
    const fs::path datei = ordner / "zehn.zk";
    ASSERT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::Ok);
    const auto b = Lesen(datei);
    // Each move adds 902 bytes: 4 for the number, one each for colour and player, and two records
    // of 448. Ten moves give 911 + 9020 = 9931.
    ASSERT_EQ(b.size(), 9931u);
    EXPECT_EQ(Teil(b, 0, 448), ZugBild(spiel.StartZug));
    EXPECT_EQ(b[448], 1);
    EXPECT_EQ(b[449], 0);
    EXPECT_EQ(I32(b, 450), 10);
    for (int k = 1; k <= 10; ++k) {
        // Entry 1 starts at 454, right after the count, and entry 2 at 1356. Within an entry the
        // record before the move is at 6 and the one after it at 454.
        const std::size_t o = 454 + 902 * std::size_t(k - 1);
        SCOPED_TRACE(k);
        EXPECT_EQ(I32(b, o), k);
        EXPECT_EQ(b[o + 4], uint8_t(spiel.FarbeVonZug(k)));
        EXPECT_EQ(b[o + 5], k % 2 ? 1 : 0); // csHuman on odd entries
        EXPECT_EQ(Teil(b, o + 6, 448), ZugBild(Zug(2 * k)));
        EXPECT_EQ(Teil(b, o + 454, 448), ZugBild(Zug(2 * k + 1)));
    }
    // The editor's part keeps the offsets of the empty game, moved back by the 10 * 902 bytes of
    // the entries.
    EXPECT_EQ(Teil(b, 454 + 9020, 448), ZugBild(Zug(77)));
    EXPECT_EQ(b[902 + 9020], 0);
    EXPECT_EQ(I32(b, 903 + 9020), 7);
    EXPECT_EQ(I32(b, 907 + 9020), 9);
}

TEST_F(SpielDateiTest, LoadingRestoresTheWholeGameAndShowsItsEnd) {
    Fuellen(spiel, 10);
    const fs::path datei = ordner / "zehn.zk";
    ASSERT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::Ok);
    // This image stands for the complete saved state, so one comparison after loading covers every
    // record. Fields that are not in the file, such as ZugNummer, need their own checks.
    const auto gespeichert = SpielDateiBild(SpielInhalt(spiel));

    AufzeichnenderPort port2;
    port2.sichtbareZeilen = 5;
    Spiel zweites(engine, port2);
    zweites.SeitentauschKlick(); // the saved colour wins over a swap made before loading
    ASSERT_EQ(SpielLaden(zweites, datei), SpielDateiFehler::Ok);
    EXPECT_EQ(SpielDateiBild(SpielInhalt(zweites)), gespeichert);
    EXPECT_EQ(zweites.ComputerFarbe, TFarbe::clWeiss);
    EXPECT_EQ(zweites.NewNullZugFrb, TFarbe::clWeiss);
    EXPECT_EQ(zweites.PlatzierteWeiss, 7);
    EXPECT_EQ(zweites.PlatzierteSchwarz, 9);
    EXPECT_EQ(zweites.ZugNummer, 11);
    EXPECT_EQ(zweites.FarbeAmZug, TFarbe::clSchwarz); // black started and makes move 11
    EXPECT_EQ(port2.zeilen, 12);
    // With 12 rows and 5 visible the top row is 8. Rows count from 0, so the selected row 11 is
    // the last.
    EXPECT_EQ(port2.obersteZeile, 12 - 5 + 1); // last rows visible
    EXPECT_EQ(port2.seite.ZugListeAuswahlZeile, 11);
    EXPECT_EQ(port2.stellungAnzeigen, 1);
    EXPECT_EQ(port2.aktivierungen, 1);
    EXPECT_TRUE(port2.meldungen.empty());
}

TEST_F(SpielDateiTest, DamagedFilesAreRefusedAndTheGameStaysAsItWas) {
    Fuellen(spiel, 2);
    const fs::path gut = ordner / "gut.zk";
    ASSERT_EQ(SpielSpeichern(spiel, gut), SpielDateiFehler::Ok);
    const auto bild = Lesen(gut);
    ASSERT_EQ(bild.size(), 911u + 2 * 902);
    // Starts of the first entry (454), the second (1356) and the editor's record (2258) in the
    // file with two moves.
    const std::size_t e1 = 454, e2 = 454 + 902, ende = 454 + 2 * 902;

    // One kind of damage, applied to a fresh copy of the good image.
    struct Fall {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> aendern;
    };
    const std::vector<Fall> faelle = {
        {"empty", [](auto& b) { b.clear(); }},
        {"shorter than an empty game", [](auto& b) { b.resize(910); }},
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"one byte too many", [](auto& b) { b.push_back(0); }},
        {"count 201", [](auto& b) { SetzeI32(b, 450, 201); }},
        {"count 201 with a matching length",
         [](auto& b) {
             SetzeI32(b, 450, 201);
             // The length now agrees with the count, so the limit on the number of moves has to
             // hold without help from the length check.
             b.resize(SpielDateiGroesse(201));
         }},
        {"negative count", [](auto& b) { SetzeI32(b, 450, -1); }},
        {"huge count", [](auto& b) { SetzeI32(b, 450, 0x7FFFFFFF); }},
        {"count 3 for two entries", [](auto& b) { SetzeI32(b, 450, 3); }},
        {"start colour 2", [](auto& b) { b[448] = 2; }},
        {"computer colour 255", [](auto& b) { b[449] = 255; }},
        {"entry colour 2", [=](auto& b) { b[e2 + 4] = 2; }},
        {"entry player 2", [=](auto& b) { b[e1 + 5] = 2; }},
        {"Boolean 2 in a move", [=](auto& b) { b[e2 + 454 + 12] = 2; }},
        {"Boolean 2 in a line flag", [=](auto& b) { b[e1 + 6 + 128 + 20 * 15 + 19] = 2; }},
        {"phase 3", [=](auto& b) { b[e1 + 6 + 36] = 3; }},
        {"valuation kind 5", [=](auto& b) { b[e2 + 454 + 72] = 5; }},
        {"point mask above 23", [=](auto& b) { SetzeI32(b, e1 + 454 + 8, 0x01000000); }},
        {"negative point mask", [=](auto& b) { SetzeI32(b, e1 + 454 + 4, -1); }},
        {"start record Boolean", [](auto& b) { b[100] = 7; }},
        {"editor colour 2", [=](auto& b) { b[ende + 448] = 2; }},
        {"placed white 10", [=](auto& b) { SetzeI32(b, ende + 449, 10); }},
        {"placed black -1", [=](auto& b) { SetzeI32(b, ende + 453, -1); }},
        // The placed counts of the records' boards (44 and 56 bytes into a record).
        {"start record placed INT_MIN", [](auto& b) { SetzeI32(b, 44, INT32_MIN); }},
        {"entry before placed 10", [=](auto& b) { SetzeI32(b, e1 + 6 + 56, 10); }},
        {"entry after placed -1", [=](auto& b) { SetzeI32(b, e2 + 6 + 448 + 44, -1); }},
        {"editor record placed 10", [=](auto& b) { SetzeI32(b, ende + 56, 10); }},
        // The other counts a search goes on from: stones on the board (40, 52), lost
        // stones (60, 64), half-moves without a mill (16).
        {"start record stones INT_MAX", [](auto& b) { SetzeI32(b, 40, INT32_MAX); }},
        {"entry after stones -1", [=](auto& b) { SetzeI32(b, e1 + 6 + 448 + 52, -1); }},
        {"entry before lost 10", [=](auto& b) { SetzeI32(b, e2 + 6 + 60, 10); }},
        {"editor record lost INT_MIN", [=](auto& b) { SetzeI32(b, ende + 64, INT32_MIN); }},
        {"entry after without mill INT_MAX",
         [=](auto& b) { SetzeI32(b, e2 + 6 + 448 + 16, INT32_MAX); }},
        {"start record without mill -1", [](auto& b) { SetzeI32(b, 16, -1); }},
    };

    // The game in memory before each load: a different game with a moved-back position.
    Fuellen(spiel, 5);
    // The move number is not part of the file image, so it is compared separately after each load.
    spiel.ZugNummer = 3;
    spiel.ComputerFarbe = TFarbe::clSchwarz;
    const auto vorher = SpielDateiBild(SpielInhalt(spiel));
    const fs::path datei = ordner / "kaputt.zk";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto b = bild;
        f.aendern(b);
        Schreiben(datei, b);
        port.meldungen.clear();
        // A refused load must not refresh the display either, so the counter has to stay the same.
        const int aktualisierungen = port.aktualisierungen;
        EXPECT_EQ(SpielLaden(spiel, datei), SpielDateiFehler::Beschaedigt);
        // Stops the test here if there is no message, because the next lines read the first one.
        ASSERT_EQ(port.meldungen.size(), 1u);
        EXPECT_NE(port.meldungen[0].find(datei.string()), std::string::npos) << port.meldungen[0];
        EXPECT_NE(port.meldungen[0].find("beschädigt"), std::string::npos);
        EXPECT_EQ(SpielDateiBild(SpielInhalt(spiel)), vorher);
        EXPECT_EQ(spiel.ZugNummer, 3);
        EXPECT_EQ(port.aktualisierungen, aktualisierungen);
    }

    // Padding bytes carry no meaning.
    auto b = bild;
    // Byte 13 follows the one-byte mill flag at 12, and byte 68 lies between the last lost count
    // at 64 and the valuation at 72. No field uses them, so the load has to succeed with any value
    // there.
    b[e1 + 6 + 13] = 0xEE;
    b[e2 + 454 + 68] = 0x55;
    Schreiben(datei, b);
    EXPECT_EQ(SpielLaden(spiel, datei), SpielDateiFehler::Ok);
}

TEST_F(SpielDateiTest, AMissingFileIsReportedAndChangesNothing) {
    Fuellen(spiel, 4);
    const auto vorher = SpielDateiBild(SpielInhalt(spiel));
    // The second path exists but is a folder. Opening it for reading may succeed on Linux and fail
    // only at the first read, so that has to count as unreadable too.
    for (const fs::path& p : {ordner / "fehlt.zk", ordner}) {
        port.meldungen.clear();
        EXPECT_EQ(SpielLaden(spiel, p), SpielDateiFehler::NichtLesbar);
        ASSERT_EQ(port.meldungen.size(), 1u);
        EXPECT_NE(port.meldungen[0].find(p.string()), std::string::npos);
        EXPECT_EQ(SpielDateiBild(SpielInhalt(spiel)), vorher);
    }
}

TEST_F(SpielDateiTest, SavingReplacesAnExistingFileAndLeavesNoScratchFiles) {
    const fs::path datei = ordner / "spiel.zk";
    // Longer than the new game's 911 + 3 * 902 = 3617 bytes, so old content left behind the new
    // would show.
    Schreiben(datei, std::vector<uint8_t>(50000, 0xAB));
    Fuellen(spiel, 3);
    ASSERT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::Ok);
    EXPECT_EQ(Lesen(datei), SpielDateiBild(SpielInhalt(spiel)));
    EXPECT_EQ(Dateien(), std::vector<fs::path>{"spiel.zk"});
}

TEST_F(SpielDateiTest, AFolderThatTakesNoFileShowsTheWriteMessage) {
    const std::string datei = (ordner / "fehlt" / "spiel.zk").string();
    EXPECT_FALSE(SchreibTest(datei));
    EXPECT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::KeinSchreibrecht);
    ASSERT_EQ(port.meldungen.size(), 1u);
    EXPECT_EQ(port.meldungen[0], "Stellen Sie Schreibrechte auf den Ordner " +
                                     (ordner / "fehlt").string() +
                                     "/ sicher. Der Schreibvorgang war nicht erfolgreich.");
    // The folder part keeps its last separator, whether slash or backslash, and is empty for a
    // bare file name.
    EXPECT_EQ(OrdnerTeil("spiel.zk"), "");
    EXPECT_EQ(OrdnerTeil("C:\\Spiele\\a.zk"), "C:\\Spiele\\");
}

TEST_F(SpielDateiTest, AFailedWriteLeavesTheExistingFileAsItWas) {
    const fs::path datei = ordner / "alt.zk";
    Fuellen(spiel, 1);
    ASSERT_EQ(SpielSpeichern(spiel, datei), SpielDateiFehler::Ok);
    const auto alt = Lesen(datei);

    // The scratch byte fits, the game does not: the disk is full after 1000 bytes.
    Fuellen(spiel, 10);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored the write fails with an error instead, which the saving code can report.
    auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit vorher{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    rlimit eng = vorher;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    eng.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
    const SpielDateiFehler f = SpielSpeichern(spiel, datei);
    // The limit holds for the whole process, so it is lifted before the first check, which may
    // itself write output to a file.
    setrlimit(RLIMIT_FSIZE, &vorher);
    std::signal(SIGXFSZ, altesSignal);

    EXPECT_EQ(f, SpielDateiFehler::KeinSchreibrecht);
    ASSERT_EQ(port.meldungen.size(), 1u);
    EXPECT_NE(port.meldungen[0].find("Der Schreibvorgang war nicht erfolgreich."),
              std::string::npos);
    // The old game has to survive byte for byte, so a failed save must not have cut or partly
    // overwritten it.
    EXPECT_EQ(Lesen(datei), alt);
    EXPECT_EQ(Dateien(), std::vector<fs::path>{"alt.zk"});
}

TEST_F(SpielDateiTest, SchreibTestLeavesAnExistingTargetUntouched) {
    const fs::path datei = ordner / "da.zk";
    Schreiben(datei, {1, 2, 3});
    // Testing for write access must neither empty the file that is already there nor leave a
    // scratch file beside it.
    EXPECT_TRUE(SchreibTest(datei));
    EXPECT_EQ(Lesen(datei), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Dateien(), std::vector<fs::path>{"da.zk"});
}
