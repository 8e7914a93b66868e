/*
 * Values the current game position by position on the window thread and shows the state as graph,
 * progress and text. Starten sets up a fresh analysis and thinker, then loops, redrawing after
 * each position. Events handled during a search can call back into this object, so laeuft_ decides
 * what the entry points may do, and Stoppen only requests the end. Outside a run, results are
 * shown only while Gueltig finds that the analysis still fits the game on the board. Work that
 * must wait for the end goes through NachEnde.
 */
#include "app/game_analysis_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/valuation_chart.h"
#include "app/window_activity.h"
#include "app/zarke_form.h"
#include "engine/engine.h"
#include "engine/progress_texts.h"
#include "game/pgn_game.h"
#include "game/position_thinker.h"
#include "game/spiel.h"

namespace orvane {

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

QString FarbName(TFarbe f) {
    return f == TFarbe::clWeiss
               ? QCoreApplication::translate("orvane::PartieAnalyseDialog", "Weiß")
               : QCoreApplication::translate("orvane::PartieAnalyseDialog", "Schwarz");
}

} // namespace

// analyse_ starts as an empty object, not null, because Knoepfe, Gueltig and Anzeigen dereference
// it without a test.
PartieAnalyseDialog::PartieAnalyseDialog(ZarkeForm& form)
    : QDialog(&form), form_(form), analyse_(std::make_unique<PartieAnalyse>()) {
    setObjectName(QStringLiteral("PartieAnalyseDialog"));
    setWindowTitle(tr("Partie analysieren"));
    setModal(false);

    auto* zeitZeile = new QHBoxLayout;
    zeitZeile->addWidget(new QLabel(tr("Bedenkzeit je Stellung:")));
    Zeit1 = new QRadioButton(tr("1 Sek."));
    Zeit5 = new QRadioButton(tr("5 Sek."));
    Zeit10 = new QRadioButton(tr("10 Sek."));
    TiefeRB = new QRadioButton(tr("Tiefe:"));
    TiefeSE = new QSpinBox;
    TiefeSE->setRange(2, 16);
    TiefeSE->setValue(6);
    auto* gruppe = new QButtonGroup(this);
    for (QRadioButton* b : {Zeit1, Zeit5, Zeit10, TiefeRB}) {
        gruppe->addButton(b);
        zeitZeile->addWidget(b);
    }
    zeitZeile->addWidget(TiefeSE);
    zeitZeile->addStretch();
    Zeit1->setChecked(true);

    auto* knopfZeile = new QHBoxLayout;
    StartBut = new QPushButton(tr("Analysieren"));
    StopBut = new QPushButton(tr("Stop"));
    SpeichernBut = new QPushButton(tr("Grafik speichern..."));
    knopfZeile->addWidget(StartBut);
    knopfZeile->addWidget(StopBut);
    knopfZeile->addStretch();
    knopfZeile->addWidget(SpeichernBut);

    auto* fortschrittZeile = new QHBoxLayout;
    Fortschritt = new QProgressBar;
    // The range is 0 to 1 while idle because Qt draws a bar with the range 0 to 0 as a moving busy
    // indicator.
    Fortschritt->setRange(0, 1);
    Fortschritt->setValue(0);
    RestLabel = new QLabel(tr("Restzeit: ---"));
    fortschrittZeile->addWidget(Fortschritt, 1);
    fortschrittZeile->addWidget(RestLabel);

    StatusLabel = new QLabel;
    Grafik = new BewertungsGrafik;
    ZugLabel = new QLabel;
    ZugLabel->setWordWrap(true);
    ZugLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the three lines ZugAnzeigen can write, so the graph above keeps its height when the
    // text shrinks to one line or vanishes.
    ZugLabel->setMinimumHeight(3 * fontMetrics().height());
    ZugLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(zeitZeile);
    spalte->addLayout(knopfZeile);
    spalte->addLayout(fortschrittZeile);
    spalte->addWidget(StatusLabel);
    spalte->addWidget(Grafik, 1);
    spalte->addWidget(ZugLabel);
    resize(760, 560);

    connect(StartBut, &QPushButton::clicked, this, &PartieAnalyseDialog::Starten);
    connect(StopBut, &QPushButton::clicked, this, &PartieAnalyseDialog::Stoppen);
    connect(SpeichernBut, &QPushButton::clicked, this, &PartieAnalyseDialog::GrafikSpeichernDialog);
    connect(Grafik, &BewertungsGrafik::StellungGewaehlt, this,
            &PartieAnalyseDialog::GrafikGeklickt);
    // Anzeigen runs only between positions; this timer keeps the remaining time moving during a
    // long search, whose pump lets the timeouts through.
    restTimer_.setInterval(500);
    connect(&restTimer_, &QTimer::timeout, this, &PartieAnalyseDialog::RestAnzeigen);
    Knoepfe();
}

