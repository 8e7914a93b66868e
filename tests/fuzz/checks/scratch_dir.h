// A private folder for the files a check has to write, and the zero-padding mask of the
// record images.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace orvane::fuzz {

// A folder under the system's temporary folder that belongs to this process; made on
// first use and removed at exit.
const std::filesystem::path& ArbeitsOrdner();

// Writes the bytes to the file (replacing it); false when that fails.
bool DateiSchreiben(const std::filesystem::path& datei, std::span<const uint8_t> daten);
std::vector<uint8_t> DateiLesen(const std::filesystem::path& datei);

// For each byte of a 448-byte move image: true where the image has a padding byte. The
// readers skip padding and the writers put zeros there, so an image read and written
// again equals the input with these bytes cleared.
const std::vector<bool>& ZugFuellBytes();

} // namespace orvane::fuzz
