// Building the library from the page "Eröffnungen" in the real window: a short run to its
// summary, a run stopped (by "Stop" or by closing the window) during its first position
// with the progress fields of a timer tick, a run ended by an error, and importing an
// entries file through "Einträge einlesen...".
#include <QFile>
#include <QTemporaryDir>

#include "app/library_build_panel.h"
#include "app/library_build_run.h"
#include "app/library_page.h"
#include "library/entries_file.h"
#include "library/library.h"
#include "library/library_file.h"
#include "parallel/parallel_search.h"
#include "tests/app/window_fixture.h"

namespace orvane {
namespace {

class BibErstellungFenster : public test::Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        // Autosave.bib and whatever closing writes go to the test's own folder.
        f->DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
        f->PageControl->setCurrentWidget(f->BibSheet);
        QApplication::processEvents();
    }

    LibraryPage& p() { return *f->Bibliotheksseite; }
    BibBerechnungPanel& panel() { return *p().BerechnungPanel; }
    Bibliothek& bib() { return f->bibliothek(); }
    void Klicke(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    std::string Text(QLabel* l) { return l->text().toStdString(); }
    std::string Zelle(int spalte, int zeile) { return p().BibZelle(spalte, zeile).toStdString(); }
    // The library's buttons a run disables, the building button first.
    std::vector<QWidget*> RunKnoepfe() {
        return {panel().BibErstellen, p().BibLoeschen,  p().InaktivBut, p().Sicherung,
                p().BibOeffnen,       p().BibSpeichern, p().SBibBut};
    }
    void ErwarteLeerlauf() {
        for (QWidget* w : RunKnoepfe())
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f->Spielseite->isEnabled());
        EXPECT_FALSE(f->Spielseite->ZiehB->isEnabled());
        EXPECT_FALSE(f->SpielBrett->EDBlock) << "white to move, the person enters";
        EXPECT_EQ(panel().StatusFarbe(), BibBerechnungPanel::Creme());
        EXPECT_FALSE(f->bibErstellung().Laeuft());
        EXPECT_FALSE(f->Timer.BibTimer.isActive());
    }
    int Berechnete(int s) {
        int n = 0;
        for (const TBibZug& e : bib().BibSegmente[std::size_t(s)].BibZuege)
            n += e.BibBerechnet ? 1 : 0;
        return n;
    }

    QTemporaryDir ordner;
};

