// The library building run: "Erstellen = Stellungen kalkulieren" without the window.
//
// A run grows the library segment by segment from the empty board onward until every
// active segment holds its canonical rC positions at the segment's minimum depth. Each
// active segment s first gets the opponent positions of segment s - 1 expanded
// (BerechneSpieler), then is worked in passes k = 0..15: first the positions never
// calculated, then those calculated at depth 1, 2, ... that are still below the minimum,
// each pass in random order. A position is calculated by the search the owner hands in
// (the single-thread search or the parallel coordinator) at the segment's minimum depth
// with the full first ply, and stored through AddBibi. A stop request ends the
// running search; the run then ends and nothing of that position is stored.
//
// The window and orvane-cli both drive this object; what they show comes through
// BibErstellungPort. The figures of the library timer (POnBibTimer) are computed here so
// that the page and the terminal show the same numbers.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/random_choice.h"
#include "core/reporter.h"
#include "core/types.h"
#include "core/window_text.h"
#include "engine/engine.h"
#include "engine/search_seam.h"
#include "library/entries_file.h"
#include "library/library.h"
#include "library/page_figures.h"

namespace orvane {

// Labels of the page when a position's calculation starts, and the library board.
struct BibStellungsAnzeige {
    std::string ZugLab;      // "Nullstellung als Basis für:" or "s. Zug als Basis für:"
    std::string BibAktivZNr; // "1. Zug", "(s + 1). Zug"
    std::string BibDTiefe;   // the segment's minimum depth
    std::string BibStellung; // shown + " (Zufall Stellung: " + e + ")"
    TZug BibOpenZug{};       // the position on the library board
    TFarbe BibOpenFrb = TFarbe::clSchwarz; // the colour that made BibOpenZug
    // The same as numbers, for the terminal.
    int Segment = 0;
    int Eintrag = 0;
    int Tiefe = 0;
    int Gezeigt = 0;     // positions started in this segment during this run
    int OffenDanach = 0; // positions still open in the segment after this one
};

// The progress fields of the page as POnBibTimer fills them.
struct BibFortschritt {
    bool StatusGelb = false;      // the status panel's colour: yellow, else cream
    std::string BibBerZgInsg;     // "Berechnete Züge insgesamt:"
    std::string BibZuegeStellung; // "Berechnete Züge der Stellung:"
    std::string BibZgProSek;      // "Züge pro Sekunde:"
    std::string BibDauer;         // "Berechnungsdauer:"
    std::string BibXVonY;         // "Bewertete Züge der Stellung:"
    std::string BibDauerSub;      // "Restdauer für Stellung:"
    std::string BibStatus;        // "Berechnung läuft ..."
    std::string BibBytes;         // "Speicherbedarf der Bibliothek:"
    // The same as numbers.
    uint64_t Gesamt = 0;
    uint64_t Stellung = 0;
    int64_t DauerMs = 0;
    int Bewertet = 0;
    int ZuegeAnzahl = 0;
    std::optional<int64_t> RestMs; // none while no estimate exists
};

// What a run shows. The window implements it with its widgets, orvane-cli with the
// terminal; every method does nothing by default.
class BibErstellungPort {
  public:
    virtual ~BibErstellungPort() = default;
    // Input on the play board blocked (true) at the start of the run, unblocked at its end;
    // "Denke" and "Zieh" are disabled with the block.
    virtual void BrettSperren(bool /*gesperrt*/) {}
    virtual void StellungBeginnt(const BibStellungsAnzeige& /*a*/) {}
    virtual void Fortschritt(const BibFortschritt& /*f*/) {}
    // The status label's text at the end of a run (the summary or the notice).
    virtual void Status(const std::string& /*text*/) {}
    virtual void Piep() {}
    virtual void AktualisiereBibGrid() {}
    // A calculated position was stored in the library (after AddBibi).
    virtual void StellungGespeichert(int /*segment*/, int /*eintrag*/) {}
};

// The settings a run copies into segments 0..17 when it starts: the page's "aktiv" boxes
// and "Mindest Denktiefe" spin edits.
// They are the page's settings record.
using BibSegmentEinstellungen = BibSeitenEinstellungen;
// The settings as the library holds them (what loading a file puts on the page).
inline BibSegmentEinstellungen EinstellungenAus(const TBibSegmente& seg) {
    return BibSeitenEinstellungen::Aus(seg);
}

// Where the calculated positions go: the library (the building run) or an entries file
// (orvane-cli library calc, one shard of a segment).
class BibErgebnisZiel {
  public:
    virtual ~BibErgebnisZiel() = default;
    // The search result for the position after `position`: the root ply, best first,
    // STDenkTiefe = the depth of the calculation.
    virtual void Speichere(const TZug& position, const TStep& ergebnis) = 0;
};

// Into the library through AddBibi, as the building run stores its results.
class BibInBibliothek final : public BibErgebnisZiel {
  public:
    explicit BibInBibliothek(Bibliothek& bib) : bib_(bib) {}
    void Speichere(const TZug& position, const TStep& ergebnis) override;

