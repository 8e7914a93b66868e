// orvane-cli game analyse: a game file valued position by position with its mistakes
// marked, as the window's "Partie analysieren" does it.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/db_json.h"
#include "cli/json.h"
#include "cli/pgn_commands.h"
#include "cli/strong_commands.h"
#include "core/atomic_file.h"
#include "db/knowledge.h"
#include "engine/progress_texts.h"
#include "engine/settings.h"
#include "engine/strong/search.h"
#include "game/game_analysis.h"
#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "game/pgn_game.h"
#include "game/position_thinker.h"
#include "match/search_choice.h"

namespace orvane::cli {

namespace {

const char* ArtText(WertArt a) {
    switch (a) {
    case WertArt::Gewinn:
        return "win";
    case WertArt::Verlust:
        return "loss";
    case WertArt::Remis:
        return "draw";
    // Punkte leaves the switch and shares the final return, so each path gives a text.
    case WertArt::Punkte:
        break;
    }
    return "points";
}

// Only a points value can be expressed in stones. A win, loss or draw carries the number of
// half-moves until the result instead, so a reader has to look at "kind" before choosing the other
// keys.
void SchreibeBewertung(JsonWriter& j, const PartieAnalyse& a, const Bewertung& b) {
    j.BeginObject();
    j.Key("kind").String(ArtText(b.Art));
    if (b.Art == WertArt::Punkte) {
        j.Key("points").Double(b.Punkte);
        j.Key("stones").Double(a.Steine(b));
    } else {
        j.Key("in").Int(b.Halbzuege);
    }
    j.EndObject();
}

// The line of a best move as a JSON array of moves.
void SchreibeLinie(JsonWriter& j, const TZug& zug) {
    // Cuts the text of the line at its blanks: "e3-d3 d7-d6" gives two strings. An empty text
    // gives an empty array.
    j.BeginArray();
    const std::string t = LinienText(zug);
    std::size_t anfang = 0;
    while (anfang < t.size()) {
        std::size_t ende = t.find(' ', anfang);
        // The last move has no blank after it and reaches to the end of the text. anfang then
        // becomes one more than the size, which ends the loop.
        if (ende == std::string::npos) ende = t.size();
        j.String(t.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    j.EndArray();
}

// Writes the settings, then the positions, then the moves. Both lists count from 1, and position k
// is the one in which move k was played. That is why the moves take their best line from
// a.Stellung(k).
std::string JsonAnalyse(const PartieAnalyse& a, const std::string& suche, int tiefe, int sekunden) {
    JsonWriter j;
    j.BeginObject();
    j.Key("engine").String(suche);
    // The command needs exactly one of time and depth, so sekunden is 0 for a depth search; the
    // unused setting is left out.
    if (sekunden > 0)
        j.Key("time").Int(sekunden);
    else
        j.Key("depth").Int(tiefe);
    j.Key("points_per_stone").Double(a.Einstellungen().PunkteJeStein);
    j.Key("threshold").Double(a.Einstellungen().FehlerSchwelle);
    j.Key("positions").BeginArray();
    for (int n = 1; n <= a.StellungenAnzahl(); ++n) {
        const StellungsAnalyse& s = a.Stellung(n);
        j.BeginObject();
        j.Key("move_number").Int(n);
        j.Key("to_move").String(FarbeText(s.AmZug));
        j.Key("state").String(s.Zustand == StellungsAnalyse::Stand::Offen     ? "open"
                              : s.Zustand == StellungsAnalyse::Stand::Beendet ? "ended"
                                                                              : "valued");
        // A position without a value has neither "white" nor "eval". These are seen from White,
        // unlike "before" and "after" below, which are seen from the mover.
        if (const auto w = a.WertFuerWeiss(n)) {
            j.Key("white");
            SchreibeBewertung(j, a, *w);
            j.Key("eval").String(EvalKommando(*w, a.Einstellungen().PunkteJeStein));
        }
        // Written only when true; a missing key means that the value came from the search.
        if (s.Exakt) j.Key("database").Bool(true);
        if (s.Zustand == StellungsAnalyse::Stand::Bewertet) {
            j.Key("depth").Int(s.Tiefe);
            j.Key("best").String(ZugKurz(s.BesterZug));
            j.Key("line");
            SchreibeLinie(j, s.BesterZug);
        }
        j.EndObject();
    }
    j.EndArray();
    j.Key("moves").BeginArray();
    for (int k = 1; k <= a.ZuegeAnzahl(); ++k) {
        const ZugAnalyse z = a.Zug(k);
        j.BeginObject();
        j.Key("nr").Int(k);
        j.Key("color").String(FarbeText(z.Farbe));
        j.Key("move").String(ZugNotation(z.Zug));
        j.Key("valued").Bool(z.Bewertet);
        // For a move that is not valued these keys are missing, while "mark" is written in either
        // case.
        if (z.Bewertet) {
            j.Key("before");
            SchreibeBewertung(j, a, z.Vorher);
            j.Key("after");
            SchreibeBewertung(j, a, z.Nachher);
            j.Key("best").String(ZugKurz(a.Stellung(k).BesterZug));
            j.Key("line");
            SchreibeLinie(j, a.Stellung(k).BesterZug);
            j.Key("loss").Double(z.VerlustSteine);
        }
        j.Key("mark").String(MarkierungsZeichen(z.Marke));
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
    return j.Text();
}

// One line per move: number, colour, move, mark, the valuations before and after it for
// the mover, and the best move's line.
void TextAnalyse(const PartieAnalyse& a, TFarbe start, std::ostream& aus) {
    // Valuations are divided into stones with the same scale that the analysis was given, so text
    // and JSON agree.
    const double stein = a.Einstellungen().PunkteJeStein;
    for (int k = 1; k <= a.ZuegeAnzahl(); ++k) {
        const ZugAnalyse z = a.Zug(k);
        aus << k << ' ' << PgnZugNummer(k, start) << ' ' << FarbeText(z.Farbe) << ' '
            << ZugNotation(z.Zug);
        if (z.Marke != Markierung::Keine) aus << ' ' << MarkierungsZeichen(z.Marke);
        // The move still gets its line, so the output has one line per move even where values are
        // missing.
        if (!z.Bewertet) {
            aus << " not valued\n";
            continue;
        }
        aus << " before " << BewertungsText(z.Vorher, stein) << " after "
            << BewertungsText(z.Nachher, stein) << " best " << a.Linie(k) << '\n';
    }
}

} // namespace

std::string HilfeSpielAnalyse() {
    // The ranges, times and threshold in this text are typed in, while the command takes them from
    // kMaxSteps, kStarkMaxTiefe, DenkZeiten and the analysis settings. A change there has to be
    // repeated here.
    return "orvane-cli game analyse DATEI.zk|DATEI.pgn (--time S | --depth D)\n"
           "                        [--engine classic|strong] [--threads N] [--game N]\n"
           "                        [--draw-limit off|40|60|100] [--out ANALYSE.pgn] [--json]\n"
           "\n"
           "Bewertet jede Stellung der Partie mit der Suche: --depth D (classic 1..16, strong\n"
           "1..60) oder --time S Sekunden je Stellung (1, 5, 10, 30, 60 oder 180). Jeder Zug\n"
           "der Wurzel wird vollständig bewertet, so dass der gespielte Zug aus derselben\n"
           "Suche wie der beste bewertet ist. Fortschritt auf stderr; dann je Zug eine Zeile\n"
           "\"<Nr> <PGN-Nr> white|black <Zug> [?|??] before <Wert> after <Wert> best\n"
           "<Zugfolge>\" (Halbzug und PGN-Zugnummer: \"19 10. white\", \"20 10... black\"):\n"
           "die Bewertung des besten und des gespielten Zuges für den Ziehenden in Steinen\n"
           "(+1.00 = ein Stein Vorteil) oder \"gewinnt (n)\", \"verliert (n)\", \"Remis (n)\"\n"
           "mit n Halbzügen bis zum Ergebnis. \"?\" markiert einen Fehler (mehr als 0.50\n"
           "Steine schlechter als der beste Zug), \"??\" einen Patzer (ein erzwungener Gewinn\n"
           "verschenkt, oder eine offene Stellung in einen erzwungenen Verlust verwandelt).\n"
           "--json gibt Stellungen und Züge als JSON aus. --out schreibt die Partie als PGN\n"
           "mit einem Kommentar {[%eval W]} nach jedem Zug (die Stellung danach aus Sicht von\n"
           "Weiß: W in Steinen, #N Gewinn für Weiß mit dem N-ten eigenen Zug, #-N für\n"
           "Schwarz) und $2 (Fehler) oder $4 (Patzer) samt \"besser: <Zugfolge>\", nach den\n"
           "Kommentaren und Anmerkungen der Partie. Die Zugfolgen enden vor dem ersten Zug,\n"
           "den keine Partie dort machen könnte (die virtuellen Züge der klassischen Suche\n"
           "beim Setzen); das JSON behält die Zugfolge der Suche.\n"
           "--threads N: parallel mit N Suchthreads (classic, N >= 2) oder N Threads des\n"
           "starken Suchverfahrens. --game N wählt die Partie einer PGN-Datei, --draw-limit\n"
           "die Remisgrenze (Halbzüge ohne Zarke, Standard 40).\n"
           "--db ORDNER: die Datenbank der Zugphase (das starke Verfahren nimmt ohne die\n"
           "Option die des Fensters). Stellungen, die sie abdeckt, bekommen ihren exakten\n"
           "Wert (JSON \"database\": true, im PGN [%eval #N] oder 0.00), und ein Zug ist dort\n"
           "genau dann ein Patzer \"??\", wenn er ihren Wert für den Ziehenden ändert.\n";
}

// Loads the game, has each open position valued in turn, then writes the PGN if asked for and
// prints the result. args is taken by value because the file names are removed from it before the
// options are parsed.
int BefehlSpielAnalyse(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        const std::set<std::string> mitWert = {"--time", "--depth", "--engine",     "--threads",
                                               "--out",  "--game",  "--draw-limit", "--db"};
        // The set of options with a value is needed here too, so that the 5 in "--time 5" is not
        // taken for a file name.
        const std::vector<std::string> dateien = NimmPositionen(args, mitWert);
        Argumente a(args, mitWert, {"--json", "--help"});
        // Comes before the checks, so the help can be had without a file or a search setting.
        if (a.Hat("--help")) {
            aus << HilfeSpielAnalyse();
            return 0;
        }
        if (dateien.size() != 1) throw Eingabefehler("game analyse braucht genau eine Spieldatei");
        // Equal means both given or both missing, so exactly one of them gets through.
        if (a.Hat("--time") == a.Hat("--depth"))
            throw Eingabefehler("game analyse braucht entweder --time S oder --depth D");
        // Has to be known first, because the upper limits for --depth and --threads depend on the
        // search.
        const bool stark = StarkGewaehlt(a);
        const int tiefe = a.Zahl("--depth", 6, 1, stark ? kStarkMaxTiefe : kMaxSteps);
        int sekunden = 0;
        if (a.Hat("--time")) {
            sekunden = a.Zahl("--time", 1, 1, DenkZeiten.back());
            bool bekannt = false;
            // The loop starts at 1, so entry 0 of the table is not accepted as a time. A number
            // inside the range but not in the table, such as 7, is refused as well.
            for (std::size_t i = 1; i < DenkZeiten.size(); ++i)
                bekannt = bekannt || DenkZeiten[i] == sekunden;
            if (!bekannt) throw Eingabefehler("--time erwartet 1, 5, 10, 30, 60 oder 180 Sekunden");
        }
        const int threads = a.Zahl("--threads", 1, 0, stark ? 128 : kMaxHTThreads);
        const int nummer = a.Zahl("--game", 1, 1, 1000000);
        const std::optional<std::string> ausPgn = a.Wert("--out");
        // A folder that takes no file is found before the work, not after it.
        if (ausPgn && !SchreibTest(*ausPgn)) throw BefehlFehler(2, SchreibFehlerMeldung(*ausPgn));

        // Declared before the game and the knowledge, which are given the reporter, so that it is
        // destroyed after them.
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        // The limit is set before the game is loaded and before it is read for the database below;
        // both have to work under the same draw limit.
        RemisOptionSetzen(*partie, a);
        LadeSpielOderPgn(*partie, dateien[0], nummer, fehler);

        Engine& engine = partie->engine;
        SuchWahl wahl(engine, stark, threads);
        // The database: with --db, or the window's folder for the strong search. It gives
        // the positions of the moving phase their exact values and the strong search its
        // knowledge.
        const std::unique_ptr<db::Datenbank> datenbank =
            DatenbankAus(a, engine.Einstellungen.RemisGrenze, stark);
        std::unique_ptr<db::DatenbankWissen> wissen;
        // datenbank only tells whether a folder was chosen and which one; the values come through
        // wissen. The search and the analysis receive a plain pointer to it, so it has to live
        // until the last position is valued.
        if (datenbank) {
            wissen = std::make_unique<db::DatenbankWissen>(
                datenbank->Ordner(), engine.Einstellungen.RemisGrenze, &reporter);
            // Stark() is null when the strong search was not chosen. The knowledge then serves the
            // analysis alone.
            if (wahl.Stark() != nullptr) wahl.Stark()->SetzeWissen(wissen.get());
        }
        SuchDenker denker(engine, wahl.Verfahren());
        denker.Tiefe = tiefe;
        denker.Sekunden = sekunden;

        AnalyseEinstellungen e;
        // The scale comes from the thinker, so points are turned into stones by the measure of the
        // search that produced them.
        e.PunkteJeStein = denker.PunkteJeStein();
        PartieAnalyse analyse(e);
        // Without a database this passes null, and the values then come from the search alone.
        analyse.SetzeWissen(wissen.get());
        analyse.Beginne(partie->spiel);
        // Read once before the loop so that the total in the progress text stays the same while
        // positions are being finished.
        const int gesamt = analyse.OffeneStellungen();
        // isatty looks at file descriptor 2 and says nothing about another stream passed as
        // fehler. Comparing the address keeps escape codes out of such a stream.
        const bool terminal = &fehler == &std::cerr && ::isatty(STDERR_FILENO);
        int fertig = 0;
        while (!analyse.Fertig()) {
            // Taken before the call that values the position, since the number is needed
            // afterwards for the error text and to fetch the result.
            const int n = analyse.NaechsteZugNummer();
            if (!analyse.NaechsteStellung(partie->spiel, denker))
                throw BefehlFehler(1, "die Suche hat für Stellung " + std::to_string(n) +
                                          " kein Ergebnis geliefert");
            ++fertig;
            const StellungsAnalyse& s = analyse.Stellung(n);
            // On a terminal one line that is rewritten, otherwise a line per position.
            if (terminal) fehler << '\r';
            // An estimate that is not available is shown as zero time left.
            fehler << "Stellung " << fertig << " von " << gesamt << " (vor Zug " << n << ", "
                   << PgnZugNummer(n, partie->spiel.StartFarbe)
                   << "): " << BewertungsText(s.Wert, e.PunkteJeStein) << " für "
                   << (s.AmZug == TFarbe::clWeiss ? "Weiß" : "Schwarz") << ", Tiefe " << s.Tiefe
                   << ", Rest " << ZeitText(analyse.RestMillisekunden(sekunden).value_or(0));
            fehler << (terminal ? "\x1b[K" : "\n") << std::flush;
        }
        if (terminal && fertig > 0) fehler << '\n';

        // The file is written before anything goes to aus, so a failed write ends with code 2 and
        // no result is printed.
        if (ausPgn) {
            // The game with each move's valuation and mark.
            const std::vector<PgnAnmerkung> anmerkungen = AnalysePgnAnmerkungen(analyse);
            const std::string text = SpielPgnText(partie->spiel, anmerkungen, HeutigesPgnDatum());
            // Only a byte view of text is passed on, so text has to outlive the call.
            const auto* anfang = reinterpret_cast<const uint8_t*>(text.data());
            if (!SchreibeAtomar(*ausPgn, {anfang, text.size()}))
                throw BefehlFehler(2, SchreibFehlerMeldung(*ausPgn));
        }
        if (a.Hat("--json"))
            aus << JsonAnalyse(analyse, stark ? "strong" : "classic", tiefe, sekunden) << '\n';
        else
            TextAnalyse(analyse, partie->spiel.StartFarbe, aus);
        return 0;
    });
}

} // namespace orvane::cli
