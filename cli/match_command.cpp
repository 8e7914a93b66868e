/*
 * Plays a match between two search methods from the command line and prints each game, the state
 * of the sequential test and a final summary. BefehlMatch collects the options in a MatchAuftrag:
 * first the searches, then the extent, whose database check needs the searches already chosen. It
 * then settles the seed, hands the journal its header and lets a MatchLauf deliver the games by
 * index. MatchStand counts them in that order, and its decision can end the loop before --games is
 * reached. Options the reading helpers refuse are thrown as Eingabefehler inside
 * MitFehlerbehandlung.
 */
#include <cmath>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "cli/command_support.h"
#include "cli/strong_commands.h"
#include "match/header.h"
#include "match/openings.h"
#include "match/runner.h"
#include "match/tally.h"

namespace orvane::cli {

namespace {

// Compares the option's value exactly and with regard to case. Neither --white nor --black has a
// default: a missing option and an unknown word both throw.
Verfahren VerfahrenAus(const Argumente& a, const std::string& name) {
    const auto w = a.Wert(name);
    if (!w) throw Eingabefehler("match braucht " + name + " classic|strong|strong-base");
    if (*w == "classic") return Verfahren::klassisch;
    if (*w == "strong") return Verfahren::stark;
    if (*w == "strong-base") return Verfahren::starkBasis;
    throw Eingabefehler(name + " erwartet classic, strong oder strong-base, nicht \"" + *w + "\"");
}

// Fixed notation keeps zeros after the point and avoids exponents, so Zahl(5, 1) gives "5.0".
std::string Zahl(double x, int stellen) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(stellen) << x;
    return o.str();
}

// "--weights Stein=1000,Mobil=30": weights of the strong search's evaluation, for tuning.
// Returns the weights named, in the order of StarkGewichte with their last values
// ("Stein=1000,Mobil=30" for "Mobil=030,Stein=1000").
std::string GewichteLesen(const std::string& text, StarkGewichte& g) {
    // Ties the spelling on the command line to the member it sets. The table's order is also the
    // order of the returned text, so moving an entry changes what the journal's header holds for
    // the same weights.
    struct Name {
        const char* name;
        int StarkGewichte::*feld;
    };
    const Name namen[] = {{"Stein", &StarkGewichte::Stein},
                          {"Mobil", &StarkGewichte::Mobil},
                          {"Eingesperrt", &StarkGewichte::Eingesperrt},
                          {"Enge", &StarkGewichte::Enge},
                          {"GegnerBlockiert", &StarkGewichte::GegnerBlockiert},
                          {"ZarkeAmZug", &StarkGewichte::ZarkeAmZug},
                          {"OffeneZarke", &StarkGewichte::OffeneZarke},
                          {"Drohungen", &StarkGewichte::Drohungen},
                          {"ZarkeGeschlossen", &StarkGewichte::ZarkeGeschlossen}};
    // Marks by table index which weights the text named, so that the result leaves out those that
    // kept their old values.
    bool genannt[std::size(namen)] = {};
    std::istringstream in(text);
    std::string paar;
    // An empty piece between two commas has no '=' and is refused below. An empty text runs no
    // round at all, and a comma at the very end adds no piece.
    while (std::getline(in, paar, ',')) {
        const auto gleich = paar.find('=');
        bool bekannt = false;
        if (gleich != std::string::npos) {
            for (std::size_t i = 0; i < std::size(namen); ++i) {
                const Name& n = namen[i];
                // The part before '=' has to be the whole name: neither "Stei" nor "Steine" finds
                // Stein.
                if (paar.compare(0, gleich, n.name) != 0 || std::string(n.name).size() != gleich)
                    continue;
                const std::string wert = paar.substr(gleich + 1);
                std::size_t ende = 0;
                int v = 0;
                // stoi throws for text without a number and for a number beyond int. Both become
                // ende 0 and so end in the same Eingabefehler as a wrong name.
                try {
                    v = std::stoi(wert, &ende);
                } catch (const std::exception&) {
                    ende = 0;
                }
                // The number must fill the rest of the pair: "30x" stops at ende 2 of 3 characters
                // and is refused. The break leaves bekannt false, which leads to the throw after
                // the loop.
                if (ende == 0 || ende != wert.size() || v < -100000 || v > 100000) break;
                // A name given twice is written twice and the later value stays: "Stein=5,Stein=7"
                // returns "Stein=7".
                g.*n.feld = v;
                bekannt = genannt[i] = true;
            }
        }
        if (!bekannt) throw Eingabefehler("--weights: \"" + paar + "\" ist kein Gewicht=Zahl");
    }
    std::string normiert;
    for (std::size_t i = 0; i < std::size(namen); ++i) {
        if (!genannt[i]) continue;
        if (!normiert.empty()) normiert += ',';
        normiert += std::string(namen[i].name) + '=' + std::to_string(g.*namen[i].feld);
    }
    return normiert;
}

// Takes a share, not a percentage: 0.525 gives "52.5". The caller adds the percent sign.
std::string Prozent(double x) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << x * 100.0;
    return o.str();
}

