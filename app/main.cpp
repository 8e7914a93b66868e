#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/program_files.h"
#include "app/translations.h"
#include "app/zarke_form.h"

int main(int argc, char** argv) {
    // The name gives the user's data folder of an installed program (~/.local/share/Orvane
    // on Linux); the desktop file name lets the desktop match the window to its menu entry.
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.orvane.orvane"));
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/orvane/de.orvane.orvane.png")));
    // The language is installed before the first widget is made: every text is translated
    // when its widget is built.
    const orvane::SprachWahl wahl = orvane::WaehleSprache(
        QApplication::arguments().mid(1),
        orvane::GespeicherteSprache(orvane::ProgrammDateienDesLaufs().Einstellungen()));
    if (!wahl.fehler.isEmpty()) {
        std::fprintf(stderr, "orvane: %s\n", wahl.fehler.toLocal8Bit().constData());
        return 2;
    }
    orvane::RichteSpracheEin(app, wahl.sprache);
    orvane::ZarkeForm form;
    form.Startargumente = wahl.argumente;
    form.PlatziereAufBildschirm();
    form.show();
    return app.exec();
}
