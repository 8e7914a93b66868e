// Shared set-up for the engine tests: positions written in notation, a ply set up the
// way the search sets it up, and an engine whose consistency messages are collected.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/position.h"
#include "core/topology.h"
#include "engine/engine.h"

namespace orvane::testing {

// "a1 d1 g1" -> bitboard.
inline Bitboard Punkte(const std::string& text) {
    std::istringstream in(text);
    std::string w;
    Bitboard b = 0;
    while (in >> w) {
        Bitboard m = MaskeAusNotation(w);
        EXPECT_NE(m, 0) << w;
        b |= m;
    }
    return b;
}

// A position as the record after a move holds it: "gezogen" made the last move, "amZug"
// is to move. Lost stones follow from placed minus on board, phases from the phase rule.
inline TZug Stellung(const std::string& gezogen, const std::string& amZug, int gesetztGezogen,
                     int gesetztAmZug, int ohneZarke = 0) {
    return StellungNachZug(Punkte(gezogen), Punkte(amZug), gesetztGezogen, gesetztAmZug, ohneZarke);
}

// Text of a move as the move list shows it ("--- d1", "a1 a4 M:g7").
inline std::string Text(const TZug& z) {
    return ZugText(z.VonPosition, z.NachPosition, z.EntfStein, z.ErgibtZarke);
}

class EngineTest : public ::testing::Test {
  protected:
    SammelReporter reporter;
    Engine engine{reporter};

    // The root ply carries move number 1 unless a test sets it: the repetition test
    // counts plies from there.
    EngineTest() { engine.Steps[1].STZugNummer = 1; }

    // Sets ply k up as the search does before generating it: the position turned over
    // (the side to move is "Ziehend"), counters cleared.
    TStep& Ply(int k, const TZug& vorher, bool virtuell = false, int zugNummer = 0,
               TFarbe farbe = TFarbe::clWeiss) {
        TStep& P = engine.Steps[k];
        P.VorDemZug = vorher;
        Umdrehen(P.VorDemZug.BrettNachZug);
        P.Virtuell = virtuell;
        P.STZugNummer = zugNummer ? zugNummer : k;
        P.STFarbeZiehend = farbe;
        P.KillStones = 0;
        P.ZuegeAnzahl = 0;
        P.ZugZeiger = 0;
        P.BesterZug = 0;
        return P;
    }

    // Lists ply k without cut-off tests; returns GenMoves' answer.
    bool Liste(int k, int stepMax, bool& abbrechen) {
        return engine.GenMoves(k, stepMax, k == stepMax, k == 1, false, true, abbrechen);
    }
    bool Liste(int k) {
        bool abbrechen = false;
        return Liste(k, k, abbrechen);
    }

    void TearDown() override {
        EXPECT_TRUE(reporter.meldungen.empty())
            << "unexpected message: " << reporter.meldungen.front();
    }
};

} // namespace orvane::testing
