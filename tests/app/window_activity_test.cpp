// The window's one activity state: no long action (game search, benchmark, building run,
// library check, game analysis) starts inside another, whichever button is pressed.
#include <QTemporaryDir>

#include "app/database_build_dialog.h"
#include "app/library_build_panel.h"
#include "app/library_build_run.h"
#include "app/library_page.h"
#include "app/score_benchmark.h"
#include "app/window_activity.h"
#include "library/library.h"
#include "tests/app/window_fixture.h"

namespace orvane {
namespace {

TEST(Beschaeftigung, OneActivityAtATimeAndNoneWhileTheEngineRunsOutsideOne) {
    bool motor = false;
    Beschaeftigung b([&] { return motor; });
    std::vector<Taetigkeit> signale;
    QObject::connect(&b, &Beschaeftigung::Geaendert, [&](Taetigkeit t) { signale.push_back(t); });

    ASSERT_TRUE(b.Beginnen(Taetigkeit::Check));
    EXPECT_FALSE(b.Beginnen(Taetigkeit::Erstellung));
    EXPECT_FALSE(b.Beginnen(Taetigkeit::Check)) << "not twice either";
    b.Beenden(Taetigkeit::Erstellung); // not the current one: nothing happens
    EXPECT_EQ(b.Aktuell(), Taetigkeit::Check);
    b.Beenden(Taetigkeit::Check);
    EXPECT_TRUE(b.Frei());
    EXPECT_EQ(signale, (std::vector<Taetigkeit>{Taetigkeit::Check, Taetigkeit::Keine}));

    // The board listing a position's moves runs the engine outside every activity: only
    // game control's search, which set the engine running itself, may enter then.
    motor = true;
    EXPECT_FALSE(b.Beginnen(Taetigkeit::Benchmark));
    EXPECT_TRUE(b.Beginnen(Taetigkeit::Suche));
    b.Beenden(Taetigkeit::Suche);
    motor = false;

    // The guard leaves on every path; closing the window reaches the stop function of the
    // activity that runs, and a refused guard neither enters nor leaves.
    int gestoppt = 0;
    {
        TaetigkeitsWache w(b, Taetigkeit::Analyse, [&] { ++gestoppt; });
        ASSERT_TRUE(w);
        {
            TaetigkeitsWache zweite(b, Taetigkeit::Benchmark, [&] { gestoppt += 10; });
            EXPECT_FALSE(zweite);
        }
        EXPECT_EQ(b.Aktuell(), Taetigkeit::Analyse);
        b.Stoppen();
    }
    EXPECT_EQ(gestoppt, 1);
    EXPECT_TRUE(b.Frei());
    b.Stoppen(); // nothing runs: nothing to stop
    EXPECT_EQ(gestoppt, 1);
}

class TaetigkeitFenster : public test::Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        f->DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
        f->Score->Sekunden = 1;
        // A database run that started would build into the test's folder.
        f->Optionsseite->DatenbankBox->OrdnerSetzen(ordner.path());
        f->DatenbankDialog->SteineSE->setValue(3);
        // Segment 0 at depth 2: a building run that starts would calculate it.
        p().BibSpalten[0].Tiefe->setValue(2);
        // The expert controls, "Check" among them; typed with nothing focused, so the
        // window itself sees the keys.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        for (char c : std::string("wudlax"))
            QTest::keyClick(f.get(), c);
        ASSERT_TRUE(f->ExpertenModus());
    }
    LibraryPage& p() { return *f->Bibliotheksseite; }
    Beschaeftigung& b() { return f->beschaeftigung(); }

    QTemporaryDir ordner;
};

