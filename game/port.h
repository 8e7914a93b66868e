// The window port of game control: everything game control shows, asks or changes on
// the window goes through this interface, so that game logic never includes a widget
// header. The window implements it with Qt, orvane-cli and the tests with plain code
// (see game/recording_port.h).
#pragma once

#include <string>
#include <string_view>

#include "core/types.h"

namespace orvane {

// Colour of a player's frame panel: yellow for the side to move, silver otherwise.
enum class RahmenFarbe : uint8_t { Silber, Gelb };

// Input state of the play board decided by the refresh.
enum class BrettEingabe : uint8_t {
    Gesperrt, // blocked; any move being entered is discarded
    Offen,    // a person enters the move of the side to move
};

// The play page as one refresh computes it. The window applies it field by field.
struct SpielSeite {
    int ZugNummer = 1;
    TFarbe FarbeAmZug = TFarbe::clWeiss;

    // Player panels: frame colours and the labels "Weiß am Zug" / "Schwarz am Zug".
    RahmenFarbe RahmenWeiss = RahmenFarbe::Gelb;     // PanelWBlink
    RahmenFarbe RahmenSchwarz = RahmenFarbe::Silber; // PanelSBlink
    bool WeissAmZugSichtbar = true;
    bool SchwarzAmZugSichtbar = false;

    // Seating: the frame (by colour) each panel sits in.
    TFarbe RahmenComputer = TFarbe::clSchwarz; // PanelComp ("Denke", "Zieh", Stop, clock)
    TFarbe RahmenSpieler = TFarbe::clWeiss;    // PanelSpieler
    TFarbe RahmenSp2 = TFarbe::clSchwarz;      // player-versus-player panel of ComputerFarbe
    TFarbe RahmenSp1 = TFarbe::clWeiss;

    // Player-versus-player mode shows PanelSp1/PanelSp2 and hides PanelSpieler, PanelComp
    // and the depth and progress fields of the information panel.
    bool SpVsSp = false;
    std::string InfoPanelTitel; // "Spieler gegen Spieler" or empty
    bool InfoFelderSichtbar = true;

    // Buttons. ZiehAendern false means "Zieh" keeps its present state (while a search
    // runs the search enables it itself once it has a first result).
    bool SeitentauschAktiv = true;
    bool ZurueckAktiv = true; // "1 Zug zurück"
    bool NeuesSpielAktiv = true;
    bool DenkeAktiv = false;
    bool StopAktiv = false;
    bool ZiehAendern = true;
    bool ZiehAktiv = false;

    // Move list: the cell (column 1, this row) is selected and the list repainted.
    int ZugListeAuswahlZeile = 1;

    // Play board: the position record of ZugNummer, its moving side drawn in the colour
    // BrettZiehendFarbe (the opposite of FarbeAmZug), and the stones left in each tray.
    TZug BrettStellung{};
    TFarbe BrettZiehendFarbe = TFarbe::clSchwarz;
    int AblageWeiss = 9;
    int AblageSchwarz = 9;

    // Board input. EingabeStarten asks the board to start the input for this position
    // (list the legal moves); it is set once per position while the input is open.
    BrettEingabe Eingabe = BrettEingabe::Offen;
    bool EingabeStarten = true;

    // Thinking mode: the depth spin edit is shown with item 0 of the time option (and only
    // while InfoFelderSichtbar); the label beside it.
    bool TiefeEditSichtbar = false;
    std::string TiefeLabel;
};

class SpielPort {
  public:
    virtual ~SpielPort() = default;
    // Information box with an OK button.
    virtual void Info(std::string_view text) = 0;
    // A failure (a file that cannot be read or written, a game that is refused): a box
    // with the warning icon and an OK button. Ports without icons show it as Info.
    virtual void Fehler(std::string_view text) { Info(text); }
    // Warning box with Yes and No; answers true for Yes.
    virtual bool Frage(std::string_view text) = 0;
    // The system's default beep.
    virtual void Piep() = 0;
    // Applies a refreshed play page: panels, buttons, labels, the move list's selection
    // and repaint, the board's position, trays and input state, and redraws the board.
    // When seite.EingabeStarten is set the board starts its input for the position.
    virtual void SpielSeiteZeigen(const SpielSeite& seite) = 0;
    // Move list: number of rows; fully visible rows; top row (read and set; the grid
    // keeps a top row it cannot show within its rows).
    virtual void ZugListeZeilen(int anzahl) = 0;
    virtual int ZugListeSichtbareZeilen() const = 0;
    virtual int ZugListeObersteZeile() const = 0;
    virtual void ZugListeObersteZeileSetzen(int zeile) = 0;
    // Makes the play page the active page.
    virtual void SpielSeiteAktivieren() = 0;
    // Called with false when a computer search begins and with true when it has ended:
    // the window is busy with the search meanwhile, so "Erstellen = Stellungen
    // kalkulieren", "Stop" and the other buttons of the library page are disabled.
    virtual void BibliothekKnoepfe(bool aktiv) = 0;
    // Refreshes the position editor's display after its state was replaced by a load.
    virtual void StellungAnzeigen() = 0;
};

} // namespace orvane
