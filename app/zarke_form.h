// The main window: a tab control with the program's pages, the pop-up menu for
// saving and loading games, the expert-code check and the shut-down sequence.
//
// The window owns the engine and the game; the pages only show their state and
// forward the user's actions to them.
#pragma once

#include <QMenu>
#include <QTabWidget>
#include <QWidget>
#include <memory>

#include "app/expert_code.h"
#include "app/splash_form.h"

namespace orvane {

class Engine;
class Reporter;

class ZarkeForm : public QWidget {
    Q_OBJECT
public:
    explicit ZarkeForm(QWidget* parent = nullptr);
    ~ZarkeForm() override;

    // Initial client size, reduced to the available screen and centred on it.
    void PlatziereAufBildschirm();

    QTabWidget* PageControl;
    QWidget* TabOben;        // "Zarke Brett", the play page
    QWidget* TabZuege;       // "Zugbewertung"
    QWidget* BibSheet;       // "Eröffnungen"
    QWidget* SetTabSheet;    // "Stellung"
    QWidget* BalanceSheet;   // "Balance"
    QWidget* TabEinstellung; // "Optionen"
    QWidget* AblgSheet;      // "Ablage", never shown
    QWidget* StepListeSheet; // "StepListe", shown in expert mode only
    QMenu* PopupMenu;
    QAction* SpeichernAction;
    QAction* LadenAction;
    IniForm* Splash;

    Engine& engine() { return *engine_; }
    bool ExpertenModus() const { return expertCode_.Freigeschaltet(); }
    // Index of a page in the tab control.
    int SeitenIndex(QWidget* seite) const { return PageControl->indexOf(seite); }

signals:
    void ExpertenModusFreigeschaltet();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void ExpertenControlsZeigen();
    void PopupAnhaengen(QWidget* w);

    std::unique_ptr<Reporter> reporter_;
    std::unique_ptr<Engine> engine_;
    ExpertCode expertCode_;
    bool schliessenAngefordert_ = false;
};

} // namespace orvane
