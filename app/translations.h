// German for the whole program: Qt's own texts of the standard dialogs ("Ja", "Nein",
// "Abbrechen") and German number formats (decimal comma).
#pragma once

class QCoreApplication;

namespace orvane {

// Makes German the default locale and installs Qt's German translation from the system's
// translation folder. Answers false when the translation is not installed; the dialogs
// then keep Qt's English texts.
bool RichteDeutschEin(QCoreApplication& app);

} // namespace orvane
