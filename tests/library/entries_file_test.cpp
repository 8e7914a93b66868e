/*
 * Writes calculated positions with their moves as a stream of records, packs it, and imports it
 * into a small library that already knows some of the positions. The import is judged by comparing
 * the library's serialised stream with one filled directly through AddBibi, or with its own state
 * before the call. Damage is applied to the unpacked records and sealed again with a new header,
 * or to the packed bytes directly, depending on which layer has to notice it. An import either
 * takes effect after the whole stream was accepted or changes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "core/bytes.h"
#include "library/compression.h"
#include "library/entries_file.h"
#include "library/file_io.h"
#include "library/library_file.h"
#include "tests/library/fixture.h"

namespace orvane {
namespace {

using namespace testbib;
namespace fs = std::filesystem;

// Segment 2 with two calculable roots P1 and P2 and, as an rS entry, P3.
const TZug P1 = Stellung(PunktMaske(2), PunktMaske(1));
const TZug P2 = Stellung(PunktMaske(2), PunktMaske(5));
const TZug P3 = Stellung(PunktMaske(3), PunktMaske(10));

// The three entries start free and without children. Segment 3 is empty, so its entry count later
// shows how many moves were stored.
Bibliothek Lib() {
    Bibliothek lib;
    lib.BibSegmente[2].BibZuege = {Wurzel(P1), Wurzel(P2), Wurzel(P3, TrSC::rS)};
    return lib;
}

SBibEintrag Satz(const TZug& p, const TStep& ply) {
    SBibEintrag e;
    e.Stellung = p;
    e.VirtuellAb = ply.VirtuellAb;
    e.STDenkTiefe = ply.STDenkTiefe;
    // TStep numbers its moves from 1, whereas the record's vector starts at 0.
    for (int t = 1; t <= ply.ZuegeAnzahl; ++t)
        e.Zuege.push_back(ply.Zuege[t]);
    return e;
}

// The whole library as bytes, used to compare two libraries or two states of one.
Strom Bild(const Bibliothek& lib) {
    return SchreibeBibStrom(lib.BibSegmente);
}

// The packed file of an unpacked stream after `aendern` changed it; the header is
// written anew so that only the record damage remains.
Strom Gepackt(Strom m, const std::function<void(Strom&)>& aendern = {}) {
    if (aendern) {
        aendern(m);
        SchreibeVorspann(m, kStempelEintraege, int64_t(m.size()), Pruefsumme(m));
    }
    Komprimiere(m);
    return m;
}

// Overwrites four bytes in place, low byte first. The bytes must already exist, since the stream
// does not grow.
void SchreibeI32(Strom& m, std::size_t off, int32_t v) {
    for (int i = 0; i < 4; ++i)
        m[off + std::size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

int32_t LeseI32(const Strom& m, std::size_t off) {
    // Assembled unsigned and converted at the end, so a negative value such as -1 comes back from
    // four FF bytes without shifting into a sign bit.
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(m[off + std::size_t(i)]) << (8 * i);
    return int32_t(u);
}

// The records have two and three moves, so they differ in length and the second one can only be
// found by using the first one's count.
const std::vector<SBibEintrag> kZweiSaetze = {
    Satz(P1, *Ply(P1, {{5, 100}, {9, 50}}, 6, 5)),
    Satz(P2, *Ply(P2, {{1, 80}, {9, 80}, {11, 10}}, 6, 5)),
};

// The record layout described at the top of library/entries_file.h.
TEST(EntriesFile, RecordsSitAtTheOffsetsTheHeaderLists) {
    const Strom m = SBibStrom(kZweiSaetze);
    // A record is 4 marker bytes, a position of 448 bytes and three 4-byte integers, 464 in all,
    // plus 448 for each move. Here that is 20 + 1360 + 1808 = 3188 bytes.
    ASSERT_EQ(m.size(), 20u + (464 + 2 * 448) + (464 + 3 * 448));
    EXPECT_EQ(PruefeVorspann(m, kStempelEintraege), fcKein);
    const std::vector<uint8_t> marke = {0x98, 0x35, 0x76, 0x24};
    EXPECT_EQ(std::vector<uint8_t>(m.begin(), m.begin() + 4), marke);
    EXPECT_EQ(std::vector<uint8_t>(m.begin() + 20, m.begin() + 24), marke);
    // The position starts at 24, after the stream header and the marker. It ends at 472, where the
    // three integers follow, and the first move begins at 484.
    EXPECT_EQ(LeseI32(m, 24 + 24 + 8), int32_t(PunktMaske(1))); // SteineStehend of P1
    EXPECT_EQ(LeseI32(m, 472), 5);                              // VirtuellAb
    EXPECT_EQ(LeseI32(m, 476), 6);                              // STDenkTiefe
    EXPECT_EQ(LeseI32(m, 480), 2);                              // n
    EXPECT_EQ(LeseI32(m, 484 + 8), int32_t(PunktMaske(5)));     // NachPosition of move 1
    const std::size_t zweiter = 20 + 464 + 2 * 448;
    EXPECT_EQ(std::vector<uint8_t>(m.begin() + long(zweiter), m.begin() + long(zweiter) + 4),
              marke);
    // The move count is the last integer before the moves, at 464 - 4 within a record.
    EXPECT_EQ(LeseI32(m, zweiter + 460), 3);
}

TEST(EntriesFile, ImportStoresExactlyWhatAddBibiStores) {
    // The reference library gets the same data without a file: each record is turned back into a
    // ply, with moves moved up by one to start at index 1.
    Bibliothek direkt = Lib();
    for (const SBibEintrag& e : kZweiSaetze) {
        auto ply = std::make_unique<TStep>();
        ply->STDenkTiefe = e.STDenkTiefe;
        ply->VirtuellAb = e.VirtuellAb;
        ply->ZuegeAnzahl = int32_t(e.Zuege.size());
        for (std::size_t t = 0; t < e.Zuege.size(); ++t)
            ply->Zuege[t + 1] = e.Zuege[t];
        direkt.AddBibi(e.Stellung, *ply);
    }
    Bibliothek lib = Lib();
    Strom m = Gepackt(SBibStrom(kZweiSaetze));
    EXPECT_EQ(LeseSBibEin(lib, "", &m), fcKein);
    EXPECT_EQ(Bild(lib), Bild(direkt));
    EXPECT_TRUE(lib.BibSegmente[2].BibZuege[0].BibBerechnet);
    // Two moves of P1 and three of P2 give five different positions, so none is merged.
    EXPECT_EQ(lib.BibSegmente[3].BibCnt(), 5);
}

TEST(EntriesFile, SkipsRecordsTheLibraryDoesNotCalculateAndEqualDepths) {
    const TZug fremd = Stellung(PunktMaske(7) | PunktMaske(8), PunktMaske(20));
    Bibliothek lib = Lib();
    lib.AddBibi(P1, *Ply(P1, {{5, 100}, {9, 50}}, 6));
    const Strom vorher = Bild(lib);
    // Each of these records would alter the stream if it were taken over. The last one has the
    // depth already stored but swapped values, so an overwrite at equal depth would show.
    const std::vector<SBibEintrag> saetze = {
        Satz(fremd, *Ply(fremd, {{1, 1}}, 9)),      // not in the library
        Satz(P3, *Ply(P3, {{1, 1}, {2, 0}}, 9)),    // only an rS entry
        Satz(P1, *Ply(P1, {{9, 100}, {5, 50}}, 6)), // calculated at the same depth
    };
    Strom m = Gepackt(SBibStrom(saetze));
    EXPECT_EQ(LeseSBibEin(lib, "", &m), fcKein);
    EXPECT_EQ(Bild(lib), vorher);
}

// Every damage is found before the first (valid) record is imported.
TEST(EntriesFile, DamagedFilesAreRefusedWithTheirCodeAndChangeNothing) {
    // The second record starts at 20 + 464 + 896 = 1380. Damage placed from here on leaves the
    // first record valid.
    const std::size_t zweiter = 20 + 464 + 2 * 448;
    struct Fall {
        const char* name;
        std::function<Strom()> datei;
        uint8_t code;
    };
    const Strom gut = SBibStrom(kZweiSaetze);
    const std::vector<Fall> faelle = {
        {"last move cut short",
         [&] { return Gepackt(gut, [](Strom& m) { m.pop_back(); }); }, fcFit},
        {"last move missing",
         [&] { return Gepackt(gut, [](Strom& m) { m.erase(m.end() - 448, m.end()); }); }, fcFit},
        {"header of the second record cut",
         [&] { return Gepackt(gut, [&](Strom& m) { m.resize(zweiter + 4 + 448 + 6); }); }, fcFit},
        {"wrong marker", [&] { return Gepackt(gut, [&](Strom& m) { m[zweiter] ^= 1; }); },
         fcInnStempel},
        {"n above 100",
         [&] { return Gepackt(gut, [&](Strom& m) { SchreibeI32(m, zweiter + 460, 101); }); },
         fcExcept},
        {"n negative",
         [&] { return Gepackt(gut, [&](Strom& m) { SchreibeI32(m, zweiter + 460, -1); }); },
         fcExcept},
        {"Boolean byte 2 in a move",
         [&] { return Gepackt(gut, [&](Strom& m) { m[zweiter + 464 + 102] = 2; }); }, fcExcept},
        {"a move that places no stone",
         [&] {
             // P1 comes from Stellung, which leaves NachPosition at zero, so as a move it names no
             // target point.
             std::vector<SBibEintrag> saetze = kZweiSaetze;
             saetze[1].Zuege[0] = P1;
             return Gepackt(SBibStrom(saetze));
         },
         fcExcept},
        {"not packed", [&] { return gut; }, fcStempel},
        {"byte appended",
         [&] {
             // Changed after packing and not sealed again, so the outer header no longer matches
             // and the stream is refused before its records are looked at.
             Strom m = Gepackt(gut);
             m.push_back(0);
             return m;
         },
         fcSize},
        {"checksum",
         [&] {
             Strom m = Gepackt(gut);
             m.back() ^= 0x40;
             return m;
         },
         fcSumme},
        {"shorter than a header", [] { return Strom(19, 0); }, fcNoVorspann},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bibliothek lib = Lib();
        const Strom vorher = Bild(lib);
        Strom m = f.datei();
        std::string grund;
        EXPECT_EQ(LeseSBibEin(lib, "", &m, nullptr, &grund), f.code);
        EXPECT_FALSE(grund.empty());
        EXPECT_EQ(Bild(lib), vorher);
        EXPECT_FALSE(lib.BibGeaendert);
    }
}

TEST(EntriesFile, FilesAreWrittenPackedAndReadBackFromDisk) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path ordner =
        fs::temp_directory_path() / ("orvane-sbib-" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    const std::string pfad = (ordner / "teil.sbib").string();
    ASSERT_TRUE(SpeichereSBib(pfad, kZweiSaetze));
    const std::optional<Strom> datei = LadeDatei(pfad, 1 << 20);
    ASSERT_TRUE(datei);
    EXPECT_EQ(LeseStempel(*datei), kStempelGepackt);

    Bibliothek lib = Lib();
    EXPECT_EQ(LeseSBibEin(lib, pfad), fcKein);
    EXPECT_EQ(lib.BibSegmente[3].BibCnt(), 5);
    EXPECT_EQ(LeseSBibEin(lib, (ordner / "fehlt.sbib").string()), fcLaden);
    EXPECT_EQ(SBibEinlesen(lib, (ordner / "fehlt.sbib").string(), nullptr),
              "Fehler beim Einlesen der SBib-Datei. Laden");
    // The library holds these records already at the same depth, so the second import skips them
    // and still counts as a success, shown by an empty text.
    EXPECT_EQ(SBibEinlesen(lib, pfad, nullptr), "");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner), fs::directory_iterator()), 1);
    fs::remove_all(ordner);
}

} // namespace
} // namespace orvane
