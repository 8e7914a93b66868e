// Replacing a file atomically. Every file the program writes (game files, library files,
// entries files) goes through here: the bytes go to a new temporary file in the target's
// folder, which is flushed to disk, given the target's permissions and then renamed over
// the target; the folder is flushed after the rename, so the new name survives a crash
// too. A crash, a full disk or a folder without write permission therefore never
// destroys the previous file; at worst the temporary file is left behind (and it is
// removed whenever we can).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

// The step of a write that failed.
enum class SchreibSchritt : uint8_t {
    Keiner,    // the file was written
    Anlegen,   // the folder takes no new file (missing, not writable, read-only)
    Schreiben, // the bytes did not reach the disk (a full disk, an I/O error)
    Ersetzen,  // the new file could not replace the target
    Sichern,   // the folder could not be flushed after the rename: the new file is in
               // place, but a crash could still bring back the previous one
};

// The outcome of a write: the failed step and the system's error number of it.
struct SchreibErgebnis {
    SchreibSchritt Schritt = SchreibSchritt::Keiner;
    int Fehlernummer = 0;
    explicit operator bool() const { return Schritt == SchreibSchritt::Keiner; }
};

// Writes the bytes to `pfad` atomically. An existing target keeps its permission bits
// (and its owner and group where the process may set them); a new file gets the usual
// ones of the process. On a failure before the rename the previous file at the path is as
// it was.
SchreibErgebnis SchreibeAtomar(const std::string& pfad, std::span<const uint8_t> daten);
// The same for a file made of several pieces written one after the other (large files
// whose parts live in different buffers are not copied into one).
SchreibErgebnis SchreibeAtomar(const std::string& pfad,
                               std::span<const std::span<const uint8_t>> teile);

// The reason of a failed write in a few German words, e.g. "keine Schreibrechte" or
// "der Datenträger ist voll"; empty for a successful one.
std::string SchreibGrund(const SchreibErgebnis& e);

// Whether the folder of `pfad` accepts a new file: a scratch file is created there
// exclusively, one byte written, closed and deleted. An existing file at the path is not
// touched.
bool OrdnerNimmtDatei(const std::string& pfad);

} // namespace orvane
