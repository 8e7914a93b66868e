/*
 * Implements the moves, analyse and bench commands and their help texts. Each command runs its
 * body inside MitFehlerbehandlung, which turns thrown errors into a message and an exit code, and
 * parses its options before it does anything else. moves and analyse then build a Partie, set the
 * draw limit, apply the setup and replay the moves, in that order, and describe the position
 * reached as one JSON object. bench works on a bare Engine and prints plain text lines. Searches
 * go through a SuchWahl, which selects the classic, parallel or strong one.
 */
#include "cli/commands.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/db_json.h"
#include "cli/json.h"
#include "cli/ply_json.h"
#include "cli/strong_commands.h"
#include "core/topology.h"
#include "db/knowledge.h"
#include "engine/benchmark.h"
#include "engine/settings.h"
#include "game/game_setup.h"
#include "game/legal_moves.h"
#include "match/search_choice.h"
#include "parallel/parallel_search.h"

namespace orvane::cli {

namespace {

// Item of the time option for a thinking time in seconds.
int ZeitEintrag(const std::string& sekunden) {
    // The comparison is made on text, so "05" is refused although it would parse as 5. Entry 0 is
    // skipped and cannot be chosen here. The result is an index into DenkZeiten, not a number of
    // seconds.
    for (size_t i = 1; i < DenkZeiten.size(); ++i)
        if (std::to_string(DenkZeiten[i]) == sekunden) return int(i);
    throw Eingabefehler("--time erwartet 1, 5, 10, 30, 60 oder 180 Sekunden, nicht \"" + sekunden +
                        "\"");
}

// Shared by the help of moves and analyse, the two commands here that accept --setup.
std::string AufstellungsHilfe() {
    return "--setup \"W:<Punkte> B:<Punkte> PW:<n> PB:<n> T:w|b\" stellt eine Stellung auf wie\n"
           "die Seite \"Stellung\": die Punkte der weißen und schwarzen Steine durch Kommas\n"
           "getrennt (a1..g7, auch leer), die platzierten Steine jeder Farbe (0..9, ohne Angabe\n"
           "die Steine auf dem Brett) und die Farbe am Zug. Die Farbe muss nach den Regeln\n"
           "des Editors ziehen dürfen; sonst endet der Befehl mit Code 2 und dem Grund.\n"
           "--moves spielt danach von der Aufstellung aus weiter.\n";
}

} // namespace

// The exit codes promised at the end have to agree with MitFehlerbehandlung, which returns 2 for
// an Eingabefehler and 1 for a failed search.
std::string Hilfe() {
    return "orvane-cli: Mühle-Analyse ohne Fenster\n"
           "\n"
           "Befehle:\n"
           "  moves     die erlaubten Züge einer Stellung als JSON\n"
           "  analyse   die Bewertung aller Züge einer Stellung als JSON\n"
           "  bench     Geschwindigkeitsmessung der Suche, oder ihre Signatur\n"
           "  game      show, export, import: ein Spiel (.zk oder .pgn) ausgeben, als PGN\n"
           "            schreiben oder aus PGN in eine Spieldatei übernehmen; analyse: eine\n"
           "            Partie Stellung für Stellung bewerten, Fehler markieren\n"
           "  selfplay  der Computer spielt gegen sich selbst, auf Wunsch in eine Spieldatei\n"
           "  match     zwei Suchverfahren spielen gegeneinander (classic, strong)\n"
           "  uci       die Suche als Engine für andere Programme (Zeilenprotokoll)\n"
           "  library   show, lookup, pack, unpack, check, merge, prune, build, import,\n"
           "            expand, calc: Eröffnungsbibliotheken (.bib) und Eintragsdateien (.sbib)\n"
           "  help      diese Hilfe\n"
           "\n"
           "orvane-cli <Befehl> --help erklärt einen Befehl.\n"
           "Zugschreibweise: Setzen d1, Ziehen/Springen a1-a4, Schlagen angehängt mit x:\n"
           "d1xg7, a1-a4xg7. Rückgabewerte: 0 Erfolg, 1 Fehler der Suche, 2 falsche Eingabe\n"
           "oder eine Datei, die nicht gelesen oder geschrieben werden kann, 3 durch Strg-C\n"
           "oder SIGTERM gestoppt (library build und calc).\n";
}

// The JSON keys and the values of "win" and "draw" listed here repeat the strings BefehlZuege
// writes, so a change to one needs the other.
std::string HilfeZuege() {
    return "orvane-cli moves [--setup \"<Aufstellung>\"] --moves \"<z1> <z2> ...\"\n"
           "                 [--draw-limit off|40|60|100]\n"
           "\n"
           "Spielt die Züge vom leeren Brett aus (Weiß beginnt) oder von der Aufstellung aus\n"
           "und gibt die erlaubten Züge der erreichten Stellung in Erzeugungsreihenfolge als\n"
           "JSON aus:\n"
           "{\"to_move\", \"move_number\", \"moves\": [{\"nr\", \"move\", \"mill\",\n"
           "\"win\": none|mill|block, \"draw\": none|count|repetition}]}\n"
           "\n" +
           AufstellungsHilfe();
}

// The depth limits quoted here are enforced in BefehlAnalyse, by the literal 16 for the classic
// search and by kStarkMaxTiefe for the strong one.
std::string HilfeAnalyse() {
    return "orvane-cli analyse [--setup \"<Aufstellung>\"] --moves \"<z1> ...\" --depth D\n"
           "                   [--time S] [--full] [--draw-limit off|40|60|100] [--threads N]\n"
           "\n"
           "Sucht für die Farbe am Zug mit iterativer Vertiefung bis zur Tiefe D (1..16)\n"
           "oder, mit --time, S Sekunden lang (1, 5, 10, 30, 60 oder 180). --full bewertet\n"
           "jeden Zug vollständig (\"Vollständige Bewertung des 1. Zuges\"). Ausgabe als\n"
           "JSON mit allen Zügen der Wurzel, beste zuerst, und ihren Zugfolgen.\n"
           "--threads N mit N >= 2 sucht parallel mit N Suchthreads; ohne die Option oder\n"
           "mit 0 oder 1 sucht ein Thread.\n"
           "--engine strong sucht mit dem starken Suchverfahren (Tiefe bis 60 Halbzüge,\n"
           "--threads Suchthreads mit gemeinsamer Tabelle); Standard ist classic.\n"
           "--db ORDNER: die Datenbank der Zugphase (orvane-cli db build); das starke\n"
           "Verfahren nimmt ohne --db die des Fensters. Eine Stellung, die sie abdeckt,\n"
           "bekommt den Schlüssel \"database\" mit ihrem exakten Wert und jedem Zug.\n"
           "\n" +
           AufstellungsHilfe();
}

// The defaults in this text are fixed words, while BefehlBench takes its own from kBenchmarkTiefe
// and kBenchmarkSekunden; both places must change together.
std::string HilfeBench() {
    return "orvane-cli bench [--depth 13] [--seconds 5] [--threads N]\n"
           "orvane-cli bench --signature\n"
           "\n"
           "Misst, wie viele Züge die Suche je Sekunde erzeugt, an der festen\n"
           "Messstellung, und gibt den Wert gegen die Referenz von 1.950.000 Zügen je\n"
           "Sekunde aus. --threads N: 0 oder 1 misst die Suche auf einem Thread, ab 2 die\n"
           "parallele Suche mit N Suchthreads; ohne die Option so viele wie Prozessoren.\n"
           "--signature durchsucht feste Stellungen aus allen Spielphasen bis zu einer\n"
           "festen Tiefe auf einem Thread und gibt \"Generated moves: N\" aus.\n"
           "\n"
           "orvane-cli bench --engine strong [--seconds 5] [--threads N]\n"
           "orvane-cli bench --engine strong --signature\n"
           "\n"
           "Misst das starke Suchverfahren an derselben Messstellung: Knoten je Sekunde und\n"
           "erreichte Tiefe (--threads Standard 1). --signature durchsucht feste Stellungen\n"
           "bis zu festen Tiefen auf einem Thread und gibt \"Nodes: N\" aus.\n";
}

// Replays the given moves and lists what may be played next, without searching. The JSON is
// collected in the writer and printed only at the end, so an error on the way leaves no partial
// object on the output.
int BefehlZuege(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        // Parsing comes before the help check, so an unknown option next to --help is still an
        // error.
        Argumente a(args, {"--setup", "--moves", "--draw-limit"}, {"--help"});
        if (a.Hat("--help")) {
            aus << HilfeZuege();
            return 0;
        }
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        // The draw limit has to be in the engine before the setup and the moves are run, because
        // the listing below reports draws for the position they lead to.
        partie->engine.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(RemisEintragAus(a));
        if (auto aufstellung = a.Wert("--setup")) StelleAuf(*partie, *aufstellung);
        SpieleZuege(*partie, a.Wert("--moves").value_or(""));

        auto auswahl = std::make_unique<TStep>();
        ListeLegaleZuege(partie->engine, partie->Stellung(), partie->spiel.ZugNummer,
                         partie->AmZug(), *auswahl);
        JsonWriter j;
        j.BeginObject();
        SchreibeStellungKopf(j, partie->AmZug(), partie->spiel.ZugNummer);
        j.Key("moves").BeginArray();
        // Moves are numbered from 1 to ZuegeAnzahl inclusive, and SmartZuege is also read from
        // index 1; a loop from 0 would print an entry that is not a move.
        for (int i = 1; i <= auswahl->ZuegeAnzahl; ++i) {
            const TZug& z = auswahl->Zuege[i];
            const TSmartZug& s = z.SmartZuege[1];
            j.BeginObject();
            j.Key("nr").Int(z.Nr);
            j.Key("move").String(ZugNotation(z));
            j.Key("mill").Bool(s.ErgibtZarke);
            // One word is printed even if both flags are set: a win by mill takes precedence over
            // a win by block.
            j.Key("win").String(s.GewinnDurchZarke   ? "mill"
                                : s.GewinnDurchBlock ? "block"
                                                     : "none");
            // The same holds for draws, where the move count comes before the repetition.
            j.Key("draw").String(s.RemisOhneZarke      ? "count"
                                 : s.RemisWiederholung ? "repetition"
                                                       : "none");
            j.EndObject();
        }
        j.EndArray();
        j.EndObject();
        aus << j.Text() << '\n';
        return 0;
    });
}

