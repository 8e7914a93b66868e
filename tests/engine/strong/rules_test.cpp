// The strong search's lean rules against the shared rule book: the same moves (with their
// removals and mill flags), the same wins and draws, the same positions after each move
// and the same blockades, on positions of random games from every phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "engine/strong/rules.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

// A move with everything the rules decide about it.
struct Urteil {
    Bitboard von, nach, entf;
    bool zarke, gewinn, remisGrenze, remisWdh;
    // The position after it, turned over for the opponent.
    Bitboard z, s;
    int gz, gs;
    TSpielPhase pz, ps;
    int ohne;
    bool blockiert; // the opponent has no move
    auto Schluessel() const {
        return std::tie(von, nach, entf, zarke, gewinn, remisGrenze, remisWdh, z, s, gz, gs, pz, ps,
                        ohne, blockiert);
    }
    bool operator<(const Urteil& o) const { return Schluessel() < o.Schluessel(); }
    bool operator==(const Urteil& o) const { return Schluessel() == o.Schluessel(); }
};

class StarkeRegeln : public EngineTest {
  protected:
    std::unique_ptr<SpielRecord> spiel = std::make_unique<SpielRecord>();
    std::unique_ptr<StarkZug[]> puffer{new StarkZug[kStarkMaxZuege]};
    std::vector<StarkVerlaufEintrag> verlauf = std::vector<StarkVerlaufEintrag>(kMaxSpielZuege + 2);

    // The classic list of the position after `vorher` (move number n, colour c to move),
    // with the blockade seen by listing each move's replies.
    std::vector<Urteil> Klassisch(const TZug& vorher, int n, TFarbe c) {
        Ply(1, vorher, false, n, c);
        Liste(1);
        std::vector<Urteil> u;
        const int anzahl = engine.Steps[1].ZuegeAnzahl;
        for (int i = 1; i <= anzahl; ++i) {
            const TZug& z = engine.Steps[1].Zuege[i];
            const TSmartZug& s = z.SmartZuege[1];
            const StarkStellung k = StarkAusZug(z, Gegenfarbe(c));
            bool blockiert = false;
            if (!s.GewinnDurchZarke && !s.RemisOhneZarke && !s.RemisWiederholung) {
                Ply(2, z, false, n + 1, Gegenfarbe(c));
                Liste(2);
                blockiert = engine.Steps[2].ZuegeAnzahl == 0;
            }
            u.push_back({z.VonPosition, z.NachPosition, z.EntfStein, z.ErgibtZarke,
                         s.GewinnDurchZarke, s.RemisOhneZarke, s.RemisWiederholung, k.z, k.s,
                         k.gesetztZ, k.gesetztS, k.phaseZ, k.phaseS, k.ohneZarke, blockiert});
        }
        std::sort(u.begin(), u.end());
        return u;
    }

    std::vector<Urteil> Stark(const TZug& vorher, int n, TFarbe c) {
        const StarkStellung p = StarkAusZug(vorher, c);
        const int nv = StarkVerlaufAusSpiel(spiel.get(), n, p, verlauf.data());
        const int anzahl = StarkZuegeErzeugen(p, puffer.get(), true);
        // The quiescence's generator of mills alone: the same mills in the same order.
        std::vector<StarkZug> zarken(kStarkMaxZuege);
        zarken.resize(std::size_t(StarkZuegeErzeugen<true>(p, zarken.data(), true)));
        std::vector<StarkZug> erwartet;
        std::copy_if(puffer.get(), puffer.get() + anzahl, std::back_inserter(erwartet),
                     [](const StarkZug& m) { return m.zarke; });
        EXPECT_TRUE(zarken == erwartet);
        std::vector<Urteil> u;
        for (int i = 0; i < anzahl; ++i) {
            const StarkZug& m = puffer[i];
            const bool gewinn = StarkGewinntDurchZarke(p, m);
            const StarkRemis r =
                gewinn ? StarkRemis::keins
                       : StarkRemisNach(p, m, engine.Einstellungen.RemisGrenze, verlauf.data(), nv);
            const StarkStellung k = StarkNachZug(p, m);
            bool blockiert = false;
            if (!gewinn && r == StarkRemis::keins) {
                auto antworten = std::make_unique<StarkZug[]>(kStarkMaxZuege);
                blockiert = StarkZuegeErzeugen(k, antworten.get(), true) == 0;
            }
            u.push_back({m.von, m.nach, m.entf, m.zarke, gewinn, r == StarkRemis::grenze,
                         r == StarkRemis::wiederholung, k.z, k.s, k.gesetztZ, k.gesetztS, k.phaseZ,
                         k.phaseS, k.ohneZarke, blockiert});
        }
        std::sort(u.begin(), u.end());
        return u;
    }
};

