// The window's language: the choice of a start (--lang, the stored "Sprache"), the option
// on the page "Optionen", and the real window in English page by page at the size of a
// 1366×768 screen: every text a person reads is translated and fits its widget. German
// stays the default; the German window is walked the same way for the fit.
#include <QAbstractButton>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <map>

#include "app/game_analysis_dialog.h"
#include "app/library_page.h"
#include "app/pgn_choice_dialog.h"
#include "app/program_files.h"
#include "app/translations.h"
#include "app/valuation_chart.h"
#include "app/valuation_grid.h"
#include "app/valuation_page.h"
#include "core/window_text.h"
#include "db/database.h"
#include "game/pgn.h"
#include "game/pgn_game.h"
#include "game/setup_position.h"
#include "tests/app/window_fixture.h"

#ifndef ORVANE_TS_EN
#error "ORVANE_TS_EN names translations/orvane_en.ts"
#endif

namespace orvane::test {
namespace {

// ---------------------------------------------------------------------------------------
// Choosing the language

TEST(Sprache, CommandLineChoosesForOneStartAndOtherwiseTheStoredChoiceCounts) {
    struct Fall {
        QStringList argumente;
        QString gespeichert;
        QString sprache;
        QStringList rest;
        bool fehler;
    };
    const QString de = QStringLiteral("de"), en = QStringLiteral("en");
    const QString spiel = QStringLiteral("spiel.zk");
    const Fall faelle[] = {
        {{}, de, de, {}, false},
        {{}, en, en, {}, false},
        {{QStringLiteral("--lang"), en}, de, en, {}, false},
        {{QStringLiteral("--lang=de")}, en, de, {}, false},
        {{spiel, QStringLiteral("--lang"), en}, de, en, {spiel}, false},
        {{QStringLiteral("--lang=en"), spiel}, de, en, {spiel}, false},
        // A language without a translation, or none at all, is refused.
        {{QStringLiteral("--lang"), QStringLiteral("xx")}, de, de, {}, true},
        {{QStringLiteral("--lang=EN")}, de, de, {}, true},
        {{QStringLiteral("--lang")}, de, de, {}, true},
    };
    for (const Fall& f : faelle) {
        const SprachWahl w = WaehleSprache(f.argumente, f.gespeichert);
        const std::string fall = f.argumente.join(' ').toStdString();
        EXPECT_EQ(w.sprache, f.sprache) << fall;
        EXPECT_EQ(w.argumente, f.rest) << fall;
        EXPECT_EQ(!w.fehler.isEmpty(), f.fehler) << fall;
    }
}

TEST(Sprache, StoredChoiceIsGermanUnlessTheFileNamesAnAvailableLanguage) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Orvane.ini"));
    EXPECT_EQ(GespeicherteSprache(datei), kDeutsch); // no file yet
    ASSERT_TRUE(SpracheSpeichern(datei, QStringLiteral("en")));
    EXPECT_EQ(GespeicherteSprache(datei), QStringLiteral("en"));
    ASSERT_TRUE(SpracheSpeichern(datei, QStringLiteral("xx")));
    EXPECT_EQ(GespeicherteSprache(datei), kDeutsch);
    // German first, then every translation built in.
    const QStringList sprachen = VerfuegbareSprachen();
    ASSERT_FALSE(sprachen.isEmpty());
    EXPECT_EQ(sprachen.first(), kDeutsch);
    EXPECT_TRUE(sprachen.contains(QStringLiteral("en")));
    EXPECT_EQ(SprachName(kDeutsch), QStringLiteral("Deutsch"));
    EXPECT_EQ(SprachName(QStringLiteral("en")), QStringLiteral("English"));
}

TEST_F(Fenster, LanguageOptionIsStoredAtOnceAndSpeaksFromTheNextStart) {
    QTemporaryDir ordner;
    f->DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
    QComboBox* cb = f->Optionsseite->SpracheCB;
    EXPECT_EQ(cb->currentText(), QStringLiteral("Deutsch")); // the default
    const int englisch = cb->findData(QStringLiteral("en"));
    ASSERT_GT(englisch, 0);
    EXPECT_EQ(cb->itemText(englisch), QStringLiteral("English"));

    cb->setCurrentIndex(englisch);
    emit cb->activated(englisch);
    EXPECT_EQ(GespeicherteSprache(f->Dateien().Einstellungen()), QStringLiteral("en"));
    // This run keeps its language.
    EXPECT_EQ(f->Spielseite->NeuBut->text(), QStringLiteral("Neues Spiel"));
    EXPECT_EQ(f->Optionsseite->SpracheHinweis->text(),
              QStringLiteral("Die Sprache wechselt beim nächsten Start."));

    // The next window of the same folder shows the stored choice.
    ZarkeForm zweites;
    zweites.DateienSetzen(ProgrammDateien::InEinemOrdner(ordner.path()));
    EXPECT_EQ(zweites.Optionsseite->SpracheCB->currentText(), QStringLiteral("English"));
}

// The plain layers' texts pass through the installed translator and keep their German
// without one; placeholders are filled after the translation.
TEST(Sprache, TextsOfThePlainLayersFollowTheInstalledLanguage) {
    const char* kontext = "Spiel";
    const std::string remis = UiFormat(UiText(kontext, "Remis durch %1. Zug ohne Zarke."), {"20"});
    EXPECT_EQ(remis, "Remis durch 20. Zug ohne Zarke.");
    RichteSpracheEin(*qApp, QStringLiteral("en"));
    EXPECT_EQ(UiFormat(UiText(kontext, "Remis durch %1. Zug ohne Zarke."), {"20"}),
              "Draw: 20 moves without a mill.");
    EXPECT_EQ(UiFormat("%2 vor %1, 100%", {"a", "b"}), "b vor a, 100%");
    // The database's reasons reach the window too (an empty folder: the unit is missing).
    QTemporaryDir leer;
    std::string fehler;
    db::Datenbank(leer.path().toStdString(), 40)
        .Bewerten(PunktMaske(1) | PunktMaske(2) | PunktMaske(12),
                  PunktMaske(5) | PunktMaske(14) | PunktMaske(23), 0, &fehler);
    EXPECT_EQ(fehler.rfind("Unit 3-3 is missing: ", 0), 0u) << fehler;
    EXPECT_NE(fehler.find(": the file is missing"), std::string::npos) << fehler;
    // So do the reasons a pasted PGN text or a set-up position is refused for.
    try {
        LesePgn("1. d6 zz");
        ADD_FAILURE() << "a word that is no move was read";
    } catch (const PgnFehler& f) {
        EXPECT_STREQ(f.what(), "Game 1, move 1 (Black), “zz”: not a move in Mill notation "
                               "(d6, d5-c5, d6-d5xd7).");
    }
    try {
        LeseAufstellung("W:a1 B:a1 T:w");
        ADD_FAILURE() << "a point given twice was read";
    } catch (const AufstellungsFehler& f) {
        EXPECT_STREQ(f.what(), "The point a1 is given twice");
    }
    RichteDeutschEin(*qApp);
    EXPECT_EQ(UiText(kontext, "Spiel überschreiben ?"), "Spiel überschreiben ?");
}

// ---------------------------------------------------------------------------------------
// The window page by page

// The German texts that the English translation changes, from translations/orvane_en.ts.
QStringList GeaenderteQuelltexte() {
    QFile datei(QStringLiteral(ORVANE_TS_EN));
    if (!datei.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&datei);
    QStringList texte;
    QString quelle;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("source")) {
            quelle = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString uebersetzung = xml.readElementText();
            if (uebersetzung != quelle) texte << quelle;
        }
    }
    return texte;
}

