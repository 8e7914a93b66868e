/*
 * Reads whole files into memory and hands writing to the atomic file helpers. LadeDatei answers
 * nullopt alike for a missing, oversized or incompletely read file, so a caller cannot tell these
 * apart.
 */
#include "library/file_io.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/atomic_file.h"

namespace orvane {

std::string OrdnerVon(const std::string& pfad) {
    // The slash stays in the result: a/b.bib gives a/, and a bare file name gives an empty string.
    const std::size_t p = pfad.find_last_of('/');
    return p == std::string::npos ? std::string() : pfad.substr(0, p + 1);
}

std::optional<Strom> LadeDatei(const std::string& pfad, uint64_t maxGroesse) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pfad, ec)) return std::nullopt;
    std::ifstream f(pfad, std::ios::binary);
    if (!f) return std::nullopt;
    f.seekg(0, std::ios::end);
    const std::streamoff laenge = f.tellg();
    // Tested before the buffer is allocated; tellg gives -1 on failure.
    if (laenge < 0 || uint64_t(laenge) > maxGroesse) return std::nullopt;
    f.seekg(0, std::ios::beg);
    Strom m(static_cast<std::size_t>(laenge));
    if (laenge > 0 && !f.read(reinterpret_cast<char*>(m.data()), laenge)) return std::nullopt;
    return m;
}

SchreibErgebnis SchreibeDatei(const Strom& m, const std::string& pfad) {
    return SchreibeAtomar(pfad, m);
}

bool SchreibTest(const std::string& pfad) {
    return OrdnerNimmtDatei(pfad);
}

} // namespace orvane
