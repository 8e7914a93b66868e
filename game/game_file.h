// Game files (*.zk) and Log.zk.
//
// A game file is a raw little-endian image without header or version, N = number of
// recorded moves (0..200), 911 + 902·N bytes:
//     0  448  StartZug (move record image, core/record_image.h)
//   448    1  StartFarbe          449  1  ComputerFarbe       450  4  N
//   454 + 902·(k-1)  entry k: 0 Nr (4), 4 Farbe (1), 5 Spieler (1),
//                    6 VorDemZug (448), 454 Zug (448)
//   454 + 902·N  448  the editor's NewNullZug
//   902 + 902·N    1  NewNullZugFrb
//   903 + 902·N    4  placed white stones (0..9)     907 + 902·N  4  placed black stones
//
// Loading validates the whole file into temporaries before anything in memory changes;
// saving writes a temporary file in the target folder and renames it over the target.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/types.h"

namespace orvane {

class SpielPort;

constexpr std::size_t kSpielEintragGroesse = 902;
constexpr std::size_t SpielDateiGroesse(int n) {
    return 911 + kSpielEintragGroesse * n;
}

// Everything a game file holds.
struct SpielDateiInhalt {
    TZug StartZug{};
    TFarbe StartFarbe = TFarbe::clWeiss;
    TFarbe ComputerFarbe = TFarbe::clSchwarz;
    std::vector<TSpielZug> Eintraege; // entries 1..N
    TZug NewNullZug{};
    TFarbe NewNullZugFrb = TFarbe::clSchwarz;
    int32_t PlatzierteWeiss = 0;
    int32_t PlatzierteSchwarz = 0;
};

// The file image of a content (at most 200 entries).
std::vector<uint8_t> SpielDateiBild(const SpielDateiInhalt& inhalt);
// Reads and checks a whole image: length 911 + 902·N with N in 0..200, every Boolean and
// enumeration byte valid, point masks within the 24 points, placed counts 0..9. Throws
// FormatFehler with a German reason otherwise.
SpielDateiInhalt LeseSpielDateiBild(std::span<const uint8_t> bild);

// Result codes of the file operations.
enum class SpielDateiFehler : uint8_t {
    Ok = 0,
    KeinSchreibrecht = 1, // the folder takes no new file, or writing failed
    NichtLesbar = 2,      // the file cannot be opened or read
    Beschaedigt = 3,      // length, move count or a field is invalid
    SucheLaeuft = 4,      // a computer search runs; nothing was loaded
};

// True when the folder of `datei` accepts a new file: a scratch file is created there,
// one byte written, the file closed and deleted. An existing file at `datei` is untouched.
bool SchreibTest(const std::filesystem::path& datei);
// Folder part of a file name with its trailing separator ("" for a bare name).
std::string OrdnerTeil(const std::string& datei);
// "Stellen Sie Schreibrechte auf den Ordner <folder> sicher. Der Schreibvorgang war nicht
// erfolgreich."
std::string SchreibFehlerText(const std::string& datei);

// SchreibFehlerText, or for a folder that does not exist "Den Ordner <folder> gibt es
// nicht. Der Schreibvorgang war nicht erfolgreich."
std::string SchreibFehlerMeldung(const std::string& datei);
// True for bytes without a zero byte: a text, never a game file.
bool IstText(std::span<const uint8_t> bytes);

// Writes the image of `inhalt` to `datei`; on failure shows the write message through
// `port` and leaves an existing file as it was.
SpielDateiFehler SpielDateiSchreiben(const SpielDateiInhalt& inhalt,
                                     const std::filesystem::path& datei, SpielPort& port);
// Reads and checks the game file `datei` into `inhalt`. A file that cannot be read or is
// damaged is refused with a message through `port` naming it; `inhalt` is then unchanged.
SpielDateiFehler SpielDateiLesen(const std::filesystem::path& datei, SpielPort& port,
                                 SpielDateiInhalt& inhalt);

} // namespace orvane
