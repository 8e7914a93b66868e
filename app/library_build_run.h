// "Erstellen = Stellungen kalkulieren" in the window: the button's handler around the
// headless building run (game/library_build.h), and the window's side of its port.
//
// The run executes inside the click handler on the window thread; the searches' pump
// keeps the window alive, so BibTimer's ticks, "Stop" and repaints reach the program
// while it runs. The run is the window's activity Erstellung (app/window_activity.h):
// meanwhile the play page, "Zieh", "Check" and the library buttons that would replace or
// reindex the library are disabled; the window closes only once the run has returned.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/program_files.h"
#include "game/library_build.h"

namespace orvane {

class ZarkeForm;

class FensterBibErstellung final : public QObject, public BibErstellungPort {
    Q_OBJECT
  public:
    // dateien names the folder of Autosave.bib (the window's, read when a run starts).
    FensterBibErstellung(ZarkeForm& form, const ProgrammDateien& dateien);
    ~FensterBibErstellung() override;

    // The button's handler: the whole run, back to idle afterwards (also after an error,
    // which is shown in an error box).
    void BibErstellenClick();
    // "Stop": the running search ends, the run after it; nothing of that position is
    // stored. Outside a run it only stops a running search.
    void Stoppen();
    bool Laeuft() const { return lauf_ != nullptr; }
    // The run in progress, null outside a run.
    BibErstellung* Lauf() { return lauf_.get(); }

    // --- BibErstellungPort ------------------------------------------------------------
    void BrettSperren(bool gesperrt) override;
    void StellungBeginnt(const BibStellungsAnzeige& a) override;
    void Fortschritt(const BibFortschritt& f) override;
    void Status(const std::string& text) override;
    void Piep() override;
    void AktualisiereBibGrid() override;

  private:
    void POnBibTimer();

    ZarkeForm& form_;
    const ProgrammDateien& dateien_;
    std::unique_ptr<BibErstellung> lauf_;
};

} // namespace orvane
