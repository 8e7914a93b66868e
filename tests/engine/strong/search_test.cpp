// The strong search: forced wins and blockades within their depth, agreement with a
// plain minimax search without table or pruning, the draw limit and the repetition seen
// inside the search, draws told by how a line ends, the published result, and a new game.
// The searches with helper threads are in threads_test.cpp.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include <unistd.h>

#include "db/endgame_units.h"
#include "engine/strong/search.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

using R = TZugResZiehend;

// The horizon: the static value or, better for the mover, closing a mill (up to two
// plies of mills), as the strong search's quiet search values it.
int Ruhe(const StarkStellung& p, int ply, int q, const StarkGewichte& g) {
    int best = StarkBewertung(p, g);
    if (q >= 2) return best;
    std::array<StarkZug, kStarkMaxZuege> zuege;
    const int n = StarkZuegeErzeugen(p, zuege.data());
    for (int i = 0; i < n; ++i) {
        const StarkZug& m = zuege[std::size_t(i)];
        if (!m.zarke) continue;
        const StarkStellung c = StarkNachZug(p, m);
        const Bitboard leer = ~(c.z | c.s) & kBrettMaske;
        const bool gewonnen = StarkGewinntDurchZarke(p, m) || (c.phaseZ == TSpielPhase::spZiehen &&
                                                               StarkMobilitaet(c.z, leer) == 0);
        best = std::max(best, gewonnen ? kStarkMatt - (ply + 1) : -Ruhe(c, ply + 1, q + 1, g));
    }
    return best;
}

// Minimax over the lean rules with the strong search's evaluation and terminal values:
// no table, no cut-off, no ordering.
int Minimax(const StarkStellung& p, int tiefe, int ply, std::vector<StarkVerlaufEintrag>& verlauf,
            int32_t grenze, const StarkGewichte& g) {
    const Bitboard leer = ~(p.z | p.s) & kBrettMaske;
    if (p.phaseZ == TSpielPhase::spZiehen && StarkMobilitaet(p.z, leer) == 0)
        return -(kStarkMatt - ply);
    if (tiefe <= 0) return Ruhe(p, ply, 0, g);
    std::array<StarkZug, kStarkMaxZuege> zuege;
    const int n = StarkZuegeErzeugen(p, zuege.data());
    if (n == 0) return -(kStarkMatt - ply);
    int best = -kStarkMatt - 1;
    for (int i = 0; i < n; ++i) {
        const StarkZug& m = zuege[std::size_t(i)];
        int w;
        if (StarkGewinntDurchZarke(p, m)) {
            w = kStarkMatt - (ply + 1);
        } else if (StarkRemisNach(p, m, grenze, verlauf.data(), int(verlauf.size())) !=
                   StarkRemis::keins) {
            w = 0;
        } else {
            const StarkStellung c = StarkNachZug(p, m);
            verlauf.push_back(StarkEintrag(c));
            w = -Minimax(c, tiefe - 1, ply + 1, verlauf, grenze, g);
            verlauf.pop_back();
        }
        best = std::max(best, w);
    }
    return best;
}

class StarkeSucheTest : public EngineTest {
  protected:
    // The search itself: the endgame tables answer only where a test asks for them.
    StarkeSucheTest() { suche->Einstellungen.Endspiel = false; }
    std::unique_ptr<StarkeSuche> suche = std::make_unique<StarkeSuche>(engine, 1, 4);

    static SuchAuftrag Auftrag(int tiefe, const TZug& zug, int nr = 1,
                               TFarbe farbe = TFarbe::clWeiss) {
        SuchAuftrag a;
        a.Grenzen.Tiefe = tiefe;
        a.Zug = zug;
        a.ZugNummer = nr;
        a.Farbe = farbe;
        return a;
    }
    const TStep& Tief(int tiefe, const TZug& zug, int nr = 1, TFarbe farbe = TFarbe::clWeiss) {
        suche->Suche(Auftrag(tiefe, zug, nr, farbe));
        return engine.ErgebnisStep;
    }
    static bool HatEndMarke(const TSmartZug& s) {
        return s.GewinnDurchZarke || s.GewinnDurchBlock || s.RemisOhneZarke || s.RemisWiederholung;
    }
};