struct Befund {
    QString wo;
    QString text;
};

// Every text the window shows: labels, buttons and their tool tips, group titles, tab
// titles, the tables' headings and cells, line edits, the graph's titles and legend,
// the window titles; `zuPruefen` collects the widgets whose text must fit.
class TextSammler {
  public:
    std::vector<Befund> texte;
    std::vector<Befund> zuEng;

    void Sammle(QWidget* wurzel) {
        Widget(wurzel);
        for (QWidget* w : wurzel->findChildren<QWidget*>())
            if (w->isVisibleTo(wurzel) || w == wurzel) Widget(w);
    }
    void Text(QWidget* w, const QString& t) {
        if (!t.trimmed().isEmpty()) texte.push_back({Name(w), t});
    }

  private:
    static QString Name(QWidget* w) {
        QString n = QString::fromLatin1(w->metaObject()->className());
        for (QWidget* p = w; p; p = p->parentWidget())
            if (!p->objectName().isEmpty()) return n + QLatin1Char('@') + p->objectName();
        return n;
    }
    void Passt(QWidget* w, const QString& text, int noetig, int breite) {
        if (noetig > breite)
            zuEng.push_back(
                {Name(w), QStringLiteral("%1 (%2 > %3 px)").arg(text).arg(noetig).arg(breite)});
    }
    // A line of text needs the font's height; a squeezed layout cuts it at top and bottom.
    void PasstHoch(QWidget* w, const QString& text, int zeilen, int hoehe) {
        const int noetig = zeilen * w->fontMetrics().height();
        if (noetig > hoehe)
            zuEng.push_back(
                {Name(w), QStringLiteral("%1 (%2 > %3 px high)").arg(text).arg(noetig).arg(hoehe)});
    }
    void Widget(QWidget* w) {
        if (w->isWindow()) Text(w, w->windowTitle());
        Text(w, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            Text(w, l->text());
            if (!l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull()) {
                int breite = 0;
                for (const QString& zeile : l->text().split(QLatin1Char('\n')))
                    breite = std::max(breite, l->fontMetrics().horizontalAdvance(zeile));
                Passt(w, l->text(), breite, l->contentsRect().width());
                PasstHoch(w, l->text(), int(l->text().count(QLatin1Char('\n'))) + 1,
                          l->contentsRect().height());
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            Text(w, b->text());
            // A push button's size hint has a minimum width of the style's; its text needs
            // its own width and a little room.
            const bool knopf = !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w);
            const int noetig =
                knopf ? b->fontMetrics().horizontalAdvance(b->text()) + 6 : b->sizeHint().width();
            if (!b->text().isEmpty()) {
                Passt(w, b->text(), noetig, b->width());
                PasstHoch(w, b->text(), 1, b->height());
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            Text(w, g->title());
            Passt(w, g->title(), g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width());
        } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) Text(w, t->tabText(i));
            Passt(w, QStringLiteral("tabs"), t->tabBar()->sizeHint().width(), t->width());
        } else if (auto* tab = qobject_cast<QTableWidget*>(w)) {
            for (int s = 0; s < tab->columnCount(); ++s)
                if (auto* k = tab->horizontalHeaderItem(s)) Text(w, k->text());
            for (int z = 0; z < tab->rowCount(); ++z)
                for (int s = 0; s < tab->columnCount(); ++s)
                    if (auto* i = tab->item(z, s)) Text(w, i->text());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            Text(w, e->text());
        } else if (auto* c = qobject_cast<QChartView*>(w)) {
            Text(w, c->chart()->title());
            for (QAbstractAxis* a : c->chart()->axes())
                Text(w, a->titleText());
            for (QAbstractSeries* s : c->chart()->series())
                Text(w, s->name());
        }
    }
};

