#include "engine/strong/search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "core/position.h"

namespace orvane {

namespace {

using Uhr = std::chrono::steady_clock;
constexpr int kUnendlich = kStarkMatt + 1;
constexpr int kVerlaufMax = kMaxSpielZuege + kStarkMaxPly + 2;

// How a line ends at one of its moves (for the line elements' flags).
enum class Ende : uint8_t { keins, zarke, block, grenze, wiederholung };

struct LinienZug {
    StarkZug zug;
    Ende ende = Ende::keins;
};

// Plies a late quiet move is reduced by at depth d as the i-th move (d, i < 64).
struct ReduktionsTabelle {
    std::array<std::array<uint8_t, 64>, 64> r{};
    ReduktionsTabelle() {
        for (int d = 1; d < 64; ++d)
            for (int i = 1; i < 64; ++i)
                r[std::size_t(d)][std::size_t(i)] =
                    uint8_t(std::max(0.0, 0.5 + std::log(double(d)) * std::log(double(i)) / 2.0));
    }
};
const ReduktionsTabelle kReduktionen;

// The history's index of a one-bit mask: its bit, 24 for none (the from-point of a
// placement).
int PunktIndex(Bitboard m) {
    return std::countr_zero(uint32_t(m) | (1u << kPunkte));
}

} // namespace

struct StarkeSuche::Denker {
    StarkeSuche& suche;
    bool haupt; // the caller's thread: publishes, polls, pumps

    // The job, copied in while the thread is parked.
    StarkStellung wurzel{};
    int wurzelAnzahl = 0;
    std::array<StarkZug, kMaxZuege> wurzelZuege{};
    std::array<Ende, kMaxZuege> wurzelEnde{}; // a root move that ends the game at once
    std::array<int, kMaxZuege> wurzelFolge{}; // search order (indices)
    std::array<int, kMaxZuege> wurzelWert{};
    std::array<bool, kMaxZuege> wurzelGenau{};
    std::array<std::array<LinienZug, kStarkMaxPly>, kMaxZuege> wurzelLinie{};
    std::array<int, kMaxZuege> wurzelLinienLaenge{};
    int32_t remisGrenze = 40;
    StarkEinstellungen einst{};
    // Perfect knowledge of the moving phase, if any: the database of the search's draw
    // limit, else the endgames of three and four stones. At a root it covers, every root move
    // has its known value (wurzelGewusst): a won or lost root is played from it without a
    // search; a drawn one searches its drawing moves only, and then searches on below
    // drawn positions too (remisSuchen), so that it keeps pressing an opponent who may err.
    const StarkWissen* wissen = nullptr;
    bool wurzelGewusst = false;
    bool remisSuchen = false;
    std::array<StarkEndspielWert, kMaxZuege> wurzelWissen{};
    bool zeitvorgabe = false;
    Uhr::time_point frist{};
    bool alleZuege = false; // every root move searched with the full window (exact)

    // Search state.
    std::unique_ptr<StarkZug[]> zugStapel{new StarkZug[std::size_t(kStarkMaxPly) * kStarkMaxZuege]};
    std::array<StarkVerlaufEintrag, kVerlaufMax> verlauf{};
    int verlaufAnzahl = 0;
    std::array<std::array<StarkZug, 2>, kStarkMaxPly> killer{};
    std::array<std::array<int, 25>, 25> historie{};
    std::array<std::array<LinienZug, kStarkMaxPly>, kStarkMaxPly + 1> linie{};
    std::array<int, kStarkMaxPly + 1> linienLaenge{};
    std::array<bool, kStarkMaxPly + 1> blockiert{};
    std::unique_ptr<int[]> punkte{new int[std::size_t(kStarkMaxPly) * kStarkMaxZuege]};
    uint64_t knoten = 0;
    uint64_t naechsterTakt = 0;
    int neuerBester = -1; // root move that beat the first one in this iteration
    int iterTiefe = 1;    // depth of the running iteration

    Denker(StarkeSuche& s, bool h) : suche(s), haupt(h) {}

    bool Gestoppt() const { return suche.stop_.load(std::memory_order_relaxed); }
    // The node limit of the request is reached and an iteration has been published.
    bool KnotenErreicht() const {
        const Engine& e = suche.engine_;
        const uint64_t grenze = e.Budget().Knoten;
        return grenze > 0 && knoten >= grenze && e.Ergebnis.ErgebnisVorhanden;
    }

