#include "app/message_reporter.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace orvane {

void MessageBoxReporter::Melde(std::string_view text) {
    const QString t = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // The engine reports faults: shown with the warning icon.
    auto zeige = [t] { QMessageBox::warning(nullptr, QStringLiteral("Orvane"), t); };
    if (QThread::currentThread() == kontext_->thread())
        zeige();
    else
        QMetaObject::invokeMethod(kontext_, zeige, Qt::QueuedConnection);
}

} // namespace orvane
