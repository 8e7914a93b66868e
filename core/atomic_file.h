// Replacing a file atomically. Every file the program writes (game files, library files,
// entries files) goes through here: the bytes go to a new temporary file in the target's
// folder, which is flushed to disk and then renamed over the target. A crash, a full
// disk or a folder without write permission therefore never destroys the previous file;
// at worst the temporary file is left behind (and it is removed whenever we can).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

// Writes the bytes to `pfad` atomically. False on any error; the previous file at the
// path is then as it was.
bool SchreibeAtomar(const std::string& pfad, std::span<const uint8_t> daten);

// Whether the folder of `pfad` accepts a new file: a scratch file is created there
// exclusively, one byte written, closed and deleted. An existing file at the path is not
// touched.
bool OrdnerNimmtDatei(const std::string& pfad);

} // namespace orvane
