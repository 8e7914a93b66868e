/*
 * Applies what game control computed to the widgets of the main window and turns its messages and
 * questions into boxes. SpielSeiteZeigen does most of the work: it copies one SpielSeite into
 * frames, buttons, move list and play board, repaints the board once its fields are set, and calls
 * the follow-up hook last. The move list methods pass straight through, while BibliothekKnoepfe
 * turns the start and end of a search into the window's activity state.
 */
#include "app/window_port.h"

#include <QApplication>
#include <QMessageBox>

#include "app/move_list_grid.h"
#include "app/zarke_form.h"
#include "game/spiel.h"

namespace orvane {

namespace {
QString Q(std::string_view t) {
    // A string_view need not end in a zero byte, so the length is passed along.
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}
const QColor kGelb(255, 255, 0);
const QColor kSilber(192, 192, 192);
} // namespace

void FensterPort::Info(std::string_view text) {
    if (Stumm) return;
    QMessageBox::information(&form_, form_.windowTitle(), Q(text));
}

void FensterPort::Fehler(std::string_view text) {
    if (Stumm) return;
    QMessageBox::warning(&form_, form_.windowTitle(), Q(text));
}

bool FensterPort::Frage(std::string_view text) {
    // Stumm has no effect here, as the caller needs an answer; anything but Yes counts as no.
    return QMessageBox::warning(&form_, form_.windowTitle(), Q(text),
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void FensterPort::Piep() {
    QApplication::beep();
}

void FensterPort::SpielSeiteZeigen(const SpielSeite& s) {
    PlayPage& p = *form_.Spielseite;
    // Player frames and whose turn it is.
    PlayPage::RahmenFarbe(p.PanelWBlink, s.RahmenWeiss == RahmenFarbe::Gelb ? kGelb : kSilber);
    PlayPage::RahmenFarbe(p.PanelSBlink, s.RahmenSchwarz == RahmenFarbe::Gelb ? kGelb : kSilber);
    p.WeissAmZugLabel->setVisible(s.WeissAmZugSichtbar);
    p.SchwarzAmZugLabel->setVisible(s.SchwarzAmZugSichtbar);

    // Seating and player-versus-player mode.
    p.Setze(p.PanelComp, s.RahmenComputer);
    p.Setze(p.PanelSpieler, s.RahmenSpieler);
    p.Setze(p.PanelSp2, s.RahmenSp2);
    p.Setze(p.PanelSp1, s.RahmenSp1);
    p.PanelSp1->setVisible(s.SpVsSp);
    p.PanelSp2->setVisible(s.SpVsSp);
    p.PanelSpieler->setVisible(!s.SpVsSp);
    p.PanelComp->setVisible(!s.SpVsSp);
    p.TabObTitel->setText(Q(s.InfoPanelTitel));
    for (QWidget* w : std::initializer_list<QWidget*>{p.TiefeLabel, p.TiefeEdit, p.ZugNrLabel,
                                                      p.ZugNrEdit, p.DenktiefeLab, p.PrgrLab})
        w->setVisible(s.InfoFelderSichtbar);

    // Buttons.
    p.WechselBut->setEnabled(s.SeitentauschAktiv);
    p.ZurueckButn->setEnabled(s.ZurueckAktiv);
    p.NeuBut->setEnabled(s.NeuesSpielAktiv);
    // During a library check, for example, Frei() is false and the button stays disabled even if
    // DenkeAktiv is true.
    p.DenkeBut->setEnabled(s.DenkeAktiv && form_.beschaeftigung().Frei());
    p.StopSP->setEnabled(s.StopAktiv);
    // Without ZiehAendern the button keeps the state it has.
    if (s.ZiehAendern) p.ZiehB->setEnabled(s.ZiehAktiv);

    // Move list.
    p.Moves->ZeileAuswaehlen(s.ZugListeAuswahlZeile);

    // Play board: position, trays and input.
    TBrettClass& b = *form_.SpielBrett;
    b.MovesZug_1 = s.BrettStellung;
    b.MovesFarbe_1 = s.BrettZiehendFarbe;
    b.EDAblgWeissCnt = s.AblageWeiss;
    b.EDAblgSchwarzCnt = s.AblageSchwarz;
    if (s.Eingabe == BrettEingabe::Gesperrt) {
        b.EDBlock = true;
        b.SetzeZugZurueck();
    } else {
        b.EDBlock = false;
        // Without EingabeStarten only the block is lifted; the input is not started anew.
        if (s.EingabeStarten) {
            b.EDInit = false;
            b.StarteEdition(form_.spiel());
        }
    }
    p.BrettBP->Neuzeichnen();

    // Depth or thinking time.
    p.TiefeSE1->setVisible(s.TiefeEditSichtbar && s.InfoFelderSichtbar);
    p.DenktiefeLab->setText(Q(s.TiefeLabel));
    // Comes last, so the hook finds the page fully updated.
    if (NachSpielSeite) NachSpielSeite();
}

void FensterPort::ZugListeZeilen(int anzahl) {
    form_.Spielseite->Moves->ZeilenSetzen(anzahl);
}

int FensterPort::ZugListeSichtbareZeilen() const {
    return form_.Spielseite->Moves->SichtbareZeilen();
}

int FensterPort::ZugListeObersteZeile() const {
    return form_.Spielseite->Moves->ObersteZeile();
}

void FensterPort::ZugListeObersteZeileSetzen(int zeile) {
    form_.Spielseite->Moves->ObersteZeileSetzen(zeile);
}

void FensterPort::SpielSeiteAktivieren() {
    form_.PageControl->setCurrentWidget(form_.TabOben);
}

// aktiv is false when the search starts and true when it ends. If another activity is current,
// Beginnen changes nothing and the later Beenden leaves that activity alone. No stop function is
// given; closing the window sets the engine's Abbruch itself.
void FensterPort::BibliothekKnoepfe(bool aktiv) {
    // Game control calls this around its search: the window is busy with it meanwhile,
    // and every control that depends on that follows.
    if (aktiv)
        form_.beschaeftigung().Beenden(Taetigkeit::Suche);
    else
        form_.beschaeftigung().Beginnen(Taetigkeit::Suche);
}

void FensterPort::StellungAnzeigen() {
    emit form_.StellungAnzeigenAngefordert();
}

} // namespace orvane
