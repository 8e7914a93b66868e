#include "game/move_list.h"

#include <algorithm>

#include "core/topology.h"
#include "core/window_text.h"
#include "game/pgn_game.h"

namespace orvane {

namespace {

// Background and text colour of a row of colour c.
void FarbenVon(TFarbe c, ZugZelle& z) {
    if (c == TFarbe::clSchwarz) {
        z.Hintergrund = ZellFarbe::Schwarz;
        z.Schrift = ZellFarbe::Weiss;
    } else {
        z.Hintergrund = ZellFarbe::Creme;
        z.Schrift = ZellFarbe::Schwarz;
    }
}

ZugZelle StatusZelle(const Spiel& s, int b) {
    ZugZelle z;
    z.Hintergrund = ZellFarbe::Weiss;
    z.Schrift = ZellFarbe::Schwarz;
    z.Tahoma = true;
    // c is the side that would make move b, i.e. the side to move after the last move:
    // after a winning mill it is the loser.
    const TFarbe c = s.FarbeVonZug(b);
    const TZug& letzter = b - 1 < 1 ? s.StartZug : s.SpielZuege[b - 1].Zug;
    const TSmartZug& e = letzter.SmartZuege[1];
    const bool schwarz = c == TFarbe::clSchwarz;
    if (e.GewinnDurchZarke) {
        z.Text =
            schwarz ? UiText("Zugliste", "Weiß gewinnt") : UiText("Zugliste", "Schwarz gewinnt");
    } else if (e.GewinnDurchBlock) {
        z.Text =
            schwarz ? UiText("Zugliste", "Schwarz geblockt") : UiText("Zugliste", "Weiß geblockt");
    } else if (e.RemisOhneZarke) {
        // The move that reached the limit carries the count of half-moves without a mill.
        int voll = letzter.ZugOhneZarke / 2;
        z.Text = UiFormat(UiText("Zugliste", "%1. Zug ohne Zarke"),
                          {std::to_string(voll > 0 ? voll : 20)});
    } else if (e.RemisWiederholung) {
        z.Text = UiText("Zugliste", "3. Zugwiederholung");
    } else if (const std::string e = ErklaertesErgebnis(s); !e.empty()) {
        // An imported game given up or agreed drawn: the result its text declares.
        z.Text = UiFormat(UiText("Zugliste", "Ergebnis: %1"), {e});
    } else {
        z.Text = UiText("Zugliste", "Nächster Zug");
    }
    return z;
}

} // namespace

int ZugListeZeilenAnzahl(const Spiel& s) {
    return s.SpielZuegeAnzahl + 2;
}

ZugZelle ZeichneZugZelle(const Spiel& s, int spalte, int zeile) {
    ZugZelle z;
    const int letzte = ZugListeZeilenAnzahl(s) - 1;
    if (zeile <= 0) {
        z.Schrift = ZellFarbe::Schwarz;
        if (spalte == 0) {
            z.Hintergrund = ZellFarbe::Silber;
            z.Text = "0";
        } else {
            z.Hintergrund = s.ZugNummer == 1 ? ZellFarbe::Gelb : ZellFarbe::Silber;
            z.Text = UiText("Zugliste", "Start");
        }
        return z;
    }
    if (zeile >= letzte) {
        if (spalte == 0) {
            z.Hintergrund = ZellFarbe::Weiss;
            return z;
        }
        return StatusZelle(s, letzte);
    }

    const int b = zeile;
    const TSpielZug& e = s.SpielZuege[b];
    const TFarbe c = s.FarbeVonZug(b);
    if (spalte == 0) {
        if (e.Spieler == TSpieler::csComputer &&
            e.Zug.Wertung.ZugResGesamt == TZugResZiehend::rsWIN && !s.Optionen.SpVsSp) {
            // The computer announces its forced win and its length.
            z.Hintergrund = ZellFarbe::Rot;
            z.Schrift = ZellFarbe::Weiss;
            z.Text = std::to_string(b);
            z.Text += " | ";
            z.Text += std::to_string(int64_t(e.Zug.Wertung.ResultInXZuegen) + 1);
        } else {
            FarbenVon(c, z);
            z.Text = std::to_string(b);
        }
        return z;
    }

    z.Tahoma = true;
    if (b + 1 == s.ZugNummer) {
        z.Hintergrund = ZellFarbe::Gelb;
        z.Schrift = ZellFarbe::Schwarz;
    } else {
        FarbenVon(c, z);
    }
    const bool mensch = e.Spieler == TSpieler::csHuman;
    if (s.Optionen.SpVsSp)
        z.Text = mensch ? UiText("Zugliste", "S1: ") : UiText("Zugliste", "S2: ");
    else
        z.Text = mensch ? UiText("Zugliste", "S: ") : UiText("Zugliste", "C: ");
    z.Text += ZugText(e.Zug.VonPosition, e.Zug.NachPosition, e.Zug.EntfStein, e.Zug.EntfStein != 0);
    return z;
}

void GeheZuZug(Spiel& s, int zeile) {
    // Never under a running search.
    if (s.engine().SucheLaeuft) return;
    // The board starts its input anew for the chosen position.
    s.EingabeGestartet = false;
    // The row's position becomes current, with its colour to move.
    s.ZugNummer = std::clamp(zeile + 1, 1, s.SpielZuegeAnzahl + 1);
    s.FarbeAmZug = s.FarbeVonZug(s.ZugNummer);
    // Who played from here decides who is the computer: the side that moved at this
    // position was the computer exactly when its entry says so.
    if (s.ZugNummer <= s.SpielZuegeAnzahl) {
        s.ComputerFarbe = s.SpielZuege[s.ZugNummer].Spieler == TSpieler::csHuman
                              ? Gegenfarbe(s.FarbeAmZug)
                              : s.FarbeAmZug;
    } else if (s.ZugNummer > 1) {
        s.ComputerFarbe = s.SpielZuege[s.SpielZuegeAnzahl].Spieler == TSpieler::csHuman
                              ? s.FarbeAmZug
                              : Gegenfarbe(s.FarbeAmZug);
    }
    s.SpielAktualisieren();
}

void ZugZurueck(Spiel& s) {
    // The button is disabled while a search runs.
    if (s.engine().SucheLaeuft) return;
    const int n = std::max(s.ZugNummer - 2, 0);
    s.SpielZuegeAnzahl = n;
    s.port().ZugListeZeilen(n + 2);
    GeheZuZug(s, n);
}

void EinZugZurueckZeigen(Spiel& s) {
    if (s.ZugNummer > 1) GeheZuZug(s, s.ZugNummer - 2);
    if (s.ZugNummer - 1 < s.port().ZugListeObersteZeile())
        s.port().ZugListeObersteZeileSetzen(s.ZugNummer - 1);
}

void EinZugVorZeigen(Spiel& s) {
    if (s.ZugNummer < s.SpielZuegeAnzahl + 1) GeheZuZug(s, s.ZugNummer);
    s.ZugListeScrollen(s.ZugNummer);
}

void AnfangZeigen(Spiel& s) {
    GeheZuZug(s, 0);
    s.port().ZugListeObersteZeileSetzen(0);
}

void EndeZeigen(Spiel& s) {
    GeheZuZug(s, s.SpielZuegeAnzahl);
    s.ZugListeScrollen(s.ZugNummer);
}

} // namespace orvane
