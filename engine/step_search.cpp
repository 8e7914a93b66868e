// The single-thread step search: iterative deepening over an explicit ply stack.
//
// A search deepens from depth 1 (or starts at the requested depth) to at most 16 plies.
// Each iteration is a loop over a small state machine instead of recursion: taStepInc
// enters the next ply and turns the position over, taGenZuege lists its moves,
// taNextMove walks them in search order, taBewertung backs the best reply up onto the
// parent move. Ply 1 is cleared once per search and regenerated at every iteration; the
// previous iteration survives only in the published copies MemStep and ErgebnisStep.
//
// StepRoutine orders moves (Sortiere) and cuts off one level deep (Testung).
// StepRoutineKomplett is full width: no ordering, no cut-off, every move backed up; it
// lists legal moves (OhneTestung) and builds the parallel work tree (BaueListe).
//
// Every 10000 state steps the search lets the owner run (Pumpe): the stop and play-now
// requests arrive only then, and the thinking time is tested only then and only once an
// iteration has been published, so the first iteration always completes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/position.h"
#include "engine/engine.h"

namespace orvane {

using Clock = std::chrono::steady_clock;
using R = TZugResZiehend;

struct Engine::SuchLauf {
    bool komplett = false;
    int Tiefe = 0;
    int ZugNummer = 0;
    TFarbe Farbe = TFarbe::clWeiss;
    bool Stumm = false;
    bool Zeitvorgabe = false;
    bool VolleTiefe = false;
    bool OhneTestung = false; // full width only
    bool BaueListe = false;   // full width only
    int* ListenTiefe = nullptr;
    bool* ListeFertig = nullptr;

