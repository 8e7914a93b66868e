// Small units of the database built once per test program into a temporary folder:
// {3,3} and {3,4} under the limit of 40 half-moves and without a limit.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "db/builder.h"
#include "db/database.h"

namespace orvane::db::testing {

inline std::string NeuerOrdner(const std::string& name) {
    const auto pfad = std::filesystem::temp_directory_path() /
                      ("orvane-db-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(pfad);
    std::filesystem::create_directories(pfad);
    return pfad.string();
}

// A file's bytes.
inline std::vector<uint8_t> Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline BauErgebnis Bauen(const std::string& ordner, int32_t grenze, const Einheit& e,
                         int threads = 1, BauZahlen* zahlen = nullptr, int halt = -1,
                         int vorwaertsHalt = -1) {
    BauOptionen o;
    o.ordner = ordner;
    o.grenze = grenze;
    o.threads = threads;
    o.haltNachSchicht = halt;
    o.haltNachVorwaertsStuecken = vorwaertsHalt;
    o.zwischenstandSekunden = halt >= 0 ? 0 : 300;
    std::string fehler;
    const BauErgebnis r = EinheitBauen(e, o, fehler, zahlen);
    EXPECT_TRUE(r != BauErgebnis::fehler) << fehler;
    return r;
}

// The folder with the small units, built on first use.
inline const std::string& KleineEinheiten() {
    static const std::string ordner = [] {
        const std::string o = NeuerOrdner("klein");
        for (int32_t g : {40, kOhneGrenze})
            for (const Einheit& e : {Einheit{3, 3}, Einheit{3, 4}})
                Bauen(o, g, e, 2);
        return o;
    }();
    return ordner;
}

} // namespace orvane::db::testing
