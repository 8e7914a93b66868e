// Writes the seed corpora of the fuzz targets: small valid inputs made by the program's
// own writers. Usage: fuzz_seeds FOLDER (normally tests/fuzz/seeds); one subfolder per
// target. The seeds are kept in the repository; run this again when a format changes.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game_file.h"
#include "game/game_setup.h"
#include "game/pgn_game.h"
#include "library/compression.h"
#include "library/entries_file.h"
#include "library/invariants.h"
#include "library/library.h"
#include "library/library_file.h"
#include "match/journal.h"
#include "tests/fuzz/checks/scratch_dir.h"
#include "tests/library/fixture.h"

namespace fs = std::filesystem;
using namespace orvane;

namespace {

// Set once from argv[1], before the first Schreibe builds a path from it.
fs::path wurzel;

// Makes the target's subfolder when it is missing, so the order of the targets in main does not
// matter. A failed write ends the program with code 1; seeds written before it stay on disk.
void Schreibe(const char* ziel, const std::string& name, const std::vector<uint8_t>& daten) {
    fs::create_directories(wurzel / ziel);
    if (!fuzz::DateiSchreiben(wurzel / ziel / name, daten)) {
        std::fprintf(stderr, "cannot write %s/%s\n", ziel, name.c_str());
        std::exit(1);
    }
}

void SchreibeText(const char* ziel, const std::string& name, const std::string& text) {
    Schreibe(ziel, name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> SpielBild(const std::string& aufstellung, const std::string& zuege) {
    // Declared before p, so it is destroyed after the Partie that was built on it.
    StummerReporter reporter;
    auto p = std::make_unique<Partie>(reporter);
    if (!aufstellung.empty()) StelleAuf(*p, aufstellung);
    SpieleZuege(*p, zuege);
    return SpielDateiBild(SpielInhalt(p->spiel));
}

std::string PgnText(const std::string& aufstellung, const std::string& zuege) {
    StummerReporter reporter;
    auto p = std::make_unique<Partie>(reporter);
    if (!aufstellung.empty()) StelleAuf(*p, aufstellung);
    SpieleZuege(*p, zuege);
    // The fixed date keeps the text from changing with the day on which the seeds are written.
    return SpielPgnText(p->spiel, {}, "2026.12.17");
}

// A calculated tree over two roots of segment 2 (the library tests' tree).
TBibSegmente Baum() {
    using namespace testbib;
    const TZug P1 = Stellung(PunktMaske(2), PunktMaske(1));
    const TZug P2 = Stellung(PunktMaske(2), PunktMaske(5));
    const TZug Q = Setze(P1, 5, 0);
    Bibliothek lib;
    lib.StartEintraegeAnlegen();
    lib.BibSegmente[2].BibZuege = {Wurzel(P1), Wurzel(P2)};
    lib.AddBibi(P1, *Ply(P1, {{5, 100}, {9, 50}, {11, 40}}, 4));
    lib.AddBibi(P2, *Ply(P2, {{1, 100}, {9, 50}}, 4));
    lib.ErweitereSpieler(3, 0, *Ply(Q, {{17, 0}, {21, 0}, {16, 0}}, 2));
    // Relies on ErweitereSpieler having left a root in segment 4. The root is copied out, so r
    // does not depend on what the next AddBibi does to that list.
    const TZug r = lib.BibSegmente[4].BibZuege[0].Zug;
    lib.AddBibi(r, *Ply(r, {{15, 10}, {11, 5}}, 4));
    lib.BibSegmente[2].BibAktiv = true;
    return lib.BibSegmente;
}

// Puts the selector byte art in front of m without its first ab bytes. With 10 bytes in m and ab =
// 4 the result has 7 bytes: art, then m[4] to m[9]. ab must not exceed m.size(), or the unsigned
// length wraps around.
std::vector<uint8_t> Mit(uint8_t art, const Strom& m, std::size_t ab) {
    std::vector<uint8_t> v(1 + m.size() - ab, art);
    std::copy(m.begin() + std::ptrdiff_t(ab), m.end(), v.begin() + 1);
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    wurzel = argv[1];

    Schreibe("game_file", "empty.zk", SpielBild("", ""));
    Schreibe("game_file", "opening.zk", SpielBild("", "d1 b4 a1 g7"));
    Schreibe("game_file", "mill.zk", SpielBild("", "d1 a1 d2 a4 d3xa1"));
    // Files of other writers may carry anything in the padding of a move image.
    std::vector<uint8_t> fuell = SpielBild("", "d1 b4");
    // The mask is laid over the image from offset 0, where the start record lies, so it is that
    // record's padding that gets the filler value.
    for (std::size_t i = 0; i < fuzz::ZugFuellBytes().size(); ++i)
        if (fuzz::ZugFuellBytes()[i]) fuell[i] = 0xAB;
    Schreibe("game_file", "padding.zk", fuell);
    Schreibe("game_file", "setup.zk",
             SpielBild("W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:w", "a1-a4"));

    // PGN: our own texts, and one in other programs' habits with two games.
    SchreibeText("pgn", "opening.pgn", PgnText("", "d1 b4 a1 g7"));
    SchreibeText("pgn", "mill.pgn", PgnText("", "d1 a1 d2 a4 d3xa1"));
    // Black has three stones left, so c3-g1 is a jump and not a step to a neighbouring point.
    SchreibeText("pgn", "setup.pgn", PgnText("W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:b", "c3-g1"));
    // Combines a byte order mark, CRLF, a comment in braces and one after a semicolon, move
    // suffixes, a variation and captures written apart from their move. In "f2 xg7" the stone on
    // f2 closes b2-d2-f2 and takes g7. The second game has no blank line after its tag and no
    // space after "1.".
    SchreibeText("pgn", "foreign.pgn",
                 "\xEF\xBB\xBF[Event \"Verein\"]\r\n[White \"Anna\"]\r\n[Result \"*\"]\r\n\r\n"
                 "1. a1 b2 2. d1 d2 3. g7 f2 xg7 {M\xC3\xBChle} 4. a7!? b6? 5. g1 xb6 $1\r\n"
                 "(5. g4 g1) 5... b4 ; Ende\r\n*\r\n\r\n[White \"Zwei\"]\r\n1.d1 0-1\r\n");

    // Match journals written by the journal itself: one with this check's header and
    // games of every kind (an opening with characters that are written escaped), one with
    // a match's header, and one whose last line was cut short.
    {
        const fs::path datei = fuzz::ArbeitsOrdner() / "seed.journal";
        std::error_code ec;
        // A journal left by an earlier run would otherwise mix with the new one. The error code
        // form does not throw when there is no such file.
        fs::remove(datei, ec);
        {
            // The inner block destroys p before DateiLesen runs, so the file is read after the
            // journal object has let go of it.
            MatchProtokoll p(datei.string());
            p.Beginnen({{"fuzz", "1", "--fuzz", ""}});
            p.Anhaengen(0, {"d1 b4 a1 g7", {2, "Zarke", 5, "d1 a1 d2 a4 d3xa1"}});
            // The opening holds a backslash and a real tab. Tabs separate the fields of a journal
            // line, so an unescaped one would split this field.
            p.Anhaengen(3, {"a\\b\tc", {1, "Remis ohne Zarke", 0, ""}});
            p.Anhaengen(1, {"d1 b4", {0, "Blockade", 2, "d1 b4"}});
        }
        const std::vector<uint8_t> bild = fuzz::DateiLesen(datei);
        Schreibe("journal", "games", bild);
        // Dropping nine bytes takes the line end and the tail of the last record, while the
        // records before it stay whole.
        Schreibe("journal", "partial_line", std::vector<uint8_t>(bild.begin(), bild.end() - 9));
        SchreibeText("journal", "match_header",
                     "orvane-match-journal 1\twhite=strong\tblack=strong-base\ttime=1000\t"
                     "depth=-\tseed=1\n"
                     "game=1\topening=b4 d6 e4 e3\tresult=1\treason=Zugwiederholung\tplies=4\t"
                     "moves=b4 d6 e4 e3\n");
    }
    // Covers a comment line with and without a space after the hash, a CRLF line end, an empty
    // line, and blanks and a tab around the moves.
    SchreibeText("openings", "openings", "# Eröffnungen\nd1 b4 a1 g7\r\n\n  b4 d6 \t\n#d2\n");

    Bibliothek start;
    start.StartEintraegeAnlegen();
    const TBibSegmente baum = Baum();
    // An empty result means that no invariant is broken. The check comes before the library seeds
    // are written, so a broken tree stops the run without leaving any from this run.
    if (!PruefeBibInvarianten(baum).empty()) {
        std::fprintf(stderr, "the seed library breaks an invariant\n");
        return 1;
    }
    int nr = 0;
    // The braces need one common pointer type, hence the cast of the non-const start library.
    // Seeds ending in 0 come from the start entries, those ending in 1 from Baum.
    for (const TBibSegmente* seg : {static_cast<const TBibSegmente*>(&start.BibSegmente), &baum}) {
        const Strom roh = SchreibeBibStrom(*seg);
        Strom gepackt = roh;
        // Komprimiere works in place, so it gets a copy and roh stays available for the unpacked
        // seeds.
        Komprimiere(gepackt);
        const std::string n = std::to_string(nr++);
        // The first byte selects how the check treats the rest, and each target numbers its cases
        // for itself: a packed body is 3 for "library" but 1 for "unpack". Bodies start after the
        // kVorspannGroesse bytes of the header, whole streams at 0.
        Schreibe("library", "packed" + n, Mit(0, gepackt, 0));
        Schreibe("library", "unpacked" + n, Mit(0, roh, 0));
        Schreibe("library", "body" + n, Mit(1, roh, kVorspannGroesse));
        Schreibe("library", "body_to_pack" + n, Mit(2, roh, kVorspannGroesse));
        Schreibe("library", "packed_body" + n, Mit(3, gepackt, kVorspannGroesse));
        Schreibe("unpack", "packed" + n, Mit(0, gepackt, 0));
        Schreibe("unpack", "packed_body" + n, Mit(1, gepackt, kVorspannGroesse));
    }

    // Entries: the root P1's calculation as one record, and an empty file.
    {
        using namespace testbib;
        const TZug P1 = Stellung(PunktMaske(2), PunktMaske(1));
        const auto ply = Ply(P1, {{5, 100}, {9, 50}, {11, 40}}, 4);
        SBibEintrag e;
        e.Stellung = P1;
        e.VirtuellAb = ply->VirtuellAb;
        e.STDenkTiefe = ply->STDenkTiefe;
        // The moves of a ply count from 1, so index 0 is skipped and ZuegeAnzahl itself is
        // included.
        for (int i = 1; i <= ply->ZuegeAnzahl; ++i)
            e.Zuege.push_back(ply->Zuege[i]);
        nr = 0;
        // packed0 and body0 hold the one record, packed1 and body1 a file without records.
        const std::vector<std::vector<SBibEintrag>> dateien = {{e}, {}};
        for (const std::vector<SBibEintrag>& saetze : dateien) {
            const Strom roh = SBibStrom(saetze);
            Strom gepackt = roh;
            Komprimiere(gepackt);
            const std::string n = std::to_string(nr++);
            Schreibe("entries", "packed" + n, Mit(0, gepackt, 0));
            Schreibe("entries", "body" + n, Mit(1, roh, kVorspannGroesse));
        }
    }

    // Besides a usual position these cover an empty board without placed counts, one stone each,
    // three stones against four, and a side without stones.
    const char* aufstellungen[] = {
        "W:a1,d1,g4,f6,b6 B:c3,e3,d6 PW:9 PB:9 T:w", "W: B: T:w", "W:a1 B:g7 PW:1 PB:1 T:w",
        "W:a1,a4,a7 B:g1,g4,g7,d1 PW:9 PB:9 T:b", "W:d2 B: PW:1 PB:0 T:b"};
    nr = 0;
    for (const char* a : aufstellungen)
        SchreibeText("setup", "setup" + std::to_string(nr++), a);
    const char* fens[] = {"********/********/******** w p p 0 9 0 9 0 0 0 1",
                          "********/******@*/****OO** b p p 2 7 1 8 0 0 0 2",
                          "O*O*O*O*/@*@*@*@*/O@****** w m s 5 0 5 0 0 0 7 30",
                          "********/********/******** w p p 0 9 0 9 0 0 0 0 0 0 0 0 0 1"};
    nr = 0;
    for (const char* f : fens)
        SchreibeText("fen", "fen" + std::to_string(nr++), f);
    // The empty string gives moves2, an empty file.
    const char* folgen[] = {"d1 b4", "d1 a1 d2 a4 d3xa1", "", "a1 g7 a4 g4 a7xg7",
                            "d1 b4 a1 g7 a4 a7 g1 d7 d2 d6 d3 f4 b6 f2 b2 e3 c3 c5 c4-c5"};
    nr = 0;
    for (const char* f : folgen)
        SchreibeText("moves", "moves" + std::to_string(nr++), f);
    // Covers placing, moving, and both with a capture; the last one has capitals and blanks around
    // it.
    const char* notationen[] = {"d1", "a1-a4", "d1xg7", "a1-a4xg7", " D1XG7 "};
    nr = 0;
    for (const char* z : notationen)
        SchreibeText("notation", "move" + std::to_string(nr++), z);
    return 0;
}
