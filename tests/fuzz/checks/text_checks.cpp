// The text forms of the command line: "--setup", "--moves" and the move notation. A
// refused text leaves the game as it was and says why; an accepted one gives positions
// that keep the rules' invariants and a game that saves and reads back.
#include <algorithm>
#include <bit>
#include <memory>

#include "cli/args.h"
#include "cli/uci_fen.h"
#include "cli/uci_position.h"
#include "core/bytes.h"
#include "core/position.h"
#include "core/topology.h"
#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "game/setup_position.h"
#include "game/spiel_file.h"
#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {

namespace {

// One game held across inputs, set back to an empty game before each.
struct LeeresSpiel {
    StummerReporter reporter;
    std::unique_ptr<Partie> partie = std::make_unique<Partie>(reporter);
    std::filesystem::path basis = ArbeitsOrdner() / "leer.zk";
    LeeresSpiel() { SpielSpeichern(partie->spiel, basis); }
    Partie& Neu() {
        SpielLaden(partie->spiel, basis);
        partie->port.meldungen.clear();
        return *partie;
    }
};

LeeresSpiel& Spiel0() {
    static LeeresSpiel s;
    return s;
}

std::string Text(Eingabe daten) {
    return std::string(reinterpret_cast<const char*>(daten.data()), daten.size());
}

// Every position of the game keeps the invariants, and the game survives its file image.
std::string PruefeSpiel(const Spiel& s) {
    if (s.SpielZuegeAnzahl < 0 || s.SpielZuegeAnzahl > kMaxSpielZuege) return "Zuganzahl";
    for (int n = 1; n <= s.SpielZuegeAnzahl + 1; ++n)
        if (!IstPlausibel(s.StellungVon(n).BrettNachZug))
            return "Stellung " + std::to_string(n) + " verletzt die Invarianten";
    const std::vector<uint8_t> bild = SpielDateiBild(SpielInhalt(s));
    try {
        if (SpielDateiBild(LeseSpielDateiBild(bild)) != bild) return "Spielbild ändert sich";
    } catch (const FormatFehler& f) {
        return std::string("eigenes Spielbild abgelehnt: ") + f.what();
    }
    return {};
}

bool EinPunkt(int32_t m) {
    return m != 0 && (m & ~kBrettMaske) == 0 && std::popcount(uint32_t(m)) == 1;
}

} // namespace

std::string PruefeAufstellung(Eingabe daten) {
    const std::string text = Text(daten);
    Partie& p = Spiel0().Neu();
    const std::vector<uint8_t> vorher = SpielDateiBild(SpielInhalt(p.spiel));

    bool gelesen = true;
    try {
        (void)LeseAufstellung(text);
    } catch (const AufstellungsFehler& f) {
        if (std::string(f.what()).empty()) return "Ablehnung ohne Grund";
        gelesen = false;
    }
    try {
        StelleAuf(p, text);
    } catch (const cli::Eingabefehler& f) {
        if (gelesen) return std::string("gelesen, aber nicht aufgestellt: ") + f.what();
        if (SpielDateiBild(SpielInhalt(p.spiel)) != vorher)
            return "Ablehnung hat das Spiel verändert";
        return {};
    }
    if (!gelesen) return "aufgestellt, aber nicht gelesen";
    SpieleZuege(p, "");
    return PruefeSpiel(p.spiel);
}

std::string PruefeFen(Eingabe daten) {
    const std::string text = Text(daten);
    std::vector<std::string> felder;
    for (std::size_t a = text.find_first_not_of(" \t\n"); a != std::string::npos;) {
        const std::size_t e = std::min(text.find_first_of(" \t\n", a), text.size());
        felder.push_back(text.substr(a, e - a));
        a = text.find_first_not_of(" \t\n", e);
    }
    cli::UciStart start;
    try {
        start = cli::LeseFen(felder);
    } catch (const cli::Eingabefehler& f) {
        if (std::string(f.what()).rfind("position fen", 0) != 0)
            return "Ablehnung nennt das Feld nicht";
        return {};
    }
    if (start.aufstellung.empty()) return "angenommen ohne Aufstellung";
    // What the reader accepts is a setup text; the editor's rules decide the rest, and an
    // accepted position keeps the invariants.
    Partie& p = Spiel0().Neu();
    try {
        cli::SpieleUciZuege(p, {}, start);
    } catch (const cli::Eingabefehler& f) {
        if (std::string(f.what()).rfind("position", 0) != 0) return "Ablehnung ohne Quelle";
        return {};
    }
    if (p.spiel.StartZug.ZugOhneZarke != start.ohneZarke) return "Halbzüge ohne Zarke verloren";
    return PruefeSpiel(p.spiel);
}

std::string PruefeZugfolge(Eingabe daten) {
    const std::string text = Text(daten);
    Partie& p = Spiel0().Neu();
    try {
        SpieleZuege(p, text);
    } catch (const cli::Eingabefehler& f) {
        if (std::string(f.what()).rfind("Zug ", 0) != 0) return "Ablehnung nennt keinen Zug";
    }
    if (std::string f = PruefeSpiel(p.spiel); !f.empty()) return f;

    // The recorded moves, written in the notation, play the same game again.
    std::string zuege;
    for (int k = 1; k <= p.spiel.SpielZuegeAnzahl; ++k)
        zuege += ZugNotation(p.spiel.SpielZuege[k].Zug) + " ";
    const std::vector<uint8_t> bild = SpielDateiBild(SpielInhalt(p.spiel));
    Partie& q = Spiel0().Neu();
    try {
        SpieleZuege(q, zuege);
    } catch (const cli::Eingabefehler& f) {
        return std::string("Nachspielen abgelehnt: ") + f.what();
    }
    if (SpielDateiBild(SpielInhalt(q.spiel)) != bild) return "Nachspielen ergibt ein anderes Spiel";
    return {};
}

std::string PruefeZugNotation(Eingabe daten) {
    const std::optional<ZugAngabe> a = LeseZugNotation(Text(daten));
    if (!a) return {};
    if (!EinPunkt(a->Nach)) return "Zielpunkt ungültig";
    if (a->Von != 0 && !EinPunkt(a->Von)) return "Startpunkt ungültig";
    if (a->Entf != 0 && !EinPunkt(a->Entf)) return "entfernter Stein ungültig";
    TZug z{};
    z.VonPosition = a->Von;
    z.NachPosition = a->Nach;
    z.EntfStein = a->Entf;
    const std::optional<ZugAngabe> b = LeseZugNotation(ZugNotation(z));
    if (!b || b->Von != a->Von || b->Nach != a->Nach || b->Entf != a->Entf)
        return "Notation liest sich nicht zurück";
    return {};
}

} // namespace orvane::fuzz
