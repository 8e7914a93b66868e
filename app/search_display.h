// What a running search shows: on the play page the pages hidden while it runs, the
// "Zieh" button once a first result exists, the reached depth and valued moves, the
// thinking clock with the blinking frame of the computer's side, and the thinking time
// or the seconds left; on the page "Zugbewertung" the elapsed time, the generated moves
// and their rate, the progress bar and the valuation table of MemStep.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "app/database_column.h"
#include "app/my_timer.h"
#include "engine/engine.h"

class QPainter;

namespace orvane {

class ZarkeForm;
class ValuationPage;

class FensterAnzeige : public QObject, public SuchAnzeige {
    Q_OBJECT
  public:
    // Takes the form's DenkTimer as the thinking clock.
    explicit FensterAnzeige(ZarkeForm& form);

    void SeitenVerbergen(bool verbergen) override;
    void TabelleAusblenden() override;
    void TabelleEinrichten() override;
    void ZeigeTiefe(bool aktiv, int tiefe, int erreicht) override;
    void ZeigeFortschritt() override;
    void ZeigeDenkzeit() override;
    void FortschrittsPunkt() override;
    void ZeigeRestzeit(int sekunden) override;
    void ZiehFreigeben() override;
    void DenkTimerStarten() override;
    void DenkTimerStoppen() override;

    // Lets the valuation page's table paint MemStep.
    void SeiteVerbinden(ValuationPage& seite);
    // Paints one cell of the valuation table of MemStep; with the database's column
    // (column 2) the columns of the line follow one place further right.
    void ZeichneZelle(QPainter& p, int spalte, int zeile, const QRect& r);
    const DatenbankSpalte& Datenbankspalte() const { return dbSpalte_; }

    // Generated moves of the workers in use (the sum of their IGenZuege); empty while the
    // window has no parallel search.
    std::function<uint64_t()> ArbeiterZuege;
    // Generated moves of the last search: GenZuegeZaehler plus the workers' counters.
    uint64_t GenerierteZuege() const;

    // The thinking clock, 500 ms.
    TMyTimer& DenkTimer;

    // The locale's thousands separator ("." in German).
    static std::string Tausender();

  private:
    void POnTimer();
    ZarkeForm& form_;
    DatenbankSpalte dbSpalte_;
};

} // namespace orvane
