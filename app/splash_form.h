// The small always-on-top window shown while the library is loaded or saved.
#pragma once

#include <QLabel>
#include <QWidget>

namespace orvane {

class IniForm : public QWidget {
    Q_OBJECT
  public:
    explicit IniForm(QWidget* parent = nullptr);

    // Sets the label, shows the window centred on the screen and lets pending window
    // messages run so that it is painted before the long operation starts.
    void Zeige(const QString& text);

    QLabel* LabelI;
};

} // namespace orvane
