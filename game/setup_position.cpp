/*
 * Turns a set-up mill position into a board record with matching counts and phases, and decides
 * which side may be to move in it. Only the two stone masks and the placed counts are input;
 * BerechneEditorAnzeige derives stones, phases, losses and the two side-to-move flags from them,
 * and EditorStellungSchreiben copies the derived values back into the record.
 * EditorSteinUmschalten changes the masks alone, so both steps have to follow it before the record
 * agrees with itself again. LeseAufstellung runs the same chain on a text such as "W:a1 B:g7 T:w"
 * and throws AufstellungsFehler for input it refuses.
 */
#include "game/setup_position.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "core/topology.h"
#include "core/window_text.h"

namespace orvane {

std::string MaximalSteineText() {
    return UiFormat(UiText("Stellung", "Es sind nur maximal %1 Steine erlaubt!"),
                    {std::to_string(kMaxEditorSteine)});
}

std::string PhasenText(TSpielPhase phase) {
    switch (phase) {
    case TSpielPhase::spSetzen:
        return UiText("Stellung", "Steine platzieren");
    case TSpielPhase::spZiehen:
        return UiText("Stellung", "Steine ziehen");
    case TSpielPhase::spSpringen:
        return UiText("Stellung", "Steine springen");
    }
    // Reached only by a phase value outside the three cases, which gives an empty text.
    return {};
}

// The record stores stones by moving and standing side, not by colour; frb is the colour of the
// moving side, and a wrong frb swaps the two colours. The mask drops bits that are not board
// points, so they are not counted as stones.
Bitboard SteineVon(const TZug& z, TFarbe frb, TFarbe c) {
    const TBrett& b = z.BrettNachZug;
    return (c == frb ? b.SteineZiehend : b.SteineStehend) & kBrettMaske;
}

// Sets both flags from phases and counts alone, with white as the side that starts. While both
// place, equal counts mean white is next and one more white stone means black is next: 4 and 4
// enable white, 5 and 4 black, 6 and 4 neither. Once both have finished placing, either side may
// be to move. Combinations not named below, such as white placing while black already moves, leave
// both flags false.
void AnalyseKnoepfeSetzen(EditorAnzeige& a) {
    using P = TSpielPhase;
    const EditorFarbWerte& w = a.Weiss;
    const EditorFarbWerte& s = a.Schwarz;
    bool weiss = false, schwarz = false;
    if (w.Phase == P::spSetzen) {
        if (s.Phase == P::spSetzen) {
            weiss = w.Platzierte == s.Platzierte;
            schwarz = w.Platzierte == s.Platzierte + 1;
        }
    } else if (w.Phase == P::spZiehen) {
        // White has finished placing and black has not: this fits only the moment before black's
        // ninth stone, so black must have placed 8 and white cannot be next.
        if (s.Phase == P::spSetzen)
            schwarz = s.Platzierte == 8;
        else if (s.Phase == P::spZiehen)
            weiss = schwarz = true;
        else
            weiss = schwarz = s.Steine == 3;
    } else { // white jumping
        // Jumping counts only with exactly three stones; a jumping side with fewer enables neither
        // colour.
        if (s.Phase == P::spZiehen)
            weiss = schwarz = w.Steine == 3;
        else if (s.Phase == P::spSpringen)
            weiss = schwarz = w.Steine == 3 && s.Steine == 3;
    }
    a.WeissAmZugAktiv = weiss;
    a.SchwarzAmZugAktiv = schwarz;
}

EditorAnzeige BerechneEditorAnzeige(const TZug& z, TFarbe frb, int32_t platzierteWeiss,
                                    int32_t platzierteSchwarz) {
    EditorAnzeige a;
    auto farbe = [&](EditorFarbWerte& f, TFarbe c, int32_t platziert) {
        // Stones on the board; a placed count below them is raised.
        f.Steine = Anzahl(SteineVon(z, frb, c));
        // Raising the count keeps the losses below from going negative: 5 stones with 3 placed
        // become 5 placed and 0 lost, while 4 stones with 9 placed give 5 lost.
        f.Platzierte = std::max(platziert, f.Steine);
        // Phase and lost stones.
        f.Phase = EditorPhase(f.Platzierte, f.Steine);
        f.Verlorene = f.Platzierte - f.Steine;
    };
    farbe(a.Weiss, TFarbe::clWeiss, platzierteWeiss);
    farbe(a.Schwarz, TFarbe::clSchwarz, platzierteSchwarz);
    // The analysis buttons. A setup read from a game file may hold a point for both
    // colours or more than 9 stones of one; such a position is never handed to the search.
    AnalyseKnoepfeSetzen(a);
    // Has to come after AnalyseKnoepfeSetzen, which assigns both flags and looks only at counts
    // and phases, so it would not notice a point held twice.
    const TBrett& b = z.BrettNachZug;
    if ((b.SteineZiehend & b.SteineStehend) != 0 || a.Weiss.Steine > kMaxEditorSteine ||
        a.Schwarz.Steine > kMaxEditorSteine)
        a.WeissAmZugAktiv = a.SchwarzAmZugAktiv = false;
    return a;
}

// Expects the values computed from this same record with the same frb; otherwise the counts land
// on the wrong side. The stone masks of the two sides stay as they are.
void EditorStellungSchreiben(TZug& z, TFarbe frb, const EditorAnzeige& a) {
    TBrett& b = z.BrettNachZug;
    b.AlleSteine = (b.SteineZiehend | b.SteineStehend) & kBrettMaske;
    const EditorFarbWerte& ziehend = a.Von(frb);
    const EditorFarbWerte& stehend = a.Von(Gegenfarbe(frb));
    b.SteineAnzahlZiehend = ziehend.Steine;
    b.GesetzteSteineZiehend = ziehend.Platzierte;
    b.VerloreneSteineZiehend = ziehend.Verlorene;
    b.SpielPhaseZiehend = ziehend.Phase;
    b.SteineAnzahlStehend = stehend.Steine;
    b.GesetzteSteineStehend = stehend.Platzierte;
    b.VerloreneSteineStehend = stehend.Verlorene;
    b.SpielPhaseStehend = stehend.Phase;
}

// Works on copies, so a refused change returns false with the record untouched. The exclusive-or
// removes a stone of the chosen colour that is already there and adds it otherwise, while the
// other colour is cleared from the point: a white stone on a black one replaces it. Removing
// therefore still works with 9 stones on the board.
bool EditorSteinUmschalten(TZug& z, TFarbe frb, TFarbe neueFarbe, Bitboard m) {
    TBrett& b = z.BrettNachZug;
    Bitboard ziehend = b.SteineZiehend;
    Bitboard stehend = b.SteineStehend;
    if (neueFarbe == frb) {
        ziehend ^= m;
        stehend &= ~m;
    } else {
        stehend ^= m;
        ziehend &= ~m;
    }
    if (Anzahl(ziehend) > kMaxEditorSteine || Anzahl(stehend) > kMaxEditorSteine) return false;
    b.SteineZiehend = ziehend;
    b.SteineStehend = stehend;
    b.AlleSteine = ziehend | stehend;
    return true;
}

// ---------------------------------------------------------------------------------------
// The setup text

namespace {

// The cast matters because toupper is undefined for negative char values, which bytes outside
// ASCII can have.
std::string Gross(std::string_view s) {
    std::string t(s);
    for (char& c : t)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Gives one part more than there are separators, empty parts included: "a1,a4" gives two, an empty
// text gives one empty part. The parts are views into text and must not outlive it.
std::vector<std::string_view> Teile(std::string_view text, char trenner) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (true) {
        std::size_t ende = text.find(trenner, anfang);
        teile.push_back(text.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang));
        if (ende == std::string_view::npos) return teile;
        anfang = ende + 1;
    }
}

Bitboard LesePunkte(std::string_view liste, const char* farbe, Bitboard schonBelegt) {
    Bitboard steine = 0;
    // Without this an empty list would yield one empty name and be refused as an unknown point.
    if (liste.empty()) return 0;
    for (std::string_view name : Teile(liste, ',')) {
        std::string klein(name);
        for (char& c : klein)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        const Bitboard m = MaskeAusNotation(klein);
        if (m == 0) {
            throw AufstellungsFehler(UiFormat(
                UiText("Aufstellung", "Unbekannter Punkt \"%1\" bei %2 (erlaubt sind a1 bis g7 auf "
                                      "den Linien des Bretts)"),
                {name, farbe}));
        }
        // schonBelegt holds the other colour's points, so a point named twice in one list and a
        // point named for both colours end in the same error.
        if ((steine | schonBelegt) & m) {
            throw AufstellungsFehler(
                UiFormat(UiText("Aufstellung", "Der Punkt %1 ist doppelt angegeben"), {klein}));
        }
        steine |= m;
    }
    return steine;
}

int32_t LeseAnzahl(std::string_view wert, const char* schluessel) {
    int32_t n = -1;
    auto [ende, fehler] = std::from_chars(wert.data(), wert.data() + wert.size(), n);
    // from_chars stops at the first character that is not a digit, so the end is compared as well:
    // "7x" is refused. "10" parses but exceeds the limit, and "-1" parses but is negative.
    if (wert.empty() || fehler != std::errc() || ende != wert.data() + wert.size() || n < 0 ||
        n > kMaxEditorSteine) {
        throw AufstellungsFehler(UiFormat(
            UiText("Aufstellung", "%1 erwartet eine Anzahl platzierter Steine von 0 bis 9, nicht \"%2\""),
            {schluessel, wert}));
    }
    return n;
}

} // namespace