    // Every 1024 nodes: the requests; on the caller's thread every 16384 nodes also the
    // thinking time, the displays and the pump.
    void Takt() {
        if (!haupt) return;
        Engine& e = suche.engine_;
        if (e.Abbruch || e.SofortZiehen) {
            suche.stop_ = true;
            return;
        }
        if (KnotenErreicht()) {
            e.SofortZiehen = true;
            suche.stop_ = true;
            return;
        }
        if (knoten < naechsterTakt) return;
        naechsterTakt = knoten + 16384;
        e.GenZuegeZaehler = knoten;
        e.Anzeige->FortschrittsPunkt();
        const auto jetzt = Uhr::now();
        if (zeitvorgabe && jetzt > frist && e.Ergebnis.ErgebnisVorhanden) {
            e.SofortZiehen = true;
            suche.stop_ = true;
            return;
        }
        if (zeitvorgabe) {
            const auto rest = std::chrono::duration_cast<std::chrono::seconds>(frist - jetzt);
            e.Anzeige->ZeigeRestzeit(int(rest.count() < 0 ? -rest.count() : rest.count()));
        }
        if (e.Pumpe) e.Pumpe();
        if (e.Abbruch || e.SofortZiehen) suche.stop_ = true;
    }

    uint64_t Schluessel(const StarkStellung& p, int tiefe) const {
        uint64_t k = StarkSchluessel(p);
        // Near the draw limit the count of half-moves without a mill changes the value:
        // such positions get their own entries.
        if (remisGrenze != -1 && p.ohneZarke + tiefe + 1 >= remisGrenze)
            k ^= uint64_t(p.ohneZarke + 1) * 0x9E3779B97F4A7C15ull;
        return k;
    }

    void LinieSetzen(int ply, const StarkZug& m, Ende ende) {
        linie[ply][0] = {m, ende};
        int n = 1;
        if (ende == Ende::keins || ende == Ende::block) {
            if (ende == Ende::block) {
                linienLaenge[ply] = 1;
                return;
            }
            for (int k = 0; k < linienLaenge[ply + 1] && n < kStarkMaxPly; ++k)
                linie[ply][n++] = linie[ply + 1][k];
        }
        linienLaenge[ply] = n;
    }

    // The value of a position of the perfect knowledge for its side to move; false when
    // none is in use or it does not hold the position. A drawn position is searched on
    // below a drawn root (remisSuchen).
    bool TabellenWert(const StarkStellung& p, int ply, int& wert) const {
        if (wissen != nullptr && StarkWissenDeckt(p)) {
            const StarkEndspielWert v = wissen->Wert(p.z, p.s, p.ohneZarke);
            if (v.art == StarkEndspielWert::Art::sieg ||
                v.art == StarkEndspielWert::Art::niederlage) {
                wert = kStarkMatt - (ply + v.halbzuege);
                if (v.art == StarkEndspielWert::Art::niederlage) wert = -wert;
                return true;
            }
            if (v.art == StarkEndspielWert::Art::remis) {
                if (remisSuchen) return false;
                wert = 0;
                return true;
            }
        }
        return false;
    }

    int Ordnungspunkte(const StarkStellung& p, const StarkZug& m, const StarkZug& ttZug,
                       const StarkZug& killer0, const StarkZug& killer1) const {
        if (m == ttZug) return 1 << 30;
        if (m.zarke) return (StarkGewinntDurchZarke(p, m) ? 1 << 29 : 1 << 28);
        if (m == killer0) return 1 << 27;
        if (m == killer1) return 1 << 26;
        return historie[PunktIndex(m.von)][PunktIndex(m.nach)];
    }

    // Step 0 of a node below the root: the result of a move (win, draw, or the search of
    // the position after it), from the mover's point of view.
    int ZugWert(const StarkStellung& p, const StarkZug& m, int tiefe, int alpha, int beta, int ply,
                bool pv, Ende& ende) {
        ende = Ende::keins;
        if (StarkGewinntDurchZarke(p, m)) {
            ende = Ende::zarke;
            return kStarkMatt - (ply + 1);
        }
        const StarkRemis r = StarkRemisNach(p, m, remisGrenze, verlauf.data(), verlaufAnzahl);
        if (r != StarkRemis::keins) {
            ende = r == StarkRemis::grenze ? Ende::grenze : Ende::wiederholung;
            return 0;
        }
        const StarkStellung c = StarkNachZug(p, m);
        verlauf[std::size_t(verlaufAnzahl++)] = StarkEintrag(c);
        const int w = -Suche(c, tiefe, -beta, -alpha, ply + 1, pv);
        --verlaufAnzahl;
        if (blockiert[ply + 1]) ende = Ende::block;
        return w;
    }

