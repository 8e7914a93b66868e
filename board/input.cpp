// Input of the play board: presses, drags and drops matched against the legal moves.
#include "board/board_class.h"
#include "core/position.h"
#include "game/legal_moves.h"
#include "game/spiel.h"

namespace orvane {

namespace {
void SteinSetzen(TBrett& b, Bitboard m) {
    b.SteineStehend |= m;
    b.AlleSteine |= m;
}
void SteinHeben(TBrett& b, Bitboard m) {
    b.SteineStehend &= ~m;
    b.AlleSteine &= ~m;
}
} // namespace

void TBrettClass::StarteEdition(Spiel& spiel) {
    if (EDBlock || EDInit) return;
    // 1. The position and the colour being entered.
    EDZug_1 = spiel.StellungVon(spiel.ZugNummer);
    EDZarke = false;
    EDInit = true;
    EDDrag = false;
    EDFarbe = spiel.FarbeAmZug;
    EDZugNr = spiel.ZugNummer;
    EDDragAblgNr = 0;
    EDDragAblage = false;
    // 2. Every legal move of the side to move, from the engine's depth-2 listing. In
    // player-versus-player mode the side of ComputerFarbe is entered as csComputer too.
    ListeLegaleZuege(spiel.engine(), EDZug_1, EDZugNr, EDFarbe, EDZugAuswahl);
    EDZugAuswahl.STSpieler =
        spiel.ComputerFarbe == EDFarbe ? TSpieler::csComputer : TSpieler::csHuman;
    // 3. The stones a mill may remove, as the rules cached them for the root ply.
    EDSteine = spiel.engine().KillStones(1);
    // 4. Phase of the entering colour, the standing side of the position record.
    TBrett& b = EDZug_1.BrettNachZug;
    b.SpielPhaseStehend =
        PhaseNachRegel(b.GesetzteSteineStehend, b.SteineAnzahlStehend, b.SpielPhaseStehend);
    EDSpielPhase = b.SpielPhaseStehend;
    // 5. Nothing chosen yet.
    EDVon = EDNach = EDEntf = 0;
    EDZeichneZug = EDZug_1;
}

int TBrettClass::IstZugInAuswahl(Bitboard von, Bitboard nach, Bitboard entf) const {
    const int n = std::min<int>(EDZugAuswahl.ZuegeAnzahl, kMaxZuege);
    for (int i = 1; i <= n; ++i) {
        const TZug& z = EDZugAuswahl.Zuege[i];
        bool passt = false;
        if (von != 0 && nach != 0)
            passt = z.VonPosition == von && z.NachPosition == nach &&
                    (entf == 0 || z.EntfStein == entf);
        else if (von != 0)
            passt = z.VonPosition == von;
        else if (nach != 0)
            passt = z.NachPosition == nach && (entf == 0 || z.EntfStein == entf);
        if (passt) return i;
    }
    return 0;
}

void TBrettClass::ZugUebergeben(Spiel& spiel, int index) {
    // Game control may change this view (and run the computer's reply) before it
    // returns, so the move and its position travel as copies.
    const TZug vorDemZug = EDZugAuswahl.VorDemZug;
    const TZug zug = EDZugAuswahl.Zuege[index];
    const TSpieler spieler = EDZugAuswahl.STSpieler;
    spiel.ZugAusfuehren(vorDemZug, zug, spieler);
}

void TBrettClass::BCMouseDown(Spiel& spiel, int X, int Y, bool FromAblgDrag) {
    // 1. Blocked or not started: only a beep. While the engine runs (also while it lists
    // this position's moves, when the list is not complete yet) the board is blocked too.
    if (EDBlock || !EDInit || spiel.engine().SucheLaeuft) {
        spiel.port().Piep();
        return;
    }
    const Punkt maus{X, Y};
    // 2. A stone grabbed from the own tray starts dragging with the next mouse move.
    if (EDSpielPhase == TSpielPhase::spSetzen && !EDZarke && !FromAblgDrag) {
        EDDragAblgNr = AblagePosition(maus);
        if (EDDragAblgNr != 0) return;
    }
    // 3. The point under the mouse.
    int nr = 0;
    Bitboard maske = 0;
    BrettPosition(maus, nr, maske);

    // 4. Removal pending.
    if (EDZarke) {
        if (maske == 0) return;
        if (maske == EDNach) {
            SetzeZugZurueck();
            return;
        }
        const int index = IstZugInAuswahl(EDVon, EDNach, maske);
        if (index == 0) return;
        EDEntf = maske;
        EDZarke = false;
        EDDragAblage = false;
        EDDragAblgNr = 0;
        ZugUebergeben(spiel, index);
        spiel.SpielAktualisieren();
        return;
    }
    // 5. Beside every point.
    if (maske == 0) {
        SetzeZugZurueck();
        return;
    }
    // 6. Placing.
    if (EDSpielPhase == TSpielPhase::spSetzen) {
        const int index = IstZugInAuswahl(0, maske, 0);
        if (index == 0) {
            SetzeZugZurueck();
            return;
        }
        EDVon = 0;
        EDNach = maske;
        if (EDZugAuswahl.Zuege[index].ErgibtZarke) {
            SteinSetzen(EDZeichneZug.BrettNachZug, maske);
            EDZarke = true;
        } else {
            ZugUebergeben(spiel, index);
        }
        spiel.SpielAktualisieren();
        NeuZeichnen();
        return;
    }
    // 7. Moving or jumping: a press selects an own stone that has a legal move.
    if (IstZugInAuswahl(maske, 0, 0) != 0) {
        EDVon = maske;
        EDDrag = false;
        EDPfeilVon = GetPoint(maske);
        spiel.SpielAktualisieren();
        NeuZeichnen();
    } else {
        SetzeZugZurueck();
    }
}

void TBrettClass::BCMouseMove(int X, int Y) {
    if (EDBlock || !EDInit || EDZarke) return;
    if (EDVon != 0) {
        SteinHeben(EDZeichneZug.BrettNachZug, EDVon); // the stone is lifted
        EDDrag = true;
        EDPfeilNach = {X, Y};
        NeuZeichnen();
    } else if (EDDragAblgNr > 0) {
        EDDragAblage = true;
        NeuZeichnen();
    }
}

void TBrettClass::BCMouseUP(Spiel& spiel, int X, int Y) {
    if (EDBlock || !EDInit || EDZarke || spiel.engine().SucheLaeuft) return;
    int nr = 0;
    Bitboard maske = 0;
    BrettPosition({X, Y}, nr, maske);
    if (maske != 0) {
        // 1. A tray stone dropped on a point is a press there.
        if (EDDragAblage) {
            BCMouseDown(spiel, X, Y, true);
            return;
        }
        // 2. A plain click was handled on the press.
        if (!EDDrag) return;
        // 3. A board stone dropped on a point.
        EDDrag = false;
        EDNach = maske;
        EDPfeilNach = GetPoint(maske);
        const int index = IstZugInAuswahl(EDVon, EDNach, 0);
        if (index != 0) {
            if (EDZugAuswahl.Zuege[index].ErgibtZarke) {
                SteinSetzen(EDZeichneZug.BrettNachZug, maske);
                EDZarke = true; // the arrow stays until the removal
            } else {
                ZugUebergeben(spiel, index);
            }
            spiel.SpielAktualisieren();
            NeuZeichnen();
            return;
        }
    }
    // 4. Released beside the board or on a target no legal move reaches.
    SetzeZugZurueck();
}

void TBrettClass::SetzeZugZurueck() {
    EDZeichneZug = EDZug_1;
    EDZarke = false;
    EDDrag = false;
    EDVon = EDNach = EDEntf = 0;
    EDDragAblage = false;
    EDDragAblgNr = 0;
    NeuZeichnen();
}

} // namespace orvane