  private:
    Bibliothek& bib_;
};

// The entries file of a shard could not be written.
class EintragsdateiFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Into an entries file: every result becomes a record. The file is written when the
// object is made (a started shard always leaves a valid file), then at most every
// `Intervall` after a new record, and by Abschliessen; each write replaces the file
// atomically, so a stopped or killed shard leaves a valid file with the records of the
// last write. A write that fails throws EintragsdateiFehler; the file is then as it was.
class BibInEintragsdatei final : public BibErgebnisZiel {
  public:
    using Uhr = std::chrono::steady_clock;
    explicit BibInEintragsdatei(
        std::string pfad, std::chrono::milliseconds intervall = std::chrono::seconds(2),
        std::function<Uhr::time_point()> jetzt = [] { return Uhr::now(); });
    void Speichere(const TZug& position, const TStep& ergebnis) override;
    // Writes the records not yet written.
    void Abschliessen();
    std::size_t Anzahl() const { return saetze_.size(); }
    int Schreibvorgaenge() const { return schreibvorgaenge_; }

  private:
    void Schreibe();
    std::string pfad_;
    std::chrono::milliseconds intervall_;
    std::function<Uhr::time_point()> jetzt_;
    std::vector<SBibEintrag> saetze_;
    std::size_t geschrieben_ = 0;
    Uhr::time_point letzterSchreibvorgang_{};
    int schreibvorgaenge_ = 0;
};

// The part of a segment a run works on: the entries whose index is Teil modulo Teile.
// The split follows the entry indices, which neither an import nor a calculation
// changes, so a shard run again after a stop calculates exactly its open remainder.
struct BibAnteil {
    int Teil = 0;
    int Teile = 1;
    bool Enthaelt(int eintrag) const { return eintrag % Teile == Teil; }
};

enum class BibErstellungsEnde : uint8_t {
    Abgeschlossen, // "Erstellung abgeschlossen."
    Abgebrochen,   // "Erstellung abgebrochen."
    NichtsZuTun,   // "Keine Stellungen zu berechnen. ..."
};

class BibErstellung {
  public:
    using Uhr = std::chrono::steady_clock;

    // suche: the search that calculates the positions, publishing into `engine`'s result;
    // null: the engine's own step search. Its move count (SuchVerfahren::Zuege) feeds the
    // progress figures. Messages of the autosave go to `meldungen`.
    BibErstellung(Engine& engine, Bibliothek& bib, BibErstellungPort& port, Reporter& meldungen,
                  SuchVerfahren* suche = nullptr);

    // --- wiring and options, set by the owner --------------------------------------
    // Where Autosave.bib goes every 30 minutes; none: no autosave (orvane-cli saves the
    // library file itself after every stored position).
    std::optional<std::filesystem::path> AutosaveOrdner;
    std::chrono::milliseconds AutosaveIntervall{std::chrono::minutes(30)};
    // Drives POnBibTimer every TaktIntervall from the searches' pump. The window turns it
    // off and calls POnBibTimer from its own 500 ms timer instead.
    bool TaktAusPumpe = true;
    std::chrono::milliseconds TaktIntervall{500};
    // Draws x uniformly from 0 .. anzahl - 1; seeded from the clock once. Tests and
    // reproducible builds replace it.
    Zufallswahl Zufall = BauZufall(UhrStartwert());
    // The clock; tests replace it.
    std::function<Uhr::time_point()> Jetzt = [] { return Uhr::now(); };
    // The entries this run calculates; all by default, one shard for library calc.
    BibAnteil Anteil;

