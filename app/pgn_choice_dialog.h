// The dialog that asks which game of a PGN text with several games is imported: one row
// per game with its number, White, Black, Date and Result.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QTableWidget>
#include <vector>

#include "game/pgn.h"

namespace orvane {

class PgnAuswahlDialog : public QDialog {
    Q_OBJECT
  public:
    PgnAuswahlDialog(const std::vector<PgnPartie>& partien, QWidget* parent = nullptr);

    // Index (from 0) of the chosen game; the first row is chosen when the dialog opens.
    int Auswahl() const;

    QTableWidget* Tabelle;
    QDialogButtonBox* Knoepfe;
};

} // namespace orvane