Aufstellung LeseAufstellung(std::string_view text) {
    std::optional<std::string_view> w, b, pw, pb, t;
    std::size_t pos = 0;
    auto leer = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (pos < text.size()) {
        if (leer(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t ende = pos;
        while (ende < text.size() && !leer(text[ende]))
            ++ende;
        const std::string_view wort = text.substr(pos, ende - pos);
        pos = ende;
        const std::size_t doppelpunkt = wort.find(':');
        // A word without a colon gets an empty key. Upper-casing the key lets "pw:3" count as
        // "PW:3".
        const std::string schluessel =
            Gross(wort.substr(0, doppelpunkt == std::string_view::npos ? 0 : doppelpunkt));
        std::optional<std::string_view>* feld = schluessel == "W"    ? &w
                                                : schluessel == "B"  ? &b
                                                : schluessel == "PW" ? &pw
                                                : schluessel == "PB" ? &pb
                                                : schluessel == "T"  ? &t
                                                                     : nullptr;
        if (doppelpunkt == std::string_view::npos || feld == nullptr) {
            throw AufstellungsFehler(UiFormat(
                UiText("Aufstellung", "Unbekannte Angabe \"%1\" (erwartet W:, B:, PW:, PB: und T:)"),
                {wort}));
        }
        // An optional rather than an empty view marks a field as seen, so a second "W:" is refused
        // even if the first had no points.
        if (feld->has_value()) {
            throw AufstellungsFehler(
                UiFormat(UiText("Aufstellung", "%1: ist doppelt angegeben"), {schluessel}));
        }
        *feld = wort.substr(doppelpunkt + 1);
    }
    if (!t) throw AufstellungsFehler(UiText("Aufstellung", "Es fehlt T:w oder T:b, die Farbe am Zug"));
    const std::string amZug = Gross(*t);
    if (amZug != "W" && amZug != "B") {
        throw AufstellungsFehler(
            UiFormat(UiText("Aufstellung", "T: erwartet w oder b, nicht \"%1\""), {*t}));
    }

    Aufstellung a;
    a.AmZug = amZug == "W" ? TFarbe::clWeiss : TFarbe::clSchwarz;
    const Bitboard weiss = LesePunkte(w.value_or(""), "W:", 0);
    // White's points are passed along as occupied, which is why white has to be read first.
    const Bitboard schwarz = LesePunkte(b.value_or(""), "B:", weiss);
    if (Anzahl(weiss) > kMaxEditorSteine || Anzahl(schwarz) > kMaxEditorSteine)
        throw AufstellungsFehler(MaximalSteineText());

    // The setup as a fresh editor holds it: black is the moving side of the record.
    a.NewNullZugFrb = TFarbe::clSchwarz;
    // Black fills the moving side's mask whatever T: says; AmZug is kept separately and only
    // checked further down.
    TBrett& brett = a.NewNullZug.BrettNachZug;
    brett.SteineZiehend = schwarz;
    brett.SteineStehend = weiss;
    brett.AlleSteine = weiss | schwarz;
    // A missing count starts at 0 and is raised to the stones on the board; "PW:" with nothing
    // after it is an error instead.
    a.PlatzierteWeiss = pw ? LeseAnzahl(*pw, "PW:") : 0;
    a.PlatzierteSchwarz = pb ? LeseAnzahl(*pb, "PB:") : 0;
    a.Anzeige = BerechneEditorAnzeige(a.NewNullZug, a.NewNullZugFrb, a.PlatzierteWeiss,
                                      a.PlatzierteSchwarz);
    // Takes over the raised counts, so the stored numbers match those written into the record.
    a.PlatzierteWeiss = a.Anzeige.Weiss.Platzierte;
    a.PlatzierteSchwarz = a.Anzeige.Schwarz.Platzierte;
    EditorStellungSchreiben(a.NewNullZug, a.NewNullZugFrb, a.Anzeige);

    // "W:a1,d1 B:g7 T:w" fails here: without PW and PB the counts become 2 and 1, which enables
    // only black.
    if (!a.Anzeige.AnalyseAktiv(a.AmZug)) {
        const std::string muster =
            a.AmZug == TFarbe::clWeiss
                ? UiText("Aufstellung", "Weiß darf in dieser Stellung nicht am Zug sein (Weiß: %1 "
                                        "Steine, %2 platziert, %3; Schwarz: %4 Steine, %5 "
                                        "platziert, %6)")
                : UiText("Aufstellung", "Schwarz darf in dieser Stellung nicht am Zug sein (Weiß: "
                                        "%1 Steine, %2 platziert, %3; Schwarz: %4 Steine, %5 "
                                        "platziert, %6)");
        throw AufstellungsFehler(UiFormat(
            muster, {std::to_string(a.Anzeige.Weiss.Steine), std::to_string(a.Anzeige.Weiss.Platzierte),
                     PhasenText(a.Anzeige.Weiss.Phase), std::to_string(a.Anzeige.Schwarz.Steine),
                     std::to_string(a.Anzeige.Schwarz.Platzierte), PhasenText(a.Anzeige.Schwarz.Phase)}));
    }
    return a;
}

} // namespace orvane
