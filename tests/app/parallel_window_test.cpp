// The window with several workers: the thread option, the coordinator playing the
// computer's moves, the worker count, the "StepListe" page and the shutdown that joins
// every worker.
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/search_display.h"
#include "app/step_liste_page.h"
#include "parallel/dump.h"
#include "parallel/parallel_search.h"
#include "window_fixture.h"

namespace orvane::test {
namespace {

// Threads of this process that carry no name of their own: the main thread and the
// search workers. Qt and the platform name their helper threads, which come and go.
int ProzessThreads() {
    namespace fs = std::filesystem;
    auto name = [](const fs::path& p) {
        std::ifstream in(p / "comm");
        std::string n;
        std::getline(in, n);
        return n;
    };
    const std::string prozess = name("/proc/self");
    int n = 0;
    std::error_code fehler;
    for (const auto& task : fs::directory_iterator("/proc/self/task", fehler))
        if (name(task.path()) == prozess) ++n;
    return n;
}

QString OhneCR(const std::string& s) {
    QString t = QString::fromStdString(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

class ParallelFenster : public ::testing::Test {
  protected:
    // A window set up for `prozessoren` processors, at depth `tiefe` without a time limit,
    // with the computer playing white from the empty board.
    void Oeffnen(int prozessoren, int tiefe) {
        vorher = ProzessThreads();
        f = std::make_unique<ZarkeForm>();
        f->Prozessoren = prozessoren;
        f->resize(1400, 1000);
        f->show();
        f->Optionsseite->AutoGroup->Eintrag(0)->click();
        f->Spielseite->TiefeSE1->setValue(tiefe);
        f->Optionsseite->TonCB->setChecked(false);
        f->spiel().Zufall = [](int) { return 0; };
        f->Spielseite->WechselBut->click();
    }
    void ComputerZiehen() {
        f->Spielseite->DenkeBut->click();
        ASSERT_EQ(f->spiel().SpielZuegeAnzahl, 1);
    }
    // The moves the workers generated for the computer's move, and the display's and the
    // window thread's counts at that time. Every search start clears the workers'
    // counters, the listing of the person's moves after the computer's move as well, so
    // the counts are read just before each clearing.
    struct Zaehler {
        int64_t arbeiter = 0;
        uint64_t angezeigt = 0, fensterThread = 0;
    };
    Zaehler ComputerZiehenUndZaehlen() {
        Zaehler beste;
        auto nullen = f->engine().ArbeiterZaehlerNullen;
        EXPECT_TRUE(nullen);
        if (!nullen) return beste;
        f->engine().ArbeiterZaehlerNullen = [&] {
            const int64_t a = m().pool.GenZuegeSumme();
            if (a > beste.arbeiter)
                beste = {a, f->anzeige().GenerierteZuege(), f->engine().GenZuegeZaehler};
            nullen();
        };
        ComputerZiehen();
        f->engine().ArbeiterZaehlerNullen = nullen;
        return beste;
    }
    ParalleleSuchMaschine& m() { return *f->Parallel(); }
    StepListePage& seite() { return *f->Schrittliste; }
    QString Memo() { return seite().MemoStepListe->toPlainText(); }

    int vorher = 0;
    std::unique_ptr<ZarkeForm> f;
};

TEST_F(ParallelFenster, WorkersPlayTheComputersMoveAndCloseJoinsThem) {
    Oeffnen(3, 4);
    ASSERT_NE(f->Parallel(), nullptr);
    EXPECT_EQ(m().pool.Erzeugt(), 3);
    EXPECT_EQ(m().pool.HTThreadAnzahl(), 3);
    EXPECT_EQ(&f->spiel().Suchverfahren(), static_cast<SuchVerfahren*>(&m().koordinator));
    EXPECT_TRUE(f->spiel().Optionen.MehrereThreads);
    EXPECT_EQ(f->Optionsseite->CPURadio->Eintrag(1)->text(), QStringLiteral("Nutzung von 3 CPUs"));
    const int mitArbeitern = ProzessThreads();
    EXPECT_EQ(mitArbeitern, vorher + 3);

    const Zaehler beste = ComputerZiehenUndZaehlen();
    // Depth 4 from the empty board is beyond the pre-search's two plies: the workers
    // searched, and the display counts their moves with the window thread's.
    EXPECT_GT(beste.arbeiter, 0);
    EXPECT_EQ(beste.angezeigt, beste.fensterThread + uint64_t(beste.arbeiter));
    EXPECT_FALSE(f->engine().SucheLaeuft);
    // A wait for a worker's lock shows as "|" behind the progress dots.
    QLabel* prgr = f->Spielseite->PrgrLab;
    const QString vor = prgr->text();
    m().koordinator.Strich();
    EXPECT_EQ(prgr->text(), vor + QLatin1Char('|'));

    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->Parallel(), nullptr);
    EXPECT_EQ(&f->spiel().Suchverfahren(), static_cast<SuchVerfahren*>(&f->engine()));
    EXPECT_EQ(ProzessThreads(), mitArbeitern - 3);
}

// The thread option decides which search plays; the worker count follows the spin edit
// between searches only.
TEST_F(ParallelFenster, ThreadOptionAndWorkerCount) {
    Oeffnen(4, 4);
    ASSERT_NE(f->Parallel(), nullptr);
    QSpinBox* spe = f->Optionsseite->CPUSPE;

    struct Fall {
        int wert;
        int inGebrauch; // 2 up to the number created
    };
    for (Fall fall : {Fall{3, 3}, Fall{1, 2}, Fall{4, 4}, Fall{2, 2}}) {
        spe->setValue(fall.wert);
        EXPECT_EQ(m().pool.HTThreadAnzahl(), fall.inGebrauch) << fall.wert;
        EXPECT_EQ(f->Optionsseite->CPURadio->Eintrag(1)->text(),
                  QStringLiteral("Nutzung von %1 CPUs/Threads").arg(fall.wert));
    }
    f->engine().SucheLaeuft = true; // as during a computer search
    spe->setValue(3);
    f->engine().SucheLaeuft = false;
    EXPECT_EQ(m().pool.HTThreadAnzahl(), 2);

    // "Nutzung EINER CPU": the single-thread search plays, no worker is loaded.
    f->Optionsseite->CPURadio->Eintrag(0)->click();
    EXPECT_FALSE(f->spiel().Optionen.MehrereThreads);
    EXPECT_EQ(ComputerZiehenUndZaehlen().arbeiter, 0);
}

TEST_F(ParallelFenster, OneProcessorHasNoWorkers) {
    Oeffnen(1, 3);
    const int ohne = ProzessThreads();
    EXPECT_EQ(f->Parallel(), nullptr);
    EXPECT_EQ(&f->spiel().Suchverfahren(), static_cast<SuchVerfahren*>(&f->engine()));
    EXPECT_FALSE(f->spiel().Optionen.MehrereThreads);
    ComputerZiehen();
    // Without a work tree the dump is the separator block alone.
    seite().SchreibBut->click();
    EXPECT_EQ(Memo(), QStringLiteral("\n\n\n") + QString(66, '-') + QStringLiteral("\n\n\n"));
    f->close();
    EXPECT_EQ(ProzessThreads(), ohne);
}

TEST_F(ParallelFenster, StepListePageShowsTheWorkTreeOfTheLastSearch) {
    Oeffnen(2, 4);
    ASSERT_NE(f->Parallel(), nullptr);
    EXPECT_FALSE(f->PageControl->isTabVisible(f->SeitenIndex(f->StepListeSheet)));
    for (QChar c : QStringLiteral("wudlax"))
        QTest::keyClick(f.get(), c.toLatin1());
    ASSERT_TRUE(f->PageControl->isTabVisible(f->SeitenIndex(f->StepListeSheet)));
    ComputerZiehen();

    std::string erwartet;
    SchreibeStepListe(m().koordinator.Liste().Ebenen, erwartet);
    ASSERT_NE(erwartet.find("Zelle "), std::string::npos); // the tree has marked cells
    seite().SchreibBut->click();
    EXPECT_EQ(Memo(), OhneCR(erwartet));
    EXPECT_EQ(m().koordinator.StepListeText, erwartet);
    // A second dump is appended to the buffer.
    seite().SchreibBut->click();
    EXPECT_EQ(Memo(), OhneCR(erwartet + erwartet));

    seite().LoescheBut->click();
    EXPECT_EQ(Memo(), QString());
    EXPECT_EQ(m().koordinator.StepListeText, "");
    seite().SchreibePufferBut->click();
    EXPECT_EQ(Memo(), QString());

    // The next parallel search starts with an empty buffer.
    seite().SchreibBut->click();
    f->Spielseite->WechselBut->click(); // the computer now plays black, which is to move
    f->Spielseite->DenkeBut->click();
    ASSERT_EQ(f->spiel().SpielZuegeAnzahl, 2);
    seite().SchreibePufferBut->click();
    EXPECT_EQ(Memo(), QString());
}

// Closing while the workers search: the search stops, then the window closes and every
// worker is joined; nothing hangs.
TEST_F(ParallelFenster, CloseDuringAParallelSearch) {
    Oeffnen(2, 16);
    ASSERT_NE(f->Parallel(), nullptr);
    const int mitArbeitern = ProzessThreads();
    bool warSuche = false;
    QTimer::singleShot(300, f.get(), [&] {
        warSuche = f->engine().SucheLaeuft;
        f->close();
    });
    f->Spielseite->DenkeBut->click(); // returns once the close request stopped the search
    EXPECT_TRUE(warSuche);
    EXPECT_EQ(f->spiel().SpielZuegeAnzahl, 0);
    QTRY_VERIFY_WITH_TIMEOUT(f->Parallel() == nullptr, 5000);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(ProzessThreads(), mitArbeitern - 2);
}

} // namespace
} // namespace orvane::test
