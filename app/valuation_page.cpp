#include "app/valuation_page.h"

#include <QResizeEvent>

namespace orvane {

namespace {
QLineEdit* Feld(QWidget* parent, const char* name, int breite) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFixedWidth(breite);
    return e;
}
} // namespace

ValuationPage::ValuationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabZuege"));
    DenkzeitLabel = new QLabel(tr("Denkzeit:"), this);
    DenkzeitEdit = Feld(this, "DenkzeitEdit", 110);
    BerZuegeLabel = new QLabel(tr("Berechnete Züge:"), this);
    BerZuegeEd = Feld(this, "BerZuegeEd", 160);
    ZPrSLabel = new QLabel(tr("Zuege/Sekunde:"), this);
    ZPrS = Feld(this, "ZPrS", 160);
    MemStepTabelle = new MemStepGrid(this);
    MemStepTabelle->hide();
    PrgrBarTab = new QProgressBar(this);
    PrgrBarTab->setObjectName(QStringLiteral("PrgrBarTab"));
    PrgrBarTab->setTextVisible(false);
    PrgrBarTab->setRange(0, 1);
    PrgrBarTab->setValue(0);
    PrgrBarTab->hide();
    AnzDZuegeLbl = new QLabel(tr("Anzahl der bewerteten Züge: "), this);
    AnzDZuegeLbl->setObjectName(QStringLiteral("AnzDZuegeLbl"));
    AnzDZuegeLbl->hide();
    Anordnen();
}

void ValuationPage::resizeEvent(QResizeEvent* ev) {
    QWidget::resizeEvent(ev);
    Anordnen();
}

void ValuationPage::Anordnen() {
    // The three figures in one row at the top.
    const int m = kRand;
    int x = m;
    const int h = DenkzeitEdit->sizeHint().height();
    for (auto [label, feld] : {std::pair<QLabel*, QLineEdit*>{DenkzeitLabel, DenkzeitEdit},
                               {BerZuegeLabel, BerZuegeEd},
                               {ZPrSLabel, ZPrS}}) {
        label->adjustSize();
        label->move(x, m + (h - label->height()) / 2);
        x += label->width() + m / 2;
        feld->setGeometry(x, m, feld->width(), h);
        x += feld->width() + 2 * m;
    }
    // The table starts at twice the top of the thinking-time field plus its height and
    // spans the page less twice the margin; the bar sits directly below it, the count
    // label 1.5 bar heights below the bar's top.
    const int oben = 2 * DenkzeitEdit->y() + DenkzeitEdit->height();
    const int breite = std::max(1, width() - 2 * m);
    const int balken = PrgrBarTab->sizeHint().height();
    AnzDZuegeLbl->adjustSize();
    const int unten = balken * 3 / 2 + AnzDZuegeLbl->height() + m;
    const int hoehe = std::max(1, height() - oben - unten);
    MemStepTabelle->setGeometry(m, oben, breite, hoehe);
    PrgrBarTab->setGeometry(m, oben + hoehe, breite, balken);
    AnzDZuegeLbl->move(m, PrgrBarTab->y() + balken * 3 / 2);
}

} // namespace orvane
