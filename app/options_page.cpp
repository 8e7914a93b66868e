#include "app/options_page.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>

#include "engine/settings.h"
#include "game/options.h"

#ifndef ORVANE_WEBSITE_URL
#define ORVANE_WEBSITE_URL "https://www.orvane.de"
#endif

namespace orvane {

namespace {
constexpr int kMaxArbeiter = 128;

QCheckBox* Haken(const char* text, bool an, QWidget* parent) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setChecked(an);
    return c;
}

QSpinBox* Zahl(int min, int max, int wert, QWidget* parent) {
    auto* s = new QSpinBox(parent);
    s->setRange(min, max);
    s->setValue(wert);
    return s;
}
} // namespace

QUrl OptionsPage::WebsiteUrl() {
    return QUrl(QStringLiteral(ORVANE_WEBSITE_URL));
}

QUrl OptionsPage::HilfeUrl() {
    QUrl u = WebsiteUrl();
    QString pfad = u.path();
    if (pfad.endsWith(QLatin1Char('/'))) pfad.chop(1);
    u.setPath(pfad + QStringLiteral("/hilfe"));
    return u;
}

OptionsPage::OptionsPage(QSpinBox* tiefeSE1, QWidget* parent)
    : QWidget(parent), tiefeSE1_(tiefeSE1) {
    setObjectName(QStringLiteral("TabEinstellung"));
    CBAuto = Haken("Automatische Zugziehung", true, this);
    TonCB = Haken("Tonsignal bei Computerzug", true, this);
    NotationCB = Haken("Notationen einblenden", true, this);
    HolzCB = Haken("Holzfiguren", true, this);
    LogCB = Haken("Speichern einer Log.zk nach jedem Zug", false, this);
    SSib = Haken("Speichern von BibEintraege.sbib", true, this);
    SpVsSpCB = Haken("Spieler gegen Spieler", false, this);
    CBVoll = Haken("Vollständige Bewertung des 1. Zuges", false, this);

    CPURadio = new RadioGroup(
        QStringLiteral("Thread Kontrolle"),
        {QStringLiteral("Nutzung EINER CPU"), QStringLiteral("Nutzung mehrerer CPUs/Threads")},
        this);
    CPURadio->SetItemIndex(0);
    CPUSPE = Zahl(1, 1, 1, this);
    CPURadio->Layout()->addWidget(CPUSPE);

    // The strong search is an addition; the classic search stays the default.
    SuchRadio = new RadioGroup(QStringLiteral("Suchverfahren"),
                               {QStringLiteral("klassisch"), QStringLiteral("stark")}, this);
    SuchRadio->setObjectName(QStringLiteral("SuchRadio"));
    SuchRadio->SetItemIndex(0);

    AutoGroup = new RadioGroup(QStringLiteral("Denkzeit / Denktiefe"),
                               {QStringLiteral("--- OFF ---     Denktiefe in Zügen:"),
                                QStringLiteral("eine Sekunde"), QStringLiteral("fünf Sekunden"),
                                QStringLiteral("zehn Sekunden"), QStringLiteral("dreißig Sekunden"),
                                QStringLiteral("eine Minute"), QStringLiteral("drei Minuten")},
                               this);
    AutoGroup->SetItemIndex(3);
    TiefeSE2 = Zahl(2, 16, 6, this);
    {
        auto* zeile = new QHBoxLayout;
        AutoGroup->Layout()->removeWidget(AutoGroup->Eintrag(0));
        zeile->addWidget(AutoGroup->Eintrag(0));
        zeile->addWidget(TiefeSE2);
        zeile->addStretch();
        AutoGroup->Layout()->insertLayout(0, zeile);
    }

    RemisGroup = new RadioGroup(QStringLiteral("Remis nach x Vollzügen (!) ohne Zarke"),
                                {QStringLiteral("--- OFF ---"),
                                 QStringLiteral("nach 20 Vollzügen (20x2 Züge)"),
                                 QStringLiteral("nach 30 Vollzügen (30x2 Züge)"),
                                 QStringLiteral("nach 50 Vollzügen (50x2 Züge)")},
                                this);
    RemisGroup->SetItemIndex(1);

    CBUseBib = Haken("Eröffnungsbibliohtek verwenden", true, this);
    CBBibDenkTiefe = Haken(
        "Bei Zeitvorgabe (Denkzeit) nur Einträge ab x Zügen Denktiefe verwenden:", true, this);
    BibSE = Zahl(2, 16, 11, this);

    VirtuellPanel = new QWidget(this);
    CBVirtuell = Haken("Virtuelle Züge durchführen", true, VirtuellPanel);
    CBVirtuellZugAb = Haken("Virtuell ab Zug:", false, VirtuellPanel);
    VirtuellSE = Zahl(2, 15, 6, VirtuellPanel);
    {
        auto* l = new QGridLayout(VirtuellPanel);
        l->addWidget(CBVirtuell, 0, 0, 1, 2);
        l->addWidget(CBVirtuellZugAb, 1, 0);
        l->addWidget(VirtuellSE, 1, 1);
    }
    VirtuellPanel->hide();

    SpeichernBut = new QPushButton(QStringLiteral("Spiel speichern..."), this);
    LadenBut = new QPushButton(QStringLiteral("Spiel laden..."), this);
    SpeichernBut->setToolTip(QStringLiteral("Auch über Popup"));
    LadenBut->setToolTip(QStringLiteral("Auch über Popup"));
    ExportierenBut = new QPushButton(QStringLiteral("Partie exportieren..."), this);
    ImportierenBut = new QPushButton(QStringLiteral("Partie importieren..."), this);
    ExportierenBut->setToolTip(QStringLiteral("Als PGN-Text, auch über Popup"));
    ImportierenBut->setToolTip(QStringLiteral("Aus PGN-Text, auch über Popup"));
    HilfeButn = new QPushButton(QStringLiteral("Hilfe auf Website"), this);
    WebBut = new QPushButton(QStringLiteral("Website"), this);
    ScoreButn = new QPushButton(QStringLiteral("Zarke Score"), this);
    ScoreButn->setObjectName(QStringLiteral("ScoreButn"));
    ScoreLab = new QLabel(QStringLiteral("---"), this);
    ScoreLab->setObjectName(QStringLiteral("ScoreLab"));
    VersionLabel = new QLabel(QStringLiteral("Version 2.5.1"), this);
    WebLabel = new QLabel(WebsiteUrl().toString(), this);

    // Arrangement: check boxes and buttons on the left, the groups on the right.
    auto* raster = new QGridLayout(this);
    auto* links = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{CBAuto, TonCB, NotationCB, HolzCB, LogCB,
                                                      SSib, SpVsSpCB, CBVoll, CBUseBib})
        links->addWidget(w);
    auto* bib = new QHBoxLayout;
    bib->addWidget(CBBibDenkTiefe);
    bib->addWidget(BibSE);
    bib->addStretch();
    links->addLayout(bib);
    links->addWidget(VirtuellPanel);
    links->addSpacing(20);
    // The PGN buttons stand beside their game-file twins.
    auto* dateien = new QGridLayout;
    dateien->addWidget(SpeichernBut, 0, 0);
    dateien->addWidget(ExportierenBut, 0, 1);
    dateien->addWidget(LadenBut, 1, 0);
    dateien->addWidget(ImportierenBut, 1, 1);
    dateien->setColumnStretch(2, 1);
    links->addLayout(dateien);
    auto* score = new QHBoxLayout;
    score->addWidget(ScoreButn);
    score->addWidget(ScoreLab);
    score->addStretch();
    links->addLayout(score);
    for (QWidget* w : std::initializer_list<QWidget*>{HilfeButn, WebBut, VersionLabel, WebLabel})
        links->addWidget(w, 0, Qt::AlignLeft);
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(CPURadio);
    rechts->addWidget(SuchRadio);
    rechts->addWidget(AutoGroup);
    rechts->addWidget(RemisGroup);
    rechts->addStretch();
    raster->addLayout(links, 0, 0);
    raster->addLayout(rechts, 0, 1);
    raster->setColumnStretch(2, 1);

    // Linked options.
    connect(TiefeSE2, &QSpinBox::valueChanged, this, [this](int v) {
        const QSignalBlocker sperre(tiefeSE1_);
        tiefeSE1_->setValue(v);
        AutoGroup->SetItemIndex(0); // a chosen depth switches the time limit off
        emit OptionGeaendert();
        emit AutoGroup->Klick(0);
    });
    connect(tiefeSE1_, &QSpinBox::valueChanged, this, [this](int v) {
        const QSignalBlocker sperre(TiefeSE2);
        TiefeSE2->setValue(v);
        emit OptionGeaendert();
    });
    connect(CPUSPE, &QSpinBox::valueChanged, this, &OptionsPage::CPUSPEGeaendert);
    for (QCheckBox* c : {CBAuto, TonCB, LogCB, SSib, SpVsSpCB, CBVoll, CBUseBib, CBBibDenkTiefe,
                         CBVirtuell, CBVirtuellZugAb})
        connect(c, &QCheckBox::toggled, this, &OptionsPage::OptionGeaendert);
    for (QCheckBox* c : {NotationCB, HolzCB})
        connect(c, &QCheckBox::toggled, this, &OptionsPage::NotationOderHolzGeaendert);
    for (QSpinBox* s : {BibSE, VirtuellSE})
        connect(s, &QSpinBox::valueChanged, this, &OptionsPage::OptionGeaendert);
    connect(CPURadio, &RadioGroup::Klick, this, &OptionsPage::OptionGeaendert);
    connect(SuchRadio, &RadioGroup::Klick, this, &OptionsPage::OptionGeaendert);
    connect(HilfeButn, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(HilfeUrl()); });
    connect(WebBut, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(WebsiteUrl()); });
}

