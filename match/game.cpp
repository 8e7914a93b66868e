/*
 * Plays single games between two searches and later checks from the move record how a game was
 * lost. A Platz builds both searches on its one engine; SpielePartie resets them, enters the
 * opening, then puts the search of the side to move into the game before each move. The result
 * carries the whole game as text, opening included, because VerspieltIn replays it from the
 * starting position against a database such as the one MatchRichter opens.
 */
#include "match/game.h"

#include "core/command_error.h"
#include "core/random_choice.h"
#include "engine/strong/perfect_knowledge.h"
#include "game/legal_moves.h"

namespace orvane {

namespace {

// Whether the loser of a game ever had, with its turn, a position the database calls won
// or drawn for it: the first such value ("gewonnen" or "remis"), else nothing.
std::optional<std::string> VerspieltAb(const db::Datenbank& richter, const std::string& zugfolge,
                                       TFarbe verlierer, Reporter& reporter) {
    auto partie = std::make_unique<Partie>(reporter);
    std::istringstream zuege(zugfolge);
    std::string zug;
    for (;;) {
        // Fetched anew on each pass, since the move played at the end of the loop changes the
        // position and the side to move.
        const TZug& p = partie->Stellung();
        const TFarbe amZug = partie->AmZug();
        if (amZug == verlierer) {
            const StarkStellung s = StarkAusZug(p, amZug);
            // Positions the database knowledge does not cover are passed over, so a result of
            // nothing can also mean that none could be judged.
            if (StarkWissenDeckt(s)) {
                const db::Wert w = richter.Bewerten(s.z, s.s, s.ohneZarke);
                // The earliest value decides: a loser who first stood drawn and was won later is
                // reported as "remis".
                if (w.art == db::Wert::Art::sieg) return "gewonnen";
                if (w.art == db::Wert::Art::remis) return "remis";
            }
        }
        // Read only after the position was judged, so the starting position and the one after the
        // last move count too.
        if (!(zuege >> zug)) return std::nullopt;
        SpieleZuege(*partie, zug);
    }
}

} // namespace

Platz::Platz(Reporter& reporter, const MatchEinstellungen& m) : partie(reporter) {
    SuchSeitenWahl w;
    w.verfahren = m.erster;
    // The classic search gets one thread whatever the match asks for.
    w.threads = m.erster != Verfahren::klassisch ? m.threads : 1;
    w.stark = m.stark;
    w.remisGrenze = RemisGrenzeFuerEintrag(m.remisGrenzeEintrag);
    w.datenbank = m.datenbank[0];
    seite[0] = std::make_unique<SuchSeite>(partie.engine, w);
    // `w` is used again: the draw limit set above stays, as both sides play under the same one.
    w.verfahren = m.zweiter;
    w.threads = m.zweiter != Verfahren::klassisch ? m.threads : 1;
    w.stark = m.starkZweiter;
    w.datenbank = m.datenbank[1];
    seite[1] = std::make_unique<SuchSeite>(partie.engine, w);
}

std::optional<PartieErgebnis> SpielePartie(Platz& platz, bool getauscht,
                                           const std::string& eroeffnung,
                                           const MatchEinstellungen& m, uint32_t startwert,
                                           const std::atomic<bool>& stopp) {
    Partie& partie = platz.partie;
    Spiel& spiel = partie.spiel;
    // A new game, its opening entered for both sides as on the play board.
    spiel.Optionen.SpVsSp = true;
    spiel.NeuesSpiel();
    partie.port.meldungen.clear();
    partie.port.fragen.clear();
    for (auto& s : platz.seite)
        s->NeuesSpiel();
    spiel.Optionen.RemisGroupIndex = m.remisGrenzeEintrag;
    partie.engine.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(m.remisGrenzeEintrag);
    SpieleZuege(partie, eroeffnung);
    // From here index 0 is white and 1 is black: with `getauscht` set, platz.seite[1] plays white.
    SuchSeite* seite[2] = {platz.seite[getauscht ? 1 : 0].get(),
                           platz.seite[getauscht ? 0 : 1].get()};
    spiel.Optionen.SpVsSp = false;
    spiel.Optionen.AutomatischeZugziehung = false;
    spiel.Optionen.Tonsignal = false;
    spiel.Optionen.AutoGroupAktiv = true;
    spiel.Optionen.AutoGroupIndex = m.zeit ? 1 : 0;
    spiel.Optionen.DenkzeitMs = m.zeit ? m.ms : 0;
    spiel.Optionen.Denktiefe = m.tiefe;
    // Seeded for each game, so its random numbers do not depend on the games played here before.
    spiel.Zufall = SpielZufall(startwert);

    PartieErgebnis e;
    while (spiel.ZugNummer <= kMaxSpielZuege && !Spiel::IstBeendet(partie.Stellung())) {
        if (stopp) return std::nullopt;
        // The computer plays both colours, so its colour has to follow the side to move before
        // every search.
        if (spiel.ComputerFarbe != spiel.FarbeAmZug) spiel.SeitentauschKlick();
        seite[spiel.FarbeAmZug == TFarbe::clWeiss ? 0 : 1]->InSpielEinsetzen(spiel);
        // A grown move count is the sign that the search played a move.
        const int vorher = spiel.SpielZuegeAnzahl;
        spiel.DenkeKlick();
        if (spiel.SpielZuegeAnzahl > vorher) continue;
        // Asked again before the missing move is judged: a search broken off by `stopp` must not
        // be taken for one that failed.
        if (stopp) return std::nullopt;
        if (!partie.engine.KeineZuege)
            throw BefehlFehler(1, "der Computer hat keinen Zug gespielt");
        // The side without a move loses: 0 half points for white when white is to move, else 2.
        e.punkteWeiss2 = spiel.FarbeAmZug == TFarbe::clWeiss ? 0 : 2;
        e.grund = "Blockade";
        break;
    }
    e.zuege = spiel.SpielZuegeAnzahl;
    const bool blockiert = !e.grund.empty();
    for (int k = 1; k <= spiel.SpielZuegeAnzahl; ++k) {
        if (k > 1) e.zugfolge += ' ';
        e.zugfolge += ZugNotation(spiel.SpielZuege[k].Zug);
    }
    const TSmartZug& s = partie.Stellung().SmartZuege[1];
    // ZugNummer is the number of the next move, so one less gives the move that ended the game;
    // its player is the winner.
    const bool weissZuletzt = spiel.FarbeVonZug(spiel.ZugNummer - 1) == TFarbe::clWeiss;
    if (blockiert) {
        // The side to move had no move: decided above.
    } else if (spiel.ZugNummer > kMaxSpielZuege && !Spiel::IstBeendet(partie.Stellung())) {
        // The points keep their default of 1, a draw. A game ended by its very last allowed move
        // does not come here but is judged by its flags below.
        e.grund = "200 Züge";
    } else if (s.GewinnDurchZarke || s.GewinnDurchBlock) {
        e.punkteWeiss2 = weissZuletzt ? 2 : 0;
        e.grund = s.GewinnDurchZarke ? "Zarke" : "Blockade";
    } else {
        e.grund = s.RemisOhneZarke ? "Remis ohne Zarke" : "Zugwiederholung";
    }
    return e;
}

std::string ZufallsEroeffnung(std::mt19937& gen, Reporter& reporter) {
    auto partie = std::make_unique<Partie>(reporter);
    auto liste = std::make_unique<TStep>();
    std::string text;
    for (int k = 0; k < 4; ++k) {
        ListeLegaleZuege(partie->engine, partie->Stellung(), partie->spiel.ZugNummer,
                         partie->AmZug(), *liste);
        if (liste->ZuegeAnzahl == 0) break;
        // The move list counts from 1, and both bounds of the distribution are inclusive.
        const int i = std::uniform_int_distribution<int>(1, liste->ZuegeAnzahl)(gen);
        const std::string zug = ZugNotation(liste->Zuege[i]);
        if (!text.empty()) text += ' ';
        text += zug;
        SpieleZuege(*partie, zug);
    }
    return text;
}

std::unique_ptr<db::Datenbank> MatchRichter(const MatchEinstellungen& m) {
    for (const std::string& d : m.datenbank)
        if (!d.empty())
            return std::make_unique<db::Datenbank>(d, RemisGrenzeFuerEintrag(m.remisGrenzeEintrag));
    return nullptr;
}

std::optional<Verspielt> VerspieltIn(const db::Datenbank& richter, int g, const PartieErgebnis& e,
                                     Reporter& reporter) {
    if (e.punkteWeiss2 == 1) return std::nullopt;
    const TFarbe verlierer = e.punkteWeiss2 == 2 ? TFarbe::clSchwarz : TFarbe::clWeiss;
    auto von = VerspieltAb(richter, e.zugfolge, verlierer, reporter);
    if (!von) return std::nullopt;
    // Expects odd games to have been played with `getauscht` set. For g = 1 lost by white, the
    // loser is the search named by --black, so `seite` is 1.
    const bool getauscht = g % 2 == 1;
    const bool ersterVerliert = (verlierer == TFarbe::clWeiss) != getauscht;
    return Verspielt{ersterVerliert ? 0 : 1, std::move(*von)};
}

} // namespace orvane
