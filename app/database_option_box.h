// The group "Datenbank" of the page "Optionen", beside the choice of search: whether the
// strong search and the valuation table use the database of the moving phase, the folder
// its units are read from (typed in or chosen), how many units of the current draw limit
// are there, and "Datenbank berechnen..." that opens the building dialog.
//
// The group only holds the choice; the window reads it with the other options
// (OptionsPage::FuelleSpielOptionen) and follows Geaendert.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

namespace orvane {

class DatenbankGruppe : public QGroupBox {
    Q_OBJECT
  public:
    explicit DatenbankGruppe(QWidget* parent = nullptr);

    QCheckBox* VerwendenCB;    // "Datenbank verwenden", off by default
    QLineEdit* OrdnerEdit;     // the folder of the units
    QPushButton* OrdnerBut;    // "Ordner wählen..."
    QLabel* StandLabel;        // "n von 28 Einheiten vorhanden (Remisgrenze 40)"
    QPushButton* BerechnenBut; // "Datenbank berechnen..."

    // The folder as shown; the data folder's "datenbank" until the person changes it.
    QString Ordner() const;
    // Shows another folder (an empty text brings the default back) and tells Geaendert
    // when it differs.
    void OrdnerSetzen(const QString& ordner);
    // Counts the units of `grenze` in the folder (those with a sound header).
    void StandZeigen(int32_t grenze);

    static QString StandardOrdner();

  signals:
    // The check box or the folder changed.
    void Geaendert();

  private:
    void OrdnerWaehlen();
    QString ordner_;
};

} // namespace orvane
