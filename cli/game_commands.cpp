// orvane-cli game show and selfplay: game files read and written by game control itself.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/pgn_commands.h"
#include "cli/strong_commands.h"
#include "core/random_choice.h"
#include "core/topology.h"
#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "game/move_list.h"
#include "game/pgn_game.h"
#include "game/spiel_file.h"
#include "match/search_choice.h"
#include "parallel/parallel_search.h"

namespace orvane::cli {

namespace {

// The points of a stone set in point order ("a1 d1 g1"), "-" when empty.
std::string PunkteText(Bitboard steine) {
    // Points count from 1 up to and including kPunkte, and PunktMaske(p) is the one-bit mask of
    // point p, so walking p upwards gives the point order without sorting. The space is written
    // before each point but the first, which leaves none at the end.
    std::string t;
    for (int p = 1; p <= kPunkte; ++p) {
        if ((steine & PunktMaske(p)) == 0) continue;
        if (!t.empty()) t += ' ';
        t += Notation(PunktMaske(p));
    }
    return t.empty() ? std::string("-") : t;
}

// "start: white to move", followed by the stones of a set-up start position.
std::string StartText(const Spiel& s) {
    std::string t = "start: ";
    t += FarbeText(s.StartFarbe);
    t += " to move";
    const TBrett& b = s.StartZug.BrettNachZug;
    // A board without stones that also has no placed stones counted is the ordinary start, and the
    // text ends after the colour. The counts are tested too because a board can be empty although
    // stones have been placed; such a start still gets its stone part.
    if (b.AlleSteine == 0 && b.GesetzteSteineZiehend == 0 && b.GesetzteSteineStehend == 0) return t;
    // The start record's moving side is the colour that does not start.
    const bool weissZiehend = s.StartFarbe == TFarbe::clSchwarz;
    // The record stores stones by moving and standing side, not by colour. With White to start,
    // weissZiehend is false, so White is read from SteineStehend and Black from SteineZiehend, and
    // the placed counts must follow the same choice. One white stone on a1 and none for Black
    // gives "start: white to move, white a1 (placed 1), black - (placed 0)".
    const Bitboard weiss = weissZiehend ? b.SteineZiehend : b.SteineStehend;
    const Bitboard schwarz = weissZiehend ? b.SteineStehend : b.SteineZiehend;
    const int32_t gesetztWeiss = weissZiehend ? b.GesetzteSteineZiehend : b.GesetzteSteineStehend;
    const int32_t gesetztSchwarz = weissZiehend ? b.GesetzteSteineStehend : b.GesetzteSteineZiehend;
    t += ", white ";
    t += PunkteText(weiss);
    t += " (placed ";
    t += std::to_string(gesetztWeiss);
    t += "), black ";
    t += PunkteText(schwarz);
    t += " (placed ";
    t += std::to_string(gesetztSchwarz);
    t += ")";
    return t;
}

// What game control showed, as lines on stderr behind the prefix.
void MeldungenAusgeben(AufzeichnenderPort& port, std::ostream& fehler,
                       const char* praefix = "Meldung: ") {
    for (const std::string& m : port.meldungen)
        fehler << praefix << m << '\n';
    // Emptied after printing, so that a later call on the same port shows only what has come in
    // since. BefehlSelbstspiel relies on this, as it calls here at several points of one run.
    port.meldungen.clear();
}

int BefehlSpielZeigen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        // Both calls name the same options that take a value. The two lists have to stay alike, or
        // the 3 in "--game 3" could be taken for a file name.
        const std::vector<std::string> dateien = NimmPositionen(args, {"--game", "--draw-limit"});
        Argumente a(args, {"--game", "--draw-limit"}, {"--help"});
        if (a.Hat("--help")) {
            aus << HilfeSpiel();
            return 0;
        }
        if (dateien.size() != 1) throw Eingabefehler("game show braucht genau eine Spieldatei");
        const int nummer = a.Zahl("--game", 1, 1, 1000000);
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        // The draw limit has to be set before loading, because the moves of a PGN game are checked
        // against it while they are read in.
        RemisOptionSetzen(*partie, a);
        LadeSpielOderPgn(*partie, dateien[0], nummer, fehler);
        SchreibeSpiel(partie->spiel, aus);
        return 0;
    });
}

} // namespace

