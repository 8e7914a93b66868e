// A game with a real engine and a recording window port.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/position.h"
#include "core/reporter.h"
#include "core/topology.h"
#include "engine/engine.h"
#include "game/legal_moves.h"
#include "game/recording_port.h"
#include "game/spiel.h"

namespace orvane::test {

// Progress displays that count the calls game control makes.
class ZaehlendeAnzeige : public SuchAnzeige {
  public:
    void TabelleAusblenden() override { ++ausgeblendet; }
    void ZeigeTiefe(bool aktiv, int tiefe, int erreicht) override {
        if (!aktiv && tiefe == 0 && erreicht == 0) ++tiefeZurueckgesetzt;
    }
    void ZiehFreigeben() override {
        if (beiErgebnis) beiErgebnis();
    }
    int ausgeblendet = 0;
    int tiefeZurueckgesetzt = 0;
    std::function<void()> beiErgebnis; // runs when a search publishes a result
};

class SpielTest : public ::testing::Test {
  public:
    SpielTest() {
        engine.Anzeige = &anzeige;
        spiel.Optionen.AutoGroupIndex = 0; // search by depth: reproducible
        spiel.Optionen.Denktiefe = 2;
    }

    // Lists the legal moves of the current position as the play board would.
    TStep& Auswahl() {
        ListeLegaleZuege(engine, spiel.StellungVon(spiel.ZugNummer), spiel.ZugNummer,
                         spiel.FarbeAmZug, *auswahl);
        auswahl->STSpieler = spiel.SpielerFuer(spiel.FarbeAmZug);
        return *auswahl;
    }
    // A person enters the move named in notation (as the play board hands it over).
    void Eingeben(const char* notation) {
        TStep& a = Auswahl();
        auto angabe = LeseZugNotation(notation);
        ASSERT_TRUE(angabe.has_value()) << notation;
        int i = FindeZug(a, *angabe);
        ASSERT_GT(i, 0) << notation << " is not legal here";
        spiel.ZugAusfuehren(a.VorDemZug, a.Zuege[i], a.STSpieler);
    }
    // Enters the first legal move of the current position.
    void ErsterZug() {
        TStep& a = Auswahl();
        ASSERT_GT(a.ZuegeAnzahl, 0);
        spiel.ZugAusfuehren(a.VorDemZug, a.Zuege[1], a.STSpieler);
    }

    SammelReporter reporter;
    Engine engine{reporter};
    ZaehlendeAnzeige anzeige;
    AufzeichnenderPort port;
    Spiel spiel{engine, port};
    std::unique_ptr<TStep> auswahl = std::make_unique<TStep>();
};

} // namespace orvane::test

namespace orvane::test {

// A position record with `amZug` to move: its moving side is the other colour.
inline TZug Stellung(int32_t weiss, int32_t schwarz, int gesetztWeiss, int gesetztSchwarz,
                     TFarbe amZug) {
    const bool weissZiehend = amZug == TFarbe::clSchwarz;
    return weissZiehend ? StellungNachZug(weiss, schwarz, gesetztWeiss, gesetztSchwarz)
                        : StellungNachZug(schwarz, weiss, gesetztSchwarz, gesetztWeiss);
}

// Mask of points named "a1 d1 ...".
inline int32_t Punkte(const std::string& namen) {
    int32_t m = 0;
    for (std::size_t i = 0; i + 1 < namen.size(); i += 3)
        m |= MaskeAusNotation(namen.substr(i, 2));
    return m;
}

} // namespace orvane::test
