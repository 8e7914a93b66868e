// Replays every kept input of every fuzz target through its property check: the seeds
// (small valid files) and the regressions (inputs that once crashed or broke a property).
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {
namespace {

namespace fs = std::filesystem;

class FuzzEingaben : public ::testing::TestWithParam<Ziel> {};

TEST_P(FuzzEingaben, KeptInputsKeepEveryProperty) {
    const Ziel& ziel = GetParam();
    int anzahl = 0;
    for (const char* art : {"seeds", "regressions"}) {
        const fs::path ordner = fs::path(ORVANE_FUZZ_ORDNER) / art / ziel.name;
        if (!fs::is_directory(ordner)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(ordner)) {
            if (!e.is_regular_file()) continue;
            const std::vector<uint8_t> daten = DateiLesen(e.path());
            EXPECT_EQ(PruefeSicher(ziel, daten), "") << e.path();
            ++anzahl;
        }
    }
    EXPECT_GT(anzahl, 0) << "no seeds for " << ziel.name;
}

INSTANTIATE_TEST_SUITE_P(Ziele, FuzzEingaben, ::testing::ValuesIn(Ziele()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvane::fuzz