// "--alpha 0.05": an error probability of the test, above 0 and at most 0.5.
double Fehlerwahrscheinlichkeit(const Argumente& a, const std::string& name) {
    const auto w = a.Wert(name);
    if (!w) return 0.05;
    char* ende = nullptr;
    const double v = std::strtod(w->c_str(), &ende);
    // strtod reports how far it read, so trailing characters are refused. The range is tested as a
    // negated conjunction because NaN fails both comparisons and is then turned away too.
    if (w->empty() || ende != w->c_str() + w->size() || !(v > 0 && v <= 0.5))
        throw Eingabefehler(
            name + " erwartet eine Wahrscheinlichkeit über 0 und bis 0.5, nicht \"" + *w + "\"");
    return v;
}

// punkteWeiss2 counts White's points in halves, which keeps a draw an integer: 2 is a win, 1 a
// draw, and anything else is shown as a loss.
const char* ErgebnisText(int punkteWeiss2) {
    return punkteWeiss2 == 2 ? "1-0" : punkteWeiss2 == 1 ? "½-½" : "0-1";
}

// "+12.3 ± 4.5", or "unbestimmt" without an estimate.
std::string EloText(const std::optional<EloSchaetzung>& elo) {
    if (!elo) return "unbestimmt";
    // Zahl writes a minus itself, so only the plus has to be added: 12.3 becomes "+12.3" and -7.5
    // stays "-7.5".
    std::string t = elo->elo >= 0 ? "+" : "";
    // (+ 0.0 turns a negative zero into a positive one.)
    t += Zahl(elo->elo + 0.0, 1);
    t += " ± ";
    t += Zahl(elo->spanne, 1);
    return t;
}

// A match as its options name it.
struct MatchAuftrag {
    // Its erster and zweiter are the methods of --white and --black for the whole match, while the
    // colours they play change from game to game.
    MatchEinstellungen m;
    std::string gewichte, schwarzGewichte; // as the journal's header names them
    std::optional<SprtTest> sprt;
    int spiele = 2;
    int plaetze = 1;
    // Empty until --seed, the journal or the random device supplies a value; BefehlMatch fills it
    // before the header and the run need it.
    std::optional<uint32_t> startwert;
};

// The searches of both sides and how long they think: --white, --black, --time or
// --depth, --weights and --black-weights.
void LeseSuchen(const Argumente& a, MatchAuftrag& auftrag) {
    MatchEinstellungen& m = auftrag.m;
    m.erster = VerfahrenAus(a, "--white");
    m.zweiter = VerfahrenAus(a, "--black");
    // Equal answers mean both options or neither, and either case leaves the limit of the searches
    // undecided.
    if (a.Hat("--time") == a.Hat("--depth"))
        throw Eingabefehler("match braucht entweder --time S oder --depth D");
    if (auto t = a.Wert("--time")) {
        double s = 0;
        try {
            std::size_t n = 0;
            s = std::stod(*t, &n);
            if (n != t->size()) s = -1;
        } catch (const std::exception&) {
            s = -1;
        }
        // -1 stands for a value that could not be read in full, so one range check covers all
        // refusals. Written negated, it catches NaN as well.
        if (!(s >= 0.01 && s <= 3600))
            throw Eingabefehler("--time erwartet Sekunden zwischen 0.01 und 3600, nicht \"" + *t +
                                "\"");
        m.zeit = true;
        // Seconds become whole milliseconds by rounding: 0.2 gives 200, and the smallest permitted
        // value, 0.01, gives 10.
        m.ms = int(std::lround(s * 1000.0));
    }
    // Read under --time as well, where it takes the default 6; m.zeit tells which of the two
    // limits was asked for.
    m.tiefe = a.Zahl("--depth", 6, 2, 16);
    // Each strong side starts from its own settings (strong-base from the former ones);
    // --weights changes both, --black-weights then the side named by --black.
    auto einstellungen = [](Verfahren v) {
        return v == Verfahren::starkBasis ? StarkBasisEinstellungen() : StarkEinstellungen{};
    };
    m.stark = einstellungen(m.erster);
    m.starkZweiter = einstellungen(m.zweiter);
    if (auto w = a.Wert("--weights")) {
        // The text is applied once to each side because their other weights may differ. The second
        // result is dropped, since both calls name the same weights with the same values.
        auftrag.gewichte = GewichteLesen(*w, m.stark.gewichte);
        GewichteLesen(*w, m.starkZweiter.gewichte);
    }
    // Has to follow --weights so that it wins for the second side: with Stein=1000 there and
    // Stein=900 here, the first side plays with 1000 and the second with 900.
    if (auto w = a.Wert("--black-weights"))
        auftrag.schwarzGewichte = GewichteLesen(*w, m.starkZweiter.gewichte);
}

