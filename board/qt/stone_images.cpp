/*
 * Draws the two wooden stones in code: ErzeugeHolzsteine calls Holzstein once for each colour set,
 * and each call layers body, rings, rim and highlight on a fresh image.
 */
#include "board/qt/stone_images.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace orvane {

namespace {

// A turned wooden disc: a radial gradient for the body, a few darker growth rings, a
// bevelled rim and a light spot toward the upper left.
QImage Holzstein(int seite, QColor hell, QColor dunkel, QColor maserung) {
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the area around the disc must be cleared.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF scheibe(1, 1, seite - 2, seite - 2);
    const QPointF mitte = scheibe.center();
    const double r = scheibe.width() / 2;

    QRadialGradient koerper(mitte - QPointF(r * 0.3, r * 0.3), r * 1.3);
    koerper.setColorAt(0, hell);
    koerper.setColorAt(1, dunkel);
    p.setPen(QPen(dunkel.darker(160), std::max(1.0, seite / 40.0)));
    p.setBrush(koerper);
    p.drawEllipse(scheibe);

    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 5; ++i) {
        QColor c = maserung;
        c.setAlpha(60 + 15 * (i % 2));
        p.setPen(QPen(c, std::max(1.0, seite / 90.0)));
        // Radii grow by 0.14 r a ring, from about 0.29 r to 0.85 r, and the sine term shifts each
        // by at most 0.02 r so that the spacing looks uneven.
        const double ri = r * (0.15 + 0.14 * i) + std::sin(i * 1.7) * r * 0.02;
        p.drawEllipse(mitte + QPointF(r * 0.03 * i, -r * 0.02 * i), ri, ri * 0.96);
    }
    p.setPen(QPen(dunkel.darker(130), std::max(1.0, seite / 30.0)));
    p.drawEllipse(scheibe.adjusted(r * 0.22, r * 0.22, -r * 0.22, -r * 0.22));

    QRadialGradient glanz(mitte - QPointF(r * 0.35, r * 0.35), r * 0.5);
    glanz.setColorAt(0, QColor(255, 255, 255, 110));
    glanz.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    // The gradient is fully transparent from half the radius on, so filling the whole disc
    // brightens only the spot.
    p.setBrush(glanz);
    p.drawEllipse(scheibe);
    return bild;
}

} // namespace

SteinBilder ErzeugeHolzsteine(int seite) {
    return {Holzstein(seite, QColor(250, 232, 196), QColor(205, 160, 105), QColor(150, 100, 50)),
            Holzstein(seite, QColor(120, 75, 45), QColor(40, 22, 12), QColor(15, 8, 4))};
}

} // namespace orvane
