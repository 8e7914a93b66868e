// orvane-cli db build|check|stats|probe: the database of the moving phase.
//
// build computes the units in the order they need each other, skips those whose file is
// there, writes each one atomically and can be stopped at any moment (SIGINT, SIGTERM):
// finished units stay, a large unit goes on from its last checkpoint. check compares
// every stored position with its moves, stats counts the values, probe answers position
// lines with JSON.
#include "cli/db_commands.h"

#include <chrono>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/json.h"
#include "cli/signal_stop.h"
#include "db/builder.h"
#include "db/check.h"
#include "db/database.h"
#include "engine/settings.h"
#include "game/setup_position.h"

namespace orvane::cli {

namespace {

using namespace orvane::db;

// The database reads the engine's limit: -1 (kOhneGrenze) for off.
int32_t Grenze(const Argumente& a) {
    // Settings entry 0 has to yield the database's own constant for "no limit". If the two drift
    // apart, the build stops here instead of files being looked up under a different limit.
    static_assert(RemisGrenzeFuerEintrag(0) == kOhneGrenze);
    return RemisGrenzeFuerEintrag(RemisEintragAus(a));
}

std::string Ordner(const Argumente& a) {
    // An empty value is refused rather than treated as absent, so "--dir ''" does not silently
    // work on the default folder.
    const auto w = a.Wert("--dir");
    if (w && w->empty()) throw Eingabefehler("--dir erwartet einen Ordner");
    return w ? *w : StandardOrdner();
}

int Threads(const Argumente& a) {
    // hardware_concurrency may return 0 when the number is not known; the default is then one
    // thread.
    const int n = int(std::thread::hardware_concurrency());
    return a.Zahl("--threads", n > 0 ? n : 1, 1, 256);
}

// The units named by --sector or --max-stones (all by default), in building order.
std::vector<Einheit> Einheiten(const Argumente& a) {
    // Each option selects a set of units by itself, so giving both has no defined meaning and is
    // an error.
    if (a.Hat("--sector") && a.Hat("--max-stones"))
        throw Eingabefehler("--sector und --max-stones schließen einander aus");
    // --sector yields exactly the named unit; the units it depends on are not added to the list.
    if (const auto s = a.Wert("--sector")) {
        Einheit e;
        if (!EinheitLesen(*s, e))
            throw Eingabefehler("--sector erwartet W,B mit 3 bis 9 Steinen je Seite, nicht \"" +
                                *s + "\"");
        return {e};
    }
    return AlleEinheiten(a.Zahl("--max-stones", kMaxSteine, kMinSteine, kMaxSteine));
}

std::string Dauer(double sekunden) {
    // A negative number of seconds stands for a time that cannot be given yet.
    if (sekunden < 0) return "?";
    const long s = long(sekunden + 0.5);
    char t[32];
    // Rounded to whole seconds first, then split; hours are not wrapped into days. 3725.6 becomes
    // 3726 and prints as "1:02:06".
    std::snprintf(t, sizeof t, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return t;
}

std::string Mio(double n) {
    // A stream of its own keeps fixed and setprecision away from the caller's stream. From ten
    // million on the decimals are dropped: 1234567 gives "1.23 M", 12345678 gives "12 M".
    std::ostringstream o;
    o << std::fixed << std::setprecision(n >= 1e7 ? 0 : 2) << n / 1e6 << " M";
    return o.str();
}

// A progress line: rewritten in place on a terminal, else one line each.
void Fortschrittszeile(std::ostream& fehler, bool terminal, const std::string& zeile) {
    // The carriage return goes back to the start of the line and ESC[K erases what a longer
    // earlier text left behind. No newline is written, so the caller has to end the line before
    // printing anything else, and the flush makes the text appear at once.
    if (terminal)
        fehler << '\r' << zeile << "\033[K" << std::flush;
    else
        fehler << zeile << '\n';
}

std::string HilfeDb() {
    // The default folder is filled in at run time, so the help names the same folder that Ordner
    // falls back to.
    return "orvane-cli db build [--draw-limit off|40|60|100] [--dir DIR] [--max-stones N | "
           "--sector W,B]\n"
           "                    [--threads N] [--checkpoint SEKUNDEN]\n"
           "orvane-cli db check [--draw-limit ...] [--dir DIR] [--max-stones N | --sector W,B] "
           "[--threads N]\n"
           "orvane-cli db stats [--draw-limit ...] [--dir DIR]\n"
           "orvane-cli db bench [--draw-limit ...] [--dir DIR] [--positions N]\n"
           "orvane-cli db probe [--draw-limit ...] [--dir DIR] [--setup \"W:<Punkte> B:<Punkte> "
           "PW:9 PB:9 "
           "T:w|b [C:<n>]\"]\n"
           "  Die Datenbank der Zugphase (beide Seiten haben alle neun Steine gesetzt, 3 bis 9 "
           "Steine\n"
           "  je Seite), exakt unter der Remisgrenze. Ordner: " +
           StandardOrdner() +
           "\n"
           "  build berechnet die Einheiten in der Reihenfolge, in der sie einander brauchen, "
           "überspringt\n"
           "  fertige und setzt eine unterbrochene große Einheit an ihrem Zwischenstand fort "
           "(Strg-C\n"
           "  hält an). check prüft jede Stellung gegen ihre Züge (Fortschritt wie bei build auf "
           "stderr),\n"
           "  stats zählt die Werte, probe liest\n"
           "  Stellungen zeilenweise von der Eingabe (C: Halbzüge ohne Mühle, 0 wenn nicht "
           "angegeben)\n"
           "  und schreibt je Zeile eine JSON-Zeile. bench misst, wie lange eine Abfrage dauert,\n"
           "  wenn die Dateien im Speicher sind (N zufällige Stellungen, Standard 1000000).\n";
}

// Builds the chosen units one after the other through EinheitBauen. Returns 0 when each unit is
// there at the end and 3 when it was stopped; a unit that fails ends the run with an exception.
int Bauen(const Argumente& a, std::ostream& aus, std::ostream& fehler) {
    BauOptionen o;
    o.grenze = Grenze(a);
    o.ordner = Ordner(a);
    o.threads = Threads(a);
    o.zwischenstandSekunden = a.Zahl("--checkpoint", 300, 0, 86400);
    const std::vector<Einheit> einheiten = Einheiten(a);
    SignalStopper signale;
    // The builder watches this flag through the pointer. A stop comes back as the result
    // abgebrochen and not as an error, so the loop can tell the two apart.
    o.abbruch = &gSignal;
    const bool terminal = ::isatty(2) != 0;
    std::size_t fertig = 0;
    // The callback holds fertig by reference and therefore shows the count at the time of each
    // call. It also refers to locals of this function, so o must not be used after Bauen returns.
    o.fortschritt = [&](const BauStand& st) {
        std::ostringstream z;
        z << "Einheit " << st.einheit.Name() << " (" << fertig << " fertig, "
          << einheiten.size() - fertig << " offen): " << st.schritt;
        // In this step a file that is already there is being read, so the line carries no counts,
        // rate or remaining time.
        if (std::string(st.schritt) == "prüfen")
            z << " (vorhandene Datei)";
        else {
            if (std::string(st.schritt) == "Schicht") z << ' ' << st.schicht;
            z << ", " << Mio(double(st.erledigt)) << " von " << Mio(double(st.gesamt))
              << " Stellungen, " << Mio(st.proSekunde) << "/s, Rest " << Dauer(st.restSekunden);
        }
        Fortschrittszeile(fehler, terminal, z.str());
    };
    const auto zeilenende = [&] {
        if (terminal) fehler << '\n';
    };
    // The list is in building order, and a unit may need the ones before it; sorting or
    // parallelising this loop would break that.
    for (const Einheit& e : einheiten) {
        std::string text;
        BauZahlen zahlen;
        const BauErgebnis r = EinheitBauen(e, o, text, &zahlen);
        // A finished unit counts towards fertig but gets no result line, so a repeated call lists
        // just the units it built itself.
        if (r == BauErgebnis::vorhanden) {
            ++fertig;
            continue;
        }
        // Closes the progress line that is rewritten in place; without it the messages below would
        // be appended to it on a terminal.
        zeilenende();
        // One failure ends the whole run, because later units may need this one. Pruefen, in
        // contrast, goes on with the next unit.
        if (r == BauErgebnis::fehler) throw BefehlFehler(2, text);
        if (r == BauErgebnis::abgebrochen) {
            fehler << "Angehalten bei Einheit " << e.Name()
                   << "; ein neuer Aufruf setzt dort fort.\n";
            // 3 is kept apart from the error codes 1 and 2, so a script can see that calling again
            // will continue the work.
            return 3;
        }
        ++fertig;
        // The rate is guarded against a measured time of zero. 5000000 positions in 2.0 s print as
        // "2.50 M/s".
        aus << "Einheit " << e.Name() << ": " << zahlen.positionen << " Stellungen in "
            << std::fixed << std::setprecision(1) << zahlen.sekunden << " s ("
            << Mio(zahlen.sekunden > 0 ? double(zahlen.positionen) / zahlen.sekunden : 0) << "/s), "
            << zahlen.bytes << " Bytes" << (zahlen.fortgesetzt ? ", fortgesetzt" : "")
            << (zahlen.ersetzt ? ", die beschädigte Datei ersetzt" : "") << '\n'
            << std::flush;
    }
    // Reached only when no unit failed or was stopped, so the number covers both built units and
    // those already there.
    aus << "Fertig: " << einheiten.size() << " Einheiten unter Remisgrenze " << GrenzeText(o.grenze)
        << " in " << o.ordner << '\n';
    return 0;
}

// The units of the folder under the limit (those whose file is there).
std::vector<Einheit> Vorhandene(const Datenbank& db, const std::vector<Einheit>& einheiten) {
    // Being able to open the file is the whole test; its content is not looked at, so a damaged
    // unit is still in the list and shows up when it is read. The order of the input is kept.
    std::vector<Einheit> v;
    for (const Einheit& e : einheiten)
        if (std::FILE* f = std::fopen(EinheitPfad(db.Ordner(), db.Grenze(), e).c_str(), "rb")) {
            std::fclose(f);
            v.push_back(e);
        }
    // Callers can rely on a list that is not empty; Messen, for one, takes a remainder by its
    // size.
    if (v.empty())
        throw BefehlFehler(2, "keine Einheit der Datenbank unter Remisgrenze " +
                                  GrenzeText(db.Grenze()) + " in " + db.Ordner());
    return v;
}

// Checks each unit present and goes on after a bad one, so a single run reports them all. The code
// is 0 when all positions agree, 1 when wrong values were found, 2 when a unit could not be
// checked and 3 when stopped.
int Pruefen(const Argumente& a, std::ostream& aus, std::ostream& fehler) {
    const Datenbank db(Ordner(a), Grenze(a));
    SignalStopper signale;
    int code = 0;
    const bool terminal = ::isatty(2) != 0;
    const std::vector<Einheit> einheiten = Vorhandene(db, Einheiten(a));
    std::size_t fertig = 0;
    for (const Einheit& e : einheiten) {
        Pruefbericht b;
        std::string text;
        // Remembers whether a progress line was written for this unit; only then is there an open
        // line to close on a terminal.
        bool gemeldet = false;
        const auto fortschritt = [&](const PruefStand& st) {
            std::ostringstream z;
            // The percentage is cut, not rounded: 999 of 1000 shows 99, and 100 appears only when
            // all is done.
            z << "Einheit " << e.Name() << " (" << fertig << " fertig, "
              << einheiten.size() - fertig << " offen): prüfen, "
              << int(100.0 * double(st.erledigt) / double(st.gesamt)) << " %, "
              << Mio(double(st.geprueft)) << " Stellungen geprüft, " << Mio(st.proSekunde)
              << "/s, Rest " << Dauer(st.restSekunden);
            Fortschrittszeile(fehler, terminal, z.str());
            gemeldet = true;
        };
        const bool ok = EinheitPruefen(db, e, Threads(a), b, text, &gSignal, fortschritt);
        if (terminal && gemeldet) fehler << '\n';
        // Units that fail count as done too, so the open count in the progress line keeps falling.
        ++fertig;
        if (!ok) {
            // A false result has two causes. The signal flag separates a requested stop, which
            // ends the run, from a unit that could not be checked, which is reported and passed
            // over.
            if (gSignal.load()) {
                fehler << "Angehalten bei Einheit " << e.Name() << ".\n";
                return 3;
            }
            fehler << "Fehler: " << text << '\n';
            code = 2;
            continue;
        }
        aus << "Einheit " << e.Name() << ": " << b.geprueft << " Stellungen geprüft, " << b.falsch
            << " falsch\n";
        if (b.falsch > 0) {
            fehler << "Fehler: " << b.ersterFehler << '\n';
            // The maximum keeps a 2 from an earlier unit; a plain assignment would lower it to 1.
            code = std::max(code, 1);
        }
    }
    return code;
}

// Prints one line with blanks between the columns for each unit present. A unit that cannot be
// counted is reported on fehler and left out of the table, the rest still follow, and the exit
// code becomes 2.
int Statistik(const Argumente& a, std::ostream& aus, std::ostream& fehler) {
    const Datenbank db(Ordner(a), Grenze(a));
    int code = 0;
    aus << "unit positions wins draws losses longest bytes\n";
    for (const Einheit& e : Vorhandene(db, AlleEinheiten())) {
        Zaehlung z;
        std::string text;
        if (!EinheitZaehlen(db, e, z, text)) {
            fehler << "Fehler: " << text << '\n';
            code = 2;
            continue;
        }
        // This line is reached only after EinheitZaehlen succeeded for the same unit, which is why
        // Datei is used without a test.
        aus << e.Name() << ' ' << z.positionen << ' ' << z.siege << ' ' << z.remis << ' '
            << z.niederlagen << ' ' << z.laengster << ' ' << db.Datei(e)->Bytes() << '\n';
    }
    return code;
}

// One position line: the setup form with an optional " C:<n>".
void ProbeZeile(const Datenbank& db, std::string zeile, std::ostream& aus) {
    JsonWriter j;
    // Used only before j has received anything, so the error object is the sole content of the
    // line. A new error path has to come before the first key of the answer.
    const auto fehlerJson = [&](const std::string& text) {
        j.BeginObject().Key("error").String(text).EndObject();
        aus << j.Text() << '\n';
    };
    // A line that ends in CR LF keeps its '\r' after getline. Left in place, "C:12\r" would fail
    // the test below, where the number has to fill the whole rest of the line.
    while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == ' '))
        zeile.pop_back();
    int32_t ohneZarke = 0;
    // The suffix is cut off because LeseAufstellung is given only the setup form. Without it the
    // count stays 0.
    if (const std::size_t c = zeile.find(" C:"); c != std::string::npos) {
        const std::string zahl = zeile.substr(c + 3);
        zeile.resize(c);
        std::size_t n = 0;
        long v = -1;
        try {
            // stol throws invalid_argument for text without a number and out_of_range for one too
            // large; both derive from logic_error. v then stays -1 and is refused below.
            v = std::stol(zahl, &n);
        } catch (const std::logic_error&) {
            n = 0;
        }
        // Under a limit of 40 the count may be 0 to 39. Without a limit a fixed cap applies, which
        // also keeps the later cast to int32_t in range.
        const long hoechstens = db.Grenze() == kOhneGrenze ? 1000000 : db.Grenze() - 1;
        // n is the number of characters stol used, so "12x" gives 2 against a size of 3 and is
        // refused rather than read as 12.
        if (n != zahl.size() || zahl.empty() || v < 0 || v > hoechstens)
            return fehlerJson("C: erwartet die Halbzüge ohne Mühle, 0 bis " +
                              std::to_string(hoechstens) + ", nicht \"" + zahl + "\"");
        ohneZarke = int32_t(v);
    }
    Aufstellung auf;
    try {
        auf = LeseAufstellung(zeile);
    } catch (const AufstellungsFehler& e) {
        return fehlerJson(e.what());
    }
    if (auf.PlatzierteWeiss != 9 || auf.PlatzierteSchwarz != 9)
        return fehlerJson(
            "keine Stellung der Zugphase: beide Seiten müssen alle neun Steine gesetzt haben "
            "(PW:9 PB:9)");
    const Bitboard w = SteineVon(auf.NewNullZug, auf.NewNullZugFrb, TFarbe::clWeiss);
    const Bitboard b = SteineVon(auf.NewNullZug, auf.NewNullZugFrb, TFarbe::clSchwarz);
    const bool weiss = auf.AmZug == TFarbe::clWeiss;
    // The database is asked from the mover's side: z holds the stones of the side to move, s those
    // of the other. Swapping them would value the position for the wrong player.
    const Bitboard z = weiss ? w : b, s = weiss ? b : w;
    std::string text;
    const Wert wert = db.Bewerten(z, s, ohneZarke, &text);
    std::vector<Datenbank::ZugWert> zuege;
    // The moves are asked for only when the value is known; whichever call fails has the text for
    // the error line.
    if (wert.art == Wert::Art::unbekannt || !db.Zuege(z, s, ohneZarke, zuege, &text))
        return fehlerJson(text);
    j.BeginObject().Key("value").String(ArtWort(wert.art)).Key("distance").Int(wert.distanz);
    j.Key("moves").BeginArray();
    for (const Datenbank::ZugWert& zw : zuege) {
        std::string m = Notation(zw.von) + "-" + Notation(zw.nach);
        // An entf of 0 means that the move takes no stone; otherwise the point is added as in
        // "e3-d3xd7".
        if (zw.entf != 0) {
            m += 'x';
            m += Notation(zw.entf);
        }
        j.BeginObject().Key("move").String(m).Key("value").String(ArtWort(zw.wert.art));
        j.Key("distance").Int(zw.wert.distanz).EndObject();
    }
    j.EndArray().EndObject();
    aus << j.Text() << '\n';
}

// Answers a single position from --setup without touching the input, or else each input line with
// one JSON line. A bad line gives an error object and the exit code stays 0, so one bad line does
// not end a long session.
int Proben(const Argumente& a, std::istream& ein, std::ostream& aus) {
    const Datenbank db(Ordner(a), Grenze(a));
    if (const auto s = a.Wert("--setup")) {
        ProbeZeile(db, *s, aus);
        return 0;
    }
    std::string zeile;
    while (std::getline(ein, zeile)) {
        if (zeile.size() > 4096) zeile.resize(4096); // no position is that long
        ProbeZeile(db, zeile, aus);
        // Flushed per line so that a program on the other end of a pipe can read an answer before
        // it sends the next position.
        aus << std::flush;
    }
    return 0;
}

// Random positions of every unit present, each read once to bring its pages into memory,
// then read again and timed: the cost of one probe once the file is in memory.
int Messen(const Argumente& a, std::ostream& aus) {
    const Datenbank db(Ordner(a), Grenze(a));
    const int anzahl = a.Zahl("--positions", 1000000, 1000, 100000000);
    // The seed is fixed, so runs over the same units with the same count ask for the same
    // positions and can be compared.
    std::mt19937_64 gen(1);
    std::vector<std::pair<Bitboard, Bitboard>> stellungen;
    stellungen.reserve(std::size_t(anzahl));
    const std::vector<Einheit> einheiten = Vorhandene(db, AlleEinheiten());
    while (stellungen.size() < std::size_t(anzahl)) {
        // Each unit is equally likely whatever its size, so small units are asked for more often
        // than their share of positions.
        const Einheit& e = einheiten[gen() % einheiten.size()];
        const int t = int(gen() % uint64_t(e.Sektoren()));
        const SektorIndex& ix = SektorIndex::Von(e.Z(t), e.S(t));
        Bitboard z, s;
        ix.Stellung(gen() % ix.Anzahl(), z, s);
        // A random symmetric image, so that the index has its whole work to do.
        const int k = int(gen() % kSymmetrien);
        stellungen.push_back({Abbilden(k, z), Abbilden(k, s)});
    }
    uint64_t summe = 0;
    for (const auto& [z, s] : stellungen) {
        Roh v = 0;
        // This untimed pass also proves that each position can be read, which is why the timed
        // pass below ignores the result of Lesen.
        if (!db.Lesen(z, s, v)) throw BefehlFehler(2, "eine Einheit ist beschädigt");
        summe += v;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [z, s] : stellungen) {
        Roh v = 0;
        db.Lesen(z, s, v);
        // The sum is printed at the end as a check value; using the values keeps the timed reads
        // from being optimised away.
        summe += v;
    }
    const double sek =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Seconds are turned into microseconds per probe: 0.5 s for 1000000 probes prints 0.500.
    aus << anzahl << " Abfragen in " << std::fixed << std::setprecision(3) << sek
        << " s: " << std::setprecision(3) << sek * 1e6 / anzahl << " µs je Abfrage ("
        << einheiten.size() << " Einheiten, Prüfwert " << summe % 1000 << ")\n";
    return 0;
}

} // namespace