// Searches the position reached and prints the root moves with their valuations. Options are
// checked at different points: the depth before the game is built, the time and the thread count
// only after the moves have been replayed, so a bad move is reported before a bad --time.
int BefehlAnalyse(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        Argumente a(args,
                    {"--setup", "--moves", "--depth", "--time", "--draw-limit", "--threads",
                     "--engine", "--db"},
                    {"--full", "--help"});
        if (a.Hat("--help")) {
            aus << HilfeAnalyse();
            return 0;
        }
        // At least one limit is required, but both may be given, and then both are handed to the
        // search.
        if (!a.Hat("--depth") && !a.Hat("--time"))
            throw Eingabefehler("analyse braucht --depth D oder --time S");
        const bool stark = StarkGewaehlt(a);
        // With --time alone the depth passed on is 16 for either search. The upper bound for an
        // explicit --depth depends on the engine chosen, which is why stark has to be known first.
        const int tiefe = a.Zahl("--depth", 16, 1, stark ? kStarkMaxTiefe : 16);
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        EngineSettings& e = partie->engine.Einstellungen;
        e.RemisGrenze = RemisGrenzeFuerEintrag(RemisEintragAus(a));
        if (auto aufstellung = a.Wert("--setup")) StelleAuf(*partie, *aufstellung);
        SpieleZuege(*partie, a.Wert("--moves").value_or(""));

        const bool zeit = a.Hat("--time");
        // ZeitEintrag both checks the word and finds its index, which is turned back into seconds
        // here: "30" gives the index of 30 and then 30. Without --time the value is 0.
        const int sekunden = zeit ? DenkZeiten[std::size_t(ZeitEintrag(*a.Wert("--time")))] : 0;
        Engine& engine = partie->engine;
        // Without --threads the analysis is the single-thread search, whose results other
        // tools compare move by move; the parallel search agrees on the best valuation only.
        const int threads =
            stark ? a.Zahl("--threads", 1, 1, 128) : a.Zahl("--threads", 1, 0, kMaxHTThreads);
        SuchWahl wahl(engine, stark, threads);
        // The strong search plays with the database of the window's folder (or --db); the
        // classic one only with --db, and only for the exact values printed.
        const std::unique_ptr<db::Datenbank> datenbank = DatenbankAus(a, e.RemisGrenze, stark);
        // Declared outside the block because the search receives only a raw pointer to it; the
        // object has to stay alive until Suche has returned.
        std::unique_ptr<db::DatenbankWissen> wissen;
        if (stark && datenbank) {
            wissen = std::make_unique<db::DatenbankWissen>(datenbank->Ordner(), e.RemisGrenze);
            wahl.Stark()->SetzeWissen(wissen.get());
        }
        SuchAuftrag auftrag;
        auftrag.Grenzen.Tiefe = tiefe;
        // The cast comes before the multiplication, so the product is formed in 64 bits: 180
        // seconds become 180000 ms.
        auftrag.Grenzen.DenkzeitMs = int64_t(sekunden) * 1000;
        auftrag.Grenzen.AlleZuege = a.Hat("--full");
        // Position, move number and colour are read after the replay, so they describe the
        // position reached and not the start.
        auftrag.Zug = partie->Stellung();
        auftrag.ZugNummer = partie->spiel.ZugNummer;
        auftrag.Farbe = partie->AmZug();
        wahl.Verfahren().Suche(auftrag);

        const TStep& erg = engine.ErgebnisStep;
        // False when the search left no result or the side to move has no moves. "reached" is then
        // 0 and the root move writer gets a null pointer instead of an ErgebnisStep that holds
        // nothing to print.
        const bool ergebnis = engine.ErgebnisVorhanden && !engine.KeineZuege;
        JsonWriter j;
        j.BeginObject();
        SchreibeStellungKopf(j, partie->AmZug(), partie->spiel.ZugNummer);
        // "depth" repeats the limit asked for, while "reached" is the depth the search got to;
        // with a time limit the two can differ.
        j.Key("depth").Int(tiefe);
        j.Key("reached").Int(ergebnis ? engine.Ergebnis.ErreichteTiefe : 0);
        j.Key("no_moves").Bool(engine.KeineZuege);
        SchreibeWurzelZuege(j, ergebnis ? &erg : nullptr);
        SchreibeDatenbank(j, datenbank.get(), StarkAusZug(partie->Stellung(), partie->AmZug()));
        j.EndObject();
        aus << j.Text() << '\n';
        return 0;
    });
}