TEST_F(BibErstellungFenster, RunOfTheEmptyBoardEndsWithItsSummaryAndReturnsToIdle) {
    // Depth 2 on segment 0 activates it alone (the spin edit checks its box).
    p().BibSpalten[0].Tiefe->setValue(2);
    ASSERT_TRUE(p().BibSpalten[0].Aktiv->isChecked());
    ASSERT_FALSE(p().BibSpalten[1].Aktiv->isChecked());
    f->Optionsseite->CBVoll->setChecked(false);

    Klicke(panel().BibErstellen);

    EXPECT_EQ(Text(panel().BibStatus),
              "Erstellung abgeschlossen.\r\nEs wurde die Nullstellung berechnet.");
    EXPECT_TRUE(f->Optionsseite->CBVoll->isChecked());
    QStringList titel;
    for (QLabel* l : panel().findChildren<QLabel*>())
        titel << l->text();
    for (const char* t :
         {"Berechnete Züge insgesamt:", "Berechnete Züge der Stellung:", "Züge pro Sekunde:",
          "Berechnungsdauer:", "Denktiefe:", "Stellung Anzahl:", "Bewertete Züge der Stellung:",
          "Restdauer für Stellung:", "Speicherbedarf der Bibliothek:", "(im RAM Speicher)"})
        EXPECT_TRUE(titel.contains(QString::fromUtf8(t))) << t;
    ASSERT_EQ(bib().BibSegmente[0].BibCnt(), 2) << "the two start entries";
    const TBibZug& e = bib().BibSegmente[0].BibZuege[0];
    EXPECT_TRUE(e.BibBerechnet);
    EXPECT_EQ(e.BibDenkTiefe, 2);
    EXPECT_EQ(bib().BibSegmente[1].BibCnt(), 24) << "the children of the calculated position";
    EXPECT_TRUE(bib().BibGeaendert);
    // The grid: one position at depth 2 in segment 0, none open.
    EXPECT_EQ(Zelle(1, 4), "1");
    EXPECT_EQ(Zelle(1, 5), "");
    EXPECT_EQ(Zelle(1, 9), "1");
    EXPECT_EQ(Zelle(2, 0), "24");

    // The labels of the position and the figures of the tick after storing it.
    EXPECT_EQ(Text(panel().ZugLab), "Nullstellung als Basis für:");
    EXPECT_EQ(Text(panel().BibAktivZNr), "1. Zug");
    EXPECT_EQ(Text(panel().BibDTiefe), "2");
    EXPECT_EQ(Text(panel().BibStellung), "1 (Zufall Stellung: 0)");
    EXPECT_EQ(Text(panel().BibXVonY), "24 / 24");
    EXPECT_EQ(Text(panel().BibBytes), "0,0 MB");
    EXPECT_FALSE(panel().BibBerZgInsg->text().isEmpty());
    EXPECT_EQ(f->BibBrett->BibOpenFrb, TFarbe::clSchwarz) << "White moves on the empty board";
    ErwarteLeerlauf();
    EXPECT_FALSE(QFile::exists(ordner.filePath(QStringLiteral("Autosave.bib"))))
        << "the autosave waits 30 minutes";

    // Again: nothing is left to calculate at that depth.
    Klicke(panel().BibErstellen);
    EXPECT_EQ(Text(panel().BibStatus), "Keine Stellungen zu berechnen. Erhöhung der Denktiefe "
                                       "oder weitere aktive Züge erforderlich.");
    EXPECT_EQ(Berechnete(0), 1);
    ErwarteLeerlauf();

    // The person places the first stone on the play board as before the runs.
    f->PageControl->setCurrentWidget(f->TabOben);
    Klick("a1");
    EXPECT_GE(s().SpielZuegeAnzahl, 1);
}

TEST_F(BibErstellungFenster, StopOrClosingDuringTheFirstPositionStoresNothing) {
    struct Fall {
        const char* name;
        bool schliessen;
    };
    for (const Fall fall : {Fall{"Stop", false}, Fall{"closing the window", true}}) {
        SCOPED_TRACE(fall.name);
        SetUp();
        // Segment 0 at its default depth 13: the empty board takes far longer than a tick.
        Klicke(p().BibSpalten[0].Aktiv);
        ASSERT_EQ(p().BibSpalten[0].Tiefe->value(), 13);

        // What the first tick of BibTimer shows, read while the run is inside its search.
        struct Tick {
            bool gesehen = false;
            std::string gesamt, stellung, proSek, dauer, xVonY, status, zugLab;
            QColor farbe;
            bool spielseite = true, erstellen = true, stop = false, sbib = true;
        } tick;
        QMetaObject::Connection c = QObject::connect(&f->Timer.BibTimer, &QTimer::timeout, [&] {
            if (tick.gesehen) return;
            tick.gesehen = true;
            tick.gesamt = Text(panel().BibBerZgInsg);
            tick.stellung = Text(panel().BibZuegeStellung);
            tick.proSek = Text(panel().BibZgProSek);
            tick.dauer = Text(panel().BibDauer);
            tick.xVonY = Text(panel().BibXVonY);
            tick.status = Text(panel().BibStatus);
            tick.zugLab = Text(panel().ZugLab);
            tick.farbe = panel().StatusFarbe();
            tick.spielseite = f->Spielseite->isEnabled();
            tick.erstellen = panel().BibErstellen->isEnabled();
            tick.stop = panel().Stoppen->isEnabled();
            tick.sbib = p().SBibBut->isEnabled();
            // From now on a tick at every chance, none of which may overwrite the
            // summary, and 31 minutes later: the next tick saves Autosave.bib.
            f->Timer.BibTimer.setInterval(0);
            f->bibErstellung().Lauf()->Jetzt = [] {
                return BibErstellung::Uhr::now() + std::chrono::minutes(31);
            };
            if (fall.schliessen)
                f->close();
            else
                Klicke(panel().Stoppen);
        });
        Klicke(panel().BibErstellen);
        QObject::disconnect(c);

        ASSERT_TRUE(tick.gesehen);
        EXPECT_EQ(tick.zugLab, "Nullstellung als Basis für:");
        EXPECT_NE(tick.gesamt, "");
        EXPECT_NE(tick.gesamt, "0") << "the search generated moves before the tick";
        EXPECT_EQ(tick.stellung, tick.gesamt) << "the first position is the whole run";
        EXPECT_NE(tick.proSek, "");
        EXPECT_EQ(tick.dauer.rfind("0 Tage und 0h0m", 0), 0u) << tick.dauer;
        EXPECT_EQ(tick.xVonY.substr(tick.xVonY.size() - 5), " / 24") << tick.xVonY;
        EXPECT_EQ(tick.status, "Berechnung läuft .         ");
        EXPECT_EQ(tick.farbe, BibBerechnungPanel::Gelb());
        EXPECT_FALSE(tick.spielseite);
        EXPECT_FALSE(tick.erstellen);
        EXPECT_FALSE(tick.sbib);
        EXPECT_TRUE(tick.stop);

        EXPECT_EQ(Text(panel().BibStatus),
                  "Erstellung abgebrochen.\r\nEs wurde keine Stellung berechnet.");
        EXPECT_EQ(Berechnete(0), 0);
        EXPECT_EQ(bib().BibSegmente[1].BibCnt(), 0);
        ErwarteLeerlauf();
        {
            StummerReporter still;
            Bibliothek autosave;
            EXPECT_EQ(LadeBibliothek(ordner.filePath(QStringLiteral("Autosave.bib")).toStdString(),
                                     nullptr, autosave.BibSegmente, still),
                      0);
            EXPECT_EQ(autosave.BibSegmente[0].BibCnt(), 2) << "in the program's folder";
            QFile::remove(ordner.filePath(QStringLiteral("Autosave.bib")));
        }
        // The window closes once the run has returned, not under its feet.
        if (fall.schliessen) QTRY_VERIFY(!f->isVisible());
        EXPECT_EQ(f->isVisible(), !fall.schliessen);
        TearDown();
    }
}

