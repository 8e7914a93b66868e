// The rule book: every legal move of one ply, applied, valued and listed.
//
// GenMoves fills Steps[Step].Zuege from the ply's VorDemZug (held turned over, so the
// moving side is the side to move). The generation order is part of the rules: it fixes
// the move numbers, which of equally valued moves stays first and what the cut-off test
// meets first. Each move gets its own point value at once (valuation at generation), the
// deepest ply of an iteration also its end evaluation, and there every move is cut-off
// tested as soon as it exists, so ZugZeiger always equals the number of moves generated.
//
// A move that closes a mill exists once per removable stone; the variants are written
// into consecutive slots from one pristine copy of the mill move. Virtual plies (deep
// plies of a placing-phase search) let the stones on the board move, offer the null move
// last, and never remove, win, count or draw.
#include <algorithm>

#include "engine/engine.h"
#include "engine/evaluation.h"

namespace orvane {

namespace {

constexpr const char* kZuVieleZuege = "Die Anzahl der maximalen Züge im Step reichen nicht aus!";

bool Springt(TSpielPhase p) {
    return p == TSpielPhase::spSpringen;
}

// The line element of ply Step: the move itself, with the given win flags.
inline void SmartZugFuellen(TZug& z, int Step, bool GewinnDurchZarke, bool GewinnDurchBlock) {
    TSmartZug& s = z.SmartZuege[Step];
    s.VonPosition = z.VonPosition;
    s.NachPosition = z.NachPosition;
    s.ErgibtZarke = z.ErgibtZarke;
    s.EntfStein = z.EntfStein;
    s.GewinnDurchZarke = GewinnDurchZarke;
    s.GewinnDurchBlock = GewinnDurchBlock;
    s.RemisOhneZarke = false;
    s.RemisWiederholung = false;
}

} // namespace

bool Engine::GenMoves(int Step, int StepMax, bool LetzterStep, bool ErsterStep, bool BaueListe,
                      bool OhneTestung, bool& Abbrechen) {
    TStep& P = Steps[Step];
    P.ZuegeAnzahl = 0;
    P.ZugZeiger = 0;
    gen_ = {Step, StepMax, LetzterStep, ErsterStep, BaueListe, OhneTestung, false};
    wdhGebaut_ = false;
    const TBrett& V = P.VorDemZug.BrettNachZug;
    const Bitboard leer = ~V.AlleSteine & kBrettMaske;
    bool gewonnen = false;

    // Each call stores one move with its removal variants; true = a winning mill ended the
    // list, gen_.Abbrechen = the parent move was refuted. Occupied targets are skipped
    // before the call; ZugRumpf would drop them unchanged.
    auto zug = [&](Bitboard von, Bitboard nach) {
        gewonnen = ZugRumpf(von, nach);
        return gewonnen || gen_.Abbrechen;
    };
    [&] {
        if (V.SpielPhaseZiehend == TSpielPhase::spSetzen && !P.Virtuell) {
            for (Bitboard r = leer; r; r &= r - 1)
                if (zug(0, NiedrigstesBit(r))) return;
        } else if (Springt(V.SpielPhaseZiehend) && !P.Virtuell) {
            for (Bitboard s = V.SteineZiehend; s; s &= s - 1)
                for (Bitboard r = leer; r; r &= r - 1)
                    if (zug(NiedrigstesBit(s), NiedrigstesBit(r))) return;
        } else {
            // Moving phase, or any virtual ply: neighbours in the fixed visiting order,
            // then the null move of a virtual ply.
            for (Bitboard s = V.SteineZiehend; s; s &= s - 1) {
                const Bitboard von = NiedrigstesBit(s);
                const int p = PunktNummer(von) - 1;
                if ((kNachbarMaske[p] & leer) == 0) continue; // a stone shut in
                const Nachbarn& n = kNachbarFolge[p];
                for (int k = 0; k < n.anzahl; ++k)
                    if ((n.m[k] & leer) && zug(von, n.m[k])) return;
            }
            if (P.Virtuell) zug(0, 0);
        }
    }();
    Abbrechen = gen_.Abbrechen;
    return gewonnen;
}

bool Engine::ZugRumpf(Bitboard Von, Bitboard Nach) {
    const auto [Step, StepMax, LetzterStep, ErsterStep, BaueListe, OhneTestung, _] = gen_;
    TStep& P = Steps[Step];
    const TZug& V = P.VorDemZug;
    const Gewichte& g = Einstellungen.gewichte;

    // Step 1: an occupied target is no move; the null move (Nach = 0) passes.
    if (Nach & V.BrettNachZug.AlleSteine) return false;

    // Step 2: take the next slot; a 101st move is dropped and the ply keeps 100.
    if (P.ZuegeAnzahl >= kMaxZuege) {
        reporter.Melde(kZuVieleZuege);
        return false;
    }
    const int i = ++P.ZuegeAnzahl;
    P.ZZ[i] = uint8_t(i);
    if (LetzterStep) P.ZugZeiger = i;

    // Step 3: the move starts from the position before the ply. Only the named fields are
    // written; the work-list fields and the line elements of other plies stay as they are.
    TZug& Z = P.Zuege[i];
    TBrett& B = Z.BrettNachZug;
    B = V.BrettNachZug;
    Z.ZugOhneZarke = V.ZugOhneZarke;
    Z.Wertung.PunktWertA = 0;
    Z.Wertung.PunktWertGes = 0;
    Z.IMTHREAD = 0;
    Z.BEWERTET = false;
    Z.Canceld = false;
    Z.Extrapoliert = false;
    Z.StepMaxZug = uint8_t(StepMax);
    Z.VonPosition = Von;
    Z.NachPosition = Nach;
    B.SteineZiehend = (B.SteineZiehend & ~Von) | Nach;

    bool remis = false;
    bool remisDurchGrenze = false;

    if (IstZarke(Nach, i, Step)) {
        // Step 4: the move closes a mill.
        Z.ErgibtZarke = true;
        Z.ZugOhneZarke = 0;
        if (P.Virtuell) {
            // No stone is removed in a virtual ply; the mill only earns its bonus, and the
            // move goes on to the line element, hand-over and cut-off test of step 6.
            Z.Nr = i;
            Z.EntfStein = 0;
            B.AlleSteine = B.SteineZiehend | B.SteineStehend;
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
            if (g.CBVirtZarke2 && !Springt(B.SpielPhaseStehend))
                Z.Wertung.PunktWertA = g.WertVirtZarke;
            else if (g.CBVirtGewinn2 && Springt(B.SpielPhaseStehend))
                Z.Wertung.PunktWertA = g.WertVirtGewinn;
            Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
            if (LetzterStep) {
                if (!BaueListe)
                    Z.Wertung.PunktWertA += EndBewertung(B.SteineZiehend, B.SteineStehend, true, g);
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
        } else if (Springt(B.SpielPhaseStehend)) {
            // The opponent is left with two stones: the mill wins.
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsWIN;
            Z.Wertung.ResultInXZuegen = 0;
            Z.BEWERTET = true;
            HelpZugRumpfBeiZarke(true, true);
            return !ErsterStep;
        } else {
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
            Z.Wertung.PunktWertA = g.WertZarke;
            if (LetzterStep) {
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
            HelpZugRumpfBeiZarke(false, false);
            return false;
        }
    } else {
        // Step 5: no mill.
        ++GenZuegeZaehler;
        Z.Nr = i;
        Z.ErgibtZarke = false;
        Z.ZugOhneZarke += 1;
        Z.EntfStein = 0;
        B.AlleSteine = B.SteineZiehend | B.SteineStehend;
        Z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
        if (P.Virtuell) {
            if (Nach == 0 && i == 1 && g.CBVirtGewinn2) {
                // Only the null move: the side is blocked in the virtual ply.
                Z.Wertung.PunktWertA = -g.WertVirtGewinn;
                if (LetzterStep) {
                    Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                    Z.BEWERTET = true;
                }
            } else {
                Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
                if (LetzterStep) {
                    if (!BaueListe)
                        Z.Wertung.PunktWertA +=
                            EndBewertung(B.SteineZiehend, B.SteineStehend, true, g);
                    Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                    Z.BEWERTET = true;
                }
            }
        } else {
            const bool setzt = B.SpielPhaseZiehend == TSpielPhase::spSetzen;
            if (setzt) {
                B.SteineAnzahlZiehend += 1;
                B.GesetzteSteineZiehend += 1;
            }
            const int32_t grenze = Einstellungen.RemisGrenze;
            remisDurchGrenze = grenze != -1 && Z.ZugOhneZarke >= grenze;
            // TestWdh(B, Step) on the earlier positions collected once for this ply.
            if (!remisDurchGrenze && !setzt) {
                if (!wdhGebaut_) {
                    WdhListeBauen(Step, wdh_);
                    wdhGebaut_ = true;
                }
                remis = IstDritteWiederholung(wdh_, B);
            }
            remis = remis || remisDurchGrenze;
            if (remis) {
                Z.Wertung.ZugResGesamt = TZugResZiehend::rsWDH;
                Z.Wertung.ResultInXZuegen = 0;
                Z.BEWERTET = true;
            } else {
                const bool keinerSpringt =
                    !Springt(B.SpielPhaseZiehend) && !Springt(B.SpielPhaseStehend);
                if (keinerSpringt)
                    Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
                if (LetzterStep) {
                    if (!BaueListe && keinerSpringt)
                        Z.Wertung.PunktWertA +=
                            EndBewertung(B.SteineZiehend, B.SteineStehend, false, g);
                    Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                    Z.BEWERTET = true;
                }
            }
        }
    }

    // Step 6: line element, hand-over to the work list, cut-off test at the deepest ply.
    SmartZugFuellen(Z, Step, false, false); // CreateSmartZug
    if (remis) {
        TSmartZug& s = Z.SmartZuege[Step];
        if (remisDurchGrenze)
            s.RemisOhneZarke = true;
        else
            s.RemisWiederholung = true;
    }
    if (BaueListe) ListeUebergeben(Step, Z, remis);
    if (LetzterStep && !BaueListe && !OhneTestung)
        gen_.Abbrechen = Testung(Step, StepMax, false, Einstellungen.CBVoll);
    return false;
}

void Engine::HelpZugRumpfBeiZarke(bool GewinnDurchZarke, bool EndMarke) {
    const auto [Step, StepMax, LetzterStep, ErsterStep, BaueListe, OhneTestung, _] = gen_;
    TStep& P = Steps[Step];
    const Gewichte& g = Einstellungen.gewichte;
    int index = P.ZuegeAnzahl;
    TZug& M = P.Zuege[index];
    TBrett& MB = M.BrettNachZug;

    Bitboard R = KillStones(Step);
    // Step 1: the counters of the removal and of a placement.
    if (R != 0) {
        MB.SteineAnzahlStehend -= 1;
        MB.VerloreneSteineStehend += 1;
    }
    // With no opposing stone on the board (only in a set-up position) there is nothing
    // to remove: the mill move is stored once, without removal, and counts nothing lost.
    if (MB.SpielPhaseZiehend == TSpielPhase::spSetzen) {
        MB.SteineAnzahlZiehend += 1;
        MB.GesetzteSteineZiehend += 1;
    }

    // The pristine mill move that every variant starts from.
    const int32_t von = M.VonPosition;
    const int32_t nach = M.NachPosition;
    const TBrett brett = MB;
    const TZugWert wertung = M.Wertung;
    const bool bewertet = M.BEWERTET;
    auto pristin = [&](TZug& z) {
        z.VonPosition = von;
        z.NachPosition = nach;
        z.BrettNachZug = brett;
        z.Wertung = wertung;
        z.BEWERTET = bewertet;
        z.ErgibtZarke = true;
        z.ZugOhneZarke = 0;
        z.IMTHREAD = 0;
        z.Canceld = false;
        z.Extrapoliert = false;
        z.StepMaxZug = uint8_t(StepMax);
    };

    bool erste = true;
    do {
        const Bitboard b = NiedrigstesBit(R);
        if (!erste) {
            // Variants that would take the ply past 100 moves are dropped like a 101st move.
            if (index >= kMaxZuege) {
                reporter.Melde(kZuVieleZuege);
                return;
            }
            ++index;
        }
        erste = false;
        ++GenZuegeZaehler;
        // The next slot gets a copy of the pristine mill move for the next variant to start
        // from; after the last variant it is a scratch copy outside the list.
        if (index < kMaxZuege) pristin(P.Zuege[index + 1]);
        TZug& Z = P.Zuege[index];
        P.ZuegeAnzahl = index;
        P.ZZ[index] = uint8_t(index);
        if (LetzterStep) P.ZugZeiger = index;

        // The variant: remove b, then value it.
        TBrett& B = Z.BrettNachZug;
        Z.Nr = index;
        Z.EntfStein = b;
        B.SteineStehend &= ~b;
        B.AlleSteine = B.SteineZiehend | B.SteineStehend;
        const bool ohneBewertung =
            GewinnDurchZarke || Springt(B.SpielPhaseZiehend) ||
            (B.SpielPhaseStehend != TSpielPhase::spSetzen && B.SteineAnzahlStehend < 4);
        if (!ohneBewertung) {
            Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
            if (LetzterStep && !BaueListe) {
                Z.Wertung.PunktWertA += EndBewertung(B.SteineZiehend, B.SteineStehend, false, g);
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
        } else if (!GewinnDurchZarke && LetzterStep && !BaueListe) {
            Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
            Z.BEWERTET = true;
        }
        SmartZugFuellen(Z, Step, GewinnDurchZarke, false); // CreateSmartZug
        if (BaueListe) ListeUebergeben(Step, Z, EndMarke);
        if (LetzterStep && !BaueListe && !GewinnDurchZarke && !OhneTestung)
            gen_.Abbrechen = Testung(Step, StepMax, false, Einstellungen.CBVoll);

        R &= ~b;
        // A winning mill lists only its first variant outside the root.
    } while (R != 0 && (ErsterStep || (!GewinnDurchZarke && !gen_.Abbrechen)));
}

void Engine::CreateSmartZug(int index, bool GewinnDurchZarke, bool GewinnDurchBlock, int Step) {
    SmartZugFuellen(Steps[Step].Zuege[index], Step, GewinnDurchZarke, GewinnDurchBlock);
}

bool Engine::IstZarke(Bitboard Nach, int index, int Step) {
    if (Nach == 0) return false;
    if ((Nach & kBrettMaske) == 0) {
        reporter.Melde("NachPosition falsch belegt!");
        return false;
    }
    if (Nach & (Nach - 1)) return false; // several points
    return SchliesstZarke(Steps[Step].Zuege[index].BrettNachZug.SteineZiehend, Nach);
}

void Engine::ListeUebergeben(int Step, const TZug& zug, bool EndMarke) {
    if (!Liste) throw SuchFehler("Keine Arbeitsliste für den Listenaufbau");
    Liste->HTZelleAnfuegen(Step, zug, EndMarke);
}

Bitboard Engine::KillStones(int Step) {
    TStep& P = Steps[Step];
    if (P.KillStones != 0) return P.KillStones;
    // The opponent's stones are the same before and after the mill move.
    const Bitboard S = P.VorDemZug.BrettNachZug.SteineStehend;
    Bitboard R = S & ~GeschlosseneZarkenMaske(S);
    if (R == 0) R = S; // every opposing stone stands in a mill: any may go
    P.KillStones = R;
    return R;
}

bool Engine::TestWdh(const TBrett& Brett, int Step) const {
    if (Brett.SpielPhaseZiehend == TSpielPhase::spSetzen) return false;
    WdhListe liste;
    WdhListeBauen(Step, liste);
    return IstDritteWiederholung(liste, Brett);
}

// The scan goes back from the position before ply Step through the plies of this search
// and then through the game record. It stops at a placing position (the placing phase
// cannot repeat) and after a position reached by a mill (no position before a removal
// can recur); which side is to move is kept only to know which stones to compare.
void Engine::WdhListeBauen(int Step, WdhListe& liste) const {
    const int n = Steps[Step].STZugNummer;
    const int r = Steps[1].STZugNummer;
    const TFarbe c = Steps[Step].STFarbeZiehend;
    liste.anzahl = 0;
    // One earlier position; false = the scan stops here.
    auto eintragen = [&](const TZug& vor, TFarbe e) {
        const TBrett& E = vor.BrettNachZug;
        if (E.SpielPhaseZiehend == TSpielPhase::spSetzen) return false;
        liste.e[liste.anzahl++] = {E.AlleSteine, E.SteineZiehend, e == c};
        return !vor.ErgibtZarke;
    };
    // Game move numbers j >= r lie in this search: ply j - r + 1 (ply Step for j = n).
    int j = std::min(n, r + kMaxSteps - 1);
    if (j >= r && j >= 1) {
        for (const TStep* Q = &Steps[j - r + 1]; j >= r && j >= 1; --j, --Q)
            if (!eintragen(Q->VorDemZug, Q->STFarbeZiehend)) return;
    }
    // Before the root the game record holds the earlier positions; without a record (or
    // beyond its capacity) there is no earlier position to meet.
    if (!SpielZuege || j > kMaxSpielZuege) return;
    for (; j >= 1; --j) {
        const TSpielZug& s = (*SpielZuege)[j];
        if (!eintragen(s.VorDemZug, s.Farbe)) return;
    }
}

// The same placement of all stones met twice before makes this the third occurrence.
bool Engine::IstDritteWiederholung(const WdhListe& liste, const TBrett& Brett) {
    int anzahl = 0;
    for (int k = 0; k < liste.anzahl; ++k) {
        const WdhEintrag& E = liste.e[k];
        if (E.AlleSteine == Brett.AlleSteine &&
            E.SteineZiehend == (E.gleicheFarbe ? Brett.SteineZiehend : Brett.SteineStehend) &&
            ++anzahl == 2)
            return true;
    }
    return false;
}

} // namespace orvane
