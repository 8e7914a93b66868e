#include <QApplication>

#include "app/translations.h"
#include "app/zarke_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvane::LadeDeutscheUebersetzung(app);
    orvane::ZarkeForm form;
    form.PlatziereAufBildschirm();
    form.show();
    return app.exec();
}
