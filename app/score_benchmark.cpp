#include "app/score_benchmark.h"

#include <QApplication>
#include <QMessageBox>

#include "app/search_display.h"
#include "app/zarke_form.h"
#include "game/spiel.h"

namespace orvane {

ZarkeScore::ZarkeScore(ZarkeForm& form)
    : QObject(&form), form_(form), timer_(form.Timer.ScoreTimer) {
    setObjectName(QStringLiteral("ZarkeScore"));
    connect(&timer_, &QTimer::timeout, this, &ZarkeScore::POnScoreTimer);
    connect(form.Optionsseite->ScoreButn, &QPushButton::clicked, this, &ZarkeScore::ScoreButnClick);
}

void ZarkeScore::ScoreButnClick() {
    Engine& e = form_.engine();
    // The options page stays usable while the search lets window events run; the
    // measurement starts inside no other long action, and none starts inside it (the
    // pages that play, set up or show a game are disabled meanwhile). Closing the window
    // ends it like the last tick.
    TaetigkeitsWache wache(form_.beschaeftigung(), Taetigkeit::Benchmark,
                           [&e] { e.Abbruch = true; });
    if (!wache) return;
    QLabel* lab = form_.Optionsseite->ScoreLab;

    timer_.StartTime = TMyTimer::Uhr::now();
    timer_.start();
    timer_.ScoreCnt = Sekunden;
    e.Abbruch = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lab->setText(tr("Messung läuft ... %1s").arg(Sekunden));

    // The classic search the thread option selects, silently.
    Spiel& s = form_.spiel();
    BenchmarkMessung m;
    QString fehler;
    try {
        m = BenchmarkMessen(e, s.StartZug, Tiefe, timer_.StartTime, form_.KlassischeSuche());
    } catch (const std::exception& x) {
        fehler = QString::fromUtf8(x.what());
    }
    QApplication::restoreOverrideCursor();
    timer_.stop();

    if (fehler.isEmpty()) {
        lab->setText(QString::fromStdString(
            ScoreText(m.Zuege, m.Millisekunden, FensterAnzeige::Tausender())));
    } else {
        // A search that ended with an error measured nothing.
        lab->setText(QStringLiteral("---"));
        QMessageBox::warning(&form_, form_.windowTitle(), fehler);
    }
}

void ZarkeScore::POnScoreTimer() {
    --timer_.ScoreCnt;
    form_.Optionsseite->ScoreLab->setText(tr("Messung läuft ... %1s").arg(timer_.ScoreCnt));
    if (timer_.ScoreCnt <= 0) {
        form_.engine().Abbruch = true; // the search stops at its next check
        timer_.stop();
    }
}

} // namespace orvane