// One line per move (number, colour, who made it, the move) between the start and the
// status text of the move list's last row.
void SchreibeSpiel(const Spiel& s, std::ostream& aus) {
    aus << StartText(s) << '\n';
    // Move records count from 1, so k is the half-move number as well as the index. The starting
    // colour goes into PgnZugNummer because it decides how half-moves pair up: with White
    // starting, k = 19 is White's move "10." and k = 20 Black's "10...".
    for (int k = 1; k <= s.SpielZuegeAnzahl; ++k) {
        const TSpielZug& e = s.SpielZuege[k];
        aus << k << ' ' << PgnZugNummer(k, s.StartFarbe) << ' ' << FarbeText(e.Farbe) << ' '
            << (e.Spieler == TSpieler::csComputer ? "computer" : "human") << ' '
            << ZugNotation(e.Zug) << '\n';
    }
    // Rows of the move list count from 0, so the last one is the row count minus 1. Taking the
    // text from the list keeps this line equal to what the list itself shows.
    aus << "status: " << ZeichneZugZelle(s, 1, ZugListeZeilenAnzahl(s) - 1).Text << '\n';
}

std::string HilfeSpiel() {
    return "orvane-cli game show DATEI.zk|DATEI.pgn [--game N] [--draw-limit off|40|60|100]\n"
           "orvane-cli game export DATEI.zk|DATEI.pgn [--game N] [--draw-limit off|40|60|100]\n"
           "                  [--out DATEI.pgn]\n"
           "orvane-cli game import DATEI.pgn [--game N] [--draw-limit off|40|60|100]\n"
           "                  --out DATEI.zk\n"
           "\n"
           "show liest eine Spieldatei oder eine Partie einer PGN-Datei und gibt das Spiel\n"
           "aus: die Startstellung, je Zug eine Zeile \"<Nr> <PGN-Nr> white|black\n"
           "human|computer <Zug>\" (Halbzug und Zugnummer wie in PGN: \"19 10. white\",\n"
           "\"20 10... black\") und den Stand des Spiels wie die letzte Zeile der Zugliste\n"
           "(\"status: Nächster Zug\", \"status: Weiß gewinnt\", \"status: Ergebnis: 0-1\"\n"
           "für eine aufgegebene Partie, ...).\n"
           "\n"
           "export schreibt das Spiel einer Spieldatei oder eine Partie einer PGN-Datei als\n"
           "PGN-Text (mit Tags, Kommentaren und Anmerkungen der Partie), mit --out in eine\n"
           "Datei, sonst auf stdout. import liest eine Partie einer PGN-Datei, prüft jeden\n"
           "Zug nach den Regeln, schreibt sie als Spieldatei nach --out und gibt sie wie show\n"
           "aus; was die Spieldatei nicht hält (Tags, Kommentare, ein erklärtes Ergebnis),\n"
           "nennt ein Hinweis auf stderr. --game N wählt die N-te Partie einer PGN-Datei mit\n"
           "mehreren (Standard 1), bei show, export, import und analyse. Eine Datei, die\n"
           "nicht auf .pgn endet, aber Text enthält, wird als PGN gelesen. Beim Import\n"
           "spielt der Computer die Farbe, die am Ende nicht am Zug ist. Die Züge werden mit\n"
           "der Remisgrenze von --draw-limit geprüft (Halbzüge ohne Zarke, Standard 40).\n"
           "Ein Fehler in der PGN-Datei nennt Partie, Zug und Zeichenfolge; Rückgabewert 2.\n"
           "\n" +
           HilfeSpielAnalyse();
}

// The ranges in this text are written by hand: depth 2 to 16 is checked in BefehlSelbstspiel, and
// the move limit is the bound of its loop. A change there has to be repeated here.
std::string HilfeSelbstspiel() {
    return "orvane-cli selfplay --depth D [--out DATEI.zk] [--seed S] [--moves \"<z1> ...\"]\n"
           "                    [--threads N]\n"
           "                    [--engine classic|strong]\n"
           "\n"
           "Der Computer spielt gegen sich selbst, vom leeren Brett oder von der Stellung\n"
           "nach --moves an, mit der Suchtiefe D (2..16), bis zum Spielende oder bis 200\n"
           "Züge gespielt sind. Unter gleich guten Zügen wählt ein Zufallsgenerator mit dem\n"
           "Startwert S (ohne --seed einer aus der Uhr, auf stderr genannt). Gibt das Spiel\n"
           "wie \"game show\" aus und schreibt es mit --out als Spieldatei. --threads N mit\n"
           "N >= 2 lässt den Computer parallel mit N Suchthreads suchen; ohne die Option oder\n"
           "mit 0 oder 1 sucht er auf einem Thread.\n"
           "--engine strong spielt mit dem starken Suchverfahren; Standard ist classic.\n";
}