    int Suche(const StarkStellung& p, int tiefe, int alpha, int beta, int ply, bool pv) {
        // Step 1. Bookkeeping: nodes, requests, the end of the stack.
        linienLaenge[ply] = 0;
        blockiert[ply] = false;
        if ((++knoten & 1023) == 0) Takt();
        if (Gestoppt()) return 0;

        // Step 2. A side that must move along the lines and cannot has lost.
        const Bitboard leer = ~(p.z | p.s) & kBrettMaske;
        if (p.phaseZ == TSpielPhase::spZiehen && (NachbarnAller(p.z) & leer) == 0) {
            blockiert[ply] = true;
            return -(kStarkMatt - ply);
        }
        // A position of the endgame tables needs no search.
        if (int w; TabellenWert(p, ply, w)) return w;
        // A side with one or two moves left along the lines is close to a blockade: one
        // ply more, within twice the iteration's depth.
        if (einst.EngeVerlaengerung && p.phaseZ == TSpielPhase::spZiehen && ply < 2 * iterTiefe &&
            StarkMobilitaet(p.z, leer) <= 2)
            ++tiefe;
        if (tiefe <= 0 || ply >= kStarkMaxPly - 1) return Ruhesuche(p, alpha, beta, ply, 0);

        // Step 3. Results further away than one already proven cannot matter.
        alpha = std::max(alpha, -(kStarkMatt - ply));
        beta = std::min(beta, kStarkMatt - ply - 1);
        if (alpha >= beta) return alpha;

        // Step 4. The table: a cut-off outside the principal line, else its move first.
        const uint64_t schluessel = Schluessel(p, tiefe);
        StarkTabellenEintrag e;
        StarkZug ttZug{};
        if (suche.tabelle_.Lesen(schluessel, ply, e)) {
            ttZug = e.zug;
            const bool tief = einst.TabelleNurGleicheTiefe ? e.tiefe == tiefe : e.tiefe >= tiefe;
            if (tief && !pv) {
                if (e.schranke == StarkSchranke::genau) return e.wert;
                if (e.schranke == StarkSchranke::unten && e.wert >= beta) return e.wert;
                if (e.schranke == StarkSchranke::oben && e.wert <= alpha) return e.wert;
            }
        }

        // Step 4a. A pass while placing: the opponent places twice in a row. If that still
        // fails to bring the value below beta, a real placement will not either.
        if (einst.NullzugSetzen && !pv && tiefe >= 3 && p.phaseZ == TSpielPhase::spSetzen &&
            beta < kStarkMattGrenze && StarkBewertung(p, einst.gewichte) >= beta) {
            StarkStellung c = p;
            c.z = p.s;
            c.s = p.z;
            c.gesetztZ = p.gesetztS;
            c.gesetztS = p.gesetztZ;
            c.phaseZ = p.phaseS;
            c.phaseS = p.phaseZ;
            c.ohneZarke = p.ohneZarke + 1;
            c.farbe = Gegenfarbe(p.farbe);
            c.durchZarke = false;
            const int R = 2 + tiefe / 4;
            const int w = -Suche(c, tiefe - 1 - R, -beta, -beta + 1, ply + 1, false);
            if (Gestoppt()) return 0;
            linienLaenge[ply] = 0;
            if (w >= beta) return w >= kStarkMattGrenze ? beta : w;
        }

        // Step 5. Moves, ordered: table move, winning mills, mills, killers, history.
        StarkZug* zuege = &zugStapel[std::size_t(ply) * kStarkMaxZuege];
        const int n = StarkZuegeErzeugen(p, zuege);
        if (n == 0) {
            blockiert[ply] = true;
            return -(kStarkMatt - ply);
        }
        int* pkt = &punkte[std::size_t(ply) * kStarkMaxZuege];
        int erster = 0; // the first of the best, searched first
        const StarkZug killer0 = killer[ply][0], killer1 = killer[ply][1];
        for (int i = 0; i < n; ++i) {
            pkt[i] = Ordnungspunkte(p, zuege[i], ttZug, killer0, killer1);
            if (pkt[i] > pkt[erster]) erster = i;
        }

        // Step 6. The moves: the first with the full window, the others with a null window
        // (late quiet ones one ply shallower first) and again in full when they beat alpha.
        const int alphaAnfang = alpha;
        int bester = -kUnendlich;
        StarkZug besterZug{};
        for (int i = 0; i < n; ++i) {
            int b = i == 0 ? erster : i;
            if (i > 0) {
                int bestePunkte = pkt[i];
                for (int k = i + 1; k < n; ++k)
                    if (pkt[k] > bestePunkte) {
                        bestePunkte = pkt[k];
                        b = k;
                    }
            }
            std::swap(zuege[i], zuege[b]);
            std::swap(pkt[i], pkt[b]);
            const StarkZug m = zuege[i];

            Ende ende;
            int w;
            if (i == 0) {
                w = ZugWert(p, m, tiefe - 1, alpha, beta, ply, pv, ende);
            } else {
                const bool ruhig = !m.zarke && pkt[i] < (1 << 26);
                int red = 0;
                if (einst.Reduktionen && ruhig && tiefe >= 3 && i >= 3) {
                    if (einst.TiefeReduktionen)
                        red = std::clamp<int>(kReduktionen.r[std::size_t(std::min(tiefe, 63))]
                                                            [std::size_t(std::min(i, 63))],
                                              1, tiefe - 2);
                    else
                        red = i >= 8 && tiefe >= 6 ? 2 : 1;
                }
                w = ZugWert(p, m, tiefe - 1 - red, alpha, alpha + 1, ply, false, ende);
                if (w > alpha && red > 0 && !Gestoppt())
                    w = ZugWert(p, m, tiefe - 1, alpha, alpha + 1, ply, false, ende);
                if (w > alpha && w < beta && pv && !Gestoppt())
                    w = ZugWert(p, m, tiefe - 1, alpha, beta, ply, true, ende);
            }
            if (Gestoppt()) return 0;
            if (w > bester) {
                bester = w;
                besterZug = m;
                if (w > alpha) {
                    alpha = w;
                    LinieSetzen(ply, m, ende);
                    if (alpha >= beta) {
                        if (!m.zarke) {
                            if (!(killer[ply][0] == m)) {
                                killer[ply][1] = killer[ply][0];
                                killer[ply][0] = m;
                            }
                            int& h = historie[PunktIndex(m.von)][PunktIndex(m.nach)];
                            h = std::min(h + tiefe * tiefe, 1 << 25);
                        }
                        break;
                    }
                }
            }
        }

        // Step 7. Into the table.
        const StarkSchranke s = bester >= beta         ? StarkSchranke::unten
                                : bester > alphaAnfang ? StarkSchranke::genau
                                                       : StarkSchranke::oben;
        suche.tabelle_.Schreiben(schluessel, ply, bester, besterZug, tiefe, s);
        return bester;
    }

