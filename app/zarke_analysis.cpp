// The main window's side of "Partie analysieren": the pop-up menu entry, the marks in the
// move list and the analysis window following the play page.
#include "app/game_analysis_dialog.h"
#include "app/move_list_grid.h"
#include "app/window_port.h"
#include "app/zarke_form.h"

namespace orvane {

void ZarkeForm::AnalyseEinrichten() {
    Analyse = new PartieAnalyseDialog(*this);
    PopupMenu->addSeparator();
    AnalyseAction = PopupMenu->addAction(tr("Partie analysieren"));
    connect(AnalyseAction, &QAction::triggered, Analyse, &PartieAnalyseDialog::Oeffnen);
    // The move list's cells carry the marks of the analysed moves.
    auto zelle = Spielseite->Moves->Zelle;
    Spielseite->Moves->Zelle = [this, zelle](int spalte, int zeile) {
        ZugZelle z = zelle(spalte, zeile);
        Analyse->ZelleErgaenzen(z, spalte, zeile);
        return z;
    };
    port_->NachSpielSeite = [this] { Analyse->SpielGeaendert(); };
}

} // namespace orvane
