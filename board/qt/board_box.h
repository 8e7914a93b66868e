// The paint box of a board view: it owns the view's off-screen image, lets a drawing
// function fill it on every paint and copies it to the screen at (0, 0), and reports
// the mouse to whoever handles the input.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace orvane {

class BrettBox : public QWidget {
    Q_OBJECT
  public:
    explicit BrettBox(QWidget* parent = nullptr);

    // Draws the whole board into BrettBMP.
    std::function<void(QImage& brettBMP)> Zeichnen;

    // The off-screen image, sized by the shell to the panel on every resize.
    QImage BrettBMP;
    void BildGroesseSetzen(QSize groesse);

    // Draws into BrettBMP now (what the next paint shows).
    void Neuzeichnen();

  signals:
    void MausDruck(QPoint pos, Qt::MouseButton knopf);
    void MausBewegung(QPoint pos, bool linksGedrueckt);
    void MausLos(QPoint pos);
    void MausVerlassen();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
};

} // namespace orvane
