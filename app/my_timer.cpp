/*
 * Sets up a repeating timer, which stays stopped until started.
 */
#include "app/my_timer.h"

namespace orvane {

TMyTimer::TMyTimer(int intervallMs, QObject* parent) : QTimer(parent) {
    setInterval(intervallMs);
    setSingleShot(false);
}

} // namespace orvane