    // At the horizon: the static value, unless closing a mill does better (the mover's
    // mills only, two plies deep, the static value as the floor of each side). Blockades
    // just beyond the horizon: a side moving along the lines with at most two moves has no
    // floor, its moves are searched (at most four plies), as standing still is not a
    // choice it has; against such an opponent with at most three moves, a quiet move that
    // leaves it none wins.
    int Ruhesuche(const StarkStellung& p, int alpha, int beta, int ply, int qtiefe) {
        ++knoten;
        linienLaenge[ply] = 0;
        if (int w; TabellenWert(p, ply, w)) return w;
        const Bitboard frei = ~(p.z | p.s) & kBrettMaske;
        const bool blockRuhe = einst.BlockadeRuhe && qtiefe < 4;
        const bool eng =
            blockRuhe && p.phaseZ == TSpielPhase::spZiehen && StarkMobilitaet(p.z, frei) <= 2;
        const bool gegnerEng = blockRuhe && !eng && p.phaseS == TSpielPhase::spZiehen &&
                               StarkMobilitaet(p.s, frei) <= 3;
        const int stand = StarkBewertung(p, einst.gewichte);
        if (ply >= kStarkMaxPly - 1) return stand;
        if (!eng && (stand >= beta || (!gegnerEng && qtiefe >= 2))) return stand;
        int bester = eng ? -kUnendlich : stand;
        if (!eng) alpha = std::max(alpha, stand);
        StarkZug* zuege = &zugStapel[std::size_t(ply) * kStarkMaxZuege];
        const int n =
            eng || gegnerEng ? StarkZuegeErzeugen(p, zuege) : StarkZuegeErzeugen<true>(p, zuege);
        if (eng && n == 0) {
            blockiert[ply] = true;
            return -(kStarkMatt - ply);
        }
        for (int i = 0; i < n; ++i) {
            const StarkZug m = zuege[i];
            if (StarkGewinntDurchZarke(p, m)) {
                LinieSetzen(ply, m, Ende::zarke);
                return kStarkMatt - (ply + 1);
            }
            const StarkStellung c = StarkNachZug(p, m);
            const Bitboard leer = ~(c.z | c.s) & kBrettMaske;
            Ende ende = Ende::keins;
            int w;
            if (c.phaseZ == TSpielPhase::spZiehen && (NachbarnAller(c.z) & leer) == 0) {
                w = kStarkMatt - (ply + 1);
                ende = Ende::block;
            } else if (!eng && (!m.zarke || qtiefe >= 2)) {
                continue; // a quiet move (or a mill beyond the mills' depth) that blocks nothing
            } else {
                w = -Ruhesuche(c, -beta, -alpha, ply + 1, qtiefe + 1);
            }
            if (w > bester) {
                bester = w;
                if (w > alpha) {
                    alpha = w;
                    LinieSetzen(ply, m, ende);
                    if (alpha >= beta) break;
                }
            }
        }
        return bester;
    }

