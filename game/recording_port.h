// A window port that records what game control shows and asks, answers questions from
// a script, and models the move list's scrolling with a fixed number of visible rows.
// Used by the tests and by orvane-cli.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/port.h"

namespace orvane {

class AufzeichnenderPort : public SpielPort {
  public:
    void Info(std::string_view text) override { meldungen.emplace_back(text); }
    bool Frage(std::string_view text) override {
        fragen.emplace_back(text);
        if (antworten.empty()) return standardAntwort;
        bool a = antworten.front();
        antworten.pop_front();
        return a;
    }
    void Piep() override { ++pieptoene; }
    void SpielSeiteZeigen(const SpielSeite& s) override {
        seite = s;
        ++aktualisierungen;
    }
    void ZugListeZeilen(int anzahl) override { zeilen = anzahl; }
    int ZugListeSichtbareZeilen() const override { return sichtbareZeilen; }
    int ZugListeObersteZeile() const override { return obersteZeile; }
    void ZugListeObersteZeileSetzen(int zeile) override { obersteZeile = zeile; }
    void SpielSeiteAktivieren() override { ++aktivierungen; }
    void BibliothekKnoepfe(bool aktiv) override { bibKnoepfeAktiv = aktiv; }
    void StellungAnzeigen() override { ++stellungAnzeigen; }

    // What was shown and asked.
    std::vector<std::string> meldungen;
    std::vector<std::string> fragen;
    int pieptoene = 0;
    SpielSeite seite;
    int aktualisierungen = 0;
    int zeilen = 2;
    int obersteZeile = 0;
    int aktivierungen = 0;
    bool bibKnoepfeAktiv = true;
    int stellungAnzeigen = 0;

    // Answers to the next questions in order; then standardAntwort.
    std::deque<bool> antworten;
    bool standardAntwort = true;
    int sichtbareZeilen = 8;
};

} // namespace orvane
