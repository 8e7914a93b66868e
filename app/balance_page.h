// The page "Balance": the evaluation weights as editable numbers and the switches of
// the evaluation terms.
//
// Edits of a weight take effect only with "Punktwerte übernehmen" (SetzeWerte), which
// parses every field in the program's number format (German: decimal comma); a field
// that holds no number keeps its weight and shows it again. The check boxes act at
// once. Numbers are written without thousands separators.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace orvane {

struct Gewichte;

class BalancePage : public QWidget {
    Q_OBJECT
  public:
    BalancePage(Gewichte& gewichte, QWidget* parent = nullptr);

    QLineEdit *EDCPosition, *EDCMobil, *EDCVirtOff1, *EDCVirtOff2, *EDCVirtOff3, *EDCRealOff1,
        *EDCRealOff2, *EDCRealOff3, *EDCZarkeZwk, *EDCZarkeUnbw, *EDCZarkeBew, *EDPunktWert,
        *EDPunktVirt, *EDWinVirt, *EDZugFaktor;
    QCheckBox *CBPosition, *CBMobil, *CBMuster, *CBVirtZarke2, *CBVirtGewinn2, *NaherVorteilCB;
    QPushButton* UebernehmenBut; // "Punktwerte übernehmen"
    QPushButton* StandardBut;    // "zurücksetzen"

    // Writes the current weights into the fields and disables "Punktwerte übernehmen".
    void ZeigeGewichte();
    void SetzeWerte();
    void SetzeStandard();

  private:
    struct Feld {
        QLineEdit* edit;
        double* gewicht;
    };
    // The weight fields in the order SetzeWerte reads them; the factor comes last.
    std::array<Feld, 14> felder_;
    Gewichte& g_;
};

} // namespace orvane
