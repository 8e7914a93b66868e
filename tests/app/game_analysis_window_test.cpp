// "Partie analysieren" in the real window: the run with its progress, the graph with the
// planted blunder, a click on the graph, the marks in the move list, the saved pictures,
// and Stop, "Neues Spiel" and closing the window during a run.
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/game_analysis_dialog.h"
#include "app/valuation_chart.h"
#include "app/window_activity.h"
#include "game/game_analysis.h"
#include "game/legal_moves.h"
#include "tests/app/window_fixture.h"

namespace orvane::test {
namespace {

class AnalyseFenster : public Fenster {
  protected:
    // Three stones each, Black to move: f4-g7 would close a7-d7-g7 and win; Black jumps
    // f4-g1 instead, and White blocks g7.
    void PlanzePatzer() {
        f->Optionsseite->SpVsSpCB->click();
        s().StartFarbe = TFarbe::clSchwarz;
        Beginne(Stellung(Punkte("a1 d1 b4"), Punkte("a7 d7 f4"), 9, 9, TFarbe::clSchwarz));
        Spiele({"f4-g1", "b4-g7"});
    }
    void Spiele(std::initializer_list<const char*> zuege) {
        auto auswahl = std::make_unique<TStep>();
        for (const char* z : zuege) {
            ListeLegaleZuege(f->engine(), s().StellungVon(s().ZugNummer), s().ZugNummer,
                             s().FarbeAmZug, *auswahl);
            const int i = FindeZug(*auswahl, *LeseZugNotation(z));
            ASSERT_GT(i, 0) << z;
            s().ZugAusfuehren(auswahl->VorDemZug, auswahl->Zuege[i], TSpieler::csHuman);
        }
    }
    PartieAnalyseDialog& dialog() { return *f->Analyse; }
    // Opens the window from the pop-up menu and chooses the depth.
    void Oeffne(int tiefe) {
        f->AnalyseAction->trigger();
        dialog().TiefeRB->click();
        dialog().TiefeSE->setValue(tiefe);
    }
};

TEST_F(AnalyseFenster, GraphShowsThePlantedBlunderAndAClickShowsItsPosition) {
    PlanzePatzer();
    Oeffne(3);
    ASSERT_TRUE(dialog().isVisible());
    QTest::mouseClick(dialog().StartBut, Qt::LeftButton);
    // The click returns once the run is over.
    EXPECT_FALSE(dialog().Laeuft());
    EXPECT_EQ(dialog().Fortschritt->value(), dialog().Fortschritt->maximum());
    EXPECT_EQ(dialog().Fortschritt->maximum(), 3);
    EXPECT_TRUE(dialog().StatusLabel->text().contains(QStringLiteral("abgeschlossen")));
    EXPECT_TRUE(dialog().StatusLabel->text().contains(QStringLiteral("1 Patzer")));

    // Three positions; Black's forced win lies at the bottom edge, the blunder is marked
    // at the position it led to.
    BewertungsGrafik& g = *dialog().Grafik;
    ASSERT_EQ(g.Linie()->count(), 3);
    EXPECT_EQ(g.Linie()->at(0), QPointF(0, -kGrafikRand));
    ASSERT_EQ(g.Patzer()->count(), 1);
    EXPECT_EQ(g.Patzer()->at(0).x(), 1);
    EXPECT_EQ(g.Fehler()->count(), 0);
    // The move list marks the move; the window follows the shown position.
    EXPECT_EQ(Zelle(1, 1).substr(Zelle(1, 1).size() - 3), " ??");
    EXPECT_EQ(Zelle(1, 2).find('?'), std::string::npos);
    EXPECT_EQ(g.Aktuell(), 2);

    // A click on the blunder's point shows the position after it, and the best line.
    const QPoint p = g.PunktPosition(1);
    ASSERT_FALSE(p.isNull());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(s().ZugNummer, 2);
    EXPECT_EQ(liste()->currentIndex().row(), 2);
    EXPECT_EQ(g.Aktuell(), 1);
    const QString text = dialog().ZugLabel->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Zug 1 (1...), Schwarz: f4-g1 ??")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bester Zug: f4-g7xa1"))) << text.toStdString();

    // The graph as PNG and SVG.
    QTemporaryDir ordner;
    const QString png = ordner.filePath(QStringLiteral("a.png"));
    const QString svg = ordner.filePath(QStringLiteral("a.svg"));
    ASSERT_EQ(g.Speichern(png), QString());
    ASSERT_EQ(g.Speichern(svg), QString());
    QFile a(png), b(svg);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.read(8).startsWith("\x89PNG"));
    EXPECT_TRUE(b.readAll().contains("<svg"));
    EXPECT_FALSE(g.Speichern(ordner.filePath(QStringLiteral("fehlt/a.png"))).isEmpty());
}

