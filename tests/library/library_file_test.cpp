/*
 * Saves a small library, reads it back and compares the serialised streams, then feeds the reader
 * files that are damaged at one chosen place. Reading passes through layers: the file itself, the
 * header, unpacking where needed, and the segments with their entries. Each layer has its own code
 * and message, so a case has to keep the outer layers correct, usually by sealing the edited
 * stream again, to reach the inner one. On failure the target library must keep its content. Tests
 * that use the fixture work in a folder of their own, which is also checked for leftover files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/reporter.h"
#include "library/compression.h"
#include "library/file_io.h"
#include "library/invariants.h"
#include "library/library.h"
#include "library/library_file.h"
#include "tests/library/fixture.h"

namespace orvane {
namespace {

using namespace testbib;
namespace fs = std::filesystem;

// Shared by the failures found in the outer header, whatever their code: length, stamp, size or
// checksum.
constexpr const char* kBeschaedigt =
    "Bibliotheksdatei beschädigt oder diese Orvane Version passt nicht zur Bibliotheksdatei.";

class BibDatei : public ::testing::Test {
  protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() /
                 ("orvane-bib-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since the folder name depends only on
        // the test name. Removing a folder that does not exist is no error.
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }

    std::string Pfad(const char* name) const { return (ordner / name).string(); }

    // Writes the bytes as they are, without the library's own writer, so that damaged content
    // reaches the disk. The file is closed when f goes out of scope.
    static void Schreibe(const std::string& pfad, const Strom& m) {
        std::ofstream f(pfad, std::ios::binary);
        f.write(reinterpret_cast<const char*>(m.data()), std::streamsize(m.size()));
    }

    fs::path ordner;
};

// A small library with calculated entries, aliases and free roots in several segments.
Bibliothek Beispiel() {
    Bibliothek lib;
    // The order of the steps matters: each one creates the entries whose position the next one
    // reads at index 0. The result is 2 start entries, then 3, 3 and 2 entries in segments 1 to 3;
    // segments 4 to 18 stay empty.
    lib.StartEintraegeAnlegen();
    const TZug leer{};
    lib.AddBibi(leer, *Ply(leer, {{1, 50}, {2, 50}, {9, 10}}, 13, 4));
    lib.BibSegmente[0].BibAktiv = true;
    lib.BibSegmente[1].BibAktiv = true;
    lib.BibSegmente[5].BibTiefe = 15;
    const TZug a1 = lib.BibSegmente[1].BibZuege[0].Zug;
    lib.ErweitereSpieler(1, 0, *Ply(a1, {{2, 0}, {3, 0}, {8, 0}}, 2));
    const TZug b = lib.BibSegmente[2].BibZuege[0].Zug;
    lib.AddBibi(b, *Ply(b, {{5, -3.25}, {17, -7}}, 12, 6));
    // Sets result fields that the placements leave at other values, so that the round trip also
    // carries a decided position.
    lib.BibSegmente[3].BibZuege[0].Zug.Wertung.ZugResGesamt = TZugResZiehend::rsWIN;
    lib.BibSegmente[3].BibZuege[0].Zug.Wertung.ResultInXZuegen = 5;
    return lib;
}

TEST_F(BibDatei, SavedLibraryReadsBackUnchanged) {
    const Bibliothek lib = Beispiel();
    // A library that broke the invariants would make the comparison below say little about saving.
    ASSERT_EQ(PruefeBibInvarianten(lib.BibSegmente), "");
    SammelReporter r;
    ASSERT_TRUE(SpeichereBibliothek(Pfad("a.bib"), lib.BibSegmente, r));
    EXPECT_TRUE(r.meldungen.empty());

    const Strom datei = *LadeDatei(Pfad("a.bib"), 1 << 20);
    EXPECT_EQ(PruefeVorspann(datei, kStempelGepackt), fcKein);
    Strom roh = SchreibeBibStrom(lib.BibSegmente);
    EXPECT_LT(datei.size(), roh.size() / 4) << "entries are mostly zero bytes";
    // Header 20, 19 segment heads of 9 bytes each (active byte, count, depth) and 10 entries of
    // 472 bytes: 4911 bytes in all.
    EXPECT_EQ(roh.size(), 20 + 19 * 9 + 472 * std::size_t(2 + 3 + 3 + 2));

    Bibliothek gelesen;
    // Set before reading, because with the default value a reader that reset the mark would go
    // unnoticed.
    gelesen.BibGeaendert = true;
    EXPECT_EQ(LadeBibliothek(Pfad("a.bib"), nullptr, gelesen.BibSegmente, r), fcKein);
    EXPECT_EQ(SchreibeBibStrom(gelesen.BibSegmente), roh);
    EXPECT_TRUE(gelesen.BibGeaendert) << "reading leaves the changed mark alone";
    EXPECT_TRUE(r.meldungen.empty());
    // Only the files themselves are in the folder: no scratch or temporary file stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
}

TEST_F(BibDatei, UnpackedFileAndGivenStreamAreReadDirectly) {
    const Bibliothek lib = Beispiel();
    const Strom roh = SchreibeBibStrom(lib.BibSegmente);
    EXPECT_EQ(Strom(roh.begin(), roh.begin() + 4), (Strom{0x58, 0x49, 0x25, 0x58}));
    Schreibe(Pfad("roh.bib"), roh);
    SammelReporter r;
    Bibliothek a, b;
    EXPECT_EQ(LadeBibliothek(Pfad("roh.bib"), nullptr, a.BibSegmente, r), fcKein);
    EXPECT_EQ(SchreibeBibStrom(a.BibSegmente), roh);

    Strom gepackt = roh;
    Komprimiere(gepackt);
    // The path names no file, so success proves that a given stream is used instead of the disk.
    EXPECT_EQ(LadeBibliothek("gibt es nicht", &gepackt, b.BibSegmente, r), fcKein);
    EXPECT_EQ(SchreibeBibStrom(b.BibSegmente), roh);
    EXPECT_TRUE(r.meldungen.empty());
}

// Reading and writing share the field order, so a round trip cannot see two swapped
// fields; other programs read the bytes at these offsets.
TEST(BibStrom, SegmentHeadsAndEntryFieldsSitAtTheirOffsets) {
    TBibSegmente seg{};
    seg[0].BibAktiv = true;
    // The test values have four different bytes each, so a wrong byte order or two swapped fields
    // change the expected bytes.
    seg[0].BibTiefe = 0x0A0B0C0D;
    TBibZug e{};
    e.Zug.Nr = 0x11223344;
    e.BibVon = 0x01020304;
    e.BibBis = 0x05060708;
    e.BibDenkTiefe = 13;
    e.BibVirtuellAb = -2;
    e.BibZuBerechnen = true;
    e.BibBerechnet = false;
    e.Frei = true;
    e.rSC = TrSC::r0;
    seg[0].BibZuege.push_back(e);
    seg[18].BibTiefe = 11;
    const Strom m = SchreibeBibStrom(seg);
    ASSERT_EQ(m.size(), 20 + 19 * 9 + 472u);
    EXPECT_EQ(PruefeVorspann(m, kStempelBibliothek), fcKein);
    // The head of segment 0: active, one entry as a 4-byte integer, then the depth with its low
    // byte first.
    EXPECT_EQ(Strom(m.begin() + 20, m.begin() + 29),
              (Strom{1, 1, 0, 0, 0, 0x0D, 0x0C, 0x0B, 0x0A}));
    // The first entry follows the header and the first segment head, 20 + 9.
    const std::size_t o = 29;
    EXPECT_EQ(Strom(m.begin() + o, m.begin() + o + 4), (Strom{0x44, 0x33, 0x22, 0x11}));
    // After the 448 bytes of the move come BibVon, BibBis, the depth 13 and -2 as FE FF FF FF, 16
    // bytes together. The flags follow, then the role at offset 468, which is 2 for r0, and three
    // zero bytes.
    EXPECT_EQ(Strom(m.begin() + o + 448, m.begin() + o + 472),
              (Strom{0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 13, 0, 0, 0,
                     0xFE, 0xFF, 0xFF, 0xFF, 1,    0,    0,    1,    2,  0, 0, 0}));
    // Segments 1 to 17 are empty heads; segment 18 ends the stream.
    EXPECT_EQ(Strom(m.end() - 9, m.end()), (Strom{0, 0, 0, 0, 0, 11, 0, 0, 0}));
}

TEST_F(BibDatei, PageGetsTheFileSettingsOnlyAfterASuccessfulRead) {
    // Counts the calls and keeps two settings from the segments it is shown, which tells whether
    // the page saw the new file's values.
    struct Seite : BibAnzeige {
        void SegmentEinstellungenZeigen(const TBibSegmente& s) override {
            ++gezeigt;
            aktiv1 = s[1].BibAktiv;
            tiefe5 = s[5].BibTiefe;
        }
        void AktualisiereBibGrid() override { ++grid; }
        int gezeigt = 0, grid = 0, tiefe5 = 0;
        bool aktiv1 = false;
    } seite;
    Strom roh = SchreibeBibStrom(Beispiel().BibSegmente);
    Bibliothek lib;
    SammelReporter r;
    EXPECT_EQ(LadeBibliothek("", &roh, lib.FusSegmente, r, &seite), fcKein);
    EXPECT_EQ(seite.gezeigt, 1);
    EXPECT_TRUE(seite.aktiv1);
    EXPECT_EQ(seite.tiefe5, 15);
    EXPECT_EQ(seite.grid, 1);
    EXPECT_TRUE(roh.empty()) << "the stream is released";

    Strom kaputt = SchreibeBibStrom(Beispiel().BibSegmente);
    // Cuts the last byte of the final segment's depth. The header is then written again, so the
    // failure arises while reading the segments and not in the header check.
    kaputt.resize(kaputt.size() - 1);
    SchreibeVorspann(kaputt, kStempelBibliothek, int64_t(kaputt.size()), Pruefsumme(kaputt));
    EXPECT_EQ(LadeBibliothek("", &kaputt, lib.FusSegmente, r, &seite), fcExcept);
    EXPECT_EQ(seite.gezeigt, 1);
    // The grid is refreshed after a failed read as well, while the settings stay as last shown.
    EXPECT_EQ(seite.grid, 2);
}

// Re-seals an edited unpacked stream so that its header is correct again.
Strom Versiegelt(Strom m) {
    // The header is overwritten in place, so the stream must already have its first 20 bytes.
    SchreibeVorspann(m, kStempelBibliothek, int64_t(m.size()), Pruefsumme(m));
    return m;
}

void SetzeI32(Strom& m, std::size_t stelle, int32_t v) {
    for (int i = 0; i < 4; ++i)
        m[stelle + i] = uint8_t(uint32_t(v) >> (8 * i));
}

TEST_F(BibDatei, DamagedFilesGiveTheirCodeAndLeaveTheLibraryAsItWas) {
    const Strom roh = SchreibeBibStrom(Beispiel().BibSegmente);
    Strom gepackt = roh;
    Komprimiere(gepackt);
    // Offsets in the unpacked stream: segment 0 starts at 20, its first entry at 29.
    const std::size_t eintrag0 = 29;
    // Takes an offset in the unpacked stream and seals the result, so that only the value of that
    // one byte can be objected to.
    auto geaendert = [&](std::size_t stelle, uint8_t wert) {
        Strom m = roh;
        m[stelle] = wert;
        return Versiegelt(m);
    };
    auto gepacktVon = [](Strom m) {
        Komprimiere(m);
        return m;
    };
    Strom riesig = Versiegelt(Strom(40, 0));
    // Bytes 21 to 24 are the entry count of segment 0, here 2^31-1. At 472 bytes each that would
    // be about a terabyte, claimed by a stream of 40 bytes. It is sealed a second time because the
    // new bytes change the checksum.
    riesig[21] = 0xFF, riesig[22] = 0xFF, riesig[23] = 0xFF, riesig[24] = 0x7F;
    riesig = Versiegelt(riesig);
    Strom negativ = roh;
    // Left unsealed here; the table below seals it.
    SetzeI32(negativ, 21, -2);
    Strom angehaengt = gepackt;
    angehaengt.push_back(1);
    Strom summe = gepackt;
    summe[40] ^= 0x10;
    // A stream with the library stamp but a wrong sum is not taken as unpacked. It is then tried
    // as a packed one, where its stamp is the first thing that does not fit.
    Strom rohSumme = roh;
    rohSumme[100] ^= 1;
    Strom bombe;
    {
        Strom rumpf(8, 0);
        const uint64_t n = 17000;
        for (int i = 0; i < 8; ++i)
            rumpf[i] = uint8_t(n >> (8 * i));
        for (uint64_t i = 0; i < n; ++i) {
            // The runs begin after the 20 kept bytes and follow each other without a gap, so the
            // run table itself is well formed. Unpacked, it would give 1,114,095,000 zeros, and
            // only the size can be refused.
            const uint64_t start = 20 + i * 65535;
            rumpf.push_back(uint8_t(start >> 32));
            for (int b = 0; b < 4; ++b)
                rumpf.push_back(uint8_t(start >> (8 * b)));
            rumpf.push_back(0xFF);
            rumpf.push_back(0xFF);
        }
        rumpf.insert(rumpf.end(), 20, 1); // the inner header's place before the first run
        // Reserves the header's place; its fields are filled in once the body is complete and its
        // size and sum are known.
        bombe = Strom(20, 0);
        bombe.insert(bombe.end(), rumpf.begin(), rumpf.end());
        SchreibeVorspann(bombe, kStempelGepackt, int64_t(bombe.size()), Pruefsumme(bombe));
    }
    // Segments 4 to 18 are empty: their 9-byte heads end the stream.
    const Strom abgeschnitten = Versiegelt(Strom(roh.begin(), roh.end() - 15 * 9 - 100));
    Strom unerfuellbar = gepackt;
    // Offset 28 is 20 header bytes plus 8 for the run count, hence the highest byte of the first
    // start: 0x7F puts it at 127 * 2^32 or above.
    unerfuellbar[28] = 0x7F; // first run starts far beyond the data
    unerfuellbar = [&] {
        Strom m = unerfuellbar;
        SchreibeVorspann(m, kStempelGepackt, int64_t(m.size()), Pruefsumme(m));
        return m;
    }();

    struct Fall {
        const char* name;
        Strom datei;
        uint8_t code;
        std::string meldung;
    };
    // The number in the message tells which part ran out: 1 the active byte, 2 the count, 3 the
    // depth, 4 the entries. A cut at 22 leaves one byte of the count, a cut at 26 one byte of the
    // depth. Cases with an empty message fix only the code and the beginning of the text.
    const Fall faelle[] = {
        {"19 bytes", Strom(roh.begin(), roh.begin() + 19), fcNoVorspann, kBeschaedigt},
        {"foreign stamp", Strom(300, 7), fcStempel, kBeschaedigt},
        {"unpacked with a wrong checksum is judged as packed", rohSumme, fcStempel, kBeschaedigt},
        {"packed with a byte appended", angehaengt, fcSize, kBeschaedigt},
        {"packed with a wrong checksum", summe, fcSumme, kBeschaedigt},
        {"run table beyond the data", unerfuellbar, fcFit,
         "Dekompression der Bibliotheksdatei nicht erfolgreich. Exception."},
        {"decompression bomb", bombe, fcMemory,
         "Dekompression der Bibliotheksdatei nicht erfolgreich. Out of Memory Error."},
        {"cut inside an entry", abgeschnitten, fcExcept, "Bibliotheksdatei beschädigt - 4 chFit"},
        {"cut inside an entry, packed", gepacktVon(abgeschnitten), fcExcept,
         "Bibliotheksdatei beschädigt - 4 chFit"},
        {"2^31-1 entries claimed in 40 bytes", riesig, fcExcept,
         "Bibliotheksdatei beschädigt - 4 chFit"},
        {"cut before a segment's count", Versiegelt(Strom(roh.begin(), roh.begin() + 22)), fcExcept,
         "Bibliotheksdatei beschädigt - 2 chFit"},
        {"cut before a segment's depth", Versiegelt(Strom(roh.begin(), roh.begin() + 26)), fcExcept,
         "Bibliotheksdatei beschädigt - 3 chFit"},
        {"header only", Versiegelt(Strom(roh.begin(), roh.begin() + 20)), fcExcept,
         "Bibliotheksdatei beschädigt - 1 chFit"},
        {"bytes after the last segment",
         [&] {
             Strom m = roh;
             m.push_back(0);
             return Versiegelt(m);
         }(),
         fcExcept, "Bibliotheksdatei beschädigt, Rest vorhanden."},
        {"negative entry count", Versiegelt(negativ), fcExcept, ""},
        {"Boolean byte 2", geaendert(eintrag0 + 465, 2), fcExcept, ""},
        {"role byte 3", geaendert(eintrag0 + 468, 3), fcExcept, ""},
        {"phase byte 3", geaendert(eintrag0 + 36, 3), fcExcept, ""},
        {"point mask above the board", geaendert(eintrag0 + 31, 1), fcExcept, ""},
        {"BibAktiv byte 2", geaendert(20, 2), fcExcept, ""},
    };
    // Building the example twice gives equal bytes, so one stream serves as the expected state for
    // all cases.
    const Strom vorher = SchreibeBibStrom(Beispiel().BibSegmente);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreibe(Pfad("x.bib"), f.datei);
        // The target already holds entries, so a partial takeover or an emptied library would show
        // in the comparison.
        Bibliothek lib = Beispiel();
        SammelReporter r;
        EXPECT_EQ(LadeBibliothek(Pfad("x.bib"), nullptr, lib.BibSegmente, r), f.code);
        // A failed read reports exactly once, even where an inner layer fails after the outer ones
        // have passed.
        ASSERT_EQ(r.meldungen.size(), 1u);
        // With no fixed text, rfind with start position 0 checks that the message begins with the
        // common prefix.
        if (!f.meldung.empty())
            EXPECT_EQ(r.meldungen[0], f.meldung);
        else
            EXPECT_EQ(r.meldungen[0].rfind("Bibliotheksdatei beschädigt - ", 0), 0u)
                << r.meldungen[0];
        EXPECT_EQ(SchreibeBibStrom(lib.BibSegmente), vorher);
    }
}

TEST_F(BibDatei, MissingOrUnreadableFile) {
    Bibliothek lib = Beispiel();
    const Strom vorher = SchreibeBibStrom(lib.BibSegmente);
    SammelReporter r;
    // A missing file is reported through the code alone, without a message.
    EXPECT_EQ(LadeBibliothek(Pfad("fehlt.bib"), nullptr, lib.BibSegmente, r), fcLaden);
    EXPECT_TRUE(r.meldungen.empty());
    // A folder exists but cannot be read as a file: the code is the same, but this time the user
    // gets a message.
    EXPECT_EQ(LadeBibliothek(ordner.string(), nullptr, lib.BibSegmente, r), fcLaden);
    ASSERT_EQ(r.meldungen.size(), 1u);
    EXPECT_EQ(r.meldungen[0], "Fehler beim Öffnen von " + ordner.string());
    EXPECT_EQ(SchreibeBibStrom(lib.BibSegmente), vorher);
}

TEST_F(BibDatei, SaveReplacesAnExistingFileAndRefusesAFolderThatTakesNoFile) {
    SammelReporter r;
    // The old file is longer than the packed library, so a write that did not replace it
    // completely would leave a tail and the read below would fail.
    Schreibe(Pfad("b.bib"), Strom(5000, 9));
    const Bibliothek lib = Beispiel();
    ASSERT_TRUE(SpeichereBibliothek(Pfad("b.bib"), lib.BibSegmente, r));
    Bibliothek gelesen;
    EXPECT_EQ(LadeBibliothek(Pfad("b.bib"), nullptr, gelesen.BibSegmente, r), fcKein);

    // The parent folder does not exist and is not created by saving; the message names that
    // folder, not the file.
    const std::string fehlt = (ordner / "nicht-da" / "c.bib").string();
    EXPECT_FALSE(SpeichereBibliothek(fehlt, lib.BibSegmente, r));
    ASSERT_EQ(r.meldungen.size(), 1u);
    EXPECT_EQ(r.meldungen[0], "Stellen Sie Schreibrechte auf den Ordner " +
                                  (ordner / "nicht-da").string() +
                                  "/ sicher. Der Schreibvorgang war nicht erfolgreich.");
}

TEST(SchreibeDatei, FailedWriteKeepsThePreviousFile) {
    const fs::path ordner = fs::temp_directory_path() / "orvane-bib-schreibe";
    // The folder name is fixed, so leftovers of an earlier run are removed first; otherwise the
    // count at the end could be wrong.
    fs::remove_all(ordner);
    fs::create_directories(ordner / "ziel.bib");
    // The target is a non-empty folder, so renaming over it fails after the temporary
    // file was written: nothing may be left behind and the target must stay.
    std::ofstream(ordner / "ziel.bib" / "inhalt") << "x";
    EXPECT_FALSE(SchreibeDatei(Strom(10, 1), (ordner / "ziel.bib").string()));
    EXPECT_TRUE(fs::exists(ordner / "ziel.bib" / "inhalt"));
    // The one remaining entry is the target folder itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
    fs::remove_all(ordner);
}

} // namespace
} // namespace orvane
