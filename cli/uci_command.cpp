// orvane-cli uci: the line protocol on stdin and stdout (cli/uci_session.h).
#include <istream>

#include "cli/command_support.h"
#include "cli/uci_command.h"
#include "cli/uci_session.h"

namespace orvane::cli {

namespace {

// No command of the protocol comes near this; a longer line is read to its end and
// refused, so that no input makes the reader hold more.
constexpr std::size_t kMaxZeile = 64 * 1024;

// Reads one line without its end ("\n" or "\r\n"); false at the end of the input.
bool LeseZeile(std::istream& ein, std::string& zeile, bool& zuLang) {
    zeile.clear();
    zuLang = false;
    // Characters are taken straight from the buffer, which leaves the stream's own state flags
    // untouched. The end of the input is therefore known only from the return value, not from
    // `ein`.
    std::streambuf* puffer = ein.rdbuf();
    // Tells an empty line (true, with `zeile` empty) from the end of the input (false). A last
    // line without "\n", such as "quit" right before the end, still counts as read; the call after
    // it returns false.
    bool gelesen = false;
    for (;;) {
        const auto c = puffer->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        gelesen = true;
        if (c == '\n') break;
        // Past the limit characters are dropped but still consumed, so the next call starts at a
        // fresh line and not in the middle of this one. A "\r" before the "\n" counts towards the
        // limit too.
        if (zeile.size() < kMaxZeile)
            zeile.push_back(char(c));
        else
            zuLang = true;
    }
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    return gelesen;
}

} // namespace

std::string HilfeUci() {
    return "orvane-cli uci\n"
           "\n"
           "Spricht auf stdin und stdout das Zeilenprotokoll, mit dem Programme (Oberflächen,\n"
           "Turnierleiter, tools/uci_match.py) Mühle-Engines steuern: uci, isready,\n"
           "setoption name N value V, ucinewgame,\n"
           "position startpos | fen <FEN> | setup \"W:a1,d1 B:g7 PW:5 PB:4 T:w\" [moves ...],\n"
           "go movetime MS | depth D | nodes N | mate N | wtime MS btime MS [winc MS binc MS]\n"
           "[movestogo N] | infinite, stop, quit. FEN wie bei Mühle-Engines üblich: Brett\n"
           "(drei Ringe zu 8 Punkten, O weiß, @ schwarz, * leer), Farbe am Zug, Phase,\n"
           "Aktion, Steine auf dem Brett und in der Hand je Farbe, zu entfernende Steine je\n"
           "Farbe, Halbzüge ohne Zarke, Zugnummer. Jedes go endet mit bestmove, ein\n"
           "abgelehntes mit bestmove (none); ponder und searchmoves werden ignoriert.\n"
           "movetime wird bis auf eine kleine Reserve ausgeschöpft, depth auf die tiefste\n"
           "Iteration begrenzt. Züge: d6, d5-c5, d6-d5xd7; ein Schlagen auch als eigener\n"
           "Zug (d6-d5 xd7). Optionen: Search (classic|strong, Standard strong), Threads,\n"
           "Hash (MB der Tabelle des starken Verfahrens), DrawLimit (off|40|60|100\n"
           "Halbzüge ohne Zarke), RemovalAsOwnMove (true: bestmove nennt den Zug einer\n"
           "Zarke ohne das Schlagen, das nächste go in der Stellung danach das Schlagen\n"
           "xg7). Die Suche läuft neben dem Leser: stop, isready und quit antworten sofort.\n"
           "Unverständliche Zeilen und unerlaubte Züge werden mit \"info string\" und dem\n"
           "Grund beantwortet und sonst ignoriert. Das Ende der Eingabe beendet die Engine;\n"
           "eine laufende Suche nach Zeit oder Tiefe antwortet vorher noch.\n";
}

int BefehlUci(const std::vector<std::string>& args, std::istream& ein, std::ostream& aus,
              std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        Argumente a(args, {}, {"--help"});
        if (a.Hat("--help")) {
            aus << HilfeUci();
            return 0;
        }
        StderrReporter reporter(fehler);
        // Declared after `reporter`, so it is destroyed first: its destructor stops and joins a
        // running search while the reporter and `aus` still exist.
        UciSitzung sitzung(aus, reporter);
        std::string zeile;
        bool zuLang = false;
        while (LeseZeile(ein, zeile, zuLang)) {
            // Checked before the line is handed on, because `zeile` then holds only the first part
            // and could pass for a valid command. The session goes on with the next line.
            if (zuLang) {
                sitzung.Hinweis("eine Zeile mit mehr als " + std::to_string(kMaxZeile) +
                                " Zeichen wird ignoriert");
                continue;
            }
            // False comes only from "quit", which has already stopped the search and waited for
            // its answer, so Eingabeende is not needed on this path.
            if (!sitzung.Zeile(zeile)) return 0;
        }
        // Stops an endless search, which would otherwise wait for a "stop" that can no longer
        // come, and lets a search by depth or time finish, so its bestmove is written before the
        // return.
        sitzung.Eingabeende();
        return 0;
    });
}

} // namespace orvane::cli