class SprachFenster : public Fenster, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        RichteSpracheEin(*qApp, QString::fromLatin1(GetParam()));
        Fenster::SetUp();
        // The largest client area of a 1366×768 screen with a panel and a window frame.
        f->resize(1366 - 10, 768 - 60);
        QApplication::processEvents();
    }
    void TearDown() override {
        Fenster::TearDown();
        RichteDeutschEin(*qApp);
    }
    bool Englisch() const { return GetParam() == std::string("en"); }

    // Walks every page of the main window (the expert pages too), the pop-up menu, the
    // analysis window after a run and the choice of a PGN game.
    void SammleAlles(TextSammler& t) {
        // The expert code, typed with nothing focused so that the window sees the keys.
        if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        for (const char c : std::string("wudlax"))
            QTest::keyClick(f.get(), c);
        EXPECT_TRUE(f->ExpertenModus());
        // A short game gives the move list, the valuation table and the analysis content.
        Klick("d1");
        QTRY_COMPARE(s().ZugNummer, 3);
        for (int i = 0; i < f->PageControl->count(); ++i) {
            if (!f->PageControl->isTabVisible(i)) continue;
            f->PageControl->setCurrentIndex(i);
            QApplication::processEvents();
            t.Sammle(f.get());
        }
        for (int z = 0; z < liste()->rowCount(); ++z)
            for (int sp = 0; sp < 2; ++sp)
                t.Text(liste(), QString::fromStdString(Zelle(sp, z)));
        for (int z = 0; z < 24; ++z)
            t.Text(f->Bibliotheksseite, f->Bibliotheksseite->BibZelle(0, z));
        MemStepGrid* tabelle = f->Bewertungsseite->findChild<MemStepGrid*>();
        if (tabelle)
            for (int sp = 0; sp < 4; ++sp)
                t.Text(tabelle, tabelle->ZellText(sp, 0));
        for (QAction* a : f->PopupMenu->actions())
            t.Text(f->PopupMenu, a->text());

        f->AnalyseAction->trigger();
        PartieAnalyseDialog& d = *f->Analyse;
        d.TiefeRB->click();
        d.TiefeSE->setValue(2);
        QTest::mouseClick(d.StartBut, Qt::LeftButton);
        QApplication::processEvents();
        t.Sammle(&d);
        d.close();

        std::vector<PgnPartie> partien(2);
        PgnAuswahlDialog wahl(partien, f.get());
        wahl.resize(wahl.sizeHint());
        wahl.show();
        QApplication::processEvents();
        t.Sammle(&wahl);
    }
};

