// Running orvane-cli's commands in the test process and a scratch folder per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace orvane::cli::test {

// The two streams are kept apart so that a test can demand an empty output next to a message, or
// the reverse.
struct Lauf {
    int code;
    std::string aus;
    std::string fehler;
};

using Befehl = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// Calls the command as a plain function in the test process with string streams in place of the
// console, so code and texts come back without a shell or a child process.
inline Lauf Starte(Befehl befehl, const std::vector<std::string>& args) {
    std::ostringstream aus, fehler;
    const int code = befehl(args, aus, fehler);
    return {code, aus.str(), fehler.str()};
}

// A file that cannot be opened gives an empty vector, the same result as an empty file.
inline std::vector<uint8_t> LeseBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void SchreibeBytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A fresh folder for the files of one test, removed afterwards.
class OrdnerTest : public ::testing::Test {
  protected:
    OrdnerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name make the folder unique per test, for example
        // orvane_cli_SpielBefehle_TheSameSeedPlaysTheSameGame.
        ordner = std::filesystem::temp_directory_path() /
                 (std::string("orvane_cli_") + info->test_suite_name() + "_" + info->name());
        // Clears what an aborted run left behind, since its destructor never ran.
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
    }
    ~OrdnerTest() override { std::filesystem::remove_all(ordner); }
    std::string Pfad(const std::string& name) const { return (ordner / name).string(); }

    std::filesystem::path ordner;
};

} // namespace orvane::cli::test
