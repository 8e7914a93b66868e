#include "app/expert_code.h"

namespace orvane {

bool ExpertCode::Taste(int keyCode) {
    if (code_.empty() || Freigeschaltet()) return false;
    // A mismatch restarts at the first character; the key itself is not tried again.
    if (keyCode + 32 == static_cast<unsigned char>(code_[zaehler_ - 1]))
        ++zaehler_;
    else
        zaehler_ = 1;
    return Freigeschaltet();
}

} // namespace orvane
