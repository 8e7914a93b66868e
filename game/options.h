// The options game control reads when it needs them. The window fills this struct from
// its controls (or calls the handlers of game/spiel.h that change one of them); every
// field starts from the control's default.
#pragma once

#include <cstdint>
#include <filesystem>

namespace orvane {

struct SpielOptionen {
    bool SpVsSp = false;                // "Spieler gegen Spieler"
    bool AutomatischeZugziehung = true; // "Automatische Zugziehung"
    bool Tonsignal = true;              // "Tonsignal bei Computerzug"
    bool LogZk = false;                 // "Speichern einer Log.zk nach jedem Zug"
    bool BibliothekVerwenden = true;    // "Eröffnungsbibliohtek verwenden"
    // "Bei Zeitvorgabe (Denkzeit) nur Einträge ab x Zügen Denktiefe verwenden:" and the
    // x beside it (2..16): under a thinking time the library answers only from entries
    // calculated at least BibSE deep.
    bool BibDenkTiefe = true;
    int BibSE = 11;
    // The two options the owner chooses Spiel::Verfahren from (game control itself does
    // not read them). The thread option is enabled and "Nutzung mehrerer CPUs/Threads" is
    // selected; off until the window has created workers (it needs two processors or more).
    bool MehrereThreads = false;
    // "Suchverfahren": false = klassisch (the step search), true = stark.
    bool StarkeSuche = false;
    int AutoGroupIndex = 3;                    // "Denkzeit / Denktiefe": 0 depth, 1..6 a time
    bool AutoGroupAktiv = true;                // the time option is enabled
    // A thinking time in milliseconds that replaces the time item's seconds when above 0
    // (orvane-cli match plays at fractions of a second); 0 by default.
    int64_t DenkzeitMs = 0;
    int Denktiefe = 6;                         // depth spin edit of the play page, 2..16
    int RemisGroupIndex = 1;                   // "Remis nach x Vollzügen (!) ohne Zarke"
    // "Datenbank verwenden" and the database's folder, read by the owner as the search
    // options above: the strong search plays with the database of the moving phase for
    // the draw limit, and the valuation table shows its values. Off by default.
    bool DatenbankVerwenden = false;
    std::filesystem::path DatenbankOrdner;
    std::filesystem::path LogDatei = "Log.zk"; // written after every move with LogZk
};

} // namespace orvane
