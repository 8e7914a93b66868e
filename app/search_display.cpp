/*
 * Shows a search's progress on the play and valuation pages, reaching the widgets through form_.
 * The search side calls the overrides of SuchAnzeige, while DenkTimer drives POnTimer. Each tick
 * copies the root ply Steps[1] into MemStep, sorts the copy and calls ZeigeFortschritt; the table
 * cells are then painted from MemStep. TabelleEinrichten does its work just when the table is
 * hidden, so TabelleAusblenden has to come first if a new search needs a new row count or database
 * column.
 */
#include "app/search_display.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include "app/valuation_page.h"
#include "app/zarke_form.h"
#include "core/window_text.h"
#include "engine/progress_texts.h"
#include "engine/valuation_table.h"
#include "game/spiel.h"

namespace orvane {

namespace {
// The steady clock keeps a change of the system time from making the thinking time jump or run
// backwards.
int64_t VerstricheneMs(const Engine& e) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 e.DenkStart)
        .count();
}
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

FensterAnzeige::FensterAnzeige(ZarkeForm& form) : DenkTimer(form.Timer.DenkTimer), form_(form) {
    connect(&DenkTimer, &QTimer::timeout, this, &FensterAnzeige::POnTimer);
}

std::string FensterAnzeige::Tausender() {
    return QLocale().groupSeparator().toStdString();
}

// Calling an empty std::function throws, so a window without workers adds 0 instead.
uint64_t FensterAnzeige::GenerierteZuege() const {
    return form_.engine().GenZuegeZaehler + (ArbeiterZuege ? ArbeiterZuege() : 0);
}

// The closure keeps this object's address, so the display must exist for as long as the table can
// paint through it.
void FensterAnzeige::SeiteVerbinden(ValuationPage& seite) {
    seite.MemStepTabelle->ZeichneZelle = [this](QPainter& p, int spalte, int zeile,
                                                const QRect& r) {
        ZeichneZelle(p, spalte, zeile, r);
    };
}

// Maps the grid's columns to those of BerechneZelle. With the database column active, columns 0
// and 1 stay, column 2 is the database's, and grid column 3 asks for column 2. Without it the
// numbers pass unchanged.
void FensterAnzeige::ZeichneZelle(QPainter& p, int spalte, int zeile, const QRect& r) {
    const TStep& M = form_.engine().MemStep;
    if (dbSpalte_.Aktiv() && spalte >= 2) {
        if (spalte > 2) {
            FuelleZelle(p, r, BerechneZelle(M, spalte - 1, zeile, Tausender()));
        } else if (zeile >= 1 && zeile <= kMaxZuege) {
            // MemStep is sorted anew on each tick, so the value is looked up by the move now
            // standing in this row, not by the row number.
            FuelleZelle(p, r, dbSpalte_.Zelle(M.Zuege[zeile]));
        }
        // Row 0 of the database column gets here unpainted; its title is the cell text set in
        // TabelleEinrichten.
        return;
    }
    FuelleZelle(p, r, BerechneZelle(M, spalte, zeile, Tausender()));
}

void FensterAnzeige::SeitenVerbergen(bool verbergen) {
    // The pages whose controls change the rules or weights stay hidden during a search.
    for (QWidget* seite : {form_.SetTabSheet, form_.TabEinstellung, form_.BalanceSheet})
        form_.PageControl->setTabVisible(form_.SeitenIndex(seite), !verbergen);
}

void FensterAnzeige::TabelleAusblenden() {
    ValuationPage& s = *form_.Bewertungsseite;
    s.MemStepTabelle->hide();
    s.AnzDZuegeLbl->hide();
}

void FensterAnzeige::TabelleEinrichten() {
    ValuationPage& s = *form_.Bewertungsseite;
    MemStepGrid& t = *s.MemStepTabelle;
    // Hidden, not merely off screen: the page may not be the current one.
    if (!t.isHidden()) return;
    const Engine& e = form_.engine();
    // The database's values of this search's root moves, when it covers the position.
    dbSpalte_.Lesen(form_.DbWissen(), e.Steps[1]);
    const int db = dbSpalte_.Aktiv() ? 1 : 0;
    // Moves count from 1 and row 0 holds the titles, so 30 moves need 31 rows. The clamp keeps the
    // last row within kMaxZuege, the bound ZeichneZelle tests.
    t.ZeilenSetzen(std::clamp<int>(e.Steps[1].ZuegeAnzahl, 0, kMaxZuege) + 1);
    t.SpaltenSetzen(kTabellenSpalten + db);
    t.setFont(TabellenSchrift());
    t.ZellTextSetzen(1, 0, QString::fromStdString(UiTextMarkiert("Zugbewertung", kWertungKopf)));
    t.ZellTextSetzen(2, 0, db ? DatenbankSpalte::Kopf() : QString());
    t.FesteSetzen(1, 2 + db);
    // The widths below are measured from sample texts in the table's font, so the font must be set
    // before this.
    const QFontMetrics fm(t.font());
    t.ZeilenHoeheSetzen(fm.height() + 6);
    t.StandardBreiteSetzen(fm.horizontalAdvance(QStringLiteral("SWx NOx M:SWx  ")));
    t.SpaltenBreiteSetzen(1, fm.horizontalAdvance(QStringLiteral("< gewinnt (9) >  ")));
    t.SpaltenBreiteSetzen(0, fm.horizontalAdvance(QStringLiteral("xxxx")));
    if (db)
        t.SpaltenBreiteSetzen(
            2, fm.horizontalAdvance(DatenbankSpalte::Text({db::Wert::Art::niederlage, 99})) +
                   fm.horizontalAdvance(QStringLiteral("  ")));
    t.show();
    // A bar with maximum 0 would turn into a busy indicator; an empty ply shows it empty.
    s.PrgrBarTab->setRange(0, std::max<int>(1, e.MemStep.ZuegeAnzahl));
    s.PrgrBarTab->show();
    s.DenkzeitEdit->setText(QStringLiteral("---"));
    s.AnzDZuegeLbl->show();
}

