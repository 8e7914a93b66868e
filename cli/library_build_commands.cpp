// orvane-cli library build, import, expand and calc.
//
// build runs the same building run as the window's button on a library file, saving the
// file atomically after every stored position (at most every two seconds, and always at
// the end), so that an interrupted run loses at most the position being calculated and
// running it again continues where it stopped. SIGINT and SIGTERM act as "Stop".
//
// expand, calc and import split one segment of that run into independent shards: expand
// lists the opponent positions of the segment before, calc calculates every N-th open
// position of the segment into an entries file without writing the library, and import
// takes the shards' results over exactly as the run would have stored them.
#include "cli/library_build_commands.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/signal_stop.h"
#include "engine/progress_texts.h"
#include "game/library_build.h"
#include "library/compare.h"
#include "library/entries_file.h"
#include "library/errors.h"
#include "library/library_file.h"
#include "match/search_choice.h"
#include "parallel/parallel_search.h"

namespace orvane::cli {

namespace {

using Uhr = std::chrono::steady_clock;

// Prints the collected messages and returns the exception instead of throwing it, so the throw
// stays visible at the caller. The return code is 2, as for other wrong input files.
BefehlFehler LeseFehler(const std::vector<std::string>& meldungen, const std::string& pfad,
                        uint8_t code, std::ostream& fehler) {
    for (const std::string& m : meldungen)
        fehler << m << '\n';
    return BefehlFehler(2, "Die Bibliotheksdatei " + pfad + " kann nicht gelesen werden: " +
                               FehlerText(code) + " (Code " + std::to_string(code) + ")");
}

// Loads the library file; a missing file gives an empty library when `neuErlaubt`.
void LadeBib(const std::string& pfad, Bibliothek& bib, bool neuErlaubt, std::ostream& fehler) {
    std::error_code ec;
    if (neuErlaubt && !std::filesystem::exists(pfad, ec)) return;
    SammelReporter meldungen;
    // Messages are collected while loading and printed only when the load fails; after a
    // successful load they are dropped with the collector.
    const uint8_t code = LadeBibliothek(pfad, nullptr, bib.BibSegmente, meldungen);
    if (code != fcKein) throw LeseFehler(meldungen.meldungen, pfad, code, fehler);
}

// Saves the library; its messages go to stderr. False when the file was not written.
bool SpeichereBib(const std::string& pfad, const Bibliothek& bib, std::ostream& fehler) {
    // Reports a failed save through the result and does not throw, because build must go on
    // calculating after a failed save in between. Callers that need the file have to check the
    // result.
    SammelReporter meldungen;
    const bool ok = SpeichereBibliothek(pfad, bib.BibSegmente, meldungen);
    for (const std::string& m : meldungen.meldungen)
        fehler << "Meldung: " << m << '\n';
    return ok;
}

// "3" or "0-5" or "0,2,4-6": the segments named, each 0..17.
std::array<bool, kBibLetztesSegment> SegmentListe(const std::string& text) {
    // Starts with no segment active, so the list replaces the file's choice completely: "0,2,4-6"
    // leaves exactly 0, 2, 4, 5 and 6 on. An empty text switches all of them off.
    std::array<bool, kBibLetztesSegment> aktiv{};
    auto fehlerhaft = [&] {
        return Eingabefehler("--active erwartet Segmente 0 bis 17 wie 0-5 oder 0,2,4-6, nicht \"" +
                             text + "\"");
    };
    std::stringstream ss(text);
    std::string teil;
    while (std::getline(ss, teil, ',')) {
        // Without a dash, strich is npos and substr(0, strich) is the whole part, so a single
        // number takes the same path as the start of a range. A leading dash as in "-3" leaves an
        // empty start, which std::stoi refuses.
        const std::size_t strich = teil.find('-');
        int von = 0, bis = 0;
        try {
            std::size_t n = 0;
            von = std::stoi(teil.substr(0, strich), &n);
            // std::stoi stops quietly at the first character it can't use, so "3x" would pass as
            // 3. Comparing the characters read (1) with the length (2) refuses it.
            if (n != teil.substr(0, strich).size()) throw fehlerhaft();
            bis = von;
            if (strich != std::string::npos) {
                const std::string rest = teil.substr(strich + 1);
                bis = std::stoi(rest, &n);
                if (n != rest.size()) throw fehlerhaft();
            }
        } catch (const std::logic_error&) {
            // std::logic_error covers both failures of std::stoi, no number at all and a number
            // too big for int, so both end in the same message.
            throw fehlerhaft();
        }
        // kBibLetztesSegment is used as a count, not as the last index: the array has that many
        // elements, and the highest number allowed is one less. A reversed range such as "5-3" is
        // refused and not read as empty.
        if (von < 0 || bis >= kBibLetztesSegment || von > bis) throw fehlerhaft();
        for (int s = von; s <= bis; ++s)
            aktiv[std::size_t(s)] = true;
    }
    return aktiv;
}

// "13,13,12": minimum depths of segments 0, 1, 2, ... (2..16); later segments keep theirs.
void TiefenListe(const std::string& text, std::array<int32_t, kBibLetztesSegment>& tiefe) {
    std::stringstream ss(text);
    std::string teil;
    std::size_t s = 0;
    while (std::getline(ss, teil, ',')) {
        // -1 stands for a part that can't be read, so the one range check below refuses bad text,
        // depths outside 2 to 16 and too many entries alike. Depths before the bad part have been
        // written by then, which does no harm only because the exception ends the command.
        int t = -1;
        try {
            std::size_t n = 0;
            t = std::stoi(teil, &n);
            if (n != teil.size()) t = -1;
        } catch (const std::logic_error&) {
        }
        if (t < 2 || t > 16 || s >= tiefe.size())
            throw Eingabefehler("--depths erwartet bis zu 18 Tiefen 2 bis 16 durch Kommas "
                                "getrennt, nicht \"" +
                                text + "\"");
        tiefe[s++] = t;
    }
}

// The engine, its search (the parallel one from two threads on; a library always holds
// the classic search's values) and the run on one library.
struct Werkstatt {
    // Members are built in the order they are declared: the engine needs the reporter, the search
    // needs the engine, and the run needs all three. Keep that order when adding members. Callers
    // declare the library and the port before the Werkstatt, so that both outlive the run working
    // on them.
    Werkstatt(Bibliothek& bib, BibErstellungPort& port, std::ostream& fehler, int threads)
        : reporter(fehler), engine(reporter), suche(engine, /*stark=*/false, threads) {
        lauf = std::make_unique<BibErstellung>(engine, bib, port, reporter, &suche.Verfahren());
        // Lets a signal stop the run from inside the engine's work and not only between two
        // positions. The function captures this, so a Werkstatt must stay where it was built.
        engine.Pumpe = [this] {
            if (gSignal.load()) lauf->Stoppen();
        };
    }
    StderrReporter reporter;
    Engine engine;
    SuchWahl suche;
    std::unique_ptr<BibErstellung> lauf;
};

// Progress on stderr: on a terminal one line rewritten in place, otherwise one plain line
// per stored position.
class TerminalPort final : public BibErstellungPort {
  public:
    TerminalPort(std::ostream& fehler, bool terminal) : fehler_(fehler), terminal_(terminal) {}