// Defined here because the header only declares SuchDenker, and unique_ptr needs the complete type
// to delete it.
PartieAnalyseDialog::~PartieAnalyseDialog() = default;

int PartieAnalyseDialog::Sekunden() const {
    if (Zeit1->isChecked()) return 1;
    if (Zeit5->isChecked()) return 5;
    if (Zeit10->isChecked()) return 10;
    return 0;
}

void PartieAnalyseDialog::Oeffnen() {
    show();
    raise();
    activateWindow();
    SpielGeaendert();
}

// Has to be called after each change of laeuft_, since the enabled states are set nowhere else.
// The time and depth controls are locked during a run because Starten reads them once, at the
// beginning.
void PartieAnalyseDialog::Knoepfe() {
    StartBut->setEnabled(!laeuft_);
    StopBut->setEnabled(laeuft_);
    SpeichernBut->setEnabled(!laeuft_ && analyse_->Begonnen());
    for (QWidget* w : std::initializer_list<QWidget*>{Zeit1, Zeit5, Zeit10, TiefeRB, TiefeSE})
        w->setEnabled(!laeuft_);
}

void PartieAnalyseDialog::Starten() {
    Engine& engine = form_.engine();
    Spiel& spiel = form_.spiel();
    // Never inside a search, a library building run or another analysis.
    if (laeuft_) return;
    // The window is busy with the analysis until this handler returns; closing the window
    // stops it through the guard's stop function.
    TaetigkeitsWache wache(form_.beschaeftigung(), Taetigkeit::Analyse, [this] { Stoppen(); });
    if (!wache) {
        StatusLabel->setText(tr("Während einer anderen Berechnung kann die Partie "
                                "nicht analysiert werden."));
        return;
    }

    // The search chosen in "Optionen", as game control thinks with it; it knows its own
    // points per stone.
    denker_ = std::make_unique<SuchDenker>(engine, spiel.Suchverfahren());
    denker_->Tiefe = TiefeSE->value();
    denker_->Sekunden = Sekunden();
    // The scale is stored with the analysis, so ZugAnzeigen can still turn points into stones
    // after denker_ is gone.
    AnalyseEinstellungen e;
    e.PunkteJeStein = denker_->PunkteJeStein();
    // Replaced before wissen_ is reset: the previous analysis was handed a raw pointer to that
    // reader and has to go first.
    analyse_ = std::make_unique<PartieAnalyse>(e);
    // With "Datenbank verwenden" the positions of the moving phase it covers get their exact
    // values; the analysis keeps its own reader for as long as it runs.
    wissen_.reset();
    if (spiel.Optionen.DatenbankVerwenden)
        wissen_ = std::make_unique<db::DatenbankWissen>(spiel.Optionen.DatenbankOrdner.string(),
                                                        engine.Einstellungen.RemisGrenze);
    // Null when the option is off; wissen_ keeps the ownership.
    analyse_->SetzeWissen(wissen_.get());
    analyse_->Beginne(spiel);

    // Set before Knoepfe and Anzeigen, which read it: the controls lock and the status names the
    // position being valued. Clearing gestoppt_ keeps an earlier stop from ending this run at
    // once.
    laeuft_ = true;
    gestoppt_ = false;
    Knoepfe();
    Anzeigen();
    restTimer_.start();
    QString fehler;
    try {
        // Stoppen arrives from an event inside the search. The thinker's stop ends the search
        // under way, while gestoppt_ ends this loop; without the flag the next position would
        // simply be started.
        while (!analyse_->Fertig() && !gestoppt_) {
            if (!analyse_->NaechsteStellung(spiel, *denker_)) break;
            Anzeigen();
        }
    } catch (const std::exception& x) {
        // Only the text is kept here. The message box runs its own event loop, so it waits until
        // the timer, the buttons and laeuft_ are back to idle.
        fehler = QString::fromUtf8(x.what());
    }
    // An error, a stop and a normal end all come through here. laeuft_ falls before Knoepfe and
    // Anzeigen, so both show the final state, and the positions valued so far remain in analyse_.
    restTimer_.stop();
    laeuft_ = false;
    denker_.reset();
    // The analysis' results are no move of the game: "Zieh" must not play them.
    engine.ErgebnisVorhanden = false;
    Knoepfe();
    Anzeigen();
    spiel.SpielAktualisieren();
    if (!fehler.isEmpty()) QMessageBox::critical(this, windowTitle(), fehler);
    // The list moves to a local before it is walked, so a function that reaches this dialog again
    // cannot change the vector under the loop. clear() gives the moved-from member a defined,
    // empty state.
    auto danach = std::move(nachEnde_);
    nachEnde_.clear();
    for (auto& f : danach)
        f();
}

