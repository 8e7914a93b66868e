// "Datenbank berechnen...": the window that builds the database of the moving phase for
// the current draw limit into the folder of the page "Optionen".
//
// "Starten" runs the builder on a worker thread (app/database_build_run.h); its progress
// reaches this window through queued calls, so the window thread never waits for it. The
// window shows a progress bar over all units, the unit under way, units done and open,
// positions per second and the remaining time. The run is the window's activity
// Datenbank (app/window_activity.h): "Stop", closing this window or closing the main
// window end it at the builder's next check; the next start goes on where it stopped.
#pragma once

#include <QDialog>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/database_build_run.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace orvane {

class Beschaeftigung;

class DatenbankBauDialog : public QDialog {
    Q_OBJECT
  public:
    // auftrag answers the folder, draw limit and threads of the moment (its units are
    // chosen here); nachBau runs on the window thread after every run.
    DatenbankBauDialog(QWidget* parent, Beschaeftigung& beschaeftigung,
                       std::function<DatenbankBauAuftrag()> auftrag, std::function<void()> nachBau);
    ~DatenbankBauDialog() override;

    QLabel* ZielLabel;     // folder and draw limit
    QSpinBox* SteineSE;    // "Bis Steine je Seite:" 3..9
    QPushButton* StartBut; // "Starten"
    QPushButton* StopBut;  // "Stop"
    QProgressBar* Fortschritt;
    QLabel* EinheitLabel; // the unit under way and its step
    QLabel* ZahlLabel;    // "n fertig, m offen"
    QLabel* TempoLabel;   // positions per second
    QLabel* RestLabel;    // remaining time
    QLabel* StatusLabel;  // how the last run ended, or why it did not start

    // Shows the window with the folder and limit of the moment.
    void Oeffnen();
    // Follows another folder, draw limit or number of stones while no run is under way.
    void ZielAktualisieren();
    void Starten();
    void Stoppen();
    bool Laeuft() const { return lauf_ != nullptr; }

  signals:
    // A run ended (finished, stopped or failed) and the activity was left.
    void Beendet();

  protected:
    void closeEvent(QCloseEvent* ev) override;

  private:
    void ZielZeigen();
    void Knoepfe();
    void FortschrittZeigen(const db::BauStand& st);
    void EinheitFertig(int index, bool gebaut);
    void Ende(DatenbankBauEnde ende, const QString& fehler);
    void ZahlenZeigen();

    Beschaeftigung& beschaeftigung_;
    std::function<DatenbankBauAuftrag()> auftrag_;
    std::function<void()> nachBau_;
    std::unique_ptr<DatenbankBauLauf> lauf_;
    DatenbankBauAuftrag laufend_; // the order of the running or last run
    std::vector<bool> fertig_;    // per unit of the order
    int gebaut_ = 0;              // units the last run built
    int aktuell_ = -1;            // index of the unit under way
    std::chrono::steady_clock::time_point einheitStart_;
};

} // namespace orvane
