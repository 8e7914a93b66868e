/*
 * Builds the options page, links the controls that depend on each other, and copies their state
 * into the structs for the game and the engine. The constructor creates the controls with their
 * defaults, lays them out and only then connects the signals, so the defaults announce nothing.
 * Later changes go out as signals, while the Fuelle methods hand out the values on request. The
 * worker count is kept in ArbeiterAnzahl, which both CPUsEinrichten and the thread spin box write;
 * cpuEinrichtung_ keeps the first from setting off the handler of the second.
 */
#include "app/options_page.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>

#include "engine/settings.h"
#include "game/options.h"

#ifndef ORVANE_WEBSITE_URL
// Applies only when the build does not define the macro itself; the help address is derived from
// it too.
#define ORVANE_WEBSITE_URL "https://www.orvane.de"
#endif

namespace orvane {

namespace {
constexpr int kMaxArbeiter = 128;

QCheckBox* Haken(const QString& text, bool an, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setChecked(an);
    return c;
}

// The range has to be set before the value: a new QSpinBox accepts 0 to 99 and clamps a value
// outside its current range.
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

// Appends to the path of the website address, dropping one trailing slash first so that none is
// doubled: "/" and an empty path both give "/hilfe", "/app/" gives "/app/hilfe".
QUrl OptionsPage::HilfeUrl() {
    QUrl u = WebsiteUrl();
    QString pfad = u.path();
    if (pfad.endsWith(QLatin1Char('/'))) pfad.chop(1);
    u.setPath(pfad + QStringLiteral("/hilfe"));
    return u;
}

// tiefeSE1 must not be null and must exist as long as this page is used: the link between the
// depth boxes and FuelleSpielOptionen both access it. Building the page copies no value between
// the two boxes; they follow each other only from the first change on.
OptionsPage::OptionsPage(QSpinBox* tiefeSE1, QWidget* parent)
    : QWidget(parent), tiefeSE1_(tiefeSE1) {
    setObjectName(QStringLiteral("TabEinstellung"));
    CBAuto = Haken(tr("Automatische Zugziehung"), true, this);
    TonCB = Haken(tr("Tonsignal bei Computerzug"), true, this);
    NotationCB = Haken(tr("Notationen einblenden"), true, this);
    HolzCB = Haken(tr("Holzfiguren"), true, this);
    LogCB = Haken(tr("Speichern einer Log.zk nach jedem Zug"), false, this);
    SSib = Haken(tr("Speichern von BibEintraege.sbib"), true, this);
    SpVsSpCB = Haken(tr("Spieler gegen Spieler"), false, this);
    CBVoll = Haken(tr("Vollständige Bewertung des 1. Zuges"), false, this);

    CPURadio = new RadioGroup(tr("Thread Kontrolle"),
                              {tr("Nutzung EINER CPU"), tr("Nutzung mehrerer CPUs/Threads")}, this);
    CPURadio->SetItemIndex(0);
    // The range 1 to 1 is a placeholder until CPUsEinrichten learns the number of processors.
    CPUSPE = Zahl(1, 1, 1, this);
    CPURadio->Layout()->addWidget(CPUSPE);

    // The strong search is an addition; the classic search stays the default.
    SuchRadio = new RadioGroup(tr("Suchverfahren"), {tr("klassisch"), tr("stark")}, this);
    SuchRadio->setObjectName(QStringLiteral("SuchRadio"));
    SuchRadio->SetItemIndex(0);
    DatenbankBox = new DatenbankGruppe(this);

    AutoGroup = new RadioGroup(tr("Denkzeit / Denktiefe"),
                               {tr("--- OFF ---     Denktiefe in Zügen:"), tr("eine Sekunde"),
                                tr("fünf Sekunden"), tr("zehn Sekunden"), tr("dreißig Sekunden"),
                                tr("eine Minute"), tr("drei Minuten")},
                               this);
    // Entries count from 0, the one without a time limit, so 3 is "zehn Sekunden".
    AutoGroup->SetItemIndex(3);
    TiefeSE2 = Zahl(2, 16, 6, this);
    {
        auto* zeile = new QHBoxLayout;
        // The first entry leaves the group's own layout to share a row with the depth box it
        // refers to. That row goes back in at position 0, so the entry still stands above the time
        // limits.
        AutoGroup->Layout()->removeWidget(AutoGroup->Eintrag(0));
        zeile->addWidget(AutoGroup->Eintrag(0));
        zeile->addWidget(TiefeSE2);
        zeile->addStretch();
        AutoGroup->Layout()->insertLayout(0, zeile);
    }

    RemisGroup =
        new RadioGroup(tr("Remis nach x Vollzügen (!) ohne Zarke"),
                       {tr("--- OFF ---"), tr("nach 20 Vollzügen (20x2 Züge)"),
                        tr("nach 30 Vollzügen (30x2 Züge)"), tr("nach 50 Vollzügen (50x2 Züge)")},
                       this);
    // Index 1 is the limit of 20 full moves; index 0 would switch it off.
    RemisGroup->SetItemIndex(1);

    // The languages are named in their own language, so that a person who reads only one
    // of them finds it.
    SprachGruppe = new QGroupBox(tr("Sprache"), this);
    SprachGruppe->setObjectName(QStringLiteral("SprachGruppe"));
    SpracheCB = new QComboBox(SprachGruppe);
    SpracheCB->setObjectName(QStringLiteral("SpracheCB"));
    // Each item carries its language code as data. SpracheZeigen and GewaehlteSprache work with
    // that code, so the shown name and the order of the items can change freely.
    for (const QString& code : VerfuegbareSprachen())
        SpracheCB->addItem(SprachName(code), code);
    SpracheHinweis = new QLabel(tr("Die Sprache wechselt beim nächsten Start."), SprachGruppe);
    {
        auto* l = new QHBoxLayout(SprachGruppe);
        l->addWidget(SpracheCB);
        l->addWidget(SpracheHinweis);
        l->addStretch();
    }

    CBUseBib = Haken(tr("Eröffnungsbibliohtek verwenden"), true, this);
    CBBibDenkTiefe = Haken(
        tr("Bei Zeitvorgabe (Denkzeit) nur Einträge ab x Zügen Denktiefe verwenden:"), true, this);
    BibSE = Zahl(2, 16, 11, this);

    VirtuellPanel = new QWidget(this);
    CBVirtuell = Haken(tr("Virtuelle Züge durchführen"), true, VirtuellPanel);
    CBVirtuellZugAb = Haken(tr("Virtuell ab Zug:"), false, VirtuellPanel);
    VirtuellSE = Zahl(2, 15, 6, VirtuellPanel);
    {
        auto* l = new QGridLayout(VirtuellPanel);
        l->addWidget(CBVirtuell, 0, 0, 1, 2);
        l->addWidget(CBVirtuellZugAb, 1, 0);
        l->addWidget(VirtuellSE, 1, 1);
    }
    // Hidden at the start, but its controls keep their values, and FuelleEngineEinstellungen reads
    // them whether the panel is shown or not.
    VirtuellPanel->hide();

    SpeichernBut = new QPushButton(tr("Spiel speichern..."), this);
    LadenBut = new QPushButton(tr("Spiel laden..."), this);
    SpeichernBut->setToolTip(tr("Auch über Popup"));
    LadenBut->setToolTip(tr("Auch über Popup"));
    ExportierenBut = new QPushButton(tr("Partie exportieren..."), this);
    ImportierenBut = new QPushButton(tr("Partie importieren..."), this);
    ExportierenBut->setToolTip(tr("Als PGN-Text, auch über Popup"));
    ImportierenBut->setToolTip(tr("Aus PGN-Text, auch über Popup"));
    HilfeButn = new QPushButton(tr("Hilfe auf Website"), this);
    WebBut = new QPushButton(tr("Website"), this);
    ScoreButn = new QPushButton(tr("Zarke Score"), this);
    ScoreButn->setObjectName(QStringLiteral("ScoreButn"));
    ScoreLab = new QLabel(QStringLiteral("---"), this);
    ScoreLab->setObjectName(QStringLiteral("ScoreLab"));
    VersionLabel = new QLabel(tr("Version 2.5.1"), this);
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
    // The database group sits on the left: the right column is as tall as the page allows.
    links->addWidget(DatenbankBox);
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
    rechts->addWidget(SprachGruppe);
    rechts->addStretch();
    raster->addLayout(links, 0, 0);
    raster->addLayout(rechts, 0, 1);
    // The empty third column takes the spare width, so both real columns stay together on the
    // left.
    raster->setColumnStretch(2, 1);

    // Linked options.
    connect(TiefeSE2, &QSpinBox::valueChanged, this, [this](int v) {
        // Without the blocker, setting the other box would run its handler, which writes back here
        // and emits OptionGeaendert a second time. The blocker also silences the other box towards
        // its other listeners, so they have to rely on the signals emitted below.
        const QSignalBlocker sperre(tiefeSE1_);
        tiefeSE1_->setValue(v);
        AutoGroup->SetItemIndex(0); // a chosen depth switches the time limit off
        emit OptionGeaendert();
        // Passes the switch to entry 0 on to those who listen to the group's clicks. It comes
        // last, when both depth boxes and the group already agree.
        emit AutoGroup->Klick(0);
    });
    connect(tiefeSE1_, &QSpinBox::valueChanged, this, [this](int v) {
        // The blocker keeps the handler above from running, so a depth set on the play page is
        // copied here but does not switch the time limit off through this link.
        const QSignalBlocker sperre(TiefeSE2);
        TiefeSE2->setValue(v);
        emit OptionGeaendert();
    });
    connect(CPUSPE, &QSpinBox::valueChanged, this, &OptionsPage::CPUSPEGeaendert);
    for (QCheckBox* c : {CBAuto, TonCB, LogCB, SSib, SpVsSpCB, CBVoll, CBUseBib, CBBibDenkTiefe,
                         CBVirtuell, CBVirtuellZugAb})
        connect(c, &QCheckBox::toggled, this, &OptionsPage::OptionGeaendert);
    // These two have a signal of their own and do not emit OptionGeaendert.
    for (QCheckBox* c : {NotationCB, HolzCB})
        connect(c, &QCheckBox::toggled, this, &OptionsPage::NotationOderHolzGeaendert);
    for (QSpinBox* s : {BibSE, VirtuellSE})
        connect(s, &QSpinBox::valueChanged, this, &OptionsPage::OptionGeaendert);
    connect(CPURadio, &RadioGroup::Klick, this, &OptionsPage::OptionGeaendert);
    connect(SuchRadio, &RadioGroup::Klick, this, &OptionsPage::OptionGeaendert);
    // The signal activated comes only from a choice by the user, not from setCurrentIndex, so
    // SpracheZeigen can set the stored language without it being reported as a new choice.
    connect(SpracheCB, &QComboBox::activated, this,
            [this] { emit SpracheGewaehlt(GewaehlteSprache()); });
    // The count of units follows the folder and the draw limit.
    const auto stand = [this] {
        DatenbankBox->StandZeigen(RemisGrenzeFuerEintrag(RemisGroup->ItemIndex()));
    };
    // For a change of the database box, stand is connected before OptionGeaendert. Qt calls direct
    // connections in the order they were made, so the count is refreshed before the options are
    // announced.
    connect(DatenbankBox, &DatenbankGruppe::Geaendert, this, stand);
    connect(RemisGroup, &RadioGroup::Klick, this, stand);
    connect(DatenbankBox, &DatenbankGruppe::Geaendert, this, &OptionsPage::OptionGeaendert);
    // Shows the count once for the defaults, as no signal has been emitted yet.
    stand();
    connect(HilfeButn, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(HilfeUrl()); });
    connect(WebBut, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(WebsiteUrl()); });
}