int BefehlSpiel(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    if (args.empty() || args[0] == "--help") {
        aus << HilfeSpiel();
        // Both cases print the help on stdout, but a call without a subcommand counts as wrong
        // input and returns 2, while "--help" returns 0.
        return args.empty() ? 2 : 0;
    }
    // The subcommand's own name is dropped, so each handler sees only its options and file names.
    if (args[0] == "show") return BefehlSpielZeigen({args.begin() + 1, args.end()}, aus, fehler);
    if (args[0] == "export") return BefehlSpielExport({args.begin() + 1, args.end()}, aus, fehler);
    if (args[0] == "import") return BefehlSpielImport({args.begin() + 1, args.end()}, aus, fehler);
    if (args[0] == "analyse")
        return BefehlSpielAnalyse({args.begin() + 1, args.end()}, aus, fehler);
    fehler << "Fehler: unbekannter Befehl \"game " << args[0] << "\"\n\n" << HilfeSpiel();
    return 2;
}

// Sets up a game, lets the computer move for both colours until the game ends or the move limit is
// reached, prints it and, with --out, saves it. A blockade is a normal end; a turn without a move
// for another reason leaves with code 1, and a failed save with code 2.
int BefehlSelbstspiel(const std::vector<std::string>& args, std::ostream& aus,
                      std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        Argumente a(args, {"--depth", "--out", "--seed", "--moves", "--threads", "--engine"},
                    {"--help"});
        if (a.Hat("--help")) {
            aus << HilfeSelbstspiel();
            return 0;
        }
        if (!a.Hat("--depth")) throw Eingabefehler("selfplay braucht --depth D");
        const int tiefe = a.Zahl("--depth", 6, 2, 16);
        uint32_t startwert = 0;
        if (a.Hat("--seed")) {
            startwert = uint32_t(a.Zahl("--seed", 0, 0, std::numeric_limits<int>::max()));
        } else {
            // The mask keeps 31 bits, so the value lies between 0 and 2147483647, the same range
            // --seed accepts. The number reported on stderr can therefore be passed back to repeat
            // the random choices.
            startwert = std::random_device{}() & 0x7FFFFFFF;
            fehler << "Startwert der Zufallswahl: " << startwert << '\n';
        }

        // A folder that is not there is found before the game, not after it.
        if (auto datei = a.Wert("--out")) PruefeZielordner(*datei);
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        SpieleZuege(*partie, a.Wert("--moves").value_or(""));

        // From here the computer plays both colours by depth, through the same operations
        // as the play page: before every turn the sides are swapped so that the computer is
        // to move, then "Denke".
        Spiel& spiel = partie->spiel;
        // "--threads N" with N >= 2: the computer's moves come from the parallel search,
        // or, with --engine strong, from the strong search on N threads.
        const int threads = a.Zahl("--threads", 1, 0, kMaxHTThreads);
        // The game keeps a pointer to the search held in wahl, so wahl must live until the last
        // DenkeKlick. It works on partie->engine and is declared after partie, so it is also
        // destroyed before it.
        SuchWahl wahl(partie->engine, StarkGewaehlt(a), threads);
        spiel.Verfahren = &wahl.Verfahren();
        spiel.Optionen.SpVsSp = false;
        spiel.Optionen.AutoGroupIndex = 0;
        spiel.Optionen.Denktiefe = tiefe;
        spiel.Zufall = SpielZufall(startwert);
        while (spiel.ZugNummer <= kMaxSpielZuege && !Spiel::IstBeendet(partie->Stellung())) {
            // After a computer move the other colour is on turn while ComputerFarbe still names
            // the one that just moved, so from the second turn on this swap happens each time
            // round.
            if (spiel.ComputerFarbe != spiel.FarbeAmZug) spiel.SeitentauschKlick();
            // DenkeKlick returns nothing that is looked at here; a grown move count is the sign
            // that a move was played. Without this comparison a turn that adds no move would
            // repeat for ever.
            const int vorher = spiel.SpielZuegeAnzahl;
            spiel.DenkeKlick();
            if (spiel.SpielZuegeAnzahl > vorher) continue;
            // No move was recorded: a blockade the search found, or an error it reported.
            MeldungenAusgeben(partie->port, fehler);
            // KeineZuege tells the two cases apart. With a blockade the loop just ends, and the
            // game is still printed and saved; otherwise the exception skips both.
            if (!partie->engine.KeineZuege)
                throw BefehlFehler(1, "der Computer hat keinen Zug gespielt");
            break;
        }
        MeldungenAusgeben(partie->port, fehler);
        // Printed before saving, so the game is on stdout even when the file can't be written.
        SchreibeSpiel(spiel, aus);

        if (auto datei = a.Wert("--out")) {
            if (SpielSpeichern(spiel, *datei) != SpielDateiFehler::Ok) {
                MeldungenAusgeben(partie->port, fehler, "Fehler: ");
                // The text is empty because the reasons have just been printed with the prefix
                // "Fehler: "; only the return code 2 is still needed.
                throw BefehlFehler(2, "");
            }
        }
        return 0;
    });
}

} // namespace orvane::cli