int OptionsPage::CPUsEinrichten(int prozessoren) {
    cpuEinrichtung_ = true;
    int anzahl = 0;
    if (prozessoren < 2) {
        CPUSPE->setRange(1, 1);
        CPUSPE->setValue(1);
        CPUSPE->setEnabled(false);
        CPURadio->SetItemIndex(0);
        CPURadio->setEnabled(false);
    } else {
        anzahl = std::min(prozessoren, kMaxArbeiter);
        CPURadio->setEnabled(true);
        CPURadio->Eintrag(1)->setText(QStringLiteral("Nutzung von %1 CPUs").arg(anzahl));
        CPURadio->SetItemIndex(1);
        CPUSPE->setRange(1, anzahl);
        CPUSPE->setValue(anzahl);
        CPUSPE->setEnabled(true);
    }
    ArbeiterAnzahl = anzahl;
    cpuEinrichtung_ = false;
    emit OptionGeaendert();
    return anzahl;
}

void OptionsPage::CPUSPEGeaendert(int wert) {
    if (cpuEinrichtung_ || (SucheLaeuft && SucheLaeuft())) return;
    ArbeiterAnzahl = wert;
    CPURadio->Eintrag(1)->setText(QStringLiteral("Nutzung von %1 CPUs/Threads").arg(wert));
    emit OptionGeaendert();
}

