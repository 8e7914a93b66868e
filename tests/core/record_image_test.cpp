/*
 * Pins the 448-byte image of a TZug. One filled record is written with SchreibeZug and checked
 * offset by offset, then read back with LeseZug and written again, then damaged one byte at a time
 * to see the reader throw FormatFehler. BeispielZug feeds the three tests, while I32 and F64
 * decode bytes without ByteReader, so an error shared by writer and reader still shows.
 */
#include <gtest/gtest.h>

#include "core/record_image.h"

using namespace orvane;

namespace {

// The offsets test repeats many of these values as literals, so a change here needs the same
// change there.
TZug BeispielZug() {
    TZug z{};
    // Four different bytes make the byte order visible: the low byte 0x04 must come first.
    z.Nr = 0x01020304;
    z.VonPosition = 0x000100;
    z.NachPosition = 0x800000;
    z.ErgibtZarke = true;
    z.ZugOhneZarke = -5;
    z.EntfStein = 0x000004;
    z.BrettNachZug = {0x00FFFFFF, 0x00F0F0F0, 0x000F0F0F, TSpielPhase::spSpringen, 3, 9,
                      TSpielPhase::spZiehen,  4,          9,          6,  5};
    z.Wertung = {TZugResZiehend::rsWDH, 17, 1234.5, -0.125};
    z.IMTHREAD = 128;
    z.Canceld = true;
    z.ClWay = 3;
    z.BEWERTET = true;
    z.StepMaxZug = 16;
    z.Extrapoliert = true;
    z.TEILBEW = 200;
    z.LISTEVON = -1;
    z.LISTEBIS = 77;
    z.LISTE_1 = 65536;
    z.ANZgPos = 9;
    z.CHECKED = true;
    // Slots count from 1. At s = 16 the highest shift is 1 << 17, still inside the 24 point bits
    // that the reader accepts.
    for (int s = 1; s <= 16; ++s) {
        // The five different divisors give each flag its own pattern over the slots, so two
        // swapped flags cannot pass.
        z.SmartZuege[s] = {1 << (s - 1), 1 << s, s % 2 == 0, 1 << (s + 1),
                           s % 3 == 0,   s % 4 == 0, s % 5 == 0, s % 7 == 0};
    }
    return z;
}

// The top byte is widened to uint32_t because shifting a byte of 0x80 or more by 24 would not fit
// an int. The bytes FB FF FF FF come back as -5. The caller must ensure that o + 3 is inside b.
int32_t I32(const std::vector<uint8_t>& b, size_t o) {
    return int32_t(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) | (uint32_t(b[o + 3]) << 24));
}
double F64(const std::vector<uint8_t>& b, size_t o) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(b[o + i]) << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

} // namespace

