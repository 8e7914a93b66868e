// The page "Optionen": every option of the program with its default. Only the language
// ("Sprache") is stored between runs; game control and the engine read the controls'
// state through FuelleSpielOptionen / FuelleEngineEinstellungen whenever an option
// changes.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <functional>

#include "app/database_option_box.h"
#include "app/radio_group.h"
#include "app/translations.h"

namespace orvane {

struct SpielOptionen;
struct EngineSettings;

class OptionsPage : public QWidget {
    Q_OBJECT
  public:
    // tiefeSE1 is the play page's depth spin edit, kept equal to TiefeSE2.
    OptionsPage(QSpinBox* tiefeSE1, QWidget* parent = nullptr);

    QCheckBox* CBAuto;     // "Automatische Zugziehung"
    QCheckBox* TonCB;      // "Tonsignal bei Computerzug"
    QCheckBox* NotationCB; // "Notationen einblenden"
    QCheckBox* HolzCB;     // "Holzfiguren"
    QCheckBox* LogCB;      // "Speichern einer Log.zk nach jedem Zug"
    QCheckBox* SSib;       // "Speichern von BibEintraege.sbib"
    QCheckBox* SpVsSpCB;   // "Spieler gegen Spieler"
    QCheckBox* CBVoll;     // "Vollständige Bewertung des 1. Zuges"
    RadioGroup* CPURadio;  // "Thread Kontrolle"
    RadioGroup* SuchRadio; // "Suchverfahren": klassisch / stark
    DatenbankGruppe* DatenbankBox; // "Datenbank verwenden", its folder, "Datenbank berechnen..."
    QSpinBox* CPUSPE;
    RadioGroup* AutoGroup; // "Denkzeit / Denktiefe"
    QSpinBox* TiefeSE2;
    RadioGroup* RemisGroup; // "Remis nach x Vollzügen (!) ohne Zarke"
    QCheckBox* CBUseBib;    // "Eröffnungsbibliohtek verwenden"
    QCheckBox* CBBibDenkTiefe;
    QSpinBox* BibSE;
    QWidget* VirtuellPanel; // expert only
    QCheckBox* CBVirtuell;
    QCheckBox* CBVirtuellZugAb;
    QSpinBox* VirtuellSE;
    QPushButton* SpeichernBut;   // "Spiel speichern..."
    QPushButton* LadenBut;       // "Spiel laden..."
    QPushButton* ExportierenBut; // "Partie exportieren..." (PGN)
    QPushButton* ImportierenBut; // "Partie importieren..." (PGN)
    QPushButton* HilfeButn;      // "Hilfe auf Website"
    QPushButton* WebBut;         // "Website"
    QPushButton* ScoreButn;      // "Zarke Score": the speed benchmark
    QLabel* ScoreLab;            // its result, "---" until the first measurement
    QLabel* VersionLabel;
    QLabel* WebLabel;
    // "Sprache": "Deutsch", "English", ..., each named in its own language. The window
    // stores the choice; it takes effect at the next start (SpracheHinweis says so).
    QGroupBox* SprachGruppe;
    QComboBox* SpracheCB;
    QLabel* SpracheHinweis;

    // Number of workers to use; the text of the thread option's second item follows it.
    int ArbeiterAnzahl = 0;
    // Answers whether a computer search runs (the worker count is then left alone).
    std::function<bool()> SucheLaeuft;

    // Sets the thread controls up for the number of processors; answers the number of
    // workers to create (0 with fewer than two processors, at most 128).
    int CPUsEinrichten(int prozessoren);

    void FuelleSpielOptionen(SpielOptionen& o) const;
    void FuelleEngineEinstellungen(EngineSettings& e) const;

    // Shows the stored language (its code, app/translations.h) without announcing a change.
    void SpracheZeigen(const QString& code);
    QString GewaehlteSprache() const;

    static QUrl WebsiteUrl();
    static QUrl HilfeUrl();

  signals:
    // Any option changed; the window copies the options into the game and the engine.
    void OptionGeaendert();
    void NotationOderHolzGeaendert();
    // The person chose a language in "Sprache".
    void SpracheGewaehlt(const QString& code);

  private:
    void CPUSPEGeaendert(int wert);
    QSpinBox* tiefeSE1_;
    bool cpuEinrichtung_ = false; // the spin edit's change is not handled while set up
};

} // namespace orvane
