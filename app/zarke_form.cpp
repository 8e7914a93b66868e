#include "app/zarke_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "app/database_build_dialog.h"
#include "app/game_analysis_dialog.h"
#include "app/library_build_run.h"
#include "app/library_page.h"
#include "app/message_reporter.h"
#include "app/move_list_grid.h"
#include "app/position_page.h"
#include "app/score_benchmark.h"
#include "app/search_display.h"
#include "app/step_liste_page.h"
#include "app/valuation_page.h"
#include "app/window_port.h"
#include "board/qt/board_painter.h"
#include "engine/engine.h"
#include "db/knowledge.h"
#include "engine/strong/search.h"
#include "game/game_file.h"
#include "game/library_adapter.h"
#include "game/move_list.h"
#include "game/pgn_game.h"
#include "game/spiel.h"
#include "game/spiel_file.h"
#include "library/library.h"
#include "library/library_file.h"
#include "parallel/parallel_search.h"

#ifndef ORVANE_EXPERT_CODE
#define ORVANE_EXPERT_CODE "wudlax"
#endif

namespace orvane {

namespace {
constexpr int kStartBreite = 1666;
constexpr int kStartHoehe = 1276;

QWidget* NeueSeite(QTabWidget* tabs, QWidget* seite, const QString& titel, const char* name) {
    if (!seite) seite = new QWidget;
    seite->setObjectName(QString::fromLatin1(name));
    tabs->addTab(seite, titel);
    return seite;
}

std::filesystem::path AlsPfad(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

// ordner/<stamm><endung>, or with " 2", " 3", ... after the stem when that exists.
QString FreierDateiname(const QString& ordner, const QString& stamm, const QString& endung) {
    const QDir d(ordner);
    QString datei = d.filePath(stamm + endung);
    for (int n = 2; QFileInfo::exists(datei); ++n)
        datei = d.filePath(QStringLiteral("%1 %2%3").arg(stamm).arg(n).arg(endung));
    return datei;
}
} // namespace

ZarkeForm::ZarkeForm(QWidget* parent)
    : QWidget(parent), Prozessoren(QThread::idealThreadCount()),
      SpielBrett(std::make_unique<TBrettClass>()), StellungsBrett(std::make_unique<TBrettClass>()),
      BibBrett(std::make_unique<TBrettClass>()), Steine(ErzeugeHolzsteine(128)),
      dateien_(ProgrammDateienDesLaufs()), reporter_(std::make_unique<MessageBoxReporter>(this)),
      engine_(std::make_unique<Engine>(*reporter_)),
      beschaeftigung_(std::make_unique<Beschaeftigung>([this] { return engine_->SucheLaeuft; })),
      bibliothek_(std::make_unique<Bibliothek>()), port_(std::make_unique<FensterPort>(*this)),
      spiel_(std::make_unique<Spiel>(*engine_, *port_)),
      anzeige_(std::make_unique<FensterAnzeige>(*this)), expertCode_(ORVANE_EXPERT_CODE) {
    setObjectName(QStringLiteral("ZarkeForm"));
    setWindowTitle(QStringLiteral("Orvane 2.5"));
    engine_->Anzeige = anzeige_.get();
    // The computer asks the library first, with the depth gate of the current options.
    bibAdapter_ = std::make_unique<BibliothekAdapter>(*bibliothek_, spiel_->Optionen);
    spiel_->Bibliothek = bibAdapter_.get();
    // The searches run on this thread and let pending window events run every 10000
    // state steps, so the stop and play-now buttons and the clock stay alive.
    engine_->Pumpe = [] { QApplication::processEvents(); };

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Spielseite = new PlayPage;
    TabOben = NeueSeite(PageControl, Spielseite, tr("Zarke Brett"), "TabOben");
    Bewertungsseite = new ValuationPage;
    TabZuege = NeueSeite(PageControl, Bewertungsseite, tr("Zugbewertung"), "TabZuege");
    anzeige_->SeiteVerbinden(*Bewertungsseite);
    Bibliotheksseite = new LibraryPage(
        *bibliothek_, *BibBrett, [this] { return Zeichenoptionen(); }, dateien_, *beschaeftigung_,
        *reporter_);
    BibSheet = NeueSeite(PageControl, Bibliotheksseite, tr("Eröffnungen"), "BibSheet");
    // The person replaced Bibliothek2.bib by the installation library: it is readable now.
    connect(Bibliotheksseite, &LibraryPage::SicherungWiederhergestellt, this,
            [this] { bibDateiUnlesbar_ = false; });
    SpeichernBeimSchliessen = Bibliotheksseite->BibSpClose;
    Stellungsseite =
        new PositionPage(*spiel_, *StellungsBrett, [this] { return Zeichenoptionen(); });
    SetTabSheet = NeueSeite(PageControl, Stellungsseite, tr("Stellung"), "SetTabSheet");
    Balanceseite = new BalancePage(engine_->Einstellungen.gewichte);
    BalanceSheet = NeueSeite(PageControl, Balanceseite, tr("Balance"), "BalanceSheet");
    Optionsseite = new OptionsPage(Spielseite->TiefeSE1);
    TabEinstellung = NeueSeite(PageControl, Optionsseite, tr("Optionen"), "TabEinstellung");
    AblgSheet = NeueSeite(PageControl, nullptr, tr("Ablage"), "AblgSheet");
    Schrittliste = new StepListePage;
    StepListeSheet = NeueSeite(PageControl, Schrittliste, tr("StepListe"), "StepListeSheet");
    // The editor's board and the library's board belong to their pages.
    Stellungsseite->Optionsseite = Optionsseite;
    SetPanel = Stellungsseite->SetPanel;
    SetPB = Stellungsseite->SetPB;
    BibPanel = Bibliotheksseite->BibPanel;
    BibPB = Bibliotheksseite->BibPB;
    // The library grid is recounted when its page is shown after the library changed.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (PageControl->currentWidget() == BibSheet && bibliothek_->BibGeaendert)
            Bibliotheksseite->AktualisiereBibGrid();
    });
    connect(this, &ZarkeForm::ExpertenModusFreigeschaltet, Bibliotheksseite,
            &LibraryPage::ExpertenModusZeigen);