// How many games, where, under which limit and seed: --sprt with --alpha and --beta,
// --games, --threads, --white-db and --black-db, --concurrency, --draw-limit, --seed.
void LeseUmfang(const Argumente& a, MatchAuftrag& auftrag) {
    MatchEinstellungen& m = auftrag.m;
    std::optional<SprtTest>& sprt = auftrag.sprt;
    if (auto s = a.Wert("--sprt")) {
        sprt = LeseSprt(*s);
        sprt->alpha = Fehlerwahrscheinlichkeit(a, "--alpha");
        sprt->beta = Fehlerwahrscheinlichkeit(a, "--beta");
    } else if (a.Hat("--alpha") || a.Hat("--beta")) {
        throw Eingabefehler("--alpha und --beta gelten nur mit --sprt");
    }
    // With --sprt the number is only a ceiling, hence the default at the upper limit and a minimum
    // of one full pair. Without it a single game is allowed.
    auftrag.spiele = a.Zahl("--games", sprt ? 100000 : 2, sprt ? 2 : 1, 100000);
    // An odd number would leave a last game that completes no pair: 5 is refused, 6 gives three
    // pairs.
    if (sprt && auftrag.spiele % 2 != 0)
        throw Eingabefehler("--games zählt mit --sprt ganze Paare und muss gerade sein");
    m.threads = a.Zahl("--threads", 1, 1, 128);
    for (int i = 0; i < 2; ++i)
        if (auto d = a.Wert(i == 0 ? "--white-db" : "--black-db")) {
            // Reads the methods LeseSuchen has stored, so that function must run first. Index 0
            // belongs to --white and 1 to --black, by side and not by colour.
            if ((i == 0 ? m.erster : m.zweiter) == Verfahren::klassisch)
                throw Eingabefehler(std::string(i == 0 ? "--white-db" : "--black-db") +
                                    " gilt nur für das starke Verfahren");
            m.datenbank[i] = *d;
        }
    auftrag.plaetze = a.Zahl("--concurrency", 1, 1, 64);
    m.remisGrenzeEintrag = RemisEintragAus(a);
    // Without the option the seed stays empty, which is how BefehlMatch knows that it may take the
    // journal's seed; a default here would hide that case.
    if (a.Hat("--seed"))
        auftrag.startwert = uint32_t(a.Zahl("--seed", 0, 0, std::numeric_limits<int>::max()));
}

