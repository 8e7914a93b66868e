#include "engine/strong/evaluation.h"

namespace orvane {

namespace {

// One side's stones with their neighbours in each direction, computed once per position.
struct Seite {
    StarkVerschoben st;
    Bitboard nachfolger; // bit c: a stone on point c-1 of the ring
    Bitboard innen;      // bit b: a stone on point b-8 (the next outer ring)
};

Seite SeiteVon(Bitboard st) {
    return {StarkVerschieben(st), RingNachfolger(st), SpeicheInnen(st)};
}

int Mobilitaet(const Seite& s, Bitboard leer) {
    return Anzahl(s.nachfolger & leer) + Anzahl(s.st.ring1 & leer) + Anzahl(s.innen & leer) +
           Anzahl(s.st.aussen1 & leer);
}

// Mills the side can close with one move (distinct target points; moving, a target needs
// a stone of the side next to it outside that mill); `offen` gets the mills with two
// stones of the side and the third point empty.
int ZarkenDrohungen(const Seite& s, const StarkVerschoben& leer, TSpielPhase phase, int& offen) {
    const StarkOffeneZarken o = StarkOffen(s.st, leer);
    offen = Anzahl(o.ring[0] | o.ring[1] | o.ring[2] | o.speiche[0] | o.speiche[1] | o.speiche[2]);
    if (phase != TSpielPhase::spZiehen) return Anzahl(StarkZarkenZiele(o));
    // The gap's neighbours outside its mill: a ring side's end has the next ring point
    // beyond it, its middle the spoke neighbours; a spoke point has both ring neighbours.
    const Bitboard t1 = RingNachfolger(o.ring[1]);
    const Bitboard t2 = RingNachfolger(RingNachfolger(o.ring[2]));
    const Bitboard k =
        o.speiche[0] | SpeicheInnen(o.speiche[1]) | SpeicheInnen(SpeicheInnen(o.speiche[2]));
    const Bitboard ziele = (o.ring[0] & s.nachfolger) | (t1 & (s.innen | s.st.aussen1)) |
                           (t2 & s.st.ring1) | (k & (s.nachfolger | s.st.ring1));
    return Anzahl(ziele);
}

// Closed mills with a stone that can step out to an empty point (and come back); `frei`
// holds the points next to an empty one.
int OffenbareZarken(const Seite& s, const StarkVerschoben& frei) {
    const StarkVerschoben& st = s.st;
    const Bitboard ring = st.m & st.ring1 & st.ring2 & (frei.m | frei.ring1 | frei.ring2);
    const Bitboard speiche =
        st.m & st.aussen1 & st.aussen2 & (frei.m | frei.aussen1 | frei.aussen2);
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
    const Seite z = SeiteVon(p.z);
    const Seite s = SeiteVon(p.s);
    const StarkVerschoben l = StarkVerschieben(leer);

    // Mobility and stones shut in, for every side that will have to move along the lines.
    const Bitboard frei = RingNachfolger(leer) | l.ring1 | SpeicheInnen(leer) | l.aussen1;
    // Few moves left close to the moving phase: a blockade is near.
    auto enge = [&g](int mob, int hand) {
        const int rest = 4 - mob;
        return hand <= 2 && rest > 0 ? g.Enge * rest * rest : 0;
    };
    if (p.phaseZ != TSpielPhase::spSpringen) {
        const int mob = Mobilitaet(z, leer);
        v += g.Mobil * mob - enge(mob, handZ);
        v -= g.Eingesperrt * Anzahl(p.z & ~frei);
    }
    if (p.phaseS != TSpielPhase::spSpringen) {
        const int mob = Mobilitaet(s, leer);
        v -= g.Mobil * mob - enge(mob, handS);
        v += g.Eingesperrt * Anzahl(p.s & ~frei);
        if (mob == 0 && p.phaseS == TSpielPhase::spZiehen) v += g.GegnerBlockiert;
    }

    // Mills: the side to move closes one now; two threats of the opponent cannot both be
    // parried.
    int offenZ = 0, offenS = 0;
    const bool setztZ = p.phaseZ == TSpielPhase::spSetzen;
    const bool setztS = p.phaseS == TSpielPhase::spSetzen;
    const int drohZ = ZarkenDrohungen(z, l, p.phaseZ, offenZ);
    const int drohS = ZarkenDrohungen(s, l, p.phaseS, offenS);
    if (drohZ > 0) v += g.ZarkeAmZug;
    if (drohS > 1) v -= g.Drohungen;
    v += g.OffeneZarke * (offenZ - offenS);
    if (!setztZ || !setztS) {
        const StarkVerschoben f = StarkVerschieben(frei);
        if (!setztZ) v += g.ZarkeGeschlossen * OffenbareZarken(z, f);
        if (!setztS) v -= g.ZarkeGeschlossen * OffenbareZarken(s, f);
    }
    return v;
}

} // namespace orvane

namespace orvane {

const char* const kStarkGewichtsNamen[kStarkMerkmale] = {
    "Stein",      "Mobil",       "Eingesperrt", "Enge",            "GegnerBlockiert",
    "ZarkeAmZug", "OffeneZarke", "Drohungen",   "ZarkeGeschlossen"};

std::array<int*, kStarkMerkmale> StarkGewichtsFelder(StarkGewichte& g) {
    return {&g.Stein,      &g.Mobil,       &g.Eingesperrt, &g.Enge,            &g.GegnerBlockiert,
            &g.ZarkeAmZug, &g.OffeneZarke, &g.Drohungen,   &g.ZarkeGeschlossen};
}

// Each feature is the evaluation with its weight 1 and every other weight 0.
std::array<int, kStarkMerkmale> StarkMerkmale(const StarkStellung& p) {
    std::array<int, kStarkMerkmale> f{};
    for (int i = 0; i < kStarkMerkmale; ++i) {
        StarkGewichte g{};
        for (int* w : StarkGewichtsFelder(g))
            *w = 0;
        *StarkGewichtsFelder(g)[std::size_t(i)] = 1;
        f[std::size_t(i)] = StarkBewertung(p, g);
    }
    return f;
}

} // namespace orvane
