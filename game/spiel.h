// Game control: the one game held in memory and the turns played in it.
//
// A Spiel owns the start position, the record of up to 200 executed moves, the current
// move number (which may point into the middle of the record while an earlier position
// is shown), the colour to move and the colour the computer plays, and the position
// editor's setup state that game files carry. It decides whose turn it is, lets the
// computer move (opening library first, then the search), executes moves into the
// record, detects the end of the game and recomputes the play page after every change.
//
// Everything runs on the window thread. The search is called synchronously and lets the
// window process its events through the engine's pump; handlers entered meanwhile only
// set the engine's flags or are refused while SucheLaeuft (the refresh has a re-entry
// guard). The window is reached only through the SpielPort.
//
// The position record of move number n is StartZug for n = 1 and SpielZuege[n-1].Zug
// otherwise; its moving side is the colour that made the last move.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/types.h"
#include "engine/engine.h"
#include "engine/search_seam.h"
#include "game/game_file.h"
#include "game/library_seam.h"
#include "game/options.h"
#include "game/pgn_tags.h"
#include "game/port.h"

namespace orvane {

// Message shown when the record is full (200 moves).
std::string MaximalZuegeText();

// Top row of the move list that keeps the row `schwelle` visible with `sichtbar` fully
// visible rows.
constexpr int ObersteZeileFuer(int schwelle, int sichtbar) {
    return sichtbar >= schwelle ? 0 : schwelle - sichtbar + 1;
}

class Spiel {
    std::unique_ptr<SpielRecord> spielZuege_ = std::make_unique<SpielRecord>();

  public:
    Spiel(Engine& engine, SpielPort& port);
    ~Spiel();
    Spiel(const Spiel&) = delete;
    Spiel& operator=(const Spiel&) = delete;

    // --- game state ---------------------------------------------------------------
    TFarbe StartFarbe = TFarbe::clWeiss;
    TFarbe FarbeAmZug = TFarbe::clWeiss;
    TFarbe ComputerFarbe = TFarbe::clSchwarz;
    int32_t ZugNummer = 1;   // 1 .. SpielZuegeAnzahl + 1
    TZug StartZug{};         // its moving side is the colour opposite to StartFarbe
    SpielRecord& SpielZuege; // entries 1 .. SpielZuegeAnzahl are valid
    int32_t SpielZuegeAnzahl = 0;
    bool ZugAusgefuehrt = false; // a move was executed since the last published result

    // --- the position editor's setup state (saved in game files) -------------------
    TZug NewNullZug{}; // moving side = NewNullZugFrb
    TFarbe NewNullZugFrb = TFarbe::clSchwarz;
    int32_t PlatzierteWeiss = 0;   // "Platzierte Steine:" white, 0..9
    int32_t PlatzierteSchwarz = 0; // "Platzierte Steine:" black, 0..9

    // --- the tags of an imported PGN game (empty for a game played or loaded here) ------
    PgnHerkunft PgnKopf;

    // --- wiring ---------------------------------------------------------------------
    SpielOptionen Optionen;
    BibliothekAbfrage* Bibliothek = nullptr; // null: the library is never asked
    // The search the computer thinks with, chosen by the owner from its options (the
    // step search, the parallel coordinator or the strong search); null: the engine's own
    // step search. Game control never asks which one it is.
    SuchVerfahren* Verfahren = nullptr;
    // Draws k uniformly from 0 .. anzahl-1; seeded from the clock once. Tests replace it.
    std::function<int(int anzahl)> Zufall;
    // False whenever the position changes; the refresh asks the board to start its input
    // (SpielSeite::EingabeStarten) while it is false and the input is open.
    bool EingabeGestartet = false;

    Engine& engine() { return engine_; }
    SuchVerfahren& Suchverfahren() { return Verfahren ? *Verfahren : engine_; }
    SpielPort& port() { return port_; }

    // The position record of move number n (1 .. SpielZuegeAnzahl + 1).
    const TZug& StellungVon(int n) const;
    // The colour that makes move n.
    TFarbe FarbeVonZug(int n) const;
    // Who enters moves for colour c on the play board: csComputer for ComputerFarbe.
    TSpieler SpielerFuer(TFarbe c) const;

    // --- operations -------------------------------------------------------------------
    // Recomputes the play page and hands it to the port; a call arriving while a refresh
    // runs returns at once.
    void SpielAktualisieren();
    // The play page as the refresh would show it now (FarbeAmZug must be up to date).
    SpielSeite BerechneSpielSeite() const;
    // The computer finds and plays its move: library first, then the search.
    void ComputerDenkt();
    // Plays one of the equally best moves of the engine's ErgebnisStep.
    void ComputerZugSpielen();
    // Records and shows a move made from position VorDemZug (turned over, as the move list
    // it was chosen from held it).
    void ZugAusfuehren(const TZug& VorDemZug, const TZug& Zug, TSpieler Spieler);
    // Tells whether Zug (made by Farbe) ends the game; MitMeldung shows the result.
    bool SpielEnde(const TZug& Zug, TFarbe Farbe, bool MitMeldung);
    // The game-end flags of a move (SpielEnde without a message).
    static bool IstBeendet(const TZug& zug);
    // Starts a new game after "Spiel überschreiben ?" when moves were recorded.
    void NeuesSpiel();
    // The game in memory was replaced (a new game, a loaded or imported game, a set-up
    // position): a result of the old game must not be played into it, and the search
    // forgets what it kept of the old game (the strong search its table). Whoever
    // replaces the game calls it.
    void SpielErsetzt();

    // "Zieh" would be enabled: a result for this position and the computer's colour.
    bool ZiehErlaubt() const;

    // --- button handlers -----------------------------------------------------------------
    void DenkeKlick();                      // "Denke"
    void ZiehKlick();                       // "Zieh"
    void StopKlick();                       // Stop speed button, "Stop" of the library page
    void SeitentauschKlick();               // "Seitentausch"
    void NeuesSpielKlick();                 // "Neues Spiel"
    void SpielerGegenSpielerKlick(bool an); // "Spieler gegen Spieler"
    void DenkModusKlick(int item);          // "Denkzeit / Denktiefe"
    void RemisGroupKlick(int item);         // "Remis nach x Vollzügen (!) ohne Zarke"

    // Scrolls the move list so that the row of the threshold is visible.
    void ZugListeScrollen(int schwelle);

  private:
    void Suchen();
    void SucheEinstellen();
    // The limits of the computer's search from the options ("Denkzeit / Denktiefe", the
    // depth edit, "Vollständige Bewertung des 1. Zuges").
    SuchGrenzen Suchgrenzen() const;
    // Writes Log.zk (SpielOptionen::LogDatei, in the program's folder).
    void LogSpeichern();

    Engine& engine_;
    SpielPort& port_;
    bool aktualisiert_ = false; // re-entry guard of SpielAktualisieren
};

// What the game holds now, as a game file's content.
SpielDateiInhalt SpielInhalt(const Spiel& s);

} // namespace orvane
