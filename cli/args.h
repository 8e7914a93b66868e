// Command-line options of orvane-cli: "--name value" pairs and "--flag" switches.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/command_error.h"

namespace orvane::cli {

using orvane::Eingabefehler;

// Takes the positional words (file names) out of `woerter` and returns them in order; a
// word is positional when it does not start with "--" and is not the value of an option
// named in `mitWert`.
std::vector<std::string> NimmPositionen(std::vector<std::string>& woerter,
                                        const std::set<std::string>& mitWert);

class Argumente {
  public:
    // Parses argv after the command. Options named in `mitWert` take the next word as
    // their value, those in `schalter` take none; anything else is an error.
    Argumente(const std::vector<std::string>& woerter, const std::set<std::string>& mitWert,
              const std::set<std::string>& schalter);

    bool Hat(const std::string& name) const;
    std::optional<std::string> Wert(const std::string& name) const;
    // The value as an integer in [min, max]; `standard` when the option is absent.
    int Zahl(const std::string& name, int standard, int min, int max) const;

  private:
    std::map<std::string, std::string> werte_;
    std::set<std::string> schalter_;
};

// "--draw-limit off|40|60|100": the item of the draw option (0 .. 3); 1 (40) when the
// option is absent. Throws Eingabefehler for any other word.
int RemisEintragAus(const Argumente& a);

} // namespace orvane::cli
