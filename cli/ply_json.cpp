/*
 * Writes a searched position as JSON: its head, its root moves with their values, and the line
 * behind each move. SchreibeWurzelZuege walks the ply in its stored order without sorting and
 * calls ZugLinie for each move's line.
 */
#include "cli/ply_json.h"

#include <algorithm>

#include "cli/command_support.h"
#include "core/move_notation.h"
#include "engine/engine.h"
#include "game/legal_moves.h"

namespace orvane::cli {

namespace {

const char* ArtText(TZugResZiehend r) {
    switch (r) {
    case TZugResZiehend::rsZarke:
        return "points";
    case TZugResZiehend::rsWIN:
        return "win";
    case TZugResZiehend::rsLOSS:
        return "loss";
    case TZugResZiehend::rsWDH:
        return "draw";
    case TZugResZiehend::rsNIL:
        break;
    }
    // Reached by rsNIL and by a value outside the enumeration, so the key "kind" always gets a
    // text.
    return "nil";
}

bool HatFlag(const TSmartZug& s) {
    return s.GewinnDurchZarke || s.GewinnDurchBlock || s.RemisOhneZarke || s.RemisWiederholung;
}

} // namespace

std::vector<std::string> ZugLinie(const TZug& z) {
    std::vector<std::string> linie;
    // SmartZuege is read from index 1, and the cap keeps a larger StepMaxZug from running past
    // kMaxSteps.
    const int ende = std::min<int>(z.StepMaxZug, kMaxSteps);
    for (int s = 1; s <= ende; ++s) {
        linie.push_back(ZugNotation(z.SmartZuege[s]));
        // Tested after the move is added, so the deciding move belongs to the line: with five
        // moves and a flag on the third, three are returned.
        if (HatFlag(z.SmartZuege[s])) break;
    }
    return linie;
}

void SchreibeStellungKopf(JsonWriter& j, TFarbe amZug, int zugNummer) {
    j.Key("to_move").String(FarbeText(amZug));
    j.Key("move_number").Int(zugNummer);
}

void SchreibeWurzelZuege(JsonWriter& j, const TStep* ply) {
    const int anzahl = ply ? ply->ZuegeAnzahl : 0;
    j.Key("moves").BeginArray();
    for (int i = 1; i <= anzahl; ++i) {
        const TZug& z = ply->Zuege[i];
        j.BeginObject();
        j.Key("nr").Int(z.Nr);
        j.Key("move").String(ZugNotation(z));
        j.Key("kind").String(ArtText(z.Wertung.ZugResGesamt));
        j.Key("in").Int(z.Wertung.ResultInXZuegen);
        j.Key("value").Double(z.Wertung.PunktWertGes);
        j.Key("own").Double(z.Wertung.PunktWertA);
        j.Key("evaluated").Bool(z.BEWERTET);
        j.Key("cancelled").Bool(z.Canceld);
        j.Key("extrapolated").Bool(z.Extrapoliert);
        j.Key("line").BeginArray();
        for (const std::string& zug : ZugLinie(z))
            j.String(zug);
        j.EndArray();
        j.EndObject();
    }
    j.EndArray();
    // The ply is dereferenced only when it has moves, which also covers a null pointer.
    j.Key("best_count").Int(anzahl > 0 ? Engine::AnzahlBesteZuege(*ply) : 0);
}

} // namespace orvane::cli
