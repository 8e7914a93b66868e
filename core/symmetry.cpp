/*
 * Applies board symmetries to bitboards and to whole move records. Both forms take the same steps
 * in the same order, so a record and a bitboard transformed with equal (i, s, m) still match.
 */
#include "core/symmetry.h"

namespace orvane {

void TransformiereZug(TZug& z, BitTransform t) {
    z.VonPosition = t(z.VonPosition);
    z.NachPosition = t(z.NachPosition);
    z.EntfStein = t(z.EntfStein);
    z.BrettNachZug.SteineZiehend = t(z.BrettNachZug.SteineZiehend);
    z.BrettNachZug.SteineStehend = t(z.BrettNachZug.SteineStehend);
    z.BrettNachZug.AlleSteine = z.BrettNachZug.SteineZiehend | z.BrettNachZug.SteineStehend;
    for (TSmartZug& s : z.SmartZuege) {
        s.VonPosition = t(s.VonPosition);
        s.NachPosition = t(s.NachPosition);
        s.EntfStein = t(s.EntfStein);
    }
}

Bitboard Symmetrie(Bitboard a, int i, bool s, bool m) {
    if (m) a = Spiegeln(a);
    if (s) a = RingTausch(a);
    for (int k = 0; k < i; ++k) a = Drehen(a);
    return a;
}

// Undoes the steps in reverse order, since turn and mirror do not commute: bit 0 mirrored then
// turned ends at 0, turned then mirrored at 4.
Bitboard SymmetrieInvers(Bitboard a, int i, bool s, bool m) {
    // Four turns are the identity, so i = 1 needs three more, and the outer % 4 gives none for i =
    // 0. Expects i from 0 to 3.
    for (int k = 0; k < (4 - i) % 4; ++k) a = Drehen(a);
    if (s) a = RingTausch(a);
    if (m) a = Spiegeln(a);
    return a;
}

void TransformiereZugSymmetrie(TZug& z, int i, bool s, bool m) {
    if (m) TransformiereZug(z, Spiegeln);
    if (s) TransformiereZug(z, RingTausch);
    for (int k = 0; k < i; ++k) TransformiereZug(z, Drehen);
}

void TransformiereZugInvers(TZug& z, int i, bool s, bool m) {
    for (int k = 0; k < (4 - i) % 4; ++k) TransformiereZug(z, Drehen);
    if (s) TransformiereZug(z, RingTausch);
    if (m) TransformiereZug(z, Spiegeln);
}

} // namespace orvane
