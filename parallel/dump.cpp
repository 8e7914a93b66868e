#include "parallel/dump.h"

namespace orvane {

namespace {
constexpr const char* kZeilenende = "\r\n";
}

std::string ZellenText(const THTEbenen& ebenen, int k, int i) {
    const TZug& z = ebenen[k][i];
    std::string t = "Zelle ";
    t += std::to_string(i);
    t += '/';
    t += std::to_string(k);
    t += ": ";
    if (z.BEWERTET) t += 'B';
    if (z.Canceld) {
        t += 'C';
        t += std::to_string(int(z.ClWay));
    }
    t += " TBw ";
    t += std::to_string(int(z.TEILBEW));
    t += " Th ";
    t += std::to_string(z.IMTHREAD);
    return t;
}

bool ZelleMarkiert(const TZug& z) {
    return z.BEWERTET || z.Canceld || z.TEILBEW != 0 || z.IMTHREAD > 0;
}

void SchreibeStepListe(const THTEbenen& ebenen, std::string& text) {
    // Step 1: the deepest level in use.
    int L = 0;
    for (int k = kMaxSteps; k >= 1 && L == 0; --k)
        if (ebenen[k].ZugListeZeiger >= 0) L = k;

    // Step 2: one line per cell of level L with a marked cell on its path.
    if (L > 0) {
        int hoechster[kMaxSteps + 1] = {};
        bool erste = true;
        for (int c = 0; c <= ebenen[L].ZugListeZeiger; ++c) {
            std::string zeile;
            int neueVorfahren = 0;
            bool markiert = false;
            int idx = c;
            for (int k = L; k >= 1; --k) {
                if (idx < 0 || idx > ebenen[k].ZugListeZeiger) break; // a broken link ends the walk
                const TZug& z = ebenen[k][idx];
                zeile += ZellenText(ebenen, k, idx);
                zeile += "  #  ";
                markiert = markiert || ZelleMarkiert(z);
                if (k < L && idx > hoechster[k]) {
                    hoechster[k] = idx;
                    ++neueVorfahren;
                }
                idx = z.LISTE_1;
            }
            if (!markiert) continue;
            // The first line of a dump is never preceded by empty lines.
            if (!erste)
                for (int n = 0; n < neueVorfahren; ++n)
                    text += kZeilenende;
            erste = false;
            text += zeile;
            text += kZeilenende;
        }
    }

    // Step 3: the separator block.
    text += "\r\n\r\n\r\n";
    text += std::string(66, '-');
    text += "\r\n\r\n\r\n";
}

} // namespace orvane
