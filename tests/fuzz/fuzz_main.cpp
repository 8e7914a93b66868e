// The libFuzzer entry of one target, chosen when the program is built (ORVANE_FUZZ_ZIEL).
// A broken property prints what broke and aborts, which libFuzzer reports as a finding
// and keeps the input.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/checks/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, std::size_t groesse) {
    static const orvane::fuzz::Ziel* ziel = orvane::fuzz::FindeZiel(ORVANE_FUZZ_ZIEL);
    if (ziel == nullptr) std::abort();
    const std::string fehler = orvane::fuzz::PruefeSicher(*ziel, {daten, groesse});
    if (!fehler.empty()) {
        std::fprintf(stderr, "Eigenschaft verletzt (%s): %s\n", ziel->name, fehler.c_str());
        std::abort();
    }
    return 0;
}
