// A played game valued position by position, with its mistakes marked.
//
// The analysis copies the game's record when it begins and then values one position per
// step through a PositionsDenker (below; the search's one is in game/position_thinker.h),
// so that the window can run it on its own thread between events and orvane-cli in a
// plain loop. A stopped step leaves its position open; everything valued before stays.
//
// Position n is the one before move n (n = 1 .. Zuege + 1, the last one after the final
// move). Each valued position holds the valuation of its best move for the side to move,
// that move with its line, and the valuation the same search gave the move actually played
// (when it valued that move exactly). A position in which the game is over is valued from
// the flags of the move that ended it, without a search.
//
// The played move's valuation is the one the same search gave it, unless the search of
// the position after it proved a forced result (it looked one ply deeper below the move):
// then that result. Marks of a played move, from the mover's point of view, with its
// outcome class
// (win > open > loss; points and draws are open):
//  - blunder ("??"): the played move falls into a lower class than the best move, i.e. it
//    turns a forced win into a draw, points or a loss, or an open position into a loss;
//  - mistake ("?"): both are open and the played move is worth more than the threshold
//    (in stones) less than the best move, a draw counting as 0.
// A move equal to the best move is never marked.
//
// Scale: points divided by the engine's points per stone (10000 for the classic search,
// 1000 for the strong one) give stones. Forced results are counted in half-moves from the
// position to the deciding move.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/strong/perfect_knowledge.h"
#include "game/pgn_tags.h"

namespace orvane {

class Spiel;

enum class WertArt : uint8_t { Punkte, Gewinn, Verlust, Remis };

// A valuation seen from one side.
struct Bewertung {
    WertArt Art = WertArt::Punkte;
    double Punkte = 0; // Art Punkte: in the engine's points
    int Halbzuege = 0; // Gewinn, Verlust, Remis: half-moves from the position to the result
    friend bool operator==(const Bewertung&, const Bewertung&) = default;
};

// The same valuation seen by the other side of the same position.
Bewertung AndereSeite(const Bewertung& b);
// The valuation of a move for its mover from the valuation of the position it leads to
// (seen by the side to move there): the other side's view, one half-move further away.
Bewertung VorDemZug(const Bewertung& nachher);
// The valuation of a searched move for its mover (its Wertung; the result counted from
// the position before the move).
Bewertung AusZugWertung(const TZugWert& w);

enum class Markierung : uint8_t { Keine, Fehler, Patzer };
// "", "?" or "??".
const char* MarkierungsZeichen(Markierung m);

// The analysis of one position (the one before move ZugNummer).
struct StellungsAnalyse {
    enum class Stand : uint8_t { Offen, Bewertet, Beendet };
    int ZugNummer = 0;
    TFarbe AmZug = TFarbe::clWeiss;
    Stand Zustand = Stand::Offen;
    Bewertung Wert; // of the position for the side to move (its best move)
    // The best move with its line in SmartZuege (StepMaxZug elements); empty when Beendet.
    TZug BesterZug{};
    // The valuation the same search gave the move played here, when it valued it exactly.
    std::optional<Bewertung> GespielterWert;
    int Tiefe = 0; // depth of the search
    int64_t Millisekunden = 0;
    // Wert and GespielterWert are the database's exact values (the moving phase), not the
    // search's.
    bool Exakt = false;
};

// A played move with its mark.
struct ZugAnalyse {
    int Nr = 0; // 1 .. number of moves
    TFarbe Farbe = TFarbe::clWeiss;
    TZug Zug{};            // as recorded
    Bewertung Vorher;      // the best move's valuation, for the mover
    Bewertung Nachher;     // the played move's valuation, for the mover
    bool Bewertet = false; // both valuations are known
    Markierung Marke = Markierung::Keine;
    double VerlustSteine = 0; // Vorher - Nachher in stones when both are open, else 0
};

struct AnalyseEinstellungen {
    double PunkteJeStein = 10000; // the engine's value of one stone
    double FehlerSchwelle = 0.5;  // in stones
};

// How the analysis asks for the valuation of one position: a small interface, so that
// the owner chooses the search (game/position_thinker.h runs the one it chose) and the
// tests can answer with their own values.
struct DenkAuftrag {
    TZug Stellung{}; // the position record (its moving side made the last move)
    int ZugNummer = 1;
    TFarbe AmZug = TFarbe::clWeiss;
    // The move played from here, whose valuation is wanted too; null for none.
    const TZug* Gespielt = nullptr;
};

struct DenkAntwort {
    Bewertung Wert;                          // of the best move, for the side to move
    TZug BesterZug{};                        // with its line
    std::optional<Bewertung> GespielterWert; // when the search valued that move exactly
    int Tiefe = 0;
};

class PositionsDenker {
  public:
    virtual ~PositionsDenker() = default;
    // Values the position. False when the search was stopped or gave no result.
    virtual bool Denke(const DenkAuftrag& auftrag, DenkAntwort& antwort) = 0;
};

class PartieAnalyse {
  public:
    explicit PartieAnalyse(AnalyseEinstellungen e = {});

