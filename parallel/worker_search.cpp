// The worker's search helpers: ordering, choice of a ply's best move, copying the best
// line up, the parent update with its cut-off test, and the valuation order they use.
//
// They are the engine's helpers on the worker's plies, with two differences at the cell:
// the cell move is never cut off (its siblings live in other workers; the coordinator
// compares them), and every improvement of its best reply is written under the lock RW
// and counted in TEILBEW, so the coordinator can take the bound over while the worker
// goes on.
#include <algorithm>

#include "engine/valuation_rules.h"
#include "parallel/worker.h"

namespace orvane {

namespace {

using R = TZugResZiehend;
using bewertung::Besser;

} // namespace

bool HTZarke::IstBesser(const TZug& a, const TZug& b) {
    return bewertung::BesserGemeldet<&TZugWert::PunktWertGes>(
        a, b, Einstellungen.gewichte.WertZarke, meldungen_);
}

bool HTZarke::IstBesserA(const TZug& a, const TZug& b) {
    return bewertung::BesserGemeldet<&TZugWert::PunktWertA>(a, b, Einstellungen.gewichte.WertZarke,
                                                            meldungen_);
}

bool HTZarke::IstMindestensGleich(const TZug& a, const TZug& b) {
    return bewertung::MindestensGleichGemeldet(a, b, Einstellungen.gewichte.WertZarke, meldungen_);
}

TZugWert HTZarke::Runterrechnen(const TZugWert& b, const TZugWert& a) {
    return bewertung::RunterrechnenGemeldet(b, a, Einstellungen.gewichte, meldungen_);
}

void HTZarke::HTSortiere(int Step) {
    bewertung::Sortiere(HTSteps[Step], std::min(4, TRStepMax - Step + 2),
                        [this](const TZug& a, const TZug& b) { return IstBesserA(a, b); });
}

void HTZarke::HTGetBesterZug(int Step, int StepMax, THintRes HintRes, int& Hint) {
    TStep& P = HTSteps[Step];
    P.BesterZug = 0;
    P.BesterZugRes = TZugWert{};
    if (P.ZuegeAnzahl == 0) {
        meldungen_.Melde("Kein Zug in GetBesterZug");
        return;
    }
    if (Hint > 0) {
        TZug& z = P.Zuege[Hint];
        P.BesterZug = Hint;
        P.BesterZugRes = z.Wertung;
        Hint = 0;
        if (HintRes == THintRes::hrZarke) z.SmartZuege[Step].GewinnDurchZarke = true;
        if (HintRes == THintRes::hrBlock) z.SmartZuege[Step].GewinnDurchBlock = true;
        HTBeforeEx(Step, StepMax);
        return;
    }
    // The best reply is chosen on the table without the message for an unvalued operand:
    // only valued moves are compared here.
    const double wertZarke = Einstellungen.gewichte.WertZarke;
    bewertung::WaehleBesten(
        P,
        [wertZarke](const TZug& a, const TZug& b) {
            return Besser<&TZugWert::PunktWertGes>(a, b, wertZarke);
        },
        meldungen_);
    HTBeforeEx(Step, StepMax);
}

void HTZarke::HTBeforeEx(int Step, int StepMax) {
    if (Step < 2 || HTSteps[Step].BesterZug == 0) return;
    bewertung::KopiereLinie(HTSteps[Step].Zuege[HTSteps[Step].BesterZug], Gesucht(Step - 1), Step,
                            StepMax, true);
}

void HTZarke::HTCopySmart(int Step) {
    if (Step == 1 || HTSteps[Step].BesterZug == 0) return;
    bewertung::KopiereLinie(HTSteps[Step].Zuege[HTSteps[Step].BesterZug], Gesucht(Step - 1), Step,
                            TRStepMax, false);
}

bool HTZarke::HTTestung(int Step, bool EinstiegNextMove, bool /*Reihe1VollStdg*/) {
    TStep& P = HTSteps[Step];
    // Step 1: update the ply's best move. A ply whose BesterZug is still 0 has no best
    // move yet, so the current move becomes the best exactly as the first one does.
    if (!EinstiegNextMove) {
        const int c = P.ZZ[P.ZugZeiger];
        if (P.ZugZeiger == 1 || P.BesterZug == 0)
            P.BesterZug = c;
        else if (IstBesser(P.Zuege[P.BesterZug], P.Zuege[c]))
            P.BesterZug = c;
        else
            return false;
    }
    // Step 2: the cell has no parent here; a parent on its first move has no best yet.
    if (Step == TRHTTiefe) return false;
    TStep& O = HTSteps[Step - 1];
    if (O.ZugZeiger == 1 && Step > TRHTTiefe + 1) return false;

    TZug& Pm = Gesucht(Step - 1);
    if (Step == TRHTTiefe + 1) {
        // Step 3: the parent is the cell move. Its new bound is written under RW and
        // counted for the coordinator; the cell itself is never cut off.
        const bool schonGehalten = rwGehalten_;
        if (!schonGehalten) RWNehmen();
        const double eigen = Pm.Wertung.PunktWertA;
        Pm.Wertung = Runterrechnen(P.Zuege[P.BesterZug].Wertung, Pm.Wertung);
        Pm.Wertung.PunktWertA = eigen;
        Pm.TEILBEW = uint8_t(Pm.TEILBEW + 1);
        if (Step == 2) HTCopySmart(Step);
        TeilbewVeroeffentlichen();
        if (!schonGehalten) RWFreigeben();
        if (umgebung_.Ereignis) umgebung_.Ereignis->Melden();
        return false;
    }

    // Step 4: otherwise back the best reply up onto the parent move, keeping its own value.
    const double eigen = Pm.Wertung.PunktWertA;
    Pm.Wertung = Runterrechnen(P.Zuege[P.BesterZug].Wertung, Pm.Wertung);
    Pm.Wertung.PunktWertA = eigen;

    // Step 5: the parent cannot beat its ply's best: refuted.
    if (O.BesterZug != 0 && IstMindestensGleich(O.Zuege[O.BesterZug], Pm)) {
        if (Step < TRStepMax && P.ZugZeiger == P.ZuegeAnzahl)
            Pm.BEWERTET = true;
        else
            Pm.Canceld = true;
        if (Step == 2) HTCopySmart(Step);
        return true;
    }
    return false;
}

} // namespace orvane
