/*
 * Builds position records from stone masks, turns them over and checks their bookkeeping. Masks,
 * counts and phases depend on each other, so they are derived or swapped together.
 */
#include "core/position.h"

#include <utility>

#include "core/topology.h"

namespace orvane {

TZug StellungNachZug(Bitboard gezogen, Bitboard amZug, int gesetztGezogen, int gesetztAmZug,
                     int ohneZarke) {
    TZug z{};
    TBrett& b = z.BrettNachZug;
    b.SteineZiehend = gezogen;
    b.SteineStehend = amZug;
    b.AlleSteine = gezogen | amZug;
    b.SteineAnzahlZiehend = Anzahl(gezogen);
    b.SteineAnzahlStehend = Anzahl(amZug);
    b.GesetzteSteineZiehend = gesetztGezogen;
    b.GesetzteSteineStehend = gesetztAmZug;
    // Placed counts must not be below the stones on the board, or the loss turns negative; 9
    // placed and 7 standing give 2.
    b.VerloreneSteineZiehend = gesetztGezogen - b.SteineAnzahlZiehend;
    b.VerloreneSteineStehend = gesetztAmZug - b.SteineAnzahlStehend;
    // No earlier phase is known here, so 9 placed with 2 on the board yields the fallback
    // spSetzen.
    b.SpielPhaseZiehend =
        PhaseNachRegel(gesetztGezogen, b.SteineAnzahlZiehend, TSpielPhase::spSetzen);
    b.SpielPhaseStehend =
        PhaseNachRegel(gesetztAmZug, b.SteineAnzahlStehend, TSpielPhase::spSetzen);
    z.ZugOhneZarke = ohneZarke;
    return z;
}

void Umdrehen(TBrett& b) {
    std::swap(b.SteineZiehend, b.SteineStehend);
    std::swap(b.SpielPhaseZiehend, b.SpielPhaseStehend);
    std::swap(b.SteineAnzahlZiehend, b.SteineAnzahlStehend);
    std::swap(b.GesetzteSteineZiehend, b.GesetzteSteineStehend);
    std::swap(b.VerloreneSteineZiehend, b.VerloreneSteineStehend);
    // Needs the swapped counts: a side with 9 placed, just cut from 4 stones to 3, goes from
    // spZiehen to spSpringen.
    b.SpielPhaseZiehend =
        PhaseNachRegel(b.GesetzteSteineZiehend, b.SteineAnzahlZiehend, b.SpielPhaseZiehend);
    b.SpielPhaseStehend =
        PhaseNachRegel(b.GesetzteSteineStehend, b.SteineAnzahlStehend, b.SpielPhaseStehend);
}

void UmdrehenMitPruefung(TBrett& b, Reporter& reporter) {
    Umdrehen(b);
    // Swapping keeps a side's three counts together, so a breach found here was in the record
    // before the turn.
    if (b.VerloreneSteineZiehend + b.SteineAnzahlZiehend != b.GesetzteSteineZiehend)
        reporter.Melde("Plausifehler #01");
    if (b.VerloreneSteineStehend + b.SteineAnzahlStehend != b.GesetzteSteineStehend)
        reporter.Melde("Plausifehler #02");
}

bool IstPlausibel(const TBrett& b) {
    // Phases are not compared: with 9 placed and under 3 stones they depend on the earlier phase.
    return (b.SteineZiehend & b.SteineStehend) == 0 &&
           ((b.SteineZiehend | b.SteineStehend) & ~kBrettMaske) == 0 &&
           b.AlleSteine == (b.SteineZiehend | b.SteineStehend) &&
           b.SteineAnzahlZiehend == Anzahl(b.SteineZiehend) &&
           b.SteineAnzahlStehend == Anzahl(b.SteineStehend) &&
           b.VerloreneSteineZiehend + b.SteineAnzahlZiehend == b.GesetzteSteineZiehend &&
           b.VerloreneSteineStehend + b.SteineAnzahlStehend == b.GesetzteSteineStehend &&
           b.GesetzteSteineZiehend <= 9 && b.GesetzteSteineStehend <= 9;
}

} // namespace orvane
