/*
 * Turns setup and move texts into calls on the game of a Partie, and reports input it cannot apply
 * as an Eingabefehler. StelleAuf fills the game's setup fields and lets AnalyseStarten begin from
 * them, while SpieleZuege continues from wherever the game stands, so a setup has to come before
 * the moves. Each move is executed before the next word is read, so the moves ahead of a rejected
 * word stay played.
 */
#include "game/game_setup.h"

#include <sstream>
#include <vector>

#include "game/analysis_start.h"
#include "game/legal_moves.h"
#include "game/setup_position.h"

namespace orvane {

// Members are built in declaration order, port, engine, spiel, so both arguments of spiel already
// exist here; reordering them in the struct would break that.
Partie::Partie(Reporter& reporter) : engine(reporter), spiel(engine, port) {
    // Moves are entered for both sides as on the play board in player-versus-player
    // mode: the computer never starts thinking and no log file is written.
    spiel.Optionen.SpVsSp = true;
    spiel.Optionen.AutomatischeZugziehung = false;
    spiel.Optionen.Tonsignal = false;
    spiel.Optionen.LogZk = false;
    spiel.Optionen.BibliothekVerwenden = false;
}

namespace {

std::string LegaleZuegeText(const TStep& auswahl) {
    std::string t;
    for (int i = 1; i <= auswahl.ZuegeAnzahl; ++i) {
        if (i > 1) t += ' ';
        t += ZugNotation(auswahl.Zuege[i]);
    }
    return t.empty() ? std::string("(keine)") : t;
}

} // namespace

void StelleAuf(Partie& partie, const std::string& aufstellung, const std::string& quelle) {
    Aufstellung a;
    try {
        a = LeseAufstellung(aufstellung);
    } catch (const AufstellungsFehler& e) {
        std::string t = quelle + ": ";
        t += e.what();
        throw Eingabefehler(t);
    }
    Spiel& s = partie.spiel;
    // AnalyseStarten is handed only the game and the colour to move, so these four fields must be
    // set before the call.
    s.NewNullZug = a.NewNullZug;
    s.NewNullZugFrb = a.NewNullZugFrb;
    s.PlatzierteWeiss = a.PlatzierteWeiss;
    s.PlatzierteSchwarz = a.PlatzierteSchwarz;
    // The game is new, so no question is asked; the table has been checked by the reader.
    if (!AnalyseStarten(s, a.AmZug))
        throw Eingabefehler(quelle + ": die Stellung kann nicht analysiert werden");
}

void SpieleZuege(Partie& partie, const std::string& zuege) {
    std::istringstream woerter(zuege);
    std::string wort;
    auto auswahl = std::make_unique<TStep>();
    while (woerter >> wort) {
        Spiel& spiel = partie.spiel;
        spiel.SpielAktualisieren();
        const int nummer = spiel.ZugNummer;
        if (spiel.SpielZuegeAnzahl >= kMaxSpielZuege)
            throw Eingabefehler("Zug " + wort + ": " + MaximalZuegeText());
        const TZug& stellung = partie.Stellung();
        if (nummer > 1 && Spiel::IstBeendet(stellung))
            throw Eingabefehler("Zug " + wort + ": das Spiel ist bereits beendet");

        ListeLegaleZuege(partie.engine, stellung, nummer, partie.AmZug(), *auswahl);
        auto angabe = LeseZugNotation(wort);
        std::vector<int> treffer;
        // A word that cannot be parsed leaves treffer empty and is reported like an illegal move.
        if (angabe) {
            for (int i = 1; i <= auswahl->ZuegeAnzahl; ++i) {
                const TZug& z = auswahl->Zuege[i];
                // Without a named removal every removal matches: a1-a4 closing a mill with two
                // removable stones gives two hits and is ambiguous, with one it is accepted.
                if (z.VonPosition == angabe->Von && z.NachPosition == angabe->Nach &&
                    (angabe->Entf == 0 || z.EntfStein == angabe->Entf))
                    treffer.push_back(i);
            }
        }
        if (treffer.size() != 1) {
            std::string text = "Zug ";
            text += std::to_string(nummer);
            text += " \"";
            text += wort;
            text += treffer.empty() ? "\" ist nicht erlaubt" : "\" ist mehrdeutig";
            text += ". Erlaubte Züge: ";
            text += LegaleZuegeText(*auswahl);
            throw Eingabefehler(text);
        }
        spiel.ZugAusfuehren(auswahl->VorDemZug, auswahl->Zuege[treffer[0]],
                            spiel.SpielerFuer(partie.AmZug()));
    }
    partie.spiel.SpielAktualisieren();
}

} // namespace orvane
