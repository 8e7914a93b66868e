// The value records of the game model.
//
// Every record is a plain value: fixed-size fields, no pointers, copied whole by
// assignment, and a zero-filled record is the empty value (no stones, both sides
// placing, nothing valued). Booleans and enumerations take one byte, counts and
// bitboards are signed 32-bit integers, valuations IEEE doubles.
//
// The natural C++ layout of TZug happens to be the 448-byte image that game files
// store (see core/record_image.h); the static_asserts at the end pin it so that a
// layout drift is noticed, but files are still read and written field by field.
//
// Lists that the game numbers from 1 (moves of a ply, the line of a move, the ply
// stack) use Arr1, an array indexed from 1 without a wasted element.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace orvane {

// Fixed array indexed 1..N, laid out exactly like T[N].
template <typename T, int N> struct Arr1 {
    T e[N];
    constexpr T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return e[i - 1];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return e[i - 1];
    }
    static constexpr int size() { return N; }
    constexpr T* begin() { return e; }
    constexpr T* end() { return e + N; }
    constexpr const T* begin() const { return e; }
    constexpr const T* end() const { return e + N; }
};

enum class TFarbe : uint8_t { clWeiss, clSchwarz };
enum class TSpieler : uint8_t { csComputer, csHuman };
enum class TSpielPhase : uint8_t { spSetzen, spZiehen, spSpringen };
enum class TZugResZiehend : uint8_t { rsNIL, rsZarke, rsWIN, rsLOSS, rsWDH };
enum class THintRes : uint8_t { hrNone, hrZarke, hrBlock };
enum class TAufgabe : uint8_t {
    agStart,
    agStepInc,
    agBewertung,
    agNextMove,
    agGenZuege,
    agSuspend,
    agExit
};

// Number of values of each enumeration; a stored byte at or above it is invalid.
constexpr int kFarbeAnzahl = 2;
constexpr int kSpielerAnzahl = 2;
constexpr int kSpielPhaseAnzahl = 3;
constexpr int kZugResAnzahl = 5;

constexpr TFarbe Gegenfarbe(TFarbe c) {
    return c == TFarbe::clWeiss ? TFarbe::clSchwarz : TFarbe::clWeiss;
}
constexpr TSpieler Gegenspieler(TSpieler s) {
    return s == TSpieler::csComputer ? TSpieler::csHuman : TSpieler::csComputer;
}

// A position. The record names no colours: "Ziehend" is the side that made the last
// move (in a move record) or the side to move (in a search ply's VorDemZug, which is
// held turned over); "Stehend" is the other side.
struct TBrett {
    int32_t AlleSteine;
    int32_t SteineZiehend;
    int32_t SteineStehend;
    TSpielPhase SpielPhaseZiehend;
    int32_t SteineAnzahlZiehend;
    int32_t GesetzteSteineZiehend;
    TSpielPhase SpielPhaseStehend;
    int32_t SteineAnzahlStehend;
    int32_t GesetzteSteineStehend;
    int32_t VerloreneSteineZiehend;
    int32_t VerloreneSteineStehend;

    // Field by field, so padding bytes never take part.
    friend bool operator==(const TBrett&, const TBrett&) = default;
};

// Valuation of a move, always from the point of view of the side that made it.
struct TZugWert {
    TZugResZiehend ZugResGesamt;
    int32_t ResultInXZuegen; // half-moves to the forced result (rsWIN, rsLOSS, rsWDH)
    double PunktWertA;       // own value; the backed-up total once the subtree is done
    double PunktWertGes;     // backed-up total of the line below the move so far
};

// Summary of the move chosen at one ply of the line a valuation rests on.
struct TSmartZug {
    int32_t VonPosition;
    int32_t NachPosition;
    bool ErgibtZarke;
    int32_t EntfStein;
    bool GewinnDurchZarke;
    bool GewinnDurchBlock;
    bool RemisOhneZarke;
    bool RemisWiederholung;
};

constexpr int kMaxSteps = 16;   // plies of a search, elements of SmartZuege
constexpr int kMaxZuege = 100;  // moves of one ply

struct TZug {
    int32_t Nr;
    int32_t VonPosition;  // one-bit mask, 0 for a placement
    int32_t NachPosition; // one-bit mask, 0 only for the null move
    bool ErgibtZarke;
    int32_t ZugOhneZarke; // consecutive half-moves without a mill, this one included
    int32_t EntfStein;    // removed opposing stone, 0 if none
    TBrett BrettNachZug;  // moving side = the side that made this move
    TZugWert Wertung;
    int32_t IMTHREAD;
    bool Canceld;
    uint8_t ClWay;
    bool BEWERTET;
    uint8_t StepMaxZug;
    bool Extrapoliert;
    uint8_t TEILBEW;
    int32_t LISTEVON;
    int32_t LISTEBIS;
    int32_t LISTE_1;
    int32_t ANZgPos;
    bool CHECKED;
    Arr1<TSmartZug, kMaxSteps> SmartZuege;
};

struct TStep {
    int32_t STZugNummer;
    TFarbe STFarbeZiehend;
    TSpieler STSpieler;
    int32_t STStepNumber;
    int32_t STStepMax;
    int32_t STDenkTiefe;
    TZug VorDemZug; // position before this ply, turned over: moving side = side to move
    bool Virtuell;
    int32_t VirtuellAb;
    int32_t KillStones; // cache of removable opposing stones, 0 = not yet computed
    Arr1<TZug, kMaxZuege> Zuege;
    Arr1<uint8_t, kMaxZuege> ZZ; // search order: ZZ[i] is the index in Zuege of the i-th move
    int32_t ZuegeAnzahl;
    int32_t ZugZeiger;
    int32_t BesterZug;
    TZugWert BesterZugRes;
};

// One entry of the game record.
struct TSpielZug {
    int32_t Nr;
    TFarbe Farbe;
    TSpieler Spieler;
    TZug VorDemZug; // position before the move as the move list it came from held it
    TZug Zug;       // the executed move
};

constexpr int kMaxSpielZuege = 200;

static_assert(sizeof(TBrett) == 44);
static_assert(sizeof(TZugWert) == 24);
static_assert(sizeof(TSmartZug) == 20);
static_assert(sizeof(TZug) == 448, "TZug must keep the 448-byte layout of the file image");
static_assert(offsetof(TZug, BrettNachZug) == 24);
static_assert(offsetof(TZug, Wertung) == 72);
static_assert(offsetof(TZug, IMTHREAD) == 96);
static_assert(offsetof(TZug, LISTEVON) == 108);
static_assert(offsetof(TZug, CHECKED) == 124);
static_assert(offsetof(TZug, SmartZuege) == 128);

} // namespace orvane