TEST_F(StarkeSucheTest, FindsForcedWinsAndBlockadesWithinTheirDepth) {
    struct Fall {
        const char* name;
        TZug stellung;
        int tiefe;
        int inZuegen;       // ResultInXZuegen of the winning move
        bool durchBlockade; // the line ends by blockade, else by a mill
    };
    const std::vector<Fall> faelle = {
        {"mill against three stones", Stellung("a7 b6 e5", "d1 g1 b2", 9, 5), 1, 0, false},
        {"placing shuts the corners in", Stellung("a1 a7 g1 g7", "d1 a4 d7", 9, 8), 2, 0, true},
        {"moving shuts the corners in", Stellung("a1 a7 g1 g7", "d1 a4 d7 f4", 9, 9, 12), 2, 0,
         true},
        {"jumping double threat", Stellung("a1 d2 c5", "g1 e4 c4", 9, 9), 3, 2, false},
        {"jumping double threat 2", Stellung("a4 d3 e4", "g1 f2 b4", 9, 9), 3, 2, false},
        {"blockade in three", Stellung("a1 d1 b2 f2 c3", "g1 g7 a4 d2 b6 e3 d5 c4", 9, 9), 3, 2,
         true},
        {"two mills in three", Stellung("g1 c3 e4 e5", "g4 a4 d2 f2 b4 d3 e3 c5", 9, 9), 3, 2,
         false},
    };
    for (const Fall& f : faelle) {
        for (int tiefe : {f.tiefe, f.tiefe + 2}) {
            const TStep& E = Tief(tiefe, f.stellung, 31);
            const TZug& z = E.Zuege[1];
            ASSERT_TRUE(engine.ErgebnisVorhanden) << f.name;
            EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsWIN) << f.name << " depth " << tiefe;
            EXPECT_EQ(z.Wertung.ResultInXZuegen, f.inZuegen) << f.name << " depth " << tiefe;
            EXPECT_TRUE(z.BEWERTET) << f.name;
            // The line ends with the win, flagged as the rules decide it.
            const TSmartZug& ende = z.SmartZuege[f.inZuegen + 1];
            EXPECT_EQ(ende.GewinnDurchBlock, f.durchBlockade) << f.name;
            EXPECT_EQ(ende.GewinnDurchZarke, !f.durchBlockade) << f.name;
            for (int k = 1; k <= f.inZuegen; ++k)
                EXPECT_FALSE(HatEndMarke(z.SmartZuege[k])) << f.name;
            EXPECT_LE(suche->ErreichteTiefe(), f.tiefe) << "a forced result ends the deepening";
        }
    }
}

TEST_F(StarkeSucheTest, ABlockadeJustBeyondTheHorizonIsSeen) {
    // White blocks Black in three half-moves. At depth 1 the search sees it through the
    // extension of a side with at most two moves and the blockade quiescence; without
    // them (the former search) it does not.
    const TZug stellung = Stellung("a1 d1 b2 f2 c3", "g1 g7 a4 d2 b6 e3 d5 c4", 9, 9);
    suche->Einstellungen.EngeVerlaengerung = true;
    suche->Einstellungen.BlockadeRuhe = true;
    const TStep& E = Tief(1, stellung, 31);
    EXPECT_EQ(E.Zuege[1].Wertung.ZugResGesamt, R::rsWIN);
    EXPECT_EQ(E.Zuege[1].Wertung.ResultInXZuegen, 2);
    suche->NeuesSpiel();
    suche->Einstellungen = StarkBasisEinstellungen();
    EXPECT_NE(Tief(1, stellung, 31).Zuege[1].Wertung.ZugResGesamt, R::rsWIN);
}

