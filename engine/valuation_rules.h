// The valuation order as pure functions on moves: the only definitions of "better".
//
// A valuation is always seen from the side that made the move. The order: a win beats
// everything and a sooner win a later one; a loss is beaten by everything and a later
// loss beats a sooner one; points compare by value; a draw beats points only when those
// points, with the material balance counted at WertZarke per stone, are at most
// RemisSchwelle. Equal valuations are never better, so of equals the first stays best.
//
// The engine (engine/valuation_order.cpp) and the parallel workers use these; they add
// the consistency message for an unvalued operand themselves, since each reports to its
// own place.
#pragma once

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

} // namespace orvane::bewertung
