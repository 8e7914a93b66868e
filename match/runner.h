// A match's games played on one or more places at once and handed back in the order of
// their numbers, games of the journal first as stored. Each place is a thread with its own
// engine and searches (match/game.h); the games come from one schedule (match/schedule.h),
// so a match plays the same games on any number of places.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/reporter.h"
#include "match/game.h"
#include "match/journal.h"
#include "match/schedule.h"

namespace orvane {

class Ergebnisse;
class GeteilterReporter;

class MatchLauf {
  public:
    // The match of `spiele` games with settings `m` on up to `plaetze` places; games in
    // the journal `protokoll` (begun, or null) count as played. The engines' messages
    // go to `reporter`, one at a time. Nothing is played before the first game is asked
    // for.
    MatchLauf(const MatchEinstellungen& m, Reporter& reporter, uint32_t startwert,
              std::vector<std::string> eroeffnungen, int spiele, int plaetze,
              MatchProtokoll* protokoll);
    ~MatchLauf();
    MatchLauf(const MatchLauf&) = delete;
    MatchLauf& operator=(const MatchLauf&) = delete;

    // The games of the match that the journal holds.
    int Gespeichert() const { return spiele_ - offen_; }
    // Game g (from 0): as stored, or once a place has played it; the places start when
    // the first game that is not in the journal is due, and only as many as there are
    // such games. Nothing when a place failed (Beenden then throws its error).
    std::optional<MatchPartie> Partie(int g);
    // Stops the places and waits for them; then throws the first error of a place.
    void Beenden();
    // Messages of the engines of every place, one line at a time.
    Reporter& Meldungen();

  private:
    void Starten();
    void Anhalten();

    const MatchEinstellungen& m_;
    std::unique_ptr<GeteilterReporter> reporter_;
    MatchProtokoll* protokoll_;
    const std::map<int, MatchPartie> keine_;
    const std::map<int, MatchPartie>& gespeichert_;
    int spiele_;
    int plaetze_;
    int offen_;
    std::unique_ptr<Spielplan> plan_;
    std::unique_ptr<Ergebnisse> ergebnisse_;
    std::vector<std::unique_ptr<Platz>> platz_;
    std::atomic<bool> stopp_{false};
    std::vector<std::thread> laeufe_;
    bool gestartet_ = false;
};

} // namespace orvane