    // One iteration at the root: every root move in the order of the last iteration.
    // After the first, a move is tried with a null window just below the best value; a
    // move that reaches it is searched again for its exact value, so moves equal to the
    // best are exact too (game control chooses among them).
    void WurzelSuche(int d) {
        iterTiefe = d;
        int alpha = -kUnendlich;
        neuerBester = -1;
        for (int i = 0; i < wurzelAnzahl; ++i) {
            const int z = wurzelFolge[std::size_t(i)];
            const StarkZug& m = wurzelZuege[std::size_t(z)];
            int w;
            Ende ende = wurzelEnde[std::size_t(z)];
            const StarkEndspielWert& gewusst = wurzelWissen[std::size_t(z)];
            if (wurzelGewusst && (gewusst.art != StarkEndspielWert::Art::remis || !remisSuchen)) {
                // Known: a win or loss, or a draw at a root that is won or lost anyway.
                w = gewusst.art == StarkEndspielWert::Art::remis ? 0
                                                                 : kStarkMatt - gewusst.halbzuege;
                if (gewusst.art == StarkEndspielWert::Art::niederlage) w = -w;
            } else if (ende == Ende::zarke) {
                w = kStarkMatt - 1;
            } else if (ende == Ende::grenze || ende == Ende::wiederholung) {
                w = 0;
            } else if (i == 0 || alleZuege) {
                w = ZugWert(wurzel, m, d - 1, -kUnendlich, kUnendlich, 0, true, ende);
            } else {
                w = ZugWert(wurzel, m, d - 1, alpha - 1, alpha, 0, false, ende);
                if (w >= alpha && !Gestoppt())
                    w = ZugWert(wurzel, m, d - 1, alpha - 1, kUnendlich, 0, true, ende);
            }
            if (Gestoppt()) return;
            // A drawing move of a known draw stays between the known wins and losses,
            // whatever its search found.
            if (wurzelGewusst && remisSuchen && gewusst.art == StarkEndspielWert::Art::remis)
                w = std::clamp(w, -kStarkMattGrenze + 1, kStarkMattGrenze - 1);
            const bool genau = i == 0 || alleZuege || w >= alpha || (wurzelGewusst && !remisSuchen);
            wurzelWert[std::size_t(z)] = w;
            wurzelGenau[std::size_t(z)] = genau;
            if (genau) {
                LinieSetzen(0, m, ende);
                wurzelLinie[std::size_t(z)] = linie[0];
                wurzelLinienLaenge[std::size_t(z)] = linienLaenge[0];
            } else {
                wurzelLinie[std::size_t(z)][0] = {m, ende};
                wurzelLinienLaenge[std::size_t(z)] = 1;
            }
            if (i > 0 && w > alpha) neuerBester = z;
            alpha = std::max(alpha, w);
        }
        // The next iteration starts with the best: exact values first, by value.
        std::stable_sort(wurzelFolge.begin(), wurzelFolge.begin() + wurzelAnzahl,
                         [this](int a, int b) {
                             if (wurzelGenau[std::size_t(a)] != wurzelGenau[std::size_t(b)])
                                 return wurzelGenau[std::size_t(a)];
                             return wurzelWert[std::size_t(a)] > wurzelWert[std::size_t(b)];
                         });
    }

    // Iterative deepening; helpers start at staggered depths and publish nothing.
    void Iterationen(int erste, int Tiefe, bool Stumm) {
        const Uhr::time_point start = Uhr::now();
        for (int d = erste; d <= Tiefe; ++d) {
            WurzelSuche(d);
            if (Gestoppt()) {
                // A root move that beat the best of the last iteration in the interrupted
                // one is played: its deeper value is exact.
                if (haupt && neuerBester >= 0 && suche.engine_.Ergebnis.ErgebnisVorhanden)
                    suche.ZugVorziehen(neuerBester);
                return;
            }
            if (!haupt) continue;
            suche.Veroeffentlichen(d, Stumm, Tiefe);
            const int w = wurzelWert[std::size_t(wurzelFolge[0])];
            // A forced result needs no deeper iteration.
            if (!suche.engine_.AlleZuegeBewerten() &&
                (w > kStarkMattGrenze || w < -kStarkMattGrenze))
                return;
            if (KnotenErreicht()) {
                suche.engine_.SofortZiehen = true;
                return;
            }
            // An iteration begun after half the thinking time would rarely finish; a fixed
            // time is the caller's to spend, so the next iteration starts all the same.
            if (zeitvorgabe && !suche.engine_.Budget().Fest &&
                Uhr::now() - start > (frist - start) / 2) {
                suche.engine_.SofortZiehen = true;
                return;
            }
        }
    }
};

StarkEinstellungen StarkBasisEinstellungen() {
    StarkEinstellungen s;
    s.EngeVerlaengerung = false;
    s.BlockadeRuhe = false;
    s.TiefeReduktionen = false;
    s.NullzugSetzen = false;
    s.Endspiel = false;
    return s;
}

StarkeSuche::StarkeSuche(Engine& engine, int threads, std::size_t tabelleMB,
                         const StarkThreadStart& start)
    : engine_(engine), tabelle_(tabelleMB) {
    threads = std::clamp(threads, 1, 128);
    for (int i = 0; i < threads; ++i)
        denker_.push_back(std::make_unique<Denker>(*this, i == 0));
    helfer_.reserve(std::size_t(threads - 1));
    try {
        for (int i = 1; i < threads; ++i) {
            std::function<void()> lauf = [this, i] { HelferLauf(i); };
            helfer_.push_back(start ? start(std::move(lauf)) : std::thread(std::move(lauf)));
        }
    } catch (const std::exception& x) {
        // A destroyed joinable thread ends the program: the helpers already running are
        // stopped and joined before the failure is reported.
        HelferBeenden();
        throw SuchFehler(std::string("Die Threads der starken Suche konnten nicht gestartet "
                                     "werden: ") +
                         x.what());
    }
    aktive_ = threads;
}

void StarkeSuche::SetzeAktiveThreads(int n) {
    std::lock_guard<std::mutex> l(mutex_);
    aktive_ = std::clamp(n, 1, Threads());
}

StarkeSuche::~StarkeSuche() {
    HelferBeenden();
}

void StarkeSuche::HelferBeenden() {
    {
        std::lock_guard<std::mutex> l(mutex_);
        ende_ = true;
    }
    stop_ = true;
    weckruf_.notify_all();
    for (std::thread& t : helfer_)
        if (t.joinable()) t.join();
}

void StarkeSuche::NeuesSpiel() {
    tabelle_.Leeren();
    for (const auto& d : denker_)
        d->historie = {};
}

// A helper parks until a job (or the end) arrives, searches until stop_, and parks again.
void StarkeSuche::HelferLauf(int i) {
    uint64_t gesehen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> l(mutex_);
            weckruf_.wait(l, [&] { return ende_ || auftrag_ != gesehen; });
            if (ende_) return;
            gesehen = auftrag_;
            if (i >= aktive_) continue; // not part of this search
        }
        Denker& d = *denker_[std::size_t(i)];
        d.Iterationen(1 + (i & 1), kStarkMaxTiefe, true);
        {
            std::lock_guard<std::mutex> l(mutex_);
            --laufend_;
        }
        fertig_.notify_all();
    }
}

void StarkeSuche::Suchen(const SuchAuftrag& a) {
    Engine& e = engine_;
    const SuchBudget& budget = e.Budget();
    const bool Zeitvorgabe = budget.Zeitvorgabe;
    const int Tiefe = Zeitvorgabe ? kStarkMaxTiefe : std::clamp(a.Grenzen.Tiefe, 1, kStarkMaxTiefe);
    const TZug& Zug = a.Zug;
    const int ZugNummer = a.ZugNummer;
    const TFarbe Farbe = a.Farbe;
    const bool Stumm = a.Stumm;
    // Step 1. The start every search makes; the deadline from the budget.
    e.SucheBeginnen(Stumm, /*denkUhr=*/true);
    const Uhr::time_point frist = e.DenkStart + budget.Dauer;
    knoten_ = 0;
    erreicht_ = 0;
    besterWert_ = 0;
    stop_ = false;
    tabelle_.NeueSuche();

    auto beenden = [&] { e.SucheAbschliessen(Stumm, Zeitvorgabe, Tiefe, erreicht_, true); };

    // Step 2. The root moves by the shared rule book, as the step search's first ply.
    TStep& P = e.Steps[1];
    std::memset(static_cast<void*>(&P), 0, sizeof(TStep));
    P.STStepNumber = 1;
    P.STZugNummer = ZugNummer;
    P.STFarbeZiehend = Farbe;
    P.STSpieler = TSpieler::csComputer;
    P.STStepMax = 1;
    P.STDenkTiefe = std::min(Tiefe, kMaxSteps);
    P.VorDemZug = Zug;
    UmdrehenMitPruefung(P.VorDemZug.BrettNachZug, e.reporter);
    bool abbrechen = false;
    e.GenMoves(1, 1, true, true, false, true, abbrechen);
    *wurzel_ = P;
    if (P.ZuegeAnzahl == 0) {
        e.Ergebnis.KeinZug();
        beenden();
        return;
    }
    if (!Stumm) e.Anzeige->TabelleEinrichten();

    // Step 3. The job of every thread: root, root moves, the line of play so far.
    Denker& h = *denker_[0];
    h.wurzel = StarkAusZug(Zug, Farbe);
    h.wurzelAnzahl = P.ZuegeAnzahl;
    for (int i = 0; i < P.ZuegeAnzahl; ++i) {
        const TZug& z = P.Zuege[i + 1];
        const TSmartZug& s = z.SmartZuege[1];
        h.wurzelZuege[std::size_t(i)] = {z.VonPosition, z.NachPosition, z.EntfStein, z.ErgibtZarke};
        h.wurzelEnde[std::size_t(i)] = s.GewinnDurchZarke    ? Ende::zarke
                                       : s.RemisOhneZarke    ? Ende::grenze
                                       : s.RemisWiederholung ? Ende::wiederholung
                                                             : Ende::keins;
        h.wurzelFolge[std::size_t(i)] = i;
        h.wurzelWert[std::size_t(i)] = 0;
        h.wurzelGenau[std::size_t(i)] = false;
    }
    h.verlaufAnzahl = StarkVerlaufAusSpiel(e.SpielZuege, ZugNummer, h.wurzel, h.verlauf.data());
    h.remisGrenze = e.Einstellungen.RemisGrenze;
    h.einst = Einstellungen;
    // The database of the draw limit, if one is set; the endgames of three and four stones
    // answer for the units it lacks (or alone).
    const StarkWissen* datenbank =
        wissen_ != nullptr && wissen_->Grenze() == h.remisGrenze ? wissen_ : nullptr;
    const StarkWissen* endspiel = nullptr;
    if (Einstellungen.Endspiel && quelle_ != nullptr) {
        const StarkStellung& w = h.wurzel;
        const int steine =
            Anzahl(w.z) + Anzahl(w.s) + std::max(0, 9 - w.gesetztZ) + std::max(0, 9 - w.gesetztS);
        if (Zeitvorgabe) {
            endspiel = steine <= kStarkEndspielSteine ? quelle_->OhneWarten(h.remisGrenze)
                                                      : quelle_->Bereit(h.remisGrenze);
        } else if (steine <= kStarkEndspielSteine) {
            endspiel = EndspielAbwarten(h.remisGrenze);
        }
    }
    folge_.erst = datenbank;
    folge_.dann = endspiel;
    h.wissen = datenbank != nullptr && endspiel != nullptr ? &folge_
               : datenbank != nullptr                      ? datenbank
                                                           : endspiel;
    WissenAnDerWurzel(h);
    h.zeitvorgabe = Zeitvorgabe;
    h.frist = frist;
    h.alleZuege = e.AlleZuegeBewerten();
    h.knoten = 0;
    h.naechsterTakt = 16384;
    h.killer = {};
    for (auto& r : h.historie)
        for (int& x : r)
            x /= 8;
    for (std::size_t i = 1; i < denker_.size(); ++i) {
        Denker& d = *denker_[i];
        d.wurzel = h.wurzel;
        d.wurzelAnzahl = h.wurzelAnzahl;
        d.wurzelZuege = h.wurzelZuege;
        d.wurzelEnde = h.wurzelEnde;
        d.wurzelFolge = h.wurzelFolge;
        d.verlauf = h.verlauf;
        d.verlaufAnzahl = h.verlaufAnzahl;
        d.remisGrenze = h.remisGrenze;
        d.einst = h.einst;
        d.wissen = h.wissen;
        d.wurzelGewusst = h.wurzelGewusst;
        d.remisSuchen = h.remisSuchen;
        d.wurzelWissen = h.wurzelWissen;
        d.zeitvorgabe = false;
        d.alleZuege = h.alleZuege;
        d.knoten = 0;
        d.killer = {};
        d.historie = h.historie;
    }

    // Step 4. Wake the helpers, search, stop them and wait until they have parked.
    if (aktive_ > 1) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            ++auftrag_;
            laufend_ = aktive_ - 1;
        }
        weckruf_.notify_all();
    }
    try {
        h.Iterationen(1, Tiefe, Stumm);
    } catch (...) {
        stop_ = true;
        std::unique_lock<std::mutex> l(mutex_);
        fertig_.wait(l, [&] { return laufend_ == 0; });
        e.SucheLaeuft = false;
        throw;
    }
    stop_ = true;
    {
        std::unique_lock<std::mutex> l(mutex_);
        fertig_.wait(l, [&] { return laufend_ == 0; });
    }
    for (const auto& d : denker_)
        knoten_ += d->knoten;
    e.GenZuegeZaehler = knoten_;

    // Step 5. The end every search makes.
    beenden();
}

// The known value of every root move when the search's perfect knowledge covers them all.
void StarkeSuche::WissenAnDerWurzel(Denker& h) {
    h.wurzelGewusst = false;
    h.remisSuchen = false;
    if (h.wissen == nullptr || !StarkWissenDeckt(h.wurzel)) return;
    using A = StarkEndspielWert::Art;
    A beste = A::niederlage;
    for (int i = 0; i < h.wurzelAnzahl; ++i) {
        const Ende ende = h.wurzelEnde[std::size_t(i)];
        const StarkEndspielWert v =
            StarkWissenZug(*h.wissen, h.wurzel, h.wurzelZuege[std::size_t(i)],
                           ende == Ende::grenze || ende == Ende::wiederholung);
        if (v.art == A::unbekannt) return;
        h.wurzelWissen[std::size_t(i)] = v;
        if (v.art == A::sieg || (v.art == A::remis && beste == A::niederlage)) beste = v.art;
    }
    h.wurzelGewusst = true;
    h.remisSuchen = beste == A::remis;
}

// The endgames of three and four stones for a search by depth. Computing them takes a few
// seconds: the engine's pump keeps running meanwhile; a stop or "Zieh" in that time lets
// the search go on without them.
const StarkWissen* StarkeSuche::EndspielAbwarten(int32_t grenze) {
    Engine& e = engine_;
    return quelle_->Warten(grenze, [&e] {
        if (e.Pumpe) e.Pumpe();
        return !(e.Abbruch || e.SofortZiehen);
    });
}