    // Copies the game's start and record; every position is open again.
    void Beginne(const Spiel& spiel);
    // Perfect knowledge of the moving phase (the database) for the game's draw limit, or
    // null: a position it covers takes its exact value and the played move's from it, so
    // that a move is a blunder exactly when it changes that value (a win into a draw or a
    // loss, a draw into a loss), whatever the search saw. Must outlive the analysis.
    void SetzeWissen(const StarkWissen* w) { wissen_ = w; }
    // Values the first open position with the thinker; the game must still be the one
    // begun (PasstZu). False when the thinker was stopped or found nothing: the position
    // stays open. Does nothing and answers false when every position is valued.
    bool NaechsteStellung(const Spiel& spiel, PositionsDenker& denker);
    bool Fertig() const { return OffeneStellungen() == 0; }
    int OffeneStellungen() const;
    // The position NaechsteStellung would value next, 0 when none is open.
    int NaechsteZugNummer() const;

    // The record still begins with the analysed moves from the same start, so that
    // results can be shown on it (moves beyond the analysed ones may have been added).
    bool PasstZu(const Spiel& spiel) const;
    bool Begonnen() const { return !stellungen_.empty(); }

    const AnalyseEinstellungen& Einstellungen() const { return einstellungen_; }
    int ZuegeAnzahl() const { return int(zuege_.size()); }
    // ZuegeAnzahl() + 1, except after a full record of 200 moves, from whose end no move
    // can be played: then 200.
    int StellungenAnzahl() const { return int(stellungen_.size()); }
    // Position n (1 .. StellungenAnzahl()).
    const StellungsAnalyse& Stellung(int n) const { return stellungen_.at(std::size_t(n - 1)); }
    // Move k (1 .. ZuegeAnzahl()) with its mark from what is valued so far.
    ZugAnalyse Zug(int k) const;
    // The best move of position n with its line up to the first ply no game could make
    // there (a pass or a move while stones are still to be placed: the classic search's
    // look ahead while placing); "" while it is open.
    std::string Linie(int n) const;
    // The valuation of position n seen by White; none while it is open.
    std::optional<Bewertung> WertFuerWeiss(int n) const;

    // Stones of a valuation (open kinds only; a draw is 0).
    double Steine(const Bewertung& b) const;
    // The analysis' time on the valued positions so far.
    int64_t Millisekunden() const;
    // The time still needed for the open positions: their number times the thinking time
    // when one is set (sekundenJeStellung > 0), else times the average of the positions
    // searched so far; none before the first search under a depth.
    std::optional<int64_t> RestMillisekunden(int sekundenJeStellung) const;

  private:
    AnalyseEinstellungen einstellungen_;
    std::vector<StellungsAnalyse> stellungen_;
    std::vector<TZug> zuege_; // the analysed record, move k at index k - 1
    TZug startZug_{};
    TFarbe startFarbe_ = TFarbe::clWeiss;
    const StarkWissen* wissen_ = nullptr;
    void Exakt(StellungsAnalyse& s, const TZug& stellung, const TZug* gespielt) const;
};

// Text of a position's valuation for the side named: "+1.25", "-0.40", "Remis (3)",
// "gewinnt (5)", "verliert (2)".
std::string BewertungsText(const Bewertung& b, double punkteJeStein);
// The valuation of a position seen by White in the "[%eval ...]" command of annotated
// games: stones with two decimals ("[%eval 1.25]", "[%eval -0.40]"), a forced win as
// "#N" for White and "#-N" for Black with N the winner's own moves still to make (the
// half-moves to the result halved, rounded up), a forced draw as "0.00". Empty for a
// position in which the game is already decided.
std::string EvalKommando(const Bewertung& weiss, double punkteJeStein);
// The NAG of a mark in annotated games: 2 for a mistake, 4 for a blunder, 0 for none.
int MarkierungsNag(Markierung m);
// The graph of an analysis: a valuation seen by White in stones, points beyond
// kGrafikSteine drawn at that line, a forced win for White at the top edge kGrafikRand,
// one for Black at the bottom edge, a forced draw at 0.
constexpr double kGrafikSteine = 5.0;
constexpr double kGrafikRand = 6.0;
double GrafikWert(const Bewertung& weiss, double punkteJeStein);

// What an annotated game carries after move k: a comment with the eval command of the
// position after the move, followed for a marked move by "besser: " and the best move's
// playable line (PartieAnalyse::Linie), and the mark's NAG (0 for none).
struct ZugAnmerkung {
    std::string Kommentar;
    int Nag = 0;
};
ZugAnmerkung AnalyseAnmerkung(const PartieAnalyse& a, int k);
// The best move and its line in move notation ("d6-d5xd7 a1 ---"), the null move of a
// virtual ply as "---"; empty for an empty move.
std::string LinienText(const TZug& zug);
// The same line from the position record `stellung` up to its first ply that no game
// could make (see PartieAnalyse::Linie).
std::string SpielbarerLinienText(const TZug& zug, const TZug& stellung);
// The annotations of an annotated game for every move (AnalyseAnmerkung), as PGN
// annotations: entry k - 1 for move k.
std::vector<PgnAnmerkung> AnalysePgnAnmerkungen(const PartieAnalyse& a);
// A move's notation from its record ("d6-d5xd7").
std::string ZugKurz(const TZug& zug);
// The same move: same points moved and removed.
bool GleicherZug(const TZug& a, const TZug& b);

} // namespace orvane