    PageControl->setTabVisible(SeitenIndex(AblgSheet), false);
    PageControl->setTabVisible(SeitenIndex(StepListeSheet), false);
    PageControl->setCurrentWidget(TabOben);
    {
        auto* w = new QLabel(AblgSheet);
        w->setObjectName(QStringLiteral("ImageSteinW"));
        w->setPixmap(QPixmap::fromImage(Steine.Weiss));
        auto* s = new QLabel(AblgSheet);
        s->setObjectName(QStringLiteral("ImageSteinS"));
        s->setPixmap(QPixmap::fromImage(Steine.Schwarz));
        s->move(Steine.Weiss.width() + 10, 0);
    }

    // The smallest size at which the play page can be laid out, plus the tab control.
    const QSize rand(4, PageControl->tabBar()->sizeHint().height() + 4);
    setMinimumSize(Spielseite->MinimaleBreite() + rand.width(),
                   Spielseite->MinimaleHoehe() + rand.height());
    resize(kStartBreite, kStartHoehe);

    PopupMenu = new QMenu(this);
    SpeichernAction = PopupMenu->addAction(tr("Speichern..."));
    LadenAction = PopupMenu->addAction(tr("Laden..."));
    connect(SpeichernAction, &QAction::triggered, this, &ZarkeForm::SpielSpeichernDialog);
    connect(LadenAction, &QAction::triggered, this, &ZarkeForm::SpielLadenDialog);
    PgnAktionenEinrichten();
    connect(this, &ZarkeForm::StellungAnzeigenAngefordert, Stellungsseite,
            &PositionPage::StellungAnzeigen);
    for (QWidget* w :
         {static_cast<QWidget*>(PageControl), TabOben, static_cast<QWidget*>(Spielseite->BrettBP),
          static_cast<QWidget*>(Spielseite->Moves)})
        PopupAnhaengen(w);

    Splash = new IniForm(this);
    Splash->hide();

