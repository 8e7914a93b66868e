// The database in the window: the option beside the search choice and its folder, the
// valuation table's column of database values, a missing or damaged unit told once while
// the strong search plays on, and the building dialog (start, Stop, a new start going on,
// closing the dialog or the main window during a run, a folder that takes no files).
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSpinBox>
#include <filesystem>
#include <fstream>

#include "app/database_build_dialog.h"
#include "app/database_column.h"
#include "app/search_display.h"
#include "app/valuation_page.h"
#include "app/window_activity.h"
#include "db/check.h"
#include "db/knowledge.h"
#include "engine/strong/search.h"
#include "tests/app/window_fixture.h"
#include "tests/db/db_fixture.h"

namespace orvane {
namespace {

using db::Einheit;
using test::Punkte;

// {3,3} and {3,4} under the limit of 40 half-moves, built once for the program.
const std::string& KleineEinheiten40() {
    static const std::string ordner = [] {
        const std::string o = db::testing::NeuerOrdner("fenster");
        for (const Einheit& e : {Einheit{3, 3}, Einheit{3, 4}})
            db::testing::Bauen(o, 40, e, 2);
        return o;
    }();
    return ordner;
}

template <class F> bool Warte(F erfuellt, int ms = 30000) {
    QElapsedTimer t;
    t.start();
    while (!erfuellt() && t.elapsed() < ms)
        QTest::qWait(2);
    return erfuellt();
}

class DatenbankFenster : public test::Fenster {
  protected:
    void SetUp() override {
        Fenster::SetUp();
        f->Optionsseite->CBUseBib->setChecked(false);
    }
    DatenbankGruppe& box() { return *f->Optionsseite->DatenbankBox; }
    DatenbankBauDialog& dialog() { return *f->DatenbankDialog; }
    // The folder typed into the option's field, as a person does.
    void OrdnerEintippen(const std::string& ordner) {
        box().OrdnerEdit->setText(QString::fromStdString(ordner));
        emit box().OrdnerEdit->editingFinished();
    }
    void DatenbankAn(const std::string& ordner) {
        OrdnerEintippen(ordner);
        box().VerwendenCB->setChecked(true);
    }
    void StarkWaehlen() { f->Optionsseite->SuchRadio->Eintrag(1)->click(); }
    // The computer (white) searches `start` at depth 2 and plays.
    void ComputerSucht(const TZug& start) {
        Beginne(start);
        s().ComputerFarbe = TFarbe::clWeiss;
        s().SpielAktualisieren();
        f->Spielseite->DenkeBut->click();
    }
    MemStepGrid& tabelle() { return *f->Bewertungsseite->MemStepTabelle; }
    std::string NeuerOrdner(const std::string& name) { return db::testing::NeuerOrdner(name); }
    bool Vorhanden(const std::string& ordner, const Einheit& e) {
        return db::EinheitVorhanden(ordner, 40, e);
    }
};

// White to move with three stones: the jump d7-a7 closes the mill a1-a4-a7 and wins
// against black's three stones, whichever it removes.
TZug MuehleInEinem() {
    return test::Stellung(Punkte("a1 a4 d7"), Punkte("b2 b4 f6"), 9, 9, TFarbe::clWeiss);
}

TEST_F(DatenbankFenster, OptionIsOffByDefaultAndKeepsItsFolder) {
    EXPECT_FALSE(box().VerwendenCB->isChecked());
    EXPECT_EQ(box().Ordner(), DatenbankGruppe::StandardOrdner());
    EXPECT_FALSE(s().Optionen.DatenbankVerwenden);
    EXPECT_EQ(f->DbWissen(), nullptr);
    StarkWaehlen();
    ASSERT_NE(f->Stark(), nullptr);
    EXPECT_EQ(f->Stark()->Wissen(), nullptr) << "the strong search alone by default";

    const std::string ordner = KleineEinheiten40();
    DatenbankAn(ordner);
    EXPECT_TRUE(s().Optionen.DatenbankVerwenden);
    EXPECT_EQ(s().Optionen.DatenbankOrdner, std::filesystem::path(ordner));
    ASSERT_NE(f->DbWissen(), nullptr);
    EXPECT_EQ(f->DbWissen()->Db().Ordner(), ordner);
    EXPECT_EQ(f->DbWissen()->Grenze(), 40);
    EXPECT_EQ(f->Stark()->Wissen(), f->DbWissen());
    EXPECT_EQ(box().StandLabel->text(), "2 von 28 Einheiten vorhanden (Remisgrenze: 40 Halbzüge)");

    // The database follows the draw limit: none is built for 100 half-moves.
    f->Optionsseite->RemisGroup->Eintrag(3)->click();
    ASSERT_NE(f->DbWissen(), nullptr);
    EXPECT_EQ(f->DbWissen()->Grenze(), 100);
    EXPECT_EQ(f->Stark()->Wissen(), f->DbWissen());
    EXPECT_EQ(box().StandLabel->text(), "0 von 28 Einheiten vorhanden (Remisgrenze: 100 Halbzüge)");
    f->Optionsseite->RemisGroup->Eintrag(1)->click();

    // Off: nothing plays with it, the folder stays for the next time.
    box().VerwendenCB->setChecked(false);
    EXPECT_EQ(f->DbWissen(), nullptr);
    EXPECT_EQ(f->Stark()->Wissen(), nullptr);
    EXPECT_EQ(box().Ordner().toStdString(), ordner);
    EXPECT_EQ(s().Optionen.DatenbankOrdner, std::filesystem::path(ordner));
    box().VerwendenCB->setChecked(true);
    ASSERT_NE(f->DbWissen(), nullptr);
    EXPECT_EQ(f->DbWissen()->Db().Ordner(), ordner);

    // An empty field brings the data folder back.
    OrdnerEintippen("  ");
    EXPECT_EQ(box().Ordner(), DatenbankGruppe::StandardOrdner());
    EXPECT_EQ(f->DbWissen()->Db().Ordner(), DatenbankGruppe::StandardOrdner().toStdString());
}

TEST_F(DatenbankFenster, TableShowsTheDatabaseValueOfEveryRootMove) {
    test::DialogBeantworter antworten; // the computer's mill ends the game
    const std::string ordner = KleineEinheiten40();
    DatenbankAn(ordner);
    f->PageControl->setCurrentWidget(f->TabZuege);
    ComputerSucht(MuehleInEinem());
    ASSERT_EQ(s().SpielZuegeAnzahl, 1);
    const TStep& M = f->engine().MemStep;
    const int n = M.ZuegeAnzahl;
    ASSERT_GT(n, 10);
    ASSERT_EQ(tabelle().Spalten(), kTabellenSpalten + 1);
    EXPECT_EQ(tabelle().ZellText(2, 0), "Datenbank");

    // Every row shows the value of its own move, as the database answers it directly.
    const db::Datenbank datenbank(ordner, 40);
    const Bitboard weiss = Punkte("a1 a4 d7"), schwarz = Punkte("b2 b4 f6");
    const DatenbankSpalte& spalte = f->anzeige().Datenbankspalte();
    int gewinne = 0, andere = 0, gewinnZeile = 0, andereZeile = 0;
    for (int r = 1; r <= n; ++r) {
        const TZug& m = M.Zuege[r];
        db::Datenbank::ZugWert zw{
            m.VonPosition, m.NachPosition, m.ErgibtZarke ? m.EntfStein : 0, m.ErgibtZarke, {}};
        db::Wert w;
        ASSERT_TRUE(datenbank.ZugBewerten(weiss, schwarz, 0, zw, w));
        const std::string text = spalte.Zelle(m).Text;
        EXPECT_EQ(text, DatenbankSpalte::Text(w).toStdString()) << "row " << r;
        if (text == "gewinnt in 1") {
            if (gewinne++ == 0) gewinnZeile = r;
        } else {
            if (andere++ == 0) andereZeile = r;
        }
    }
    EXPECT_EQ(gewinne, 3) << "d7-a7 with each of the three removals";
    EXPECT_GT(andere, 0);

    // Painted: the database's cells in their colours, the line one column further right.
    tabelle().verticalScrollBar()->setValue(0);
    tabelle().resize(1200, 60 * tabelle().ZeilenHoehe());
    QApplication::processEvents();
    const QImage bild = tabelle().viewport()->grab().toImage();
    const auto farbe = [&](int spalteNr, int zeile) {
        const QRect z = tabelle().ZellRechteck(spalteNr, zeile);
        const QPoint p(z.right() - 1, z.center().y());
        EXPECT_TRUE(bild.rect().contains(p)) << "cell " << spalteNr << "/" << zeile;
        return bild.rect().contains(p) ? bild.pixelColor(p) : QColor();
    };
    EXPECT_EQ(farbe(2, gewinnZeile), AusBGR(Tabellenfarbe::Gewinn));
    EXPECT_NE(farbe(2, andereZeile), AusBGR(Tabellenfarbe::Gewinn));
    EXPECT_EQ(farbe(3, gewinnZeile).rgb(),
              AusBGR(BerechneZelle(M, 2, gewinnZeile, ".").Farbe).rgb());

    // Without the option, and in the placing phase, the table keeps its columns.
    box().VerwendenCB->setChecked(false);
    ComputerSucht(MuehleInEinem());
    EXPECT_EQ(tabelle().Spalten(), kTabellenSpalten);
    EXPECT_FALSE(spalte.Aktiv());
    box().VerwendenCB->setChecked(true);
    ComputerSucht(TZug{});
    EXPECT_EQ(tabelle().Spalten(), kTabellenSpalten);
}

// A unit the position needs is missing, or its file is damaged: the person is told once,
// after the search, and the strong search plays on without it.
TEST_F(DatenbankFenster, MissingOrDamagedUnitIsToldOnceAndTheSearchPlaysOn) {
    struct Fall {
        const char* name;
        bool beschaedigt;
        const char* erwartet;
    };
    for (const Fall& fall : {Fall{"fehlt", false, "Einheit 3-4 fehlt"},
                             Fall{"kaputt", true, "diese Stellungen werden gesucht"}}) {
        SCOPED_TRACE(fall.name);
        const std::string ordner = NeuerOrdner(std::string("unvollstaendig-") + fall.name);
        std::filesystem::copy_file(db::EinheitPfad(KleineEinheiten40(), 40, {3, 3}),
                                   db::EinheitPfad(ordner, 40, {3, 3}));
        if (fall.beschaedigt) {
            std::ofstream(db::EinheitPfad(ordner, 40, {3, 4}), std::ios::binary) << "kaputt";
        }
        test::DialogBeantworter antworten;
        StarkWaehlen();
        DatenbankAn(ordner);
        // White with three stones against four: unit {3,4}.
        const TZug start =
            test::Stellung(Punkte("a1 a4 d7"), Punkte("b2 b4 f6 g1"), 9, 9, TFarbe::clWeiss);
        for (int mal = 0; mal < 2; ++mal) {
            ComputerSucht(start);
            EXPECT_EQ(s().SpielZuegeAnzahl, 1) << "the search played";
            EXPECT_EQ(tabelle().Spalten(), kTabellenSpalten) << "no values to show";
        }
        ASSERT_TRUE(Warte([&] { return !antworten.texte.empty(); }, 5000));
        QTest::qWait(300);
        ASSERT_EQ(antworten.texte.size(), 1u);
        EXPECT_NE(antworten.texte[0].find(fall.erwartet), std::string::npos) << antworten.texte[0];
        box().VerwendenCB->setChecked(false);
    }
}

TEST_F(DatenbankFenster, BuildDialogStopsAndANewStartGoesOnToSoundFiles) {
    const std::string ordner = NeuerOrdner("bauen");
    // {3,3} is there already: the run starts with {3,4}.
    std::filesystem::copy_file(db::EinheitPfad(KleineEinheiten40(), 40, {3, 3}),
                               db::EinheitPfad(ordner, 40, {3, 3}));
    const auto vorher = std::filesystem::last_write_time(db::EinheitPfad(ordner, 40, {3, 3}));
    DatenbankAn(ordner);
    f->Optionsseite->DatenbankBox->BerechnenBut->click();
    ASSERT_TRUE(dialog().isVisible());
    dialog().SteineSE->setValue(4); // {3,3}, {3,4}, {4,4}
    dialog().StartBut->click();
    EXPECT_EQ(dialog().ZahlLabel->text(), "1 fertig, 2 offen");
    ASSERT_TRUE(dialog().Laeuft());
    EXPECT_EQ(f->beschaeftigung().Aktuell(), Taetigkeit::Datenbank);
    EXPECT_FALSE(f->Spielseite->DenkeBut->isEnabled());
    EXPECT_FALSE(dialog().StartBut->isEnabled());

    // Stop at the first report of a unit under way, after the check of {3,3} ({3,4}; on a
    // busy machine it may have finished before the stop arrives, {4,4} never).
    ASSERT_TRUE(Warte([&] {
        const QString t = dialog().EinheitLabel->text();
        return t.startsWith("3-4 (") || t.startsWith("4-4 (");
    }));
    dialog().StopBut->click();
    ASSERT_TRUE(Warte([&] { return !dialog().Laeuft(); }));
    EXPECT_TRUE(f->beschaeftigung().Frei());
    EXPECT_TRUE(dialog().StatusLabel->text().startsWith("Angehalten bei Einheit "))
        << dialog().StatusLabel->text().toStdString();
    EXPECT_FALSE(Vorhanden(ordner, {4, 4}));
    const int danach = 1 + Vorhanden(ordner, {3, 4});

    // A new start leaves what is there alone and builds the rest.
    dialog().StartBut->click();
    ASSERT_TRUE(Warte([&] { return !dialog().Laeuft(); }, 120000));
    EXPECT_EQ(dialog().StatusLabel->text(),
              QStringLiteral("Fertig: %1 Einheiten berechnet, %2 waren schon vorhanden.")
                  .arg(3 - danach)
                  .arg(danach));
    EXPECT_EQ(dialog().ZahlLabel->text(), "3 fertig, 0 offen");
    EXPECT_EQ(dialog().Fortschritt->value(), dialog().Fortschritt->maximum());
    EXPECT_EQ(std::filesystem::last_write_time(db::EinheitPfad(ordner, 40, {3, 3})), vorher);
    EXPECT_EQ(box().StandLabel->text(), "3 von 28 Einheiten vorhanden (Remisgrenze: 40 Halbzüge)");
    const db::Datenbank datenbank(ordner, 40);
    for (const Einheit& e : {Einheit{3, 3}, Einheit{3, 4}, Einheit{4, 4}}) {
        SCOPED_TRACE(e.Name());
        db::Pruefbericht bericht;
        std::string fehler;
        ASSERT_TRUE(db::EinheitPruefen(datenbank, e, 2, bericht, fehler)) << fehler;
        EXPECT_EQ(bericht.falsch, 0u) << bericht.ersterFehler;
    }
    // The window sees the new units at once: a position of {4,4} has its values.
    ASSERT_NE(f->DbWissen(), nullptr);
    EXPECT_NE(f->DbWissen()->Wert(Punkte("a1 a4 d7 g7"), Punkte("b2 b4 f6 g1"), 0).art,
              StarkEndspielWert::Art::unbekannt);
}

// Closing the dialog or the main window during a run stops it at the builder's next check;
// the main window closes once the run has ended.
TEST_F(DatenbankFenster, ClosingDuringABuildStopsIt) {
    struct Fall {
        const char* name;
        bool hauptfenster;
    };
    for (const Fall& fall : {Fall{"Dialog", false}, Fall{"Hauptfenster", true}}) {
        SCOPED_TRACE(fall.name);
        const std::string ordner = NeuerOrdner(std::string("schliessen-") + fall.name);
        DatenbankAn(ordner);
        f->Optionsseite->DatenbankBox->BerechnenBut->click();
        dialog().SteineSE->setValue(5);
        dialog().StartBut->click();
        ASSERT_TRUE(Warte([&] { return dialog().EinheitLabel->text() != "---"; }));
        if (fall.hauptfenster)
            f->close();
        else
            dialog().close();
        ASSERT_TRUE(Warte([&] { return !dialog().Laeuft(); }));
        EXPECT_TRUE(f->beschaeftigung().Frei());
        EXPECT_TRUE(dialog().StatusLabel->text().startsWith("Angehalten"))
            << dialog().StatusLabel->text().toStdString();
        EXPECT_FALSE(Vorhanden(ordner, {4, 5}));
        if (fall.hauptfenster) {
            EXPECT_TRUE(Warte([&] { return !f->isVisible(); }, 5000));
        } else {
            EXPECT_TRUE(f->isVisible());
        }
    }
}

TEST_F(DatenbankFenster, AFolderThatTakesNoFilesIsToldAndNothingStarts) {
    const std::string ordner = NeuerOrdner("datei");
    const std::string datei = ordner + "/keinordner";
    std::ofstream(datei) << "x";
    DatenbankAn(datei + "/datenbank");
    EXPECT_EQ(box().StandLabel->text(), "0 von 28 Einheiten vorhanden (Remisgrenze: 40 Halbzüge)");
    f->Optionsseite->DatenbankBox->BerechnenBut->click();
    dialog().StartBut->click();
    EXPECT_FALSE(dialog().Laeuft());
    EXPECT_TRUE(f->beschaeftigung().Frei());
    EXPECT_TRUE(dialog().StatusLabel->text().contains("kann nicht angelegt werden"))
        << dialog().StatusLabel->text().toStdString();
    EXPECT_TRUE(dialog().StartBut->isEnabled());
}

} // namespace
} // namespace orvane
