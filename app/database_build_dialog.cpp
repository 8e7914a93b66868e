/*
 * Drives one database build at a time from a window and shows how it goes. Starten refreshes the
 * order through ZielZeigen, checks the folder, claims the shared activity and creates the
 * DatenbankBauLauf, whose reports come back as queued calls to FortschrittZeigen, EinheitFertig
 * and finally Ende. A non-null lauf_ means a run is under way, even after a stop was asked for,
 * until Ende clears it. fertig_ runs parallel to laufend_.einheiten and the worker's indices point
 * into both, so neither may be rebuilt while lauf_ is set.
 */
#include "app/database_build_dialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/window_activity.h"
#include "core/atomic_file.h"
#include "db/value.h"

namespace orvane {

namespace {

constexpr int kBalken = 1000; // the bar's steps over all units

// Rounds to whole seconds before splitting, so that 59.6 becomes 0:01:00 and not 0:00:60; 3725
// gives 1:02:05.
QString Dauer(double sekunden) {
    const long s = long(sekunden + 0.5);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

DatenbankBauDialog::DatenbankBauDialog(QWidget* parent, Beschaeftigung& beschaeftigung,
                                       std::function<DatenbankBauAuftrag()> auftrag,
                                       std::function<void()> nachBau)
    : QDialog(parent), beschaeftigung_(beschaeftigung), auftrag_(std::move(auftrag)),
      nachBau_(std::move(nachBau)) {
    setObjectName(QStringLiteral("DatenbankBauDialog"));
    setWindowTitle(tr("Datenbank berechnen"));
    setModal(false);

    ZielLabel = new QLabel;
    ZielLabel->setWordWrap(true);
    auto* steineZeile = new QHBoxLayout;
    steineZeile->addWidget(new QLabel(tr("Bis Steine je Seite:")));
    SteineSE = new QSpinBox;
    SteineSE->setRange(db::kMinSteine, db::kMaxSteine);
    // Set before valueChanged is connected below, so the constructor does not call auftrag_; the
    // order is fetched when the window is opened or a run is started.
    SteineSE->setValue(db::kMaxSteine);
    SteineSE->setToolTip(tr("Einheiten mit mehr Steinen brauchen bis zu 3 GB Arbeitsspeicher "
                            "und Stunden; kleinere Einheiten sind schnell fertig."));
    steineZeile->addWidget(SteineSE);
    steineZeile->addStretch();

    auto* knopfZeile = new QHBoxLayout;
    StartBut = new QPushButton(tr("Starten"));
    StopBut = new QPushButton(tr("Stop"));
    auto* schliessen = new QPushButton(tr("Schließen"));
    knopfZeile->addWidget(StartBut);
    knopfZeile->addWidget(StopBut);
    knopfZeile->addStretch();
    knopfZeile->addWidget(schliessen);

    Fortschritt = new QProgressBar;
    Fortschritt->setRange(0, kBalken);
    Fortschritt->setValue(0);
    EinheitLabel = new QLabel(QStringLiteral("---"));
    ZahlLabel = new QLabel;
    TempoLabel = new QLabel(QStringLiteral("---"));
    RestLabel = new QLabel(QStringLiteral("---"));
    StatusLabel = new QLabel;
    StatusLabel->setWordWrap(true);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* zahlen = new QGridLayout;
    const auto zeile = [&](int r, const QString& titel, QLabel* wert) {
        zahlen->addWidget(new QLabel(titel), r, 0);
        zahlen->addWidget(wert, r, 1);
    };
    zeile(0, tr("Einheit:"), EinheitLabel);
    zeile(1, tr("Einheiten:"), ZahlLabel);
    zeile(2, tr("Stellungen pro Sekunde:"), TempoLabel);
    zeile(3, tr("Restzeit:"), RestLabel);
    zahlen->setColumnStretch(1, 1);

    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(ZielLabel);
    spalte->addLayout(steineZeile);
    spalte->addLayout(knopfZeile);
    spalte->addWidget(Fortschritt);
    spalte->addLayout(zahlen);
    spalte->addWidget(StatusLabel);
    spalte->addStretch();
    resize(560, 320);

    connect(StartBut, &QPushButton::clicked, this, &DatenbankBauDialog::Starten);
    connect(StopBut, &QPushButton::clicked, this, &DatenbankBauDialog::Stoppen);
    connect(SteineSE, &QSpinBox::valueChanged, this, &DatenbankBauDialog::ZielAktualisieren);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::close);
    connect(&beschaeftigung_, &Beschaeftigung::Geaendert, this, [this] { Knoepfe(); });
    Knoepfe();
}

// lauf_ goes before the QObject base, so the worker can still post its last reports to this object
// while the join waits.
DatenbankBauDialog::~DatenbankBauDialog() = default; // the run stops and its thread is joined

void DatenbankBauDialog::ZielAktualisieren() {
    if (!lauf_) ZielZeigen();
}

void DatenbankBauDialog::Oeffnen() {
    ZielAktualisieren();
    show();
    raise();
    activateWindow();
}

// Rebuilds laufend_, fertig_ and the display. What counts as finished is asked anew for this
// folder and limit and not carried over from the last run, so another folder or limit starts from
// its own count.
void DatenbankBauDialog::ZielZeigen() {
    laufend_ = auftrag_();
    const QString grenze =
        laufend_.grenze == db::kOhneGrenze ? tr("aus") : tr("%1 Halbzüge").arg(laufend_.grenze);
    // The two-argument arg() replaces both markers in one pass, so a percent sign with a digit in
    // the folder name is left as it is.
    ZielLabel->setText(tr("Die Datenbank der Zugphase für die Remisgrenze %1 wird im Ordner %2 "
                          "berechnet. Fertige Einheiten bleiben; ein neuer Start setzt fort, wo "
                          "die Berechnung angehalten wurde.")
                           .arg(grenze, QDir::toNativeSeparators(Q(laufend_.ordner))));
    laufend_.einheiten = db::AlleEinheiten(SteineSE->value());
    fertig_.assign(laufend_.einheiten.size(), false);
    for (std::size_t i = 0; i < laufend_.einheiten.size(); ++i)
        fertig_[i] = db::EinheitVorhanden(laufend_.ordner, laufend_.grenze, laufend_.einheiten[i]);
    ZahlenZeigen();
}

void DatenbankBauDialog::Knoepfe() {
    const bool laeuft = lauf_ != nullptr;
    StartBut->setEnabled(!laeuft && beschaeftigung_.Frei());
    StopBut->setEnabled(laeuft);
    SteineSE->setEnabled(!laeuft);
}

void DatenbankBauDialog::Starten() {
    if (lauf_) return;
    ZielZeigen();
    // The folder must take the units' files before hours of work go into the first one.
    std::error_code ec, ordnerFehler;
    const std::filesystem::path ordner(laufend_.ordner);
    // The error_code overloads do not throw. is_directory decides; ec only supplies the reason,
    // and ENOTDIR stands in when creating reported no error.
    std::filesystem::create_directories(ordner, ec);
    if (laufend_.ordner.empty() || !std::filesystem::is_directory(ordner, ordnerFehler)) {
        const SchreibErgebnis e{SchreibSchritt::Anlegen, ec ? ec.value() : ENOTDIR};
        StatusLabel->setText(
            tr("Der Ordner %1 kann nicht angelegt werden (%2).")
                .arg(QDir::toNativeSeparators(Q(laufend_.ordner)), Q(SchreibGrund(e))));
        return;
    }
    // An existing directory may still refuse files, so it is tried with the path of the first
    // unit. This check and the one above come before Beginnen, so their early returns have no
    // activity to give back.
    if (!OrdnerNimmtDatei(
            db::EinheitPfad(laufend_.ordner, laufend_.grenze, laufend_.einheiten[0]))) {
        StatusLabel->setText(tr("In den Ordner %1 kann nicht geschrieben werden.")
                                 .arg(QDir::toNativeSeparators(Q(laufend_.ordner))));
        return;
    }
    // Hands over Stoppen as the way to end the run from outside. Once this succeeds, Beenden has
    // to follow: in Ende after a run, or in the catch block when no thread could be started.
    if (!beschaeftigung_.Beginnen(Taetigkeit::Datenbank, [this] { Stoppen(); })) {
        StatusLabel->setText(
            tr("Während einer anderen Berechnung kann die Datenbank nicht berechnet werden."));
        return;
    }

    gebaut_ = 0;
    aktuell_ = -1;
    EinheitLabel->setText(QStringLiteral("---"));
    TempoLabel->setText(QStringLiteral("---"));
    RestLabel->setText(QStringLiteral("---"));
    StatusLabel->setText(tr("Berechnung läuft ..."));
    // The worker's reports come back to this thread as queued calls; one arriving after
    // this window is gone is dropped with it.
    DatenbankBauRueckmeldung r;
    // These lambdas run on the worker thread and touch no widget. They capture copies, because the
    // references hold no longer than the call. Calls queued from one thread arrive in order, so
    // Ende is handled after the reports sent before it.
    r.fortschritt = [this](const db::BauStand& st) {
        QMetaObject::invokeMethod(
            this, [this, st] { FortschrittZeigen(st); }, Qt::QueuedConnection);
    };
    r.einheitFertig = [this](int index, bool gebaut, const db::BauZahlen&) {
        QMetaObject::invokeMethod(
            this, [this, index, gebaut] { EinheitFertig(index, gebaut); }, Qt::QueuedConnection);
    };
    r.ende = [this](DatenbankBauEnde ende, const std::string& fehler) {
        const QString text = Q(fehler);
        QMetaObject::invokeMethod(
            this, [this, ende, text] { Ende(ende, text); }, Qt::QueuedConnection);
    };
    try {
        // The worker may report before make_unique returns, but queued calls wait for the event
        // loop, so lauf_ is set when the first one is handled. The run gets its own copy of
        // laufend_.
        lauf_ = std::make_unique<DatenbankBauLauf>(laufend_, std::move(r));
    } catch (const std::system_error& x) {
        beschaeftigung_.Beenden(Taetigkeit::Datenbank);
        StatusLabel->setText(tr("Die Berechnung kann nicht gestartet werden (%1).")
                                 .arg(QString::fromLocal8Bit(x.what())));
        return;
    }
    Knoepfe();
}

void DatenbankBauDialog::Stoppen() {
    if (!lauf_ || lauf_->StopGewuenscht()) return;
    lauf_->Stoppen();
    StopBut->setEnabled(false);
    StatusLabel->setText(tr("Wird angehalten ..."));
}

// Does not wait for the worker: Ende tidies up when its queued call arrives.
void DatenbankBauDialog::closeEvent(QCloseEvent* ev) {
    Stoppen();
    QDialog::closeEvent(ev);
}

void DatenbankBauDialog::FortschrittZeigen(const db::BauStand& st) {
    if (!lauf_) return;
    const auto& einheiten = laufend_.einheiten;
    const auto it = std::find(einheiten.begin(), einheiten.end(), st.einheit);
    if (it == einheiten.end()) return;
    const int index = int(it - einheiten.begin());
    const auto jetzt = std::chrono::steady_clock::now();
    // A unit's clock starts at its first report here, not at the moment the worker took it up.
    if (index != aktuell_) {
        aktuell_ = index;
        einheitStart_ = jetzt;
    }

    // The unit's share: from the builder's estimate of its remaining time, else from the
    // step's own count, the first pass being the first half and the layers the second.
    const double vergangen = std::chrono::duration<double>(jetzt - einheitStart_).count();
    // For 50 of 200 done this gives 0.125 in the step "vorwärts" and 0.625 in a later one;
    // checking an existing file counts as 0.
    double anteil = st.gesamt > 0 ? 0.5 * double(st.erledigt) / double(st.gesamt) : 0;
    const bool pruefen = std::strcmp(st.schritt, "prüfen") == 0;
    if (pruefen)
        anteil = 0;
    else if (std::strcmp(st.schritt, "vorwärts") != 0)
        anteil += 0.5;
    // An estimate takes the place of the count: 30 s gone and 90 s to come make 0.25. A negative
    // restSekunden is passed over, and the sum must be above 0 to divide by it.
    if (st.restSekunden >= 0 && vergangen + st.restSekunden > 0)
        anteil = vergangen / (vergangen + st.restSekunden);
    anteil = std::clamp(anteil, 0.0, 1.0);

    // Units weigh by their positions. With units of 100 and 300 positions, the first finished and
    // the second half done, the bar stands at 1000 * 250 / 400 = 625. offen leaves out the unit
    // under way, whose own remaining time is added separately below.
    double alle = 0, erledigt = 0, offen = 0;
    for (std::size_t i = 0; i < einheiten.size(); ++i) {
        const double n = double(einheiten[i].Positionen());
        alle += n;
        if (fertig_[i])
            erledigt += n;
        else if (int(i) == index)
            erledigt += anteil * n;
        else
            offen += n;
    }
    Fortschritt->setValue(alle > 0 ? int(kBalken * erledigt / alle) : 0);

    QString schritt = QString::fromUtf8(st.schritt);
    if (pruefen)
        schritt = tr("vorhandene Datei prüfen");
    else if (std::strcmp(st.schritt, "vorwärts") == 0)
        schritt = tr("erster Durchgang");
    else if (std::strcmp(st.schritt, "Schicht") == 0)
        schritt = tr("Schicht %1").arg(st.schicht);
    else if (std::strcmp(st.schritt, "schreiben") == 0)
        schritt = tr("Datei schreiben");
    else if (std::strcmp(st.schritt, "Zwischenstand") == 0)
        schritt = tr("Zwischenstand sichern");
    EinheitLabel->setText(QStringLiteral("%1 (%2)").arg(Q(st.einheit.Name()), schritt));
    const QLocale l;
    if (st.proSekunde > 0)
        TempoLabel->setText(tr("%1 Mio.").arg(l.toString(st.proSekunde / 1e6, 'f', 2)));
    // The units still open are estimated at the pace of this one: its time so far and
    // still to come for its positions.
    const double dieser = double(einheiten[std::size_t(index)].Positionen());
    // With 30 s gone, 90 s to come, 2 million positions in this unit and 6 million open, the
    // result is 90 + 6 * 120 / 2 = 450 s, shown as 0:07:30. During the check of an existing file
    // no time is shown, as its pace is not that of building.
    if (!pruefen && st.restSekunden >= 0 && vergangen + st.restSekunden > 0 && dieser > 0)
        RestLabel->setText(
            Dauer(st.restSekunden + offen * (vergangen + st.restSekunden) / dieser));
    else
        RestLabel->setText(QStringLiteral("---"));
}

void DatenbankBauDialog::EinheitFertig(int index, bool gebaut) {
    if (index < 0 || index >= int(fertig_.size())) return;
    fertig_[std::size_t(index)] = true;
    gebaut_ += gebaut;
    ZahlenZeigen();
}

void DatenbankBauDialog::ZahlenZeigen() {
    const int fertig = int(std::count(fertig_.begin(), fertig_.end(), true));
    ZahlLabel->setText(tr("%1 fertig, %2 offen").arg(fertig).arg(int(fertig_.size()) - fertig));
    // During a run the bar belongs to FortschrittZeigen, which also counts the share of the unit
    // under way; otherwise it shows finished units alone.
    if (!lauf_) {
        int64_t alle = 0, erledigt = 0;
        for (std::size_t i = 0; i < fertig_.size(); ++i) {
            alle += int64_t(laufend_.einheiten[i].Positionen());
            if (fertig_[i]) erledigt += int64_t(laufend_.einheiten[i].Positionen());
        }
        Fortschritt->setValue(alle > 0 ? int(kBalken * double(erledigt) / double(alle)) : 0);
    }
}

// The end report is the worker's last act, so the join is short. lauf_ is cleared before
// ZahlenZeigen, so that the bar falls back to whole units, and before nachBau_ and Beendet, so
// that their receivers see Laeuft() as false.
void DatenbankBauDialog::Ende(DatenbankBauEnde ende, const QString& fehler) {
    if (!lauf_) return;
    lauf_->Warten();
    lauf_.reset();
    beschaeftigung_.Beenden(Taetigkeit::Datenbank);
    ZahlenZeigen();
    RestLabel->setText(QStringLiteral("---"));
    // The unit the run stopped in, when it stopped inside one.
    const bool inEinheit = aktuell_ >= 0 && aktuell_ < int(laufend_.einheiten.size()) &&
                           !fertig_[std::size_t(aktuell_)];
    const QString einheit =
        inEinheit ? Q(laufend_.einheiten[std::size_t(aktuell_)].Name()) : QString();
    switch (ende) {
    case DatenbankBauEnde::fertig:
        EinheitLabel->setText(QStringLiteral("---"));
        // A run ends as fertig only after each unit was reported, so the difference is the number
        // found: 10 units with 4 built now leave 6.
        StatusLabel->setText(tr("Fertig: %1 Einheiten berechnet, %2 waren schon vorhanden.")
                                 .arg(gebaut_)
                                 .arg(int(laufend_.einheiten.size()) - gebaut_));
        break;
    case DatenbankBauEnde::angehalten:
        StatusLabel->setText(einheit.isEmpty()
                                 ? tr("Angehalten. Ein neuer Start setzt hier fort.")
                                 : tr("Angehalten bei Einheit %1. Ein neuer Start setzt dort "
                                      "fort.")
                                       .arg(einheit));
        break;
    case DatenbankBauEnde::fehler:
        StatusLabel->setText(tr("Die Berechnung wurde mit einem Fehler beendet: %1").arg(fehler));
        break;
    }
    Knoepfe();
    if (nachBau_) nachBau_();
    emit Beendet();
}

} // namespace orvane