    VerbindeSpielseite();
    Score = new ZarkeScore(*this);
    OptionenUebernehmen();
    bibErstellung_ = std::make_unique<FensterBibErstellung>(*this, dateien_);
    connect(beschaeftigung_.get(), &Beschaeftigung::Geaendert, this, &ZarkeForm::TaetigkeitZeigen);
    AnalyseEinrichten();
    DatenbankEinrichten();
    qApp->installEventFilter(this);
}

ZarkeForm::~ZarkeForm() {
    ParallelBeenden();
    StarkBeenden();
    qApp->removeEventFilter(this);
    // The pages' handlers reach the game and the boards; they go first.
    delete PageControl;
    PageControl = nullptr;
    static SuchAnzeige still;
    engine_->Anzeige = &still;
}

ZeichenOptionen ZarkeForm::Zeichenoptionen() const {
    ZeichenOptionen o;
    o.Notation = Optionsseite->NotationCB->isChecked();
    o.Holz = Optionsseite->HolzCB->isChecked();
    o.SteinWeiss = &Steine.Weiss;
    o.SteinSchwarz = &Steine.Schwarz;
    o.Schrift = font();
    return o;
}

void ZarkeForm::VerbindeSpielseite() {
    PlayPage* p = Spielseite;
    BrettBox* box = p->BrettBP;
    box->Zeichnen = [this](QImage& bild) {
        const ZeichenOptionen o = Zeichenoptionen();
        BrettZeichner(*SpielBrett, bild, o).ZeichneZug();
    };
    SpielBrett->Neuzeichnen = [box] { box->Neuzeichnen(); };
    connect(p, &PlayPage::BrettGroesseGeaendert, this, &ZarkeForm::BrettGroesse);
    BrettGroesse(box->size());

    // Mouse on the play board: only the left button presses; any button releases. A move
    // entered while another long action runs would start the computer's reply inside it.
    connect(box, &BrettBox::MausDruck, this, [this](QPoint pos, Qt::MouseButton knopf) {
        if (knopf == Qt::LeftButton && beschaeftigung_->Frei())
            SpielBrett->BCMouseDown(*spiel_, pos.x(), pos.y(), false);
    });
    connect(box, &BrettBox::MausBewegung, this, [this, box](QPoint pos, bool links) {
        SpielBrett->EDMouseOverPB = true;
        SpielBrett->EDMouseMove = {pos.x(), pos.y()};
        if (links) SpielBrett->BCMouseMove(pos.x(), pos.y());
        box->Neuzeichnen();
    });
    connect(box, &BrettBox::MausLos, this,
            [this](QPoint pos) { SpielBrett->BCMouseUP(*spiel_, pos.x(), pos.y()); });
    connect(box, &BrettBox::MausVerlassen, this, [this, box] {
        SpielBrett->EDMouseOverPB = false;
        box->Neuzeichnen();
    });

    // Buttons of the game.
    Spiel& s = *spiel_;
    connect(p->DenkeBut, &QPushButton::clicked, this, [this, &s] {
        if (beschaeftigung_->Frei()) s.DenkeKlick();
    });
    connect(p->ZiehB, &QPushButton::clicked, this, [&s] { s.ZiehKlick(); });
    connect(p->StopSP, &QToolButton::clicked, this, [&s] { s.StopKlick(); });
    connect(p->WechselBut, &QPushButton::clicked, this, [&s] { s.SeitentauschKlick(); });
    // A new game first ends a running game analysis.
    connect(p->NeuBut, &QPushButton::clicked, this, [this, &s] {
        Analyse->Stoppen();
        Analyse->NachEnde([&s] { s.NeuesSpielKlick(); });
    });
    connect(p->ZurueckButn, &QPushButton::clicked, this, [&s] { ZugZurueck(s); });
    connect(p->XBut, &QPushButton::clicked, this, [&s] { ZugZurueck(s); });
    connect(p->OneUp, &QPushButton::clicked, this, [&s] { EinZugZurueckZeigen(s); });
    connect(p->OneDown, &QPushButton::clicked, this, [&s] { EinZugVorZeigen(s); });
    connect(p->AllUp, &QPushButton::clicked, this, [&s] { AnfangZeigen(s); });
    connect(p->AllDown, &QPushButton::clicked, this, [&s] { EndeZeigen(s); });
    p->Moves->Zelle = [&s](int spalte, int zeile) { return ZeichneZugZelle(s, spalte, zeile); };
    connect(p->Moves, &MovesGrid::ZeileGewaehlt, this, [&s](int zeile) { GeheZuZug(s, zeile); });

    // Options.
    OptionsPage* o = Optionsseite;
    o->SucheLaeuft = [this] { return engine_->SucheLaeuft; };
    connect(o, &OptionsPage::OptionGeaendert, this, &ZarkeForm::OptionenUebernehmen);
    connect(o, &OptionsPage::NotationOderHolzGeaendert, this, [this, box] {
        box->Neuzeichnen();
        SetPB->Neuzeichnen();
        BibPB->Neuzeichnen();
    });
    connect(o->AutoGroup, &RadioGroup::Klick, this, [&s](int item) { s.DenkModusKlick(item); });
    connect(o->RemisGroup, &RadioGroup::Klick, this, [&s](int item) { s.RemisGroupKlick(item); });
    connect(o->SpVsSpCB, &QCheckBox::clicked, this,
            [&s](bool an) { s.SpielerGegenSpielerKlick(an); });
    connect(o->SpeichernBut, &QPushButton::clicked, this, &ZarkeForm::SpielSpeichernDialog);
    connect(o->LadenBut, &QPushButton::clicked, this, &ZarkeForm::SpielLadenDialog);
    connect(o->ExportierenBut, &QPushButton::clicked, this, &ZarkeForm::PartieExportierenDialog);
    connect(o->ImportierenBut, &QPushButton::clicked, this, &ZarkeForm::PartieImportierenDialog);
    connect(this, &ZarkeForm::ExpertenModusFreigeschaltet, o->VirtuellPanel, &QWidget::show);
    // The language is kept at once and speaks from the next start on.
    o->SpracheZeigen(GespeicherteSprache(dateien_.Einstellungen()));
    connect(o, &OptionsPage::SpracheGewaehlt, this, [this](const QString& code) {
        if (!SpracheSpeichern(dateien_.Einstellungen(), code))
            reporter_->Melde(tr("Die Sprache kann nicht in %1 gespeichert werden.")
                                 .arg(QDir::toNativeSeparators(dateien_.Einstellungen()))
                                 .toStdString());
    });
}

