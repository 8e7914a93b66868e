// orvane-cli uci: the engine as other programs drive it, one command per line on stdin
// and one answer per line on stdout, in the form engines for Mill use.
//
// The reader (the caller's thread) handles every line at once; a search runs on a thread
// of its own, so "stop", "isready" and "quit" are answered while it thinks. The search
// publishes an "info" line after every completed iteration and ends with "bestmove".
// A command that changes the position, the options or the table waits until a search by
// depth or time has answered, so that commands piped in one go are taken in order; during
// an endless search ("go infinite") it is refused with an "info string" (stop comes
// first). Every line that cannot be understood is answered with an "info string" and the
// reason; neither ends the session.
//
// One search (classic or strong, chosen by the option "Search") is kept for the whole
// session, so the strong search's table carries over from move to move of a game;
// "ucinewgame" clears it, and changing Search, Threads or Hash makes a new one.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/uci_position.h"
#include "core/reporter.h"
#include "core/visible_text.h"
#include "game/game_setup.h"
#include "match/search_side.h"

namespace orvane::cli {

class UciSitzung {
  public:
    UciSitzung(std::ostream& aus, Reporter& reporter);
    // Stops a running search and waits for it.
    ~UciSitzung();
    UciSitzung(const UciSitzung&) = delete;
    UciSitzung& operator=(const UciSitzung&) = delete;

    // Handles one line; false after "quit".
    bool Zeile(const std::string& zeile);
    // The end of the input: a search by depth or time runs to its end and answers, an
    // endless one is stopped and answers.
    void Eingabeende();
    // An "info string" line from the reader (a line it could not take).
    void Hinweis(const std::string& text) { Info(text); }

  private:
    class Anzeige;

    void Uci();
    void SetzeOption(const std::vector<std::string>& w);
    void NeuesSpiel();
    void Position(const std::vector<std::string>& w);
    void Go(const std::vector<std::string>& w);
    // Answers a go that cannot be taken: the reason and "bestmove (none)".
    void GoAblehnen(const std::string& grund);
    void Stop();
    void SucheLauf(SuchGrenzen a);
    std::string BesterZug();
    void InfoZeile();
    void SucheAbwarten();
    bool SucheNeuBauen(const SuchSeitenWahl& wahl);

    void Schreibe(const std::string& zeile);
    // Words from the input are quoted in such lines: control characters are escaped.
    void Info(const std::string& text) { Schreibe("info string " + SichtbarerText(text)); }

    std::ostream& aus_;
    std::mutex ausMutex_;
    std::unique_ptr<Anzeige> anzeige_; // made before the engine that shows on it
    Partie partie_;
    SuchSeitenWahl wahl_;
    std::unique_ptr<SuchSeite> suche_;
    int remisEintrag_ = 1;         // item of the draw option: 0 off, 1 40, 2 60, 3 100 half-moves
    bool schlagenEinzeln_ = false; // RemovalAsOwnMove

    // The position: the complete moves and a mill move waiting for its removal.
    UciStellung stellung_;
    // The removal of the last answer when it was given as a move of its own: the position
    // it belongs to and the stone, for the next "go" after the mill move alone.
    std::optional<UciStellung> merkStellung_;
    ZugAngabe merkZug_{};

    // The search thread and its requests.
    std::thread sucher_;
    std::atomic<bool> sucht_{false};
    std::atomic<bool> stop_{false};
    bool endlos_ = false;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    std::chrono::steady_clock::time_point start_{};
    int letzteTiefe_ = 0;
};

} // namespace orvane::cli
