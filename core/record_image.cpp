/*
 * Turns a move record into its fixed byte image and back, one field at a time. Writer and reader
 * walk the same sequence, and the image holds no tags, so a field changed on one side has to
 * change at the same place on the other. While reading, point masks, Booleans and enumerations are
 * checked and the first bad one throws; counts and valuations are taken as stored.
 */
#include "core/record_image.h"

#include "core/topology.h"
#include "core/window_text.h"

namespace orvane {

namespace {

// Writes 44 bytes; the zeros after each one-byte phase bring the next count to a multiple of four.
void SchreibeBrett(ByteWriter& w, const TBrett& b) {
    w.I32(b.AlleSteine);
    w.I32(b.SteineZiehend);
    w.I32(b.SteineStehend);
    w.U8(uint8_t(b.SpielPhaseZiehend));
    w.Null(3);
    w.I32(b.SteineAnzahlZiehend);
    w.I32(b.GesetzteSteineZiehend);
    w.U8(uint8_t(b.SpielPhaseStehend));
    w.Null(3);
    w.I32(b.SteineAnzahlStehend);
    w.I32(b.GesetzteSteineStehend);
    w.I32(b.VerloreneSteineZiehend);
    w.I32(b.VerloreneSteineStehend);
}

// Bit 31 lies outside the board too, so negative values are rejected. Zero and masks with several
// bits pass, because the side sets need both.
int32_t Maske(ByteReader& r, const char* feld) {
    int32_t m = r.I32();
    if (m & ~kBrettMaske)
        throw FormatFehler(UiText("Datei", "Ungültige Punktmaske im Feld ") + feld);
    return m;
}

TBrett LeseBrett(ByteReader& r) {
    TBrett b{};
    b.AlleSteine = Maske(r, "AlleSteine");
    b.SteineZiehend = Maske(r, "SteineZiehend");
    b.SteineStehend = Maske(r, "SteineStehend");
    b.SpielPhaseZiehend = r.Enum<TSpielPhase>(kSpielPhaseAnzahl, "SpielPhaseZiehend");
    r.Skip(3);
    b.SteineAnzahlZiehend = r.I32();
    b.GesetzteSteineZiehend = r.I32();
    b.SpielPhaseStehend = r.Enum<TSpielPhase>(kSpielPhaseAnzahl, "SpielPhaseStehend");
    r.Skip(3);
    b.SteineAnzahlStehend = r.I32();
    b.GesetzteSteineStehend = r.I32();
    b.VerloreneSteineZiehend = r.I32();
    b.VerloreneSteineStehend = r.I32();
    return b;
}

} // namespace

void SchreibeZug(ByteWriter& w, const TZug& z) {
    w.I32(z.Nr);
    w.I32(z.VonPosition);
    w.I32(z.NachPosition);
    w.Bool(z.ErgibtZarke);
    w.Null(3);
    w.I32(z.ZugOhneZarke);
    w.I32(z.EntfStein);
    SchreibeBrett(w, z.BrettNachZug);
    // The board ends at 24 + 44 = 68; four zeros move the valuation to 72, a multiple of eight,
    // where the struct layout has it.
    w.Null(4);
    w.U8(uint8_t(z.Wertung.ZugResGesamt));
    w.Null(3);
    w.I32(z.Wertung.ResultInXZuegen);
    w.F64(z.Wertung.PunktWertA);
    w.F64(z.Wertung.PunktWertGes);
    w.I32(z.IMTHREAD);
    w.Bool(z.Canceld);
    w.U8(z.ClWay);
    w.Bool(z.BEWERTET);
    w.U8(z.StepMaxZug);
    w.Bool(z.Extrapoliert);
    w.U8(z.TEILBEW);
    w.Null(2);
    w.I32(z.LISTEVON);
    w.I32(z.LISTEBIS);
    w.I32(z.LISTE_1);
    w.I32(z.ANZgPos);
    w.Bool(z.CHECKED);
    w.Null(3);
    // Sixteen elements of 20 bytes fill 128 to 447. The four flags at the end of an element make
    // up four bytes, so no padding follows them.
    for (const TSmartZug& s : z.SmartZuege) {
        w.I32(s.VonPosition);
        w.I32(s.NachPosition);
        w.Bool(s.ErgibtZarke);
        w.Null(3);
        w.I32(s.EntfStein);
        w.Bool(s.GewinnDurchZarke);
        w.Bool(s.GewinnDurchBlock);
        w.Bool(s.RemisOhneZarke);
        w.Bool(s.RemisWiederholung);
    }
}

TZug LeseZug(ByteReader& r) {
    TZug z{};
    z.Nr = r.I32();
    z.VonPosition = Maske(r, "VonPosition");
    z.NachPosition = Maske(r, "NachPosition");
    z.ErgibtZarke = r.Bool("ErgibtZarke");
    r.Skip(3);
    z.ZugOhneZarke = r.I32();
    z.EntfStein = Maske(r, "EntfStein");
    z.BrettNachZug = LeseBrett(r);
    r.Skip(4);
    z.Wertung.ZugResGesamt = r.Enum<TZugResZiehend>(kZugResAnzahl, "ZugResGesamt");
    r.Skip(3);
    z.Wertung.ResultInXZuegen = r.I32();
    z.Wertung.PunktWertA = r.F64();
    z.Wertung.PunktWertGes = r.F64();
    z.IMTHREAD = r.I32();
    z.Canceld = r.Bool("Canceld");
    z.ClWay = r.U8();
    z.BEWERTET = r.Bool("BEWERTET");
    z.StepMaxZug = r.U8();
    z.Extrapoliert = r.Bool("Extrapoliert");
    z.TEILBEW = r.U8();
    r.Skip(2);
    z.LISTEVON = r.I32();
    z.LISTEBIS = r.I32();
    z.LISTE_1 = r.I32();
    z.ANZgPos = r.I32();
    z.CHECKED = r.Bool("CHECKED");
    r.Skip(3);
    // The prefix in the field names separates these errors from those of the move's own fields,
    // but does not tell which element failed.
    for (TSmartZug& s : z.SmartZuege) {
        s.VonPosition = Maske(r, "SmartZuege.VonPosition");
        s.NachPosition = Maske(r, "SmartZuege.NachPosition");
        s.ErgibtZarke = r.Bool("SmartZuege.ErgibtZarke");
        r.Skip(3);
        s.EntfStein = Maske(r, "SmartZuege.EntfStein");
        s.GewinnDurchZarke = r.Bool("SmartZuege.GewinnDurchZarke");
        s.GewinnDurchBlock = r.Bool("SmartZuege.GewinnDurchBlock");
        s.RemisOhneZarke = r.Bool("SmartZuege.RemisOhneZarke");
        s.RemisWiederholung = r.Bool("SmartZuege.RemisWiederholung");
    }
    return z;
}

} // namespace orvane