// Returns while the search may still be unwinding further down the call stack; a caller that needs
// the run finished passes its work to NachEnde.
void PartieAnalyseDialog::Stoppen() {
    if (!laeuft_) return;
    gestoppt_ = true;
    if (denker_) denker_->Stoppen();
}

void PartieAnalyseDialog::NachEnde(std::function<void()> f) {
    if (laeuft_)
        nachEnde_.push_back(std::move(f));
    else
        f();
}

// The window closes at once, but Starten is still on the stack and finishes its cleanup after the
// search returns.
void PartieAnalyseDialog::closeEvent(QCloseEvent* ev) {
    Stoppen();
    QDialog::closeEvent(ev);
}

std::vector<PgnAnmerkung> PartieAnalyseDialog::PgnAnmerkungen() const {
    if (laeuft_ || !Gueltig()) return {};
    return AnalysePgnAnmerkungen(*analyse_);
}

bool PartieAnalyseDialog::Gueltig() const {
    return analyse_->Begonnen() && analyse_->PasstZu(form_.spiel());
}

void PartieAnalyseDialog::Anzeigen() {
    const PartieAnalyse& a = *analyse_;
    // Two cases end here: an analysis never begun leaves the status empty, and one that no longer
    // fits the game gets the notice. A running analysis is always drawn.
    if (!Gueltig() && !laeuft_) {
        Grafik->Zeigen(PartieAnalyse{});
        Fortschritt->setRange(0, 1);
        Fortschritt->setValue(0);
        StatusLabel->setText(a.Begonnen() ? tr("Die Partie wurde geändert; die "
                                               "Analyse gilt nicht mehr.")
                                          : QString());
        RestLabel->setText(tr("Restzeit: ---"));
        ZugLabel->clear();
        return;
    }
    Grafik->Zeigen(a);
    // With 41 positions and 30 still open the bar stands at 11 of 41, and a stopped run reports
    // the same two numbers.
    const int gesamt = a.StellungenAnzahl();
    const int offen = a.OffeneStellungen();
    Fortschritt->setRange(0, gesamt);
    Fortschritt->setValue(gesamt - offen);
    int fehler = 0, patzer = 0;
    for (int k = 1; k <= a.ZuegeAnzahl(); ++k) {
        // Moves count from 1. Each comparison adds 0 or 1, and a move has a single mark, so it
        // enters at most one of the two sums.
        const Markierung m = a.Zug(k).Marke;
        fehler += m == Markierung::Fehler;
        patzer += m == Markierung::Patzer;
    }
    QString t;
    if (laeuft_)
        t = tr("Analyse läuft: Stellung %1 von %2").arg(a.NaechsteZugNummer()).arg(gesamt);
    else if (offen > 0)
        t = tr("Analyse gestoppt: %1 von %2 Stellungen bewertet").arg(gesamt - offen).arg(gesamt);
    else
        t = tr("Analyse abgeschlossen");
    t += tr(" – %1 Fehler (?), %2 Patzer (?\?)").arg(fehler).arg(patzer);
    StatusLabel->setText(t);
    RestAnzeigen();
    ZugAnzeigen();
}

void PartieAnalyseDialog::RestAnzeigen() {
    if (!laeuft_) {
        RestLabel->setText(tr("Restzeit: ---"));
        return;
    }
    // The time per position goes into the estimate, 0 standing for a search by depth. While no
    // estimate exists the label shows dashes.
    const auto rest = analyse_->RestMillisekunden(denker_ ? denker_->Sekunden : 0);
    RestLabel->setText(tr("Restzeit: ") + (rest ? Q(ZeitText(*rest)) : QStringLiteral("---")));
}