// Turns the processor count into the worker count: 1 gives 0 workers and locks the thread
// controls, 8 gives 8, and 200 is cut to 128. The controls are changed under cpuEinrichtung_,
// because setRange and setValue can emit valueChanged and CPUSPEGeaendert would then store
// intermediate values. One OptionGeaendert at the end reports the finished state.
int OptionsPage::CPUsEinrichten(int prozessoren) {
    cpuEinrichtung_ = true;
    int anzahl = 0;
    if (prozessoren < 2) {
        CPUSPE->setRange(1, 1);
        CPUSPE->setValue(1);
        CPUSPE->setEnabled(false);
        CPURadio->SetItemIndex(0);
        // A disabled group also makes FuelleSpielOptionen report MehrereThreads as false.
        CPURadio->setEnabled(false);
    } else {
        anzahl = std::min(prozessoren, kMaxArbeiter);
        CPURadio->setEnabled(true);
        CPURadio->Eintrag(1)->setText(tr("Nutzung von %1 CPUs").arg(anzahl));
        CPURadio->SetItemIndex(1);
        // The range grows first; with the old limit of 1, setValue(8) would be clamped to 1.
        CPUSPE->setRange(1, anzahl);
        CPUSPE->setValue(anzahl);
        CPUSPE->setEnabled(true);
    }
    // Must be set before OptionGeaendert, whose receivers may read it. It is 0 with one processor,
    // although the spin box then shows 1.
    ArbeiterAnzahl = anzahl;
    cpuEinrichtung_ = false;
    emit OptionGeaendert();
    return anzahl;
}