    std::function<void(int, int)> gespeichert; // after every stored position
    std::function<void()> beiStellung;         // before every position
    // Set after construction, because the port must exist before the Werkstatt that creates the
    // run. While it is null, StellungGespeichert prints no line.
    BibErstellung* lauf = nullptr;

    void StellungBeginnt(const BibStellungsAnzeige& a) override {
        // Kept as a copy because the later calls for this position bring only progress numbers or
        // indexes, while their texts also need its depth and the counts of positions.
        stellung_ = a;
        if (beiStellung) beiStellung();
    }
    void Fortschritt(const BibFortschritt& f) override {
        if (!terminal_) return;
        // The carriage return goes back to the start of the line and the escape sequence erases
        // what is left to its right, so a shorter text leaves no remains of a longer one. No
        // newline follows; zeileOffen_ remembers that the line is still open.
        fehler_ << '\r' << Zeile(f) << "\x1b[K" << std::flush;
        zeileOffen_ = true;
    }
    void StellungGespeichert(int segment, int eintrag) override {
        // Runs before the terminal check on purpose: build hangs its saving in between on this
        // call, and that has to happen on a terminal as well, where no line per position is
        // printed.
        if (gespeichert) gespeichert(segment, eintrag);
        if (terminal_ || !lauf) return;
        const BibFortschritt& f = lauf->LetzterFortschritt();
        fehler_ << "Segment " << segment << " Stellung " << eintrag << " Tiefe " << stellung_.Tiefe
                << " gespeichert: " << stellung_.Gezeigt << " berechnet, " << stellung_.OffenDanach
                << " offen; " << f.BibZuegeStellung << " Züge, " << f.BibZgProSek
                << " Züge/s, Dauer " << f.BibDauer << '\n'
                << std::flush;
    }
    void Status(const std::string&) override { ZeileSchliessen(); }
    void ZeileSchliessen() {
        // Ends an open progress line so that the next message starts on a line of its own. Calling
        // it again, or when nothing is open, writes nothing, so error paths can call it freely.
        if (zeileOffen_) fehler_ << '\n' << std::flush;
        zeileOffen_ = false;
    }

