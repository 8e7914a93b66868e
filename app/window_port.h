// The window's side of game control: shows what game control computed, asks the
// user, and tells the move list how it scrolls.
#pragma once

#include <functional>

#include "game/port.h"

namespace orvane {

class ZarkeForm;

class FensterPort final : public SpielPort {
  public:
    explicit FensterPort(ZarkeForm& form) : form_(form) {}

    void Info(std::string_view text) override;
    void Fehler(std::string_view text) override;
    bool Frage(std::string_view text) override;
    void Piep() override;
    void SpielSeiteZeigen(const SpielSeite& seite) override;
    void ZugListeZeilen(int anzahl) override;
    int ZugListeSichtbareZeilen() const override;
    int ZugListeObersteZeile() const override;
    void ZugListeObersteZeileSetzen(int zeile) override;
    void SpielSeiteAktivieren() override;
    void BibliothekKnoepfe(bool aktiv) override;
    void StellungAnzeigen() override;

    // While set, information and error boxes are not shown (a game file named on the command line
    // that cannot be read is ignored without a message).
    bool Stumm = false;
    // Called after every applied refresh of the play page (the analysis window follows it).
    std::function<void()> NachSpielSeite;

  private:
    ZarkeForm& form_;
};

} // namespace orvane
