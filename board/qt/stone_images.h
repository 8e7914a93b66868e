// The two wooden stone pictures: square images of a white and a black stone on a
// transparent background, drawn at start-up instead of being shipped as files.
#pragma once

#include <QImage>

namespace orvane {

struct SteinBilder {
    QImage Weiss;
    QImage Schwarz;
};

// Both pictures at the given side length in pixels.
SteinBilder ErzeugeHolzsteine(int seite = 128);

} // namespace orvane
