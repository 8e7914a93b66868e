// Qt's own German texts for the standard dialogs ("Ja", "Nein", "Abbrechen").
#pragma once

class QCoreApplication;

namespace orvane {

// Installs Qt's German translation from the system's translation folder. Returns
// false when it is not installed; the dialogs then keep Qt's English texts.
bool LadeDeutscheUebersetzung(QCoreApplication& app);

} // namespace orvane