  private:
    std::string Zeile(const BibFortschritt& f) const {
        return "Segment " + std::to_string(stellung_.Segment) + ": Stellung " +
               std::to_string(stellung_.Gezeigt) + ", offen " +
               std::to_string(stellung_.OffenDanach) + ", Tiefe " +
               std::to_string(stellung_.Tiefe) + " | Züge " + f.BibXVonY + " | " + f.BibZgProSek +
               " Züge/s | Dauer " + f.BibDauer + " | Rest " + f.BibDauerSub;
    }
    std::ostream& fehler_;
    bool terminal_;
    bool zeileOffen_ = false;
    BibStellungsAnzeige stellung_;
};

bool IstTerminal(std::ostream& fehler) {
    // isatty asks about the process's stderr, which says nothing about another stream passed in.
    // Comparing addresses first keeps escape sequences out of, say, a string stream.
    return &fehler == &std::cerr && ::isatty(STDERR_FILENO);
}

// The summary's two lines without the carriage return.
std::string OhneCR(std::string t) {
    std::erase(t, '\r');
    return t;
}

// Loads or starts the library, applies the options to its settings, runs the calculation and
// saves. Returns 0 when finished or with nothing to do, 1 after an error in the run, 2 when the
// final save fails and 3 when stopped.
int BibBauen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien =
        NimmPositionen(args, {"--active", "--depths", "--threads", "--seed"});
    Argumente a(args, {"--active", "--depths", "--threads", "--seed"}, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothekBau();
        return 0;
    }
    if (dateien.size() != 1)
        throw Eingabefehler("library build braucht genau eine Bibliotheksdatei");
    const std::string& pfad = dateien[0];
    const int threads = a.Zahl("--threads", 0, 0, kMaxHTThreads);
    auto bib = std::make_unique<Bibliothek>();
    LadeBib(pfad, *bib, true, fehler);

    // The file's settings stand on the page after loading; the options change them.
    BibSegmentEinstellungen e = EinstellungenAus(bib->BibSegmente);
    if (auto w = a.Wert("--active")) e.Aktiv = SegmentListe(*w);
    if (auto w = a.Wert("--depths")) TiefenListe(*w, e.Tiefe);
    // TiefenListe has already refused bad depths from the command line, so what is replaced here
    // are values that came with the library, such as a depth of 0.
    for (int s = 0; s < kBibLetztesSegment; ++s)
        if (e.Tiefe[std::size_t(s)] < 2 || e.Tiefe[std::size_t(s)] > 16)
            e.Tiefe[std::size_t(s)] = BibStandardTiefe[std::size_t(s)];

