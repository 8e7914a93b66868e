// The valuation page: texts and cells computed from a root ply, the table painted on the
// offscreen window, a search filling it, and the speed benchmark leaving the game as it
// was.
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <cstring>

#include "app/score_benchmark.h"
#include "app/search_display.h"
#include "app/valuation_page.h"
#include "engine/benchmark.h"
#include "engine/progress_texts.h"
#include "engine/valuation_table.h"
#include "window_fixture.h"

using namespace orvane;
using namespace orvane::test;

namespace {

// The thousands separator is an argument of the text functions, so the expected strings below have
// German dots without depending on the system's locale.
const std::string kPunkt = ".";

TEST(ProgressTexts, ElapsedTimeSpeedAndNumbers) {
    // The time is cut to whole seconds, not rounded: 59999 ms stays at 59s. Hours are not carried
    // into days: 90061000 ms is 90061 s, that is 25 * 3600 + 60 + 1, and gives 25h1m1s.
    const std::vector<std::pair<int64_t, const char*>> zeiten = {
        {3725400, "1h2m5s"}, {999, "0h0m0s"},     {0, "0h0m0s"},
        {59999, "0h0m59s"},  {3600000, "1h0m0s"}, {90061000, "25h1m1s"}};
    for (auto [ms, text] : zeiten)
        EXPECT_EQ(ZeitText(ms), text) << ms;

    // No elapsed time gives dashes instead of a division by zero. Otherwise moves * 1000 / ms:
    // 9750000 in 5000 ms is 1950000 a second, and 1 move in 3 ms is 333.3, shown as 333.
    EXPECT_EQ(ZuegeProSekundeText(12345, 0, kPunkt), "---");
    EXPECT_EQ(ZuegeProSekundeText(9750000, 5000, kPunkt), "1.950.000");
    EXPECT_EQ(ZuegeProSekundeText(1, 3, kPunkt), "333");

    // Halves round away from zero on both sides: 999.5 gains a digit and with it a separator,
    // -1234.5 becomes -1.235. A value that rounds to zero must lose its sign (-0.4), and the minus
    // must not count as a digit when grouping, or -100 would read "-.100".
    const std::vector<std::pair<double, const char*>> zahlen = {{0.0, "0"},
                                                                {-0.4, "0"},
                                                                {999.5, "1.000"},
                                                                {-1234.5, "-1.235"},
                                                                {1234567.0, "1.234.567"},
                                                                {-100.0, "-100"}};
    for (auto [wert, text] : zahlen)
        EXPECT_EQ(ZahlText(wert, kPunkt), text) << wert;
    EXPECT_EQ(ZahlText(uint64_t(9750000), " "), "9 750 000");
}

// A root ply with white to move whose move 1 is a valued line of `laenge` plies.
std::unique_ptr<TStep> Wurzel() {
    // Neither move is marked as valued here. A test sets BEWERTET, Canceld or Extrapoliert itself,
    // so a fresh root ply shows its moves as unvalued.
    auto M = std::make_unique<TStep>();
    M->STFarbeZiehend = TFarbe::clWeiss;
    // Depth reached and depth asked for differ on purpose, so that the headers have three ranges:
    // plies 1 to 4 reached, 5 and 6 still to come, 7 and above beyond the search.
    M->STStepMax = 4;
    M->STDenkTiefe = 6;
    M->ZuegeAnzahl = 2;
    for (int i = 1; i <= 2; ++i) {
        TZug& m = M->Zuege[i];
        m.Nr = i;
        m.StepMaxZug = 4;
        for (int p = 1; p <= 4; ++p) {
            // A VonPosition of 0 makes each ply a placement. The target is a single bit that
            // depends on ply and move: ply 1 is bit 2 for move 1 and bit 3 for move 2, so the two
            // rows never show the same text in the same column.
            m.SmartZuege[p].VonPosition = 0;
            m.SmartZuege[p].NachPosition = 1 << (p + i);
        }
    }
    return M;
}

TEST(ValuationCells, ValuationTextByKindAndBound) {
    struct Fall {
        TZugResZiehend art;
        int inZuegen;
        double wert;
        bool bewertet, abgebrochen;
        const char* text;
    };
    const std::vector<Fall> faelle = {
        {TZugResZiehend::rsWIN, 2, 0, false, true, "<= gewinnt (3)"},
        {TZugResZiehend::rsWIN, 0, 0, true, false, "gewinnt (1)"},
        {TZugResZiehend::rsLOSS, 4, 0, true, false, "verliert (5)"},
        {TZugResZiehend::rsWDH, 7, 0, true, true, "<= Remis (8)"},
        {TZugResZiehend::rsZarke, 0, 1234.6, true, false, "1.235"},
        {TZugResZiehend::rsZarke, 0, -12.2, false, true, "<= -12"},
        {TZugResZiehend::rsNIL, 0, 0, true, true, "???"},
        {TZugResZiehend::rsZarke, 0, 50, false, false, "<unbewertet>"},
    };
    for (const Fall& f : faelle) {
        TZug m{};
        m.Wertung.ZugResGesamt = f.art;
        m.Wertung.ResultInXZuegen = f.inZuegen;
        m.Wertung.PunktWertGes = f.wert;
        m.BEWERTET = f.bewertet;
        m.Canceld = f.abgebrochen;
        EXPECT_EQ(WertungText(m, kPunkt), f.text);
    }
}

TEST(ValuationCells, HeadersByDepthReachedAndVirtualPlies) {
    auto M = Wurzel();
    // Virtual plies 6 to 8 lie inside the reached depth of 8, so their colour has to win over the
    // green of the reached plies.
    M->VirtuellAb = 6;
    M->STStepMax = 8;
    M->STDenkTiefe = 12;
    for (int d = 1; d <= 16; ++d) {
        // Columns 0 and 1 hold the move's number and its valuation, so ply d stands in column d +
        // 1. The same offset applies to every cell below.
        const TabellenZelle z = BerechneZelle(*M, d + 1, 0, kPunkt);
        // Colours are 0xBBGGRR. The order of the conditions matters: plies 9 to 16 also satisfy d
        // >= 6, but are not reached and must turn grey or white before the virtual colour is
        // considered.
        const uint32_t farbe = d > 12   ? 0xFFFFFFu
                               : d > 8  ? 0xC0C0C0u
                               : d >= 6 ? 0xFBD6FEu
                                        : 0x80FF80u;
        EXPECT_EQ(z.Text, std::to_string(d) + ". Zug");
        EXPECT_EQ(z.Farbe, farbe) << d;
        EXPECT_EQ(z.Kursiv, d >= 6 && d <= 8) << d;
        EXPECT_EQ(z.Fett, d == 1) << d;
    }
    // Without virtual plies nothing is italic; the fixed corner is the grid's.
    M->VirtuellAb = 0;
    // Column 7 is ply 6, the first one that was virtual above. With VirtuellAb at 0 it falls back
    // to the upright text and green of a reached ply.
    EXPECT_FALSE(BerechneZelle(*M, 7, 0, kPunkt).Kursiv);
    EXPECT_EQ(BerechneZelle(*M, 7, 0, kPunkt).Farbe, 0x80FF80u);
    EXPECT_FALSE(BerechneZelle(*M, 0, 0, kPunkt).Gezeichnet);
    EXPECT_FALSE(BerechneZelle(*M, 1, 0, kPunkt).Gezeichnet);
}

TEST(ValuationCells, LineEndsOnTheWinningPly) {
    auto M = Wurzel();
    TZug& m = M->Zuege[1];
    m.BEWERTET = true;
    // The line is made longer than its winning ply, and ply 4 keeps the move Wurzel gave it. Its
    // empty cell further down can therefore come only from the win on ply 3, not from a line that
    // ran out.
    m.StepMaxZug = 6;
    TSmartZug& drei = m.SmartZuege[3];
    drei.VonPosition = MaskeAusNotation("d2");
    drei.NachPosition = MaskeAusNotation("d1");
    drei.ErgibtZarke = true;
    drei.EntfStein = MaskeAusNotation("g7");
    drei.GewinnDurchZarke = true;

    // Column 4 is ply 3. The text joins origin, target, M for the mill and, after the colon, the
    // point of the removed stone.
    const TabellenZelle z3 = BerechneZelle(*M, 4, 1, kPunkt);
    EXPECT_EQ(z3.Text, "d2 d1 M:g7");
    EXPECT_EQ(z3.Farbe, 0x00FF00u);
    for (int d = 4; d <= 16; ++d) {
        const TabellenZelle z = BerechneZelle(*M, d + 1, 1, kPunkt);
        EXPECT_EQ(z.Text, "") << d;
        // Empty cells keep the colour of the side moving in the ply: white on odd plies.
        EXPECT_EQ(z.Farbe, d % 2 == 1 ? 0xFFFFFFu : 0xDEDEDEu) << d;
    }
    const TabellenZelle z1 = BerechneZelle(*M, 2, 1, kPunkt);
    EXPECT_TRUE(z1.Fett);
    EXPECT_EQ(z1.Farbe, 0xFFFFFFu);
    EXPECT_EQ(BerechneZelle(*M, 3, 1, kPunkt).Farbe, 0xDEDEDEu);

    // A draw by repetition is yellow; a mill without a removal keeps no ":".
    drei.GewinnDurchZarke = false;
    // The win flag has to be cleared first, so that the yellow is tested on its own and not
    // against the green of a win.
    drei.RemisWiederholung = true;
    drei.EntfStein = 0;
    EXPECT_EQ(BerechneZelle(*M, 4, 1, kPunkt).Farbe, 0x00FFFFu);
    EXPECT_EQ(BerechneZelle(*M, 4, 1, kPunkt).Text, "d2 d1 M");
    // With black to move at the root the colours of the plies swap.
    M->STFarbeZiehend = TFarbe::clSchwarz;
    EXPECT_EQ(BerechneZelle(*M, 2, 1, kPunkt).Farbe, 0xDEDEDEu);
}

TEST(ValuationCells, UnvaluedMoveShowsOnlyItself) {
    auto M = Wurzel();
    const TZug& m = M->Zuege[2];
    EXPECT_EQ(BerechneZelle(*M, 0, 2, kPunkt).Text, "2");
    EXPECT_EQ(BerechneZelle(*M, 0, 2, kPunkt).Farbe, 0x808080u);
    EXPECT_EQ(BerechneZelle(*M, 1, 2, kPunkt).Text, "<unbewertet>");
    EXPECT_EQ(BerechneZelle(*M, 1, 2, kPunkt).Farbe, 0xC0C0C0u);
    EXPECT_EQ(BerechneZelle(*M, 2, 2, kPunkt).Text,
              ZugText(0, m.SmartZuege[1].NachPosition, 0, false));
    // Ply 2 of this move has a target, yet its cell is empty: until a move is valued only its
    // first ply is shown.
    EXPECT_EQ(BerechneZelle(*M, 3, 2, kPunkt).Text, "");
    // Valued by merging an unfinished iteration: cream number, green valuation.
    M->Zuege[2].Canceld = true;
    // The two flags colour different cells. Extrapoliert turns the valuation green; the painted
    // table below sets it alone, and there the number stays grey.
    M->Zuege[2].Extrapoliert = true;
    EXPECT_EQ(BerechneZelle(*M, 0, 2, kPunkt).Farbe, 0xC8F0FFu);
    EXPECT_EQ(BerechneZelle(*M, 1, 2, kPunkt).Farbe, 0xBBE3AFu);
    EXPECT_NE(BerechneZelle(*M, 3, 2, kPunkt).Text, "");
}

class Bewertung : public Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        // With CBUseBib off the computer has to search for its move, which is what fills the
        // table.
        f->Optionsseite->CBUseBib->setChecked(false);
        f->PageControl->setCurrentWidget(f->TabZuege);
        QApplication::processEvents();
    }
    ValuationPage& seite() { return *f->Bewertungsseite; }
    MemStepGrid& tabelle() { return *seite().MemStepTabelle; }
    Engine& e() { return f->engine(); }
    // The computer (white) searches the start position at depth `tiefe`; with `stopMs`
    // the Stop button is pressed after that many milliseconds.
    void ComputerSucht(int tiefe, int stopMs = 0) {
        f->Spielseite->TiefeSE1->setValue(tiefe);
        s().ComputerFarbe = TFarbe::clWeiss;
        s().SpielAktualisieren();
        // The timer must be armed before the click, because the click returns only when the search
        // has ended; the stop arrives through the events handled meanwhile. The window as context
        // object drops the timer if the window is destroyed first.
        if (stopMs > 0)
            QTimer::singleShot(stopMs, f.get(), [this] { f->Spielseite->StopSP->click(); });
        f->Spielseite->DenkeBut->click();
    }
};

