/*
 * Writes and checks the header in front of a stream held in memory, and names the error codes. The
 * checksum skips the header, so it can be computed before SchreibeVorspann fills that in.
 */
#include "library/stream_header.h"

#include <span>

#include "core/bytes.h"

namespace orvane {

std::string FehlerText(uint8_t code) {
    switch (code) {
    case fcKein:
        return "";
    case fcNoVorspann:
        return "NoVorspann";
    case fcStempel:
        return "Stempel";
    case fcInnStempel:
        return "InnStempel";
    case fcSize:
        return "Size";
    case fcSumme:
        return "Summe";
    case fcRest:
        return "Rest";
    case fcFit:
        return "Fit";
    case fcExcept:
        return "Except";
    case fcLaden:
        return "Laden";
    case fcMemory:
        return "Memory";
    default:
        return "Else";
    }
}

uint64_t Pruefsumme(const Strom& m) {
    uint64_t summe = 0;
    for (std::size_t p = kVorspannGroesse; p < m.size(); ++p)
        summe += m[p];
    return summe;
}

uint32_t LeseStempel(const Strom& m) {
    return uint32_t(m[0]) | uint32_t(m[1]) << 8 | uint32_t(m[2]) << 16 | uint32_t(m[3]) << 24;
}

uint8_t PruefeVorspann(const Strom& m, uint32_t stempel) {
    // Comes first because the reader below needs all 20 bytes.
    if (m.size() < kVorspannGroesse) return fcNoVorspann;
    ByteReader r(std::span<const uint8_t>(m.data(), kVorspannGroesse));
    const uint32_t gelesen = uint32_t(r.I32());
    const uint64_t groesse = r.U64();
    const uint64_t summe = r.U64();
    if (stempel != 0 && gelesen != stempel) return fcStempel;
    if (groesse != uint64_t(m.size())) return fcSize;
    // Summing walks the whole stream, so it runs after the cheap comparisons; the first mismatch
    // decides the code.
    if (summe != Pruefsumme(m)) return fcSumme;
    return fcKein;
}

void SchreibeVorspann(Strom& m, uint32_t stempel, int64_t groesse, uint64_t summe) {
    ByteWriter w;
    w.I32(int32_t(stempel));
    w.U64(uint64_t(groesse));
    w.U64(summe);
    // Overwrites the first 20 bytes in place and never grows the stream; groesse has to equal
    // m.size(), or PruefeVorspann later answers fcSize.
    std::copy(w.daten.begin(), w.daten.end(), m.begin());
}

} // namespace orvane