TEST_F(StarkeSucheTest, TheEndgamesFindAWinFarBeyondTheHorizon) {
    // From a game: Black, three stones against four, closes the mill a1-d1-g1 by c4-g1
    // into a won three against three, with 30 half-moves without a mill behind it. At
    // depth 2 the search alone sees nothing but draws; the database's endgames know the
    // win. A search by depth waits for them, with the engine's pump running meanwhile.
    const TZug stellung = Stellung("a7 b4 f2 g4", "a1 c4 d1", 9, 9, 30);
    engine.Einstellungen.RemisGrenze = 40;
    EXPECT_NE(Tief(2, stellung, 78, TFarbe::clSchwarz).Zuege[1].Wertung.ZugResGesamt, R::rsWIN);

    // Computed here (not read from the user's cache folder), as on a first start.
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("orvane-suche-" + std::to_string(::getpid()));
    std::filesystem::remove_all(ordner);
    db::EndspielEinheiten quelle(ordner.string());
    int pumpe = 0;
    engine.Pumpe = [&pumpe] { ++pumpe; };
    suche->Einstellungen.Endspiel = true;
    suche->SetzeEndspielQuelle(&quelle);
    suche->NeuesSpiel();
    const TStep& E = Tief(2, stellung, 78, TFarbe::clSchwarz);
    const StarkWissen* wissen = quelle.Bereit(40);
    ASSERT_NE(wissen, nullptr);
    EXPECT_GT(pumpe, 1) << "the pump ran while the units were computed";
    EXPECT_TRUE(std::filesystem::exists(ordner / "einheit-40-3-4.odb"))
        << "and kept them for the next start";
    EXPECT_EQ(quelle.Bereit(60), nullptr) << "only the limit the game is played under";
    const TZug& z = E.Zuege[1];
    EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsWIN);
    EXPECT_TRUE(z.ErgibtZarke);
    EXPECT_EQ(Text(z).substr(0, 5), "c4 g1");
    // The position after it is lost for White by the tables, with the limit counted anew.
    const StarkStellung danach = StarkNachZug(StarkAusZug(stellung, TFarbe::clSchwarz),
                                              {z.VonPosition, z.NachPosition, z.EntfStein, true});
    EXPECT_EQ(wissen->Wert(danach.z, danach.s, danach.ohneZarke).art,
              StarkEndspielWert::Art::niederlage);

    // From another game: White, three against four, can close a1-a4-a7 now into a won
    // three against three, or threaten it first (counted only to that mill, the threat
    // once looked two half-moves from the win); putting it off again and again drew by
    // repetition. The mill now is the better move.
    const TZug aufschub = Stellung("d3 d7 e4 g7", "a1 a7 d1", 9, 9, 13);
    for (int tiefe : {1, 4}) {
        SCOPED_TRACE(tiefe);
        const TZug& m = Tief(tiefe, aufschub, 105).Zuege[1];
        EXPECT_EQ(m.Wertung.ZugResGesamt, R::rsWIN);
        EXPECT_TRUE(m.ErgibtZarke) << Text(m);
    }
    suche->SetzeEndspielQuelle(nullptr);
    std::filesystem::remove_all(ordner);
}

TEST_F(StarkeSucheTest, AgreesWithAPlainMinimaxAtSmallDepths) {
    // Same value at the root as minimax, with the table cutting only at equal depth and
    // without reductions, extensions, passes or blockade quiescence, on positions of random
    // games from every phase.
    suche->Einstellungen = StarkBasisEinstellungen();
    suche->Einstellungen.Reduktionen = false;
    suche->Einstellungen.TabelleNurGleicheTiefe = true;
    std::mt19937 gen(7);
    int verglichen = 0;
    for (int partie = 0; partie < 12; ++partie) {
        TZug vorher{};
        TFarbe c = TFarbe::clWeiss;
        for (int n = 1; n <= 120; ++n) {
            Ply(1, vorher, false, n, c);
            Liste(1);
            const TStep P = engine.Steps[1];
            if (P.ZuegeAnzahl == 0) break;
            if (n % 6 == 0) {
                const StarkStellung p = StarkAusZug(vorher, c);
                const int maxTiefe = P.ZuegeAnzahl <= 12 ? 4 : 3;
                for (int tiefe = 1; tiefe <= maxTiefe; ++tiefe) {
                    std::vector<StarkVerlaufEintrag> verlauf{StarkEintrag(p)};
                    const int erwartet =
                        Minimax(p, tiefe, 0, verlauf, engine.Einstellungen.RemisGrenze,
                                suche->Einstellungen.gewichte);
                    suche->NeuesSpiel();
                    Tief(tiefe, vorher, n, c);
                    EXPECT_EQ(suche->BesterWert(), erwartet)
                        << "game " << partie << " move " << n << " depth " << tiefe;
                    ++verglichen;
                }
            }
            const int i = std::uniform_int_distribution<int>(1, P.ZuegeAnzahl)(gen);
            const TZug z = P.Zuege[i];
            const TSmartZug& f = z.SmartZuege[1];
            if (f.GewinnDurchZarke || f.RemisOhneZarke || f.RemisWiederholung) break;
            vorher = z;
            c = Gegenfarbe(c);
        }
    }
    EXPECT_GT(verglichen, 80);
}

