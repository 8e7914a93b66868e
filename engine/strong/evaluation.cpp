#include "engine/strong/evaluation.h"

namespace orvane {

namespace {

// Mills the side with stones `st` can close with one move; the opponent has `geg`.
int ZarkenDrohungen(Bitboard st, Bitboard geg, TSpielPhase phase, int& offen) {
    const Bitboard leer = ~(st | geg) & kBrettMaske;
    int drohungen = 0;
    Bitboard ziele = 0;
    for (Bitboard m : kZarken) {
        if (Anzahl(m & st) != 2 || (m & geg) != 0) continue;
        ++offen;
        const Bitboard e = m & leer;
        bool schliessbar = false;
        if (phase == TSpielPhase::spZiehen)
            schliessbar = (NachbarnAller(e) & st & ~m) != 0;
        else
            schliessbar = true;
        if (schliessbar && (ziele & e) == 0) {
            ziele |= e;
            ++drohungen;
        }
    }
    return drohungen;
}

// Closed mills with a stone that can step out to an empty point (and come back).
int OffenbareZarken(Bitboard st, Bitboard leer) {
    int n = 0;
    const Bitboard frei = NachbarnAller(leer);
    for (Bitboard m : kZarken)
        if ((m & st) == m && (m & frei) != 0) ++n;
    return n;
}

} // namespace

int StarkMobilitaet(Bitboard st, Bitboard leer) {
    return Anzahl(RingNachfolger(st) & leer) + Anzahl(RingVorgaenger(st) & leer) +
           Anzahl(SpeicheInnen(st) & leer) + Anzahl(SpeicheAussen(st) & leer);
}

int StarkBewertung(const StarkStellung& p, const StarkGewichte& g) {
    const Bitboard leer = ~(p.z | p.s) & kBrettMaske;
    const int handZ = p.gesetztZ < 9 ? 9 - p.gesetztZ : 0;
    const int handS = p.gesetztS < 9 ? 9 - p.gesetztS : 0;
    int v = (Anzahl(p.z) + handZ - Anzahl(p.s) - handS) * g.Stein;

    // Mobility and stones shut in, for every side that will have to move along the lines.
    const Bitboard frei = NachbarnAller(leer);
    // Few moves left close to the moving phase: a blockade is near.
    auto enge = [&g](int mob, int hand) {
        const int rest = 4 - mob;
        return hand <= 2 && rest > 0 ? g.Enge * rest * rest : 0;
    };
    if (p.phaseZ != TSpielPhase::spSpringen) {
        const int mob = StarkMobilitaet(p.z, leer);
        v += g.Mobil * mob - enge(mob, handZ);
        v -= g.Eingesperrt * Anzahl(p.z & ~frei);
    }
    if (p.phaseS != TSpielPhase::spSpringen) {
        const int mob = StarkMobilitaet(p.s, leer);
        v -= g.Mobil * mob - enge(mob, handS);
        v += g.Eingesperrt * Anzahl(p.s & ~frei);
        if (mob == 0 && p.phaseS == TSpielPhase::spZiehen) v += g.GegnerBlockiert;
    }

    // Mills: the side to move closes one now; two threats of the opponent cannot both be
    // parried.
    int offenZ = 0, offenS = 0;
    const bool setztZ = p.phaseZ == TSpielPhase::spSetzen;
    const bool setztS = p.phaseS == TSpielPhase::spSetzen;
    const int drohZ = ZarkenDrohungen(p.z, p.s, p.phaseZ, offenZ);
    const int drohS = ZarkenDrohungen(p.s, p.z, p.phaseS, offenS);
    if (drohZ > 0) v += g.ZarkeAmZug;
    if (drohS > 1) v -= g.Drohungen;
    v += g.OffeneZarke * (offenZ - offenS);
    if (!setztZ) v += g.ZarkeGeschlossen * OffenbareZarken(p.z, leer);
    if (!setztS) v -= g.ZarkeGeschlossen * OffenbareZarken(p.s, leer);
    return v;
}

} // namespace orvane