int BefehlDb(const std::vector<std::string>& args, std::istream& ein, std::ostream& aus,
             std::ostream& fehler) {
    // Parsing and all subcommands run inside this call, so the Eingabefehler and BefehlFehler
    // exceptions thrown further up pass through it.
    return MitFehlerbehandlung(fehler, [&]() -> int {
        // Both cases print the help on aus, but a call without a subcommand counts as bad input
        // and gives 2.
        if (args.empty() || args[0] == "--help") {
            aus << HilfeDb();
            return args.empty() ? 2 : 0;
        }
        const std::string was = args[0];
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        const std::set<std::string> gemeinsam = {"--draw-limit", "--dir"};
        if (was == "build") {
            // The first set names the options that take a value, the second those that stand
            // alone. A new option has to be added here as well as in the function that reads it.
            Argumente a(
                rest,
                {"--draw-limit", "--dir", "--max-stones", "--sector", "--threads", "--checkpoint"},
                {});
            return Bauen(a, aus, fehler);
        }
        if (was == "check") {
            Argumente a(rest, {"--draw-limit", "--dir", "--max-stones", "--sector", "--threads"},
                        {});
            return Pruefen(a, aus, fehler);
        }
        if (was == "stats") {
            Argumente a(rest, gemeinsam, {});
            return Statistik(a, aus, fehler);
        }
        if (was == "bench") {
            Argumente a(rest, {"--draw-limit", "--dir", "--positions"}, {});
            return Messen(a, aus);
        }
        if (was == "probe") {
            Argumente a(rest, {"--draw-limit", "--dir", "--setup"}, {});
            return Proben(a, ein, aus);
        }
        throw Eingabefehler("db erwartet build, check, stats, probe oder bench, nicht \"" + was +
                            "\"\n" + HilfeDb());
    });
}

} // namespace orvane::cli
