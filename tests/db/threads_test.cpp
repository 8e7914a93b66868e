// The builder and the check on two threads: the same file as on one thread. Also run
// under the thread sanitizer (tests/tsan.cmake), where a race in the atomic counters and
// values of the builder fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "db/builder.h"
#include "db/check.h"
#include "db/units.h"

using namespace orvane::db;

namespace {

std::string Ordner(const std::string& name) {
    const auto pfad = std::filesystem::temp_directory_path() /
                      ("orvane-db-threads-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(pfad);
    std::filesystem::create_directories(pfad);
    return pfad.string();
}

std::vector<char> Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(DatenbankThreads, TwoThreadsBuildAndCheckTheSameUnitAsOne) {
    std::vector<char> dateien[2];
    for (int threads : {1, 2}) {
        BauOptionen o;
        o.ordner = Ordner(std::to_string(threads));
        o.grenze = 40;
        o.threads = threads;
        std::string fehler;
        ASSERT_EQ(EinheitBauen({3, 3}, o, fehler), BauErgebnis::fertig) << fehler;
        dateien[threads - 1] = Inhalt(EinheitPfad(o.ordner, o.grenze, {3, 3}));
        if (threads == 2) {
            const Datenbank db(o.ordner, o.grenze);
            Pruefbericht b;
            ASSERT_TRUE(EinheitPruefen(db, {3, 3}, threads, b, fehler)) << fehler;
            EXPECT_EQ(b.falsch, 0u);
        }
        std::filesystem::remove_all(o.ordner);
    }
    EXPECT_FALSE(dateien[0].empty());
    EXPECT_EQ(dateien[0], dateien[1]);
}

} // namespace