// The line of game g, its moves with --show-moves, and what the database says of its
// loser; the test's line after a pair.
void SchreibePartie(std::ostream& aus, int g, const MatchPartie& eintrag,
                    const MatchAuftrag& auftrag, bool zuegeZeigen,
                    const std::optional<Verspielt>& verspielt, bool paar, const MatchStand& stand) {
    const MatchEinstellungen& m = auftrag.m;
    const PartieErgebnis& e = eintrag.ergebnis;
    // Game indices start at 0 and the first side has White in the even ones, so "Partie 2" (g = 1)
    // names the --black method as White.
    const bool getauscht = g % 2 == 1;
    const Verfahren weiss = getauscht ? m.zweiter : m.erster;
    const Verfahren schwarz = getauscht ? m.erster : m.zweiter;
    aus << "Partie " << g + 1 << ": Weiß " << VerfahrenName(weiss) << ", Schwarz "
        << VerfahrenName(schwarz) << ", Eröffnung \"" << eintrag.eroeffnung
        << "\": " << ErgebnisText(e.punkteWeiss2) << " (" << e.grund << ", " << e.zuege
        << " Züge)\n";
    if (zuegeZeigen) aus << "  " << e.zugfolge << '\n';
    // seite counts the sides of the match, not the colours, so the name comes straight from m
    // without regard to getauscht.
    if (verspielt)
        aus << "  " << VerfahrenName(verspielt->seite == 0 ? m.erster : m.zweiter)
            << " verlor aus einer Stellung, die die Datenbank " << verspielt->von << " nennt\n";
    // stand already includes this game. The pair's number follows from the index of its second
    // game: g = 1 gives 1, g = 3 gives 2.
    if (paar && auftrag.sprt)
        aus << "SPRT nach Paar " << (g + 1) / 2 << ": LLR " << Zahl(stand.llr, 3) << " (Grenzen "
            << Zahl(auftrag.sprt->UntereGrenze(), 3) << " und "
            << Zahl(auftrag.sprt->ObereGrenze(), 3) << ")\n";
    // Flushed after each game, so that whoever follows a pipe or a log sees a result as soon as it
    // is known.
    aus << std::flush;
}

// The summary: score with its margin, Elo from the pairs, the database's count and the
// test's decision.
void SchreibeErgebnis(std::ostream& aus, const MatchAuftrag& auftrag, const MatchStand& stand,
                      bool mitRichter) {
    const MatchEinstellungen& m = auftrag.m;
    const Pentanomial& paare = stand.paare;
    // Games counted, not games ordered: a test that decides early makes n smaller than
    // auftrag.spiele.
    const int n = stand.Partien();
    aus << "Ergebnis " << VerfahrenName(m.erster) << " gegen " << VerfahrenName(m.zweiter) << ": +"
        << stand.siege << " =" << stand.remis << " -" << stand.niederlagen << ", Punkte "
        << stand.Punkte() << "/" << n << " (" << Prozent(stand.Anteil()) << " % ± "
        << Prozent(stand.Spanne()) << " %)\n";
    // The estimate and the five counts rest on pairs, so a single game prints neither. paare[k] is
    // the number of pairs in which the first side took k half points, for example paare[3] for 1½.
    if (n >= 2) {
        aus << "Elo: " << EloText(EloAusPaaren(paare))
            << " (Paare mit 0, ½, 1, 1½, 2 Punkten: " << paare[0] << ' ' << paare[1] << ' '
            << paare[2] << ' ' << paare[3] << ' ' << paare[4] << ")\n";
    }
    // Without a database the line is left out, so that a printed 0 means games were checked and
    // none was lost this way.
    if (mitRichter)
        aus << "Verloren aus einer Stellung, die die Datenbank gewonnen oder remis nennt: "
            << VerfahrenName(m.erster) << " (--white) " << stand.verspielt[0] << ", "
            << VerfahrenName(m.zweiter) << " (--black) " << stand.verspielt[1] << '\n';
    // A test still open when the games run out is reported as "keine Entscheidung", together with
    // the ratio it had reached.
    if (const auto& sprt = auftrag.sprt) {
        aus << "SPRT (" << Zahl(sprt->elo0, 1) << ", " << Zahl(sprt->elo1, 1) << "; alpha "
            << sprt->alpha << ", beta " << sprt->beta << "): "
            << (stand.entscheidung == SprtEntscheidung::H1   ? "H1 angenommen"
                : stand.entscheidung == SprtEntscheidung::H0 ? "H0 angenommen"
                                                             : "keine Entscheidung")
            << " nach " << n << " Partien, LLR " << Zahl(stand.llr, 3) << '\n';
    }
}

} // namespace

