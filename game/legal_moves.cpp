/*
 * Produces the move list of a position by running the engine and copying its root ply, and parses
 * typed moves into point masks that can be compared with that list. LeseZugNotation checks only
 * the form of a move. Whether the move is legal shows when its masks are looked up among the
 * listed ones.
 */
#include "game/legal_moves.h"

#include <cctype>

#include "core/topology.h"

namespace orvane {

void ListeLegaleZuege(Engine& engine, const TZug& position, int zugNummer, TFarbe farbe,
                      TStep& ziel) {
    int listenTiefe = 0;
    bool listeFertig = false;
    // OhneTestung: no cut-off test and nothing published; Stumm: no pages hidden.
    engine.StepRoutineKomplett(2, position, zugNummer, farbe, /*OhneTestung=*/true,
                               /*Stumm=*/true, /*Zeitvorgabe=*/false, /*BaueListe=*/false,
                               listenTiefe, /*VolleTiefe=*/false, listeFertig);
    ziel = engine.Steps[1];
}

namespace {

// Reads a point name at `pos`; advances past it.
int32_t LesePunkt(std::string_view t, std::size_t& pos) {
    // Returns 0 and leaves pos alone when fewer than two characters remain or the name is no
    // point, so callers test for 0.
    if (pos + 2 > t.size()) return 0;
    std::string name{char(std::tolower(static_cast<unsigned char>(t[pos]))), t[pos + 1]};
    Bitboard m = MaskeAusNotation(name);
    if (m != 0) pos += 2;
    return m;
}

} // namespace

std::optional<ZugAngabe> LeseZugNotation(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    ZugAngabe a;
    std::size_t pos = 0;
    int32_t erster = LesePunkt(text, pos);
    if (erster == 0) return std::nullopt;
    if (pos < text.size() && text[pos] == '-') {
        ++pos;
        a.Von = erster;
        a.Nach = LesePunkt(text, pos);
        if (a.Nach == 0 || a.Nach == a.Von) return std::nullopt;
    } else {
        a.Nach = erster;
    }
    if (pos < text.size() && (text[pos] == 'x' || text[pos] == 'X')) {
        ++pos;
        a.Entf = LesePunkt(text, pos);
        if (a.Entf == 0) return std::nullopt;
    }
    // For a1-a4xg7 pos runs through 2, 3, 5, 6 and 8, the text's length; anything left over, as in
    // d1b4, rejects the text.
    if (pos != text.size()) return std::nullopt;
    return a;
}

int FindeZug(const TStep& auswahl, const ZugAngabe& angabe) {
    for (int i = 1; i <= auswahl.ZuegeAnzahl && i <= kMaxZuege; ++i) {
        const TZug& z = auswahl.Zuege[i];
        // A removal of 0 must match exactly here, unlike in SpieleZuege, where it accepts any
        // removal.
        if (z.VonPosition == angabe.Von && z.NachPosition == angabe.Nach &&
            z.EntfStein == angabe.Entf)
            return i;
    }
    return 0;
}

} // namespace orvane