TEST_F(StarkeSucheTest, TheDrawLimitIsSeenInsideTheSearch) {
    // White, a stone up in the moving phase, cannot close a mill within two half-moves;
    // 38 half-moves without a mill have passed. With the limit of 40 every line ends in a
    // draw at black's reply; without a limit white stays ahead.
    const TZug vorher = Stellung("a1 d1 g1 g7", "d7 b4 f2 e4 c5", 9, 9, 38);
    engine.Einstellungen.RemisGrenze = 40;
    const TStep& E = Tief(4, vorher, 61);
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        const TZug& z = E.Zuege[i];
        if (z.ErgibtZarke) continue;
        EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsWDH) << Text(z);
        if (z.BEWERTET) {
            EXPECT_EQ(z.Wertung.ResultInXZuegen, 1) << Text(z);
            EXPECT_TRUE(z.SmartZuege[2].RemisOhneZarke) << Text(z);
        }
    }
    EXPECT_EQ(Engine::AnzahlBesteZuege(E), E.ZuegeAnzahl) << "every move draws alike";

    engine.Einstellungen.RemisGrenze = -1;
    suche->NeuesSpiel();
    const TStep& F = Tief(4, vorher, 61);
    EXPECT_EQ(F.Zuege[1].Wertung.ZugResGesamt, R::rsZarke);
    EXPECT_GT(F.Zuege[1].Wertung.PunktWertGes, 0);
}

TEST_F(StarkeSucheTest, RepetitionCountsTheGameRecordAndTheSearchPath) {
    // Moving phase, no mill possible: white shuttles b4-b2-b4, black d6-b6-d6. The game
    // record holds the positions; black's b6-d6 now brings the start position a third time,
    // and one move earlier only the search path shows that white's b2-b4 allows it.
    auto spiel = std::make_unique<SpielRecord>();
    engine.SpielZuege = spiel.get();
    engine.Einstellungen.RemisGrenze = -1;
    TZug z = Stellung("a1 g7 d6 f2", "b4 d7 e3 c5", 9, 9, 0);
    TFarbe c = TFarbe::clWeiss;
    const char* zuege[] = {"b4 b2", "d6 b6", "b2 b4", "b6 d6", "b4 b2", "d6 b6", "b2 b4"};
    int n = 1;
    for (const char* text : zuege) {
        Ply(1, z, false, n, c);
        Liste(1);
        const TStep& P = engine.Steps[1];
        int gefunden = 0;
        for (int i = 1; i <= P.ZuegeAnzahl; ++i)
            if (Text(P.Zuege[i]) == text) gefunden = i;
        ASSERT_GT(gefunden, 0) << text;
        (*spiel)[n] = TSpielZug{n, c, TSpieler::csHuman, P.VorDemZug, P.Zuege[gefunden]};
        z = P.Zuege[gefunden];
        c = Gegenfarbe(c);
        ++n;
    }
    const TStep& E = Tief(3, z, n, c);
    bool gesehen = false;
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        const TZug& m = E.Zuege[i];
        if (Text(m) != "b6 d6") continue;
        gesehen = true;
        EXPECT_EQ(m.Wertung.ZugResGesamt, R::rsWDH);
        EXPECT_EQ(m.Wertung.ResultInXZuegen, 0);
        EXPECT_TRUE(m.SmartZuege[1].RemisWiederholung);
    }
    EXPECT_TRUE(gesehen);
    // One move earlier, with white to move: minimax over the same record agrees.
    const StarkStellung p = StarkAusZug((*spiel)[n - 2].Zug, Gegenfarbe(c));
    std::vector<StarkVerlaufEintrag> verlauf(kMaxSpielZuege + 2);
    verlauf.resize(std::size_t(StarkVerlaufAusSpiel(spiel.get(), n - 1, p, verlauf.data())));
    suche->Einstellungen = StarkBasisEinstellungen();
    suche->Einstellungen.Reduktionen = false;
    suche->Einstellungen.TabelleNurGleicheTiefe = true;
    for (int tiefe = 2; tiefe <= 4; ++tiefe) {
        suche->NeuesSpiel();
        Tief(tiefe, (*spiel)[n - 2].Zug, n - 1, Gegenfarbe(c));
        EXPECT_EQ(suche->BesterWert(),
                  Minimax(p, tiefe, 0, verlauf, -1, suche->Einstellungen.gewichte))
            << tiefe;
    }
}