// The weight names, ranges and defaults are repeated here by hand, so a change to the table in
// GewichteLesen or to the limits in LeseSuchen and LeseUmfang needs the same change in this text.
std::string HilfeMatch() {
    return "orvane-cli match --white classic|strong|strong-base\n"
           "                 --black classic|strong|strong-base\n"
           "                 (--time S | --depth D) --games N [--openings DATEI]\n"
           "                 [--seed S] [--threads N] [--concurrency N]\n"
           "                 [--sprt ELO0,ELO1 [--alpha A] [--beta B]]\n"
           "                 [--draw-limit off|40|60|100] [--show-moves]\n"
           "                 [--weights Name=Zahl,...] [--black-weights Name=Zahl,...]\n"
           "                 [--journal DATEI]\n"
           "\n"
           "Lässt zwei Suchverfahren gegeneinander spielen: --white spielt in der ersten\n"
           "Partie Weiß, danach wechseln die Farben; je zwei Partien (ein Paar) beginnen mit\n"
           "derselben Eröffnung. --time S ist die Denkzeit je Zug in Sekunden, auch gebrochen\n"
           "(0.2), --depth D die Suchtiefe (2..16). Eröffnungen: je Zeile eine Zugfolge wie\n"
           "bei --moves (\"d1 b4 a1\"), '#' leitet Kommentare ein, der Reihe nach verwendet;\n"
           "ohne --openings vier zufällige Setzzüge (Startwert --seed, sonst aus der Uhr).\n"
           "strong-base ist das starke Verfahren, wie es vor seinen Reduktionen nach Tabelle\n"
           "und dem Passen beim Setzen spielte: die Referenz, an der Änderungen gemessen\n"
           "werden.\n"
           "--threads N: Suchthreads des starken Verfahrens (Standard 1).\n"
           "--concurrency N spielt N Partien zugleich (Standard 1), jede mit eigenen Suchen;\n"
           "jede Seite behält ihre --threads. Jede Seite behält ihre Suche mit Tabelle für\n"
           "das ganze Match und leert sie vor jeder Partie.\n"
           "Entschieden wird nach den Regeln des Programms (Zarke, Blockade, Remis); nach\n"
           "200 Zügen ist die Partie remis. Je Partie eine Zeile, am Ende Siege, Remis und\n"
           "Niederlagen von --white mit Punktzahl und 95-%-Fehlerspanne, dann der\n"
           "Elo-Unterschied mit 95-%-Spanne aus den Paaren und die Zahl der Paare mit 0, ½,\n"
           "1, 1½ und 2 Punkten für --white.\n"
           "--sprt ELO0,ELO1 prüft sequenziell (SPRT über Paare, pentanomiales Modell):\n"
           "H0 \"--white ist ELO0 Elo stärker\" gegen H1 \"ELO1 Elo stärker\", mit den\n"
           "Fehlerwahrscheinlichkeiten --alpha und --beta (Standard je 0.05). Nach jedem\n"
           "Paar steht das Log-Likelihood-Verhältnis (LLR) mit seinen Grenzen\n"
           "ln(beta/(1-alpha)) und ln((1-beta)/alpha); das Match endet, sobald eine Grenze\n"
           "erreicht ist, spätestens nach --games Partien (mit --sprt gerade, Standard\n"
           "100000), und die letzte Zeile nennt die Entscheidung.\n"
           "--show-moves gibt unter jeder Partie ihre Züge aus. --weights setzt Gewichte der\n"
           "Bewertung des starken Verfahrens (Stein, Mobil, Eingesperrt, Enge,\n"
           "GegnerBlockiert, ZarkeAmZug, OffeneZarke, Drohungen, ZarkeGeschlossen), um sie\n"
           "durch Matches abzustimmen; --black-weights ändert sie für das mit --black\n"
           "genannte Verfahren, so dass zwei Gewichtungen des starken Verfahrens\n"
           "gegeneinander spielen können.\n"
           "--white-db ORDNER und --black-db ORDNER lassen das starke Verfahren der Seite mit\n"
           "der Datenbank der Zugphase in ORDNER spielen (orvane-cli db build); am Ende steht,\n"
           "wie viele Partien jede Seite aus einer Stellung verlor, die die Datenbank für sie\n"
           "gewonnen oder remis nennt.\n"
           "--journal DATEI schreibt jede beendete Partie sofort in das Match-Protokoll\n"
           "DATEI. Wird das Match abgebrochen, setzt derselbe Befehl es fort: die\n"
           "gespeicherten Partien zählen als gespielt (auch für den SPRT), nur die\n"
           "fehlenden werden gespielt, jede so wie im ununterbrochenen Match. Ohne --seed\n"
           "gilt der Startwert des Protokolls. Seine erste Zeile nennt alles, was die\n"
           "Partien bestimmt (Verfahren, Zeit oder Tiefe, Threads, Remisgrenze, Gewichte,\n"
           "Startwert, Eröffnungen, die Signatur jeder starken Suche); weicht ein Feld vom\n"
           "Befehl ab, endet er mit Code 2. --games darf beim Fortsetzen größer werden.\n";
}

