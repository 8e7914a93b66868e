/*
 * Moves games between the parsed PGN form and the game in memory. Inbound, PgnPartieLaden refuses
 * while a search runs, has PruefePgnPartie replay the half-moves on a separate engine and record,
 * and only then hands the content to SpielInhaltUebernehmen and the kept tags, comments and move
 * texts to s.PgnKopf. Outbound, SpielAlsPgn compares the current record with PgnKopf to decide
 * which imported annotations and which result still apply; ErklaertesErgebnis and ZkVerlustText
 * rest on the same comparison.
 */
#include "game/pgn_game.h"

#include <ctime>
#include <memory>

#include "core/topology.h"
#include "core/window_text.h"
#include "engine/settings.h"
#include "game/analysis_start.h"
#include "game/legal_moves.h"
#include "game/setup_position.h"
#include "game/spiel.h"
#include "game/spiel_file.h"

namespace orvane {

namespace {

std::string FarbName(TFarbe c) {
    return c == TFarbe::clWeiss ? UiText("PGN", "Weiß") : UiText("PGN", "Schwarz");
}

// "Partie 1, Zug 14 (Schwarz), „d6“" for half-move k (from 1) of a game whose first
// half-move is made by `start`.
std::string ZugOrt(int partie, int k, TFarbe start, std::string_view text) {
    // h counts half-moves from 0 as if White had opened move 1, so a Black start shifts it by one.
    // With White starting, k = 28 gives h = 27: odd, so Black, and 27 / 2 + 1 = 14. With Black
    // starting, k = 1 gives h = 1 (move 1, Black) and k = 2 gives h = 2 (move 2, White).
    const int h = k - 1 + (start == TFarbe::clSchwarz ? 1 : 0);
    return UiFormat(h % 2 == 0 ? UiText("PGN", "Partie %1, Zug %2 (Weiß), „%3“: ")
                               : UiText("PGN", "Partie %1, Zug %2 (Schwarz), „%3“: "),
                    {std::to_string(partie), std::to_string(h / 2 + 1), text});
}

// The result a finished game has by the rules, "" for a game that goes on.
std::string ErgebnisNachRegeln(const TZug& letzter, TFarbe gezogen) {
    const TSmartZug& e = letzter.SmartZuege[1];
    // A win is tested before a draw, so a last move that carries both kinds of flag counts as won
    // by `gezogen`, the side that made it.
    if (e.GewinnDurchZarke || e.GewinnDurchBlock) return gezogen == TFarbe::clWeiss ? "1-0" : "0-1";
    if (e.RemisOhneZarke || e.RemisWiederholung) return "1/2-1/2";
    return {};
}

// Why a finished game is over, for the messages.
std::string EndeText(const TZug& letzter, TFarbe gezogen) {
    // The tests keep the order of ErgebnisNachRegeln, so message and result agree. Repetition is
    // the fallthrough, so the caller must already know that the game is over.
    const TSmartZug& e = letzter.SmartZuege[1];
    if (e.GewinnDurchZarke) return UiFormat(UiText("PGN", "%1 gewinnt durch Zarke"), {FarbName(gezogen)});
    if (e.GewinnDurchBlock)
        return UiFormat(UiText("PGN", "%1 gewinnt durch Blockade"), {FarbName(gezogen)});
    if (e.RemisOhneZarke) return UiText("PGN", "Remis nach zu vielen Zügen ohne Zarke");
    return UiText("PGN", "Remis durch dritte Zugwiederholung");
}

// Why no listed move has the masks of `a`; the list `auswahl` is that of the position
// before the move, turned over (its moving side is the side to move).
std::string WarumNicht(const TStep& auswahl, const ZugAngabe& a) {
    // Works by elimination, so the order of the tests matters: first the cases where the points of
    // the move are right and only the removal is wrong, then those where the move itself fails.
    bool gleicherZug = false, mitEntfernen = false;
    std::string beispiel;
    // The list is 1-based. Several entries can match and differ only in EntfStein; the first one
    // serves as the example in the message.
    for (int i = 1; i <= auswahl.ZuegeAnzahl; ++i) {
        const TZug& z = auswahl.Zuege[i];
        if (z.VonPosition != a.Von || z.NachPosition != a.Nach) continue;
        gleicherZug = true;
        mitEntfernen = mitEntfernen || z.EntfStein != 0;
        if (beispiel.empty()) beispiel = ZugNotation(z);
    }
    if (gleicherZug && a.Entf == 0)
        return UiFormat(UiText("PGN", "der Zug schließt eine Zarke; es fehlt der Stein, der "
                                      "entfernt wird (etwa „%1“)"),
                        {beispiel});
    if (gleicherZug && !mitEntfernen)
        return UiText("PGN", "der Zug schließt keine Zarke und entfernt keinen Stein");
    const TBrett& b = auswahl.VorDemZug.BrettNachZug;
    if (gleicherZug) {
        // Here a removal was given, and the same move is listed with other removals. SteineStehend
        // holds the opponent's stones, because the list's moving side is the side to move.
        if ((b.SteineStehend & a.Entf) == 0)
            return UiFormat(UiText("PGN", "auf %1 steht kein Stein des Gegners"), {Notation(a.Entf)});
        return UiFormat(UiText("PGN", "der Stein auf %1 steht in einer geschlossenen Zarke und darf "
                                      "nicht entfernt werden, solange andere Steine frei stehen"),
                        {Notation(a.Entf)});
    }
    if (auswahl.ZuegeAnzahl == 0) return UiText("PGN", "in dieser Stellung gibt es keinen Zug");
    // From here on no listed move joins these two points. Von is 0 when a stone is placed, which
    // is why the test for an own stone skips that case.
    if ((b.AlleSteine & a.Nach) != 0)
        return UiFormat(UiText("PGN", "der Punkt %1 ist besetzt"), {Notation(a.Nach)});
    if (a.Von != 0 && (b.SteineZiehend & a.Von) == 0)
        return UiFormat(UiText("PGN", "auf %1 steht kein eigener Stein"), {Notation(a.Von)});
    // The phase comes last: "d5-c5" during placing is answered with the missing stone if d5 holds
    // none of one's own, and with the phase only when d5 does and c5 is free.
    if (b.SpielPhaseZiehend == TSpielPhase::spSetzen && a.Von != 0)
        return UiText("PGN", "es werden noch Steine gesetzt, nicht gezogen");
    if (b.SpielPhaseZiehend != TSpielPhase::spSetzen && a.Von == 0)
        return UiText("PGN", "alle Steine sind gesetzt; es wird gezogen");
    return UiText("PGN", "der Zug ist in dieser Stellung nicht erlaubt");
}

// The start position of an imported game: empty with white to move, or the set-up
// position of the tags as the editor would hand it to the play page.
void StartAusTags(const PgnPartie& p, const Spiel& s, PgnSpiel& e) {
    const std::string nr = std::to_string(p.Nummer);
    // Only builds the exception; each use has to throw it.
    const auto tagFehler = [&](const char* tag, const std::string& grund) {
        return PgnFehler(UiFormat(UiText("PGN", "Partie %1, Tag „%2“: %3"), {nr, tag, grund}));
    };
    // Four combinations pass: neither tag, FEN alone, SetUp "1" with FEN, and SetUp "0" without
    // FEN.
    const std::string* setUp = p.Tag("SetUp");
    const std::string* fen = p.Tag("FEN");
    if (setUp && *setUp != "0" && *setUp != "1")
        throw tagFehler("SetUp", UiFormat(UiText("PGN", "„%1“ ist weder 0 noch 1."), {*setUp}));
    if (setUp && *setUp == "1" && !fen)
        throw tagFehler("SetUp", UiText("PGN", "die Stellung im Tag FEN fehlt."));
    if (setUp && *setUp == "0" && fen)
        throw tagFehler("FEN", UiText("PGN", "der Tag SetUp „0“ sagt, dass die Partie ohne "
                                             "Aufstellung beginnt."));

    SpielDateiInhalt& i = e.Inhalt;
    // Defaults for a game without FEN: the editor's setup fields are carried over from `s`, so
    // that taking over the content does not replace them with empty ones.
    i.NewNullZug = s.NewNullZug;
    i.NewNullZugFrb = s.NewNullZugFrb;
    i.PlatzierteWeiss = s.PlatzierteWeiss;
    i.PlatzierteSchwarz = s.PlatzierteSchwarz;
    i.StartZug = TZug{};
    i.StartFarbe = TFarbe::clWeiss;
    if (!fen) return;
    Aufstellung a;
    try {
        a = LeseAufstellung(*fen);
    } catch (const AufstellungsFehler& f) {
        throw tagFehler("FEN", std::string(f.what()) + ".");
    }
    e.MitAufstellung = true;
    i.NewNullZug = a.NewNullZug;
    i.NewNullZugFrb = a.NewNullZugFrb;
    i.PlatzierteWeiss = a.PlatzierteWeiss;
    i.PlatzierteSchwarz = a.PlatzierteSchwarz;
    // The start record and StartFarbe must come from the same AmZug, since the replay takes the
    // side that moved last to be the opposite of StartFarbe.
    AnalyseStartZug(a.NewNullZug, a.NewNullZugFrb, a.AmZug, i.StartZug);
    i.StartFarbe = a.AmZug;
}

bool IstAufgestellt(const Spiel& s) {
    // Either sign is enough: Black to move on an empty board also counts as set up, because a
    // plain game begins empty with White.
    return s.StartFarbe != TFarbe::clWeiss || !(s.StartZug.BrettNachZug == TBrett{});
}

std::string PunkteListe(Bitboard steine) {
    std::string t;
    for (int p = 1; p <= kPunkte; ++p) {
        if ((steine & PunktMaske(p)) == 0) continue;
        if (!t.empty()) t += ',';
        t += Notation(PunktMaske(p));
    }
    return t;
}

// The start position in the setup form ("W:a1,d1 B:g7 PW:5 PB:4 T:w").
std::string AufstellungsText(const Spiel& s) {
    const TFarbe ziehend = Gegenfarbe(s.StartFarbe); // the start record's moving side
    const TBrett& b = s.StartZug.BrettNachZug;
    // The board keeps its counts by role, not by colour. If White starts, the start record's
    // moving side is Black, so PW comes from GesetzteSteineStehend and PB from
    // GesetzteSteineZiehend.
    const bool weissZiehend = ziehend == TFarbe::clWeiss;
    std::string t = "W:" + PunkteListe(SteineVon(s.StartZug, ziehend, TFarbe::clWeiss));
    t += " B:" + PunkteListe(SteineVon(s.StartZug, ziehend, TFarbe::clSchwarz));
    t += " PW:" + std::to_string(weissZiehend ? b.GesetzteSteineZiehend : b.GesetzteSteineStehend);
    t += " PB:" + std::to_string(weissZiehend ? b.GesetzteSteineStehend : b.GesetzteSteineZiehend);
    t += s.StartFarbe == TFarbe::clWeiss ? " T:w" : " T:b";
    return t;
}

} // namespace

// Builds everything in local objects, so a throw halfway leaves no partial game behind. Two values
// pass from one half-move to the next: `stellung`, the last move with its resulting position, and
// `gezogen`, the colour that made it.
PgnSpiel PruefePgnPartie(Spiel& s, const PgnPartie& p) {
    PgnSpiel e;
    StartAusTags(p, s, e);
    SpielDateiInhalt& inhalt = e.Inhalt;
    const int n = int(p.Zuege.size());
    if (n > kMaxSpielZuege)
        throw PgnFehler(UiFormat(UiText("PGN", "Partie %1: %2."),
                                 {std::to_string(p.Nummer), MaximalZuegeText()}));

    // An engine of its own lists the moves, so the engine of the game keeps its result;
    // its record is the one being built, which the repetition test reads.
    Engine pruef(s.engine().reporter);
    pruef.Einstellungen = s.engine().Einstellungen;
    // The limit comes from the draw option of the game and must be set after the settings are
    // copied, or the copy would overwrite it.
    pruef.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(s.Optionen.RemisGroupIndex);
    auto record = std::make_unique<SpielRecord>();
    pruef.SpielZuege = record.get();
    auto auswahl = std::make_unique<TStep>();

    // The start record stands in for a move made by the side that does not begin, so half-move 1
    // goes through the same steps as the rest.
    TZug stellung = inhalt.StartZug;
    TFarbe gezogen = Gegenfarbe(inhalt.StartFarbe);
    for (int k = 1; k <= n; ++k) {
        const std::string& text = p.Zuege[std::size_t(k - 1)].Text;
        const TFarbe farbe = k % 2 != 0 ? inhalt.StartFarbe : Gegenfarbe(inhalt.StartFarbe);
        const std::string ort = ZugOrt(p.Nummer, k, inhalt.StartFarbe, text);
        // Tested before the token is parsed, so a token after the end is reported as such even
        // when it is no valid move. The game may still end on its last half-move, since nothing
        // follows that would run this test again.
        if (Spiel::IstBeendet(stellung))
            throw PgnFehler(ort + UiFormat(UiText("PGN", "das Spiel ist schon zu Ende (%1)."),
                                           {EndeText(stellung, gezogen)}));
        const std::optional<ZugAngabe> angabe = LeseZugNotation(text);
        if (!angabe) throw PgnFehler(ort + UiText("PGN", "kein Zug der Mühle-Schreibweise."));
        try {
            ListeLegaleZuege(pruef, stellung, k, farbe, *auswahl);
        } catch (const SuchFehler& f) {
            throw PgnFehler(ort + f.what());
        }
        const int i = FindeZug(*auswahl, *angabe);
        if (i == 0) throw PgnFehler(ort + WarumNicht(*auswahl, *angabe) + ".");
        // Slot k has to be filled before half-move k + 1 is listed, because the repetition test of
        // that listing reads it. The player stored here is provisional and is replaced below.
        stellung = auswahl->Zuege[i];
        gezogen = farbe;
        (*record)[k] = TSpielZug{k, farbe, TSpieler::csHuman, auswahl->VorDemZug, stellung};
    }

    // The computer plays the side that is not to move at the end.
    inhalt.ComputerFarbe = n % 2 == 0 ? Gegenfarbe(inhalt.StartFarbe) : inhalt.StartFarbe;
    // With White starting and n = 3, White made half-moves 1 and 3 and Black is to move, so the
    // computer gets White and those two entries. The move texts are stored as ZugNotation writes
    // them, not as the PGN had them, because GleicheImportZuege compares against ZugNotation.
    for (int k = 1; k <= n; ++k) {
        TSpielZug& z = (*record)[k];
        z.Spieler = z.Farbe == inhalt.ComputerFarbe ? TSpieler::csComputer : TSpieler::csHuman;
        inhalt.Eintraege.push_back(z);
        e.Herkunft.Zuege.push_back(ZugNotation(z.Zug));
        e.Herkunft.Anmerkungen.push_back(p.Zuege[std::size_t(k - 1)].Anmerkung);
    }
    e.Herkunft.Vorspann = p.Vorspann;

    // A finished game has its result by the rules; the text must not claim another ("*",
    // unknown, claims nothing).
    const std::string* tag = p.Tag("Result");
    // The tag takes precedence over the token after the moves. With neither, `erklaert` is empty
    // and passes like "*".
    const std::string erklaert = tag ? *tag : p.Ende;
    const std::string regel = ErgebnisNachRegeln(stellung, gezogen);
    if (!regel.empty() && !erklaert.empty() && erklaert != "*" && erklaert != regel) {
        throw PgnFehler(UiFormat(UiText("PGN", "Partie %1: das Ergebnis „%2“ widerspricht der "
                                               "Stellung nach dem letzten Zug (%3, also „%4“)."),
                                 {std::to_string(p.Nummer), erklaert, EndeText(stellung, gezogen),
                                  regel}));
    }
    // SetUp and FEN are kept out of Tags because SpielAlsPgn writes them itself from the start
    // position and would otherwise export them twice.
    for (const PgnTag& t : p.Tags)
        if (t.Name != "SetUp" && t.Name != "FEN") e.Herkunft.Tags.push_back(t);
    if (e.MitAufstellung) e.Herkunft.Fen = *p.Tag("FEN");
    // A result given only after the moves is kept as a tag, where ErklaertesErgebnis and
    // SpielAlsPgn look for it.
    if (!tag && !p.Ende.empty()) e.Herkunft.Tags.push_back(PgnTag{"Result", p.Ende});
    return e;
}

SpielDateiFehler PgnPartieLaden(Spiel& s, const PgnPartie& partie) {
    // Importing under a running search would change the game the search plays into.
    if (s.engine().SucheLaeuft) {
        s.port().Info(
            UiText("PGN", "Während der Computer rechnet, kann keine Partie importiert werden."));
        return SpielDateiFehler::SucheLaeuft;
    }
    PgnSpiel e;
    // The check finishes before `s` takes over anything. Only PgnFehler is handled here; other
    // exceptions pass on to the caller.
    try {
        e = PruefePgnPartie(s, partie);
    } catch (const PgnFehler& f) {
        s.port().Fehler(std::string("Die Partie wurde nicht importiert. ") + f.what());
        return SpielDateiFehler::Beschaedigt;
    }
    SpielInhaltUebernehmen(s, e.Inhalt);
    // Set after the takeover, so that PgnKopf describes the moves now in the record; the
    // comparisons below depend on the two belonging together.
    s.PgnKopf = std::move(e.Herkunft);
    return SpielDateiFehler::Ok;
}

namespace {

// How many of the record's first moves are still the imported ones.
int GleicheImportZuege(const Spiel& s) {
    // Stops at the first difference or at the end of the shorter list. With 10 imported moves, a
    // record cut back to 7 and continued with a different eighth move gives 7. The record is
    // 1-based, the imported list 0-based.
    const std::vector<std::string>& importiert = s.PgnKopf.Zuege;
    int k = 0;
    while (k < s.SpielZuegeAnzahl && k < int(importiert.size()) &&
           ZugNotation(s.SpielZuege[k + 1].Zug) == importiert[std::size_t(k)])
        ++k;
    return k;
}

// The result the rules give the end of the record, "" while the game goes on.
std::string RegelErgebnis(const Spiel& s) {
    // Moves start at index 1, so an empty record has no last move to judge.
    if (s.SpielZuegeAnzahl == 0) return {};
    const TSpielZug& letzter = s.SpielZuege[s.SpielZuegeAnzahl];
    return ErgebnisNachRegeln(letzter.Zug, letzter.Farbe);
}

} // namespace

std::string ErklaertesErgebnis(const Spiel& s) {
    const PgnHerkunft& h = s.PgnKopf;
    // Equal length plus an equal prefix of that length means the record is the imported game.
    // After one of 30 moves is taken back, 29 differs from 30 and the declared result no longer
    // counts.
    if (h.Zuege.size() != std::size_t(s.SpielZuegeAnzahl) ||
        GleicheImportZuege(s) != s.SpielZuegeAnzahl || !RegelErgebnis(s).empty())
        return {};
    for (const PgnTag& t : h.Tags)
        if (t.Name == "Result" && t.Wert != "*") return t.Wert;
    return {};
}

std::string ZkVerlustText(const Spiel& s, const std::string& datei) {
    const PgnHerkunft& h = s.PgnKopf;
    std::vector<std::string> teile;
    std::string tags;
    for (const PgnTag& t : h.Tags) {
        // Result is left out because the declared result gets its own entry below; placeholder and
        // empty values are no loss.
        if (t.Name == "Result" || t.Wert == "?" || t.Wert == "????.??.??" || t.Wert.empty())
            continue;
        tags += (tags.empty() ? "" : ", ") + t.Name;
    }
    if (!tags.empty()) teile.push_back(UiFormat(UiText("Spieldatei", "die Tags %1"), {tags}));
    if (const std::string e = ErklaertesErgebnis(s); !e.empty())
        teile.push_back(UiFormat(UiText("Spieldatei", "das erklärte Ergebnis „%1“"), {e}));
    const int gleich = GleicheImportZuege(s);
    // The text before the first move counts as one, and so does each annotated half-move, however
    // many NAGs it has. Annotations beyond `gleich` are not counted, since SpielAlsPgn drops them
    // as well.
    int anmerkungen = h.Vorspann.empty() ? 0 : 1;
    for (int k = 0; k < gleich && k < int(h.Anmerkungen.size()); ++k)
        anmerkungen += h.Anmerkungen[std::size_t(k)].Leer() ? 0 : 1;
    if (anmerkungen > 0)
        teile.push_back(anmerkungen == 1
                            ? UiText("Spieldatei", "1 Kommentar oder Anmerkung")
                            : UiFormat(UiText("Spieldatei", "%1 Kommentare oder Anmerkungen"),
                                       {std::to_string(anmerkungen)}));
    if (teile.empty()) return {};
    std::string liste;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        // Three parts become "A, B und C": a comma before the second, " und " before the last.
        if (i > 0) liste += i + 1 == teile.size() ? UiText("Spieldatei", " und ") : ", ";
        liste += teile[i];
    }
    return UiFormat(teile.size() == 1
                        ? UiText("Spieldatei", "Die Spieldatei %1 enthält nur Züge und Stellungen; "
                                               "nicht gespeichert wird %2. Als PGN exportiert "
                                               "bleibt alles erhalten.")
                        : UiText("Spieldatei", "Die Spieldatei %1 enthält nur Züge und Stellungen; "
                                               "nicht gespeichert werden %2. Als PGN exportiert "
                                               "bleibt alles erhalten."),
                    {datei, liste});
}

