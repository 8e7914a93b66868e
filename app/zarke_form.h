// The main window: a tab control with the program's pages, the pop-up menu for
// saving and loading games, the start-up and shut-down sequences and the expert-code
// check.
//
// The window owns the engine, the game and the three board views; the pages only show
// their state and forward the user's actions to them.
#pragma once

#include <QMenu>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/balance_page.h"
#include "app/expert_code.h"
#include "app/my_timer.h"
#include "app/options_page.h"
#include "app/play_page.h"
#include "app/program_files.h"
#include "app/splash_form.h"
#include "app/window_activity.h"
#include "board/board_class.h"
#include "board/qt/board_painter.h"
#include "board/qt/stone_images.h"
#include "game/pgn.h"

namespace orvane {

class Bibliothek;
class LibraryPage;
class PositionPage;
class BibliothekAdapter;
class FensterBibErstellung;
class Engine;
class Reporter;
class Spiel;
class FensterPort;
class FensterAnzeige;
class ValuationPage;
class StepListePage;
struct ParalleleSuchMaschine;
class StarkeSuche;
class SuchVerfahren;
class ZarkeScore;
class PartieAnalyseDialog;
class DatenbankBauDialog;
namespace db {
class DatenbankWissen;
}

class ZarkeForm : public QWidget {
    Q_OBJECT
  public:
    explicit ZarkeForm(QWidget* parent = nullptr);
    ~ZarkeForm() override;

    // Initial client size, reduced to the available screen and centred on it.
    void PlatziereAufBildschirm();

    // Command-line arguments after the program name; the first is opened at start when
    // it names a game file.
    QStringList Startargumente;
    // Where the program's files live for this run (app/program_files.h): the program's
    // own folder, or the user's data folder when the program is installed. The pages and
    // game control read it from here; DateienSetzen replaces it (tests point it at a
    // folder of their own).
    const ProgrammDateien& Dateien() const { return dateien_; }
    void DateienSetzen(const ProgrammDateien& dateien);
    // Number of processors the thread option is set up for (the machine's by default).
    int Prozessoren;
    // DenkTimer, ScoreTimer and BibTimer, disabled until their owners start them.
    ProgrammTimer Timer;

    QTabWidget* PageControl;
    PlayPage* Spielseite;           // "Zarke Brett"
    QWidget* TabOben;               // the same page as a tab
    QWidget* TabZuege;              // "Zugbewertung"
    ValuationPage* Bewertungsseite; // the same page
    QWidget* BibSheet;              // "Eröffnungen"
    LibraryPage* Bibliotheksseite;  // the same page
    PositionPage* Stellungsseite;   // "Stellung", the position editor
    QWidget* SetTabSheet;           // the same page as a tab
    // Paint boxes of the position editor's board and of the library board.
    QWidget* SetPanel;
    BrettBox* SetPB;
    QWidget* BibPanel;
    BrettBox* BibPB;
    BalancePage* Balanceseite;
    QWidget* BalanceSheet; // "Balance"
    OptionsPage* Optionsseite;
    QWidget* TabEinstellung; // "Optionen"
    QWidget* AblgSheet;      // "Ablage", never shown
    QWidget* StepListeSheet; // "StepListe", shown in expert mode only
    // The same page with its buttons and memo.
    StepListePage* Schrittliste;
    QMenu* PopupMenu;
    QAction* SpeichernAction;
    QAction* LadenAction;
    // "Partie exportieren...", "Partie importieren...", and the game as PGN text through
    // the clipboard: "Partie kopieren (PGN)" and "Partie einfügen (PGN)" (also Ctrl+C and
    // Ctrl+V on the move list).
    QAction* ExportierenAction;
    QAction* ImportierenAction;
    QAction* KopierenAction;
    QAction* EinfuegenAction;
    // "Partie analysieren" of the pop-up menu and the window it opens.
    QAction* AnalyseAction = nullptr;
    PartieAnalyseDialog* Analyse = nullptr;
    // "Datenbank berechnen..." of the page "Optionen" opens it.
    DatenbankBauDialog* DatenbankDialog = nullptr;
    IniForm* Splash;
    ZarkeScore* Score; // "Zarke Score" of the options page

    // The three board views of the run.
    std::unique_ptr<TBrettClass> SpielBrett, StellungsBrett, BibBrett;
    SteinBilder Steine;

    // "Speichern beim Schließen" of the library page: a changed library is saved on
    // closing only while it is checked.
    QCheckBox* SpeichernBeimSchliessen = nullptr;

