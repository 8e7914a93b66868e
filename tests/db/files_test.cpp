// Unit files and checkpoints that are damaged, cut short, of another unit or limit, or
// no database file at all are refused with a German message naming the file; a damaged
// block makes every reader say so instead of using it; a damaged checkpoint is not used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "db/check.h"
#include "db/checkpoint.h"
#include "db/sector_index.h"
#include "db/unit_file.h"
#include "db_fixture.h"

using namespace orvane;
using namespace orvane::db;
using namespace orvane::db::testing;

namespace {

// Replaces the whole file with the given bytes; trunc drops the old content, so a shorter variant
// leaves no tail of the one written before it.
void Schreiben(const std::string& pfad, const std::vector<uint8_t>& d) {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
}

// Three points a side with none shared, so the position belongs to unit {3,3}, the unit damaged
// below.
const Bitboard kZ = PunktMaske(1) | PunktMaske(2) | PunktMaske(12);
const Bitboard kS = PunktMaske(5) | PunktMaske(14) | PunktMaske(23);

TEST(EinheitDatei, ForeignTruncatedAndDamagedFilesAreRefusedByName) {
    const Einheit e{3, 3};
    const std::vector<uint8_t> gut = Inhalt(EinheitPfad(KleineEinheiten(), 40, e));
    const std::vector<uint8_t> andere = Inhalt(EinheitPfad(KleineEinheiten(), 40, {3, 4}));
    const std::vector<uint8_t> ohne = Inhalt(EinheitPfad(KleineEinheiten(), kOhneGrenze, e));
    struct Fall {
        const char* name;
        // A function rather than ready bytes, so each variant is made from a fresh copy only when
        // its turn comes; the captured vectors must outlive the loop, and they are never changed.
        std::function<std::vector<uint8_t>()> datei;
        const char* grund;
    };
    const std::vector<Fall> faelle = {
        {"empty", [] { return std::vector<uint8_t>{}; }, "zu kurz"},
        {"text", [] { return std::vector<uint8_t>(200, 'x'); }, "keine Datenbankdatei"},
        {"cut", [&] { return std::vector<uint8_t>(gut.begin(), gut.end() - 1); }, "abgeschnitten"},
        {"longer",
         [&] {
             auto d = gut;
             d.push_back(0);
             return d;
         },
         "zu lang"},
        {"other unit", [&] { return andere; }, "anderen Einheit"},
        {"other limit", [&] { return ohne; }, "Remisgrenze"},
        {"format",
         [&] {
             auto d = gut;
             // Only the format byte differs, and the message must speak of the format rather than
             // merely of a damaged header.
             d[16] = 9;
             return d;
         },
         "Format"},
        {"header",
         [&] {
             auto d = gut;
             d[48] ^= 1;
             return d;
         },
         "Kopf"},
        {"block table",
         [&] {
             auto d = gut;
             // The first byte after the kDateiKopf bytes of the header. Damage here is expected
             // under the same word, "Kopf", as damage in the header itself.
             d[kDateiKopf] ^= 1;
             return d;
         },
         "Kopf"},
    };
    const std::string ordner = NeuerOrdner("kaputt");
    const std::string pfad = EinheitPfad(ordner, 40, e);
    for (const Fall& f : faelle) {
        // Every case overwrites the same path, so the path searched for in the message stays the
        // same while the reason changes.
        Schreiben(pfad, f.datei());
        std::string fehler;
        EXPECT_EQ(EinheitDatei::Oeffnen(pfad, e, 40, fehler), nullptr) << f.name;
        EXPECT_NE(fehler.find(pfad), std::string::npos) << f.name << ": " << fehler;
        EXPECT_NE(fehler.find(f.grund), std::string::npos) << f.name << ": " << fehler;
        // A new Datenbank for each case, since an object that has once refused a unit goes on
        // refusing it, and an earlier case would then decide this one.
        const Datenbank db(ordner, 40);
        EXPECT_EQ(db.Bewerten(kZ, kS, 0, &fehler).art, Wert::Art::unbekannt) << f.name;
        EXPECT_NE(fehler.find(pfad), std::string::npos) << fehler;
    }
    std::filesystem::remove(pfad);
    std::string fehler;
    EXPECT_EQ(EinheitDatei::Oeffnen(pfad, e, 40, fehler), nullptr);
    EXPECT_NE(fehler.find("fehlt"), std::string::npos) << fehler;
}

TEST(EinheitDatei, ADamagedBlockIsFoundOnFirstUseAndByTheCheck) {
    const Einheit e{3, 3};
    std::vector<uint8_t> d = Inhalt(EinheitPfad(KleineEinheiten(), 40, e));
    // The values are the last part of the file, one byte for each index of the sector, so their
    // start is found by counting back from the end.
    const std::size_t werteAb = d.size() - std::size_t(SektorIndex::Von(3, 3).Anzahl());
    const std::string ordner = NeuerOrdner("block");
    const std::string pfad = EinheitPfad(ordner, 40, e);
    // Flips one bit of the value of kZ against kS. Length, header and block table stay as they
    // were, so the damage can show only when the block holding this value is read.
    d[werteAb + SektorIndex::Von(3, 3).Index(kZ, kS)] ^= 0x01;
    Schreiben(pfad, d);
    const Datenbank db(ordner, 40);
    std::string fehler;
    EXPECT_EQ(db.Bewerten(kZ, kS, 0, &fehler).art, Wert::Art::unbekannt);
    EXPECT_NE(fehler.find("beschädigt"), std::string::npos) << fehler;
    EXPECT_NE(fehler.find(pfad), std::string::npos) << fehler;
    // From now on the whole unit is unusable, also where its blocks are sound.
    EXPECT_EQ(db.Bewerten(PunktMaske(3) | PunktMaske(4) | PunktMaske(5),
                          PunktMaske(7) | PunktMaske(8) | PunktMaske(9), 0)
                  .art,
              Wert::Art::unbekannt);
    Pruefbericht b;
    // A temporary Datenbank makes the check find the damage itself instead of inheriting the
    // refusal already remembered by db.
    EXPECT_FALSE(EinheitPruefen(Datenbank(ordner, 40), e, 1, b, fehler));
    EXPECT_NE(fehler.find(pfad), std::string::npos) << fehler;
    // A builder that needs the unit stops with the message instead of using it.
    BauOptionen o;
    o.ordner = ordner;
    o.grenze = 40;
    // Unit {3,4} rests on the values of {3,3}, so its build has to read the damaged file and end
    // with an error that names that file, not its own.
    EXPECT_EQ(EinheitBauen({3, 4}, o, fehler), BauErgebnis::fehler);
    EXPECT_NE(fehler.find(pfad), std::string::npos) << fehler;
    // The failed build must leave no file for {3,4}; a later run would otherwise take the unit as
    // present.
    EXPECT_FALSE(EinheitVorhanden(ordner, 40, {3, 4}));
    // Building the damaged unit itself replaces it instead of taking it as done.
    BauZahlen z;
    // The same call gives two answers: a damaged file is rebuilt, reported through ersetzt and
    // equal to the fixture's file byte for byte, while the sound file it leaves is answered with
    // vorhanden on the next call.
    EXPECT_EQ(EinheitBauen(e, o, fehler, &z), BauErgebnis::fertig) << fehler;
    EXPECT_TRUE(z.ersetzt);
    EXPECT_EQ(Inhalt(pfad), Inhalt(EinheitPfad(KleineEinheiten(), 40, e)));
    EXPECT_EQ(EinheitBauen(e, o, fehler, &z), BauErgebnis::vorhanden);
}

TEST(Zwischenstand, ADamagedCheckpointIsNotUsed) {
    const std::string ordner = NeuerOrdner("zwischen");
    const Einheit e{3, 3};
    // The run is made to stop early so that it leaves a real checkpoint behind to damage.
    EXPECT_EQ(Bauen(ordner, 40, e, 1, nullptr, 3), BauErgebnis::abgebrochen);
    const std::string zw = ZwischenstandPfad(ordner, 40, e);
    std::vector<uint8_t> d = Inhalt(zw);
    // Ends the test here if the checkpoint is missing or tiny; with an empty vector the access to
    // the middle byte below would be out of range.
    ASSERT_GT(d.size(), 1000u);
    d[d.size() / 2] ^= 0x40;
    Schreiben(zw, d);
    BauZahlen zahlen;
    // Unlike a damaged unit that another one needs, a damaged checkpoint is no error: the build
    // starts over and still finishes.
    EXPECT_EQ(Bauen(ordner, 40, e, 1, &zahlen), BauErgebnis::fertig);
    EXPECT_FALSE(zahlen.fortgesetzt) << "built from the start";
    EXPECT_EQ(Inhalt(EinheitPfad(ordner, 40, e)), Inhalt(EinheitPfad(KleineEinheiten(), 40, e)));

    // A sound checkpoint of the forward step that names a place beyond its sector is
    // not used either.
    std::filesystem::remove(EinheitPfad(ordner, 40, e));
    const SektorIndex& ix = SektorIndex::Von(3, 3);
    Zwischenstand z;
    // The arrays get the sizes that fit the sector, so their lengths give no ground for refusal
    // and the test turns on the class number alone.
    z.wert[0].assign(ix.Anzahl(), 0);
    z.zaehler[0].assign(ix.Anzahl(), 0);
    z.proSchicht.assign(std::size_t(kMaxDistanz) + 2, 0);
    z.vorwaertsSektor = 0;
    // Lies past the sector's number of classes. The file is written by ZwischenstandSchreiben and
    // is therefore intact, so it takes a range test, not a damage test, to reject it.
    z.vorwaertsKlasse = uint32_t(ix.Klassen()) + 1;
    ASSERT_TRUE(ZwischenstandSchreiben(zw, e, 40, z));
    EXPECT_EQ(Bauen(ordner, 40, e, 1, &zahlen), BauErgebnis::fertig);
    EXPECT_FALSE(zahlen.fortgesetzt) << "built from the start";
    EXPECT_EQ(Inhalt(EinheitPfad(ordner, 40, e)), Inhalt(EinheitPfad(KleineEinheiten(), 40, e)));
}

} // namespace