void PartieAnalyseDialog::ZugAnzeigen() {
    const Spiel& s = form_.spiel();
    // The graph marks the position on the board; -1 stands for no position when the analysis does
    // not fit the game.
    Grafik->AktuellSetzen(Gueltig() ? s.ZugNummer - 1 : -1);
    const PartieAnalyse& a = *analyse_;
    // ZugNummer is one ahead of the move that led to the board's position: at 8 the text describes
    // move 7. At 1 no move has been played, k is 0 and the label is cleared.
    const int k = s.ZugNummer - 1;
    if (!Gueltig() || k < 1 || k > a.ZuegeAnzahl()) {
        ZugLabel->clear();
        return;
    }
    const double stein = a.Einstellungen().PunkteJeStein;
    const ZugAnalyse z = a.Zug(k);
    QString t = tr("Zug %1 (%2), %3: %4")
                    .arg(k)
                    .arg(Q(PgnZugNummer(k, s.StartFarbe)))
                    .arg(FarbName(z.Farbe))
                    .arg(Q(ZugKurz(z.Zug)));
    if (z.Marke != Markierung::Keine)
        t += QLatin1Char(' ') + QLatin1String(MarkierungsZeichen(z.Marke));
    // Reached while a run has not come to this move yet, or after a stop before it; there are no
    // values or best line to print.
    if (!z.Bewertet) {
        ZugLabel->setText(t + tr(" – noch nicht bewertet"));
        return;
    }
    // Both values are printed for the side that made the move, so the gap between them is what the
    // played move cost that side.
    t += tr("\nBewertung für %1: bester Zug %2, gespielter Zug %3")
             .arg(FarbName(z.Farbe))
             .arg(Q(BewertungsText(z.Vorher, stein)))
             .arg(Q(BewertungsText(z.Nachher, stein)));
    t += tr("\nBester Zug: %1, Zugfolge: %2")
             .arg(Q(ZugKurz(a.Stellung(k).BesterZug)))
             .arg(Q(a.Linie(k)));
    ZugLabel->setText(t);
}

// During a run only the move display follows the board; graph, progress and status are redrawn by
// the loop in Starten.
void PartieAnalyseDialog::SpielGeaendert() {
    if (laeuft_) {
        ZugAnzeigen();
        return;
    }
    Anzeigen();
}

void PartieAnalyseDialog::ZelleErgaenzen(ZugZelle& z, int spalte, int zeile) const {
    // The row serves directly as the move number, so row 3 takes the mark of move 3. The range
    // test has to come before Zug(zeile), and the check against the game is made last, only for
    // cells that could carry a mark.
    if (spalte != 1 || zeile < 1 || zeile > analyse_->ZuegeAnzahl() || !Gueltig()) return;
    const Markierung m = analyse_->Zug(zeile).Marke;
    if (m == Markierung::Keine) return;
    z.Text += ' ';
    z.Text += MarkierungsZeichen(m);
}

void PartieAnalyseDialog::GrafikGeklickt(int x) {
    Spiel& s = form_.spiel();
    if (laeuft_ || !Gueltig()) return;
    // x counts as in AktuellSetzen, where the board's position is ZugNummer - 1. A click on 7
    // therefore goes to position 7 and scrolls the list to 8.
    GeheZuZug(s, x);
    s.ZugListeScrollen(x + 1);
}

void PartieAnalyseDialog::GrafikSpeichernDialog() {
    QFileDialog d(this, tr("Grafik speichern"), form_.Dateien().Ordner,
                  tr("PNG-Bild (*.png);;SVG-Grafik (*.svg)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("png"));
    // Qt appends the default suffix only to a name typed without one, so it has to follow the
    // chosen filter; otherwise a picture meant as SVG would be named .png.
    connect(&d, &QFileDialog::filterSelected, &d, [&d](const QString& filter) {
        d.setDefaultSuffix(filter.contains(QStringLiteral("svg")) ? QStringLiteral("svg")
                                                                  : QStringLiteral("png"));
    });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    const QString datei = d.selectedFiles().first();
    // An empty result means success; otherwise it is the reason shown to the user.
    const QString grund = Grafik->Speichern(datei);
    if (!grund.isEmpty())
        QMessageBox::warning(
            this, windowTitle(),
            tr("Die Grafik konnte nicht gespeichert werden (%1): %2").arg(grund, datei));
}

} // namespace orvane
