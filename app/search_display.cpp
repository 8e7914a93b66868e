#include "app/search_display.h"

#include "app/zarke_form.h"
#include "game/spiel.h"

namespace orvane {

std::string ZeitText(long long ms) {
    const long long s = ms / 1000, h = s / 3600, n = (s - 3600 * h) / 60, r = s - 3600 * h - 60 * n;
    std::string t = std::to_string(h);
    t += "h";
    t += std::to_string(n);
    t += "m";
    t += std::to_string(r);
    t += "s";
    return t;
}

namespace {
long long VerstricheneMs(const Engine& e) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 e.DenkStart)
        .count();
}
// Root moves valued so far: valued or cancelled.
int BewerteteZuege(const TStep& s) {
    int v = 0;
    for (int i = 1; i <= std::min<int>(s.ZuegeAnzahl, kMaxZuege); ++i)
        if (s.Zuege[i].BEWERTET || s.Zuege[i].Canceld) ++v;
    return v;
}
} // namespace

FensterAnzeige::FensterAnzeige(ZarkeForm& form) : form_(form) {
    DenkTimer.setInterval(500);
    connect(&DenkTimer, &QTimer::timeout, this, &FensterAnzeige::POnTimer);
}

void FensterAnzeige::SeitenVerbergen(bool verbergen) {
    // The pages whose controls change the rules or weights stay hidden during a search.
    for (QWidget* seite : {form_.SetTabSheet, form_.TabEinstellung, form_.BalanceSheet})
        form_.PageControl->setTabVisible(form_.SeitenIndex(seite), !verbergen);
}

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
    p.ZeitEdit->setText(QString::fromStdString(ZeitText(VerstricheneMs(form_.engine()))));
}

void FensterAnzeige::ZeigeDenkzeit() {
    const int item = form_.Optionsseite->AutoGroup->ItemIndex();
    const int sek = item >= 0 && item < int(DenkZeiten.size()) ? DenkZeiten[std::size_t(item)] : 0;
    form_.Spielseite->DenktiefeLab->setText(QStringLiteral("Computer Denkzeit: %1 Sek.").arg(sek));
}

void FensterAnzeige::FortschrittsPunkt() {
    QLabel* l = form_.Spielseite->PrgrLab;
    QString t = l->text();
    l->setText(t.size() >= 40 ? QStringLiteral(".") : t + QLatin1Char('.'));
}

void FensterAnzeige::ZeigeRestzeit(int sekunden) {
    form_.Spielseite->DenktiefeLab->setText(
        QStringLiteral("Computer Denkzeit: %1 Sek.").arg(sekunden));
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
    QFrame* rahmen = p.Rahmen(form_.spiel().ComputerFarbe);
    const QColor gelb(255, 255, 0);
    PlayPage::RahmenFarbe(
        rahmen, rahmen->palette().color(QPalette::Window) == gelb ? QColor(192, 192, 192) : gelb);
    Engine& e = form_.engine();
    e.MemStep = e.Steps[1];
    e.SortRoutine(e.MemStep);
    ZeigeFortschritt();
    p.ZeitEdit->setText(QString::fromStdString(ZeitText(VerstricheneMs(e))));
}

} // namespace orvane
