#include "tests/fuzz/checks/scratch_dir.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "core/bytes.h"
#include "core/record_image.h"
#include "core/types.h"

namespace orvane::fuzz {

namespace {

// Made on first use, removed with everything in it when the process ends normally.
struct Ordner {
    std::filesystem::path pfad = std::filesystem::temp_directory_path() /
                                 ("orvane-fuzz-" + std::to_string(::getpid()));
    Ordner() { std::filesystem::create_directories(pfad); }
    ~Ordner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad, ec);
    }
};

} // namespace

const std::filesystem::path& ArbeitsOrdner() {
    static const Ordner ordner;
    return ordner.pfad;
}

bool DateiSchreiben(const std::filesystem::path& datei, std::span<const uint8_t> daten) {
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus.write(reinterpret_cast<const char*>(daten.data()), std::streamsize(daten.size()));
    return bool(aus.flush());
}

std::vector<uint8_t> DateiLesen(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

const std::vector<bool>& ZugFuellBytes() {
    // A record whose every field byte is 1 (a valid Boolean, enumeration value and point
    // mask alike) is written with a zero exactly at the padding.
    static const std::vector<bool> maske = [] {
        TZug z;
        std::memset(static_cast<void*>(&z), 1, sizeof z);
        ByteWriter w;
        SchreibeZug(w, z);
        std::vector<bool> m(w.daten.size());
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i] = w.daten[i] == 0;
        return m;
    }();
    return maske;
}

} // namespace orvane::fuzz
