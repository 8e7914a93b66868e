// The two ways a command of orvane-cli fails, shared by the layers that read what a
// command names (move texts, match openings, journals): bad input, and a failure with
// its exit code. orvane-cli turns both into a message and an exit code.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace orvane {

// A usage error or bad input text; the command exits with code 2.
class Eingabefehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A command's failure with its message and exit code (2 bad input or an unreadable
// file, 1 an internal error). The message has been printed when it is empty.
class BefehlFehler {
  public:
    BefehlFehler(int code, std::string text) : code(code), text(std::move(text)) {}
    int code;
    std::string text;
};

} // namespace orvane
