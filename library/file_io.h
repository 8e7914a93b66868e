// Whole-file reading and writing for the library files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/atomic_file.h"
#include "library/stream_header.h"

namespace orvane {

// The whole file, or nothing when it cannot be opened or read. A file longer than
// maxGroesse is not read (nothing).
std::optional<Strom> LadeDatei(const std::string& pfad, uint64_t maxGroesse);

// Writes the stream to the path atomically (core/atomic_file.h): into a temporary file in
// the same folder, which then replaces the target, so a failed write leaves the previous
// file as it was. A failure names its step and reason; the temporary file is removed.
SchreibErgebnis SchreibeDatei(const Strom& m, const std::string& pfad);

// Whether the folder of the path accepts a new file: a scratch file is created there,
// one byte written, closed and deleted. An existing file at the path is not touched.
bool SchreibTest(const std::string& pfad);

// The folder part of a path including its trailing separator ("" for a bare name).
std::string OrdnerVon(const std::string& pfad);

} // namespace orvane
