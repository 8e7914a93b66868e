// The valuation order and everything the searches do with valuations once moves exist.
//
// A valuation is always seen from the side that made the move. The order: a win beats
// everything and a sooner win a later one; a loss is beaten by everything and a later
// loss beats a sooner one; points compare by value; a draw beats points only when those
// points, with the material balance counted at WertZarke per stone, are at most
// RemisSchwelle. Equal valuations are never better, so of equals the first stays best.
//
// Backing up: a move is worth its own value minus a weakened copy of its best reply's
// value (Runterrechnen). The cut-off is one level deep: a move is abandoned as soon as
// one reply shows it cannot beat the best move already found at its own ply (Testung).
#include <chrono>

#include "engine/engine.h"
#include "engine/valuation_rules.h"

namespace orvane {

namespace {

using R = TZugResZiehend;

bool GleichBewertet(const TZug& a, const TZug& b) {
    if (a.Wertung.ZugResGesamt != b.Wertung.ZugResGesamt) return false;
    if (a.Wertung.ZugResGesamt == R::rsZarke)
        return a.Wertung.PunktWertGes == b.Wertung.PunktWertGes;
    return a.Wertung.ResultInXZuegen == b.Wertung.ResultInXZuegen;
}

} // namespace

bool Engine::IstBesser(const TZug& a, const TZug& b) {
    return bewertung::BesserGemeldet<&TZugWert::PunktWertGes>(
        a, b, Einstellungen.gewichte.WertZarke, reporter);
}

bool Engine::IstBesserA(const TZug& a, const TZug& b) {
    return bewertung::BesserGemeldet<&TZugWert::PunktWertA>(a, b, Einstellungen.gewichte.WertZarke,
                                                            reporter);
}

// The complement of IstBesser, except that points count as at least as good as a draw
// only when they are clearly winning (material counted): a draw reply cuts a points best
// off only then, while it replaces that best only when the best is clearly losing.
bool Engine::IstMindestensGleich(const TZug& a, const TZug& b) {
    return bewertung::MindestensGleichGemeldet(a, b, Einstellungen.gewichte.WertZarke, reporter);
}

TZugWert Engine::Runterrechnen(const TZugWert& b, const TZugWert& a) {
    return bewertung::RunterrechnenGemeldet(b, a, Einstellungen.gewichte, reporter);
}

bool Engine::Testung(int Step, int StepMax, bool EinstiegNextMove, bool Voll) {
    TStep& P = Steps[Step];
    // Step 1: update the ply's best move with the current one. A ply whose BesterZug is
    // still 0 has no best move yet (at a depth-1 root, winning mill variants come first
    // and skip this test), so the current move becomes the best exactly as the first.
    if (!EinstiegNextMove) {
        const int c = P.ZZ[P.ZugZeiger];
        if (P.ZugZeiger == 1 || P.BesterZug == 0)
            P.BesterZug = c;
        else if (IstBesser(P.Zuege[P.BesterZug], P.Zuege[c]))
            P.BesterZug = c;
        else
            return false;
    }
    // Step 2: no bound to compare with yet, or the first root move is valued fully.
    if (Step == 1) return false;
    TStep& O = Steps[Step - 1];
    if (O.ZugZeiger == 1 || (Step == 2 && Voll)) return false;

    // Step 3: back the best reply up onto the parent move, keeping its own value.
    TZug& Pm = O.Zuege[O.ZZ[O.ZugZeiger]];
    const double eigen = Pm.Wertung.PunktWertA;
    Pm.Wertung = Runterrechnen(P.Zuege[P.BesterZug].Wertung, Pm.Wertung);
    Pm.Wertung.PunktWertA = eigen;

    // Step 4: the parent move cannot beat its ply's best: refuted.
    if (O.BesterZug != 0 && IstMindestensGleich(O.Zuege[O.BesterZug], Pm)) {
        if (Step < StepMax && P.ZugZeiger == P.ZuegeAnzahl)
            Pm.BEWERTET = true;
        else
            Pm.Canceld = true;
        if (Step == 2) CopySmart(Step, StepMax);
        return true;
    }
    return false;
}

void Engine::GetBesterZug(int Step, int StepMax, int& Hinweis, THintRes HinweisArt) {
    TStep& P = Steps[Step];
    P.BesterZug = 0;
    P.BesterZugRes = TZugWert{};
    if (P.ZuegeAnzahl == 0) {
        // Nothing to choose from: the hint is used up and no best move is named.
        reporter.Melde("Kein Zug in GetBesterZug");
        Hinweis = 0;
        return;
    }
    if (Hinweis > 0) {
        TZug& z = P.Zuege[Hinweis];
        P.BesterZug = Hinweis;
        P.BesterZugRes = z.Wertung;
        Hinweis = 0;
        if (HinweisArt == THintRes::hrZarke) z.SmartZuege[Step].GewinnDurchZarke = true;
        if (HinweisArt == THintRes::hrBlock) z.SmartZuege[Step].GewinnDurchBlock = true;
        BeforeEx(Step, StepMax);
        return;
    }
    bewertung::WaehleBesten(
        P, [this](const TZug& a, const TZug& b) { return IstBesser(a, b); }, reporter);
    BeforeEx(Step, StepMax);
}

void Engine::BeforeEx(int Step, int StepMax) {
    if (Step == 1 || StepMax < Step || Steps[Step].BesterZug == 0) return;
    bewertung::KopiereLinie(Steps[Step].Zuege[Steps[Step].BesterZug], AktuellerZug(Step - 1), Step,
                            StepMax, true);
}

void Engine::CopySmart(int Step, int StepMax) {
    if (Step == 1 || StepMax < Step || Steps[Step].BesterZug == 0) return;
    bewertung::KopiereLinie(Steps[Step].Zuege[Steps[Step].BesterZug], AktuellerZug(Step - 1), Step,
                            StepMax, false);
}

void Engine::Sortiere(int Step, int StepMax) {
    bewertung::Sortiere(Steps[Step], std::min(4, StepMax - Step + 2),
                        [this](const TZug& a, const TZug& b) { return IstBesserA(a, b); });
}

void Engine::SortRoutine(TStep& P) {
    if (P.ZuegeAnzahl < 2 || sortLaeuft_) return;
    sortLaeuft_ = true;
    const auto start = std::chrono::steady_clock::now();
    bool getauscht = true;
    while (getauscht) {
        getauscht = false;
        for (int i = P.ZuegeAnzahl - 1; i >= 1; --i) {
            const TZug& a = P.Zuege[i];
            const TZug& b = P.Zuege[i + 1];
            bool vor;
            if ((a.BEWERTET && b.BEWERTET) || (a.Canceld && b.Canceld))
                vor = IstBesser(a, b);
            else if (!a.BEWERTET && !a.Canceld)
                vor = b.BEWERTET || b.Canceld;
            else
                vor = a.Canceld && b.BEWERTET;
            if (vor) {
                std::swap(P.Zuege[i], P.Zuege[i + 1]);
                getauscht = true;
            }
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1000))
            reporter.Melde("TimeOutFehler in SortRoutine");
    }
    sortLaeuft_ = false;
}

