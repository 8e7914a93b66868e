// The endgames of three and four stones for the strong search's tests: computed by the
// database's builder once per test program, in a folder of its own (as on a first start,
// never read from the user's cache folder), and removed when the program ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "db/endgame_units.h"

namespace orvane::testing {

inline db::EndspielEinheiten& TestEndspiel() {
    // Made before the units, so removed after them.
    struct Ordner {
        std::filesystem::path pfad = std::filesystem::temp_directory_path() /
                                     ("orvane-endspiel-" + std::to_string(::getpid()));
        ~Ordner() {
            std::error_code ec;
            std::filesystem::remove_all(pfad, ec);
        }
    };
    static Ordner ordner;
    static db::EndspielEinheiten einheiten(ordner.pfad.string());
    return einheiten;
}

} // namespace orvane::testing
