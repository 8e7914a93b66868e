/*
 * Converts games between game files and PGN text for the commands that export and import them.
 * Both commands separate the file name from the options, set the draw option, load through
 * LadeSpielOderPgn and then write the result. Loading decides by name first and by content second
 * whether a file is PGN. Messages that game control leaves in the game's port are printed before a
 * BefehlFehler ends the command.
 */
#include "cli/pgn_commands.h"

#include <fstream>
#include <memory>

#include "cli/args.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "core/atomic_file.h"
#include "core/visible_text.h"
#include "engine/settings.h"
#include "game/game_file.h"
#include "game/pgn_game.h"
#include "game/spiel_file.h"

namespace orvane::cli {

namespace {

bool IstPgnName(const std::string& datei) {
    // Without this check the subtraction below would wrap around for a shorter name.
    if (datei.size() < 4) return false;
    std::string endung = datei.substr(datei.size() - 4);
    // The cast matters because tolower is undefined for negative char values, which bytes of
    // non-ASCII names can be.
    for (char& c : endung)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return endung == ".pgn";
}

void MeldungenAlsFehler(AufzeichnenderPort& port, std::ostream& fehler) {
    for (const std::string& m : port.meldungen)
        fehler << "Fehler: " << SichtbarerText(m, true) << '\n';
    // Emptied after printing, so that a later call does not repeat the same messages.
    port.meldungen.clear();
}

// A file named otherwise that holds text: a game file never does (see IstText).
bool IstPgnText(const std::string& datei) {
    std::ifstream in(datei, std::ios::binary);
    std::vector<uint8_t> anfang(4096);
    in.read(reinterpret_cast<char*>(anfang.data()), std::streamsize(anfang.size()));
    // A file shorter than the buffer sets the stream's fail state, and gcount then gives the bytes
    // really read: a file of 100 bytes leaves 100 of the 4096. A file that cannot be opened leaves
    // none.
    anfang.resize(std::size_t(in ? anfang.size() : std::size_t(in.gcount())));
    return IstText(anfang);
}

// Writes text to a file atomically, or to `aus` without a file name.
void TextAusgeben(const std::optional<std::string>& datei, const std::string& text,
                  std::ostream& aus) {
    if (!datei) {
        aus << text;
        return;
    }
    const auto* anfang = reinterpret_cast<const uint8_t*>(text.data());
    // The short circuit keeps SchreibeAtomar from running when SchreibTest has already failed;
    // both failures give the same message.
    if (!SchreibTest(*datei) || !SchreibeAtomar(*datei, {anfang, text.size()}))
        throw BefehlFehler(2, SchreibFehlerMeldung(*datei));
}

} // namespace

void PruefeZielordner(const std::string& datei) {
    // Tells the missing folder by its wording: a message that differs from the general
    // SchreibFehlerText is thrown, an equal one passes. The two texts must therefore stay
    // distinguishable.
    if (const std::string t = SchreibFehlerMeldung(datei); t != SchreibFehlerText(datei))
        throw BefehlFehler(2, t);
}

void RemisOptionSetzen(Partie& partie, const Argumente& a) {
    const int eintrag = RemisEintragAus(a);
    // Game and engine each hold the draw limit in their own form, so both are set from one entry
    // and cannot disagree. This has to happen before a PGN game is loaded.
    partie.spiel.Optionen.RemisGroupIndex = eintrag;
    partie.engine.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(eintrag);
}

void LadeSpielOderPgn(Partie& partie, const std::string& datei, int nummer, std::ostream& fehler) {
    // A name ending in .pgn settles the matter without opening the file here.
    const bool pgn = IstPgnName(datei) || IstPgnText(datei);
    if (pgn && !IstPgnName(datei))
        fehler << "Die Datei " << SichtbarerText(datei)
               << " ist ein Text und keine Spieldatei; sie wird als PGN gelesen.\n";
    if (!pgn) {
        // A game file is treated as a single game, so --game 1 is accepted and any higher number
        // refused.
        if (nummer != 1) throw Eingabefehler("--game gilt nur für PGN-Dateien");
        if (SpielLaden(partie.spiel, datei) != SpielDateiFehler::Ok) {
            MeldungenAlsFehler(partie.port, fehler);
            throw BefehlFehler(2, "");
        }
        return;
    }
    std::vector<PgnPartie> partien;
    try {
        partien = LesePgnDatei(datei);
    } catch (const PgnFehler& e) {
        throw BefehlFehler(2, e.what());
    }
    // Also covers a file without games, since nummer starts at 1. After this check nummer - 1 is a
    // valid index: --game 3 reads partien[2].
    if (nummer > int(partien.size())) {
        throw Eingabefehler("--game " + std::to_string(nummer) + ": die Datei enthält nur " +
                            std::to_string(partien.size()) +
                            (partien.size() == 1 ? " Partie" : " Partien"));
    }
    if (partien.size() > 1) {
        fehler << "Die Datei enthält " << partien.size() << " Partien; gelesen wird Partie "
               << nummer << " (--game N wählt eine andere).\n";
    }
    if (PgnPartieLaden(partie.spiel, partien[std::size_t(nummer - 1)]) != SpielDateiFehler::Ok) {
        MeldungenAlsFehler(partie.port, fehler);
        throw BefehlFehler(2, "");
    }
}

int BefehlSpielExport(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        // The options that take a value are named here as well as for Argumente, so that the value
        // after --out is not mistaken for the input file.
        const std::vector<std::string> dateien =
            NimmPositionen(args, {"--out", "--game", "--draw-limit"});
        Argumente a(args, {"--out", "--game", "--draw-limit"}, {"--help"});
        if (a.Hat("--help")) {
            aus << HilfeSpiel();
            return 0;
        }
        if (dateien.size() != 1) throw Eingabefehler("game export braucht genau eine Spieldatei");
        const int nummer = a.Zahl("--game", 1, 1, 1000000);
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        RemisOptionSetzen(*partie, a);
        // Accepts PGN input too, so export can also pick one game out of a PGN file with several.
        LadeSpielOderPgn(*partie, dateien[0], nummer, fehler);
        TextAusgeben(a.Wert("--out"), SpielPgnText(partie->spiel, {}, HeutigesPgnDatum()), aus);
        return 0;
    });
}