// Has three separate paths: the strong engine is handed to BenchStark with the options still
// unchecked, --signature runs its fixed workload, and otherwise the speed is measured for a
// limited time.
int BefehlBench(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        Argumente a(args, {"--depth", "--seconds", "--threads", "--engine"},
                    {"--signature", "--help"});
        if (a.Hat("--help")) {
            aus << HilfeBench();
            return 0;
        }
        if (StarkGewaehlt(a)) return BenchStark(a, aus, fehler);
        StderrReporter reporter(fehler);
        auto engine = std::make_unique<Engine>(reporter);
        if (a.Hat("--signature")) {
            // Options that would alter the workload are refused rather than ignored, since the
            // signature is only comparable between runs that do the same work.
            if (a.Hat("--depth") || a.Hat("--seconds") || a.Hat("--threads"))
                throw Eingabefehler(
                    "--signature hat eine feste Tiefe, keine Zeitgrenze und einen Thread");
            aus << "Generated moves: " << SignaturLauf(*engine) << '\n';
            return 0;
        }
        const int tiefe = a.Zahl("--depth", kBenchmarkTiefe, 1, 16);
        const int sekunden = a.Zahl("--seconds", kBenchmarkSekunden, 1, 3600);

        // The workers are created before the clock starts.
        SuchWahl wahl(*engine, false, a.Zahl("--threads", Prozessoren(), 0, kMaxHTThreads));
        using Uhr = std::chrono::steady_clock;
        const Uhr::time_point start = Uhr::now();
        // The measurement ends like the benchmark button's countdown: a stop request that
        // the search sees at its next pump.
        engine->Pumpe = [&] {
            // start and sekunden are captured by reference, so the search must end before this
            // scope does. With 5 seconds, the first pump at 5000 ms or later sets Abbruch, and the
            // run can therefore last slightly longer than asked.
            if (Uhr::now() - start >= std::chrono::seconds(sekunden)) engine->Abbruch = true;
        };
        // Parallel() is null when the search runs on a single thread, which is reported as 1.
        aus << "Threads: " << (wahl.Parallel() ? wahl.Parallel()->pool.HTThreadAnzahl() : 1)
            << '\n';
        // Receives the same start as the pump, so the time measured and the time limit count from
        // one moment.
        const BenchmarkMessung messung =
            BenchmarkMessen(*engine, TZug{}, tiefe, start, wahl.Verfahren());
        const int64_t ms = messung.Millisekunden;
        const uint64_t zuege = messung.Zuege;
        aus << "Generated moves: " << zuege << '\n';
        aus << "Milliseconds: " << ms << '\n';
        // A run too short to register a millisecond has no rate, and the check also prevents a
        // division by zero. For example, 9750000 moves in 5000 ms give 1950000 per second.
        if (ms > 0)
            aus << "Moves per second: " << std::llround(double(zuege) / double(ms) * 1000.0)
                << '\n';
        aus << ScoreText(zuege, ms) << '\n';
        return 0;
    });
}

} // namespace orvane::cli