    SignalStopper signale;
    TerminalPort port(fehler, IstTerminal(fehler));
    Werkstatt w(*bib, port, fehler, threads);
    port.lauf = w.lauf.get();
    if (a.Hat("--seed")) w.lauf->Zufall = BauZufall(uint64_t(a.Zahl("--seed", 0, 0, 2147483647)));
    // The second place where a signal is noticed: Pumpe covers the time inside the engine, this
    // one the start of each position.
    port.beiStellung = [&] {
        if (gSignal.load()) w.lauf->Stoppen();
    };
    Uhr::time_point letzteSicherung = Uhr::now();
    port.gespeichert = [&](int, int) {
        // Measured from the last save, not per position: with positions stored 0.5, 1.9 and 2.1
        // seconds after the start, only the third writes the file. The steady clock keeps the
        // interval right when the system time is changed.
        if (Uhr::now() - letzteSicherung < std::chrono::seconds(2)) return;
        // A failed save keeps everything in memory; the next position tries again and
        // the end of the run once more.
        SpeichereBib(pfad, *bib, fehler);
        // Taken after the attempt, whether it worked or not, so a slow or failing save is not
        // repeated until two more seconds have passed.
        letzteSicherung = Uhr::now();
    };

    BibErstellungsEnde ende{};
    int code = 0;
    try {
        // Errors of the run are caught here and not left to MitFehlerbehandlung, so that the
        // positions stored before the error still reach the save below. The code is kept and
        // returned only after that.
        ende = w.lauf->BibErstellenClick(e);
    } catch (const BibFehler& f) {
        port.ZeileSchliessen();
        fehler << "Fehler: " << f.what() << '\n';
        code = 1;
    } catch (const SuchFehler& f) {
        port.ZeileSchliessen();
        fehler << "Fehler in der Suche: " << f.what() << '\n';
        code = 1;
    }
    port.ZeileSchliessen();
    // Always at the end: the settings of the run belong to the file as well.
    if (!SpeichereBib(pfad, *bib, fehler)) {
        fehler << "Fehler: Schreiben der Bibliothek nicht möglich: " << pfad << '\n';
        return 2;
    }
    if (code != 0) return code;
    if (ende == BibErstellungsEnde::NichtsZuTun) {
        aus << BibErstellung::kNichtsZuTun << '\n';
        return 0;
    }
    aus << OhneCR(BibErstellung::ErstellungsStatusText(
               ende == BibErstellungsEnde::Abgebrochen ? "Erstellung abgebrochen."
                                                       : "Erstellung abgeschlossen.",
               w.lauf->StartBerechnet(), w.lauf->Berechnet()))
        << '\n';
    return ende == BibErstellungsEnde::Abgebrochen ? 3 : 0;
}

int BibEinlesen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, {"--segment"});
    Argumente a(args, {"--segment"}, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothekBau();
        return 0;
    }
    if (dateien.size() < 2)
        throw Eingabefehler("library import braucht eine Bibliotheksdatei und Eintragsdateien");
    std::optional<int> nurSegment;
    if (a.Hat("--segment")) nurSegment = a.Zahl("--segment", 0, 0, kBibLetztesSegment - 1);
    const std::string& pfad = dateien[0];
    auto bib = std::make_unique<Bibliothek>();
    LadeBib(pfad, *bib, false, fehler);
    int code = 0;
    // Element 0 is the library; the entries files follow and are read in the order given. A file
    // that can't be read sets code 2 and the loop goes on with the next one, while a BibFehler
    // ends the loop.
    for (std::size_t i = 1; i < dateien.size(); ++i) {
        std::string grund;
        uint8_t c = fcKein;
        SBibBericht bericht;
        bericht.NurSegment = nurSegment;
        try {
            c = LeseSBibEin(*bib, dateien[i], nullptr, nullptr, &grund, &bericht);
        } catch (const BibFehler& f) {
            // Records imported before stay; the library is saved with them.
            fehler << dateien[i] << ": " << f.what() << '\n';
            code = 1;
            break;
        }
        if (c != fcKein) {
            fehler << dateien[i] << ": " << SBibFehlerMeldung(c) << " (Code " << int(c) << ")";
            // The detail is added only when it says more than the general text for the code, which
            // would otherwise appear twice.
            if (!grund.empty() && grund != FehlerText(c)) fehler << " - " << grund;
            fehler << '\n';
            code = 2;
        } else {
            aus << dateien[i] << ": eingelesen, " << bericht.Uebernommen << " übernommen, "
                << bericht.NichtTiefer << " schon so tief berechnet\n";
            // Reading *nurSegment in the message relies on this count staying 0 when no --segment
            // was given, since the optional is empty then.
            if (bericht.AnderesSegment > 0)
                fehler << dateien[i] << ": " << bericht.AnderesSegment
                       << " Einträge übersprungen: ihre Stellungen gehören nicht zu Segment "
                       << *nurSegment << " (Eintragsdatei eines anderen Segments?)\n";
            if (bericht.NichtGehalten > 0)
                fehler << dateien[i] << ": " << bericht.NichtGehalten
                       << " Einträge übersprungen: die Bibliothek enthält ihre Stellungen nicht "
                          "als zu berechnende Stellungen (Eintragsdatei einer anderen "
                          "Bibliothek?)\n";
        }
    }
    // One save for all entries files, and only if something was taken over; otherwise the library
    // file is left as it was.
    if (bib->BibGeaendert && !SpeichereBib(pfad, *bib, fehler))
        throw BefehlFehler(2, "Schreiben der Bibliothek nicht möglich: " + pfad);
    return code;
}

