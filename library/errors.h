// Errors that end a library operation. The message is German and names the failing
// operation ("Fehler 01 in AktualBis"); the caller shows it and the work done before
// the error stays.
#pragma once

#include <stdexcept>

namespace orvane {

class BibFehler : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvane
