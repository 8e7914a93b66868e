// orvane-cli library show, lookup, pack and unpack: library files read by the same code
// as the window, the page's figures per segment, and the library's answer for a position.
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/library_build_commands.h"
#include "cli/library_support.h"
#include "cli/ply_json.h"
#include "core/bytes.h"
#include "game/game_setup.h"
#include "game/library_adapter.h"
#include "library/compression.h"
#include "library/errors.h"
#include "library/file_io.h"
#include "library/library.h"
#include "library/library_file.h"
#include "library/page_figures.h"

namespace orvane::cli {

namespace {

// Reports on library files, answers positions from them and converts them between packed and
// unpacked form. BefehlBibliothek offers a command to BibBauBefehl first, then tries the four
// commands here and last BibWartung. Show and lookup parse the file into segments through
// LadeOderFehler; pack and unpack instead keep it as one stream, which is checked, converted and
// only then written. Failures travel as exceptions carrying an exit code and a text, thrown inside
// MitFehlerbehandlung, so the helpers need no error returns.
constexpr const char* kBeschaedigt =
    "Bibliotheksdatei beschädigt oder diese Orvane Version passt nicht zur Bibliotheksdatei.";

// The stamp at the start of a stream, 0 when it is too short to hold one.
uint32_t StempelVon(const Strom& m) {
    // The length test comes first because the stamp takes four bytes; a shorter stream must not
    // reach LeseStempel.
    return m.size() >= 4 ? LeseStempel(m) : 0;
}

// The failure of reading a library file: its messages, then the file and the text of its
// error code. Exit code 2.
BefehlFehler LeseFehler(std::ostream& fehler, const std::vector<std::string>& meldungen,
                        const std::string& pfad, uint8_t code) {
    // The messages are printed while the exception object is being built; the object itself
    // carries just the closing line. The caller has to throw the result, or the command would go
    // on after reporting an error.
    for (const std::string& m : meldungen)
        fehler << m << '\n';
    std::string t = "Die Bibliotheksdatei ";
    t += pfad;
    t += " kann nicht gelesen werden: ";
    t += FehlerText(code);
    t += " (Code ";
    // to_string widens the uint8_t to int and so gives digits; appending the code directly would
    // add a single character.
    t += std::to_string(code);
    t += ")";
    return BefehlFehler(2, t);
}

} // namespace

void LadeOderFehler(const std::string& pfad, TBibSegmente& ziel, std::ostream& fehler) {
    // Messages are collected instead of printed at once, so they appear on a failed load and are
    // dropped when the load succeeds.
    SammelReporter meldungen;
    const uint8_t code = LadeBibliothek(pfad, nullptr, ziel, meldungen);
    if (code != fcKein) throw LeseFehler(fehler, meldungen.meldungen, pfad, code);
}

namespace {

// The whole file as a stream, no larger than the largest library the program unpacks.
Strom LadeStrom(const std::string& pfad, std::ostream& fehler) {
    // The size is asked for before reading, so an oversized file is turned down without allocating
    // memory for it. If the query itself fails, the test is skipped and LadeDatei below decides
    // whether the file can be read.
    std::error_code ec;
    if (const uintmax_t laenge = std::filesystem::file_size(pfad, ec);
        !ec && laenge > kMaxEntpackt + 64)
        throw LeseFehler(fehler,
                         {"Zu wenig Arbeitsspeicher frei. Die einzulesende Bibliothek wird "
                          "nicht genutzt."},
                         pfad, fcMemory);
    std::optional<Strom> m;
    try {
        // The same limit is passed again because the size query may have failed, or the file may
        // have grown since.
        m = LadeDatei(pfad, kMaxEntpackt + 64);
    } catch (const std::bad_alloc&) {
        throw LeseFehler(fehler, {"Zu wenig Arbeitsspeicher frei."}, pfad, fcMemory);
    }
    if (!m) {
        std::string t = "Fehler beim Öffnen von ";
        t += pfad;
        throw LeseFehler(fehler, {t}, pfad, fcLaden);
    }
    // *m names an object inside the optional, so without the move the whole stream would be
    // copied.
    return std::move(*m);
}

// Checks that an unpacked library stream parses; pack and unpack never write a file that
// the program could not load.
void PruefeBibStrom(const Strom& m, const std::string& pfad, std::ostream& fehler) {
    // The stamp is checked first, so a file of another kind gets the general message and the code
    // from PruefeVorspann, not a parser error.
    if (uint8_t code = PruefeVorspann(m, kStempelBibliothek); code != fcKein)
        throw LeseFehler(fehler, {kBeschaedigt}, pfad, code);
    // The library is parsed into a throwaway object, since only success or failure matters here.
    // bad_alloc needs its own handler ahead of std::exception, its base class; otherwise lack of
    // memory would be reported as fcExcept instead of fcMemory.
    try {
        auto probe = std::make_unique<TBibSegmente>();
        LeseBibStrom(m, *probe);
    } catch (const std::bad_alloc&) {
        throw LeseFehler(fehler,
                         {"Zu wenig Arbeitsspeicher frei. Die einzulesende Bibliothek wird "
                          "nicht genutzt."},
                         pfad, fcMemory);
    } catch (const std::exception& e) {
        throw LeseFehler(fehler, {e.what()}, pfad, fcExcept);
    }
}

void SchreibeOderFehler(const Strom& m, const std::string& pfad) {
    // e tests false when writing failed; it stays in scope so that SchreibGrund can add the reason
    // in brackets.
    if (const SchreibErgebnis e = SchreibeDatei(m, pfad); !e) {
        std::string t = "Schreiben der Bibliothek nicht möglich: ";
        t += pfad;
        t += " (";
        t += SchreibGrund(e);
        t += ")";
        throw BefehlFehler(2, t);
    }
}

// "aktiv" and "Mindest Denktiefe" of segment s as the page's controls stand; segment 18
// has no controls and shows the file's values.
bool Aktiv(const TBibSegmente& seg, const BibSeitenEinstellungen& e, int s) {
    // The settings have entries just for the segments with a column of controls, so the comparison
    // also keeps the index inside e.Aktiv.
    return s < kBibSpaltenAnzahl ? e.Aktiv[std::size_t(s)] : seg[std::size_t(s)].BibAktiv;
}
int32_t Tiefe(const TBibSegmente& seg, const BibSeitenEinstellungen& e, int s) {
    return s < kBibSpaltenAnzahl ? e.Tiefe[std::size_t(s)] : seg[std::size_t(s)].BibTiefe;
}

// Display width of UTF-8 text: its code points.
std::size_t Breite(const std::string& t) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. "ä" is stored as C3 A4:
    // C3 counts, A4 masked with C0 gives 80 and does not, so the width is 1 where size() would say
    // 2.
    std::size_t n = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Pads on the right for row captions. A text that is already too wide is returned whole, which
// pushes its row's columns to the right rather than losing characters.
std::string Links(const std::string& t, std::size_t breite) {
    const std::size_t b = Breite(t);
    return b >= breite ? t : t + std::string(breite - b, ' ');
}

// Pads on the left so that figures line up at their last digit: "ja" in a column of 15 gets 13
// blanks in front. The comparison also prevents breite - b from wrapping around, as both are
// unsigned.
std::string Rechts(const std::string& t, std::size_t breite) {
    const std::size_t b = Breite(t);
    return b >= breite ? t : std::string(breite - b, ' ') + t;
}

// The grid as text: the captions, then one column per segment, preceded by the rows of
// the controls above the grid ("aktiv", "Mindest Denktiefe"; segment 18 has none).
void SchreibeBibText(const TBibSegmente& seg, const BibSeitenEinstellungen& e, std::ostream& aus) {
    constexpr std::size_t kTitel = 38;
    constexpr std::size_t kSpalte = 15; // "1.234.567.987" and two blanks
    const BibGridZahlen z = ZaehleBibliothek(seg, e);
    // Builds one row from a caption and a function that gives the cell text for a segment, so the
    // control rows and the grid rows share the same layout.
    auto zeile = [&](const std::string& titel, auto zelle) {
        std::string t = Links(titel, kTitel);
        for (int s = 0; s < kBibSegmentAnzahl; ++s)
            t += Rechts(zelle(s), kSpalte);
        // An empty last cell, as segment 18 has in the control rows, would otherwise leave a
        // column of blanks at the end of the line.
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        aus << t << '\n';
    };
    zeile("", [](int s) { return BibSegmentTitel(s); });
    zeile("aktiv", [&](int s) {
        return s < kBibLetztesSegment ? std::string(Aktiv(seg, e, s) ? "ja" : "nein") : "";
    });
    zeile("Mindest Denktiefe", [&](int s) {
        return s < kBibLetztesSegment ? std::to_string(Tiefe(seg, e, s)) : std::string();
    });
    for (int r = 0; r < kBibGridZeilen; ++r)
        zeile(BibGridZeilenTitel(r), [&](int s) { return BibGridText(z[s], s, r); });
}

void SchreibeBibJson(const TBibSegmente& seg, const BibSeitenEinstellungen& e, std::ostream& aus) {
    // The figures are counted with the settings in e, so --active and --depths can change the rows
    // as well as the "aktiv" and "tiefe" values.
    const BibGridZahlen z = ZaehleBibliothek(seg, e);
    JsonWriter j;
    j.BeginObject().Key("segments").BeginArray();
    for (int s = 0; s < kBibSegmentAnzahl; ++s) {
        j.BeginObject();
        j.Key("segment").Int(s);
        j.Key("aktiv").Bool(Aktiv(seg, e, s));
        j.Key("tiefe").Int(Tiefe(seg, e, s));
        j.Key("count").Int(seg[s].BibCnt());
        j.Key("rows").BeginArray();
        for (int r = 0; r < kBibGridZeilen; ++r) {
            // Row 3 is written as a floating-point number; the other rows are cast to int64_t,
            // which would cut off a fraction.
            if (r == 3)
                j.Double(BibGridWert(z[s], s, r));
            else
                j.Int(int64_t(BibGridWert(z[s], s, r)));
        }
        j.EndArray().EndObject();
    }
    j.EndArray().EndObject();
    aus << j.Text() << '\n';
}

int BibZeigen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    // File names are taken out before the options are parsed. The list names the options that
    // carry a value, so that the "0-9" after --active is not mistaken for a file.
    const std::vector<std::string> dateien = NimmPositionen(args, {"--active", "--depths"});
    Argumente a(args, {"--active", "--depths"}, {"--json", "--help"});
    // Help is answered before the files are counted, so it works without naming one.
    if (a.Hat("--help")) {
        aus << HilfeBibliothek();
        return 0;
    }
    if (dateien.size() != 1)
        throw Eingabefehler("library show braucht genau eine Bibliotheksdatei");
    auto seg = std::make_unique<TBibSegmente>();
    LadeOderFehler(dateien[0], *seg, fehler);
    // Must follow the load: the settings start from the values in the file, and the options then
    // override them.
    const BibSeitenEinstellungen e = SeitenEinstellungen(a, *seg);
    if (a.Hat("--json"))
        SchreibeBibJson(*seg, e, aus);
    else
        SchreibeBibText(*seg, e, aus);
    return 0;
}

// Why the library does not answer a position; the lookup's own steps in its order.
struct KeinTreffer {
    std::string grund;
    int32_t eintragTiefe = -1;
    int32_t noetig = -1;
};

KeinTreffer Grund(const Bibliothek& bib, const TZug& letzterZug, const BibSuchOptionen& o) {
    // Repeats the lookup's tests one by one, and the first that fails gives the reason, so the
    // order matters: an uncalculated entry must be reported as such before its depth is compared.
    const int64_t k = BibSegmentVon(letzterZug.BrettNachZug);
    // Returning here also keeps k from being used as an index for a position that has no segment
    // to search.
    if (k >= kBibLetztesSegment) return {"all stones placed"};
    const TBibSegm& segment = bib.BibSegmente[std::size_t(k)];
    // The second argument is the last index of the segment, -1 when it is empty. A negative result
    // means no entry was found.
    const int j = bib.SucheStellung(int(k), segment.BibCnt() - 1, letzterZug.BrettNachZug, true,
                                    false, TrSC::rC);
    if (j < 0) return {"not in the library"};
    const TBibZug& e = segment.BibZuege[std::size_t(j)];
    if (!e.BibBerechnet) return {"not calculated"};
    // The required depth is BibSE when playing by time and SpielTiefe otherwise. By time, the gate
    // applies only with CBBibDenkTiefe set; at fixed depth it applies regardless. With SpielTiefe
    // 8 and an entry calculated to 6, 8 > 6 holds and the result carries 6 and 8.
    const int32_t noetig = o.Denkzeit ? o.BibSE : o.SpielTiefe;
    if ((!o.Denkzeit || o.CBBibDenkTiefe) && noetig > e.BibDenkTiefe)
        return {"below the depth gate", e.BibDenkTiefe, noetig};
    // Calculated and deep enough, yet no ply: its children are not where it says.
    return {"damaged entry"};
}

int BibNachschlagen(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    const std::vector<std::string> dateien = NimmPositionen(args, {"--moves", "--depth"});
    Argumente a(args, {"--moves", "--depth"}, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothek();
        return 0;
    }
    if (dateien.size() != 1)
        throw Eingabefehler("library lookup braucht genau eine Bibliotheksdatei");
    // The options as the program starts, or a fixed play depth.
    SpielOptionen optionen;
    // AutoGroupIndex 0 goes with a fixed depth; without --depth both fields keep their starting
    // values, and the search is treated as one by time.
    if (a.Hat("--depth")) {
        optionen.AutoGroupIndex = 0;
        optionen.Denktiefe = a.Zahl("--depth", 6, 2, 16);
    }
    StderrReporter reporter(fehler);
    auto partie = std::make_unique<Partie>(reporter);
    // The moves are played before the library is loaded, so a wrong move list is reported without
    // reading the file.
    SpieleZuege(*partie, a.Wert("--moves").value_or(""));

    auto bib = std::make_unique<Bibliothek>();
    LadeOderFehler(dateien[0], bib->BibSegmente, fehler);
    BibliothekAdapter adapter(*bib, optionen);
    auto mem = std::make_unique<TStep>();
    bool treffer = false;
    try {
        // A BibFehler at this point gives exit code 1, not 2: the file could be read, but its
        // content failed during the lookup.
        treffer = adapter.GenMemStep(*mem, partie->Stellung());
    } catch (const BibFehler& e) {
        throw BefehlFehler(1, e.what());
    }

    JsonWriter j;
    j.BeginObject();
    SchreibeStellungKopf(j, partie->AmZug(), partie->spiel.ZugNummer);
    // A position without an answer is a normal result with exit code 0, so callers must read
    // "found" and not rely on the exit code.
    j.Key("found").Bool(treffer);
    if (treffer) {
        // Best first, as game control sorts the library's answer before playing it.
        partie->engine.SortRoutine(*mem);
        j.Key("depth").Int(mem->STDenkTiefe);
        j.Key("reached").Int(mem->STStepMax);
        j.Key("no_moves").Bool(mem->ZuegeAnzahl == 0);
        SchreibeWurzelZuege(j, mem.get());
    } else {
        // Grund gets its options from the same optionen as the adapter, so the reason refers to
        // the settings the lookup ran with.
        const KeinTreffer g = Grund(*bib, partie->Stellung(), BibSuchOptionenAus(optionen));
        j.Key("reason").String(g.grund);
        // noetig stays -1 unless the depth gate was the reason, so the two depths appear only in
        // that case.
        if (g.noetig >= 0) {
            j.Key("entry_depth").Int(g.eintragTiefe);
            j.Key("required_depth").Int(g.noetig);
        }
    }
    j.EndObject();
    aus << j.Text() << '\n';
    return 0;
}

int BibPacken(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler, bool packen) {
    const std::vector<std::string> dateien = NimmPositionen(args, {});
    Argumente a(args, {}, {"--help"});
    if (a.Hat("--help")) {
        aus << HilfeBibliothek();
        return 0;
    }
    if (dateien.size() != 2)
        throw Eingabefehler(packen ? "library pack braucht EIN und AUS"
                                   : "library unpack braucht EIN und AUS");
    const std::string& ein = dateien[0];
    Strom m = LadeStrom(ein, fehler);
    if (packen) {
        // Tested before PruefeBibStrom so that a packed file gets this message instead of the one
        // for a damaged file.
        if (StempelVon(m) == kStempelGepackt)
            throw LeseFehler(fehler, {"Die Bibliotheksdatei ist bereits gepackt."}, ein, fcStempel);
        PruefeBibStrom(m, ein, fehler);
        try {
            // Packs m in place. Running out of memory here gives exit code 1, since the input
            // itself was read and checked.
            Komprimiere(m);
        } catch (const std::bad_alloc&) {
            throw BefehlFehler(1, "Zu wenig Arbeitsspeicher für Kompression.");
        }
    } else {
        if (uint8_t code = PruefeVorspann(m, kStempelGepackt); code != fcKein) {
            // The stamp is looked at again just to choose the message: an unpacked library is
            // named as such, anything else counts as damaged.
            const bool ungepackt = StempelVon(m) == kStempelBibliothek;
            throw LeseFehler(fehler,
                             {ungepackt ? "Die Bibliotheksdatei ist nicht gepackt." : kBeschaedigt},
                             ein, code);
        }
        uint8_t code = fcKein;
        // Unpacks m in place and sets code on failure; fcMemory selects the message about memory.
        if (!Dekomprimiere(m, code))
            throw LeseFehler(
                fehler,
                {code == fcMemory
                     ? "Dekompression der Bibliotheksdatei nicht erfolgreich. Out of Memory Error."
                     : "Dekompression der Bibliotheksdatei nicht erfolgreich. Exception."},
                ein, code);
        // The library can be parsed only once unpacked, so this check comes after the conversion
        // here but before it when packing.
        PruefeBibStrom(m, ein, fehler);
    }
    // Reached only when every step above succeeded; until then the output path has not been
    // touched.
    SchreibeOderFehler(m, dateien[1]);
    return 0;
}

} // namespace

std::string HilfeBibliothek() {
    return "orvane-cli library show DATEI.bib [--json] [--active ...] [--depths ...]\n"
           "orvane-cli library lookup DATEI.bib --moves \"<z1> ...\" [--depth D]\n"
           "orvane-cli library pack EIN AUS\n"
           "orvane-cli library unpack EIN AUS\n"
           "\n"
           "show gibt die Zahlen der Bibliotheksseite je Segment aus (Zeilen 0 bis 23 des\n"
           "Gitters, eine Spalte je Segment), mit --json als\n"
           "{\"segments\": [{\"segment\", \"aktiv\", \"tiefe\", \"count\", \"rows\": [24 "
           "Zahlen]}]}.\n"
           "lookup fragt die Bibliothek nach der Stellung nach --moves wie das Spiel vor\n"
           "einem Computerzug: mit --depth D bei fester Suchtiefe D (2..16), sonst mit den\n"
           "Startwerten der Optionen (Denkzeit, nur Einträge ab Denktiefe 11). Ausgabe als\n"
           "JSON: die bewerteten Züge wie bei analyse, oder \"found\": false mit dem Grund.\n"
           "pack und unpack wandeln eine Bibliotheksdatei in die gepackte bzw. ungepackte\n"
           "Form; eine Datei, die nicht gelesen werden kann, wird nicht geschrieben.\n"
           "show zählt mit --active/--depths wie die Seite mit diesen Einstellungen.\n\n" +
           HilfeBibWartung() + "\n" + HilfeBibliothekBau();
}

