#include "library/file_io.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace orvane {

namespace {

// A name in the target's folder that no other writer of this process uses.
std::string Hilfsname(const std::string& pfad, const char* art) {
    static std::atomic<unsigned> zaehler{0};
    std::string n = OrdnerVon(pfad);
    n += ".orvane-";
    n += art;
    n += '-';
    n += std::to_string(::getpid());
    n += '-';
    n += std::to_string(zaehler++);
    n += ".tmp";
    return n;
}

bool Schreibe(const std::string& pfad, const uint8_t* daten, std::size_t n) {
    std::FILE* f = std::fopen(pfad.c_str(), "wb");
    if (!f) return false;
    bool ok = n == 0 || std::fwrite(daten, 1, n, f) == n;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace

std::string OrdnerVon(const std::string& pfad) {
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
    if (laenge < 0 || uint64_t(laenge) > maxGroesse) return std::nullopt;
    f.seekg(0, std::ios::beg);
    Strom m(static_cast<std::size_t>(laenge));
    if (laenge > 0 && !f.read(reinterpret_cast<char*>(m.data()), laenge)) return std::nullopt;
    return m;
}

bool SchreibeDatei(const Strom& m, const std::string& pfad) {
    const std::string tmp = Hilfsname(pfad, "neu");
    std::error_code ec;
    if (!Schreibe(tmp, m.data(), m.size())) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, pfad, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

bool SchreibTest(const std::string& pfad) {
    const std::string tmp = Hilfsname(pfad, "test");
    const uint8_t byte = 0;
    const bool ok = Schreibe(tmp, &byte, 1);
    std::error_code ec;
    const bool weg = std::filesystem::remove(tmp, ec);
    return ok && weg;
}

} // namespace orvane
