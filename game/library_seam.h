// How game control asks the opening library before a computer search.
#pragma once

#include "core/types.h"

namespace orvane {

class BibliothekAbfrage {
  public:
    virtual ~BibliothekAbfrage() = default;
    // Fills memStep with the library's valued moves for the position after `position`
    // (the last move played, or the start record) and answers whether it knew the
    // position. May throw std::exception with a German message; the lookup then ends.
    // This default knows no position.
    virtual bool GenMemStep(TStep& /*memStep*/, const TZug& /*position*/) { return false; }
};

} // namespace orvane