// Root move z (index in the generated list) with its valuation and line from the main
// thread's last results.
void StarkeSuche::ZugFuellen(TZug& Z, int z) {
    Denker& h = *denker_[0];
    Z = wurzel_->Zuege[z + 1];
    const int w = h.wurzelWert[std::size_t(z)];
    const auto& linie = h.wurzelLinie[std::size_t(z)];
    const int laenge = h.wurzelLinienLaenge[std::size_t(z)];
    // A value of 0 is a draw only when the line ends in one; the evaluation and a bound
    // may be 0 too.
    const Ende letztes = laenge > 0 ? linie[std::size_t(laenge - 1)].ende : Ende::keins;
    const bool gewussterRemis = h.wurzelGewusst && !h.remisSuchen &&
                                h.wurzelWissen[std::size_t(z)].art == StarkEndspielWert::Art::remis;
    const bool remis =
        w == 0 && (letztes == Ende::grenze || letztes == Ende::wiederholung || gewussterRemis);
    TZugWert& W = Z.Wertung;
    W = {};
    if (w > kStarkMattGrenze) {
        W.ZugResGesamt = TZugResZiehend::rsWIN;
        W.ResultInXZuegen = kStarkMatt - w - 1;
    } else if (w < -kStarkMattGrenze) {
        W.ZugResGesamt = TZugResZiehend::rsLOSS;
        W.ResultInXZuegen = kStarkMatt + w - 1;
    } else if (remis) {
        W.ZugResGesamt = TZugResZiehend::rsWDH;
        W.ResultInXZuegen = std::max(0, laenge - 1);
    } else {
        W.ZugResGesamt = TZugResZiehend::rsZarke;
        W.PunktWertA = W.PunktWertGes = double(w);
    }
    Z.BEWERTET = h.wurzelGenau[std::size_t(z)];
    Z.Canceld = !Z.BEWERTET;
    Z.Extrapoliert = false;
    Z.StepMaxZug = uint8_t(std::clamp(laenge, 1, kMaxSteps));
    // The line: element 1 is the move itself with the rules' flags.
    for (int k = 2; k <= kMaxSteps; ++k)
        Z.SmartZuege[k] = TSmartZug{};
    for (int k = 0; k < laenge && k < kMaxSteps; ++k) {
        TSmartZug& s = Z.SmartZuege[k + 1];
        const LinienZug& l = linie[std::size_t(k)];
        if (k > 0) {
            s.VonPosition = l.zug.von;
            s.NachPosition = l.zug.nach;
            s.ErgibtZarke = l.zug.zarke;
            s.EntfStein = l.zug.entf;
            s.GewinnDurchZarke = l.ende == Ende::zarke;
            s.RemisOhneZarke = l.ende == Ende::grenze;
            s.RemisWiederholung = l.ende == Ende::wiederholung;
        }
        s.GewinnDurchBlock = l.ende == Ende::block;
    }
}

// Publishes the completed iteration d: the root moves best first with their kinds,
// values, half-moves to a forced result and lines, in Steps[1], MemStep and ErgebnisStep.
void StarkeSuche::Veroeffentlichen(int d, bool Stumm, int Tiefe) {
    Denker& h = *denker_[0];
    TStep& E = *ergebnis_;
    E = *wurzel_;
    const int tiefe16 = std::min(d, kMaxSteps);
    E.STStepMax = tiefe16;
    E.STDenkTiefe = std::min(Tiefe, kMaxSteps);
    for (int i = 0; i < h.wurzelAnzahl; ++i) {
        const int z = h.wurzelFolge[std::size_t(i)];
        TZug& Z = E.Zuege[i + 1];
        Z = wurzel_->Zuege[z + 1];
        ZugFuellen(Z, z);
    }
    E.BesterZug = 1;
    E.BesterZugRes = E.Zuege[1].Wertung;
    E.ZugZeiger = E.ZuegeAnzahl;
    erreicht_ = d;
    besterWert_ = h.wurzelWert[std::size_t(h.wurzelFolge[0])];
    Ausgeben();
    if (!Stumm) {
        Engine& e = engine_;
        e.Anzeige->ZiehFreigeben();
        e.Anzeige->ZeigeFortschritt();
        e.Anzeige->ZeigeTiefe(true, Tiefe, d);
    }
}

void StarkeSuche::ZugVorziehen(int z) {
    TStep& E = *ergebnis_;
    int k = 1;
    while (k <= E.ZuegeAnzahl && E.Zuege[k].Nr != z + 1)
        ++k;
    if (k > E.ZuegeAnzahl) return;
    for (; k > 1; --k)
        E.Zuege[k] = E.Zuege[k - 1];
    ZugFuellen(E.Zuege[1], z);
    E.BesterZugRes = E.Zuege[1].Wertung;
    besterWert_ = denker_[0]->wurzelWert[std::size_t(z)];
    Ausgeben();
}

// The result into the engine's result object; the root ply also where the valuation page
// reads the step search's.
void StarkeSuche::Ausgeben() {
    Engine& e = engine_;
    e.Steps[1] = *ergebnis_;
    e.Ergebnis.Veroeffentlichen(*ergebnis_, erreicht_);
    e.GenZuegeZaehler = denker_[0]->knoten;
}

} // namespace orvane
