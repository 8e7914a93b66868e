/*
 * Builds the database options and keeps their folder in one normalised form. Typed text and the
 * folder dialog both end in OrdnerSetzen, which emits Geaendert only for a real change; the check
 * box emits the same signal. The count in StandLabel stays outside these paths: it is filled only
 * when StandZeigen is called with a draw limit.
 */
#include "app/database_option_box.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>

#include "db/builder.h"
#include "db/units.h"
#include "db/value.h"

namespace orvane {

// Cleaned like the paths in OrdnerSetzen, so that its plain text comparison with ordner_ works for
// the default folder too.
QString DatenbankGruppe::StandardOrdner() {
    return QDir::cleanPath(QString::fromStdString(db::StandardOrdner()));
}

DatenbankGruppe::DatenbankGruppe(QWidget* parent)
    : QGroupBox(tr("Datenbank"), parent), ordner_(StandardOrdner()) {
    setObjectName(QStringLiteral("DatenbankGruppe"));
    VerwendenCB = new QCheckBox(tr("Datenbank verwenden"), this);
    VerwendenCB->setObjectName(QStringLiteral("DatenbankCB"));
    VerwendenCB->setToolTip(tr("Die starke Suche spielt nach dem Setzen mit der Datenbank, "
                               "die Zugbewertung zeigt ihre Werte."));
    OrdnerEdit = new QLineEdit(QDir::toNativeSeparators(ordner_), this);
    OrdnerEdit->setObjectName(QStringLiteral("DatenbankOrdner"));
    OrdnerEdit->setMinimumWidth(OrdnerEdit->fontMetrics().averageCharWidth() * 36);
    OrdnerBut = new QPushButton(tr("Ordner wählen..."), this);
    StandLabel = new QLabel(this);
    StandLabel->setObjectName(QStringLiteral("DatenbankStand"));
    BerechnenBut = new QPushButton(tr("Datenbank berechnen..."), this);
    BerechnenBut->setObjectName(QStringLiteral("DatenbankBerechnen"));

    auto* l = new QGridLayout(this);
    l->addWidget(VerwendenCB, 0, 0, 1, 2);
    l->addWidget(new QLabel(tr("Ordner:"), this), 1, 0);
    l->addWidget(OrdnerEdit, 1, 1);
    l->addWidget(OrdnerBut, 1, 2);
    l->addWidget(StandLabel, 2, 0, 1, 3);
    l->addWidget(BerechnenBut, 3, 0, 1, 2, Qt::AlignLeft);
    l->setColumnStretch(1, 1);

    connect(VerwendenCB, &QCheckBox::toggled, this, &DatenbankGruppe::Geaendert);
    // Return emits editingFinished even for unchanged text; OrdnerSetzen then finds the same
    // folder and stays silent.
    connect(OrdnerEdit, &QLineEdit::editingFinished, this,
            [this] { OrdnerSetzen(OrdnerEdit->text()); });
    connect(OrdnerBut, &QPushButton::clicked, this, &DatenbankGruppe::OrdnerWaehlen);
}

QString DatenbankGruppe::Ordner() const {
    return ordner_;
}

void DatenbankGruppe::OrdnerSetzen(const QString& ordner) {
    const QString t = ordner.trimmed();
    // A typed " /data/db/ " becomes "/data/db"; blanks alone count as empty and bring the default
    // back.
    const QString neu =
        t.isEmpty() ? StandardOrdner() : QDir::cleanPath(QDir::fromNativeSeparators(t));
    // Written back before the comparison, so an emptied or untidy field shows the folder in use
    // even when nothing changed.
    OrdnerEdit->setText(QDir::toNativeSeparators(neu));
    if (neu == ordner_) return;
    ordner_ = neu;
    emit Geaendert();
}

void DatenbankGruppe::OrdnerWaehlen() {
    const QString gewaehlt =
        QFileDialog::getExistingDirectory(this, tr("Ordner der Datenbank"), ordner_);
    // A cancelled dialog returns an empty text, which OrdnerSetzen would take as a wish for the
    // default folder.
    if (!gewaehlt.isEmpty()) OrdnerSetzen(gewaehlt);
}

void DatenbankGruppe::StandZeigen(int32_t grenze) {
    const std::string ordner = ordner_.toStdString();
    const std::vector<db::Einheit> alle = db::AlleEinheiten();
    int da = 0;
    for (const db::Einheit& e : alle)
        da += db::EinheitVorhanden(ordner, grenze, e);
    const QString limit = grenze == db::kOhneGrenze ? tr("aus") : tr("%1 Halbzüge").arg(grenze);
    StandLabel->setText(
        tr("%1 von %2 Einheiten vorhanden (Remisgrenze: %3)").arg(da).arg(alle.size()).arg(limit));
}

} // namespace orvane