TEST_F(BibErstellungFenster, PositionsGoToTheWorkersWhileSeveralThreadsAreSelected) {
    for (int eintrag : {1, 0}) {
        SCOPED_TRACE(eintrag);
        // A window set up for two processors.
        f = std::make_unique<ZarkeForm>();
        f->Prozessoren = 2;
        f->DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
        f->resize(1400, 1000);
        f->show();
        ASSERT_NE(f->Parallel(), nullptr);
        f->Optionsseite->CPURadio->Eintrag(eintrag)->click();
        ASSERT_EQ(f->spiel().Optionen.MehrereThreads, eintrag == 1);
        // The workers' moves, read before every clearing of their counters.
        int64_t arbeiter = 0;
        auto nullen = f->engine().ArbeiterZaehlerNullen;
        ASSERT_TRUE(nullen);
        f->engine().ArbeiterZaehlerNullen = [&] {
            arbeiter += f->Parallel()->pool.GenZuegeSumme();
            nullen();
        };
        p().BibSpalten[0].Tiefe->setValue(4);
        Klicke(panel().BibErstellen);
        f->engine().ArbeiterZaehlerNullen = nullen;

        EXPECT_EQ(Text(panel().BibStatus),
                  "Erstellung abgeschlossen.\r\nEs wurde die Nullstellung berechnet.");
        EXPECT_EQ(bib().BibSegmente[0].BibZuege[0].BibDenkTiefe, 4);
        if (eintrag == 1)
            EXPECT_GT(arbeiter, 0);
        else
            EXPECT_EQ(arbeiter, 0);
    }
}

TEST_F(BibErstellungFenster, ErstellenAndStopWaitWhileTheComputerThinks) {
    f->Spielseite->TiefeSE1->setValue(7);
    f->Spielseite->WechselBut->click();
    // The state of the two buttons whenever the running search lets events run.
    int imSuchen = 0, frei = 0;
    auto pumpe = f->engine().Pumpe;
    f->engine().Pumpe = [&] {
        if (f->engine().SucheLaeuft) {
            ++imSuchen;
            frei += panel().BibErstellen->isEnabled() || panel().Stoppen->isEnabled() ? 1 : 0;
        }
        pumpe();
    };
    f->Spielseite->DenkeBut->click();
    f->engine().Pumpe = pumpe;
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    ASSERT_GT(imSuchen, 0);
    EXPECT_EQ(frei, 0);
    EXPECT_TRUE(panel().BibErstellen->isEnabled());
    EXPECT_TRUE(panel().Stoppen->isEnabled());
}

