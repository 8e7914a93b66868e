/*
 * Builds a small message window with a single label; each call of Zeige replaces the text and
 * centres the window again.
 */
#include "app/splash_form.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace orvane {

IniForm::IniForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Orvane 2.5"));
    // The fixed size lets Zeige centre by size() even before the window is first shown.
    setFixedSize(455, 80);
    LabelI = new QLabel(this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(24);
    f.setBold(true);
    LabelI->setFont(f);
    LabelI->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LabelI);
}

void IniForm::Zeige(const QString& text) {
    LabelI->setText(text);
    if (QScreen* s = QApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    show();
    raise();
    // Pending user input is handled here too, so other slots may run before Zeige returns.
    QApplication::processEvents();
}

} // namespace orvane