void FensterAnzeige::ZeigeFortschritt() {
    ValuationPage& s = *form_.Bewertungsseite;
    const Engine& e = form_.engine();
    s.MemStepTabelle->viewport()->update();
    // The update above just schedules the painting. Count, bar and label read MemStep now, so the
    // caller must have refreshed it beforehand.
    const int v = BewerteteZuege(e.MemStep);
    const int n = e.MemStep.ZuegeAnzahl;
    s.PrgrBarTab->setRange(0, std::max(1, n));
    // An empty ply gives the range 0 to 1 with value 0, thus an empty bar.
    s.PrgrBarTab->setValue(std::min(v, std::max(1, n)));
    s.AnzDZuegeLbl->setText(tr("Anzahl der bewerteten Züge: %1 / %2").arg(v).arg(n));
    s.AnzDZuegeLbl->adjustSize();
    // Time and move count are each read once, so the rate shown fits the two figures beside it.
    const int64_t ms = VerstricheneMs(e);
    s.DenkzeitEdit->setText(Q(ZeitText(ms)));
    const uint64_t g = GenerierteZuege();
    const std::string tausender = Tausender();
    s.BerZuegeEd->setText(Q(ZahlText(g, tausender)));
    s.ZPrS->setText(Q(ZuegeProSekundeText(g, ms, tausender)));
}

// Reads Steps[1] itself rather than MemStep, which is as old as the last tick. The reached depth
// is capped at the wanted one: 9 reached of 8 shows "8 / 8".
void FensterAnzeige::ZeigeTiefe(bool aktiv, int tiefe, int erreicht) {
    PlayPage& p = *form_.Spielseite;
    if (!aktiv) {
        for (QLineEdit* e : {p.TiefeEdit, p.ZugNrEdit, p.ZeitEdit})
            e->setText(QStringLiteral("---"));
        return;
    }
    const TStep& wurzel = form_.engine().Steps[1];
    p.TiefeEdit->setText(QStringLiteral("%1 / %2").arg(std::min(erreicht, tiefe)).arg(tiefe));
    p.ZugNrEdit->setText(
        QStringLiteral("%1 / %2").arg(BewerteteZuege(wurzel)).arg(wurzel.ZuegeAnzahl));
    p.ZeitEdit->setText(Q(ZeitText(VerstricheneMs(form_.engine()))));
}

void FensterAnzeige::ZeigeDenkzeit() {
    const int item = form_.Optionsseite->AutoGroup->ItemIndex();
    // An index below 0 or past the end of DenkZeiten shows 0 seconds.
    const int sek = item >= 0 && item < int(DenkZeiten.size()) ? DenkZeiten[std::size_t(item)] : 0;
    form_.Spielseite->DenktiefeLab->setText(tr("Computer Denkzeit: %1 Sek.").arg(sek));
}

void FensterAnzeige::FortschrittsPunkt() {
    QLabel* l = form_.Spielseite->PrgrLab;
    QString t = l->text();
    // From 40 characters on, the next call starts again with a single dot, so the label cannot
    // grow without end.
    l->setText(t.size() >= 40 ? QStringLiteral(".") : t + QLatin1Char('.'));
}

// Writes to the same label as ZeigeDenkzeit; the seconds left stay there until that method sets
// the chosen time again.
void FensterAnzeige::ZeigeRestzeit(int sekunden) {
    form_.Spielseite->DenktiefeLab->setText(tr("Computer Denkzeit: %1 Sek.").arg(sekunden));
}

void FensterAnzeige::ZiehFreigeben() {
    form_.Spielseite->ZiehB->setEnabled(true);
}

void FensterAnzeige::DenkTimerStarten() {
    DenkTimer.start();
}

void FensterAnzeige::DenkTimerStoppen() {
    DenkTimer.stop();
}

void FensterAnzeige::POnTimer() {
    // The frame of the computer's side blinks between yellow and silver.
    PlayPage& p = *form_.Spielseite;
    // No flag is kept for the blinking: the frame's present colour decides, yellow turning silver
    // and anything else yellow.
    QFrame* rahmen = p.Rahmen(form_.spiel().ComputerFarbe);
    const QColor gelb(255, 255, 0);
    PlayPage::RahmenFarbe(
        rahmen, rahmen->palette().color(QPalette::Window) == gelb ? QColor(192, 192, 192) : gelb);
    Engine& e = form_.engine();
    // Sorting works on the copy, so the order of the root moves in Steps[1] stays as the search
    // has it. Copy and sort must precede ZeigeFortschritt, which reads MemStep.
    e.MemStep = e.Steps[1];
    e.SortRoutine(e.MemStep);
    ZeigeFortschritt();
    p.ZeitEdit->setText(Q(ZeitText(VerstricheneMs(e))));
}

} // namespace orvane