TEST_F(BibErstellungFenster, AnErrorEndsTheRunInTheErrorBoxAndKeepsWhatWasStored) {
    // The opponent's start entry stands for a position in which White, to move, is
    // blocked: expanding it for segment 1 finds no move.
    bib().StartEintraegeAnlegen();
    bib().BibSegmente[0].BibZuege[1].Zug =
        test::Stellung(test::Punkte("a1 g1 g7 a7"), test::Punkte("d1 g4 d7 a4"), 9, 9);
    p().BibSpalten[1].Tiefe->setValue(2);
    p().BibSpalten[0].Tiefe->setValue(2);
    ASSERT_TRUE(p().BibSpalten[1].Aktiv->isChecked());

    test::DialogBeantworter meldungen;
    Klicke(panel().BibErstellen);

    EXPECT_EQ(meldungen.texte,
              std::vector<std::string>{"Keine Zuege in Steps[1] in BerechneSpieler"});
    EXPECT_EQ(Berechnete(0), 1) << "the empty board was stored before the error";
    EXPECT_EQ(bib().BibSegmente[0].BibZuege[0].BibDenkTiefe, 2);
    EXPECT_EQ(Zelle(1, 9), "1");
    ErwarteLeerlauf();
}

TEST_F(BibErstellungFenster, EintraegeEinlesenImportsAValidFileAndRefusesADamagedOne) {
    bib().StartEintraegeAnlegen();
    // A record for the empty board at depth 3, as a search gives it.
    StummerReporter still;
    Engine e(still);
    SuchAuftrag a;
    a.Grenzen.Tiefe = 3;
    a.Grenzen.AlleZuege = true;
    a.VolleTiefe = true;
    e.Suche(a);
    ASSERT_TRUE(e.ErgebnisVorhanden);
    SBibEintrag r;
    r.Stellung = bib().BibSegmente[0].BibZuege[0].Zug;
    r.VirtuellAb = e.ErgebnisStep.VirtuellAb;
    r.STDenkTiefe = e.ErgebnisStep.STDenkTiefe;
    for (int i = 1; i <= e.ErgebnisStep.ZuegeAnzahl; ++i)
        r.Zuege.push_back(e.ErgebnisStep.Zuege[i]);
    const QString gut = ordner.filePath(QStringLiteral("gut.sbib"));
    ASSERT_TRUE(SpeichereSBib(gut.toStdString(), {r}));
    // The same records unpacked: the packed stamp is missing.
    const QString roh = ordner.filePath(QStringLiteral("roh.sbib"));
    {
        const Strom s = SBibStrom({r});
        QFile d(roh);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(reinterpret_cast<const char*>(s.data()), qint64(s.size()));
    }

    QString gewaehlt;
    p().SBibWaehlen = [&] { return gewaehlt; };
    {
        test::DialogBeantworter meldungen;
        gewaehlt = roh;
        Klicke(p().SBibBut);
        EXPECT_EQ(meldungen.texte,
                  std::vector<std::string>{"Fehler beim Einlesen der SBib-Datei. Stempel"});
        EXPECT_EQ(Berechnete(0), 0);
        EXPECT_EQ(bib().BibSegmente[1].BibCnt(), 0);

        meldungen.texte.clear();
        gewaehlt = QString(); // a cancelled dialog
        Klicke(p().SBibBut);
        gewaehlt = gut;
        Klicke(p().SBibBut);
        EXPECT_TRUE(meldungen.texte.empty());
    }
    EXPECT_EQ(Berechnete(0), 1);
    EXPECT_EQ(bib().BibSegmente[0].BibZuege[0].BibDenkTiefe, 3);
    EXPECT_EQ(bib().BibSegmente[1].BibCnt(), 24);
    EXPECT_EQ(Zelle(1, 10), "1") << "the grid shows the position at depth 3";
    EXPECT_EQ(Zelle(2, 0), "24");
}

} // namespace
} // namespace orvane