void ZarkeForm::OptionenUebernehmen() {
    Optionsseite->FuelleSpielOptionen(spiel_->Optionen);
    spiel_->Optionen.LogDatei = AlsPfad(dateien_.Log());
    Optionsseite->FuelleEngineEinstellungen(engine_->Einstellungen);
    if (spiel_->Optionen.StarkeSuche) StarkEinrichten();
    StarkThreadsSetzen();
    DatenbankUebernehmen();
    SucheWaehlen();
}

void ZarkeForm::TaetigkeitZeigen(Taetigkeit t) {
    const bool frei = t == Taetigkeit::Keine;
    // The benchmark measures the engine alone: nothing may play or set up a game meanwhile.
    for (QWidget* seite : {TabOben, SetTabSheet, TabZuege})
        PageControl->setTabEnabled(SeitenIndex(seite), t != Taetigkeit::Benchmark);
    // A building run plays no game; its results are no move of it.
    Spielseite->setEnabled(t != Taetigkeit::Erstellung);
    Spielseite->DenkeBut->setEnabled(frei && spiel_->BerechneSpielSeite().DenkeAktiv);
    Optionsseite->ScoreButn->setEnabled(frei);
}

void ZarkeForm::BrettGroesse(QSize groesse) {
    // The play board's canvas is its panel; geometry and bitmap follow every resize.
    SpielBrett->CanvasRect = {0, 0, groesse.width(), groesse.height()};
    SpielBrett->ZarkeKoordinaten();
    Spielseite->BrettBP->BildGroesseSetzen(groesse);
    Spielseite->BrettBP->Neuzeichnen();
}