void OptionsPage::SpracheZeigen(const QString& code) {
    // findData answers -1 for an unknown code; std::max turns this into 0, so the first language
    // is shown instead of an empty box.
    SpracheCB->setCurrentIndex(std::max(0, SpracheCB->findData(code)));
}

QString OptionsPage::GewaehlteSprache() const {
    return SpracheCB->currentData().toString();
}

void OptionsPage::CPUSPEGeaendert(int wert) {
    // An unset SucheLaeuft counts as no search running.
    if (cpuEinrichtung_ || (SucheLaeuft && SucheLaeuft())) return;
    ArbeiterAnzahl = wert;
    CPURadio->Eintrag(1)->setText(tr("Nutzung von %1 CPUs/Threads").arg(wert));
    emit OptionGeaendert();
}

// Only reads controls and overwrites the fields listed here; other fields of the struct keep their
// values.
void OptionsPage::FuelleSpielOptionen(SpielOptionen& o) const {
    o.SpVsSp = SpVsSpCB->isChecked();
    o.AutomatischeZugziehung = CBAuto->isChecked();
    o.Tonsignal = TonCB->isChecked();
    o.LogZk = LogCB->isChecked();
    o.BibliothekVerwenden = CBUseBib->isChecked();
    o.BibDenkTiefe = CBBibDenkTiefe->isChecked();
    o.BibSE = BibSE->value();
    // Both conditions are needed: the group must be usable and its second entry chosen.
    o.MehrereThreads = CPURadio->isEnabled() && CPURadio->ItemIndex() == 1;
    o.StarkeSuche = SuchRadio->ItemIndex() == 1;
    o.AutoGroupIndex = AutoGroup->ItemIndex();
    o.AutoGroupAktiv = AutoGroup->isEnabled();
    // Read from the play page's box, which the links in the constructor keep in step with
    // TiefeSE2.
    o.Denktiefe = tiefeSE1_->value();
    o.RemisGroupIndex = RemisGroup->ItemIndex();
    o.DatenbankVerwenden = DatenbankBox->VerwendenCB->isChecked();
    // The way through UTF-16 keeps umlauts in a folder name independent of the system's narrow
    // encoding.
    o.DatenbankOrdner = std::filesystem::path(DatenbankBox->Ordner().toStdU16String());
}

void OptionsPage::FuelleEngineEinstellungen(EngineSettings& e) const {
    e.CBVoll = CBVoll->isChecked();
    e.CBVirtuell = CBVirtuell->isChecked();
    e.CBVirtuellZugAb = CBVirtuellZugAb->isChecked();
    e.VirtuellSE = VirtuellSE->value();
    // The same conversion feeds the database count, so the engine and the display use one draw
    // limit for the same entry.
    e.RemisGrenze = RemisGrenzeFuerEintrag(RemisGroup->ItemIndex());
}

} // namespace orvane
