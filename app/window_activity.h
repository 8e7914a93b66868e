// The one long action the window is busy with: a game search, the benchmark, a library
// building run, a library check, the analysis of a game or the building of the database.
//
// Every long action runs on the window thread and lets window events run while it works
// (the database is built on a worker thread, the window staying free), so without a common
// answer to "is something running?" a button pressed meanwhile would start a second long
// action inside the first (a check inside a building run, a benchmark inside a check). Every button that starts one asks here first, and every control that
// depends on it follows the signal Geaendert.
//
// Entering and leaving:
//   TaetigkeitsWache wache(form.beschaeftigung(), Taetigkeit::Analyse, [this] { Stop(); });
//   if (!wache) return;  // something else runs; the button does nothing
//   ... the long action, letting events run ...
// The guard leaves the state on every path. Beginnen/Beenden are the same without a guard,
// for an action whose start and end lie in different handlers. The stop function is what
// closing the window calls (Stoppen) to end the action early; the window closes once the
// action has left the state.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

namespace orvane {

enum class Taetigkeit : uint8_t {
    Keine,      // the window is idle
    Suche,      // game control's search for the computer's move
    Benchmark,  // "Zarke Score"
    Erstellung, // "Erstellen = Stellungen kalkulieren"
    Check,      // "Check" of the library page
    Analyse,    // the computer valuates every position of the game
    Datenbank,  // "Datenbank berechnen...": the database is built on a worker thread
};

class Beschaeftigung : public QObject {
    Q_OBJECT
  public:
    // motorLaeuft tells whether the engine is searching. The engine also searches for a
    // moment outside every activity (the play board lists a position's legal moves with a
    // short search that lets events run); no activity begins then.
    explicit Beschaeftigung(std::function<bool()> motorLaeuft = {});

    Taetigkeit Aktuell() const { return aktuell_; }
    bool Frei() const { return aktuell_ == Taetigkeit::Keine; }

    // Enters t when the window is idle and answers true; otherwise answers false and
    // changes nothing. stoppen, if given, ends the action early (see Stoppen). A game
    // search is entered after game control has started the engine, so for Suche the
    // engine's state is not asked.
    bool Beginnen(Taetigkeit t, std::function<void()> stoppen = {});
    // Leaves t; nothing happens when t is not the current activity.
    void Beenden(Taetigkeit t);
    // Asks the current activity to end early (closing the window). It ends at its own
    // pace and leaves the state itself.
    void Stoppen();

  signals:
    void Geaendert(Taetigkeit jetzt);

  private:
    std::function<bool()> motorLaeuft_;
    std::function<void()> stoppen_;
    Taetigkeit aktuell_ = Taetigkeit::Keine;
};

// Enters an activity for the guard's lifetime, if the window is idle.
class TaetigkeitsWache {
  public:
    TaetigkeitsWache(Beschaeftigung& b, Taetigkeit t, std::function<void()> stoppen = {})
        : b_(b), t_(t), erhalten_(b.Beginnen(t, std::move(stoppen))) {}
    ~TaetigkeitsWache() {
        if (erhalten_) b_.Beenden(t_);
    }
    TaetigkeitsWache(const TaetigkeitsWache&) = delete;
    TaetigkeitsWache& operator=(const TaetigkeitsWache&) = delete;

    // Whether the activity was entered.
    explicit operator bool() const { return erhalten_; }

  private:
    Beschaeftigung& b_;
    Taetigkeit t_;
    bool erhalten_;
};

} // namespace orvane
