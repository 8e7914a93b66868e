// PGN text: a refused text leaves the game as it was; an accepted one is written back and
// read again to the same games, and an imported game is exported and imported again to
// the same game.
#include <memory>

#include "core/position.h"
#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "game/pgn_game.h"
#include "game/spiel_file.h"
#include "tests/fuzz/checks/checks.h"
#include "tests/fuzz/checks/scratch_dir.h"

namespace orvane::fuzz {

namespace {

// Two games held across inputs and set back to a game of two moves before each, so that
// an import has something to leave unchanged.
struct ZweiSpiele {
    StummerReporter reporter;
    std::unique_ptr<Partie> a = std::make_unique<Partie>(reporter);
    std::unique_ptr<Partie> b = std::make_unique<Partie>(reporter);
    std::filesystem::path basis = ArbeitsOrdner() / "pgn_basis.zk";
    ZweiSpiele() {
        SpieleZuege(*a, "d1 b4");
        SpielSpeichern(a->spiel, basis);
    }
    Partie& Neu(Partie& p) {
        SpielLaden(p.spiel, basis);
        p.port.meldungen.clear();
        return p;
    }
};

ZweiSpiele& Spiele() {
    static ZweiSpiele s;
    return s;
}

// The games of a text are written and read back: the same moves with their annotations,
// every tag of the text with its value, and the written text does not change again.
std::string PruefeSchreiben(const PgnPartie& p) {
    const std::string text = SchreibePgn(p);
    std::vector<PgnPartie> zurueck;
    try {
        zurueck = LesePgn(text);
    } catch (const PgnFehler& f) {
        return std::string("eigener Text abgelehnt: ") + f.what();
    }
    if (zurueck.size() != 1)
        return "eigener Text ergibt " + std::to_string(zurueck.size()) + " Partien";
    const PgnPartie& q = zurueck[0];
    if (q.Zuege != p.Zuege) return "Züge oder Anmerkungen ändern sich";
    if (q.Vorspann != p.Vorspann) return "der Kommentar vor dem ersten Zug ändert sich";
    for (const PgnTag& t : p.Tags)
        if (q.Tag(t.Name) == nullptr || *q.Tag(t.Name) != t.Wert)
            return "Tag " + t.Name + " ändert sich";
    if (SchreibePgn(q) != text) return "geschriebener Text ändert sich";
    return {};
}

} // namespace

std::string PruefePgn(Eingabe daten) {
    const std::string text(reinterpret_cast<const char*>(daten.data()), daten.size());
    std::vector<PgnPartie> partien;
    try {
        partien = LesePgn(text);
    } catch (const PgnFehler& f) {
        if (std::string(f.what()).empty()) return "Ablehnung ohne Grund";
        return {};
    }
    if (partien.empty()) return "angenommen ohne Partie";
    // A few games are enough; a long file would only repeat the same checks.
    for (std::size_t i = 0; i < partien.size() && i < 4; ++i)
        if (std::string f = PruefeSchreiben(partien[i]); !f.empty()) return f;

    Partie& a = Spiele().Neu(*Spiele().a);
    const std::vector<uint8_t> vorher = SpielDateiBild(SpielInhalt(a.spiel));
    if (PgnPartieLaden(a.spiel, partien[0]) != SpielDateiFehler::Ok) {
        if (a.port.meldungen.empty()) return "Import abgelehnt ohne Meldung";
        if (SpielDateiBild(SpielInhalt(a.spiel)) != vorher)
            return "Ablehnung hat das Spiel verändert";
        if (!a.spiel.PgnKopf.Leer()) return "Ablehnung hat Tags hinterlassen";
        return {};
    }
    const Spiel& s = a.spiel;
    if (s.SpielZuegeAnzahl != int(partien[0].Zuege.size())) return "Zuganzahl weicht ab";
    for (int n = 1; n <= s.SpielZuegeAnzahl + 1; ++n)
        if (!IstPlausibel(s.StellungVon(n).BrettNachZug))
            return "Stellung " + std::to_string(n) + " verletzt die Invarianten";
    for (int k = 1; k <= s.SpielZuegeAnzahl; ++k) {
        const std::optional<ZugAngabe> x =
            LeseZugNotation(partien[0].Zuege[std::size_t(k - 1)].Text);
        const TZug& z = s.SpielZuege[k].Zug;
        if (!x || x->Von != z.VonPosition || x->Nach != z.NachPosition || x->Entf != z.EntfStein)
            return "Zug " + std::to_string(k) + " ist nicht der gelesene";
    }

    // Exported and imported again: the same game, to the byte of its file image.
    Partie& b = Spiele().Neu(*Spiele().b);
    const std::string export1 = SpielPgnText(s);
    std::vector<PgnPartie> wieder;
    try {
        wieder = LesePgn(export1);
    } catch (const PgnFehler& f) {
        return std::string("Export nicht lesbar: ") + f.what();
    }
    if (wieder.size() != 1) return "Export ergibt mehrere Partien";
    if (PgnPartieLaden(b.spiel, wieder[0]) != SpielDateiFehler::Ok)
        return "Export abgelehnt: " +
               (b.port.meldungen.empty() ? std::string() : b.port.meldungen.back());
    if (SpielDateiBild(SpielInhalt(b.spiel)) != SpielDateiBild(SpielInhalt(s)))
        return "Export ergibt ein anderes Spiel";
    // What the player wrote goes with the game.
    if (wieder[0].Vorspann != partien[0].Vorspann) return "Export verliert den Vorspann";
    for (std::size_t k = 0; k < partien[0].Zuege.size(); ++k)
        if (wieder[0].Zuege[k].Anmerkung != partien[0].Zuege[k].Anmerkung)
            return "Export verliert die Anmerkung von Zug " + std::to_string(k + 1);
    if (SpielPgnText(b.spiel) != export1) return "Export ändert sich beim zweiten Mal";
    return {};
}

} // namespace orvane::fuzz
