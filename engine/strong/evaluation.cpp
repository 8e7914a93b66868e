#include "engine/strong/evaluation.h"

namespace orvane {

namespace {

// Mills the side with stones `st` can close with one move (distinct target points;
// moving, a target needs a stone of st next to it outside that mill); `offen` gets the
// mills with two stones of st and the third point empty.
int ZarkenDrohungen(Bitboard st, Bitboard leer, TSpielPhase phase, int& offen) {
    const StarkOffeneZarken o = StarkOffen(st, leer);
    offen = Anzahl(o.ring[0] | o.ring[1] | o.ring[2] | o.speiche[0] | o.speiche[1] | o.speiche[2]);
    if (phase != TSpielPhase::spZiehen) return Anzahl(StarkZarkenZiele(o));
    // The gap's neighbours outside its mill: a ring side's end has the next ring point
    // beyond it, its middle the spoke neighbours; a spoke point has both ring neighbours.
    const Bitboard ringNachbar = RingNachfolger(st) | RingVorgaenger(st);
    const Bitboard speicheNachbar = SpeicheInnen(st) | SpeicheAussen(st);
    const Bitboard t1 = RingNachfolger(o.ring[1]);
    const Bitboard t2 = RingNachfolger(RingNachfolger(o.ring[2]));
    const Bitboard k =
        o.speiche[0] | SpeicheInnen(o.speiche[1]) | SpeicheInnen(SpeicheInnen(o.speiche[2]));
    const Bitboard ziele = (o.ring[0] & RingNachfolger(st)) | (t1 & speicheNachbar) |
                           (t2 & RingVorgaenger(st)) | (k & ringNachbar);
    return Anzahl(ziele);
}

// Closed mills with a stone that can step out to an empty point (and come back).
int OffenbareZarken(Bitboard st, Bitboard leer) {
    const Bitboard frei = NachbarnAller(leer);
    const Bitboard s1 = RingVorgaenger(st), f1 = RingVorgaenger(frei);
    const Bitboard ring = st & s1 & RingVorgaenger(s1) & (frei | f1 | RingVorgaenger(f1));
    const Bitboard t1 = SpeicheAussen(st), g1 = SpeicheAussen(frei);
    const Bitboard speiche = st & t1 & SpeicheAussen(t1) & (frei | g1 | SpeicheAussen(g1));
    return Anzahl((ring & kStarkEcken) | (speiche & kStarkSpeichen));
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
    const int drohZ = ZarkenDrohungen(p.z, leer, p.phaseZ, offenZ);
    const int drohS = ZarkenDrohungen(p.s, leer, p.phaseS, offenS);
    if (drohZ > 0) v += g.ZarkeAmZug;
    if (drohS > 1) v -= g.Drohungen;
    v += g.OffeneZarke * (offenZ - offenS);
    if (!setztZ) v += g.ZarkeGeschlossen * OffenbareZarken(p.z, leer);
    if (!setztS) v -= g.ZarkeGeschlossen * OffenbareZarken(p.s, leer);
    return v;
}

} // namespace orvane
