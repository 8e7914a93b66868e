// The position editor's setup position: what the page "Stellung" computes from the stones
// on its board and the two placed counts, and the written form of a setup that orvane-cli
// accepts.
//
// The setup is held like a position after a move: its moving side ("Ziehend") is the
// colour NewNullZugFrb, its standing side the other colour. The editor only ever changes
// the two stone sets (and their union); every count and phase in the record is derived
// from the sets and the placed counts by EditorStellungSchreiben, so the record always
// satisfies lost + on board = placed for both sides.
//
// Phases here follow the editor's own rule, which differs from the game's for a side with
// fewer than 3 stones: such a side counts as jumping (the game keeps its previous phase).
// The analysis buttons then stay disabled, because their table asks for exactly 3 stones.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/topology.h"
#include "core/types.h"

namespace orvane {

// Stones per colour the editor allows, and the highest placed count.
constexpr int kMaxEditorSteine = 9;

// "Es sind nur maximal 9 Steine erlaubt!"
std::string MaximalSteineText();
// "Steine platzieren", "Steine ziehen" or "Steine springen".
std::string PhasenText(TSpielPhase phase);

// Phase of a colour on the editor's page: placing while at most 8 stones are placed;
// otherwise moving with more than 3 stones on the board, jumping with 3 or fewer.
constexpr TSpielPhase EditorPhase(int platziert, int steine) {
    if (platziert <= 8) return TSpielPhase::spSetzen;
    return steine > 3 ? TSpielPhase::spZiehen : TSpielPhase::spSpringen;
}

// The stones of colour c in a setup record whose moving side is frb.
Bitboard SteineVon(const TZug& z, TFarbe frb, TFarbe c);

// One colour's row of the page.
struct EditorFarbWerte {
    int32_t Steine = 0;                        // "Anzahl der Steine:"
    int32_t Platzierte = 0;                    // "Platzierte Steine:", never below Steine
    int32_t Verlorene = 0;                     // "Verlorene Steine:"
    TSpielPhase Phase = TSpielPhase::spSetzen; // "Spielphase:"
};

// What the page shows after StellungAnzeigen.
struct EditorAnzeige {
    EditorFarbWerte Weiss, Schwarz;
    bool WeissAmZugAktiv = false;   // "Weiss am Zug >"
    bool SchwarzAmZugAktiv = false; // "Schwarz am Zug >"

    const EditorFarbWerte& Von(TFarbe c) const { return c == TFarbe::clWeiss ? Weiss : Schwarz; }
    bool AnalyseAktiv(TFarbe c) const {
        return c == TFarbe::clWeiss ? WeissAmZugAktiv : SchwarzAmZugAktiv;
    }
};

// Whether the analysis buttons are enabled, by the phases of both colours:
//   placing/placing   white when pw = pb, black when pw = pb + 1
//   placing/moving or jumping   none
//   moving/placing    black when pb = 8
//   moving/moving     both
//   moving/jumping    both when black has exactly 3 stones
//   jumping/moving    both when white has exactly 3 stones
//   jumping/jumping   both when both have exactly 3 stones
// Jumping/placing is not in the table: no button is enabled there.
void AnalyseKnoepfeSetzen(EditorAnzeige& a);

// StellungAnzeigen's computation (without writing): the stones of both colours, the
// placed counts raised to the stones on the board, the lost counts, the phases and the
// analysis buttons. Both buttons stay disabled for a record that gives a point to both
// colours or more than 9 stones to one (only a game file can hold such a setup).
EditorAnzeige BerechneEditorAnzeige(const TZug& z, TFarbe frb, int32_t platzierteWeiss,
                                    int32_t platzierteSchwarz);

// Writes the counts and phases of the page into the record's sides; the stone sets stay
// and AlleSteine becomes their union.
void EditorStellungSchreiben(TZug& z, TFarbe frb, const EditorAnzeige& a);

// A press on point m with colour neueFarbe chosen: sets a stone of that colour, replaces
// a stone of the other colour, or removes a stone of the chosen colour. Answers false and
// leaves the record unchanged when a colour would have more than 9 stones.
bool EditorSteinUmschalten(TZug& z, TFarbe frb, TFarbe neueFarbe, Bitboard m);

// A setup given as text: "W:<points> B:<points> PW:<n> PB:<n> T:w|b", points separated by
// commas in a1..g7 notation (either list may be empty), the placed counts optional
// (default: the stones on the board), T the colour to move.
struct Aufstellung {
    TZug NewNullZug{}; // counts and phases written as the editor writes them
    TFarbe NewNullZugFrb = TFarbe::clSchwarz;
    int32_t PlatzierteWeiss = 0;
    int32_t PlatzierteSchwarz = 0;
    TFarbe AmZug = TFarbe::clWeiss;
    EditorAnzeige Anzeige;
};

// A setup text that cannot be used; what() is the German reason.
class AufstellungsFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a setup text as the editor would take it: at most 9 stones per
// colour, no point twice, placed counts 0..9 (a count below the stones on the board is
// raised to them, as the page raises it), and the colour to move must be one whose
// analysis button the editor enables. Throws AufstellungsFehler otherwise.
Aufstellung LeseAufstellung(std::string_view text);

} // namespace orvane