int BibErweitern(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, {"--segment"});
    Argumente a(args, {"--segment"}, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothekBau();
        return 0;
    }
    if (dateien.size() != 1 || !a.Hat("--segment"))
        throw Eingabefehler("library expand braucht eine Bibliotheksdatei und --segment S");
    const int s = a.Zahl("--segment", 0, 0, kBibLetztesSegment - 1);
    auto bib = std::make_unique<Bibliothek>();
    LadeBib(dateien[0], *bib, true, fehler);
    BibErstellungPort port;
    Werkstatt w(*bib, port, fehler, 0);
    // A library with fewer than two entries in segment 0 has no start positions yet, so they are
    // created before anything can be expanded. This is what makes a missing file usable here.
    if (bib->BibSegmente[0].BibCnt() < 2) bib->StartEintraegeAnlegen();
    try {
        // Segment s gets its positions from the opponent positions of the segment before: s = 3
        // expands segment 2. Segment 0 has none before it and only needs the start entries. A
        // BibFehler leaves before the save, so the file keeps its old content.
        if (s > 0) w.lauf->BerechneSpieler(s - 1);
    } catch (const BibFehler& f) {
        throw BefehlFehler(1, f.what());
    }
    if (!SpeichereBib(dateien[0], *bib, fehler))
        throw BefehlFehler(2, "Schreiben der Bibliothek nicht möglich: " + dateien[0]);
    // Depth 1: only the positions never calculated.
    aus << "Segment " << s << ": " << w.lauf->OffeneStellungen(s, 1).size()
        << " Stellungen noch nicht berechnet\n";
    return 0;
}