TEST_P(SprachFenster, EveryPageShowsItsLanguageAndEveryTextFits) {
    TextSammler t;
    SammleAlles(t);
    ASSERT_GT(t.texte.size(), 150u);
    for (const Befund& b : t.zuEng)
        ADD_FAILURE() << "cut off: " << b.wo.toStdString() << ": " << b.text.toStdString();
    if (!Englisch()) {
        // German is what the code says: "Neues Spiel" on the play page, the tab titles.
        EXPECT_EQ(f->Spielseite->NeuBut->text(), QStringLiteral("Neues Spiel"));
        EXPECT_EQ(f->PageControl->tabText(0), QStringLiteral("Zarke Brett"));
        return;
    }
    // No German is left: no text the translation changes, no German letter. The language
    // combo names each language in its own language, and "Orvane" is a name.
    const QStringList deutsch = GeaenderteQuelltexte();
    ASSERT_GT(deutsch.size(), 200);
    const QRegularExpression umlaut(QStringLiteral("[äöüÄÖÜß]"));
    for (const Befund& b : t.texte) {
        if (b.wo.contains(QLatin1String("SpracheCB"))) continue;
        const std::string wo = b.wo.toStdString() + ": " + b.text.toStdString();
        EXPECT_FALSE(b.text.contains(umlaut)) << wo;
        for (const QString& q : deutsch) {
            // Placeholders split a text into the pieces that stand in the window.
            for (const QString& teil : q.split(QRegularExpression(QStringLiteral("%\\d")))) {
                const QString t = teil.trimmed();
                if (t.size() >= 6) {
                    EXPECT_FALSE(b.text.contains(t)) << wo << " holds \"" << t.toStdString() << '"';
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sprachen, SprachFenster, ::testing::Values("de", "en"),
                         [](const auto& info) { return std::string(info.param); });

// Messages and questions of game control come in the window's language.
TEST_F(Fenster, MessagesOfGameControlComeInEnglish) {
    RichteSpracheEin(*qApp, QStringLiteral("en"));
    Klick("d1");
    QTRY_COMPARE(s().ZugNummer, 3);
    DialogBeantworter antworten(QMessageBox::No);
    f->Spielseite->NeuBut->click();
    QTRY_VERIFY(!antworten.texte.empty());
    RichteDeutschEin(*qApp);
    EXPECT_EQ(antworten.texte.front(), "Overwrite the game?");
    EXPECT_EQ(s().ZugNummer, 3); // answered No: the game stays
}

} // namespace
} // namespace orvane::test
