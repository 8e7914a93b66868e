// Shows the engine's consistency messages in a plain message box on the window
// thread. A message reported from another thread is queued to the window thread; the
// reporting thread does not wait for the box.
#pragma once

#include <QObject>

#include "core/reporter.h"

namespace orvane {

class MessageBoxReporter final : public Reporter {
  public:
    explicit MessageBoxReporter(QObject* kontext) : kontext_(kontext) {}
    void Melde(std::string_view text) override;

  private:
    QObject* kontext_;
};

} // namespace orvane