    Engine& engine() { return *engine_; }
    // The long action the window is busy with; every button that starts one asks here.
    Beschaeftigung& beschaeftigung() { return *beschaeftigung_; }
    Bibliothek& bibliothek() { return *bibliothek_; }
    Spiel& spiel() { return *spiel_; }
    FensterPort& port() { return *port_; }
    FensterAnzeige& anzeige() { return *anzeige_; }
    // "Erstellen = Stellungen kalkulieren" and "Stop" of the library page.
    FensterBibErstellung& bibErstellung() { return *bibErstellung_; }
    // The workers and the coordinator, from the first show until the window closes; null
    // before, after, and on a machine with fewer than two processors.
    ParalleleSuchMaschine* Parallel() { return parallel_.get(); }
    // The strong search, from the first time "Suchverfahren: stark" is chosen until the
    // window closes.
    StarkeSuche* Stark() { return stark_.get(); }
    // The database of the moving phase while "Datenbank verwenden" is checked, for the
    // folder and draw limit of the page "Optionen" (app/zarke_database.cpp): the strong
    // search plays with it, the valuation table shows its values. Null while unchecked.
    const db::DatenbankWissen* DbWissen() const { return wissen_.get(); }
    // The classic search the thread option selects (the coordinator while "Nutzung
    // mehrerer CPUs/Threads" is selected and workers exist, else the step search): the
    // benchmark and the library building use it, whatever game control plays with.
    SuchVerfahren& KlassischeSuche();
    bool ExpertenModus() const { return expertCode_.Freigeschaltet(); }
    int SeitenIndex(QWidget* seite) const { return PageControl->indexOf(seite); }
    // Drawing options of the boards from the options page.
    ZeichenOptionen Zeichenoptionen() const;

    // File dialogs of "Spiel speichern..." / "Spiel laden..." and the pop-up menu.
    void SpielSpeichernDialog();
    void SpielLadenDialog();
    // Saves the game file; for an imported game it then names what the file cannot hold
    // (tags, comments, a declared result).
    bool SpielSpeichernNach(const QString& datei);
    // The PGN counterparts (app/pgn_actions.cpp). The dialogs ask for the file and hand it
    // to PartieExportieren / PartieImportieren; an import of a text with several games
    // asks which one (PgnAuswahlDialog). Errors are shown as messages.
    void PartieExportierenDialog();
    void PartieImportierenDialog();
    bool PartieExportieren(const QString& datei);
    bool PartieImportieren(const QString& datei);
    void PartieKopieren();
    bool PartieEinfuegen();
    // The game as PGN text, with the analysis shown for it (PartieAnalyseDialog).
    std::string PgnText() const;

  signals:
    void ExpertenModusFreigeschaltet();
    void StellungAnzeigenAngefordert();

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

  private:
    void FormShow();
    void ExpertenControlsZeigen();
    void PopupAnhaengen(QWidget* w);
    void PgnAktionenEinrichten();
    // Imports one game of `partien`, asking which when there are several.
    bool PgnPartieWaehlenUndLaden(const std::vector<PgnPartie>& partien);
    void OptionenUebernehmen();
    void BrettGroesse(QSize groesse);
    void VerbindeSpielseite();
    void ParallelEinrichten();
    void ParallelBeenden();
    void StarkEinrichten();
    void StarkBeenden();
    void StarkThreadsSetzen();
    // Hands game control the search the options choose (app/search_choice.cpp).
    void SucheWaehlen();
    void TaetigkeitZeigen(Taetigkeit t);
    void BibliothekLaden();
    void BibliothekSpeichern();
    void AnalyseEinrichten();
    void DatenbankEinrichten();
    // Follows "Datenbank verwenden", the folder and the draw limit (between searches).
    void DatenbankUebernehmen();
    // After a build: units that were missing are looked for again.
    void DatenbankNeuLaden();

    ProgrammDateien dateien_;
    // Bibliothek2.bib was there at start but could not be read: it is never overwritten
    // by the closing save, only by an explicit restore or save of the person.
    bool bibDateiUnlesbar_ = false;
    std::unique_ptr<Reporter> reporter_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Beschaeftigung> beschaeftigung_;
    std::unique_ptr<Bibliothek> bibliothek_;
    std::unique_ptr<BibliothekAdapter> bibAdapter_;
    std::unique_ptr<FensterPort> port_;
    std::unique_ptr<Spiel> spiel_;
    std::unique_ptr<FensterAnzeige> anzeige_;
    std::unique_ptr<ParalleleSuchMaschine> parallel_;
    std::unique_ptr<FensterBibErstellung> bibErstellung_;
    // The database's messages, shown once no search runs, and the database; both outlive
    // the strong search that reads them.
    std::unique_ptr<Reporter> dbMeldungen_;
    std::unique_ptr<db::DatenbankWissen> wissen_;
    std::unique_ptr<StarkeSuche> stark_;
    ExpertCode expertCode_;
    bool gezeigt_ = false;
    bool schliessenAngefordert_ = false;
};

} // namespace orvane
