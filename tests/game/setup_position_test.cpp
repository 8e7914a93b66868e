// The editor's setup: presses on points, the display StellungAnzeigen derives (placed
// counts raised, lost counts, phases, the analysis buttons' table) and the setup text.
#include <gtest/gtest.h>

#include "core/position.h"
#include "core/topology.h"
#include "game/setup_position.h"
#include "spiel_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

constexpr TFarbe W = TFarbe::clWeiss;
constexpr TFarbe S = TFarbe::clSchwarz;

// A setup record whose moving side is frb, with these stones and no counts written.
TZug Aufbau(Bitboard weiss, Bitboard schwarz, TFarbe frb) {
    TZug z{};
    z.BrettNachZug.SteineZiehend = frb == W ? weiss : schwarz;
    z.BrettNachZug.SteineStehend = frb == W ? schwarz : weiss;
    z.BrettNachZug.AlleSteine = weiss | schwarz;
    return z;
}

} // namespace

// The press works on whichever side of the record the colours are; a file can make white
// the moving side of the setup.
TEST(EditorSteinUmschalten, SetsReplacesRemovesAndRefusesATenthStoneForBothSides) {
    for (TFarbe frb : {S, W}) {
        SCOPED_TRACE(frb == W ? "white moving side" : "black moving side");
        TZug z = Aufbau(0, Punkte("g7"), frb);
        const Bitboard d1 = MaskeAusNotation("d1"), g7 = MaskeAusNotation("g7");

        // Twice on an empty point with white chosen: set, then removed.
        ASSERT_TRUE(EditorSteinUmschalten(z, frb, W, d1));
        EXPECT_EQ(SteineVon(z, frb, W), d1);
        ASSERT_TRUE(EditorSteinUmschalten(z, frb, W, d1));
        EXPECT_EQ(SteineVon(z, frb, W), 0);

        // White chosen, press on a black stone: it turns white.
        ASSERT_TRUE(EditorSteinUmschalten(z, frb, W, g7));
        EXPECT_EQ(SteineVon(z, frb, W), g7);
        EXPECT_EQ(SteineVon(z, frb, S), 0);
        EXPECT_EQ(z.BrettNachZug.AlleSteine, g7);

        // Nine black stones; a tenth is refused and nothing changes.
        const Bitboard neun = Punkte("a1 d1 g1 g4 a7 a4 b2 d2 f2");
        for (Bitboard m = neun; m; m &= m - 1)
            ASSERT_TRUE(EditorSteinUmschalten(z, frb, S, NiedrigstesBit(m)));
        const TZug vorher = z;
        EXPECT_FALSE(EditorSteinUmschalten(z, frb, S, MaskeAusNotation("f4")));
        // Replacing the white stone would make a tenth black one as well.
        EXPECT_FALSE(EditorSteinUmschalten(z, frb, S, g7));
        EXPECT_TRUE(z.BrettNachZug == vorher.BrettNachZug);
        // Removing one of the nine still works.
        EXPECT_TRUE(EditorSteinUmschalten(z, frb, S, MaskeAusNotation("a1")));
    }
}