TEST_F(StarkeSucheTest, EqualBestMovesAreAllExactSoThatGameControlCanChoose) {
    const TStep& E = Tief(3, TZug{});
    const int n = Engine::AnzahlBesteZuege(E);
    EXPECT_GE(n, 4) << "the empty board is symmetric";
    for (int i = 1; i <= n; ++i) {
        EXPECT_TRUE(E.Zuege[i].BEWERTET);
        EXPECT_EQ(E.Zuege[i].Wertung.PunktWertGes, E.Zuege[1].Wertung.PunktWertGes);
    }
    EXPECT_FALSE(engine.SucheLaeuft);
    // The published copies agree, and the root moves keep their generation numbers.
    EXPECT_EQ(engine.MemStep.ZuegeAnzahl, 24);
    EXPECT_EQ(engine.Steps[1].Zuege[1].Nr, E.Zuege[1].Nr);
}

TEST_F(StarkeSucheTest, BlockedRootSetsKeineZuege) {
    Tief(3, Stellung("d1 a4 d7 g4", "a1 a7 g1 g7", 9, 9));
    EXPECT_TRUE(engine.KeineZuege);
    EXPECT_FALSE(engine.ErgebnisVorhanden);
    EXPECT_FALSE(engine.SucheLaeuft);
}

TEST_F(StarkeSucheTest, AValueOfZeroIsADrawOnlyWhenTheLineEndsInOne) {
    // Without weights every position is worth 0 and nothing is drawn: the moves are
    // points, not draws.
    suche->Einstellungen.gewichte = StarkGewichte{0, 0, 0, 0, 0, 0, 0, 0, 0};
    const TStep& E = Tief(3, Stellung("a1 d1 g4 b2", "d7 f6 c5", 9, 9));
    ASSERT_GT(E.ZuegeAnzahl, 0);
    for (int i = 1; i <= E.ZuegeAnzahl; ++i) {
        const TZug& z = E.Zuege[i];
        if (z.Wertung.ZugResGesamt == R::rsWIN || z.Wertung.ZugResGesamt == R::rsLOSS) continue;
        EXPECT_EQ(z.Wertung.ZugResGesamt, R::rsZarke) << Text(z);
        EXPECT_EQ(z.Wertung.PunktWertGes, 0.0) << Text(z);
    }
}

TEST_F(StarkeSucheTest, ANewGameSearchesAsAFreshSearchWould) {
    // Within a game the table speeds the next search up; after NeuesSpiel nothing of the
    // earlier game (table, history) changes the search.
    const TZug erste = Stellung("a1 d1 f4", "d7 f6", 3, 2);
    const TZug zweite{};
    auto frisch = std::make_unique<StarkeSuche>(engine, 1, 4);
    frisch->Suche(Auftrag(5, zweite));
    const uint64_t knoten = frisch->Knoten();
    const int wert = frisch->BesterWert();
    frisch->Suche(Auftrag(5, zweite));
    EXPECT_LT(frisch->Knoten(), knoten) << "the table of the same game is used";

    suche->Suche(Auftrag(5, erste, 6));
    suche->Suche(Auftrag(5, zweite));
    suche->NeuesSpiel();
    suche->Suche(Auftrag(5, zweite));
    EXPECT_EQ(suche->Knoten(), knoten);
    EXPECT_EQ(suche->BesterWert(), wert);
}

} // namespace
