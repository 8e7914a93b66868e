// Game files: a refused file leaves the game in memory as it was; an accepted one saves
// to the same bytes (padding aside) and prints through "game show".
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "core/bytes.h"
#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "game/spiel_file.h"
#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {

namespace {

// What a loaded file may change: the file content and the current move number.
struct Spielstand {
    std::vector<uint8_t> bild;
    int32_t zugNummer;
    bool operator==(const Spielstand&) const = default;
};

Spielstand StandVon(const Spiel& s) {
    return {SpielDateiBild(SpielInhalt(s)), s.ZugNummer};
}

// The input with the padding of its four kinds of move images cleared.
std::vector<uint8_t> OhneFuellBytes(Eingabe daten, int n) {
    std::vector<uint8_t> v(daten.begin(), daten.end());
    const std::vector<bool>& maske = ZugFuellBytes();
    auto leeren = [&](std::size_t ab) {
        for (std::size_t i = 0; i < maske.size(); ++i)
            if (maske[i]) v[ab + i] = 0;
    };
    leeren(0);
    for (int k = 0; k < n; ++k) {
        leeren(454 + kSpielEintragGroesse * std::size_t(k) + 6);
        leeren(454 + kSpielEintragGroesse * std::size_t(k) + 454);
    }
    leeren(454 + kSpielEintragGroesse * std::size_t(n));
    return v;
}

// One game held across inputs, set to a game of a few moves before each.
struct Aufbau {
    StummerReporter reporter;
    std::unique_ptr<Partie> partie = std::make_unique<Partie>(reporter);
    std::filesystem::path basis = ArbeitsOrdner() / "basis.zk";
    Aufbau() {
        SpieleZuege(*partie, "d1 b4 a1 g7 a4 a7");
        SpielSpeichern(partie->spiel, basis);
    }
};

} // namespace

std::string PruefeSpieldatei(Eingabe daten) {
    static Aufbau a;
    static bool geladen = false; // the previous input was loaded: back to the base game
    Spiel& spiel = a.partie->spiel;
    if (geladen && SpielLaden(spiel, a.basis) != SpielDateiFehler::Ok)
        return "Grundspiel nicht ladbar";
    a.partie->port.meldungen.clear();
    const Spielstand vorher = StandVon(spiel);

    const std::filesystem::path datei = ArbeitsOrdner() / "eingabe.zk";
    if (!DateiSchreiben(datei, daten)) return "Eingabe nicht schreibbar";
    const SpielDateiFehler r = SpielLaden(spiel, datei);
    geladen = r == SpielDateiFehler::Ok;

    if (r != SpielDateiFehler::Ok) {
        if (r != SpielDateiFehler::Beschaedigt) return "Ablehnung ohne Code 3";
        if (a.partie->port.meldungen.size() != 1 ||
            a.partie->port.meldungen[0].rfind("Die Spieldatei ", 0) != 0)
            return "Ablehnung ohne Meldung";
        if (!(StandVon(spiel) == vorher)) return "Ablehnung hat das Spiel verändert";
        return {};
    }

    std::ostringstream aus, fehler;
    if (cli::BefehlSpiel({"show", datei.string()}, aus, fehler) != 0)
        return "game show lehnt eine geladene Datei ab: " + fehler.str();
    // The moves from the loaded position: the move generator counts on from the board's
    // numbers (a search of any depth starts with it). The engine may refuse a position.
    try {
        static TStep zuege;
        ListeLegaleZuege(a.partie->engine, a.partie->Stellung(), spiel.ZugNummer,
                         a.partie->AmZug(), zuege);
    } catch (const SuchFehler&) {
    }
    const int n = spiel.SpielZuegeAnzahl;
    if (daten.size() != SpielDateiGroesse(n)) return "Zuganzahl passt nicht zur Länge";
    if (spiel.ZugNummer != n + 1) return "nicht auf die Endstellung gesetzt";
    if (SpielDateiBild(SpielInhalt(spiel)) != OhneFuellBytes(daten, n))
        return "Speicherbild weicht von der Datei ab";
    const std::filesystem::path zurueck = ArbeitsOrdner() / "zurueck.zk";
    if (SpielSpeichern(spiel, zurueck) != SpielDateiFehler::Ok) return "Speichern misslingt";
    if (DateiLesen(zurueck) != OhneFuellBytes(daten, n))
        return "gespeicherte Datei weicht von der geladenen ab";
    return {};
}

} // namespace orvane::fuzz