// Calculates one shard's open positions of a segment and writes them to an entries file. The
// library is loaded and changed in memory only, so several shards can work from the same file at
// once. Returns 0 when the shard is finished and 3 when it was stopped.
int BibKalkulieren(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::set<std::string> mitWert = {"--segment", "--depth", "--shard", "--out", "--threads"};
    const std::vector<std::string> dateien = NimmPositionen(args, mitWert);
    Argumente a(args, mitWert, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothekBau();
        return 0;
    }
    if (dateien.size() != 1 || !a.Hat("--segment") || !a.Hat("--out"))
        throw Eingabefehler("library calc braucht eine Bibliotheksdatei, --segment S und --out");
    const int s = a.Zahl("--segment", 0, 0, kBibLetztesSegment - 1);
    int teil = 0, teile = 1;
    if (auto w = a.Wert("--shard")) {
        const std::size_t strich = w->find('/');
        try {
            std::size_t n1 = 0, n2 = 0;
            teil = std::stoi(w->substr(0, strich), &n1);
            teile = strich == std::string::npos ? -1 : std::stoi(w->substr(strich + 1), &n2);
            // Both numbers must fill their side of the slash. For "2/8" the slash is at 1, n1 is 1
            // and n2 is 1 = 3 - 1 - 1. Any bad form, a missing slash included, sets teile to -1
            // and ends in the one check below.
            if (n1 != strich || n2 != w->size() - strich - 1) teile = -1;
        } catch (const std::logic_error&) {
            teile = -1;
        }
        if (teile < 1 || teile > 1000000 || teil < 0 || teil >= teile)
            throw Eingabefehler("--shard erwartet I/N mit 0 <= I < N, nicht \"" + *w + "\"");
    }
    const std::string out = *a.Wert("--out");
    auto bib = std::make_unique<Bibliothek>();
    LadeBib(dateien[0], *bib, false, fehler);
    // Without --depth the segment's own minimum depth from the file counts; a value below 2 means
    // none usable is set, and the standard depth of the segment takes its place.
    const int32_t standard = bib->BibSegmente[std::size_t(s)].BibTiefe >= 2
                                 ? bib->BibSegmente[std::size_t(s)].BibTiefe
                                 : BibStandardTiefe[std::size_t(s)];
    const int tiefe = a.Zahl("--depth", standard, 2, 16);

    SignalStopper signale;
    TerminalPort port(fehler, IstTerminal(fehler));
    Werkstatt w(*bib, port, fehler, a.Zahl("--threads", 0, 0, kMaxHTThreads));
    port.lauf = w.lauf.get();
    port.beiStellung = [&] {
        if (gSignal.load()) w.lauf->Stoppen();
    };
    w.engine.Einstellungen.CBVoll = true; // as the building run sets it
    // The shard's part of segment s at depth `tiefe`, in index order; the library in memory
    // takes the settings, the file is never written.
    bib->BibSegmente[std::size_t(s)].BibAktiv = true;
    bib->BibSegmente[std::size_t(s)].BibTiefe = tiefe;
    w.lauf->Anteil = BibAnteil{teil, teile};
    // Always choosing 0 replaces the random pick, which gives the index order named above.
    w.lauf->Zufall = [](int) { return 0; };
    // Counted before the run, because calculating leaves fewer positions open; it is the total in
    // the closing message.
    const std::size_t offen = w.lauf->OffeneStellungen(s, tiefe).size();
    w.lauf->TimerStarten();

    bool fertig = false;
    try {
        // Two levels of handling: the inner one finishes the entries file after a search error, so
        // that the positions calculated so far are kept, and passes the error on. The outer one
        // turns any failure of the file itself, also one raised while finishing it, into return
        // code 2.
        BibInEintragsdatei datei(out);
        try {
            fertig = w.lauf->BerechneSegment(s, datei);
        } catch (const SuchFehler&) {
            port.ZeileSchliessen();
            datei.Abschliessen();
            throw;
        }
        port.ZeileSchliessen();
        datei.Abschliessen();
    } catch (const EintragsdateiFehler& f) {
        port.ZeileSchliessen();
        throw BefehlFehler(2, f.what());
    }
    aus << out << ": " << w.lauf->Berechnet() << " von " << offen << " Stellungen berechnet\n";
    return fertig ? 0 : 3;
}

int BibVergleichen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, {});
    Argumente a(args, {}, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothekBau();
        return 0;
    }
    if (dateien.size() != 2) throw Eingabefehler("library compare braucht zwei Bibliotheksdateien");
    auto referenz = std::make_unique<Bibliothek>();
    auto probe = std::make_unique<Bibliothek>();
    LadeBib(dateien[0], *referenz, false, fehler);
    LadeBib(dateien[1], *probe, false, fehler);
    // The order of the arguments matters: the calculated positions of the first library are looked
    // up in both, so positions that only the second one has calculated don't count as a
    // difference.
    const BibVergleich v = VergleicheAntworten(*referenz, *probe);
    if (!v.Unterschied.empty()) {
        fehler << "Die Bibliotheken antworten verschieden: " << v.Unterschied << '\n';
        return 1;
    }
    aus << v.Verglichen << " berechnete Stellungen antworten gleich\n";
    return 0;
}

} // namespace

