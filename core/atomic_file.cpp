#include "core/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include <unistd.h>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// A new file beside `ziel` under a name no file has yet, opened exclusively ("x"), so
// that two writers (two processes, or a shard and its rerun) never share a temporary.
std::FILE* NeueDateiImOrdner(const fs::path& ziel, const char* endung, fs::path& pfad) {
    static std::atomic<uint64_t> zaehler{
        uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())};
    const fs::path ordner = ziel.parent_path();
    for (int versuch = 0; versuch < 16; ++versuch) {
        std::mt19937_64 gen(zaehler++ ^ (uint64_t(::getpid()) << 32));
        char name[64];
        std::snprintf(name, sizeof name, ".orvane-%016llx%s",
                      static_cast<unsigned long long>(gen()), endung);
        pfad = ordner / name;
        if (std::FILE* f = std::fopen(pfad.c_str(), "wbx")) return f;
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

bool SchliesseNachSchreiben(std::FILE* f, const uint8_t* daten, std::size_t n) {
    bool ok = n == 0 || std::fwrite(daten, 1, n, f) == n;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

} // namespace

bool SchreibeAtomar(const std::string& pfad, std::span<const uint8_t> daten) {
    fs::path tmp;
    std::FILE* f = NeueDateiImOrdner(fs::path(pfad), ".tmp", tmp);
    if (f == nullptr) return false;
    bool ok = SchliesseNachSchreiben(f, daten.data(), daten.size());
    std::error_code ec;
    if (ok) {
        fs::rename(tmp, fs::path(pfad), ec);
        ok = !ec;
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

bool OrdnerNimmtDatei(const std::string& pfad) {
    fs::path probe;
    std::FILE* f = NeueDateiImOrdner(fs::path(pfad), ".schreibtest", probe);
    if (f == nullptr) return false;
    const uint8_t byte = '0';
    bool ok = SchliesseNachSchreiben(f, &byte, 1);
    std::error_code ec;
    ok = fs::remove(probe, ec) && ok;
    return ok;
}

} // namespace orvane
