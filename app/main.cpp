#include <QApplication>

#include "app/translations.h"
#include "app/zarke_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvane::RichteDeutschEin(app);
    orvane::ZarkeForm form;
    form.Startargumente = QApplication::arguments().mid(1);
    form.PlatziereAufBildschirm();
    form.show();
    return app.exec();
}
