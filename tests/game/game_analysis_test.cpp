#include "game/game_analysis.h"

#include <gtest/gtest.h>

#include "game/analysis_start.h"
#include "game/move_list.h"
#include "game/position_thinker.h"
#include "game/setup_position.h"
#include "spiel_fixture.h"

namespace orvane::test {
namespace {

class AnalyseTest : public SpielTest {
  public:
    // Both sides are entered; the computer never answers.
    AnalyseTest() { spiel.Optionen.SpVsSp = true; }
    // Starts the game from a setup text, as the position editor hands it over.
    void Aufstellen(const char* text) {
        const Aufstellung a = LeseAufstellung(text);
        spiel.NewNullZug = a.NewNullZug;
        spiel.NewNullZugFrb = a.NewNullZugFrb;
        spiel.PlatzierteWeiss = a.PlatzierteWeiss;
        spiel.PlatzierteSchwarz = a.PlatzierteSchwarz;
        ASSERT_TRUE(AnalyseStarten(spiel, a.AmZug));
    }
    void Spiele(std::initializer_list<const char*> zuege) {
        for (const char* z : zuege)
            Eingeben(z);
    }
    // Values every position with the step search at the given depth.
    void Analysiere(PartieAnalyse& a, int tiefe) {
        SuchDenker denker(engine, engine);
        denker.Tiefe = tiefe;
        a.Beginne(spiel);
        while (!a.Fertig())
            ASSERT_TRUE(a.NaechsteStellung(spiel, denker));
    }
};

// Three stones each, both jumping: Black to move closes a7-d7-g7 and wins at once, but
// jumps to g1 instead (blocking White's mill), and White then blocks g7.
constexpr const char* kDreiGegenDrei = "W:a1,d1,b4 B:a7,d7,f4 PW:9 PB:9 T:b";

TEST_F(AnalyseTest, FindsAThrownAwayWinAsBlunderWithTheWinningLine) {
    Aufstellen(kDreiGegenDrei);
    Spiele({"f4-g1", "b4-g7"});
    PartieAnalyse a;
    Analysiere(a, 3);

    ASSERT_EQ(a.ZuegeAnzahl(), 2);
    const StellungsAnalyse& vor = a.Stellung(1);
    EXPECT_EQ(vor.AmZug, TFarbe::clSchwarz);
    EXPECT_EQ(vor.Wert.Art, WertArt::Gewinn);
    EXPECT_EQ(vor.Wert.Halbzuege, 1);
    EXPECT_EQ(LinienText(vor.BesterZug).substr(0, 8), "f4-g7xa1");

    const ZugAnalyse z = a.Zug(1);
    EXPECT_TRUE(z.Bewertet);
    EXPECT_EQ(z.Marke, Markierung::Patzer);
    EXPECT_STREQ(MarkierungsZeichen(z.Marke), "??");
    EXPECT_NE(z.Nachher.Art, WertArt::Gewinn);
    // Seen by White the position before the blunder is lost in one half-move.
    const auto weiss = a.WertFuerWeiss(1);
    ASSERT_TRUE(weiss.has_value());
    EXPECT_EQ(weiss->Art, WertArt::Verlust);
    EXPECT_EQ(EvalKommando(*weiss, 10000), "[%eval #-1]");
    // The annotation after the blunder: White's view of the position after it, the NAG
    // and the winning line that was missed.
    const ZugAnmerkung m = AnalyseAnmerkung(a, 1);
    EXPECT_EQ(m.Nag, 4);
    EXPECT_EQ(m.Kommentar.rfind("[%eval ", 0), 0u) << m.Kommentar;
    EXPECT_NE(m.Kommentar.find(" besser: f4-g7xa1"), std::string::npos) << m.Kommentar;
    EXPECT_EQ(AnalyseAnmerkung(a, 2).Nag, 0);
}

TEST_F(AnalyseTest, MarksAStoneLostInThePlacingPhaseAsMistakeAndTheBestMoveNotAtAll) {
    // White threatens a1-d1-g1; Black places elsewhere and loses a stone to the mill.
    Spiele({"a1", "d7", "d1", "b6", "g1xb6", "b6"});
    PartieAnalyse a;
    Analysiere(a, 3);

    const ZugAnalyse fehler = a.Zug(4);
    ASSERT_TRUE(fehler.Bewertet);
    EXPECT_EQ(fehler.Marke, Markierung::Fehler);
    EXPECT_GT(fehler.VerlustSteine, a.Einstellungen().FehlerSchwelle);
    EXPECT_EQ(ZugKurz(a.Stellung(4).BesterZug), "g1");
    EXPECT_EQ(MarkierungsNag(fehler.Marke), 2);
    // Closing the mill is what the search would have played too.
    const ZugAnalyse muehle = a.Zug(5);
    EXPECT_TRUE(muehle.Bewertet);
    EXPECT_EQ(muehle.Marke, Markierung::Keine);
}

TEST_F(AnalyseTest, ValuesTheEndedGameWithoutSearchingIt) {
    Aufstellen(kDreiGegenDrei);
    Spiele({"f4-g7xa1"});
    ASSERT_TRUE(Spiel::IstBeendet(spiel.StellungVon(2)));
    PartieAnalyse a;
    a.Beginne(spiel);
    EXPECT_EQ(a.OffeneStellungen(), 1);
    EXPECT_EQ(a.Stellung(2).Zustand, StellungsAnalyse::Stand::Beendet);
    // White, to move after the mill, has lost; the position carries no eval command.
    EXPECT_EQ(a.WertFuerWeiss(2)->Art, WertArt::Verlust);
    EXPECT_EQ(EvalKommando(*a.WertFuerWeiss(2), 10000), "");
    Analysiere(a, 2);
    EXPECT_EQ(a.Zug(1).Marke, Markierung::Keine);
}

TEST_F(AnalyseTest, ASetUpPositionWithoutAMoveIsLostForTheSideToMove) {
    Aufstellen("W:a4,d1,g4,d7 B:a1,g1,a7,g7 PW:9 PB:9 T:b");
    PartieAnalyse a;
    Analysiere(a, 2);
    EXPECT_EQ(a.Stellung(1).Wert.Art, WertArt::Verlust);
    EXPECT_EQ(a.WertFuerWeiss(1)->Art, WertArt::Gewinn);
}

// A thinker that answers from a script: a points value per call, or a stop.
class SkriptDenker : public PositionsDenker {
  public:
    std::vector<std::optional<double>> antworten;
    std::vector<int> gefragt;
    bool Denke(const DenkAuftrag& auftrag, DenkAntwort& antwort) override {
        gefragt.push_back(auftrag.ZugNummer);
        const std::size_t i = gefragt.size() - 1;
        if (i >= antworten.size() || !antworten[i]) return false;
        antwort = DenkAntwort{};
        antwort.Wert.Punkte = *antworten[i];
        return true;
    }
};

TEST_F(AnalyseTest, AStoppedPositionStaysOpenAndTheNextStepResumesThere) {
    Spiele({"a1", "d7", "d1"});
    PartieAnalyse a;
    a.Beginne(spiel);
    SkriptDenker d;
    d.antworten = {1000.0, std::nullopt, -2000.0, 500.0, 0.0};
    EXPECT_TRUE(a.NaechsteStellung(spiel, d));
    EXPECT_FALSE(a.NaechsteStellung(spiel, d)); // stopped
    EXPECT_EQ(a.NaechsteZugNummer(), 2);
    EXPECT_EQ(a.Stellung(1).Zustand, StellungsAnalyse::Stand::Bewertet);
    EXPECT_FALSE(a.WertFuerWeiss(2).has_value());
    while (a.NaechsteStellung(spiel, d)) {
    }
    EXPECT_TRUE(a.Fertig());
    EXPECT_EQ(d.gefragt, (std::vector<int>{1, 2, 2, 3, 4}));
    // Black's -2000 is White's +2000.
    EXPECT_DOUBLE_EQ(a.WertFuerWeiss(2)->Punkte, 2000.0);
    EXPECT_EQ(a.RestMillisekunden(5), 0);
}

// Answers in full: the position's valuation and the played move's from the same search.
class AntwortDenker : public PositionsDenker {
  public:
    std::vector<DenkAntwort> antworten;
    bool Denke(const DenkAuftrag& auftrag, DenkAntwort& antwort) override {
        if (std::size_t(auftrag.ZugNummer) > antworten.size()) return false;
        antwort = antworten[std::size_t(auftrag.ZugNummer - 1)];
        return true;
    }
};

TEST_F(AnalyseTest, AWinProvenAfterTheMoveOutweighsTheShallowerValuationOfTheSameSearch) {
    Spiele({"a1", "d7"});
    // Before move 1 a win in 3; the same search saw the played move only as points.
    DenkAntwort vor;
    vor.Wert = {WertArt::Gewinn, 0, 3};
    vor.GespielterWert = Bewertung{WertArt::Punkte, 28900, 0};
    struct Fall {
        Bewertung danach; // the position after move 1, for Black
        Markierung marke;
    };
    const Fall faelle[] = {
        {{WertArt::Verlust, 0, 4}, Markierung::Keine}, // the win is still there, proven
        {{WertArt::Punkte, -30000, 0}, Markierung::Patzer},
        {{WertArt::Gewinn, 0, 2}, Markierung::Patzer}, // proven lost
    };
    for (const Fall& f : faelle) {
        AntwortDenker d;
        DenkAntwort nach;
        nach.Wert = f.danach;
        d.antworten = {vor, nach, nach};
        PartieAnalyse a;
        a.Beginne(spiel);
        while (a.NaechsteStellung(spiel, d)) {
        }
        EXPECT_EQ(a.Zug(1).Marke, f.marke) << BewertungsText(f.danach, 10000);
    }
}

TEST_F(AnalyseTest, AFullRecordValuesItsLastMoveWithoutThePositionAfterIt) {
    // The record as a loaded file may hold it: 200 moves, the position after the last one
    // is never searched (no move can be played there).
    spiel.SpielZuegeAnzahl = kMaxSpielZuege;
    for (int k = 1; k <= kMaxSpielZuege; ++k)
        spiel.SpielZuege[k].Zug.NachPosition = PunktMaske(1 + k % kPunkte);
    AntwortDenker d;
    DenkAntwort antwort;
    antwort.Wert.Punkte = 100;
    antwort.GespielterWert = Bewertung{WertArt::Punkte, -9000, 0};
    d.antworten.assign(kMaxSpielZuege + 1, antwort);
    PartieAnalyse a;
    a.Beginne(spiel);
    EXPECT_EQ(a.ZuegeAnzahl(), kMaxSpielZuege);
    EXPECT_EQ(a.StellungenAnzahl(), kMaxSpielZuege);
    while (a.NaechsteStellung(spiel, d)) {
    }
    EXPECT_TRUE(a.Fertig());
    EXPECT_EQ(a.Zug(kMaxSpielZuege).Marke, Markierung::Fehler);
}

TEST_F(AnalyseTest, RefusesToContinueOnAChangedGameButKeepsShowingOnALongerOne) {
    Spiele({"a1", "d7"});
    PartieAnalyse a;
    a.Beginne(spiel);
    EXPECT_TRUE(a.PasstZu(spiel));
    Eingeben("d1"); // a move added after the analysed ones
    EXPECT_TRUE(a.PasstZu(spiel));
    ZugZurueck(spiel); // back to the position before d1
    ZugZurueck(spiel); // takes back d7: no longer the analysed game
    EXPECT_FALSE(a.PasstZu(spiel));
    SkriptDenker d;
    d.antworten = {0.0};
    EXPECT_FALSE(a.NaechsteStellung(spiel, d));
    EXPECT_TRUE(d.gefragt.empty());
}

TEST(AnalyseSkala, TextsAndEvalCommandsFollowTheScale) {
    struct Fall {
        Bewertung b;
        const char* text;
        const char* eval;
        double grafik;
    };
    const Fall faelle[] = {
        {{WertArt::Punkte, 12500, 0}, "+1.25", "[%eval 1.25]", 1.25},
        {{WertArt::Punkte, -4000, 0}, "-0.40", "[%eval -0.40]", -0.4},
        {{WertArt::Punkte, -1, 0}, "0.00", "[%eval 0.00]", -0.0001},
        {{WertArt::Punkte, 93000, 0}, "+9.30", "[%eval 9.30]", kGrafikSteine},
        {{WertArt::Gewinn, 0, 1}, "gewinnt (1)", "[%eval #1]", kGrafikRand},
        {{WertArt::Gewinn, 0, 4}, "gewinnt (4)", "[%eval #2]", kGrafikRand},
        {{WertArt::Verlust, 0, 5}, "verliert (5)", "[%eval #-3]", -kGrafikRand},
        {{WertArt::Remis, 0, 3}, "Remis (3)", "[%eval 0.00]", 0},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(BewertungsText(f.b, 10000), f.text);
        EXPECT_EQ(EvalKommando(f.b, 10000), f.eval);
        EXPECT_DOUBLE_EQ(GrafikWert(f.b, 10000), f.grafik) << f.text;
    }
    // A move's valuation from the position after it: the other side, one half-move on.
    EXPECT_EQ(VorDemZug({WertArt::Verlust, 0, 2}), (Bewertung{WertArt::Gewinn, 0, 3}));
    EXPECT_EQ(VorDemZug({WertArt::Punkte, 300, 0}), (Bewertung{WertArt::Punkte, -300, 0}));
}

} // namespace
} // namespace orvane::test