    int d = 0; // depth of the current iteration
    int C = 0; // current ply
    TStepAufgabe aufgabe = TStepAufgabe::taStepInc;
    int Hinweis = 0; // index of a move known to decide its ply, 0 for none
    THintRes HinweisArt = THintRes::hrNone;
    Clock::time_point frist{};
    int schritte = 0;
};

bool Engine::IstVirtuell(const TZug& Zug, int k, int& VirtuellAb) const {
    VirtuellAb = 0;
    if (!Einstellungen.CBVirtuell) return false;
    const int n = Zug.BrettNachZug.GesetzteSteineZiehend + Zug.BrettNachZug.GesetzteSteineStehend;
    if (n >= 18 || n < 0) return false;
    VirtuellAb = Einstellungen.CBVirtuellZugAb ? Einstellungen.VirtuellSE : VirtuellAbTabelle[n];
    if (VirtuellAb <= 1 || n + VirtuellAb > 18) {
        VirtuellAb = 0;
        return false;
    }
    return k >= VirtuellAb;
}

void Engine::StepRoutine(int Tiefe, const TZug& Zug, int ZugNummer, TFarbe Farbe, bool Stumm,
                         bool Zeitvorgabe, bool VolleTiefe) {
    SuchLauf s;
    s.Tiefe = Tiefe;
    s.ZugNummer = ZugNummer;
    s.Farbe = Farbe;
    s.Stumm = Stumm;
    s.Zeitvorgabe = Zeitvorgabe;
    s.VolleTiefe = VolleTiefe;
    startZug_ = Zug; // before anything is written: Zug may lie in the ply stack
    SucheStarten(s);
}

void Engine::StepRoutineKomplett(int Tiefe, const TZug& Zug, int ZugNummer, TFarbe Farbe,
                                 bool OhneTestung, bool Stumm, bool Zeitvorgabe, bool BaueListe,
                                 int& ListenTiefe, bool VolleTiefe, bool& ListeFertig) {
    if (BaueListe && !Liste) throw std::logic_error("StepRoutineKomplett: keine Arbeitsliste");
    SuchLauf s;
    s.komplett = true;
    s.Tiefe = Tiefe;
    s.ZugNummer = ZugNummer;
    s.Farbe = Farbe;
    s.Stumm = Stumm;
    s.Zeitvorgabe = Zeitvorgabe;
    s.VolleTiefe = VolleTiefe;
    s.OhneTestung = OhneTestung;
    s.BaueListe = BaueListe;
    s.ListenTiefe = &ListenTiefe;
    s.ListeFertig = &ListeFertig;
    ListeFertig = false;
    startZug_ = Zug;
    SucheStarten(s);
}

// Start, iterations and end of both routines.
void Engine::SucheStarten(SuchLauf& s) {
    SucheBeginnen(s.Stumm, /*denkUhr=*/true);
    // A depth below 1 is treated as 1: every search completes at least one iteration.
    s.Tiefe = std::clamp(s.Tiefe, 1, kMaxSteps);
    if (s.Zeitvorgabe) s.Tiefe = kMaxSteps;
    s.frist = DenkStart + budget_.Dauer;

    std::memset(static_cast<void*>(&Steps[1]), 0, sizeof(TStep));
    for (int k = 1; k <= kMaxSteps; ++k)
        Steps[k].Virtuell = IstVirtuell(startZug_, k, Steps[k].VirtuellAb);

    try {
        IterationenLaufen(s);
    } catch (...) {
        SucheLaeuft = false;
        if (!s.Stumm) {
            Anzeige->DenkTimerStoppen();
            Anzeige->SeitenVerbergen(false);
        }
        throw;
    }
    SucheBeenden(s);
}

void Engine::IterationenLaufen(SuchLauf& s) {
    const int erste = s.VolleTiefe ? s.Tiefe : 1;
    for (int d = erste; d <= s.Tiefe; ++d) {
        // Step 1: a fresh iteration of depth d.
        s.d = d;
        if (s.BaueListe) Liste->ListeLeeren();
        Steps[1].STStepMax = d;
        Steps[1].STDenkTiefe = s.Tiefe;
        s.C = 0;
        s.aufgabe = TStepAufgabe::taStepInc;
        s.Hinweis = 0;
        s.HinweisArt = THintRes::hrNone;
        s.schritte = 0;

        // Step 2: run the state machine until the iteration ends or a request arrives.
        while (!Abbruch && !SofortZiehen) {
            if (++s.schritte == 10000 && !TaktPruefen(s)) break;
            if (!Schritt(s)) break;
        }

        // Step 3: an interrupted iteration, or no move at the root.
        if (KeineZuege || Abbruch || SofortZiehen) return;

        // Step 4: publish the completed iteration.
        bool ende = false;
        if (!s.Stumm && !(s.komplett && s.OhneTestung)) {
            MemStep = Steps[1];
            SortRoutine(MemStep);
            Ergebnis.MemStepUebernehmen(MemStep.STStepMax);
            if (!s.VolleTiefe) Anzeige->ZiehFreigeben();
            Anzeige->ZeigeFortschritt();
            Anzeige->ZeigeTiefe(true, s.Tiefe, d);
            // A forced result needs no deeper iteration.
            const R art = ErgebnisStep.Zuege[1].Wertung.ZugResGesamt;
            if (!alleZuege_ && (art == R::rsWIN || art == R::rsLOSS)) ende = true;
        }
        // Listing the start position: with no stone on the board the replies add nothing
        // to the legality of a placement, so the listing stops after depth 1.
        if (s.komplett && s.OhneTestung && Steps[1].VorDemZug.BrettNachZug.AlleSteine == 0)
            ende = true;
        if (s.BaueListe) {
            *s.ListenTiefe = d;
            const int offen = Liste->OffeneZellen(d);
            if (offen >= 128) ende = true;
            if (offen == 0) {
                *s.ListeFertig = true;
                ende = true;
            }
        }
        if (ende) return;
    }
}

// Every 10000 state steps: progress, the thinking time, and the owner's turn.
bool Engine::TaktPruefen(SuchLauf& s) {
    Anzeige->FortschrittsPunkt();
    const auto jetzt = Clock::now();
    if (s.Zeitvorgabe && jetzt > s.frist && ErgebnisVorhanden) {
        SofortZiehen = true;
        return false;
    }
    if (budget_.Knoten > 0 && GenZuegeZaehler >= budget_.Knoten && ErgebnisVorhanden) {
        SofortZiehen = true;
        return false;
    }
    if (s.Zeitvorgabe) {
        const auto rest = std::chrono::duration_cast<std::chrono::seconds>(s.frist - jetzt);
        Anzeige->ZeigeRestzeit(int(std::abs(rest.count())));
    }
    if (!s.Stumm) Anzeige->ZeigeTiefe(true, s.Tiefe, s.d);
    if (Pumpe) Pumpe();
    s.schritte = 0;
    return true;
}

void Engine::SucheBeenden(SuchLauf& s) {
    // An interrupted iteration is merged with the last complete one before it is shown.
    if (ErgebnisVorhanden && (SofortZiehen || (Abbruch && !s.Stumm)))
        UnterbrocheneIterationUebernehmen();
    SucheAbschliessen(s.Stumm, s.Zeitvorgabe, s.Tiefe, s.d, /*pumpen=*/true);
}

bool Engine::Schritt(SuchLauf& s) {
    switch (s.aufgabe) {
    case TStepAufgabe::taStepInc:
        StepInc(s);
        return true;
    case TStepAufgabe::taGenZuege:
        return GenZuege(s);
    case TStepAufgabe::taNextMove:
        return s.komplett ? NextMoveKomplett(s) : NextMove(s);
    case TStepAufgabe::taBewertung:
        return s.komplett ? BewertungKomplett(s) : Bewertung(s);
    }
    return false;
}

// taStepInc: enter the next deeper ply and set it up from the move being searched above.
void Engine::StepInc(SuchLauf& s) {
    ++s.C;
    if (s.C > s.d) {
        reporter.Melde("Fehler in StepRoutine. Step > StepMax");
        if (s.C > kMaxSteps) throw SuchFehler("Fehler in StepRoutine. Step > StepMax");
    }
    const int C = s.C;
    TStep& P = Steps[C];
    P.STStepNumber = C;
    if (C == 1) {
        P.STZugNummer = s.ZugNummer;
        P.STFarbeZiehend = s.Farbe;
        P.STSpieler = TSpieler::csComputer;
        P.VorDemZug = startZug_;
    } else {
        const TStep& O = Steps[C - 1];
        P.STZugNummer = O.STZugNummer + 1;
        P.STFarbeZiehend = Gegenfarbe(O.STFarbeZiehend);
        P.STSpieler = Gegenspieler(O.STSpieler);
        P.VorDemZug = O.Zuege[O.ZZ[O.ZugZeiger]];
    }
    // The phases change sides with the other twins before the phase rule runs, so a side
    // left with fewer than 3 stones keeps its own phase.
    UmdrehenMitPruefung(P.VorDemZug.BrettNachZug, reporter);
    P.KillStones = 0;
    P.ZuegeAnzahl = 0;
    P.ZugZeiger = 0;
    P.BesterZug = 0;
    s.aufgabe = TStepAufgabe::taGenZuege;
}

// taGenZuege: list the moves of ply C.
bool Engine::GenZuege(SuchLauf& s) {
    const int C = s.C;
    const int d = s.d;
    TStep& P = Steps[C];
    bool Abbrechen = false;
    const bool gewinn = GenMoves(C, d, C == d, C == 1, s.BaueListe, s.OhneTestung, Abbrechen);
    if (gewinn) {
        // A winning mill ended the generation; it is the last move of the list.
        if (C == 1 && !s.Stumm) Anzeige->TabelleEinrichten();
        s.Hinweis = P.ZuegeAnzahl;
        s.HinweisArt = THintRes::hrZarke;
        s.aufgabe = TStepAufgabe::taBewertung;
        return true;
    }
    s.Hinweis = 0;
    if (Abbrechen) { // the parent move was refuted while the deepest ply was generated
        --s.C;
        s.aufgabe = TStepAufgabe::taNextMove;
        return true;
    }
    if (!s.komplett) {
        if (C == 1 && !s.Stumm) Anzeige->TabelleEinrichten();
        if (C < d) Sortiere(C, d);
    } else if (C == 1 && P.ZuegeAnzahl > 0 && !s.OhneTestung && !s.Stumm) {
        Anzeige->TabelleEinrichten();
    }
    if (P.ZuegeAnzahl > 0 || P.Virtuell) {
        s.aufgabe = (s.komplett && C == d) ? TStepAufgabe::taBewertung : TStepAufgabe::taNextMove;
        return true;
    }
    // The side to move is blocked.
    if (C == 1) {
        Ergebnis.KeinZug();
        return false;
    }
    --s.C;
    TZug& M = AktuellerZug(s.C);
    M.Wertung.ZugResGesamt = R::rsWIN;
    M.Wertung.ResultInXZuegen = 0;
    M.BEWERTET = true;
    s.Hinweis = Steps[s.C].ZZ[Steps[s.C].ZugZeiger];
    s.HinweisArt = THintRes::hrBlock;
    s.aufgabe = TStepAufgabe::taBewertung;
    return true;
}

// taNextMove of the ordered search: the next move of ply C, or ply C is finished.
bool Engine::NextMove(SuchLauf& s) {
    const int d = s.d;
    const bool voll = alleZuege_;
    TStep& P = Steps[s.C];
    if (P.ZugZeiger < P.ZuegeAnzahl) {
        ++P.ZugZeiger;
        const R art = AktuellerZug(s.C).Wertung.ZugResGesamt;
        if (art != R::rsWDH && art != R::rsWIN && s.C < d)
            s.aufgabe = TStepAufgabe::taStepInc;
        else if (Testung(s.C, d, false, voll)) // a final move, or the deepest ply
            --s.C;
        return true;
    }
    if (s.C == 1) return false; // the iteration is complete
    if (Steps[s.C - 1].ZugZeiger == 1 || (s.C == 2 && voll)) {
        s.aufgabe = TStepAufgabe::taBewertung;
        return true;
    }
    // The parent move survived every reply, so it is the new best move of its ply.
    CopySmart(s.C, d);
    --s.C;
    TStep& Q = Steps[s.C];
    TZug& M = AktuellerZug(s.C);
    M.BEWERTET = true;
    const bool besser = Q.BesterZug == 0 || IstBesser(Q.Zuege[Q.BesterZug], M);
    if (M.Wertung.ZugResGesamt == R::rsWDH && !besser) return true;
    if (!besser) reporter.Melde("In NextMove ist mehrfach getesteter Zug nicht Bestzug!");
    Q.BesterZug = Q.ZZ[Q.ZugZeiger];
    M.Wertung.PunktWertA = M.Wertung.PunktWertGes;
    if (s.C > 1 && Testung(s.C, d, true, voll)) --s.C;
    s.aufgabe = TStepAufgabe::taNextMove;
    return true;
}

// taBewertung of the ordered search: back ply C's best move up onto its parent.
bool Engine::Bewertung(SuchLauf& s) {
    const int d = s.d;
    if (s.C == 1) {
        if (s.Hinweis > 0) GetBesterZug(1, d, s.Hinweis, s.HinweisArt);
        if (Steps[1].ZugZeiger == Steps[1].ZuegeAnzahl || d == 1) return false;
        s.aufgabe = TStepAufgabe::taNextMove;
        return true;
    }
    TStep& P = Steps[s.C];
    if (s.Hinweis > 0) {
        GetBesterZug(s.C, d, s.Hinweis, s.HinweisArt);
    } else {
        if (P.BesterZug == 0) reporter.Melde("In herkömmlicher Bewertung BesterZug = 0 gefunden!");
        CopySmart(s.C, d);
    }
    TZug& M = AktuellerZug(s.C - 1);
    const TZugWert best = P.BesterZug ? P.Zuege[P.BesterZug].Wertung : TZugWert{};
    M.Wertung = Runterrechnen(best, M.Wertung);
    --s.C;
    M.BEWERTET = true;
    if (Testung(s.C, d, false, alleZuege_)) --s.C;
    s.aufgabe = TStepAufgabe::taNextMove;
    return true;
}

// taNextMove of the full-width search: every move not final is searched.
bool Engine::NextMoveKomplett(SuchLauf& s) {
    TStep& P = Steps[s.C];
    if (P.ZugZeiger == P.ZuegeAnzahl) {
        s.aufgabe = TStepAufgabe::taBewertung;
        return true;
    }
    if (s.C > 1 && s.C == s.d) {
        // The deepest ply goes from generation straight to taBewertung; should it come
        // here, it is backed up as it stands instead of being revisited forever.
        reporter.Melde("Step > 1 und = Stepmax sollte nicht in NextMove auftreten!");
        s.aufgabe = TStepAufgabe::taBewertung;
        return true;
    }
    ++P.ZugZeiger;
    const TZug& M = AktuellerZug(s.C);
    switch (M.Wertung.ZugResGesamt) {
    case R::rsZarke:
        if (M.BEWERTET) {
            std::string text =
                "Bewerteten rsZarke Zug in StepRoutine bei Stepincrement gefunden. Step = ";
            text += std::to_string(s.C);
            reporter.Melde(text);
        }
        s.aufgabe = TStepAufgabe::taStepInc;
        break;
    case R::rsNIL:
        throw SuchFehler("rsNil in Steproutine gefunden");
    default:
        break; // won, lost or drawn: nothing to search below
    }
    return true;
}

// taBewertung of the full-width search: the best reply of the whole list, no cut-off.
bool Engine::BewertungKomplett(SuchLauf& s) {
    if (s.C == 1) return Bewertung(s);
    const int d = s.d;
    GetBesterZug(s.C, d, s.Hinweis, s.HinweisArt);
    TZugWert W = Steps[s.C].BesterZugRes;
    const Gewichte& g = Einstellungen.gewichte;
    W.PunktWertA = g.NaherVorteilCB ? W.PunktWertA * g.Schwaechungsfaktor : -W.PunktWertA;
    switch (W.ZugResGesamt) {
    case R::rsWIN:
        W.ZugResGesamt = R::rsLOSS;
        W.ResultInXZuegen += 1;
        break;
    case R::rsLOSS:
        W.ZugResGesamt = R::rsWIN;
        W.ResultInXZuegen += 1;
        break;
    case R::rsWDH:
        W.ResultInXZuegen += 1;
        break;
    case R::rsZarke:
        break;
    default:
        reporter.Melde("Undefinierter Value.ZugResGesamt!");
        break;
    }
    --s.C;
    TZug& M = AktuellerZug(s.C);
    W.PunktWertA = W.PunktWertA + M.Wertung.PunktWertA;
    W.PunktWertGes = W.PunktWertA;
    M.Wertung = W;
    M.BEWERTET = true;
    s.aufgabe = TStepAufgabe::taNextMove;
    return true;
}

} // namespace orvane