PgnPartie SpielAlsPgn(const Spiel& s, std::string_view datum) {
    PgnPartie p;
    const PgnHerkunft& h = s.PgnKopf;
    // The annotations of the imported moves that the record still begins with.
    const int gleich = GleicheImportZuege(s);
    for (int k = 1; k <= s.SpielZuegeAnzahl; ++k) {
        PgnZug z{ZugNotation(s.SpielZuege[k].Zug), {}};
        // k is 1-based, Anmerkungen 0-based; the size test guards against a list shorter than the
        // moves.
        if (k <= gleich && std::size_t(k) <= h.Anmerkungen.size())
            z.Anmerkung = h.Anmerkungen[std::size_t(k - 1)];
        p.Zuege.push_back(std::move(z));
    }
    p.Vorspann = h.Vorspann;

    // The result: by the rules for a finished game; the imported one while the record
    // still holds the imported moves (a game given up or agreed drawn); otherwise open.
    const std::string ergebnis = [&] {
        if (std::string regel = RegelErgebnis(s); !regel.empty()) return regel;
        // Both conditions are needed: the first alone also holds for an imported game cut back to
        // its opening moves, which must not keep the old result.
        if (gleich == s.SpielZuegeAnzahl && h.Zuege.size() == std::size_t(gleich))
            for (const PgnTag& t : h.Tags)
                if (t.Name == "Result") return t.Wert;
        return std::string("*");
    }();

    auto wert = [&](std::string_view name) -> const std::string* {
        for (const PgnTag& t : h.Tags)
            if (t.Name == name) return &t.Wert;
        return nullptr;
    };
    // These tags come first, in the order of the array. Result takes the value worked out above,
    // not the stored tag. A missing Date becomes `datum` only when PgnKopf is empty; an imported
    // game without a date stays undated.
    for (const char* name : kPgnPflichtTags) {
        const std::string_view n(name);
        if (n == "Result") {
            p.Tags.push_back({name, ergebnis});
        } else if (const std::string* w = wert(n)) {
            p.Tags.push_back({name, *w});
        } else {
            p.Tags.push_back({name, n != "Date" ? std::string("?")
                                    : h.Leer()  ? std::string(datum)
                                                : std::string("????.??.??")});
        }
    }
    // An imported FEN goes out in its own wording; otherwise the text is generated from the start
    // record.
    if (IstAufgestellt(s)) {
        p.Tags.push_back({"SetUp", "1"});
        p.Tags.push_back({"FEN", h.Fen.empty() ? AufstellungsText(s) : h.Fen});
    }
    for (const PgnTag& t : h.Tags) {
        bool pflicht = false;
        for (const char* name : kPgnPflichtTags)
            pflicht = pflicht || t.Name == name;
        if (!pflicht) p.Tags.push_back(t);
    }
    // The same string as the Result tag, because the reader refuses a game in which the two
    // differ.
    p.Ende = ergebnis;
    return p;
}

std::string SpielPgnText(const Spiel& s, std::span<const PgnAnmerkung> anmerkungen,
                         std::string_view datum) {
    return SchreibePgn(SpielAlsPgn(s, datum), anmerkungen);
}

std::string PgnZugNummer(int k, TFarbe start) {
    // Counts as ZugOrt does: with Black starting, k = 1 gives "1..." and k = 2 gives "2.".
    const int h = k - 1 + (start == TFarbe::clSchwarz ? 1 : 0);
    return std::to_string(h / 2 + 1) + (h % 2 == 0 ? "." : "...");
}

std::string HeutigesPgnDatum() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    // A four-digit year needs 10 characters and the terminator, which fits.
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &t);
    return text;
}

} // namespace orvane
