/*
 * Computes text, colour and style of one table cell at a time from the root ply, without changing
 * it or keeping state between calls. BerechneZelle splits by row and column: headers go to Kopf,
 * valuations to WertungText, and the moves of a line to LinienZelle.
 */
#include "engine/valuation_table.h"

#include "core/topology.h"
#include "core/window_text.h"
#include "engine/progress_texts.h"

namespace orvane {

namespace {

bool BewertetOderAbgebrochen(const TZug& m) {
    return m.BEWERTET || m.Canceld;
}

bool HatEndMarke(const TSmartZug& e) {
    return e.GewinnDurchZarke || e.GewinnDurchBlock || e.RemisOhneZarke || e.RemisWiederholung;
}

// Colour of a ply's cells by the side that moves in it.
uint32_t PlyFarbe(TFarbe c) {
    return c == TFarbe::clWeiss ? Tabellenfarbe::Weiss : Tabellenfarbe::SchwarzerZug;
}

// The tests run from the outermost limit inwards, so a virtual ply gets its own colour only within
// the searched depth. With STDenkTiefe 8, STStepMax 6 and VirtuellAb 5, plies 1 to 4 are
// Gerechnet, 5 and 6 Virtuell, 7 and 8 silver, later ones white.
TabellenZelle Kopf(const TStep& M, int d) {
    TabellenZelle z;
    z.Text = UiFormat(UiText("Zugbewertung", "%1. Zug"), {std::to_string(d)});
    const bool virtuell = PlyVirtuell(M, d);
    if (d > M.STDenkTiefe)
        z.Farbe = Tabellenfarbe::Weiss;
    else if (d > M.STStepMax)
        z.Farbe = Tabellenfarbe::Silber;
    else if (virtuell)
        z.Farbe = Tabellenfarbe::Virtuell;
    else
        z.Farbe = Tabellenfarbe::Gerechnet;
    z.Fett = d == 1;
    z.Kursiv = virtuell && d <= M.STStepMax;
    return z;
}

// The move of m's line at ply d. The line runs from ply 1 up to m's StepMaxZug and ends
// early after a ply whose move won or drew.
TabellenZelle LinienZelle(const TStep& M, const TZug& m, int d) {
    TFarbe farbe = M.STFarbeZiehend;
    bool vorbei = false;
    // No break once the line is over: the colour must still flip for each earlier ply, because
    // blank cells keep the colour of the side to move. The kMaxSteps test has to precede the
    // access to SmartZuege.
    for (int p = 1; p < d; ++p) {
        if (p > m.StepMaxZug || (p <= kMaxSteps && HatEndMarke(m.SmartZuege[p]))) vorbei = true;
        farbe = Gegenfarbe(farbe);
    }
    if (d > m.StepMaxZug || d > kMaxSteps) vorbei = true;

    TabellenZelle z;
    z.Farbe = PlyFarbe(farbe);
    // Ply 1 is the root move itself and shows even while unvalued; the replies appear only once
    // the move is valued or cancelled.
    if (vorbei || (d >= 2 && !BewertetOderAbgebrochen(m))) return z;

    const TSmartZug& e = m.SmartZuege[d];
    z.Text = ZugText(e.VonPosition, e.NachPosition, e.ErgibtZarke ? e.EntfStein : 0, e.ErgibtZarke);
    if (e.GewinnDurchZarke || e.GewinnDurchBlock)
        z.Farbe = Tabellenfarbe::Gewinn;
    else if (e.RemisOhneZarke || e.RemisWiederholung)
        z.Farbe = Tabellenfarbe::Remis;
    z.Fett = d == 1;
    z.Kursiv = PlyVirtuell(M, d) && d <= M.STStepMax;
    return z;
}

// `muster` names the result with %1 for the half-moves to it.
std::string InZuegen(const std::string& muster, const TZug& m) {
    // ResultInXZuegen is 0 when the move itself decides the game, so the count shown starts at 1:
    // a win at 0 reads "gewinnt (1)".
    return UiFormat(muster, {std::to_string(m.Wertung.ResultInXZuegen + 1)});
}

} // namespace

bool PlyVirtuell(const TStep& M, int d) {
    return M.VirtuellAb > 0 && M.VirtuellAb <= d;
}

std::string WertungText(const TZug& m, const std::string& tausender) {
    if (!BewertetOderAbgebrochen(m)) return UiText("Zugbewertung", "<unbewertet>");
    std::string wert;
    switch (m.Wertung.ZugResGesamt) {
    case TZugResZiehend::rsWIN:
        wert = InZuegen(UiText("Zugbewertung", "gewinnt (%1)"), m);
        break;
    case TZugResZiehend::rsLOSS:
        wert = InZuegen(UiText("Zugbewertung", "verliert (%1)"), m);
        break;
    case TZugResZiehend::rsWDH:
        wert = InZuegen(UiText("Zugbewertung", "Remis (%1)"), m);
        break;
    case TZugResZiehend::rsZarke:
        wert = ZahlText(m.Wertung.PunktWertGes, tausender);
        break;
    default:
        return "???"; // an unknown kind is shown without the bound's prefix
    }
    // A cancelled move was dropped as soon as one reply refuted it; further replies could only
    // lower its value, hence an upper bound.
    if (!m.Canceld) return wert;
    std::string schranke = "<= ";
    schranke += wert;
    return schranke;
}

TabellenZelle BerechneZelle(const TStep& M, int spalte, int zeile, const std::string& tausender) {
    TabellenZelle z;
    if (zeile == 0) {
        if (spalte < 2) {
            z.Gezeichnet = false;
            return z;
        }
        return Kopf(M, spalte - 1);
    }
    static const TZug leer{};
    // Rows are checked against the array size, not against ZuegeAnzahl, so a row past the last
    // move shows whatever its slot holds.
    const TZug& m = zeile <= kMaxZuege ? M.Zuege[zeile] : leer;
    if (spalte == 0) {
        z.Text = std::to_string(m.Nr);
        z.Farbe = BewertetOderAbgebrochen(m) ? Tabellenfarbe::NrBewertet : Tabellenfarbe::Grau;
        return z;
    }
    if (spalte == 1) {
        z.Farbe = m.Extrapoliert ? Tabellenfarbe::Extrapoliert : Tabellenfarbe::Silber;
        z.Text = WertungText(m, tausender);
        return z;
    }
    return LinienZelle(M, m, spalte - 1);
}

} // namespace orvane