int BefehlSpielImport(std::vector<std::string> args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        const std::vector<std::string> dateien =
            NimmPositionen(args, {"--out", "--game", "--draw-limit"});
        Argumente a(args, {"--out", "--game", "--draw-limit"}, {"--help"});
        if (a.Hat("--help")) {
            aus << HilfeSpiel();
            return 0;
        }
        if (dateien.size() != 1) throw Eingabefehler("game import braucht genau eine PGN-Datei");
        if (!a.Hat("--out")) throw Eingabefehler("game import braucht --out DATEI.zk");
        // Checked before loading, because LadeSpielOderPgn would otherwise accept a game file
        // here.
        if (!IstPgnName(dateien[0]) && !IstPgnText(dateien[0]))
            throw Eingabefehler("game import liest PGN-Dateien (*.pgn), nicht \"" + dateien[0] +
                                "\"");
        const int nummer = a.Zahl("--game", 1, 1, 1000000);
        StderrReporter reporter(fehler);
        auto partie = std::make_unique<Partie>(reporter);
        RemisOptionSetzen(*partie, a);
        LadeSpielOderPgn(*partie, dateien[0], nummer, fehler);
        // Runs before SpielSpeichern so that a missing folder is named. Reading --out without a
        // test is sound because its absence was refused above.
        PruefeZielordner(*a.Wert("--out"));
        if (SpielSpeichern(partie->spiel, *a.Wert("--out")) != SpielDateiFehler::Ok) {
            MeldungenAlsFehler(partie->port, fehler);
            throw BefehlFehler(2, "");
        }
        // A game file holds moves only: what the PGN said besides is named.
        if (const std::string verlust = ZkVerlustText(partie->spiel, *a.Wert("--out"));
            !verlust.empty())
            fehler << "Hinweis: " << SichtbarerText(verlust) << '\n';
        SchreibeSpiel(partie->spiel, aus);
        return 0;
    });
}

} // namespace orvane::cli
