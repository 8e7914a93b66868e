// Little-endian byte writer and bounds-checked reader for the file formats.
//
// Files are never read by copying bytes into a struct: every field is read on its own
// and checked, so a Boolean byte of 2 or an enumeration byte of 7 is refused instead of
// becoming undefined behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/window_text.h"

namespace orvane {

// A file or buffer that does not hold what its format requires. The message is German
// and meant for the user.
class FormatFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Little-endian integers at a fixed place of a buffer (headers written or checked in place).
inline void SchreibeLE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void SchreibeLE64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline uint32_t LiesLE32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}
inline uint64_t LiesLE64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

class ByteWriter {
  public:
    void U8(uint8_t v) { daten.push_back(v); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void I32(int32_t v) {
        uint32_t u = uint32_t(v);
        for (int i = 0; i < 4; ++i)
            U8(uint8_t(u >> (8 * i)));
    }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            U8(uint8_t(v >> (8 * i)));
    }
    void F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        U64(u);
    }
    void Null(std::size_t n) { daten.insert(daten.end(), n, 0); }
    std::vector<uint8_t> daten;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> d) : daten_(d) {}
    std::size_t Position() const { return pos_; }
    std::size_t Rest() const { return daten_.size() - pos_; }

    uint8_t U8() {
        Brauche(1);
        return daten_[pos_++];
    }
    bool Bool(const char* feld) {
        uint8_t v = U8();
        if (v > 1) throw FormatFehler(UiText("Datei", "Ungültiger Wahrheitswert im Feld ") + feld);
        return v == 1;
    }
    // An enumeration byte, checked against the number of values of its type.
    template <typename E> E Enum(int anzahl, const char* feld) {
        uint8_t v = U8();
        if (v >= anzahl) throw FormatFehler(UiText("Datei", "Ungültiger Wert im Feld ") + feld);
        return E(v);
    }
    uint16_t U16() {
        Brauche(2);
        uint16_t v = uint16_t(daten_[pos_] | (daten_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int32_t I32() {
        Brauche(4);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(daten_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return int32_t(u);
    }
    uint64_t U64() {
        Brauche(8);
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i)
            u |= uint64_t(daten_[pos_ + i]) << (8 * i);
        pos_ += 8;
        return u;
    }
    double F64() {
        uint64_t u = U64();
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    void Skip(std::size_t n) {
        Brauche(n);
        pos_ += n;
    }

  private:
    void Brauche(std::size_t n) const {
        if (daten_.size() - pos_ < n) throw FormatFehler(UiText("Datei", "Die Datei ist zu kurz."));
    }
    std::span<const uint8_t> daten_;
    std::size_t pos_ = 0;
};

} // namespace orvane
