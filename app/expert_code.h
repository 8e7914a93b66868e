// The typed code that unlocks the expert controls.
//
// Every key press the main window sees advances a counter while the key, read as
// key code + 32 (so the letter keys A..Z give a..z), equals the code's character at
// the counter's position; any other key sets the counter back to the first
// character without testing that key against it again. Once the whole code has
// been typed the check stays satisfied for the rest of the run.
#pragma once

#include <string>

namespace orvane {

class ExpertCode {
  public:
    explicit ExpertCode(std::string code) : code_(std::move(code)) {}

    // Feeds one key code; true exactly for the key that completes the code.
    bool Taste(int keyCode);
    bool Freigeschaltet() const { return zaehler_ > int(code_.size()); }

  private:
    std::string code_;
    int zaehler_ = 1; // 1-based position of the character expected next
};

} // namespace orvane