// The analysis shown goes with the game copied or exported: the marks, the evaluations
// and the better line, as "game analyse --out" writes them. The legend shows the position
// on the board as the graph marks it, a blue ring.
TEST_F(AnalyseFenster, TheCopiedGameCarriesTheAnalysisShownAndTheLegendItsRing) {
    PlanzePatzer();
    EXPECT_EQ(f->PgnText().find("$4"), std::string::npos);
    Oeffne(3);
    QTest::mouseClick(dialog().StartBut, Qt::LeftButton);
    ASSERT_FALSE(dialog().Laeuft());
    f->PartieKopieren();
    const std::string kopiert = QApplication::clipboard()->text().toStdString();
    EXPECT_NE(kopiert.find("1... f4-g1 $4 {[%eval "), std::string::npos) << kopiert;
    EXPECT_NE(kopiert.find("besser: f4-g7xa1}"), std::string::npos) << kopiert;
    QTemporaryDir ordner;
    const QString pgn = ordner.filePath(QStringLiteral("a.pgn"));
    ASSERT_TRUE(f->PartieExportieren(pgn));
    QFile datei(pgn);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll().toStdString(), kopiert);

    const auto marken =
        dialog().Grafik->chart()->legend()->markers(dialog().Grafik->chart()->series().last());
    ASSERT_EQ(marken.size(), 1);
    EXPECT_EQ(marken[0]->label(), QStringLiteral("Gezeigte Stellung"));
    EXPECT_EQ(marken[0]->shape(), QLegend::MarkerShapeCircle);
    EXPECT_EQ(marken[0]->brush().color().alpha(), 0);
    EXPECT_EQ(marken[0]->pen().color(), QColor(30, 90, 255));

    // Once the game changes, the analysis no longer belongs to it and stays out.
    QTest::mouseClick(f->Spielseite->ZurueckButn, Qt::LeftButton);
    EXPECT_EQ(f->PgnText().find("$4"), std::string::npos);
}

TEST_F(AnalyseFenster, TakingBackAnAnalysedMoveRemovesGraphAndMarks) {
    PlanzePatzer();
    Oeffne(2);
    QTest::mouseClick(dialog().StartBut, Qt::LeftButton);
    ASSERT_EQ(dialog().Grafik->Linie()->count(), 3);
    QTest::mouseClick(f->Spielseite->ZurueckButn, Qt::LeftButton);
    EXPECT_EQ(dialog().Grafik->Linie()->count(), 0);
    EXPECT_EQ(Zelle(1, 1).find('?'), std::string::npos);
    EXPECT_TRUE(dialog().StatusLabel->text().contains(QStringLiteral("geändert")));
}

// During a run of 1 s per position, after a quarter of a second: the action.
void Waehrend(PartieAnalyseDialog& d, std::function<void()> aktion) {
    d.Zeit1->click();
    QTimer::singleShot(250, &d, std::move(aktion));
    QTest::mouseClick(d.StartBut, Qt::LeftButton);
}

TEST_F(AnalyseFenster, StopKeepsWhatIsDoneAndNewGameEndsTheRunFirst) {
    PlanzePatzer();
    Oeffne(2);
    Taetigkeit waehrend = Taetigkeit::Keine;
    Waehrend(dialog(), [this, &waehrend] {
        waehrend = f->beschaeftigung().Aktuell();
        QTest::mouseClick(dialog().StopBut, Qt::LeftButton);
    });
    // The window was busy with the analysis and is idle again.
    EXPECT_EQ(waehrend, Taetigkeit::Analyse);
    EXPECT_TRUE(f->beschaeftigung().Frei());
    EXPECT_FALSE(dialog().Laeuft());
    EXPECT_FALSE(f->engine().SucheLaeuft);
    EXPECT_GT(dialog().Analyse().OffeneStellungen(), 0);
    EXPECT_TRUE(dialog().StatusLabel->text().contains(QStringLiteral("gestoppt")));
    EXPECT_TRUE(dialog().StartBut->isEnabled());
    // "Zieh" must not play a result of the analysis into the game.
    EXPECT_FALSE(f->engine().ErgebnisVorhanden);

    DialogBeantworter ja;
    Waehrend(dialog(), [this] { QTest::mouseClick(f->Spielseite->NeuBut, Qt::LeftButton); });
    EXPECT_FALSE(dialog().Laeuft());
    EXPECT_EQ(s().SpielZuegeAnzahl, 0);
    EXPECT_EQ(dialog().Grafik->Linie()->count(), 0);
}

TEST_F(AnalyseFenster, ClosingTheWindowDuringARunStopsItAndCloses) {
    PlanzePatzer();
    Oeffne(2);
    Waehrend(dialog(), [this] { f->close(); });
    EXPECT_FALSE(dialog().Laeuft());
    QTRY_VERIFY(!f->isVisible());
}

} // namespace
} // namespace orvane::test