TEST_F(Bewertung, SearchFillsTheTableWithEveryRootMove) {
    EXPECT_TRUE(tabelle().isHidden());
    ComputerSucht(3);
    ASSERT_EQ(s().SpielZuegeAnzahl, 1); // the computer played its result
    ASSERT_FALSE(tabelle().isHidden());
    const int n = e().MemStep.ZuegeAnzahl;
    ASSERT_EQ(n, 24); // the 24 placements of the empty board
    EXPECT_EQ(tabelle().Zeilen(), n + 1);
    // Number, valuation and 16 plies make 18 columns; the extra row is the header.
    EXPECT_EQ(tabelle().Spalten(), 18);
    EXPECT_EQ(tabelle().ZellText(1, 0), "Wertung 1.Zug");

    // The rows need not stand in the order of the move numbers. Sorted, the numbers must be
    // exactly 1 to 24, which shows that no root move is missing or listed twice.
    std::vector<int> nummern;
    for (int r = 1; r <= n; ++r) {
        const TabellenZelle z = BerechneZelle(e().MemStep, 0, r, ".");
        EXPECT_EQ(z.Farbe, 0xC8F0FFu) << "row " << r << " not valued";
        EXPECT_NE(BerechneZelle(e().MemStep, 1, r, ".").Text, "<unbewertet>");
        nummern.push_back(std::stoi(z.Text));
    }
    std::sort(nummern.begin(), nummern.end());
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(nummern[std::size_t(i)], i + 1);

    EXPECT_EQ(seite().AnzDZuegeLbl->text(), "Anzahl der bewerteten Züge: 24 / 24");
    EXPECT_FALSE(seite().AnzDZuegeLbl->isHidden());
    EXPECT_EQ(seite().PrgrBarTab->value(), 24);
    EXPECT_EQ(seite().PrgrBarTab->maximum(), 24);
    EXPECT_TRUE(
        QRegularExpression("^\\d+h\\d+m\\d+s$").match(seite().DenkzeitEdit->text()).hasMatch());
    // The count of the game search (the board's listing search counts anew afterwards,
    // without displays), with German thousands separators.
    EXPECT_TRUE(
        QRegularExpression("^\\d{1,3}(\\.\\d{3})+$").match(seite().BerZuegeEd->text()).hasMatch())
        << seite().BerZuegeEd->text().toStdString();
    EXPECT_FALSE(seite().ZPrS->text().isEmpty());

    // A new game hides the table and the count, not the bar.
    DialogBeantworter antworten(QMessageBox::Yes);
    s().NeuesSpiel();
    EXPECT_TRUE(tabelle().isHidden());
    EXPECT_TRUE(seite().AnzDZuegeLbl->isHidden());
}