    // --- operations ------------------------------------------------------------------
    // BibErstellenClick without its buttons: full first ply on, no published result,
    // the settings copied into segments 0..17, the library timer started, the run, the
    // timer stopped and the grid refreshed. Errors of the library or the search (BibFehler,
    // SuchFehler) end the run and propagate; what was stored before stays.
    BibErstellungsEnde BibErstellenClick(const BibSegmentEinstellungen& einstellungen);
    // The run itself (the settings already in the segments).
    BibErstellungsEnde ErstelleBibliothek();
    // Calculates the open positions of segment s (within Anteil) up to the segment's
    // minimum depth in passes k = 0..15 (SammleKandidaten), each pass in the order Zufall
    // draws, and hands every result to `ziel`. False when a stop request ended a search;
    // that position goes nowhere. The shared work of the building run and of the shards.
    bool BerechneSegment(int s, BibErgebnisZiel& ziel);
    // "Stop": the running search ends and the run after it. Safe from a signal handler
    // (only an atomic flag is set there; the searches see it at their next pump).
    void Stoppen() { stopp_.store(true); }
    bool StopAngefordert() const { return stopp_.load(); }

    // Canonical rC entries of segment s within Anteil, ascending: for k = 0 the
    // uncalculated ones, for k = 1..15 those calculated at depth k below the segment's
    // minimum depth. Nothing when the segment is inactive.
    std::vector<int> SammleKandidaten(int s, int k) const;
    // Canonical rC entries of segment s (active or not) within Anteil that a run to depth
    // `tiefe` would calculate: not calculated, or calculated below `tiefe`; ascending.
    std::vector<int> OffeneStellungen(int s, int tiefe) const;
    // Expands every uncalculated canonical rS entry of segment r (0..16) into the
    // opponent's moves. Throws BibFehler "Keine Zuege in Steps[1] in BerechneSpieler".
    void BerechneSpieler(int r);
    // Calculates the position after `zug` of segment s at `tiefe` through the search seam.
    // True when the search ended without a stop request: ErgebnisStep then holds the root
    // ply, best first, STDenkTiefe = tiefe.
    bool StellungBerechnen(int s, const TZug& zug, int tiefe);

    // The library timer's tick: every progress figure, the status dots and the autosave.
    // A call while one runs returns at once.
    void POnBibTimer();
    // The timer's start (StartTime, AutoSaveTime, ZuegeBibCnt, ScoreCnt).
    void TimerStarten();
    // After each stored position: the moves of the finished search go to the total.
    void ZuegeUebernehmen();

    // The summary of ZeigeErstellungsStatus: text, CR LF, and the count sentence.
    static std::string ErstellungsStatusText(const std::string& text, bool startBerechnet, int n);
    static constexpr const char* kNichtsZuTun =
        UI_TEXT_NOOP("Bibliothek", "Keine Stellungen zu berechnen. Erhöhung der Denktiefe oder "
                                   "weitere aktive Züge erforderlich.");
    // d + " Tage und " + h + "h" + m + "m" + s + "s" of a number of seconds.
    static std::string DauerText(int64_t sekunden);
    // (sum of BibCnt x 472 over segments 1..18) / 1048576 with one decimal and thousands
    // separators, followed by " MB".
    static std::string SpeicherText(const TBibSegmente& seg);

    // Positions stored in this run, and whether the start position was among them.
    int Berechnet() const { return berechnet_; }
    bool StartBerechnet() const { return startBerechnet_; }
    // The last figures POnBibTimer computed.
    const BibFortschritt& LetzterFortschritt() const { return fortschritt_; }

  private:
    uint64_t AktuelleZuege() const;
    void ZeigeErstellungsStatus(const std::string& text);
    void PumpeMitTakt();

    Engine& engine_;
    Bibliothek& bib_;
    BibErstellungPort& port_;
    Reporter& meldungen_;
    SuchVerfahren& suche_;
    std::atomic<bool> stopp_{false};

    int berechnet_ = 0;
    bool startBerechnet_ = false;

    // Fields of the library timer.
    Uhr::time_point StartTime{}, AutoSaveTime{}, BibStellStart{}, ZeitStop{};
    uint64_t ZuegeBibCnt = 0;
    int ScoreCnt = 0;
    int BibBew = 0;
    int64_t MSJeBew = 0;
    int64_t ZeitBedarf = 0;
    bool timerLaeuft_ = false;
    bool imTakt_ = false;
    Uhr::time_point letzterTakt_{};
    BibFortschritt fortschritt_;
};

} // namespace orvane