int BefehlBibliothek(const std::vector<std::string>& args, std::ostream& aus,
                     std::ostream& fehler) {
    if (args.empty() || args[0] == "--help") {
        aus << HilfeBibliothek();
        // A missing command prints the same help as --help but counts as bad input, hence 2
        // instead of 0.
        return args.empty() ? 2 : 0;
    }
    const std::string& befehl = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    bool bau = false;
    // bau, not the code, tells whether the command was handled, because 0 is also the code for
    // success. It is read after the call has set it.
    if (int code = BibBauBefehl(befehl, rest, aus, fehler, bau); bau) return code;
    return MitFehlerbehandlung(fehler, [&] {
        if (befehl == "show") return BibZeigen(rest, aus, fehler);
        if (befehl == "lookup") return BibNachschlagen(rest, aus, fehler);
        if (befehl == "pack") return BibPacken(rest, aus, fehler, true);
        if (befehl == "unpack") return BibPacken(rest, aus, fehler, false);
        // BibWartung returns -1 for a command it does not know, so 0 and above are real exit codes
        // and -1 leads on to the message below.
        if (const int code = BibWartung(befehl, rest, aus, fehler); code >= 0) return code;
        fehler << "Fehler: unbekannter Befehl \"library " << befehl << "\"\n\n"
               << HilfeBibliothek();
        return 2;
    });
}

} // namespace orvane::cli
