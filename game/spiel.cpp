#include "game/spiel.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "core/random_choice.h"
#include "core/topology.h"
#include "core/window_text.h"

namespace orvane {

namespace {

// Seconds of the thinking time by item of the time option (item 0: depth mode).
int DenkSekunden(int item) {
    return item >= 0 && item < int(DenkZeiten.size()) ? DenkZeiten[std::size_t(item)] : 0;
}

// Number of full moves named by a draw after a stretch without a mill. The move that
// reached the limit carries the count of half-moves, so the text names the limit that was
// in force (20, 30 or 50 full moves) even after the option has changed.
int VollzuegeOhneZarke(const TZug& zug) {
    int n = zug.ZugOhneZarke / 2;
    return n > 0 ? n : 20;
}

class Wache {
  public:
    explicit Wache(bool& f) : f_(f) { f_ = true; }
    ~Wache() { f_ = false; }
    Wache(const Wache&) = delete;
    Wache& operator=(const Wache&) = delete;

  private:
    bool& f_;
};

} // namespace

std::string MaximalZuegeText() {
    return UiFormat(UiText("Spiel", "Die Anzahl der maximalen Züge (%1) wurde erreicht"),
                    {std::to_string(kMaxSpielZuege)});
}

Spiel::Spiel(Engine& engine, SpielPort& port)
    : SpielZuege(*spielZuege_), engine_(engine), port_(port) {
    engine_.SpielZuege = &SpielZuege;
    Zufall = SpielZufall(uint32_t(UhrStartwert()));
}

Spiel::~Spiel() {
    if (engine_.SpielZuege == &SpielZuege) engine_.SpielZuege = nullptr;
}

const TZug& Spiel::StellungVon(int n) const {
    if (n > SpielZuegeAnzahl + 1) n = SpielZuegeAnzahl + 1;
    return n <= 1 ? StartZug : SpielZuege[n - 1].Zug;
}

bool Spiel::IstBeendet(const TZug& zug) {
    const TSmartZug& e = zug.SmartZuege[1];
    return e.GewinnDurchZarke || e.GewinnDurchBlock || e.RemisOhneZarke || e.RemisWiederholung;
}

TFarbe Spiel::FarbeVonZug(int n) const {
    return n % 2 != 0 ? StartFarbe : Gegenfarbe(StartFarbe);
}

TSpieler Spiel::SpielerFuer(TFarbe c) const {
    return c == ComputerFarbe ? TSpieler::csComputer : TSpieler::csHuman;
}

bool Spiel::ZiehErlaubt() const {
    return engine_.ErgebnisVorhanden && engine_.MemStep.STZugNummer == ZugNummer &&
           engine_.MemStep.STFarbeZiehend == ComputerFarbe && !ZugAusgefuehrt;
}

// ---------------------------------------------------------------------------------------
// SpielAktualisieren

SpielSeite Spiel::BerechneSpielSeite() const {
    SpielSeite s;
    s.ZugNummer = ZugNummer;
    s.FarbeAmZug = FarbeAmZug;
    const bool weiss = FarbeAmZug == TFarbe::clWeiss;

    // Player panels.
    s.RahmenWeiss = weiss ? RahmenFarbe::Gelb : RahmenFarbe::Silber;
    s.RahmenSchwarz = weiss ? RahmenFarbe::Silber : RahmenFarbe::Gelb;
    s.WeissAmZugSichtbar = weiss;
    s.SchwarzAmZugSichtbar = !weiss;

    // Seating.
    s.RahmenComputer = ComputerFarbe;
    s.RahmenSpieler = Gegenfarbe(ComputerFarbe);
    s.RahmenSp2 = ComputerFarbe;
    s.RahmenSp1 = Gegenfarbe(ComputerFarbe);

    // Player-versus-player mode.
    s.SpVsSp = Optionen.SpVsSp;
    s.InfoPanelTitel = Optionen.SpVsSp ? UiText("Spiel", "Spieler gegen Spieler") : "";
    s.InfoFelderSichtbar = !Optionen.SpVsSp;

    // Buttons.
    if (engine_.SucheLaeuft) {
        s.SeitentauschAktiv = s.ZurueckAktiv = s.NeuesSpielAktiv = s.DenkeAktiv = false;
        s.StopAktiv = true;
        s.ZiehAendern = false;
    } else {
        s.SeitentauschAktiv = s.ZurueckAktiv = s.NeuesSpielAktiv = true;
        s.DenkeAktiv = ComputerFarbe == FarbeAmZug;
        s.StopAktiv = false;
        s.ZiehAendern = true;
        s.ZiehAktiv = ZiehErlaubt();
    }

    // Move list.
    s.ZugListeAuswahlZeile = ZugNummer;

    // Board: the position and the trays.
    s.BrettStellung = StellungVon(ZugNummer);
    s.BrettZiehendFarbe = Gegenfarbe(FarbeAmZug);
    const TBrett& b = s.BrettStellung.BrettNachZug;
    const bool ziehendWeiss = s.BrettZiehendFarbe == TFarbe::clWeiss;
    s.AblageWeiss = 9 - (ziehendWeiss ? b.GesetzteSteineZiehend : b.GesetzteSteineStehend);
    s.AblageSchwarz = 9 - (ziehendWeiss ? b.GesetzteSteineStehend : b.GesetzteSteineZiehend);

    // Board input.
    if (IstBeendet(StellungVon(ZugNummer)) || engine_.SucheLaeuft) {
        s.Eingabe = BrettEingabe::Gesperrt;
        s.EingabeStarten = false;
    } else if (Optionen.SpVsSp || FarbeAmZug != ComputerFarbe) {
        s.Eingabe = BrettEingabe::Offen;
        s.EingabeStarten = !EingabeGestartet;
    } else {
        s.Eingabe = BrettEingabe::Gesperrt;
        s.EingabeStarten = false;
    }

    // Thinking mode.
    if (Optionen.AutoGroupIndex <= 0) {
        s.TiefeEditSichtbar = true;
        s.TiefeLabel = UiText("Spiel", "Denktiefe in Zügen:");
    } else {
        s.TiefeEditSichtbar = false;
        s.TiefeLabel = UiFormat(UiText("Spiel", "Computer Denkzeit: %1 Sek."),
                                {std::to_string(DenkSekunden(Optionen.AutoGroupIndex))});
    }
    return s;
}

void Spiel::SpielAktualisieren() {
    if (aktualisiert_) return;
    Wache wache(aktualisiert_);
    FarbeAmZug = FarbeVonZug(ZugNummer);
    SpielSeite seite = BerechneSpielSeite();
    if (seite.EingabeStarten) EingabeGestartet = true;
    port_.SpielSeiteZeigen(seite);
}

// ---------------------------------------------------------------------------------------
// End of the game

bool Spiel::SpielEnde(const TZug& Zug, TFarbe Farbe, bool MitMeldung) {
    const TSmartZug& e = Zug.SmartZuege[1];
    const bool schwarz = Farbe == TFarbe::clSchwarz;
    if (e.GewinnDurchZarke) {
        if (MitMeldung)
            port_.Info(schwarz ? UiText("Spiel", "Schwarz gewinnt durch Zarke.")
                               : UiText("Spiel", "Weiß gewinnt durch Zarke."));
        return true;
    }
    if (e.GewinnDurchBlock) {
        if (MitMeldung)
            port_.Info(schwarz ? UiText("Spiel", "Schwarz gewinnt durch Blockade.")
                               : UiText("Spiel", "Weiß gewinnt durch Blockade."));
        return true;
    }
    if (e.RemisOhneZarke) {
        if (MitMeldung)
            port_.Info(UiFormat(UiText("Spiel", "Remis durch %1. Zug ohne Zarke."),
                                {std::to_string(VollzuegeOhneZarke(Zug))}));
        return true;
    }
    if (e.RemisWiederholung) {
        if (MitMeldung) port_.Info(UiText("Spiel", "Remis durch dritte Zugwiederholung."));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// The computer's move

void Spiel::ComputerDenkt() {
    // 1. The record is full.
    if (ZugNummer > kMaxSpielZuege) {
        port_.Info(MaximalZuegeText());
        return;
    }
    // 2. A game that is over only repeats its result.
    const TZug& position = StellungVon(ZugNummer);
    TFarbe gezogen = ZugNummer == 1 ? Gegenfarbe(StartFarbe) : FarbeVonZug(ZugNummer - 1);
    if (SpielEnde(position, gezogen, true)) return;
    // 3. Moving inside the record discards its rest.
    if (ZugNummer <= SpielZuegeAnzahl && !port_.Frage(UiText("Spiel", "Zug überschreiben ?")))
        return;

    // 4. The library answers without a search.
    bool treffer = false;
    if (Optionen.BibliothekVerwenden && Bibliothek != nullptr) {
        try {
            treffer = Bibliothek->GenMemStep(engine_.MemStep, position);
        } catch (const std::exception& e) {
            port_.Info(e.what());
            SpielAktualisieren();
            return;
        }
    }
    if (treffer) {
        engine_.SortRoutine(engine_.MemStep);
        engine_.Ergebnis.MemStepUebernehmen(engine_.MemStep.STStepMax);
        engine_.GenZuegeZaehler = 0;
        if (engine_.ArbeiterZaehlerNullen) engine_.ArbeiterZaehlerNullen();
        engine_.Anzeige->TabelleAusblenden();
        engine_.Steps[1] = engine_.MemStep;
        engine_.Anzeige->TabelleEinrichten();
        engine_.DenkStart = std::chrono::steady_clock::now();
        engine_.Anzeige->ZeigeFortschritt();
        ComputerZugSpielen();
        return;
    }
    // 5. Otherwise the search.
    Suchen();
}

void Spiel::SucheEinstellen() {
    engine_.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(Optionen.RemisGroupIndex);
}

SuchGrenzen Spiel::Suchgrenzen() const {
    SuchGrenzen g;
    g.Tiefe = Optionen.Denktiefe;
    // "Denkzeit / Denktiefe": a time item thinks for its seconds (or for the exact time a
    // match sets), the depth item by the depth edit.
    if (Optionen.AutoGroupAktiv && Optionen.AutoGroupIndex > 0)
        g.DenkzeitMs = Optionen.DenkzeitMs > 0
                           ? Optionen.DenkzeitMs
                           : 1000LL * DenkZeiten[std::size_t(std::min(Optionen.AutoGroupIndex,
                                                                      int(DenkZeiten.size()) - 1))];
    g.AlleZuege = engine_.Einstellungen.CBVoll;
    return g;
}

void Spiel::Suchen() {
    engine_.SucheLaeuft = true;
    engine_.SofortZiehen = false;
    engine_.Abbruch = false;
    ZugAusgefuehrt = false;
    SpielAktualisieren();
    engine_.Anzeige->TabelleAusblenden();
    port_.BibliothekKnoepfe(false);
    SucheEinstellen();

    SuchAuftrag auftrag;
    auftrag.Grenzen = Suchgrenzen();
    auftrag.Zug = StellungVon(ZugNummer);
    auftrag.ZugNummer = ZugNummer;
    auftrag.Farbe = FarbeAmZug;
    bool fehler = false;
    try {
        Suchverfahren().Suche(auftrag);
    } catch (const std::exception& e) {
        // The search ended with an error: nothing is played; its state is reset here
        // because the search did not reach its own end.
        engine_.SucheLaeuft = false;
        engine_.Anzeige->SeitenVerbergen(false);
        port_.Info(e.what());
        fehler = true;
    }
    port_.BibliothekKnoepfe(true);

    if (fehler) {
        SpielAktualisieren();
    } else if (engine_.KeineZuege) {
        port_.Info(
            FarbeAmZug == TFarbe::clSchwarz
                ? UiText("Spiel", "Für Schwarz sind keine Züge verfügbar. Weiß blockiert Schwarz.")
                : UiText("Spiel", "Für Weiß sind keine Züge verfügbar. Schwarz blockiert Weiß."));
        SpielAktualisieren();
    } else if (engine_.Abbruch) {
        // Nothing is played; "Zieh" may still play the best move found so far.
        ZugAusgefuehrt = false;
        engine_.Abbruch = false;
        SpielAktualisieren();
    } else if (engine_.ErgebnisVorhanden) {
        ComputerZugSpielen();
    } else {
        SpielAktualisieren();
    }
}

void Spiel::ComputerZugSpielen() {
    const TStep& e = engine_.ErgebnisStep;
    // A result without moves has nothing to play (it would record an empty move).
    if (e.ZuegeAnzahl <= 0) {
        SpielAktualisieren();
        return;
    }
    int n = Engine::AnzahlBesteZuege(e);
    if (n > e.ZuegeAnzahl) n = e.ZuegeAnzahl;
    int k = n > 0 ? Zufall(n) : 0;
    if (k < 0 || k >= std::max(n, 1)) k = 0;
    const TZug vorDemZug = e.VorDemZug;
    const TZug zug = e.Zuege[1 + k];
    ZugAusfuehren(vorDemZug, zug, TSpieler::csComputer);
}

// ---------------------------------------------------------------------------------------
// Executing a move

void Spiel::ZugAusfuehren(const TZug& VorDemZug, const TZug& Zug, TSpieler Spieler) {
    // The record holds 200 moves; a move at number 201 is refused.
    if (ZugNummer > kMaxSpielZuege) {
        port_.Info(MaximalZuegeText() + UiText("Spiel", ". Der Zug wurde nicht ausgeführt."));
        EingabeGestartet = false;
        SpielAktualisieren();
        return;
    }
    // 1. Confirmation when the move overwrites the rest of the record.
    if (ZugNummer <= SpielZuegeAnzahl && (Optionen.SpVsSp || Spieler == TSpieler::csHuman) &&
        !port_.Frage(UiText("Spiel", "Zug überschreiben ?")))
        return;
    // 2. Record the move; later entries are discarded.
    SpielZuegeAnzahl = ZugNummer;
    TSpielZug& eintrag = SpielZuege[ZugNummer];
    eintrag = TSpielZug{ZugNummer, FarbeAmZug, Spieler, VorDemZug, Zug};
    const TFarbe farbe = eintrag.Farbe;
    // 3. The position after it becomes current.
    ZugAusgefuehrt = true;
    ++ZugNummer;
    // 4. The move list gets its row and shows it.
    port_.ZugListeZeilen(SpielZuegeAnzahl + 2);
    ZugListeScrollen(ZugNummer + 1);
    // 5. The play page and the board follow; the board starts its input anew.
    EingabeGestartet = false;
    SpielAktualisieren();
    // 6. The signal after a computer move.
    if (Optionen.Tonsignal && Spieler == TSpieler::csComputer && !Optionen.SpVsSp) port_.Piep();
    // 7. The end of the game is announced.
    SpielEnde(Zug, farbe, true);
    // 8. Log.zk after every move when asked for.
    if (Optionen.LogZk) LogSpeichern();
    // 9. Between two persons nobody replies.
    if (Optionen.SpVsSp) return;
    // 10. The computer replies to a person's move when it plays automatically.
    if (Optionen.AutomatischeZugziehung && Spieler == TSpieler::csHuman &&
        !SpielEnde(Zug, farbe, false)) {
        ComputerDenkt();
        if (Optionen.LogZk) LogSpeichern();
    }
}

void Spiel::ZugListeScrollen(int schwelle) {
    port_.ZugListeObersteZeileSetzen(ObersteZeileFuer(schwelle, port_.ZugListeSichtbareZeilen()));
}

// ---------------------------------------------------------------------------------------
// New game and buttons

void Spiel::NeuesSpiel() {
    if (engine_.SucheLaeuft) return;
    if (SpielZuegeAnzahl > 0 && !port_.Frage(UiText("Spiel", "Spiel überschreiben ?"))) return;
    StartFarbe = TFarbe::clWeiss;
    FarbeAmZug = TFarbe::clWeiss;
    ComputerFarbe = TFarbe::clSchwarz;
    SpielZuegeAnzahl = 0;
    ZugNummer = 1;
    StartZug = TZug{};
    PgnKopf = {};
    SpielErsetzt();
    port_.ZugListeZeilen(2);
    EingabeGestartet = false;
    SpielAktualisieren();
    engine_.Anzeige->ZeigeTiefe(false, 0, 0);
    engine_.Anzeige->TabelleAusblenden();
}

void Spiel::SpielErsetzt() {
    engine_.Ergebnis.Verwerfen();
    Suchverfahren().NeuesSpiel();
}

void Spiel::DenkeKlick() {
    if (engine_.SucheLaeuft || ComputerFarbe != FarbeAmZug) return; // the button is disabled
    ComputerDenkt();
}

void Spiel::ZiehKlick() {
    if (engine_.SucheLaeuft) {
        engine_.SofortZiehen = true;
    } else if (ZiehErlaubt()) { // the button is enabled exactly then
        ComputerZugSpielen();
    }
}

void Spiel::StopKlick() {
    engine_.Abbruch = true;
}

void Spiel::SeitentauschKlick() {
    if (engine_.SucheLaeuft) return; // the button is disabled
    ComputerFarbe = Gegenfarbe(ComputerFarbe);
    EingabeGestartet = false;
    SpielAktualisieren();
}

void Spiel::NeuesSpielKlick() {
    NeuesSpiel();
}

void Spiel::SpielerGegenSpielerKlick(bool an) {
    Optionen.SpVsSp = an;
    SpielAktualisieren();
    port_.SpielSeiteAktivieren();
}

void Spiel::DenkModusKlick(int item) {
    Optionen.AutoGroupIndex = item;
    SpielAktualisieren();
}

void Spiel::RemisGroupKlick(int item) {
    Optionen.RemisGroupIndex = item;
    engine_.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(item);
}

void Spiel::LogSpeichern() {
    SpielDateiSchreiben(SpielInhalt(*this), Optionen.LogDatei, port_);
}

SpielDateiInhalt SpielInhalt(const Spiel& s) {
    SpielDateiInhalt i;
    i.StartZug = s.StartZug;
    i.StartFarbe = s.StartFarbe;
    i.ComputerFarbe = s.ComputerFarbe;
    for (int k = 1; k <= s.SpielZuegeAnzahl && k <= kMaxSpielZuege; ++k)
        i.Eintraege.push_back(s.SpielZuege[k]);
    i.NewNullZug = s.NewNullZug;
    i.NewNullZugFrb = s.NewNullZugFrb;
    i.PlatzierteWeiss = s.PlatzierteWeiss;
    i.PlatzierteSchwarz = s.PlatzierteSchwarz;
    return i;
}

} // namespace orvane