TEST_F(Bewertung, TableIsSetUpOnceForAPositionEvenOnAnotherPage) {
    // With another page in front, Qt's isVisible() is false for the table even after it was set
    // up. Whether a set-up is still due must therefore depend on the table's own hidden state, or
    // the second call below would build it again with 10 rows.
    f->PageControl->setCurrentWidget(f->TabOben);
    e().Steps[1].ZuegeAnzahl = 5;
    f->anzeige().TabelleAusblenden();
    f->anzeige().TabelleEinrichten();
    EXPECT_EQ(tabelle().Zeilen(), 6);
    e().Steps[1].ZuegeAnzahl = 9;
    f->anzeige().TabelleEinrichten(); // visible: left alone
    EXPECT_EQ(tabelle().Zeilen(), 6);
    EXPECT_EQ(seite().DenkzeitEdit->text(), "---");
}

TEST_F(Bewertung, PaintedCellsHaveTheirColours) {
    auto M = Wurzel();
    M->VirtuellAb = 3;
    M->STStepMax = 4;
    M->STDenkTiefe = 6;
    TZug& m = M->Zuege[1];
    m.BEWERTET = true;
    m.Wertung.ZugResGesamt = TZugResZiehend::rsWIN;
    m.SmartZuege[2].GewinnDurchBlock = true; // the line ends at ply 2 on lime
    M->Zuege[2].Extrapoliert = true;
    // Both plies get the same content, so that the row count, taken from Steps[1], fits the cells
    // drawn from the search's results.
    e().MemStep = *M;
    e().Steps[1] = *M;
    // Hiding comes first because a table already shown is not set up again.
    f->anzeige().TabelleAusblenden();
    f->anzeige().TabelleEinrichten();
    f->anzeige().ZeigeFortschritt();
    QApplication::processEvents();

    QImage bild = tabelle().viewport()->grab().toImage();
    // The lambda holds the image by reference, so after the scroll below it reads the newly
    // grabbed picture. The mask removes the alpha byte, which the expected values do not have.
    auto farbe = [&](int spalte, int zeile) {
        const QRect r = tabelle().ZellRechteck(spalte, zeile);
        EXPECT_FALSE(r.isEmpty()) << spalte << "," << zeile;
        // Right of the text, inside the cell.
        return bild.pixelColor(r.right() - 1, r.top() + 2).rgb() & 0xFFFFFF;
    };
    const uint32_t weiss = 0xFFFFFF, dedede = 0xDEDEDE, silber = 0xC0C0C0;
    struct Fall {
        int spalte, zeile;
        uint32_t rgb; // Qt's 0xRRGGBB of the cell's 0xBBGGRR
    };
    // Row 1 ends at ply 2, column 3; columns 4 and 5 then show only the colours of the sides,
    // white and grey. In row 0, plies 3 and 4 are virtual, 5 and 6 not reached, and 7 lies beyond
    // the depth of 6.
    const std::vector<Fall> faelle = {
        {2, 0, 0x80FF80}, {3, 0, 0x80FF80}, {4, 0, 0xFED6FB}, {5, 0, 0xFED6FB}, {6, 0, silber},
        {7, 0, silber},   {8, 0, weiss},    {0, 1, 0xFFF0C8}, {0, 2, 0x808080}, {1, 1, silber},
        {1, 2, 0xAFE3BB}, {2, 1, weiss},    {3, 1, 0x00FF00}, {4, 1, weiss},    {5, 1, dedede},
        {2, 2, weiss},    {3, 2, dedede},
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(farbe(c.spalte, c.zeile), c.rgb) << "cell " << c.spalte << "," << c.zeile;
    // Scrolled to the last column: the two fixed columns stay at the left edge.
    QScrollBar* quer = tabelle().horizontalScrollBar();
    quer->setValue(quer->maximum());
    bild = tabelle().viewport()->grab().toImage();
    EXPECT_EQ(farbe(17, 0), weiss);
    EXPECT_EQ(farbe(0, 1), 0xFFF0C8u);
    EXPECT_EQ(farbe(1, 2), 0xAFE3BBu);
    EXPECT_EQ(tabelle().ZellRechteck(0, 1).left(), 0);
    // A viewport wide enough for all columns has nothing to scroll, and column 2 then stays in
    // view.
    if (quer->maximum() > 0) {
        EXPECT_TRUE(tabelle().ZellRechteck(2, 1).isEmpty());
    }
}

TEST_F(Bewertung, BenchmarkLeavesGameTableAndZiehAsTheyWere) {
    ComputerSucht(16, 400); // stopped: the result found so far waits for "Zieh"
    ASSERT_TRUE(e().ErgebnisVorhanden);
    ASSERT_EQ(s().SpielZuegeAnzahl, 0);
    ASSERT_TRUE(f->Spielseite->ZiehB->isEnabled());
    // Copies of all three plies are kept because the benchmark searches with the same engine.
    // Comparing whole plies afterwards also finds a change in a field this test does not name.
    const auto wurzel = std::make_unique<TStep>(e().Steps[1]);
    const auto mem = std::make_unique<TStep>(e().MemStep);
    const auto ergebnis = std::make_unique<TStep>(e().ErgebnisStep);
    const int zeilen = tabelle().Zeilen();
    const int zuege = s().SpielZuegeAnzahl;

    f->PageControl->setCurrentWidget(f->TabEinstellung);
    f->Score->Sekunden = 1;
    // The checks during the measurement run in a timer callback. If it never fired they would be
    // skipped without a failure, so the flag proves that they ran before the click returned.
    bool gesehen = false;
    QTimer::singleShot(200, [&] {
        gesehen = true;
        EXPECT_EQ(f->Optionsseite->ScoreLab->text(), "Messung läuft ... 1s");
        for (QWidget* w : {f->TabOben, f->SetTabSheet, f->TabZuege})
            EXPECT_FALSE(f->PageControl->isTabEnabled(f->SeitenIndex(w)));
        EXPECT_TRUE(f->Timer.ScoreTimer.isActive());
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    });
    f->Optionsseite->ScoreButn->click();
    EXPECT_TRUE(gesehen);

    EXPECT_TRUE(QRegularExpression("^\\d+% \\(\\d{1,3}(\\.\\d{3})* Züge/Sek\\)$")
                    .match(f->Optionsseite->ScoreLab->text())
                    .hasMatch())
        << f->Optionsseite->ScoreLab->text().toStdString();
    EXPECT_EQ(std::memcmp(&e().Steps[1], wurzel.get(), sizeof(TStep)), 0);
    EXPECT_EQ(std::memcmp(&e().MemStep, mem.get(), sizeof(TStep)), 0);
    EXPECT_EQ(std::memcmp(&e().ErgebnisStep, ergebnis.get(), sizeof(TStep)), 0);
    EXPECT_TRUE(e().ErgebnisVorhanden);
    EXPECT_FALSE(e().Abbruch.load());
    EXPECT_FALSE(e().SucheLaeuft);
    EXPECT_TRUE(f->Spielseite->ZiehB->isEnabled());
    EXPECT_TRUE(s().ZiehErlaubt());
    EXPECT_EQ(tabelle().Zeilen(), zeilen);
    EXPECT_FALSE(tabelle().isHidden());
    EXPECT_EQ(s().SpielZuegeAnzahl, zuege);
    EXPECT_FALSE(f->Timer.ScoreTimer.isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (QWidget* w : {f->TabOben, f->SetTabSheet, f->TabZuege})
        EXPECT_TRUE(f->PageControl->isTabEnabled(f->SeitenIndex(w)));

    // "Zieh" still plays the game's result.
    f->Spielseite->ZiehB->click();
    EXPECT_EQ(s().SpielZuegeAnzahl, zuege + 1);
}

// The measurement itself: the search is a parameter and counts its own moves.
TEST(BenchmarkMessen, CountsTheSearchsMovesAndPutsTheResultPliesBack) {
    SammelReporter reporter;
    Engine e(reporter);
    e.Steps[1].ZuegeAnzahl = 7;
    e.MemStep.ZuegeAnzahl = 5;
    e.ErgebnisStep.ZuegeAnzahl = 5;
    e.ErgebnisVorhanden = true;
    struct Messsuche : SuchVerfahren {
        Engine& e;
        bool fehler = false;
        int gerufen = 0;
        explicit Messsuche(Engine& x) : e(x) {}
        uint64_t Zuege() const override { return 9750000; }
        double PunkteJeStein() const override { return 1; }

      protected:
        Engine& SuchEngine() override { return e; }
        void Suchen(const SuchAuftrag& a) override {
            ++gerufen;
            EXPECT_EQ(a.Grenzen.Tiefe, 13);
            EXPECT_EQ(a.ZugNummer, 1);
            EXPECT_EQ(a.Farbe, TFarbe::clWeiss);
            EXPECT_TRUE(a.Stumm);
            // The caller passes an empty TZug{}, but the search receives a board with stones: the
            // measurement sets its own position.
            EXPECT_EQ(a.Zug.BrettNachZug.AlleSteine, 0x8BBEEB);
            e.Steps[1].ZuegeAnzahl = 40;
            e.MemStep.ZuegeAnzahl = fehler ? 1 : 0;
            e.ErgebnisStep.ZuegeAnzahl = 0;
            e.ErgebnisVorhanden = false;
            e.Abbruch = true;
            if (fehler) throw SuchFehler("rsNil in Steproutine gefunden");
        }
    } suche(e);
    // A start five seconds in the past gives a known duration without waiting. The upper limit of
    // 6000 ms leaves one second for the call itself.
    const auto start = std::chrono::steady_clock::now() - std::chrono::milliseconds(5000);
    const BenchmarkMessung m = BenchmarkMessen(e, TZug{}, 13, start, suche);
    EXPECT_EQ(suche.gerufen, 1);
    EXPECT_EQ(m.Zuege, 9750000u);
    EXPECT_GE(m.Millisekunden, 5000);
    EXPECT_LT(m.Millisekunden, 6000);
    EXPECT_EQ(e.Steps[1].ZuegeAnzahl, 7);
    EXPECT_EQ(e.MemStep.ZuegeAnzahl, 5);
    EXPECT_EQ(e.ErgebnisStep.ZuegeAnzahl, 5);
    EXPECT_TRUE(e.ErgebnisVorhanden);
    EXPECT_FALSE(e.Abbruch.load());

    // A search ending with an error still leaves the plies as they were.
    suche.fehler = true;
    // The exception must reach the caller, and the plies must be restored on the way out. The
    // search wrote 1 into MemStep before throwing, so the 5 can only come from the restore.
    EXPECT_THROW(BenchmarkMessen(e, TZug{}, 13, start, suche), SuchFehler);
    EXPECT_EQ(e.MemStep.ZuegeAnzahl, 5);
}

} // namespace
