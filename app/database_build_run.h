// The building of the database on a worker thread of its own: the units in the order they
// need each other, each through the builder (db/builder.h), which skips a unit whose file
// is there and continues a large unit from its checkpoint. So a stopped run, started
// again, goes on where it stopped.
//
// The run tells its owner through three callbacks, all called on the worker thread: the
// builder's progress (about twice a second), each unit's end, and the run's end (last,
// once). The owner hands them on to its own thread; nothing here waits for it.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "db/builder.h"
#include "db/units.h"

namespace orvane {

struct DatenbankBauAuftrag {
    std::string ordner;
    int32_t grenze = 40;
    int threads = 1;
    std::vector<db::Einheit> einheiten; // in building order
};

enum class DatenbankBauEnde : uint8_t { fertig, angehalten, fehler };

struct DatenbankBauRueckmeldung {
    // The builder's state of the unit under way.
    std::function<void(const db::BauStand& stand)> fortschritt;
    // Unit `index` of the order is there: built now (gebaut) or found finished.
    std::function<void(int index, bool gebaut, const db::BauZahlen& zahlen)> einheitFertig;
    // The run is over; `fehler` holds the builder's German message for DatenbankBauEnde::fehler.
    std::function<void(DatenbankBauEnde ende, const std::string& fehler)> ende;
};

class DatenbankBauLauf {
  public:
    // Starts the worker thread at once (std::system_error when it cannot be started).
    DatenbankBauLauf(DatenbankBauAuftrag auftrag, DatenbankBauRueckmeldung rueck);
    // Stops the run and waits for the worker.
    ~DatenbankBauLauf();
    DatenbankBauLauf(const DatenbankBauLauf&) = delete;
    DatenbankBauLauf& operator=(const DatenbankBauLauf&) = delete;

    // Asks the run to stop; the unit under way ends at the builder's next check (a large
    // one keeps its last checkpoint) and the end is reported as angehalten.
    void Stoppen() { abbruch_.store(true); }
    bool StopGewuenscht() const { return abbruch_.load(); }
    // Waits for the worker thread (after the end was reported).
    void Warten();

  private:
    void Lauf();

    DatenbankBauAuftrag auftrag_;
    DatenbankBauRueckmeldung rueck_;
    std::atomic<bool> abbruch_{false};
    std::thread thread_;
};

} // namespace orvane
