// The worker's rules: the engine's move generator on the worker's own plies.
//
// Same rules, generation order, move records, valuation at generation and early returns
// as the engine's GenMoves without list building and with the cut-off test on: the
// differences are that every move record built adds to the worker's own IGenZuege, that
// nothing is handed to the work tree, and that the cut-off test at the deepest ply is the
// worker's HTTestung. Complete is true only for ply 1, which a worker never generates, so
// a worker's generation always stops at the first deciding move.
#include <algorithm>

#include "core/position.h"
#include "core/topology.h"
#include "engine/evaluation.h"
#include "parallel/worker.h"

namespace orvane {

namespace {

constexpr const char* kZuVieleZuege =
    "Die Anzahl der maximalen Z\xEF\xBF\xBDge im Step reichen nicht aus!";

bool Springt(TSpielPhase p) { return p == TSpielPhase::spSpringen; }

} // namespace

bool HTZarke::HTGenMoves(int Step, bool StepIsMax, bool Complete, bool& ToCancel) {
    TStep& P = HTSteps[Step];
    P.ZuegeAnzahl = 0;
    P.ZugZeiger = 0;
    ToCancel = false;
    wdhGebaut_ = false;
    const TBrett& V = P.VorDemZug.BrettNachZug;
    const Bitboard leer = ~V.AlleSteine & kBrettMaske;

#define ORVANE_HTZUG(von, nach)                                                                \
    do {                                                                                       \
        if (HTZugRumpf(von, nach, Step, StepIsMax, Complete, ToCancel)) return true;           \
        if (ToCancel) return false;                                                            \
    } while (false)

    if (V.SpielPhaseZiehend == TSpielPhase::spSetzen && !P.Virtuell) {
        for (Bitboard r = leer; r; r &= r - 1) ORVANE_HTZUG(0, NiedrigstesBit(r));
    } else if (Springt(V.SpielPhaseZiehend) && !P.Virtuell) {
        for (Bitboard s = V.SteineZiehend; s; s &= s - 1)
            for (Bitboard r = leer; r; r &= r - 1)
                ORVANE_HTZUG(NiedrigstesBit(s), NiedrigstesBit(r));
    } else {
        for (Bitboard s = V.SteineZiehend; s; s &= s - 1) {
            const Bitboard von = NiedrigstesBit(s);
            const int p = PunktNummer(von) - 1;
            if ((kNachbarMaske[p] & leer) == 0) continue; // a stone shut in
            const Nachbarn& n = kNachbarFolge[p];
            for (int k = 0; k < n.anzahl; ++k)
                if (n.m[k] & leer) ORVANE_HTZUG(von, n.m[k]);
        }
        if (P.Virtuell) ORVANE_HTZUG(0, 0);
    }
#undef ORVANE_HTZUG
    return false;
}

bool HTZarke::HTZugRumpf(int32_t Von, int32_t Nach, int Step, bool StepIsMax, bool Complete,
                         bool& ToCancel) {
    TStep& P = HTSteps[Step];
    const TZug& V = P.VorDemZug;
    const Gewichte& g = Einstellungen.gewichte;

    if (Nach & V.BrettNachZug.AlleSteine) return false;

    // A 101st move is dropped with a message; the ply keeps its first 100.
    if (P.ZuegeAnzahl >= kMaxZuege) {
        meldungen_.Melde(kZuVieleZuege);
        return false;
    }
    const int i = ++P.ZuegeAnzahl;
    P.ZZ[i] = uint8_t(i);
    if (StepIsMax) P.ZugZeiger = i;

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
    Z.StepMaxZug = uint8_t(TRStepMax);
    Z.VonPosition = Von;
    Z.NachPosition = Nach;
    B.SteineZiehend = (B.SteineZiehend & ~Von) | Nach;

    bool remis = false;
    bool remisDurchGrenze = false;

    if (HTIstZarke(Nach, i, Step)) {
        Z.ErgibtZarke = true;
        Z.ZugOhneZarke = 0;
        if (P.Virtuell) {
            // A virtual mill is one move record of its own.
            Gezaehlt();
            Z.Nr = i;
            Z.EntfStein = 0;
            B.AlleSteine = B.SteineZiehend | B.SteineStehend;
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
            if (g.CBVirtZarke2 && !Springt(B.SpielPhaseStehend))
                Z.Wertung.PunktWertA = g.WertVirtZarke;
            else if (g.CBVirtGewinn2 && Springt(B.SpielPhaseStehend))
                Z.Wertung.PunktWertA = g.WertVirtGewinn;
            Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
            if (StepIsMax) {
                Z.Wertung.PunktWertA += EndBewertung(B.SteineZiehend, B.SteineStehend, true, g);
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
        } else if (Springt(B.SpielPhaseStehend)) {
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsWIN;
            Z.Wertung.ResultInXZuegen = 0;
            Z.BEWERTET = true;
            HTHelpZugRumpfBeiZarke(true, Step, StepIsMax, Complete, ToCancel);
            return !Complete;
        } else {
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
            Z.Wertung.PunktWertA = g.WertZarke;
            if (StepIsMax) {
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
            HTHelpZugRumpfBeiZarke(false, Step, StepIsMax, Complete, ToCancel);
            return false;
        }
    } else {
        Gezaehlt();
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
                if (StepIsMax) {
                    Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                    Z.BEWERTET = true;
                }
            } else {
                Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
                if (StepIsMax) {
                    Z.Wertung.PunktWertA += EndBewertung(B.SteineZiehend, B.SteineStehend, true, g);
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
            remis = remisDurchGrenze || (!setzt && HTTestWdh(B, Step));
            if (remis) {
                Z.Wertung.ZugResGesamt = TZugResZiehend::rsWDH;
                Z.Wertung.ResultInXZuegen = 0;
                Z.BEWERTET = true;
            } else {
                const bool keinerSpringt =
                    !Springt(B.SpielPhaseZiehend) && !Springt(B.SpielPhaseStehend);
                if (keinerSpringt)
                    Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
                if (StepIsMax) {
                    if (keinerSpringt)
                        Z.Wertung.PunktWertA +=
                            EndBewertung(B.SteineZiehend, B.SteineStehend, false, g);
                    Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                    Z.BEWERTET = true;
                }
            }
        }
    }

    // Line element and the cut-off test at the deepest ply (a virtual mill included).
    HTCreateSmartZug(i, false, false, Step);
    if (remis) {
        TSmartZug& s = Z.SmartZuege[Step];
        if (remisDurchGrenze)
            s.RemisOhneZarke = true;
        else
            s.RemisWiederholung = true;
    }
    if (StepIsMax) ToCancel = HTTestung(Step, false, Einstellungen.CBVoll);
    return false;
}

void HTZarke::HTHelpZugRumpfBeiZarke(bool GewinnDurchZarke, int Step, bool StepIsMax,
                                     bool Complete, bool& ToCancel) {
    TStep& P = HTSteps[Step];
    const Gewichte& g = Einstellungen.gewichte;
    int index = P.ZuegeAnzahl;
    TZug& M = P.Zuege[index];
    TBrett& MB = M.BrettNachZug;

    Bitboard R = HTKillStones(Step);
    if (R != 0) {
        MB.SteineAnzahlStehend -= 1;
        MB.VerloreneSteineStehend += 1;
    }
    // With no opposing stone on the board (only in a set-up position) the mill move is
    // stored once, without removal.
    if (MB.SpielPhaseZiehend == TSpielPhase::spSetzen) {
        MB.SteineAnzahlZiehend += 1;
        MB.GesetzteSteineZiehend += 1;
    }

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
        z.StepMaxZug = uint8_t(TRStepMax);
    };

    bool erste = true;
    do {
        const Bitboard b = NiedrigstesBit(R);
        if (!erste) {
            // Variants past the 100th move are dropped like a 101st move.
            if (index >= kMaxZuege) {
                meldungen_.Melde(kZuVieleZuege);
                return;
            }
            ++index;
        }
        erste = false;
        Gezaehlt();
        if (index < kMaxZuege) pristin(P.Zuege[index + 1]);
        TZug& Z = P.Zuege[index];
        P.ZuegeAnzahl = index;
        P.ZZ[index] = uint8_t(index);
        if (StepIsMax) P.ZugZeiger = index;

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
            if (StepIsMax) {
                Z.Wertung.PunktWertA += EndBewertung(B.SteineZiehend, B.SteineStehend, false, g);
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
        } else if (!GewinnDurchZarke && StepIsMax) {
            Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
            Z.BEWERTET = true;
        }
        HTCreateSmartZug(index, GewinnDurchZarke, false, Step);
        if (StepIsMax && !GewinnDurchZarke) ToCancel = HTTestung(Step, false, Einstellungen.CBVoll);

        R &= ~b;
    } while (R != 0 && (Complete || (!GewinnDurchZarke && !ToCancel)));
}

void HTZarke::HTCreateSmartZug(int ZugZeiger, bool GewinnDurchZarke, bool GewinnDurchBlock,
                               int Step) {
    TZug& z = HTSteps[Step].Zuege[ZugZeiger];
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

bool HTZarke::HTIstZarke(int32_t NachPosition_, int ZuegeAnzahl, int Step) {
    if (NachPosition_ == 0) return false;
    if ((NachPosition_ & kBrettMaske) == 0) {
        meldungen_.Melde("NachPosition falsch belegt!");
        return false;
    }
    if (NachPosition_ & (NachPosition_ - 1)) return false;
    return SchliesstZarke(HTSteps[Step].Zuege[ZuegeAnzahl].BrettNachZug.SteineZiehend,
                          NachPosition_);
}

Bitboard HTZarke::HTKillStones(int Step) {
    TStep& P = HTSteps[Step];
    if (P.KillStones != 0) return P.KillStones;
    const Bitboard S = P.VorDemZug.BrettNachZug.SteineStehend;
    Bitboard R = S & ~GeschlosseneZarkenMaske(S);
    if (R == 0) R = S;
    P.KillStones = R;
    return R;
}

// The repetition scan goes back from the position before ply Step through the plies of
// this search and then through the game record; it stops at a placing position (the
// placing phase cannot repeat) and after a position reached by a mill (no position
// before a removal can recur). The positions are collected once per ply.
void HTZarke::WdhListeBauen(int Step) {
    const int n = HTSteps[Step].STZugNummer;
    const int r = HTSteps[1].STZugNummer;
    const TFarbe c = HTSteps[Step].STFarbeZiehend;
    wdhAnzahl_ = 0;
    wdhGebaut_ = true;
    auto eintragen = [&](const TZug& vor, TFarbe e) {
        const TBrett& E = vor.BrettNachZug;
        if (E.SpielPhaseZiehend == TSpielPhase::spSetzen) return false;
        wdh_[size_t(wdhAnzahl_++)] = {E.AlleSteine, E.SteineZiehend, e == c};
        return !vor.ErgibtZarke;
    };
    int j = std::min(n, r + kMaxSteps - 1);
    for (; j >= r && j >= 1; --j) {
        const TStep& Q = HTSteps[j - r + 1];
        if (!eintragen(Q.VorDemZug, Q.STFarbeZiehend)) return;
    }
    if (!SpielZuege || j > kMaxSpielZuege) return;
    for (; j >= 1; --j) {
        const TSpielZug& s = (*SpielZuege)[j];
        if (!eintragen(s.VorDemZug, s.Farbe)) return;
    }
}

// The same placement of all stones met twice before makes this the third occurrence.
bool HTZarke::HTTestWdh(const TBrett& Brett, int Step) {
    if (Brett.SpielPhaseZiehend == TSpielPhase::spSetzen) return false;
    if (!wdhGebaut_) WdhListeBauen(Step);
    int anzahl = 0;
    for (int k = 0; k < wdhAnzahl_; ++k) {
        const WdhEintrag& E = wdh_[size_t(k)];
        if (E.AlleSteine == Brett.AlleSteine &&
            E.SteineZiehend == (E.gleicheFarbe ? Brett.SteineZiehend : Brett.SteineStehend) &&
            ++anzahl == 2)
            return true;
    }
    return false;
}

void HTZarke::HTBigSwap(int Step, Reporter& reporter) {
    UmdrehenMitPruefung(HTSteps[Step].VorDemZug.BrettNachZug, reporter);
}

} // namespace orvane