void ZarkeForm::PopupAnhaengen(QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& p) { PopupMenu->popup(w->mapToGlobal(p)); });
}

void ZarkeForm::PlatziereAufBildschirm() {
    QScreen* s = screen() ? screen() : QApplication::primaryScreen();
    if (!s) return;
    const QRect frei = s->availableGeometry();
    // Before the first show the frame is unknown; leave room for a typical one.
    const int rahmenB = std::max(0, frameGeometry().width() - width());
    const int rahmenH = std::max(30, frameGeometry().height() - height());
    const int b = std::min(kStartBreite, frei.width() - rahmenB - 20);
    const int h = std::min(kStartHoehe, frei.height() - rahmenH - 20);
    resize(std::max(b, minimumWidth()), std::max(h, minimumHeight()));
    QRect r(QPoint(0, 0), QSize(width() + rahmenB, height() + rahmenH));
    r.moveCenter(frei.center());
    // A window larger than the screen starts 10 pixels from the screen's edge.
    if (r.width() > frei.width()) r.moveLeft(frei.left() + 10);
    if (r.height() > frei.height()) r.moveTop(frei.top() + 10);
    move(r.topLeft());
}

void ZarkeForm::showEvent(QShowEvent* ev) {
    QWidget::showEvent(ev);
    if (!gezeigt_) {
        gezeigt_ = true;
        FormShow();
    }
}

void ZarkeForm::FormShow() {
    Spielseite->TiefeSE1->setMaximum(16);
    ParallelEinrichten();
    OptionenUebernehmen();

    port_->ZugListeZeilen(ZugListeZeilenAnzahl(*spiel_));
    spiel_->SpielAktualisieren();

    // A game file named first on the command line; a file that cannot be read is
    // ignored without a message.
    if (!Startargumente.isEmpty() &&
        Startargumente.first().contains(QStringLiteral(".zk"), Qt::CaseInsensitive)) {
        port_->Stumm = true;
        SpielLaden(*spiel_, AlsPfad(Startargumente.first()));
        port_->Stumm = false;
    }
    Spielseite->BrettBP->Neuzeichnen();

    // The library of the program's folder, behind the splash window.
    Splash->Zeige(tr("Bibliothek laden ..."));
    BibliothekLaden();
    Splash->close();

    Balanceseite->ZeigeGewichte();
    PageControl->setTabVisible(SeitenIndex(StepListeSheet), ExpertenModus());
}

void ZarkeForm::resizeEvent(QResizeEvent* ev) {
    PageControl->setGeometry(rect());
    QWidget::resizeEvent(ev);
}

bool ZarkeForm::eventFilter(QObject* obj, QEvent* ev) {
    // Every key meets the check once: at the widget it is delivered to first (the focus
    // widget, or the window when nothing has focus), not again while it propagates.
    if (ev->type() == QEvent::KeyPress && obj->isWidgetType() && !ExpertenModus()) {
        auto* w = static_cast<QWidget*>(obj);
        QWidget* fokus = QApplication::focusWidget();
        const bool erster = fokus ? w == fokus : w->isWindow();
        if (erster && w->window() == this && expertCode_.Taste(static_cast<QKeyEvent*>(ev)->key()))
            ExpertenControlsZeigen();
    }
    return QWidget::eventFilter(obj, ev); // the key reaches its control unchanged
}

void ZarkeForm::ExpertenControlsZeigen() {
    PageControl->setTabVisible(SeitenIndex(StepListeSheet), true);
    emit ExpertenModusFreigeschaltet();
    QApplication::beep();
}