std::string HilfeBibliothekBau() {
    return "orvane-cli library build DATEI.bib [--active 0-5] [--depths 13,13,12,...]\n"
           "                         [--threads N] [--seed S]\n"
           "orvane-cli library import DATEI.bib [--segment S] EINTRAEGE.sbib...\n"
           "orvane-cli library expand DATEI.bib --segment S\n"
           "orvane-cli library calc DATEI.bib --segment S [--depth D] --shard I/N\n"
           "                        --out TEIL.sbib [--threads T]\n"
           "orvane-cli library compare REFERENZ.bib PROBE.bib\n"
           "\n"
           "build kalkuliert Stellungen wie \"Erstellen = Stellungen kalkulieren\": die aktiven\n"
           "Segmente (--active, sonst die der Datei) bis zu ihrer Mindest Denktiefe (--depths\n"
           "für die Segmente 0, 1, 2, ..., sonst die der Datei). Eine fehlende Datei beginnt\n"
           "als leere Bibliothek. Die Datei wird nach jeder gespeicherten Stellung (höchstens\n"
           "alle 2 Sekunden) und am Ende ersetzt; Strg-C oder SIGTERM wirkt wie \"Stop\", ein\n"
           "erneuter Aufruf setzt fort. --threads N ab 2 rechnet mit der parallelen Suche,\n"
           "--seed S macht die Reihenfolge der Stellungen wiederholbar. Fortschritt auf\n"
           "stderr, am Ende die Zusammenfassung der Seite auf stdout.\n"
           "import liest Eintragsdateien der Reihe nach in die Bibliothek ein und speichert sie\n"
           "am Ende einmal; eine beschädigte Datei ändert nichts. Einträge für Stellungen, die\n"
           "die Bibliothek nicht berechnet (oder mit --segment S außerhalb von Segment S),\n"
           "werden mit einer Meldung übersprungen.\n"
           "expand erweitert die Gegnerstellungen des Segments S - 1 (wie vor jedem aktiven\n"
           "Segment S) und speichert.\n"
           "calc berechnet die offenen Stellungen des Segments S (nicht oder unter Tiefe D\n"
           "berechnet; D ohne Angabe die Mindest Denktiefe der Datei), deren Index modulo N\n"
           "gleich I ist, und schreibt sie als Eintragsdatei (höchstens alle 2 Sekunden und\n"
           "am Ende); die Bibliothek wird nie geschrieben. Gestoppt bleibt eine gültige Datei,\n"
           "und ein erneuter Aufruf rechnet nur, was noch offen ist.\n"
           "compare schlägt jede berechnete Stellung der Referenz in beiden Bibliotheken nach\n"
           "und meldet den ersten Unterschied der bewerteten Züge (Rückgabewert 1).\n"
           "Rückgabewerte: 0 Erfolg, 1 Fehler der Suche oder der Bibliothek, 2 falsche\n"
           "Eingabe oder Datei, 3 gestoppt.\n";
}

int BibBauBefehl(const std::string& befehl, const std::vector<std::string>& args, std::ostream& aus,
                 std::ostream& fehler, bool& bekannt) {
    // The caller must look at bekannt before using the result: for a word that is not one of
    // these, the function returns 0 without having done anything, which is also the code for
    // success.
    bekannt = befehl == "build" || befehl == "import" || befehl == "expand" || befehl == "calc" ||
              befehl == "compare";
    if (!bekannt) return 0;
    return MitFehlerbehandlung(fehler, [&] {
        if (befehl == "build") return BibBauen(args, aus, fehler);
        if (befehl == "import") return BibEinlesen(args, aus, fehler);
        if (befehl == "expand") return BibErweitern(args, aus, fehler);
        if (befehl == "compare") return BibVergleichen(args, aus, fehler);
        // Only calc is left here. A new subcommand needs its name in the test above and its own
        // line before this one, or it would run as calc.
        return BibKalkulieren(args, aus, fehler);
    });
}

} // namespace orvane::cli
