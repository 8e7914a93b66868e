/*
 * Lets the user pick one game from a list of several. The constructor fills one table row per game
 * in the order of the vector, and Auswahl turns the selected row back into an index into that
 * vector. It is meant to be read after the dialog was accepted, by button or double click.
 */
#include "app/pgn_choice_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

PgnAuswahlDialog::PgnAuswahlDialog(const std::vector<PgnPartie>& partien, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Partie wählen"));
    auto* text = new QLabel(
        tr("Der Text enthält %1 Partien. Welche soll importiert werden?").arg(partien.size()),
        this);
    Tabelle = new QTableWidget(int(partien.size()), 5, this);
    Tabelle->setObjectName(QStringLiteral("PgnPartien"));
    Tabelle->setHorizontalHeaderLabels(
        {tr("Nr."), tr("Weiß"), tr("Schwarz"), tr("Datum"), tr("Ergebnis")});
    Tabelle->verticalHeader()->hide();
    Tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int zeile = 0; zeile < int(partien.size()); ++zeile) {
        const PgnPartie& p = partien[std::size_t(zeile)];
        // A missing tag falls back to the given text; a tag that is present but empty is shown
        // empty.
        auto tag = [&](const char* name, const std::string& standard) {
            const std::string* w = p.Tag(name);
            return QString::fromStdString(w ? *w : standard);
        };
        // The result column tries the Result tag, then Ende, then "*". The first column shows the
        // game's own Nummer, which Auswahl does not use.
        const QString werte[] = {QString::number(p.Nummer), tag("White", "?"), tag("Black", "?"),
                                 tag("Date", "?"), tag("Result", p.Ende.empty() ? "*" : p.Ende)};
        // setItem hands each new item over to the table, which deletes it.
        for (int spalte = 0; spalte < 5; ++spalte)
            Tabelle->setItem(zeile, spalte, new QTableWidgetItem(werte[spalte]));
    }
    Tabelle->resizeColumnsToContents();
    Tabelle->horizontalHeader()->setStretchLastSection(true);
    // Preselects the first game, so the import button has a choice from the start.
    Tabelle->selectRow(0);

    Knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Knoepfe->button(QDialogButtonBox::Ok)->setText(tr("Importieren"));
    Knoepfe->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Tabelle, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto* l = new QVBoxLayout(this);
    l->addWidget(text);
    l->addWidget(Tabelle);
    l->addWidget(Knoepfe);
    resize(560, 360);
}

// The answer counts from 0. A selected row yields several items, all with the same row, so the
// first is enough; with nothing selected the first game is taken.
int PgnAuswahlDialog::Auswahl() const {
    const QList<QTableWidgetItem*> gewaehlt = Tabelle->selectedItems();
    return gewaehlt.isEmpty() ? 0 : gewaehlt.first()->row();
}

} // namespace orvane