// The offsets listed at the top of core/record_image.h.
TEST(ZugImage, FieldsSitAtTheOffsetsTheHeaderLists) {
    ByteWriter w;
    TZug z = BeispielZug();
    SchreibeZug(w, z);
    const auto& b = w.daten;
    // 128 bytes of head plus 16 slots of 20. Asserted, since the reads below index without a
    // bounds check.
    ASSERT_EQ(b.size(), 448u);
    EXPECT_EQ(I32(b, 0), z.Nr);
    EXPECT_EQ(b[0], 0x04); // little-endian
    EXPECT_EQ(I32(b, 4), 0x000100);
    EXPECT_EQ(I32(b, 8), 0x800000);
    EXPECT_EQ(b[12], 1);
    EXPECT_EQ(I32(b, 16), -5);
    EXPECT_EQ(I32(b, 20), 4);
    EXPECT_EQ(I32(b, 24), 0x00FFFFFF);
    EXPECT_EQ(I32(b, 28), 0x00F0F0F0);
    EXPECT_EQ(I32(b, 32), 0x000F0F0F);
    EXPECT_EQ(b[36], 2);
    EXPECT_EQ(I32(b, 40), 3);
    EXPECT_EQ(I32(b, 44), 9);
    EXPECT_EQ(b[48], 1);
    EXPECT_EQ(I32(b, 52), 4);
    EXPECT_EQ(I32(b, 56), 9);
    EXPECT_EQ(I32(b, 60), 6);
    EXPECT_EQ(I32(b, 64), 5);
    EXPECT_EQ(b[72], 4);
    EXPECT_EQ(I32(b, 76), 17);
    EXPECT_EQ(F64(b, 80), 1234.5);
    EXPECT_EQ(F64(b, 88), -0.125);
    EXPECT_EQ(I32(b, 96), 128);
    EXPECT_EQ(b[100], 1);
    EXPECT_EQ(b[101], 3);
    EXPECT_EQ(b[102], 1);
    EXPECT_EQ(b[103], 16);
    EXPECT_EQ(b[104], 1);
    EXPECT_EQ(b[105], 200);
    EXPECT_EQ(I32(b, 108), -1);
    EXPECT_EQ(I32(b, 112), 77);
    EXPECT_EQ(I32(b, 116), 65536);
    EXPECT_EQ(I32(b, 120), 9);
    EXPECT_EQ(b[124], 1);
    for (int s = 1; s <= 16; ++s) {
        // Slot 2 starts at 148; slot 16 starts at 428 and ends at 448.
        size_t o = 128 + 20 * (s - 1);
        EXPECT_EQ(I32(b, o), 1 << (s - 1));
        EXPECT_EQ(I32(b, o + 4), 1 << s);
        EXPECT_EQ(b[o + 8], s % 2 == 0);
        EXPECT_EQ(I32(b, o + 12), 1 << (s + 1));
        EXPECT_EQ(b[o + 16], s % 3 == 0);
        EXPECT_EQ(b[o + 17], s % 4 == 0);
        EXPECT_EQ(b[o + 18], s % 5 == 0);
        EXPECT_EQ(b[o + 19], s % 7 == 0);
        for (size_t p = o + 9; p < o + 12; ++p) EXPECT_EQ(b[p], 0) << "padding " << p;
    }
    // The gaps before aligned fields must be written as zero, or equal records could give
    // different images.
    for (size_t p : {13u, 14u, 15u, 37u, 38u, 39u, 49u, 50u, 51u, 68u, 69u, 70u, 71u, 73u, 74u,
                     75u, 106u, 107u, 125u, 126u, 127u})
        EXPECT_EQ(b[p], 0) << "padding " << p;
}

TEST(ZugImage, RoundTripsAndIgnoresPadding) {
    ByteWriter w;
    TZug z = BeispielZug();
    SchreibeZug(w, z);
    auto bytes = w.daten;
    bytes[13] = 0xAB; // padding carries no meaning
    bytes[107] = 0xCD;
    ByteReader r(bytes);
    TZug g = LeseZug(r);
    EXPECT_EQ(r.Position(), 448u);
    ByteWriter w2;
    SchreibeZug(w2, g);
    // Comparing images covers the written fields at once, and shows that the altered padding was
    // not carried over.
    EXPECT_EQ(w2.daten, w.daten);
}

TEST(ZugImage, RejectsInvalidBytes) {
    ByteWriter w;
    SchreibeZug(w, BeispielZug());
    struct Fall {
        size_t offset;
        uint8_t wert;
    };
    const Fall faelle[] = {
        {12, 2},           // Boolean ErgibtZarke
        {102, 7},          // Boolean BEWERTET
        {36, 3},           // phase out of range
        {72, 5},           // valuation kind out of range
        {7, 0x01},         // VonPosition with bit 24
        {31, 0x80},        // SteineZiehend negative
        {128 + 20 + 16, 2} // Boolean in SmartZuege[2]
    };
    for (const Fall& f : faelle) {
        // A fresh copy per case, so that one bad byte alone causes the throw.
        auto bytes = w.daten;
        bytes[f.offset] = f.wert;
        ByteReader r(bytes);
        EXPECT_THROW(LeseZug(r), FormatFehler) << "offset " << f.offset;
    }
    // One byte short: just the last flag of slot 16 is missing, and that must already throw.
    std::vector<uint8_t> kurz(w.daten.begin(), w.daten.begin() + 447);
    ByteReader r(kurz);
    EXPECT_THROW(LeseZug(r), FormatFehler);
}
