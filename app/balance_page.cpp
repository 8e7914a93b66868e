/*
 * Builds a page that edits a Gewichte object held by reference, which therefore has to outlive the
 * page. The constructor ties the number fields to weights through felder_ and the check boxes to
 * bools, but leaves the number fields empty until ZeigeGewichte fills them. SetzeWerte parses the
 * texts back into the weights, and SetzeStandard writes default texts and then goes through
 * SetzeWerte as well. The factor in EDZugFaktor stays outside felder_, because it is shown
 * positive, stored negative and limited to 0 to 1.
 */
#include "app/balance_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>

#include "engine/settings.h"

namespace orvane {

namespace {

// SetzeWerte falls back to this value and stores it negated; it must agree with the text "0,97" in
// SetzeStandard.
constexpr double kStandardFaktor = 0.97;

// ZahlText and SetzeWerte share this locale, so that a written number can be read back with the
// same decimal sign.
QLocale Zahlformat() {
    QLocale l; // the program's locale, German by default
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// At 15 significant digits 0.97 appears as 0,97; 17 digits would show the binary remainder,
// 0,96999999999999997.
QString ZahlText(double v) {
    return Zahlformat().toString(v, 'g', 15);
}

QLineEdit* NeuesFeld(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(120);
    return e;
}

QCheckBox* Haken(const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setChecked(true);
    return c;
}

QLabel* Text(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

} // namespace

BalancePage::BalancePage(Gewichte& gewichte, QWidget* parent) : QWidget(parent), g_(gewichte) {
    setObjectName(QStringLiteral("BalanceSheet"));

    auto* jederZug = new QGroupBox(tr("Bewertung für jeden Zug einer Zugfolge"), this);
    auto* beide = new QGroupBox(tr("Virtuelle Züge und reale Züge"), jederZug);
    CBPosition = Haken(tr("Bewertung vorteilhafter Steinpositionen"), beide);
    CBMobil = Haken(tr("Bewertung Mobilität der Steine"), beide);
    EDCPosition = NeuesFeld("EDCPosition", beide);
    EDCMobil = NeuesFeld("EDCMobil", beide);
    {
        auto* l = new QGridLayout(beide);
        l->addWidget(CBPosition, 0, 0);
        l->addWidget(EDCPosition, 0, 1);
        l->addWidget(CBMobil, 1, 0);
        l->addWidget(EDCMobil, 1, 1);
        (new QVBoxLayout(jederZug))->addWidget(beide);
    }

    auto* ende = new QGroupBox(tr("Endbewertung einer Zugfolge"), this);
    CBMuster = Haken(tr("Bewertung aktiv"), ende);
    auto* virt = new QGroupBox(tr("Virtuelle Züge"), ende);
    auto* real = new QGroupBox(tr("Reale Züge"), ende);
    EDCVirtOff1 = NeuesFeld("EDCVirtOff1", virt);
    EDCVirtOff2 = NeuesFeld("EDCVirtOff2", virt);
    EDCVirtOff3 = NeuesFeld("EDCVirtOff3", virt);
    EDCRealOff1 = NeuesFeld("EDCRealOff1", real);
    EDCRealOff2 = NeuesFeld("EDCRealOff2", real);
    EDCRealOff3 = NeuesFeld("EDCRealOff3", real);
    EDCZarkeZwk = NeuesFeld("EDCZarkeZwk", real);
    EDCZarkeUnbw = NeuesFeld("EDCZarkeUnbw", real);
    EDCZarkeBew = NeuesFeld("EDCZarkeBew", real);
    {
        auto* lv = new QGridLayout(virt);
        lv->addWidget(Text(tr("Einfach offen"), virt), 0, 0);
        lv->addWidget(EDCVirtOff1, 0, 1);
        lv->addWidget(Text(tr("Zweifach offen"), virt), 1, 0);
        lv->addWidget(EDCVirtOff2, 1, 1);
        lv->addWidget(Text(tr("Dreifach offen"), virt), 2, 0);
        lv->addWidget(EDCVirtOff3, 2, 1);
        lv->setRowStretch(3, 1);
        auto* lr = new QGridLayout(real);
        // QT_TR_NOOP only marks the literals for the translation tools; tr(namen[i]) looks them up
        // in the loop. Entry i of namen and of edits lands in row i, so both arrays and the count
        // 6 have to change together.
        const char* namen[] = {QT_TR_NOOP("Einfach offen"),     QT_TR_NOOP("Zweifach offen"),
                               QT_TR_NOOP("Dreifach offen"),    QT_TR_NOOP("Zwickzarken"),
                               QT_TR_NOOP("Unbewachte Zarken"), QT_TR_NOOP("Bewachte Zarken")};
        QLineEdit* edits[] = {EDCRealOff1, EDCRealOff2,  EDCRealOff3,
                              EDCZarkeZwk, EDCZarkeUnbw, EDCZarkeBew};
        for (int i = 0; i < 6; ++i) {
            lr->addWidget(Text(tr(namen[i]), real), i, 0);
            lr->addWidget(edits[i], i, 1);
        }
        auto* le = new QGridLayout(ende);
        le->addWidget(CBMuster, 0, 0, 1, 2);
        le->addWidget(virt, 1, 0);
        le->addWidget(real, 1, 1);
    }

    auto* punkte = new QGroupBox(tr("Punktwerte"), this);
    EDPunktWert = NeuesFeld("EDPunktWert", punkte);
    CBVirtZarke2 = Haken(tr("Bildung einer virtuellen Zarke"), punkte);
    EDPunktVirt = NeuesFeld("EDPunktVirt", punkte);
    CBVirtGewinn2 = Haken(tr("Virtueller Gewinn"), punkte);
    EDWinVirt = NeuesFeld("EDWinVirt", punkte);
    NaherVorteilCB = Haken(tr("Schwächungsfaktor"), punkte);
    EDZugFaktor = NeuesFeld("EDZugFaktor", punkte);
    {
        auto* l = new QGridLayout(punkte);
        l->addWidget(Text(tr("Wert der Bildung einer realen Zarke"), punkte), 0, 0);
        l->addWidget(EDPunktWert, 0, 1);
        l->addWidget(CBVirtZarke2, 1, 0);
        l->addWidget(EDPunktVirt, 1, 1);
        l->addWidget(CBVirtGewinn2, 2, 0);
        l->addWidget(EDWinVirt, 2, 1);
        l->addWidget(NaherVorteilCB, 3, 0);
        l->addWidget(EDZugFaktor, 3, 1);
        l->addWidget(Text(tr("0 bis 1"), punkte), 3, 2);
    }

    UebernehmenBut = new QPushButton(tr("Punktwerte übernehmen"), this);
    StandardBut = new QPushButton(tr("zurücksetzen"), this);

    auto* seite = new QGridLayout(this);
    seite->addWidget(jederZug, 0, 0);
    seite->addWidget(punkte, 0, 1);
    seite->addWidget(ende, 1, 0, 1, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(UebernehmenBut);
    knoepfe->addWidget(StandardBut);
    knoepfe->addStretch();
    seite->addLayout(knoepfe, 2, 0, 1, 2);
    // The empty row 3 and column 2 take up the spare space, which keeps the groups at the top
    // left.
    seite->setRowStretch(3, 1);
    seite->setColumnStretch(2, 1);

    // The first entry names Feld so that the braces are read as a list of elements and not as the
    // array's inner storage. The 14 pairs fill the declared size exactly; a shorter list would
    // leave null pointers that the loops over felder_ dereference.
    felder_ = {Feld{EDCPosition, &g_.WertPosition}, {EDCMobil, &g_.WertMobil},
               {EDCVirtOff1, &g_.WertVirtOffen1},   {EDCVirtOff2, &g_.WertVirtOffen2},
               {EDCVirtOff3, &g_.WertVirtOffen3},   {EDCRealOff1, &g_.WertRealOffen1},
               {EDCRealOff2, &g_.WertRealOffen2},   {EDCRealOff3, &g_.WertRealOffen3},
               {EDCZarkeBew, &g_.WertZarkeBewacht}, {EDCZarkeUnbw, &g_.WertZarkeUnbewacht},
               {EDCZarkeZwk, &g_.WertZwickzarke},   {EDPunktWert, &g_.WertZarke},
               {EDPunktVirt, &g_.WertVirtZarke},    {EDWinVirt, &g_.WertVirtGewinn}};

    // textChanged also fires for setText, so ZeigeGewichte and SetzeWerte enable the button while
    // they fill fields and have to disable it as their last step.
    for (const Feld& f : felder_)
        connect(f.edit, &QLineEdit::textChanged, UebernehmenBut,
                [this] { UebernehmenBut->setEnabled(true); });
    connect(EDZugFaktor, &QLineEdit::textChanged, UebernehmenBut,
            [this] { UebernehmenBut->setEnabled(true); });
    connect(UebernehmenBut, &QPushButton::clicked, this, &BalancePage::SetzeWerte);
    connect(StandardBut, &QPushButton::clicked, this, &BalancePage::SetzeStandard);

    // The switches act at once.
    const std::pair<QCheckBox*, bool*> schalter[] = {
        {CBPosition, &g_.CBPosition},       {CBMobil, &g_.CBMobil},
        {CBMuster, &g_.CBMuster},           {CBVirtZarke2, &g_.CBVirtZarke2},
        {CBVirtGewinn2, &g_.CBVirtGewinn2}, {NaherVorteilCB, &g_.NaherVorteilCB}};
    // The box takes the stored value before toggled is connected, so this first setting writes
    // nothing back. The lambda copies the pointer, since the loop variable is gone by the time the
    // signal arrives.
    for (auto [cb, wert] : schalter) {
        cb->setChecked(*wert);
        connect(cb, &QCheckBox::toggled, this, [w = wert](bool an) { *w = an; });
    }
}

void BalancePage::ZeigeGewichte() {
    for (const Feld& f : felder_)
        f.edit->setText(ZahlText(*f.gewicht));
    // The sign is turned for display: a stored -0.97 appears as 0,97.
    EDZugFaktor->setText(ZahlText(-g_.Schwaechungsfaktor));
    UebernehmenBut->setEnabled(false);
}

// Takes the fields one by one, so an unreadable text does not hold back the others; an empty field
// counts as unreadable.
void BalancePage::SetzeWerte() {
    const QLocale zahl = Zahlformat();
    for (const Feld& f : felder_) {
        bool ok = false;
        const double v = zahl.toDouble(f.edit->text().trimmed(), &ok);
        if (ok)
            *f.gewicht = v;
        else
            f.edit->setText(ZahlText(*f.gewicht));
    }
    bool ok = false;
    const double faktor = zahl.toDouble(EDZugFaktor->text().trimmed(), &ok);
    // Unlike a weight, a rejected factor does not keep its old value: both "abc" and "1,5" give
    // the standard, stored as -0.97 and shown as 0,97. An accepted 0,8 is stored as -0.8.
    if (ok && faktor >= 0 && faktor <= 1) {
        g_.Schwaechungsfaktor = -faktor;
    } else {
        g_.Schwaechungsfaktor = -kStandardFaktor;
        EDZugFaktor->setText(ZahlText(kStandardFaktor));
    }
    UebernehmenBut->setEnabled(false);
}

// The switches reach the weights through their toggled handlers and the numbers through the
// closing SetzeWerte, so the defaults apply without a click on UebernehmenBut.
void BalancePage::SetzeStandard() {
    const std::pair<QLineEdit*, const char*> standard[] = {
        {EDCPosition, "100"},   {EDCMobil, "1500"},    {EDCVirtOff1, "1500"},
        {EDCVirtOff2, "1000"},  {EDCVirtOff3, "500"},  {EDCRealOff1, "3500"},
        {EDCRealOff2, "1500"},  {EDCRealOff3, "1000"}, {EDCZarkeZwk, "5000"},
        {EDCZarkeUnbw, "3000"}, {EDCZarkeBew, "2000"}, {EDPunktWert, "10000"},
        {EDPunktVirt, "2000"},  {EDWinVirt, "5000"},   {EDZugFaktor, "0,97"}};
    for (auto [edit, text] : standard)
        edit->setText(QString::fromLatin1(text));
    for (QCheckBox* c :
         {CBPosition, CBMobil, CBMuster, CBVirtZarke2, CBVirtGewinn2, NaherVorteilCB})
        c->setChecked(true);
    // The comma in "0,97" relies on the program's number format; a locale that rejects it still
    // ends at the same factor through the fallback in SetzeWerte.
    SetzeWerte();
}

} // namespace orvane
