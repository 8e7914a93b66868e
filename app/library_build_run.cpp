#include "app/library_build_run.h"

#include <QApplication>
#include <QMessageBox>

#include "app/library_build_panel.h"
#include "app/library_page.h"
#include "app/search_display.h"
#include "app/zarke_form.h"
#include "engine/engine.h"
#include "game/spiel.h"
#include "library/library.h"

namespace orvane {

FensterBibErstellung::FensterBibErstellung(ZarkeForm& form, const ProgrammDateien& dateien)
    : form_(form), dateien_(dateien) {
    BibBerechnungPanel* p = form_.Bibliotheksseite->BerechnungPanel;
    connect(p->BibErstellen, &QPushButton::clicked, this, &FensterBibErstellung::BibErstellenClick);
    connect(p->Stoppen, &QPushButton::clicked, this, &FensterBibErstellung::Stoppen);
    connect(&form_.Timer.BibTimer, &QTimer::timeout, this, &FensterBibErstellung::POnBibTimer);
}

FensterBibErstellung::~FensterBibErstellung() = default;

void FensterBibErstellung::BibErstellenClick() {
    Engine& engine = form_.engine();
    Spiel& spiel = form_.spiel();
    LibraryPage& seite = *form_.Bibliotheksseite;
    QString fehler;
    {
        // Never inside another long action; closing the window stops the run. The page's
        // buttons and the play page follow the activity.
        TaetigkeitsWache wache(form_.beschaeftigung(), Taetigkeit::Erstellung,
                               [this] { Stoppen(); });
        if (lauf_ || !wache) return;

        // Every root move is valued at the full depth.
        form_.Optionsseite->CBVoll->setChecked(true);
        // "Zieh" is disabled at the start and stays so at the end: the run's results are
        // no move of the game.
        form_.Spielseite->ZiehB->setEnabled(false);
        // No result of the game may be played after the run.
        engine.ErgebnisVorhanden = false;
        spiel.SpielAktualisieren();

        // The classic search the thread option selects: a library holds its values only.
        lauf_ = std::make_unique<BibErstellung>(engine, form_.bibliothek(), *this, engine.reporter,
                                                &form_.KlassischeSuche());
        lauf_->AutosaveOrdner = std::filesystem::path(dateien_.Ordner.toStdU16String());
        // BibTimer drives the figures; the pump only passes the stop request on.
        lauf_->TaktAusPumpe = false;

        // The page's settings of the moment, then the run with the library timer ticking.
        const BibSeitenEinstellungen s = seite.Einstellungen();
        BibSegmentEinstellungen e;
        e.Aktiv = s.Aktiv;
        e.Tiefe = s.Tiefe;
        form_.Timer.BibTimer.start();
        // An error of the library or the search ends the run; what was stored stays.
        try {
            lauf_->BibErstellenClick(e);
        } catch (const std::exception& x) {
            fehler = QString::fromUtf8(x.what());
        }

        // Back to idle: the grid recounted, the status panel cream again.
        form_.Timer.BibTimer.stop();
        lauf_.reset();
        AktualisiereBibGrid();
        engine.ErgebnisVorhanden = false;
        seite.BerechnungPanel->StatusFarbe(BibBerechnungPanel::Creme());
        form_.Spielseite->ZiehB->setEnabled(false);
    }
    spiel.SpielAktualisieren();
    if (!fehler.isEmpty()) QMessageBox::critical(&form_, form_.windowTitle(), fehler);
}

void FensterBibErstellung::Stoppen() {
    if (lauf_) lauf_->Stoppen();
    form_.spiel().StopKlick();
}

void FensterBibErstellung::POnBibTimer() {
    if (lauf_) lauf_->POnBibTimer();
}

void FensterBibErstellung::BrettSperren(bool gesperrt) {
    TBrettClass& b = *form_.SpielBrett;
    b.EDBlock = gesperrt;
    if (gesperrt) {
        form_.Spielseite->DenkeBut->setEnabled(false);
        form_.Spielseite->ZiehB->setEnabled(false);
        b.SetzeZugZurueck();
    }
    form_.Spielseite->BrettBP->Neuzeichnen();
}

void FensterBibErstellung::StellungBeginnt(const BibStellungsAnzeige& a) {
    form_.Bibliotheksseite->BerechnungPanel->StellungZeigen(a);
    TBrettClass& b = *form_.BibBrett;
    b.BibOpenZug = a.BibOpenZug;
    b.BibOpenFrb = a.BibOpenFrb;
    form_.Bibliotheksseite->BibPB->Neuzeichnen();
}

void FensterBibErstellung::Fortschritt(const BibFortschritt& f) {
    form_.Bibliotheksseite->BerechnungPanel->FortschrittZeigen(f);
}

void FensterBibErstellung::Status(const std::string& text) {
    // The run's last word: a tick arriving while the grid refresh after it lets events run
    // would replace the summary by "Berechnung läuft ...", so the timer stops here already.
    form_.Timer.BibTimer.stop();
    form_.Bibliotheksseite->BerechnungPanel->StatusZeigen(QString::fromStdString(text));
}

void FensterBibErstellung::Piep() {
    QApplication::beep();
}

void FensterBibErstellung::AktualisiereBibGrid() {
    form_.Bibliotheksseite->AktualisiereBibGrid();
}

} // namespace orvane
