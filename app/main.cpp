#include <QApplication>
#include <QIcon>

#include "app/translations.h"
#include "app/zarke_form.h"

int main(int argc, char** argv) {
    // The name gives the user's data folder of an installed program (~/.local/share/Orvane
    // on Linux); the desktop file name lets the desktop match the window to its menu entry.
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.orvane.orvane"));
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvane/de.orvane.orvane.png")));
    orvane::RichteDeutschEin(app);
    orvane::ZarkeForm form;
    form.Startargumente = QApplication::arguments().mid(1);
    form.PlatziereAufBildschirm();
    form.show();
    return app.exec();
}