void OptionsPage::FuelleSpielOptionen(SpielOptionen& o) const {
    o.SpVsSp = SpVsSpCB->isChecked();
    o.AutomatischeZugziehung = CBAuto->isChecked();
    o.Tonsignal = TonCB->isChecked();
    o.LogZk = LogCB->isChecked();
    o.BibliothekVerwenden = CBUseBib->isChecked();
    o.BibDenkTiefe = CBBibDenkTiefe->isChecked();
    o.BibSE = BibSE->value();
    o.MehrereThreads = CPURadio->isEnabled() && CPURadio->ItemIndex() == 1;
    o.StarkeSuche = SuchRadio->ItemIndex() == 1;
    o.AutoGroupIndex = AutoGroup->ItemIndex();
    o.AutoGroupAktiv = AutoGroup->isEnabled();
    o.Denktiefe = tiefeSE1_->value();
    o.RemisGroupIndex = RemisGroup->ItemIndex();
}

void OptionsPage::FuelleEngineEinstellungen(EngineSettings& e) const {
    e.CBVoll = CBVoll->isChecked();
    e.CBVirtuell = CBVirtuell->isChecked();
    e.CBVirtuellZugAb = CBVirtuellZugAb->isChecked();
    e.VirtuellSE = VirtuellSE->value();
    e.AutoGroupIndex = AutoGroup->ItemIndex();
    e.RemisGrenze = RemisGrenzeFuerEintrag(RemisGroup->ItemIndex());
}

} // namespace orvane