TEST(EditorAnzeige, DerivesCountsPhasesAndTheAnalysisButtons) {
    struct Fall {
        const char* name;
        const char* weiss;
        const char* schwarz;
        int pw, pb;
        // Expected: placed (after raising), lost, phases, buttons.
        int ePw, ePb, lostW, lostB;
        TSpielPhase phW, phB;
        bool weissAktiv, schwarzAktiv;
    };
    using P = TSpielPhase;
    const Fall faelle[] = {
        {"three white raise 0 to 3", "a1 d1 g1", "", 0, 0, 3, 0, 0, 0, P::spSetzen, P::spSetzen,
         false, false},
        {"empty board: white places first", "", "", 0, 0, 0, 0, 0, 0, P::spSetzen, P::spSetzen,
         true, false},
        {"placing 4 and 4: white", "a1 d1 g1 g4", "b2 d2 f2 f4", 4, 4, 4, 4, 0, 0, P::spSetzen,
         P::spSetzen, true, false},
        {"placing 4 and 3: black", "a1 d1 g1 g4", "b2 d2 f2", 4, 3, 4, 3, 0, 0, P::spSetzen,
         P::spSetzen, false, true},
        {"placing 5 and 3: none", "a1 d1 g1", "b2", 5, 3, 5, 3, 2, 2, P::spSetzen, P::spSetzen,
         false, false},
        {"9/9, 3 white 5 black", "a1 d1 g1", "b2 d2 f2 f4 f6", 9, 9, 9, 9, 6, 4, P::spSpringen,
         P::spZiehen, true, true},
        {"9/9, 2 white 5 black", "a1 d1", "b2 d2 f2 f4 f6", 9, 9, 9, 9, 7, 4, P::spSpringen,
         P::spZiehen, false, false},
        {"moving / placing 8: black", "a1 d1 g1 g4", "b2 d2 f2", 9, 8, 9, 8, 5, 5, P::spZiehen,
         P::spSetzen, false, true},
        {"moving / placing 7: none", "a1 d1 g1 g4", "b2 d2 f2", 9, 7, 9, 7, 5, 4, P::spZiehen,
         P::spSetzen, false, false},
        {"placing / moving: none", "a1 d1 g1", "b2 d2 f2 f4", 8, 9, 8, 9, 5, 5, P::spSetzen,
         P::spZiehen, false, false},
        {"jumping / placing: none", "a1 d1 g1", "b2 d2 f2", 9, 8, 9, 8, 6, 5, P::spSpringen,
         P::spSetzen, false, false},
        {"moving / jumping with 3", "a1 d1 g1 g4", "b2 d2 f2", 9, 9, 9, 9, 5, 6, P::spZiehen,
         P::spSpringen, true, true},
        {"moving / jumping with 2", "a1 d1 g1 g4", "b2 d2", 9, 9, 9, 9, 5, 7, P::spZiehen,
         P::spSpringen, false, false},
        {"jumping / jumping 3 and 3", "a1 d1 g1", "b2 d2 f2", 9, 9, 9, 9, 6, 6, P::spSpringen,
         P::spSpringen, true, true},
        {"jumping / jumping 3 and 2", "a1 d1 g1", "b2 d2", 9, 9, 9, 9, 6, 7, P::spSpringen,
         P::spSpringen, false, false},
        {"nine on the board, placed 0", "a1 d1 g1 g4 g7 d7 a7 a4 b2", "d2 f2 f4 f6 d6 b6 b4 c3 d3",
         0, 0, 9, 9, 0, 0, P::spZiehen, P::spZiehen, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (TFarbe frb : {S, W}) {
            const TZug z = Aufbau(Punkte(f.weiss), Punkte(f.schwarz), frb);
            const EditorAnzeige a = BerechneEditorAnzeige(z, frb, f.pw, f.pb);
            EXPECT_EQ(a.Weiss.Steine, Anzahl(Punkte(f.weiss)));
            EXPECT_EQ(a.Schwarz.Steine, Anzahl(Punkte(f.schwarz)));
            EXPECT_EQ(a.Weiss.Platzierte, f.ePw);
            EXPECT_EQ(a.Schwarz.Platzierte, f.ePb);
            EXPECT_EQ(a.Weiss.Verlorene, f.lostW);
            EXPECT_EQ(a.Schwarz.Verlorene, f.lostB);
            EXPECT_EQ(a.Weiss.Phase, f.phW);
            EXPECT_EQ(a.Schwarz.Phase, f.phB);
            EXPECT_EQ(a.WeissAmZugAktiv, f.weissAktiv);
            EXPECT_EQ(a.SchwarzAmZugAktiv, f.schwarzAktiv);
        }
    }
}

TEST(EditorAnzeige, PhaseTextsAndTheStoneLimitMessage) {
    EXPECT_EQ(PhasenText(TSpielPhase::spSetzen), "Steine platzieren");
    EXPECT_EQ(PhasenText(TSpielPhase::spZiehen), "Steine ziehen");
    EXPECT_EQ(PhasenText(TSpielPhase::spSpringen), "Steine springen");
    EXPECT_EQ(MaximalSteineText(), "Es sind nur maximal 9 Steine erlaubt!");
}

// A game file may carry any bit pattern in the setup; such a setup is never analysed.
TEST(EditorAnzeige, SetupWithAPointOfBothColoursOrTenStonesCannotBeAnalysed) {
    TZug doppelt = Aufbau(Punkte("a1 d1 g1 g4"), Punkte("a1 b2 d2 f2"), S);
    EXPECT_FALSE(BerechneEditorAnzeige(doppelt, S, 9, 9).WeissAmZugAktiv);
    EXPECT_FALSE(BerechneEditorAnzeige(doppelt, S, 9, 9).SchwarzAmZugAktiv);
    TZug zehn = Aufbau(Punkte("a1 d1 g1 g4 g7 d7 a7 a4 b2 d2"), Punkte("f2 f4 f6 d6"), S);
    const EditorAnzeige a = BerechneEditorAnzeige(zehn, S, 9, 9);
    EXPECT_FALSE(a.WeissAmZugAktiv || a.SchwarzAmZugAktiv);
}

TEST(EditorStellungSchreiben, WritesEachColoursCountsOnItsSideOfTheRecord) {
    for (TFarbe frb : {S, W}) {
        TZug z = Aufbau(Punkte("a1 d1 g1"), Punkte("b2 d2 f2 f4 f6"), frb);
        z.BrettNachZug.AlleSteine = 0; // written anew
        EditorStellungSchreiben(z, frb, BerechneEditorAnzeige(z, frb, 9, 7));
        const TZug erwartet =
            Stellung(Punkte("a1 d1 g1"), Punkte("b2 d2 f2 f4 f6"), 9, 7, Gegenfarbe(frb));
        EXPECT_TRUE(z.BrettNachZug == erwartet.BrettNachZug);
        EXPECT_TRUE(IstPlausibel(z.BrettNachZug));
    }
}

TEST(LeseAufstellung, ReadsPointsCountsAndColourAsTheEditorHoldsThem) {
    const Aufstellung a = LeseAufstellung("  W:a1,D1,g1,g4  B:b2,d2,f2 PW:4 pb:3 T:b ");
    EXPECT_EQ(a.AmZug, S);
    EXPECT_EQ(a.NewNullZugFrb, S);
    EXPECT_EQ(SteineVon(a.NewNullZug, a.NewNullZugFrb, W), Punkte("a1 d1 g1 g4"));
    EXPECT_EQ(SteineVon(a.NewNullZug, a.NewNullZugFrb, S), Punkte("b2 d2 f2"));
    EXPECT_EQ(a.PlatzierteWeiss, 4);
    EXPECT_EQ(a.PlatzierteSchwarz, 3);
    EXPECT_TRUE(IstPlausibel(a.NewNullZug.BrettNachZug));

    // Placed counts default to the stones on the board; empty lists are allowed.
    const Aufstellung b = LeseAufstellung("W: B: T:w");
    EXPECT_EQ(b.NewNullZug.BrettNachZug.AlleSteine, 0);
    EXPECT_EQ(b.PlatzierteWeiss, 0);
    const Aufstellung c = LeseAufstellung("W:a1,d1,g1,g4 B:b2,d2,f2 T:b");
    EXPECT_EQ(c.PlatzierteWeiss, 4);
    EXPECT_EQ(c.PlatzierteSchwarz, 3);
    // A count below the stones on the board is raised as the page raises it.
    EXPECT_EQ(LeseAufstellung("W:a1,d1 B:g7 PW:1 PB:1 T:b").PlatzierteWeiss, 2);
}

TEST(LeseAufstellung, RefusesWhatTheEditorWouldNotTakeWithTheReason) {
    struct Fall {
        const char* text;
        const char* grund; // part of the message
    };
    const Fall faelle[] = {
        {"W:a1,d4 B: T:w", "Unbekannter Punkt \"d4\""},
        {"W:a1,a1 B: T:w", "a1 ist doppelt"},
        {"W:a1 B:a1 T:w", "a1 ist doppelt"},
        {"W:a1,d1,g1,g4,g7,d7,a7,a4,b2,d2 B: PW:9 PB:9 T:w",
         "Es sind nur maximal 9 Steine erlaubt!"},
        {"W:a1 B: PW:10 T:b", "PW: erwartet eine Anzahl"},
        {"W:a1 B: PB:-1 T:b", "PB: erwartet eine Anzahl"},
        {"W:a1 B: PB:x T:b", "PB: erwartet eine Anzahl"},
        {"W:a1 B:", "Es fehlt T:"},
        {"W:a1 B: T:x", "T: erwartet w oder b"},
        {"W:a1 B: T:b X:1", "Unbekannte Angabe \"X:1\""},
        {"W:a1 B: T:b W:d1", "W: ist doppelt"},
        {"W:a1 T:b a1", "Unbekannte Angabe \"a1\""},
        // Placing 4 and 3: only black may move.
        {"W:a1,d1,g1,g4 B:b2,d2,f2 T:w", "Weiß darf in dieser Stellung nicht am Zug sein"},
        // 9 and 9 with 2 white stones: the game is over.
        {"W:a1,d1 B:b2,d2,f2,f4 PW:9 PB:9 T:b", "Schwarz darf in dieser Stellung nicht"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        try {
            LeseAufstellung(f.text);
            ADD_FAILURE() << "accepted";
        } catch (const AufstellungsFehler& e) {
            EXPECT_NE(std::string(e.what()).find(f.grund), std::string::npos) << e.what();
        }
    }
}
