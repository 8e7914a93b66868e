/*
 * Builds the play page from child widgets at fixed pixel positions, without a Qt layout. The
 * constructor creates them in their start state, white to move and the computer's panel in the
 * black frame, and ends with Anordnen. Each resize runs Anordnen again: the board takes the spare
 * width and height, the move list grows only in height, and the rest keeps its size. Between
 * resizes, Setze moves a panel from one frame to the other.
 */
#include "app/play_page.h"

#include <QResizeEvent>
#include <cmath>

#include "app/move_list_grid.h"

namespace orvane {

namespace {
constexpr int kRahmenB = 380; // player frame
constexpr int kRahmenH = 150;
constexpr int kMitteB = 150; // column of "Seitentausch", "Neues Spiel", "1 Zug zurück"
constexpr int kListeB = 330; // move list and information panel
constexpr int kKnopfH = 30;
constexpr int kTitelH = 28; // the "... am Zug" line at the top of a frame

// The background must be filled automatically, otherwise the Window colour set by RahmenFarbe
// would not be painted. The caller gives the frame its geometry.
QFrame* NeuesPanel(QWidget* parent, const char* name, const QString& titel) {
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    auto* l = new QLabel(titel, p);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    l->move(10, 8);
    return p;
}

QLabel* InfoLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

// Shows "---" until a value is set. Without focus the field is skipped by the Tab key and takes no
// key presses.
QLineEdit* AnzeigeFeld(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(QStringLiteral("---"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

void PlayPage::RahmenFarbe(QFrame* rahmen, const QColor& farbe) {
    QPalette pal = rahmen->palette();
    pal.setColor(QPalette::Window, farbe);
    rahmen->setPalette(pal);
}

PlayPage::PlayPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabOben"));

    PanelWBlink = NeuesPanel(this, "PanelWBlink", QString());
    PanelSBlink = NeuesPanel(this, "PanelSBlink", QString());
    // findChild searches all descendants, so the title label is fetched while it is still the only
    // label in the frame. Once the inner panels are seated there, their titles could be found
    // instead.
    WeissAmZugLabel = PanelWBlink->findChild<QLabel*>();
    WeissAmZugLabel->setText(tr("Weiß am Zug"));
    SchwarzAmZugLabel = PanelSBlink->findChild<QLabel*>();
    SchwarzAmZugLabel->setText(tr("Schwarz am Zug"));
    for (QLabel* l : {WeissAmZugLabel, SchwarzAmZugLabel})
        l->resize(kRahmenB - 20, 22);
    RahmenFarbe(PanelWBlink, QColor(255, 255, 0));
    RahmenFarbe(PanelSBlink, QColor(192, 192, 192));
    SchwarzAmZugLabel->hide();

    PanelComp = NeuesPanel(PanelSBlink, "PanelComp", tr("Computer"));
    DenkeBut = new QPushButton(tr("Denke"), PanelComp);
    DenkeBut->setObjectName(QStringLiteral("DenkeBut"));
    ZiehB = new QPushButton(tr("Zieh"), PanelComp);
    ZiehB->setObjectName(QStringLiteral("ZiehB"));
    ZiehB->setEnabled(false);
    StopSP = new QToolButton(PanelComp);
    StopSP->setObjectName(QStringLiteral("StopSP"));
    StopSP->setText(QStringLiteral("■"));
    StopSP->setToolTip(tr("Stop"));
    StopSP->setEnabled(false);
    ZeitEdit = AnzeigeFeld(PanelComp, "ZeitEdit");
    DenkeBut->setGeometry(10, 42, 90, kKnopfH);
    ZiehB->setGeometry(106, 42, 90, kKnopfH);
    StopSP->setGeometry(202, 42, kKnopfH, kKnopfH);
    ZeitEdit->setGeometry(240, 42, 110, kKnopfH);

    PanelSpieler = NeuesPanel(PanelWBlink, "PanelSpieler", tr("Spieler"));
    PanelSp1 = NeuesPanel(PanelWBlink, "PanelSp1", tr("Spieler 1"));
    PanelSp2 = NeuesPanel(PanelSBlink, "PanelSp2", tr("Spieler 2"));
    // The panels of a frame lie on the same spot, so their visibility decides which one is seen:
    // at first PanelSpieler and PanelComp.
    PanelSp1->hide();
    PanelSp2->hide();
    for (QFrame* p : {PanelComp, PanelSpieler, PanelSp1, PanelSp2}) {
        // Without a colour of its own the panel would inherit the yellow or grey of its frame. Its
        // place, 368 by 110 pixels at 6, 34, leaves the title line free and a border of 6 pixels.
        RahmenFarbe(p, palette().color(QPalette::Window));
        p->setGeometry(6, kTitelH + 6, kRahmenB - 12, kRahmenH - kTitelH - 12);
    }

    WechselBut = new QPushButton(tr("Seitentausch"), this);
    WechselBut->setObjectName(QStringLiteral("WechselBut"));
    NeuBut = new QPushButton(tr("Neues Spiel"), this);
    NeuBut->setObjectName(QStringLiteral("NeuBut"));
    ZurueckButn = new QPushButton(tr("1 Zug zurück"), this);
    ZurueckButn->setObjectName(QStringLiteral("ZurueckButn"));

    TabObPanel = new QFrame(this);
    TabObPanel->setObjectName(QStringLiteral("TabObPanel"));
    TabObPanel->setAutoFillBackground(true);
    RahmenFarbe(TabObPanel, QColor(0, 128, 0));
    TabObTitel = InfoLabel(TabObPanel, QString());
    QFont tf = TabObTitel->font();
    tf.setBold(true);
    TabObTitel->setFont(tf);
    TiefeLabel = InfoLabel(TabObPanel, tr("Erreichte Tiefe:"));
    TiefeEdit = AnzeigeFeld(TabObPanel, "TiefeEdit");
    ZugNrLabel = InfoLabel(TabObPanel, tr("Bewertete Züge:"));
    ZugNrEdit = AnzeigeFeld(TabObPanel, "ZugNrEdit");
    DenktiefeLab = InfoLabel(TabObPanel, tr("Denktiefe in Zügen:"));
    DenktiefeLab->setObjectName(QStringLiteral("DenktiefeLab"));
    TiefeSE1 = new QSpinBox(TabObPanel);
    TiefeSE1->setObjectName(QStringLiteral("TiefeSE1"));
    TiefeSE1->setRange(2, 16);
    TiefeSE1->setValue(6);
    PrgrLab = InfoLabel(TabObPanel, QString());
    TabObTitel->setGeometry(10, 6, kListeB - 20, 22);
    TiefeLabel->setGeometry(10, 32, 150, 26);
    TiefeEdit->setGeometry(170, 32, 140, 26);
    ZugNrLabel->setGeometry(10, 62, 150, 26);
    ZugNrEdit->setGeometry(170, 62, 140, 26);
    DenktiefeLab->setGeometry(10, 92, 220, 26);
    TiefeSE1->setGeometry(240, 92, 70, 26);
    PrgrLab->setGeometry(10, 122, kListeB - 20, 20);

    BrettPanel = new QWidget(this);
    BrettPanel->setObjectName(QStringLiteral("BrettPanel"));
    BrettBP = new BrettBox(BrettPanel);
    BrettBP->setObjectName(QStringLiteral("BrettBP"));

    Moves = new MovesGrid(this);
    auto knopf = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    AllUp = knopf("<<", "AllUp");
    OneUp = knopf("<", "OneUp");
    XBut = knopf("X", "XBut");
    OneDown = knopf(">", "OneDown");
    AllDown = knopf(">>", "AllDown");
    // First pass with the page's initial size; the signal sent here reaches nobody, as no receiver
    // can be connected yet.
    Anordnen();
}

void PlayPage::Setze(QFrame* panel, TFarbe rahmen) {
    QFrame* ziel = Rahmen(rahmen);
    if (panel->parentWidget() == ziel) return;
    // Read before setParent, which hides the widget. isHidden tells of the panel's own state,
    // while isVisible would also be false whenever the page itself is not on screen.
    const bool sichtbar = !panel->isHidden();
    panel->setParent(ziel);
    panel->setGeometry(6, kTitelH + 6, kRahmenB - 12, kRahmenH - kTitelH - 12);
    panel->setVisible(sichtbar);
}

// 2 * 380 + 150 + 330 + 16 = 1256. At that width the black frame covers x 538 to 916 and the
// information panel starts at 917; on a narrower page the two would overlap.
int PlayPage::MinimaleBreite() const {
    return 2 * kRahmenB + kMitteB + kListeB + 2 * kRand;
}

int PlayPage::MinimaleHoehe() const {
    return 3 * (kRand + kRahmenH) + 2 * kRand;
}

void PlayPage::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    Anordnen();
}

void PlayPage::Anordnen() {
    const int m = kRand;
    PanelWBlink->setGeometry(m, m, kRahmenB, kRahmenH);
    const int mitte = m + kRahmenB;
    WechselBut->setGeometry(mitte + m, m, kMitteB - 2 * m, 40);
    NeuBut->setGeometry(mitte + m, m + 50, kMitteB - 2 * m, 40);
    ZurueckButn->setGeometry(mitte + m, m + 100, kMitteB - 2 * m, 40);
    PanelSBlink->setGeometry(mitte + kMitteB, m, kRahmenB - 1, kRahmenH);

    // Board, move list and navigation follow the window's size.
    const int brettOben = PanelWBlink->geometry().bottom() + 1 + m;
    // Clamped to 1, because a page smaller than the fixed parts would give a negative size.
    const int brettB = std::max(1, width() - kListeB - 2 * m);
    const int brettH = std::max(1, height() - brettOben - m);
    BrettPanel->setGeometry(m, brettOben, brettB, brettH);
    BrettBP->setGeometry(0, 0, brettB, brettH);
    const int brettRechts = m + brettB; // the panel's right edge

    const int knopfH = kKnopfH;
    Moves->setGeometry(brettRechts - 1, brettOben + 1, kListeB, std::max(1, brettH - knopfH));
    Moves->SpaltenBreitenSetzen();
    // The list's last pixel row is shared with the buttons, and the buttons end level with the
    // board. With brettH 316 the list covers y 167 to 452, the buttons 452 to 481 and the board
    // 166 to 481.
    const int listeUnten = Moves->y() + Moves->height() - 1;
    QPushButton* knoepfe[] = {AllUp, OneUp, XBut, OneDown, AllDown};
    // A fifth of the width is 66, plus 3 gives 69: the buttons stand 66 apart and overlap by 3
    // pixels, so no gap shows between them.
    const int knopfB = int(std::lrint(kListeB * 0.2)) + 3;
    for (int i = 0; i < 5; ++i)
        knoepfe[i]->setGeometry(Moves->x() + int(std::lrint(kListeB * 0.2 * i)) - 1, listeUnten,
                                knopfB, knopfH);

    TabObPanel->setGeometry(brettRechts - 1, m, kListeB, kRahmenH);
    // Sent last, when the children have their places, and on each pass even if the size stayed the
    // same.
    emit BrettGroesseGeaendert(QSize(brettB, brettH));
}

} // namespace orvane
