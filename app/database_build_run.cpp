/*
 * Works through the order's units one after another on a worker thread. The constructor starts
 * Lauf, which leaves the loop at the first unit that fails or is broken off, reports each unit
 * that is there and sends the end last. The owner steers it only through abbruch_, which Stoppen
 * sets and the builder also receives.
 */
#include "app/database_build_run.h"

#include <algorithm>

namespace orvane {

DatenbankBauLauf::DatenbankBauLauf(DatenbankBauAuftrag auftrag, DatenbankBauRueckmeldung rueck)
    : auftrag_(std::move(auftrag)), rueck_(std::move(rueck)) {
    // Started in the body, when abbruch_ and the callbacks that Lauf uses are already initialised.
    thread_ = std::thread([this] { Lauf(); });
}

DatenbankBauLauf::~DatenbankBauLauf() {
    Stoppen();
    Warten();
}

// A second call does nothing, so the destructor may follow an owner that has already waited.
void DatenbankBauLauf::Warten() {
    if (thread_.joinable()) thread_.join();
}

void DatenbankBauLauf::Lauf() {
    db::BauOptionen o;
    o.ordner = auftrag_.ordner;
    o.grenze = auftrag_.grenze;
    o.threads = std::max(1, auftrag_.threads);
    o.abbruch = &abbruch_;
    o.fortschritt = rueck_.fortschritt;
    DatenbankBauEnde ende = DatenbankBauEnde::fertig;
    std::string fehler;
    for (std::size_t i = 0; i < auftrag_.einheiten.size(); ++i) {
        // A stop asked for after the last unit no longer counts: the run still ends as fertig.
        if (abbruch_.load()) {
            ende = DatenbankBauEnde::angehalten;
            break;
        }
        db::BauZahlen zahlen;
        db::BauErgebnis r;
        try {
            r = db::EinheitBauen(auftrag_.einheiten[i], o, fehler, &zahlen);
        } catch (const std::exception& x) {
            // Whatever the builder could not handle ends the run, not the program.
            fehler = "Einheit " + auftrag_.einheiten[i].Name() + ": " + x.what();
            r = db::BauErgebnis::fehler;
        }
        if (r == db::BauErgebnis::fehler) {
            ende = DatenbankBauEnde::fehler;
            break;
        }
        if (r == db::BauErgebnis::abgebrochen) {
            ende = DatenbankBauEnde::angehalten;
            break;
        }
        if (rueck_.einheitFertig)
            rueck_.einheitFertig(int(i), r == db::BauErgebnis::fertig, zahlen);
    }
    if (rueck_.ende) rueck_.ende(ende, fehler);
}

} // namespace orvane
