// The rule book as a template over the search that owns the plies.
//
// GenMoves fills ply Step's Zuege from the ply's VorDemZug (held turned over, so the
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
//
// Two searches run these rules: the engine's single-thread search on its ply stack Steps,
// and every parallel worker on its own 16 plies. What differs between them is the search
// context K, a small value that tells where the plies are and what to do with a move:
//
//   PlyStack& Plies() const;                  the ply array
//   const EngineSettings& Optionen() const;   weights and options
//   const SpielRecord* SpielZuege() const;    game record for the repetition test
//   void Gezaehlt();                          a move record (or a removal variant) built
//   void VirtuelleZarkeGezaehlt();            a mill closed in a virtual ply was built
//   bool Testung(int Step, int StepMax);      cut-off test at the deepest ply
//   void Uebergeben(int Step, const TZug&, bool EndMarke);   list-building hand-over
//   void Melde(std::string_view);             a consistency message
//   static constexpr const char* kZuVieleZuege;              text for a 101st move
//
// All of it is inlined into each search, so sharing costs nothing per move.
#pragma once

#include <algorithm>
#include <array>

#include "core/topology.h"
#include "core/types.h"
#include "engine/evaluation.h"
#include "engine/settings.h"

namespace orvane {

using PlyStack = Arr1<TStep, kMaxSteps>;
using SpielRecord = Arr1<TSpielZug, kMaxSpielZuege>;

namespace regeln_detail {

inline bool Springt(TSpielPhase p) {
    return p == TSpielPhase::spSpringen;
}

// The line element of ply Step: the move itself, with the given win flags (CreateSmartZug).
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

} // namespace regeln_detail

template <class K> class TZugErzeuger {
  public:
    explicit TZugErzeuger(K k) : k_(k) {}

    // Generates the moves of ply Step; true = a winning mill ended the list (it is the last
    // move), Abbrechen = the cut-off test refuted the parent while the deepest ply was built.
    bool GenMoves(int Step, int StepMax, bool LetzterStep, bool ErsterStep, bool BaueListe,
                  bool OhneTestung, bool& Abbrechen);
    // Third-repetition test of a position after a move at ply Step.
    bool TestWdh(const TBrett& Brett, int Step) const;
    // The opponent's stones a mill at ply Step may remove (cached in the ply).
    Bitboard KillStones(int Step);

  private:
    // The ply being generated and its flags, as GenMoves received them; ZugRumpf and
    // HelpZugRumpfBeiZarke read them here instead of taking them on every call.
    struct GenLauf {
        int Step, StepMax;
        bool LetzterStep, ErsterStep, BaueListe, OhneTestung;
        bool Abbrechen;
    };
    // The earlier positions a move of ply Step could repeat, newest first, up to where
    // the repetition scan stops (a placing position, or the first one reached by a
    // mill). They are the same for every move of a ply, so GenMoves collects them once.
    struct WdhEintrag {
        int32_t AlleSteine, SteineZiehend;
        bool gleicheFarbe; // its side to move is the mover's colour
    };
    struct WdhListe {
        std::array<WdhEintrag, kMaxSteps + kMaxSpielZuege> e;
        int anzahl = 0;
    };

    bool ZugRumpf(Bitboard Von, Bitboard Nach);
    void HelpZugRumpfBeiZarke(bool GewinnDurchZarke, bool EndMarke);
    bool IstZarke(Bitboard Nach, int index, int Step);
    void WdhListeBauen(int Step, WdhListe& liste) const;
    static bool IstDritteWiederholung(const WdhListe& liste, const TBrett& Brett);

    K k_;
    GenLauf gen_{};
    WdhListe wdh_;
    bool wdhGebaut_ = false;
};

template <class K>
bool TZugErzeuger<K>::GenMoves(int Step, int StepMax, bool LetzterStep, bool ErsterStep,
                               bool BaueListe, bool OhneTestung, bool& Abbrechen) {
    TStep& P = k_.Plies()[Step];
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
        } else if (regeln_detail::Springt(V.SpielPhaseZiehend) && !P.Virtuell) {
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

template <class K> bool TZugErzeuger<K>::ZugRumpf(Bitboard Von, Bitboard Nach) {
    const auto [Step, StepMax, LetzterStep, ErsterStep, BaueListe, OhneTestung, _] = gen_;
    TStep& P = k_.Plies()[Step];
    const TZug& V = P.VorDemZug;
    const Gewichte& g = k_.Optionen().gewichte;

    // Step 1: an occupied target is no move; the null move (Nach = 0) passes.
    if (Nach & V.BrettNachZug.AlleSteine) return false;

    // Step 2: take the next slot; a 101st move is dropped and the ply keeps 100.
    if (P.ZuegeAnzahl >= kMaxZuege) {
        k_.Melde(K::kZuVieleZuege);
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
            k_.VirtuelleZarkeGezaehlt();
            Z.Nr = i;
            Z.EntfStein = 0;
            B.AlleSteine = B.SteineZiehend | B.SteineStehend;
            Z.Wertung.ZugResGesamt = TZugResZiehend::rsZarke;
            if (g.CBVirtZarke2 && !regeln_detail::Springt(B.SpielPhaseStehend))
                Z.Wertung.PunktWertA = g.WertVirtZarke;
            else if (g.CBVirtGewinn2 && regeln_detail::Springt(B.SpielPhaseStehend))
                Z.Wertung.PunktWertA = g.WertVirtGewinn;
            Z.Wertung.PunktWertA += ZugBewertung(B.SteineZiehend, B.SteineStehend, g);
            if (LetzterStep) {
                if (!BaueListe)
                    Z.Wertung.PunktWertA += EndBewertung(B.SteineZiehend, B.SteineStehend, true, g);
                Z.Wertung.PunktWertGes = Z.Wertung.PunktWertA;
                Z.BEWERTET = true;
            }
        } else if (regeln_detail::Springt(B.SpielPhaseStehend)) {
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
        k_.Gezaehlt();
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
            const int32_t grenze = k_.Optionen().RemisGrenze;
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
                const bool keinerSpringt = !regeln_detail::Springt(B.SpielPhaseZiehend) &&
                                           !regeln_detail::Springt(B.SpielPhaseStehend);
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
    regeln_detail::SmartZugFuellen(Z, Step, false, false); // CreateSmartZug
    if (remis) {
        TSmartZug& s = Z.SmartZuege[Step];
        if (remisDurchGrenze)
            s.RemisOhneZarke = true;
        else
            s.RemisWiederholung = true;
    }
    if (BaueListe) k_.Uebergeben(Step, Z, remis);
    if (LetzterStep && !BaueListe && !OhneTestung) gen_.Abbrechen = k_.Testung(Step, StepMax);
    return false;
}

template <class K>
void TZugErzeuger<K>::HelpZugRumpfBeiZarke(bool GewinnDurchZarke, bool EndMarke) {
    const auto [Step, StepMax, LetzterStep, ErsterStep, BaueListe, OhneTestung, _] = gen_;
    TStep& P = k_.Plies()[Step];
    const Gewichte& g = k_.Optionen().gewichte;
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
    // The lambda captures a copy: clang 14, which builds the fuzz targets, cannot capture
    // a structured binding.
    const uint8_t stepMax = uint8_t(StepMax);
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
        z.StepMaxZug = stepMax;
    };

    bool erste = true;
    do {
        const Bitboard b = NiedrigstesBit(R);
        if (!erste) {
            // Variants that would take the ply past 100 moves are dropped like a 101st move.
            if (index >= kMaxZuege) {
                k_.Melde(K::kZuVieleZuege);
                return;
            }
            ++index;
        }
        erste = false;
        k_.Gezaehlt();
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
            GewinnDurchZarke || regeln_detail::Springt(B.SpielPhaseZiehend) ||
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
        regeln_detail::SmartZugFuellen(Z, Step, GewinnDurchZarke, false); // CreateSmartZug
        if (BaueListe) k_.Uebergeben(Step, Z, EndMarke);
        if (LetzterStep && !BaueListe && !GewinnDurchZarke && !OhneTestung)
            gen_.Abbrechen = k_.Testung(Step, StepMax);

        R &= ~b;
        // A winning mill lists only its first variant outside the root.
    } while (R != 0 && (ErsterStep || (!GewinnDurchZarke && !gen_.Abbrechen)));
}

template <class K> bool TZugErzeuger<K>::IstZarke(Bitboard Nach, int index, int Step) {
    if (Nach == 0) return false;
    if ((Nach & kBrettMaske) == 0) {
        k_.Melde("NachPosition falsch belegt!");
        return false;
    }
    if (Nach & (Nach - 1)) return false; // several points
    return SchliesstZarke(k_.Plies()[Step].Zuege[index].BrettNachZug.SteineZiehend, Nach);
}

template <class K> Bitboard TZugErzeuger<K>::KillStones(int Step) {
    TStep& P = k_.Plies()[Step];
    if (P.KillStones != 0) return P.KillStones;
    // The opponent's stones are the same before and after the mill move.
    const Bitboard S = P.VorDemZug.BrettNachZug.SteineStehend;
    Bitboard R = S & ~GeschlosseneZarkenMaske(S);
    if (R == 0) R = S; // every opposing stone stands in a mill: any may go
    P.KillStones = R;
    return R;
}

template <class K> bool TZugErzeuger<K>::TestWdh(const TBrett& Brett, int Step) const {
    if (Brett.SpielPhaseZiehend == TSpielPhase::spSetzen) return false;
    WdhListe liste;
    WdhListeBauen(Step, liste);
    return IstDritteWiederholung(liste, Brett);
}

template <class K>
// The scan goes back from the position before ply Step through the plies of this search
// and then through the game record. It stops at a placing position (the placing phase
// cannot repeat) and after a position reached by a mill (no position before a removal
// can recur); which side is to move is kept only to know which stones to compare.
void TZugErzeuger<K>::WdhListeBauen(int Step, WdhListe& liste) const {
    const int n = k_.Plies()[Step].STZugNummer;
    const int r = k_.Plies()[1].STZugNummer;
    const TFarbe c = k_.Plies()[Step].STFarbeZiehend;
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
        for (const TStep* Q = &k_.Plies()[j - r + 1]; j >= r && j >= 1; --j, --Q)
            if (!eintragen(Q->VorDemZug, Q->STFarbeZiehend)) return;
    }
    // Before the root the game record holds the earlier positions; without a record (or
    // beyond its capacity) there is no earlier position to meet.
    if (!k_.SpielZuege() || j > kMaxSpielZuege) return;
    for (; j >= 1; --j) {
        const TSpielZug& s = (*k_.SpielZuege())[j];
        if (!eintragen(s.VorDemZug, s.Farbe)) return;
    }
}

template <class K>
// The same placement of all stones met twice before makes this the third occurrence.
bool TZugErzeuger<K>::IstDritteWiederholung(const WdhListe& liste, const TBrett& Brett) {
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
