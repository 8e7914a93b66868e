/*
 * Connects the setup controls and the page's own board to the position editor. User actions call
 * methods of editor_, and what the editor wants shown comes back through its callback Zeigen into
 * Zeige, which fills the fields. Each paint first copies the setup from game control into the
 * board view and, with the mouse over the board, adds a preview stone. The two "am Zug" buttons
 * set the analysis options and then start the game from the setup.
 */
#include "app/position_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "app/options_page.h"
#include "app/radio_group.h"
#include "game/analysis_start.h"
#include "game/spiel.h"

namespace orvane {

namespace {
QLineEdit* Anzeigefeld(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setMaximumWidth(90);
    return e;
}

QSpinBox* Platziertfeld(QWidget* parent, const char* name) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, kMaxEditorSteine);
    s->setValue(0);
    s->setMaximumWidth(90);
    return s;
}

QPushButton* Knopf(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

PositionPage::PositionPage(Spiel& spiel, TBrettClass& brett,
                           std::function<ZeichenOptionen()> optionen, QWidget* parent)
    : QWidget(parent), spiel_(spiel), brett_(brett), optionen_(std::move(optionen)),
      editor_(spiel, brett) {
    setObjectName(QStringLiteral("SetTabSheet"));
    SetPanel = new QWidget(this);
    SetPanel->setObjectName(QStringLiteral("SetPanel"));
    SetPB = new BrettBox(SetPanel);
    SetPB->setObjectName(QStringLiteral("SetPB"));

    knoepfe_ = new QWidget(this);
    WeissButn = Knopf(tr("Weiße Steine"), knoepfe_, "WeissButn");
    SchwarzButn = Knopf(tr("Schwarze Steine"), knoepfe_, "SchwarzButn");
    // The chosen colour stays pressed, so the user sees what a press on the board sets.
    for (QPushButton* b : {WeissButn, SchwarzButn})
        b->setCheckable(true);
    // Exclusive: pressing one colour releases the other. The first choice comes from the board
    // view, and setChecked emits no clicked, so it does not call FarbeWaehlen.
    auto* farben = new QButtonGroup(this);
    farben->setExclusive(true);
    farben->addButton(WeissButn);
    farben->addButton(SchwarzButn);
    (brett_.NewFarbe == TFarbe::clWeiss ? WeissButn : SchwarzButn)->setChecked(true);

    EditWeisseSteine = Anzeigefeld(knoepfe_, "EditWeisseSteine");
    EditSchwarzeSteine = Anzeigefeld(knoepfe_, "EditSchwarzeSteine");
    SPEDWeiss = Platziertfeld(knoepfe_, "SPEDWeiss");
    SPEDSchwarz = Platziertfeld(knoepfe_, "SPEDSchwarz");
    Butn9 = Knopf(QStringLiteral("9"), knoepfe_, "Butn9");
    Butn9->setMaximumWidth(40);
    EDLostWeiss = Anzeigefeld(knoepfe_, "EDLostWeiss");
    EDLostSchwarz = Anzeigefeld(knoepfe_, "EDLostSchwarz");
    LblSPPhsWeiss = new QLabel(knoepfe_);
    LblSPPhsWeiss->setObjectName(QStringLiteral("LblSPPhsWeiss"));
    LblSPPhsSchwarz = new QLabel(knoepfe_);
    LblSPPhsSchwarz->setObjectName(QStringLiteral("LblSPPhsSchwarz"));
    ToAnalyzeWeiss = Knopf(tr("Weiss am Zug >"), knoepfe_, "ToAnalyzeWeiss");
    ToAnalyzeSchwarz = Knopf(tr("Schwarz am Zug >"), knoepfe_, "ToAnalyzeSchwarz");
    ResetAnalyze = Knopf(tr("Zurücksetzen"), knoepfe_, "ResetAnalyze");

    // Two columns, white and black, under their colour buttons; the row captions left.
    auto* raster = new QGridLayout(knoepfe_);
    raster->addWidget(WeissButn, 0, 1);
    raster->addWidget(SchwarzButn, 0, 2);
    // QT_TR_NOOP only marks the texts for translation; tr in the loop translates them. Captions
    // and field pairs are matched by index, so both arrays must keep the same order.
    const char* zeilen[] = {QT_TR_NOOP("Anzahl der Steine:"), QT_TR_NOOP("Platzierte Steine:"),
                            QT_TR_NOOP("Verlorene Steine:"), QT_TR_NOOP("Spielphase:")};
    QWidget* felder[][2] = {{EditWeisseSteine, EditSchwarzeSteine},
                            {SPEDWeiss, SPEDSchwarz},
                            {EDLostWeiss, EDLostSchwarz},
                            {LblSPPhsWeiss, LblSPPhsSchwarz}};
    for (int i = 0; i < 4; ++i) {
        raster->addWidget(new QLabel(tr(zeilen[i]), knoepfe_), i + 1, 0);
        raster->addWidget(felder[i][0], i + 1, 1);
        raster->addWidget(felder[i][1], i + 1, 2);
    }
    // Entry i of the arrays stands in row i + 1, so row 2 is the line of the placed stones, and
    // "9" stands beside its two boxes.
    raster->addWidget(Butn9, 2, 3);
    raster->setRowMinimumHeight(5, 24);
    raster->addWidget(ToAnalyzeWeiss, 6, 1);
    raster->addWidget(ToAnalyzeSchwarz, 6, 2);
    raster->addWidget(ResetAnalyze, 7, 1);
    raster->setRowStretch(8, 1);
    raster->setColumnStretch(4, 1);

    // The board: presses set stones; the mouse shows a stone of the chosen colour.
    SetPB->Zeichnen = [this](QImage& bild) {
        // The setup belongs to game control and can change without the view, for example by a
        // load, so it is copied anew for each paint.
        brett_.NewNullZug = spiel_.NewNullZug;
        brett_.NewNullZugFrb = spiel_.NewNullZugFrb;
        if (maus_)
            ZeichneVorschau(bild);
        else
            BrettZeichner(brett_, bild, optionen_()).ZeichneNewNull();
    };
    brett_.Neuzeichnen = [this] { SetPB->Neuzeichnen(); };
    // After a press the board shows the setup as it now is; the stone at the mouse comes
    // back with the next mouse move.
    connect(SetPB, &BrettBox::MausDruck, this, [this](QPoint pos, Qt::MouseButton) {
        // Cleared first, so that a repaint during SCMouseDown already shows the board without the
        // preview stone. The mouse button makes no difference here.
        maus_.reset();
        editor_.SCMouseDown(pos.x(), pos.y());
    });
    connect(SetPB, &BrettBox::MausBewegung, this, [this](QPoint pos, bool) {
        maus_ = pos;
        SetPB->Neuzeichnen();
    });
    connect(SetPB, &BrettBox::MausVerlassen, this, [this] {
        maus_.reset();
        SetPB->Neuzeichnen();
    });

    connect(WeissButn, &QPushButton::clicked, this,
            [this] { editor_.FarbeWaehlen(TFarbe::clWeiss); });
    connect(SchwarzButn, &QPushButton::clicked, this,
            [this] { editor_.FarbeWaehlen(TFarbe::clSchwarz); });
    connect(SPEDWeiss, &QSpinBox::valueChanged, this,
            [this](int v) { editor_.PlatzierteSetzen(TFarbe::clWeiss, v); });
    connect(SPEDSchwarz, &QSpinBox::valueChanged, this,
            [this](int v) { editor_.PlatzierteSetzen(TFarbe::clSchwarz, v); });
    connect(Butn9, &QPushButton::clicked, this, [this] { editor_.Neun(); });
    connect(ResetAnalyze, &QPushButton::clicked, this, [this] { editor_.Zuruecksetzen(); });
    connect(ToAnalyzeWeiss, &QPushButton::clicked, this, [this] { AnalyseStart(TFarbe::clWeiss); });
    connect(ToAnalyzeSchwarz, &QPushButton::clicked, this,
            [this] { AnalyseStart(TFarbe::clSchwarz); });

    // Set before the first StellungAnzeigen, whose result would otherwise not reach the fields.
    editor_.Zeigen = [this](const EditorAnzeige& a) { Zeige(a); };
    editor_.StellungAnzeigen();
}

PositionPage::~PositionPage() {
    // The stored function holds this page's pointer. editor_.Zeigen needs no such step, since the
    // editor is a member and ends with the page.
    brett_.Neuzeichnen = nullptr;
}

void PositionPage::StellungAnzeigen() {
    editor_.StellungAnzeigen();
}

void PositionPage::Zeige(const EditorAnzeige& a) {
    EditWeisseSteine->setText(QString::number(a.Weiss.Steine));
    EditSchwarzeSteine->setText(QString::number(a.Schwarz.Steine));
    {
        // The editor has raised the counts already; showing them is no new change.
        const QSignalBlocker w(SPEDWeiss), s(SPEDSchwarz);
        // With signals on, each setValue that changes a count would run PlatzierteSetzen as if the
        // user had entered it. The blockers end with this block, so user input is reported again.
        SPEDWeiss->setValue(a.Weiss.Platzierte);
        SPEDSchwarz->setValue(a.Schwarz.Platzierte);
    }
    EDLostWeiss->setText(QString::number(a.Weiss.Verlorene));
    EDLostSchwarz->setText(QString::number(a.Schwarz.Verlorene));
    LblSPPhsWeiss->setText(QString::fromStdString(PhasenText(a.Weiss.Phase)));
    LblSPPhsSchwarz->setText(QString::fromStdString(PhasenText(a.Schwarz.Phase)));
    ToAnalyzeWeiss->setEnabled(a.WeissAmZugAktiv);
    ToAnalyzeSchwarz->setEnabled(a.SchwarzAmZugAktiv);
}

// maus_ must hold a position, as it is read without a check; Zeichnen calls this only then. Later
// layers cover earlier ones, so the preview stone comes last.
void PositionPage::ZeichneVorschau(QImage& bild) {
    const ZeichenOptionen o = optionen_();
    BrettZeichner z(brett_, bild, o);
    z.Hintergrund();
    if (o.Notation) z.ZeichneNotationen(brettfarbe::Creme);
    z.ZeichneGitter();
    z.ZeichneSteine(brett_.NewNullZug, brett_.NewNullZugFrb);
    // Half the side of the stone's square: with EDGitterX 20 and the mouse at 100, 80 it spans 80,
    // 60 to 120, 100. The stone follows the mouse exactly and does not snap to the grid.
    const int g = brett_.EDGitterX;
    z.ZeichneStein(brett_.NewFarbe,
                   {maus_->x() - g, maus_->y() - g, maus_->x() + g, maus_->y() + g});
}

void PositionPage::AnalyseStart(TFarbe c) {
    // The analysis options: full valuation of the first move, depth mode, depth 12
    // (the play page's depth follows the options page's).
    if (Optionsseite) {
        Optionsseite->CBVoll->setChecked(true);
        Optionsseite->AutoGroup->SetItemIndex(0);
        Optionsseite->TiefeSE2->setValue(kAnalyseTiefe);
        // Emitted by hand after all three controls are set, because SetItemIndex reports no Klick.
        emit Optionsseite->OptionGeaendert();
    }
    // Done with or without the options page, and before the start, so that the game begins with
    // these options.
    AnalyseOptionenSetzen(spiel_);
    // The game starts from the setup with c to move, played by the computer.
    AnalyseStarten(spiel_, c);
}

void PositionPage::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    // The board takes the page's height, with room for the stone trays' width beside it;
    // the controls stand right of it.
    const int m = kRand;
    const int knoepfeB = knoepfe_->sizeHint().width();
    const int h = std::max(1, height() - 2 * m);
    // The width is at most one and a half times the height and leaves room for the controls and
    // three margins. A page of 1200 by 616 with controls 300 wide gives h 600 and b = min(876,
    // 900) = 876.
    const int b = std::max(1, std::min(width() - knoepfeB - 3 * m, h * 3 / 2));
    SetPanel->setGeometry(m, m, b, h);
    SetPB->setGeometry(0, 0, b, h);
    // The view's rectangle and the image both get the new size before the repaint, so that drawing
    // finds them in agreement.
    brett_.CanvasRect = {0, 0, b, h};
    brett_.ZarkeKoordinaten();
    SetPB->BildGroesseSetzen(QSize(b, h));
    SetPB->Neuzeichnen();
    knoepfe_->setGeometry(m + b + m, m, std::max(knoepfeB, width() - b - 3 * m), h);
}

} // namespace orvane