void Engine::MemStepExtrapolieren() {
    bool einerBewertet = false;
    for (int i = 1; i <= MemStep.ZuegeAnzahl; ++i)
        einerBewertet |= MemStep.Zuege[i].BEWERTET;
    if (!einerBewertet) {
        if (ErgebnisVorhanden) MemStep = ErgebnisStep;
        return;
    }
    const int dm = MemStep.STStepMax;
    const int de = ErgebnisStep.STStepMax;
    for (int i = 1; i <= MemStep.ZuegeAnzahl; ++i) {
        TZug& Z = MemStep.Zuege[i];
        if (Z.BEWERTET || Z.Canceld) continue;
        // Moves are identified by their generation index: ply 1 is generated from the
        // same position in the same order at every iteration.
        const TZug* E = nullptr;
        for (int k = 1; k <= ErgebnisStep.ZuegeAnzahl && !E; ++k)
            if (ErgebnisStep.Zuege[k].Nr == Z.Nr) E = &ErgebnisStep.Zuege[k];
        if (!E) {
            reporter.Melde("Zug in MemStepExtrapolieren nicht gefunden");
            continue;
        }
        if (!E->BEWERTET && !E->Canceld)
            reporter.Melde("Bewertungslücke in MemStepExtrapolieren gefunden");
        Z = *E;
        // The older, shallower sum is scaled to the depth of the interrupted iteration.
        if (!Z.Canceld && Z.Wertung.ZugResGesamt == R::rsZarke && de != 0) {
            Z.Wertung.PunktWertGes = Z.Wertung.PunktWertGes * dm / de;
            Z.Extrapoliert = true;
        }
    }
}

int Engine::AnzahlBesteZuege(const TStep& P) {
    if (P.ZuegeAnzahl == 0) return 0;
    if (P.ZuegeAnzahl == 1) return 1;
    if (!P.Zuege[1].BEWERTET) return P.ZuegeAnzahl;
    int n = 1;
    while (n < P.ZuegeAnzahl && P.Zuege[n + 1].BEWERTET &&
           GleichBewertet(P.Zuege[n], P.Zuege[n + 1]))
        ++n;
    return n;
}

} // namespace orvane
