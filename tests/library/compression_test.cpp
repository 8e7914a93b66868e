/*
 * Packs and unpacks byte streams and compares them with streams assembled byte by byte here, so
 * that an error shared by packing and unpacking cannot hide. A stream is a 20-byte header followed
 * by a body; a packed body is a run count, the run records and then the kept bytes. The helpers
 * build sound streams, and the failure cases damage one property at a time so that the expected
 * code can only come from that property. Refused streams must come back unchanged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "library/compression.h"
#include "library/stream_header.h"

namespace orvane {
namespace {

// Writes the low byte first and drops whatever lies above the given width: Le(m, 0x0102, 2)
// appends 02 01.
void Le(Strom& m, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        m.push_back(uint8_t(v >> (8 * i)));
}

// A stream of the given body behind a correct header with the given stamp.
Strom MitVorspann(uint32_t stempel, const Strom& rumpf) {
    Strom m;
    Le(m, stempel, 4);
    // The size field counts the header as well, while the checksum covers the body alone. A body
    // of 3, 0, 250 gives size 23 and checksum 253.
    Le(m, 20 + rumpf.size(), 8);
    uint64_t summe = 0;
    for (uint8_t b : rumpf)
        summe += b;
    Le(m, summe, 8);
    m.insert(m.end(), rumpf.begin(), rumpf.end());
    return m;
}

// A run of zeros: its offset in the unpacked stream and its length, which cannot exceed 65535
// because it is stored in two bytes.
struct Lauf {
    uint64_t start;
    uint16_t laenge;
};

// The packed stream written out by hand from its run records and kept bytes.
Strom Gepackt(const std::vector<Lauf>& laeufe, const Strom& behalten,
              std::optional<int64_t> n = std::nullopt) {
    Strom rumpf;
    // A given n replaces the true number of records, which lets a test claim more runs than
    // follow, or a negative count.
    Le(rumpf, n ? uint64_t(*n) : laeufe.size(), 8);
    for (const Lauf& l : laeufe) {
        // The start takes five bytes, bits 32 to 39 first and then the low 32 bits in
        // little-endian order. With the length, a record is seven bytes.
        Le(rumpf, l.start >> 32, 1);
        Le(rumpf, l.start & 0xFFFFFFFF, 4);
        Le(rumpf, l.laenge, 2);
    }
    rumpf.insert(rumpf.end(), behalten.begin(), behalten.end());
    return MitVorspann(kStempelGepackt, rumpf);
}

// Builds a stream from pairs of value and repeat count, so {{1, 1}, {0, 7}} is a 1 followed by
// seven zeros.
Strom Bytes(std::initializer_list<std::pair<uint8_t, std::size_t>> stuecke) {
    Strom m;
    for (auto [b, n] : stuecke)
        m.insert(m.end(), n, b);
    return m;
}

// The layout described at the top of library/compression.h.
TEST(Komprimiere, ProducesTheRunsAndKeptBytesTheHeaderDescribes) {
    struct Fall {
        const char* name;
        Strom ein;
        std::vector<Lauf> laeufe;
        Strom behalten;
    };
    // A run needs at least 8 zeros and is split at 65535. Of 65540 zeros the first 65535 form a
    // run and the remaining 5 are kept as bytes; of 65545 the remaining 10 are enough for a second
    // run, which starts at 1 + 65535 = 65536.
    const Fall faelle[] = {
        {"seven zeros stay", Bytes({{1, 1}, {0, 7}, {2, 1}}), {}, Bytes({{1, 1}, {0, 7}, {2, 1}})},
        {"eight zeros become a run", Bytes({{1, 1}, {0, 8}, {2, 1}}), {{1, 8}}, {1, 2}},
        {"65535 zeros", Bytes({{5, 1}, {0, 65535}, {6, 1}}), {{1, 65535}}, {5, 6}},
        {"65536 zeros", Bytes({{5, 1}, {0, 65536}, {6, 1}}), {{1, 65535}}, {5, 0, 6}},
        {"65540 zeros",
         Bytes({{5, 1}, {0, 65540}, {6, 1}}),
         {{1, 65535}},
         Bytes({{5, 1}, {0, 5}, {6, 1}})},
        {"65545 zeros", Bytes({{5, 1}, {0, 65545}, {6, 1}}), {{1, 65535}, {65536, 10}}, {5, 6}},
        {"trailing run", Bytes({{7, 1}, {0, 100}}), {{1, 100}}, {7}},
        {"short trailing zeros stay", Bytes({{7, 1}, {0, 3}}), {}, {7, 0, 0, 0}},
        {"leading run", Bytes({{0, 8}, {9, 2}}), {{0, 8}}, {9, 9}},
        {"two runs", Bytes({{0, 9}, {3, 1}, {0, 8}}), {{0, 9}, {10, 8}}, {3}},
        {"empty", {}, {}, {}},
    };
    for (const Fall& f : faelle) {
        Strom m = f.ein;
        Komprimiere(m);
        EXPECT_EQ(m, Gepackt(f.laeufe, f.behalten)) << f.name;
    }
}

TEST(Komprimiere, UnpackingGivesBackTheSameBytes) {
    std::mt19937 zufall(7);
    for (int runde = 0; runde < 40; ++runde) {
        Strom ein;
        while (ein.size() < 200000) {
            // Every third round draws gaps below 20, around the threshold of 8; the others reach
            // up to 69999, past the longest single run.
            const std::size_t laenge =
                std::uniform_int_distribution<std::size_t>(0, 70000)(zufall) %
                (runde % 3 == 0 ? 20 : 70000);
            ein.insert(ein.end(), laenge, 0);
            ein.push_back(uint8_t(std::uniform_int_distribution<int>(1, 255)(zufall)));
            // In odd rounds these zeros join the next gap, or end the stream when the loop stops,
            // so trailing zeros of varying length are covered too.
            if (runde % 2) ein.insert(ein.end(), std::size_t(runde), 0);
        }
        Strom m = ein;
        Komprimiere(m);
        EXPECT_EQ(PruefeVorspann(m, kStempelGepackt), fcKein);
        // 99 is a value the call has to overwrite, which shows that the code is also set on
        // success.
        uint8_t code = 99;
        ASSERT_TRUE(Dekomprimiere(m, code));
        EXPECT_EQ(code, fcKein);
        EXPECT_EQ(m, ein) << runde;
    }
}

TEST(Dekomprimiere, RestoresHandWrittenStreams) {
    Strom m = Gepackt({{1, 65535}, {65536, 10}}, {5, 6});
    uint8_t code = 99;
    ASSERT_TRUE(Dekomprimiere(m, code));
    EXPECT_EQ(m, Bytes({{5, 1}, {0, 65545}, {6, 1}}));

    // Runs of fewer than 8 zeros are not written by packing but unpack as they say.
    m = Gepackt({{0, 3}, {4, 0}, {4, 2}}, {1, 2});
    // Traced: zeros at 0 to 2, kept byte 1 at 3, an empty run at 4 that adds nothing, zeros at 4
    // and 5, then kept byte 2.
    ASSERT_TRUE(Dekomprimiere(m, code));
    EXPECT_EQ(m, Bytes({{0, 3}, {1, 1}, {0, 2}, {2, 1}}));
}

TEST(Dekomprimiere, RefusesStreamsItCannotHonestlyUnpack) {
    struct Fall {
        const char* name;
        Strom ein;
        uint8_t code;
    };
    Strom kurz(19, 1);
    Strom ohneZaehler = MitVorspann(kStempelGepackt, {1, 2, 3});
    Strom falscherStempel = Gepackt({}, {1});
    // The checksum leaves out the header, so this flip spoils the stamp and nothing else.
    falscherStempel[0] ^= 1;
    Strom summe = Gepackt({{0, 8}}, {1, 2});
    summe.back() ^= 1;
    // Each run starts where the one before ends, so order and overlap are in order and only the
    // total is too large: 17000 * 65535 = 1,114,095,000 zeros out of 119,000 bytes of records.
    std::vector<Lauf> bombe;
    for (uint64_t i = 0; i < 17000; ++i)
        bombe.push_back({i * 65535, 65535});
    const Fall faelle[] = {
        {"shorter than the header", kurz, fcNoVorspann},
        {"wrong stamp", falscherStempel, fcStempel},
        {"wrong checksum", summe, fcSumme},
        {"no room for the run count", ohneZaehler, fcFit},
        {"negative run count", Gepackt({}, {1, 2}, -1), fcFit},
        {"run count beyond the bytes", Gepackt({{0, 8}}, {}, int64_t(1) << 40), fcFit},
        {"run record cut", Gepackt({{0, 8}}, {}, 2), fcFit},
        {"run beyond the kept bytes", Gepackt({{100, 8}}, {1, 2, 3}), fcFit},
        {"runs out of order", Gepackt({{10, 8}, {2, 8}}, Strom(20, 1)), fcExcept},
        {"overlapping runs", Gepackt({{0, 8}, {4, 8}}, {1}), fcExcept},
        {"start above 2^32", Gepackt({{uint64_t(1) << 32, 8}}, {}), fcFit},
        {"more than the limit of zeros", Gepackt(bombe, {1}), fcMemory},
    };
    for (const Fall& f : faelle) {
        Strom m = f.ein;
        uint8_t code = 0;
        EXPECT_FALSE(Dekomprimiere(m, code)) << f.name;
        EXPECT_EQ(code, f.code) << f.name;
        EXPECT_EQ(m, f.ein) << f.name << ": stream changed";
    }
    // Unpacked, this would be 100 zeros and one kept byte, 101 bytes against the limit of 100
    // passed below.
    Strom klein = Gepackt({{0, 100}}, {1});
    uint8_t code = 0;
    EXPECT_FALSE(Dekomprimiere(klein, code, 100));
    EXPECT_EQ(code, fcMemory);
}

TEST(PruefeVorspann, ChecksLengthStampSizeAndChecksumInThisOrder) {
    const Strom gut = MitVorspann(kStempelBibliothek, {3, 0, 250});
    auto mit = [&](std::size_t stelle, uint8_t wert) {
        Strom m = gut;
        m[stelle] = wert;
        return m;
    };
    // The extra zero leaves the sum at 253, so only the size disagrees: 23 in the header, 24 in
    // the stream. Read with another stamp, the same stream must report the stamp first.
    Strom laenger = gut;
    laenger.push_back(0);
    struct Fall {
        const char* name;
        Strom m;
        uint32_t stempel;
        uint8_t code;
    };
    // Stamp 0 accepts whatever stamp the stream carries. Offset 22 is the last body byte and
    // offset 12 the lowest byte of the checksum field, so either change breaks the sum from a
    // different side.
    const Fall faelle[] = {
        {"sound", gut, kStempelBibliothek, fcKein},
        {"any stamp", gut, 0, fcKein},
        {"header only, checksum 0", MitVorspann(kStempelGepackt, {}), kStempelGepackt, fcKein},
        {"19 bytes", Strom(gut.begin(), gut.begin() + 19), kStempelBibliothek, fcNoVorspann},
        {"other stamp", gut, kStempelGepackt, fcStempel},
        {"stamp before size", laenger, kStempelGepackt, fcStempel},
        {"size", laenger, kStempelBibliothek, fcSize},
        {"checksum", mit(22, 251), kStempelBibliothek, fcSumme},
        {"checksum field", mit(12, 0), kStempelBibliothek, fcSumme},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PruefeVorspann(f.m, f.stempel), f.code) << f.name;
    EXPECT_EQ(Pruefsumme(gut), 253u);
    EXPECT_EQ(Strom(gut.begin(), gut.begin() + 4), (Strom{0x58, 0x49, 0x25, 0x58}));
}

TEST(FehlerText, NamesEveryCode) {
    const char* texte[] = {"",     "NoVorspann", "Stempel", "InnStempel", "Size",  "Summe",
                           "Rest", "Fit",        "Except",  "Laden",      "Memory"};
    // The position in the table is the code itself; codes from 11 up to the largest byte value
    // share one fallback text.
    for (uint8_t c = 0; c <= 10; ++c)
        EXPECT_EQ(FehlerText(c), texte[c]);
    EXPECT_EQ(FehlerText(11), "Else");
    EXPECT_EQ(FehlerText(255), "Else");
}

} // namespace
} // namespace orvane
