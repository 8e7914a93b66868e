/*
 * Replays a list of move tokens into a game, checking each one against the legal moves of the
 * position reached so far. A token is parsed, joined with a separate removal token if one follows,
 * matched by its points, and only then played. The result keeps the start and the moves in full
 * notation, so the same position can be built again from it. A mill move at the end without its
 * removal is recorded but not played.
 */
#include "cli/uci_position.h"

#include <memory>

#include "cli/args.h"
#include "core/topology.h"

namespace orvane::cli {

namespace {

bool IstSchlagen(const std::string& wort) {
    return !wort.empty() && (wort[0] == 'x' || wort[0] == 'X');
}

// The point of a removal token "xd7"; 0 when it names none.
int32_t SchlagPunkt(const std::string& wort) {
    // Dropping the first character needs a non-empty word, which IstSchlagen has ensured before
    // each call. "xd5-c5" gives 0, because a removal has no starting point.
    const auto a = LeseZugNotation(std::string_view(wort).substr(1));
    return a && a->Von == 0 && a->Entf == 0 ? a->Nach : 0;
}

} // namespace

UciStellung SpieleUciZuege(Partie& partie, const std::vector<std::string>& woerter,
                           const UciStart& start) {
    Spiel& spiel = partie.spiel;
    spiel.Optionen.SpVsSp = true;
    spiel.NeuesSpiel();
    UciStellung ergebnis;
    if (!start.aufstellung.empty()) {
        StelleAuf(partie, start.aufstellung, "position");
        // The setup text has no place for this count, so it is set separately.
        spiel.StartZug.ZugOhneZarke = start.ohneZarke;
        // The computer's colour of an analysis means nothing here: both sides are entered.
        spiel.Optionen.SpVsSp = true;
        ergebnis.start = start;
    }
    partie.port.meldungen.clear();
    partie.port.fragen.clear();
    auto auswahl = std::make_unique<TStep>();
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const std::string& wort = woerter[i];
        spiel.SpielAktualisieren();
        const int nummer = spiel.ZugNummer;
        const std::string name = "Zug " + std::to_string(nummer) + " \"" + wort + "\"";
        // Removal tokens are normally consumed together with their move further down. One that
        // arrives here has no move to belong to, like the "xg7" in "d6-d5xd7 xg7".
        if (IstSchlagen(wort))
            throw Eingabefehler(name + " schlägt, ohne dass der Zug davor eine Zarke schließt");
        auto angabe = LeseZugNotation(wort);
        if (!angabe) throw Eingabefehler(name + " ist keine Zugschreibweise (d6, d5-c5, d6-d5xd7)");
        std::string text = wort;
        if (angabe->Entf == 0 && i + 1 < woerter.size() && IstSchlagen(woerter[i + 1])) {
            angabe->Entf = SchlagPunkt(woerter[i + 1]);
            if (angabe->Entf == 0)
                throw Eingabefehler("Zug " + std::to_string(nummer) + " \"" + woerter[i + 1] +
                                    "\" nennt keinen Punkt (xd7)");
            text += woerter[++i];
        }
        if (spiel.SpielZuegeAnzahl >= kMaxSpielZuege)
            throw Eingabefehler(name + ": " + MaximalZuegeText());
        if (nummer > 1 && Spiel::IstBeendet(partie.Stellung()))
            throw Eingabefehler(name + ": das Spiel ist bereits beendet");

        ListeLegaleZuege(partie.engine, partie.Stellung(), nummer, partie.AmZug(), *auswahl);
        int treffer = 0, anzahl = 0;
        bool zarke = false;
        for (int k = 1; k <= auswahl->ZuegeAnzahl; ++k) {
            const TZug& z = auswahl->Zuege[k];
            if (z.VonPosition != angabe->Von || z.NachPosition != angabe->Nach) continue;
            // Noted before the removal filter, so a mill move given without its removal is still
            // recognised. Example: if "d6-d5" can remove d7 or g7, the bare token gives `anzahl`
            // 2, and "d6-d5xd7" gives 1. A removal named for a move that closes no mill matches
            // nothing.
            zarke = zarke || z.EntfStein != 0;
            if (angabe->Entf != 0 && z.EntfStein != angabe->Entf) continue;
            treffer = k;
            ++anzahl;
        }
        if (anzahl == 0)
            throw Eingabefehler("Zug " + std::to_string(nummer) + " \"" + text +
                                "\" ist nicht erlaubt");
        if (zarke && angabe->Entf == 0) {
            // The removal is still to come: at the end of the list it is the next
            // search's answer; inside the list it must be clear which stone went.
            if (i + 1 == woerter.size()) {
                // The game stays at the position before this move, with the same side to move,
                // even if just one stone could be removed.
                ergebnis.offen = ZugAngabe{angabe->Von, angabe->Nach, 0};
                break;
            }
            // With a single possible removal the move is unambiguous and is played without naming
            // the stone.
            if (anzahl > 1)
                throw Eingabefehler(name + " schließt eine Zarke; es fehlt der geschlagene Stein "
                                           "(angehängt oder als eigener Zug xd7)");
        }
        const TZug& z = auswahl->Zuege[treffer];
        // Written from the matched move, not from the token, so a removal left out or sent
        // separately appears here and the list can be replayed.
        ergebnis.zuege.push_back(ZugNotation(z));
        spiel.ZugAusfuehren(auswahl->VorDemZug, z, spiel.SpielerFuer(partie.AmZug()));
    }
    // The loop updates the game only before each move, so the last move, or an empty list, needs
    // this final call.
    spiel.SpielAktualisieren();
    return ergebnis;
}

} // namespace orvane::cli