int BefehlMatch(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        Argumente a(args,
                    {"--white", "--black", "--time", "--depth", "--games", "--openings", "--seed",
                     "--threads", "--draw-limit", "--weights", "--black-weights", "--sprt",
                     "--alpha", "--beta", "--concurrency", "--journal", "--white-db", "--black-db"},
                    {"--help", "--show-moves"});
        // Answered before LeseSuchen demands --white, --black and a limit, so that --help works
        // alone.
        if (a.Hat("--help")) {
            aus << HilfeMatch();
            return 0;
        }
        MatchAuftrag auftrag;
        LeseSuchen(a, auftrag);
        LeseUmfang(a, auftrag);
        const MatchEinstellungen& m = auftrag.m;
        std::optional<uint32_t>& startwert = auftrag.startwert;
        // A journal is read and checked before anything is played; without --seed its
        // seed is taken.
        std::unique_ptr<MatchProtokoll> protokoll;
        if (auto pfad = a.Wert("--journal")) {
            protokoll = std::make_unique<MatchProtokoll>(*pfad);
            // The stored seed only fills a gap: an explicit --seed is kept and goes into the
            // header built below.
            if (auto s = protokoll->Gespeichert("seed"); s && !startwert)
                startwert = StartwertAus(*s);
        }
        if (!startwert) {
            // The mask keeps the number within the range --seed accepts, so that the value printed
            // here can be passed back as that option.
            startwert = std::random_device{}() & 0x7FFFFFFF;
            fehler << "Startwert: " << *startwert << '\n';
        }
        std::vector<std::string> eroeffnungen;
        if (auto d = a.Wert("--openings")) eroeffnungen = EroeffnungenLesen(*d);

        StderrReporter reporter(fehler);
        // The header names the seed and the openings, so both must be settled by now. The openings
        // are moved into the run just afterwards and must not be read from this list again.
        if (protokoll)
            protokoll->Beginnen(KopfDesMatches(m, auftrag.gewichte, auftrag.schwarzGewichte,
                                               *startwert, eroeffnungen, reporter));
        // The run receives a bare pointer to the journal; protokoll is declared earlier and
        // therefore outlives it.
        MatchLauf lauf(m, reporter, *startwert, std::move(eroeffnungen), auftrag.spiele,
                       auftrag.plaetze, protokoll.get());
        if (protokoll && !protokoll->Partien().empty())
            fehler << "Match-Protokoll \"" << protokoll->Pfad() << "\": " << lauf.Gespeichert()
                   << " von " << auftrag.spiele << " Partien schon gespielt\n";

        const std::unique_ptr<db::Datenbank> richter = MatchRichter(m);
        MatchStand stand;
        stand.sprt = auftrag.sprt;
        // Games are taken strictly by index because pairs and colours follow from g. The loop ends
        // at --games, at a decision of the test, or when the run returns no game.
        for (int g = 0; g < auftrag.spiele && stand.entscheidung == SprtEntscheidung::offen; ++g) {
            const std::optional<MatchPartie> eintrag = lauf.Partie(g);
            if (!eintrag) break;
            // Counting comes before printing, since SchreibePartie shows the ratio with this game
            // included and needs to know whether a pair is complete.
            const bool paar = stand.Zaehlen(g, eintrag->ergebnis.punkteWeiss2);
            std::optional<Verspielt> verspielt;
            if (richter) verspielt = VerspieltIn(*richter, g, eintrag->ergebnis, lauf.Meldungen());
            if (verspielt) ++stand.verspielt[verspielt->seite];
            SchreibePartie(aus, g, *eintrag, auftrag, a.Hat("--show-moves"), verspielt, paar,
                           stand);
        }
        // Also reached after an early decision, so the run is ended before the summary is printed.
        lauf.Beenden();
        SchreibeErgebnis(aus, auftrag, stand, richter != nullptr);
        return 0;
    });
}

} // namespace orvane::cli
