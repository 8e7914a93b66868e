/*
 * Lays out the building controls and writes finished texts into their labels; it neither computes
 * figures nor starts a run. A run sends a position's captions through StellungZeigen, its figures
 * through FortschrittZeigen at each tick, and its last word through StatusZeigen. The status label
 * belongs to no layout: StatusBreite places it, called for each status text and, through the event
 * filter, for each resize of StatusPanel.
 */
#include "app/library_build_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <cmath>

namespace orvane {

namespace {

// Left edge of the status label inside StatusPanel; StatusBreite also subtracts it before taking
// its share of the width.
constexpr int kStatusLinks = 8;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* Feld(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

QColor BibBerechnungPanel::Creme() {
    return QColor(255, 251, 240);
}

QColor BibBerechnungPanel::Gelb() {
    return QColor(255, 255, 0);
}

BibBerechnungPanel::BibBerechnungPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BerechnungPanel"));
    BibErstellen = new QPushButton(tr("Erstellen = Stellungen kalkulieren"), this);
    BibErstellen->setObjectName(QStringLiteral("BibErstellen"));
    Stoppen = new QPushButton(tr("Stop"), this);
    Stoppen->setObjectName(QStringLiteral("Stoppen"));

    BibBerZgInsg = Feld(this, "BibBerZgInsg");
    BibZuegeStellung = Feld(this, "BibZuegeStellung");
    BibZgProSek = Feld(this, "BibZgProSek");
    BibDauer = Feld(this, "BibDauer");
    ZugLab = Feld(this, "ZugLab");
    BibAktivZNr = Feld(this, "BibAktivZNr");
    BibDTiefe = Feld(this, "BibDTiefe");
    BibStellung = Feld(this, "BibStellung");
    BibXVonY = Feld(this, "BibXVonY");
    BibDauerSub = Feld(this, "BibDauerSub");
    BibBytes = Feld(this, "BibBytes");

    auto* gitter = new QGridLayout(this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BibErstellen);
    knoepfe->addWidget(Stoppen);
    knoepfe->addStretch(1);
    gitter->addLayout(knoepfe, 0, 0, 1, 3);
    struct Zeile {
        const char* titel; // null: the caption is the run's own label ZugLab
        QLabel* feld;
    };
    // The order here is the order of the rows. QT_TR_NOOP only marks a caption for translation;
    // the lookup happens in the tr call of the loop.
    const Zeile zeilen[] = {
        {QT_TR_NOOP("Berechnete Züge insgesamt:"), BibBerZgInsg},
        {QT_TR_NOOP("Berechnete Züge der Stellung:"), BibZuegeStellung},
        {QT_TR_NOOP("Züge pro Sekunde:"), BibZgProSek},
        {QT_TR_NOOP("Berechnungsdauer:"), BibDauer},
        {nullptr, BibAktivZNr},
        {QT_TR_NOOP("Denktiefe:"), BibDTiefe},
        {QT_TR_NOOP("Stellung Anzahl:"), BibStellung},
        {QT_TR_NOOP("Bewertete Züge der Stellung:"), BibXVonY},
        {QT_TR_NOOP("Restdauer für Stellung:"), BibDauerSub},
        {QT_TR_NOOP("Speicherbedarf der Bibliothek:"), BibBytes},
    };
    // Row 0 holds the buttons. The ten entries fill rows 1 to 10 and leave r at 11, the row of the
    // status panel.
    int r = 1;
    for (const Zeile& z : zeilen) {
        QLabel* titel = z.titel ? new QLabel(tr(z.titel), this) : ZugLab;
        gitter->addWidget(titel, r, 0);
        gitter->addWidget(z.feld, r, 1);
        ++r;
    }
    // r - 1 is the last row filled, so this note stands beside the memory figure only while that
    // entry remains the last of zeilen.
    gitter->addWidget(new QLabel(tr("(im RAM Speicher)"), this), r - 1, 2);

    StatusPanel = new QFrame(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFrameShape(QFrame::StyledPanel);
    // Without this the panel, as a child widget, would not paint the Window colour that
    // StatusFarbe sets.
    StatusPanel->setAutoFillBackground(true);
    // Three lines of text plus the 8 pixels StatusBreite takes off for the margins above and
    // below.
    StatusPanel->setMinimumHeight(3 * fontMetrics().height() + 8);
    BibStatus = new QLabel(StatusPanel);
    BibStatus->setObjectName(QStringLiteral("BibStatus"));
    BibStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BibStatus->setWordWrap(true);
    StatusFarbe(Creme());
    // The label has no layout to follow the panel, and a plain QFrame offers no resize signal, so
    // its resize events are watched here.
    StatusPanel->installEventFilter(this);
    gitter->addWidget(StatusPanel, r, 0, 1, 3);
    gitter->setColumnStretch(2, 1);
    // An empty row below the status panel takes the spare height and keeps the rows above
    // together.
    gitter->setRowStretch(r + 1, 1);
}

void BibBerechnungPanel::StellungZeigen(const BibStellungsAnzeige& a) {
    ZugLab->setText(Q(a.ZugLab));
    BibAktivZNr->setText(Q(a.BibAktivZNr));
    BibDTiefe->setText(Q(a.BibDTiefe));
    BibStellung->setText(Q(a.BibStellung));
}

void BibBerechnungPanel::FortschrittZeigen(const BibFortschritt& f) {
    StatusFarbe(f.StatusGelb ? Gelb() : Creme());
    BibBerZgInsg->setText(Q(f.BibBerZgInsg));
    BibZuegeStellung->setText(Q(f.BibZuegeStellung));
    BibZgProSek->setText(Q(f.BibZgProSek));
    BibDauer->setText(Q(f.BibDauer));
    BibXVonY->setText(Q(f.BibXVonY));
    BibDauerSub->setText(Q(f.BibDauerSub));
    StatusZeigen(Q(f.BibStatus));
    BibBytes->setText(Q(f.BibBytes));
}

void BibBerechnungPanel::StatusZeigen(const QString& text) {
    StatusBreite();
    BibStatus->setText(text);
}

// Changes only the Window role of a copied palette; the getter reads the same role back.
void BibBerechnungPanel::StatusFarbe(const QColor& farbe) {
    QPalette p = StatusPanel->palette();
    p.setColor(QPalette::Window, farbe);
    StatusPanel->setPalette(p);
}

QColor BibBerechnungPanel::StatusFarbe() const {
    return StatusPanel->palette().color(QPalette::Window);
}

void BibBerechnungPanel::StatusBreite() {
    // 95 % of the panel's width right of the label's left edge, rounded.
    const int breite = int(std::lround(0.95 * double(StatusPanel->width() - kStatusLinks)));
    // A panel 408 wide gives the label 0.95 * 400 = 380 pixels. The lower bound of 1 keeps width
    // and height positive when the panel is smaller than its margins.
    BibStatus->setGeometry(kStatusLinks, 4, std::max(1, breite),
                           std::max(1, StatusPanel->height() - 8));
}

bool BibBerechnungPanel::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == StatusPanel && ev->type() == QEvent::Resize) StatusBreite();
    // The event is passed on, not consumed, so the panel still handles its own resize.
    return QWidget::eventFilter(obj, ev);
}

} // namespace orvane
