// The valuation order as pure functions on moves, the only definitions of "better", and
// what the searches do with a ply's valuations (ordering, choosing the best, copying the
// line).
//
// A valuation is always seen from the side that made the move. The order: a win beats
// everything and a sooner win a later one; a loss is beaten by everything and a later
// loss beats a sooner one; points compare by value; a draw beats points only when those
// points, with the material balance counted at WertZarke per stone, are at most
// RemisSchwelle. Equal valuations are never better, so of equals the first stays best.
//
// The engine (engine/valuation_order.cpp) and the parallel workers use these on their own
// plies; the ...Gemeldet forms report an unvalued operand to the reporter each passes in.
#pragma once

#include <utility>

#include "core/reporter.h"
#include "core/types.h"
#include "engine/settings.h"

namespace orvane::bewertung {

using R = TZugResZiehend;

// Material-adjusted value: the stones won minus the stones lost, at WertZarke each, plus
// the point value P. A mill move's own removal is already in its mill bonus.
inline double Material(const TZug& m, double P, double wertZarke) {
    const TBrett& b = m.BrettNachZug;
    int saldo = b.VerloreneSteineStehend - b.VerloreneSteineZiehend - (m.ErgibtZarke ? 1 : 0);
    return saldo * wertZarke + P;
}

// Is b better than a, comparing the point values selected by pw. Neither operand may
// be rsNIL (the callers test that first).
template <double TZugWert::*pw> inline bool Besser(const TZug& a, const TZug& b, double wertZarke) {
    const TZugWert& wa = a.Wertung;
    const TZugWert& wb = b.Wertung;
    switch (wa.ZugResGesamt) {
    case R::rsZarke:
        switch (wb.ZugResGesamt) {
        case R::rsZarke:
            return wb.*pw > wa.*pw;
        case R::rsWIN:
            return true;
        case R::rsLOSS:
            return false;
        default:
            return Material(a, wa.*pw, wertZarke) <= RemisSchwelle;
        }
    case R::rsWIN:
        return wb.ZugResGesamt == R::rsWIN && wb.ResultInXZuegen < wa.ResultInXZuegen;
    case R::rsLOSS:
        if (wb.ZugResGesamt == R::rsLOSS) return wb.ResultInXZuegen > wa.ResultInXZuegen;
        return true;
    default: // rsWDH
        switch (wb.ZugResGesamt) {
        case R::rsZarke:
            return Material(b, wb.*pw, wertZarke) > RemisSchwelle;
        case R::rsWIN:
            return true;
        case R::rsLOSS:
            return false;
        default:
            return wb.ResultInXZuegen < wa.ResultInXZuegen;
        }
    }
}

inline bool HatNil(const TZug& a, const TZug& b) {
    return a.Wertung.ZugResGesamt == R::rsNIL || b.Wertung.ZugResGesamt == R::rsNIL;
}

// Is a at least as good as b (the cut-off order): the complement of Besser on the totals,
// except that points count as at least as good as a draw only when they are clearly
// winning (material counted). No rsNIL operand.
inline bool MindestensGleich(const TZug& a, const TZug& b, double wertZarke) {
    if (a.Wertung.ZugResGesamt == R::rsZarke && b.Wertung.ZugResGesamt == R::rsWDH)
        return Material(a, a.Wertung.PunktWertGes, wertZarke) >= -RemisSchwelle;
    return !Besser<&TZugWert::PunktWertGes>(a, b, wertZarke);
}

// The valuation of a move backed up from its best reply b onto its own valuation a. The
// result replaces a move's whole valuation, so it starts zero-filled: fields without
// meaning for the reply's kind are left 0 rather than carried over. An rsNIL reply gives
// an empty valuation (the callers report it).
inline TZugWert Runterrechnen(const TZugWert& b, const TZugWert& a, const Gewichte& g) {
    TZugWert W{};
    switch (b.ZugResGesamt) {
    case R::rsZarke:
        W.PunktWertA = g.NaherVorteilCB ? b.PunktWertA * g.Schwaechungsfaktor : -b.PunktWertA;
        W.PunktWertA = W.PunktWertA + a.PunktWertA;
        W.PunktWertGes = W.PunktWertA;
        W.ZugResGesamt = R::rsZarke;
        break;
    case R::rsWIN:
        W.ZugResGesamt = R::rsLOSS;
        W.ResultInXZuegen = b.ResultInXZuegen + 1;
        break;
    case R::rsLOSS:
        W.ZugResGesamt = R::rsWIN;
        W.ResultInXZuegen = b.ResultInXZuegen + 1;
        break;
    case R::rsWDH:
        W.ZugResGesamt = R::rsWDH;
        W.ResultInXZuegen = b.ResultInXZuegen + 1;
        break;
    case R::rsNIL:
        break;
    }
    return W;
}

// A line element after which the line ends: the move won or drew.
inline bool HatSchlussMarke(const TSmartZug& s) {
    return s.GewinnDurchZarke || s.GewinnDurchBlock || s.RemisOhneZarke || s.RemisWiederholung;
}

// --- the comparisons as the searches call them ----------------------------------------
// A comparison with an unvalued operand answers "not better" after the message; such an
// operand never occurs with consistent rules.

template <double TZugWert::*pw>
[[gnu::noinline]] bool BesserNachTabelle(const TZug& a, const TZug& b, double wertZarke,
                                         Reporter& reporter) {
    if (HatNil(a, b)) {
        reporter.Melde("rsNIL in Vergleich gefunden");
        return false;
    }
    return Besser<pw>(a, b, wertZarke);
}

// Is b better than a on the values selected by pw. Two points valuations, by far the most
// frequent comparison, are decided at once; the other kinds go through the table.
template <double TZugWert::*pw>
inline bool BesserGemeldet(const TZug& a, const TZug& b, double wertZarke, Reporter& reporter) {
    if (a.Wertung.ZugResGesamt == R::rsZarke && b.Wertung.ZugResGesamt == R::rsZarke)
        return b.Wertung.*pw > a.Wertung.*pw;
    return BesserNachTabelle<pw>(a, b, wertZarke, reporter);
}

inline bool MindestensGleichGemeldet(const TZug& a, const TZug& b, double wertZarke,
                                     Reporter& reporter) {
    if (HatNil(a, b)) {
        reporter.Melde("rsNIL in Vergleich gefunden");
        return false;
    }
    return MindestensGleich(a, b, wertZarke);
}

inline TZugWert RunterrechnenGemeldet(const TZugWert& b, const TZugWert& a, const Gewichte& g,
                                      Reporter& reporter) {
    if (b.ZugResGesamt == R::rsNIL) reporter.Melde("rsNil in Runterrechnen gefunden");
    return Runterrechnen(b, a, g);
}

// --- what the searches do with a ply's valuations --------------------------------------

// The search order before a ply's moves are searched: at most `durchgaenge` bubble passes
// over ZZ, each walking from the end, exchanging when besserA(move j, move j + 1); a pass
// without exchange ends the sort. The moves themselves stay where they were generated.
template <class BesserA> void Sortiere(TStep& P, int durchgaenge, BesserA&& besserA) {
    for (int p = 1; p <= durchgaenge; ++p) {
        bool getauscht = false;
        for (int j = P.ZuegeAnzahl - 1; j >= p; --j) {
            if (besserA(P.Zuege[P.ZZ[j]], P.Zuege[P.ZZ[j + 1]])) {
                std::swap(P.ZZ[j], P.ZZ[j + 1]);
                getauscht = true;
            }
        }
        if (!getauscht) break;
    }
}

// The best of a ply's moves without a hint: the valued moves in generation order, the
// first one best until a later one is better; an unvalued move is reported and skipped,
// and an unvalued first move stays the (empty) best, which no later move replaces. After a
// win in 0 half-moves the scan stops.
template <class Besser_> void WaehleBesten(TStep& P, Besser_&& besser, Reporter& reporter) {
    for (int i = 1; i <= P.ZuegeAnzahl; ++i) {
        const TZug& z = P.Zuege[i];
        if (!z.BEWERTET) {
            reporter.Melde("Unbewerteten Zug gefunden");
            continue;
        }
        if (i == 1) {
            P.BesterZug = 1;
        } else if (P.BesterZug != 0 && besser(P.Zuege[P.BesterZug], z)) {
            P.BesterZug = i;
        } else {
            continue;
        }
        P.BesterZugRes = z.Wertung;
        if (z.Wertung.ZugResGesamt == R::rsWIN && z.Wertung.ResultInXZuegen == 0) break;
    }
}

// Copies elements von..bis of the best move's line into ziel. With bisSchluss the copy
// stops after an element (other than element bis) that ends the line with a win or draw.
inline void KopiereLinie(const TZug& best, TZug& ziel, int von, int bis, bool bisSchluss) {
    for (int e = von; e <= bis; ++e) {
        ziel.SmartZuege[e] = best.SmartZuege[e];
        if (bisSchluss && e != bis && HatSchlussMarke(best.SmartZuege[e])) break;
    }
}

} // namespace orvane::bewertung