// Every pair: with one activity running, each button that starts a long action is
// disabled and its handler, reached anyway, starts nothing; once it ends they work again.
TEST_F(TaetigkeitFenster, NoLongActionStartsInsideAnother) {
    struct Starter {
        const char* name;
        QWidget* knopf;
        std::function<void()> druecken;
        std::function<bool()> gestartet;
    };
    // The computer is to move: "Denke" would play its move.
    f->Spielseite->WechselBut->click();
    ASSERT_TRUE(f->Spielseite->DenkeBut->isEnabled());
    f->Optionsseite->CBVoll->setChecked(false);
    const QString score = f->Optionsseite->ScoreLab->text();
    const std::vector<Starter> starter = {
        {"Denke", f->Spielseite->DenkeBut, [&] { emit f->Spielseite->DenkeBut->clicked(); },
         [&] { return s().SpielZuegeAnzahl > 0; }},
        {"Zarke Score", f->Optionsseite->ScoreButn, [&] { f->Score->ScoreButnClick(); },
         [&] { return f->Optionsseite->ScoreLab->text() != score; }},
        {"Erstellen", p().BerechnungPanel->BibErstellen,
         [&] { f->bibErstellung().BibErstellenClick(); },
         [&] { return f->Optionsseite->CBVoll->isChecked(); }},
        {"Check", p().CheckButn, [&] { p().CheckButnClick(); },
         [&] { return !p().CheckLab->text().isEmpty(); }},
        {"Datenbank berechnen", f->DatenbankDialog->StartBut,
         [&] { f->DatenbankDialog->Starten(); }, [&] { return f->DatenbankDialog->Laeuft(); }},
    };
    for (Taetigkeit laufend : {Taetigkeit::Suche, Taetigkeit::Benchmark, Taetigkeit::Erstellung,
                               Taetigkeit::Check, Taetigkeit::Analyse, Taetigkeit::Datenbank}) {
        SCOPED_TRACE(int(laufend));
        ASSERT_TRUE(b().Beginnen(laufend));
        for (const Starter& st : starter) {
            SCOPED_TRACE(st.name);
            EXPECT_FALSE(st.knopf->isEnabled());
            st.druecken();
            EXPECT_FALSE(st.gestartet());
            EXPECT_EQ(b().Aktuell(), laufend);
        }
        b().Beenden(laufend);
        for (const Starter& st : starter)
            EXPECT_TRUE(st.knopf->isEnabled()) << st.name;
    }
    // Idle again, a press starts its action.
    f->Spielseite->DenkeBut->click();
    EXPECT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_TRUE(b().Frei());
}

// The real thing for the pairs a user meets: the run's, the benchmark's and the check's
// buttons pressed while a game search runs, and again while a building run calculates;
// the state follows each action back to idle.
TEST_F(TaetigkeitFenster, ButtonsPressedDuringARunningActionStartNothing) {
    std::vector<Taetigkeit> gesehen;
    auto pumpe = f->engine().Pumpe;
    f->engine().Pumpe = [&] {
        if (f->engine().SucheLaeuft) {
            gesehen.push_back(b().Aktuell());
            p().CheckButnClick();
            f->Score->ScoreButnClick();
            f->bibErstellung().BibErstellenClick();
        }
        pumpe();
    };

    // The computer thinks about its first move.
    f->Spielseite->WechselBut->click();
    f->Spielseite->TiefeSE1->setValue(7);
    f->Spielseite->DenkeBut->click();
    ASSERT_FALSE(gesehen.empty());
    EXPECT_EQ(gesehen.front(), Taetigkeit::Suche);
    EXPECT_EQ(s().SpielZuegeAnzahl, 1);
    EXPECT_TRUE(p().CheckLab->text().isEmpty()) << "no check inside the search";
    EXPECT_EQ(f->Optionsseite->ScoreLab->text(), "---") << "no benchmark inside the search";
    EXPECT_EQ(f->bibliothek().BibSegmente[0].BibCnt(), 0) << "no building run inside it";
    EXPECT_TRUE(b().Frei());

    // The run calculates the empty board deep enough to let events run.
    gesehen.clear();
    p().BibSpalten[0].Tiefe->setValue(5);
    p().BerechnungPanel->BibErstellen->click();
    f->engine().Pumpe = pumpe;
    EXPECT_EQ(p().BerechnungPanel->BibStatus->text().toStdString(),
              "Erstellung abgeschlossen.\r\nEs wurde die Nullstellung berechnet.");
    ASSERT_FALSE(gesehen.empty());
    EXPECT_EQ(gesehen.front(), Taetigkeit::Erstellung);
    EXPECT_TRUE(p().CheckLab->text().isEmpty()) << "no check inside the run";
    EXPECT_EQ(f->Optionsseite->ScoreLab->text(), "---") << "no benchmark inside the run";
    EXPECT_TRUE(b().Frei());
}

} // namespace
} // namespace orvane