void ZarkeForm::closeEvent(QCloseEvent* ev) {
    engine_->Abbruch = true;
    beschaeftigung_->Stoppen();
    // A search running on this thread returns at its next poll of the stop request; the
    // window closes once it, and whatever long action ran it, has returned, never under
    // its feet.
    if (!beschaeftigung_->Frei() || engine_->SucheLaeuft) {
        ev->ignore();
        if (!schliessenAngefordert_) {
            schliessenAngefordert_ = true;
            QTimer::singleShot(50, this, [this] {
                schliessenAngefordert_ = false;
                close();
            });
        }
        return;
    }
    anzeige_->DenkTimer.stop();
    if (DatenbankDialog) DatenbankDialog->hide();
    ParallelBeenden();
    StarkBeenden();
    // A changed library is saved only while "Speichern beim Schließen" is checked.
    if (bibliothek_->BibGeaendert && SpeichernBeimSchliessen &&
        SpeichernBeimSchliessen->isChecked()) {
        Splash->Zeige(tr("Bibliothek speichern ..."));
        BibliothekSpeichern();
    }
    Splash->close();
    ev->accept();
}

void ZarkeForm::DateienSetzen(const ProgrammDateien& dateien) {
    dateien_ = dateien;
    Optionsseite->SpracheZeigen(GespeicherteSprache(dateien_.Einstellungen()));
    OptionenUebernehmen();
}

void ZarkeForm::BibliothekLaden() {
    // An installed program's data folder is prepared first; when that fails the person
    // is told, and the program goes on with what there is: its Bibliothek2.bib if one is
    // there, else the installation library itself, else an empty library.
    bool vorbereitet = true;
    if (dateien_.Installiert) {
        const QString fehler = DatenOrdnerVorbereiten(dateien_);
        vorbereitet = fehler.isEmpty();
        if (!vorbereitet) reporter_->Melde(fehler.toStdString());
    }
    // A missing file is no error: the program starts with an empty library. One that is
    // there but cannot be read is reported by the loader and kept from being overwritten.
    bibDateiUnlesbar_ = false;
    if (QFileInfo::exists(dateien_.Bibliothek())) {
        bibDateiUnlesbar_ =
            LadeBibliothek(dateien_.Bibliothek().toStdString(), nullptr, bibliothek_->BibSegmente,
                           *reporter_, Bibliotheksseite) != fcKein;
    } else if (!vorbereitet && QFileInfo::exists(dateien_.Sicherung())) {
        LadeBibliothek(dateien_.Sicherung().toStdString(), nullptr, bibliothek_->BibSegmente,
                       *reporter_, Bibliotheksseite);
    }
    bibliothek_->BibGeaendert = false;
    Bibliotheksseite->AktualisiereBibGrid();
}

void ZarkeForm::BibliothekSpeichern() {
    if (!bibDateiUnlesbar_) {
        SpeichereBibliothek(dateien_.Bibliothek().toStdString(), bibliothek_->BibSegmente,
                            *reporter_);
        return;
    }
    // The library file that could not be read at start may still hold what its owner
    // wants back; the changed library goes beside it under a name no file has.
    const QString datei =
        FreierDateiname(dateien_.Ordner, QStringLiteral("Bibliothek2-neu"), QStringLiteral(".bib"));
    if (SpeichereBibliothek(datei.toStdString(), bibliothek_->BibSegmente, *reporter_))
        reporter_->Melde(tr("%1 konnte beim Start nicht gelesen werden und wird "
                            "nicht überschrieben. Die Bibliothek wurde als %2 "
                            "gespeichert.")
                             .arg(dateien_.Bibliothek(), datei)
                             .toStdString());
}

void ZarkeForm::SpielSpeichernDialog() {
    QFileDialog d(this, tr("Spiel speichern"), dateien_.Ordner, tr("Zarke Datei (*.zk)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(QStringLiteral("zk"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    SpielSpeichernNach(d.selectedFiles().first());
}

bool ZarkeForm::SpielSpeichernNach(const QString& datei) {
    const std::filesystem::path pfad = AlsPfad(datei);
    if (SpielSpeichern(*spiel_, pfad) != SpielDateiFehler::Ok) return false;
    if (const std::string verlust = ZkVerlustText(*spiel_, pfad.string()); !verlust.empty())
        port_->Info(verlust);
    return true;
}

void ZarkeForm::SpielLadenDialog() {
    QFileDialog d(this, tr("Spiel laden"), dateien_.Ordner, tr("Zarke Datei (*.zk)"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("zk"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    SpielLaden(*spiel_, AlsPfad(d.selectedFiles().first()));
}

} // namespace orvane
