/*
 * Shows the board through an off-screen image that the Zeichnen callback fills, and passes mouse
 * events on as signals in widget coordinates.
 */
#include "board/qt/board_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvane {

BrettBox::BrettBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true); // the tray stone follows the mouse without a held button
    // Qt no longer clears the background, so the image has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BrettBox::BildGroesseSetzen(QSize groesse) {
    // At least 1 × 1, since an empty QImage is null and drawing would be skipped.
    if (BrettBMP.size() != groesse)
        BrettBMP = QImage(groesse.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
}

void BrettBox::Neuzeichnen() {
    if (Zeichnen && !BrettBMP.isNull()) Zeichnen(BrettBMP);
    update();
}

void BrettBox::paintEvent(QPaintEvent*) {
    if (Zeichnen && !BrettBMP.isNull()) Zeichnen(BrettBMP);
    QPainter p(this);
    p.drawImage(0, 0, BrettBMP);
}

void BrettBox::mousePressEvent(QMouseEvent* e) {
    emit MausDruck(e->position().toPoint(), e->button());
}

void BrettBox::mouseMoveEvent(QMouseEvent* e) {
    emit MausBewegung(e->position().toPoint(), e->buttons() & Qt::LeftButton);
}

void BrettBox::mouseReleaseEvent(QMouseEvent* e) {
    emit MausLos(e->position().toPoint());
}

void BrettBox::leaveEvent(QEvent*) {
    emit MausVerlassen();
}

} // namespace orvane
