/*
 * Turns the split fields of a FEN into the project's setup text and a half-move count. The fields
 * are checked from the board on, partly against each other: the stone counts must match the board,
 * and the phase must match the stones in hand. The first contradiction throws with the field's
 * number and name, so a result is returned only when every check has passed. Phase, action and
 * move number are checked but not carried into the result.
 */
#include "cli/uci_fen.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "cli/args.h"
#include "core/topology.h"

namespace orvane::cli {

namespace {

// The points of the board field in the order the FEN lists them.
constexpr const char* kFenPunkte[24] = {"d5", "e5", "e4", "e3", "d3", "c3", "c4", "c5",
                                        "d6", "f6", "f4", "f2", "d2", "b2", "b4", "b6",
                                        "d7", "g7", "g4", "g1", "d1", "a1", "a4", "a7"};

// Indexed by field number minus one, in the order of the 12-field form. The half-move count and
// move number keep the numbers 11 and 12 in messages even when 17 fields were sent.
const char* const kFeldNamen[] = {"Brett",
                                  "Farbe am Zug",
                                  "Spielphase",
                                  "Aktion",
                                  "weiße Steine auf dem Brett",
                                  "weiße Steine in der Hand",
                                  "schwarze Steine auf dem Brett",
                                  "schwarze Steine in der Hand",
                                  "von Weiß zu entfernende Steine",
                                  "von Schwarz zu entfernende Steine",
                                  "Halbzüge ohne Zarke",
                                  "Zugnummer"};

// `feld` counts from 1. Since this never returns, callers may use a checked value right after the
// call, as with `*z` and `*ohneZarke` below.
[[noreturn]] void FeldFehler(int feld, const std::string& wert, const std::string& grund) {
    throw Eingabefehler("position fen: Feld " + std::to_string(feld) + " (" + kFeldNamen[feld - 1] +
                        ") \"" + wert.substr(0, 40) + "\": " + grund);
}

std::optional<int> Zahl(const std::string& t, int max) {
    int v = 0;
    const auto [ende, f] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be a number: "7a" stops early, an empty text does not parse, "-3" parses
    // but is below 0, and a value too large for int reports an error.
    if (f != std::errc() || ende != t.data() + t.size() || v < 0 || v > max) return std::nullopt;
    return v;
}

} // namespace

UciStart LeseFen(const std::vector<std::string>& felder) {
    if (felder.size() != 12 && felder.size() != 17)
        throw Eingabefehler("position fen erwartet 12 Felder (Brett, Farbe, Phase, Aktion, "
                            "Steine auf dem Brett und in der Hand je Farbe, zu entfernende "
                            "Steine je Farbe, Halbzüge ohne Zarke, Zugnummer), nicht " +
                            std::to_string(felder.size()));
    // The half-move count and the move number are the last two fields in either form.
    const std::size_t rest = felder.size() - 2;

    // The board: three rings of eight.
    const std::string& brett = felder[0];
    std::string weiss, schwarz;
    int anzahlWeiss = 0, anzahlSchwarz = 0, punkt = 0;
    // `punkt` counts only points, not separators, and is the index into kFenPunkte. A board
    // starting "OO@" gives white "d5,e5" and black "e4".
    for (std::size_t i = 0; i < brett.size(); ++i) {
        const char c = brett[i];
        if (c == '/') {
            // Leaves a separator valid only after 8 and after 16 points, and not twice in a row. A
            // missing one is not noticed here but by the count of two after the loop.
            if (punkt == 0 || punkt % 8 != 0 || punkt == 24 || (i > 0 && brett[i - 1] == '/'))
                FeldFehler(1, brett, "„/“ trennt drei Ringe zu je 8 Punkten");
            continue;
        }
        if (punkt >= 24) FeldFehler(1, brett, "mehr als 24 Punkte");
        if (c == 'X') FeldFehler(1, brett, "gesperrte Punkte (X) gibt es bei dieser Mühle nicht");
        if (c != 'O' && c != '@' && c != '*')
            FeldFehler(1, brett, "ein Punkt ist O (weiß), @ (schwarz) oder * (leer)");
        // An empty point also selects the black list here, but the test below keeps it from being
        // written to.
        std::string& liste = c == 'O' ? weiss : schwarz;
        if (c != '*') {
            if (!liste.empty()) liste += ',';
            liste += kFenPunkte[punkt];
            ++(c == 'O' ? anzahlWeiss : anzahlSchwarz);
        }
        ++punkt;
    }
    if (punkt != 24 || std::count(brett.begin(), brett.end(), '/') != 2)
        FeldFehler(1, brett, "es braucht drei Ringe zu je 8 Punkten");

    const std::string& farbe = felder[1];
    if (farbe != "w" && farbe != "b") FeldFehler(2, farbe, "w oder b");

    int zahlen[4];
    // Fields 5 to 8 land in `zahlen` as white on the board, white in hand, black on the board,
    // black in hand.
    for (int k = 0; k < 4; ++k) {
        const auto z = Zahl(felder[std::size_t(4 + k)], 9);
        if (!z) FeldFehler(5 + k, felder[std::size_t(4 + k)], "eine Zahl von 0 bis 9");
        zahlen[k] = *z;
    }
    if (zahlen[0] != anzahlWeiss)
        FeldFehler(5, felder[4], "auf dem Brett stehen " + std::to_string(anzahlWeiss));
    if (zahlen[2] != anzahlSchwarz)
        FeldFehler(7, felder[6], "auf dem Brett stehen " + std::to_string(anzahlSchwarz));
    // A side has nine stones in all, and captured ones may be missing from the sum: 4 on the board
    // and 3 in hand pass, 7 and 3 do not.
    if (zahlen[0] + zahlen[1] > 9)
        FeldFehler(6, felder[5], "mit den Steinen auf dem Brett mehr als 9");
    if (zahlen[2] + zahlen[3] > 9)
        FeldFehler(8, felder[7], "mit den Steinen auf dem Brett mehr als 9");

    const std::string& phase = felder[2];
    const bool inDerHand = zahlen[1] > 0 || zahlen[3] > 0;
    if (phase == "o") FeldFehler(3, phase, "das Spiel ist beendet");
    if (phase != "r" && phase != "p" && phase != "m") FeldFehler(3, phase, "r, p, m oder o");
    // True when both sides are true or both are false, which are the two contradictions: "m" with
    // stones still in hand, or "r" or "p" with none left.
    if ((phase == "m") == inDerHand)
        FeldFehler(3, phase,
                   inDerHand ? "es sind noch Steine in der Hand" : "alle Steine sind gesetzt");

    const std::string& aktion = felder[3];
    if (aktion == "r")
        FeldFehler(4, aktion,
                   "eine ausstehende Entfernung ohne den Zug, der die Zarke schloss, "
                   "kann nicht aufgestellt werden; bitte den Zug mit moves senden");
    if (aktion != "p" && aktion != "s") FeldFehler(4, aktion, "p, s oder r");
    for (int k = 8; k < 10; ++k)
        if (felder[std::size_t(k)] != "0")
            FeldFehler(k + 1, felder[std::size_t(k)],
                       "eine ausstehende Entfernung kann nicht aufgestellt werden");

    const auto ohneZarke = Zahl(felder[rest], 10000);
    if (!ohneZarke) FeldFehler(11, felder[rest], "eine Zahl ab 0");
    if (!Zahl(felder[rest + 1], 1 << 30)) FeldFehler(12, felder[rest + 1], "eine Zahl ab 0");

    UciStart s;
    // The setup form takes stones already placed, not those in hand: 2 white stones in hand become
    // "PW:7", however many of the 7 are still on the board. An empty board gives "W: B: PW:0 PB:0
    // T:w", which is not an empty text, so it still goes through the setup path.
    s.aufstellung = "W:" + weiss + " B:" + schwarz + " PW:" + std::to_string(9 - zahlen[1]) +
                    " PB:" + std::to_string(9 - zahlen[3]) + " T:" + farbe;
    s.ohneZarke = *ohneZarke;
    return s;
}

} // namespace orvane::cli