TEST_F(StarkeRegeln, AgreeWithTheRuleBookOnRandomGamesOfEveryPhase) {
    engine.SpielZuege = spiel.get();
    std::mt19937 gen(20261216);
    int stellungen = 0, springen = 0, ziehen = 0, gewinne = 0, remis = 0, bloecke = 0;
    for (int partie = 0; partie < 160; ++partie) {
        // Without the draw limit games run long enough to repeat positions and to reach
        // the jumping phase; with it the count is tested as well.
        engine.Einstellungen.RemisGrenze = partie % 3 == 0 ? -1 : partie % 3 == 1 ? 40 : 60;
        TZug vorher{};
        TFarbe c = TFarbe::clWeiss;
        for (int n = 1; n <= kMaxSpielZuege; ++n) {
            const std::vector<Urteil> k = Klassisch(vorher, n, c);
            const std::vector<Urteil> s = Stark(vorher, n, c);
            ASSERT_EQ(k.size(), s.size()) << "game " << partie << " move " << n;
            for (std::size_t i = 0; i < k.size(); ++i)
                ASSERT_TRUE(k[i] == s[i]) << "game " << partie << " move " << n << " entry " << i;
            ++stellungen;
            const StarkStellung p = StarkAusZug(vorher, c);
            springen += p.phaseZ == TSpielPhase::spSpringen;
            ziehen += p.phaseZ == TSpielPhase::spZiehen;
            if (k.empty()) break;
            for (const Urteil& u : k) {
                gewinne += u.gewinn;
                remis += u.remisGrenze || u.remisWdh;
                bloecke += u.blockiert;
            }
            // Play a random move of the classic list; small moves back and forth make
            // repetitions likely.
            Ply(1, vorher, false, n, c);
            Liste(1);
            const TStep& P = engine.Steps[1];
            const int i = std::uniform_int_distribution<int>(1, P.ZuegeAnzahl)(gen);
            const TZug z = P.Zuege[i];
            (*spiel)[n] = TSpielZug{n, c, TSpieler::csHuman, P.VorDemZug, z};
            const TSmartZug& f = z.SmartZuege[1];
            if (f.GewinnDurchZarke || f.RemisOhneZarke || f.RemisWiederholung) break;
            vorher = z;
            c = Gegenfarbe(c);
        }
    }
    // Random play seldom shuts a side in: positions where one move does.
    engine.SpielZuege = nullptr;
    for (const TZug& vorher : {Stellung("a1 a7 g1 g7", "d1 a4 d7", 9, 8),
                               Stellung("a1 a7 g1 g7", "d1 a4 d7 f4", 9, 9, 12)}) {
        const std::vector<Urteil> k = Klassisch(vorher, 30, TFarbe::clWeiss);
        ASSERT_TRUE(k == Stark(vorher, 30, TFarbe::clWeiss));
        for (const Urteil& u : k)
            bloecke += u.blockiert;
    }
    // The games reached every phase and every way a game ends.
    EXPECT_GT(stellungen, 5000);
    EXPECT_GT(ziehen, 1000);
    EXPECT_GT(springen, 100);
    EXPECT_GT(gewinne, 50);
    EXPECT_GT(remis, 50);
    EXPECT_GE(bloecke, 2);
}

} // namespace
