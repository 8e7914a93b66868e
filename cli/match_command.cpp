#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "cli/command_support.h"
#include "cli/game_setup.h"
#include "cli/match_journal.h"
#include "cli/match_openings.h"
#include "cli/ply_json.h"
#include "cli/search_side.h"
#include "cli/sprt.h"
#include "cli/strong_commands.h"
#include "core/random_choice.h"
#include "db/database.h"
#include "engine/strong/benchmark.h"
#include "engine/strong/perfect_knowledge.h"
#include "game/draw_limit.h"
#include "game/legal_moves.h"

namespace orvane::cli {

namespace {

Verfahren VerfahrenAus(const Argumente& a, const std::string& name) {
    const auto w = a.Wert(name);
    if (!w) throw Eingabefehler("match braucht " + name + " classic|strong|strong-base");
    if (*w == "classic") return Verfahren::klassisch;
    if (*w == "strong") return Verfahren::stark;
    if (*w == "strong-base") return Verfahren::starkBasis;
    throw Eingabefehler(name + " erwartet classic, strong oder strong-base, nicht \"" + *w + "\"");
}

// A random opening: four placements chosen uniformly among the legal moves.
std::string ZufallsEroeffnung(std::mt19937& gen, Reporter& reporter) {
    auto partie = std::make_unique<Partie>(reporter);
    auto liste = std::make_unique<TStep>();
    std::string text;
    for (int k = 0; k < 4; ++k) {
        ListeLegaleZuege(partie->engine, partie->Stellung(), partie->spiel.ZugNummer,
                         partie->AmZug(), *liste);
        if (liste->ZuegeAnzahl == 0) break;
        const int i = std::uniform_int_distribution<int>(1, liste->ZuegeAnzahl)(gen);
        const std::string zug = ZugNotation(liste->Zuege[i]);
        if (!text.empty()) text += ' ';
        text += zug;
        SpieleZuege(*partie, zug);
    }
    return text;
}

// Whether the loser of a game ever had, with its turn, a position the database calls won
// or drawn for it: the first such value ("gewonnen" or "remis"), else nothing.
std::optional<std::string> VerspieltAb(const db::Datenbank& richter, const std::string& zugfolge,
                                       TFarbe verlierer, Reporter& reporter) {
    auto partie = std::make_unique<Partie>(reporter);
    std::istringstream zuege(zugfolge);
    std::string zug;
    for (;;) {
        const TZug& p = partie->Stellung();
        const TFarbe amZug = partie->AmZug();
        if (amZug == verlierer) {
            const StarkStellung s = StarkAusZug(p, amZug);
            if (StarkWissenDeckt(s)) {
                const db::Wert w = richter.Bewerten(s.z, s.s, s.ohneZarke);
                if (w.art == db::Wert::Art::sieg) return "gewonnen";
                if (w.art == db::Wert::Art::remis) return "remis";
            }
        }
        if (!(zuege >> zug)) return std::nullopt;
        SpieleZuege(*partie, zug);
    }
}

struct MatchEinstellungen {
    Verfahren erster = Verfahren::stark;  // named by --white
    Verfahren zweiter = Verfahren::stark; // named by --black
    StarkEinstellungen stark;             // of the strong search named by --white
    StarkEinstellungen starkZweiter;      // of the strong search named by --black
    bool zeit = false;
    int ms = 0;
    int tiefe = 0;
    int threads = 1;
    int remisGrenzeEintrag = 1;
    std::string datenbank[2]; // of the searches named by --white and --black
};

// One place where games are played, one at a time: an engine with its game, and the
// searches of both sides, made once for the whole match and cleared before every game
// (as the window keeps its search between games). With --concurrency N there are N.
struct Platz {
    Platz(Reporter& reporter, const MatchEinstellungen& m) : partie(reporter) {
        SuchSeitenWahl w;
        w.verfahren = m.erster;
        w.threads = m.erster != Verfahren::klassisch ? m.threads : 1;
        w.stark = m.stark;
        w.remisGrenze = RemisGrenzeFuerEintrag(m.remisGrenzeEintrag);
        w.datenbank = m.datenbank[0];
        seite[0] = std::make_unique<SuchSeite>(partie.engine, w);
        w.verfahren = m.zweiter;
        w.threads = m.zweiter != Verfahren::klassisch ? m.threads : 1;
        w.stark = m.starkZweiter;
        w.datenbank = m.datenbank[1];
        seite[1] = std::make_unique<SuchSeite>(partie.engine, w);
    }
    Partie partie;
    std::unique_ptr<SuchSeite> seite[2]; // [0] the search named by --white, [1] by --black
};

// One game from the opening on, each colour searched by its side's search through game
// control, adjudicated by the rules' own game-end flags. `getauscht`: the search named by
// --black plays white. Returns nothing when `stopp` ended the game early.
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
    SuchSeite* seite[2] = {platz.seite[getauscht ? 1 : 0].get(),
                           platz.seite[getauscht ? 0 : 1].get()};
    spiel.Optionen.SpVsSp = false;
    spiel.Optionen.AutomatischeZugziehung = false;
    spiel.Optionen.Tonsignal = false;
    spiel.Optionen.AutoGroupAktiv = true;
    spiel.Optionen.AutoGroupIndex = m.zeit ? 1 : 0;
    partie.engine.Einstellungen.DenkzeitMs = m.zeit ? m.ms : 0;
    spiel.Optionen.Denktiefe = m.tiefe;
    spiel.Zufall = SpielZufall(startwert);

    PartieErgebnis e;
    while (spiel.ZugNummer <= kMaxSpielZuege && !Spiel::IstBeendet(partie.Stellung())) {
        if (stopp) return std::nullopt;
        if (spiel.ComputerFarbe != spiel.FarbeAmZug) spiel.SeitentauschKlick();
        seite[spiel.FarbeAmZug == TFarbe::clWeiss ? 0 : 1]->InSpielEinsetzen(spiel);
        const int vorher = spiel.SpielZuegeAnzahl;
        spiel.DenkeKlick();
        if (spiel.SpielZuegeAnzahl > vorher) continue;
        if (stopp) return std::nullopt;
        if (!partie.engine.KeineZuege)
            throw BefehlFehler(1, "der Computer hat keinen Zug gespielt");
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
    const bool weissZuletzt = spiel.FarbeVonZug(spiel.ZugNummer - 1) == TFarbe::clWeiss;
    if (blockiert) {
        // The side to move had no move: decided above.
    } else if (spiel.ZugNummer > kMaxSpielZuege && !Spiel::IstBeendet(partie.Stellung())) {
        e.grund = "200 Züge";
    } else if (s.GewinnDurchZarke || s.GewinnDurchBlock) {
        e.punkteWeiss2 = weissZuletzt ? 2 : 0;
        e.grund = s.GewinnDurchZarke ? "Zarke" : "Blockade";
    } else {
        e.grund = s.RemisOhneZarke ? "Remis ohne Zarke" : "Zugwiederholung";
    }
    return e;
}

// Messages of the engines of several places go to one stream, a line at a time.
class GeteilterReporter final : public Reporter {
  public:
    explicit GeteilterReporter(Reporter& ziel) : ziel_(ziel) {}
    void Melde(std::string_view text) override {
        std::lock_guard<std::mutex> l(mutex_);
        ziel_.Melde(text);
    }

  private:
    Reporter& ziel_;
    std::mutex mutex_;
};

// The games of a match in order: game g (from 0) starts from the opening of pair g / 2,
// with the colours exchanged in the second game of a pair; each gets its own seed for
// the choice among equally good moves. Handed out to the places under a lock, in the
// order a match on one place plays them, so the seed gives the same games either way.
// Games already in the journal (`erledigt`) are not handed out, but their openings and
// seeds are drawn all the same, so that every other game gets what it gets in a match
// that was never stopped.
class Spielplan {
  public:
    struct Auftrag {
        int nummer;
        std::string eroeffnung;
        uint32_t startwert;
    };

    Spielplan(uint32_t startwert, std::vector<std::string> eroeffnungen, int partien,
              std::vector<bool> erledigt, Reporter& reporter)
        : gen_(startwert), eroeffnungen_(std::move(eroeffnungen)), partien_(partien),
          erledigt_(std::move(erledigt)), reporter_(reporter) {}

    std::optional<Auftrag> Naechster() {
        std::lock_guard<std::mutex> l(mutex_);
        while (!ende_ && naechste_ < partien_) {
            const int g = naechste_++;
            if (g % 2 == 0) {
                eroeffnung_ = eroeffnungen_.empty()
                                  ? ZufallsEroeffnung(gen_, reporter_)
                                  : eroeffnungen_[std::size_t(g / 2) % eroeffnungen_.size()];
            }
            const uint32_t startwert = gen_();
            if (std::size_t(g) < erledigt_.size() && erledigt_[std::size_t(g)]) continue;
            return Auftrag{g, eroeffnung_, startwert};
        }
        return std::nullopt;
    }
    // No further games are handed out.
    void Beenden() {
        std::lock_guard<std::mutex> l(mutex_);
        ende_ = true;
    }

  private:
    std::mutex mutex_;
    std::mt19937 gen_;
    std::vector<std::string> eroeffnungen_;
    int partien_;
    std::vector<bool> erledigt_;
    Reporter& reporter_;
    int naechste_ = 0;
    std::string eroeffnung_;
    bool ende_ = false;
};

// Finished games by number, handed from the places to the thread that prints them in
// order; the first error of a place ends the match.
class Ergebnisse {
  public:
    using Eintrag = MatchPartie;

    void Melden(int nummer, Eintrag e) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            fertig_.emplace(nummer, std::move(e));
        }
        neu_.notify_all();
    }
    void Fehler(std::exception_ptr f) {
        {
            std::lock_guard<std::mutex> l(mutex_);
            if (!fehler_) fehler_ = f;
        }
        neu_.notify_all();
    }
    // Waits for game `nummer`; nothing when a place failed.
    std::optional<Eintrag> Warten(int nummer) {
        std::unique_lock<std::mutex> l(mutex_);
        neu_.wait(l, [&] { return fehler_ || fertig_.count(nummer) > 0; });
        if (fehler_) return std::nullopt;
        auto it = fertig_.find(nummer);
        Eintrag e = std::move(it->second);
        fertig_.erase(it);
        return e;
    }
    std::exception_ptr FehlerVon() {
        std::lock_guard<std::mutex> l(mutex_);
        return fehler_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable neu_;
    std::map<int, Eintrag> fertig_;
    std::exception_ptr fehler_;
};

std::string Zahl(double x, int stellen) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(stellen) << x;
    return o.str();
}

// "--weights Stein=1000,Mobil=30": weights of the strong search's evaluation, for tuning.
// Returns the weights named, in the order of StarkGewichte with their last values
// ("Stein=1000,Mobil=30" for "Mobil=030,Stein=1000").
std::string GewichteLesen(const std::string& text, StarkGewichte& g) {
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
    bool genannt[std::size(namen)] = {};
    std::istringstream in(text);
    std::string paar;
    while (std::getline(in, paar, ',')) {
        const auto gleich = paar.find('=');
        bool bekannt = false;
        if (gleich != std::string::npos) {
            for (std::size_t i = 0; i < std::size(namen); ++i) {
                const Name& n = namen[i];
                if (paar.compare(0, gleich, n.name) != 0 || std::string(n.name).size() != gleich)
                    continue;
                const std::string wert = paar.substr(gleich + 1);
                std::size_t ende = 0;
                int v = 0;
                try {
                    v = std::stoi(wert, &ende);
                } catch (const std::exception&) {
                    ende = 0;
                }
                if (ende == 0 || ende != wert.size() || v < -100000 || v > 100000) break;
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
    if (w->empty() || ende != w->c_str() + w->size() || !(v > 0 && v <= 0.5))
        throw Eingabefehler(
            name + " erwartet eine Wahrscheinlichkeit über 0 und bis 0.5, nicht \"" + *w + "\"");
    return v;
}

const char* ErgebnisText(int punkteWeiss2) {
    return punkteWeiss2 == 2 ? "1-0" : punkteWeiss2 == 1 ? "½-½" : "0-1";
}

// A place's run: games from the plan until it has none left or the match ends. A finished
// game goes to the journal (when there is one) before it counts.
void PlatzLauf(Platz& platz, Spielplan& plan, Ergebnisse& ergebnisse, const MatchEinstellungen& m,
               MatchProtokoll* protokoll, const std::atomic<bool>& stopp) {
    try {
        Engine& engine = platz.partie.engine;
        // The searches see the end of the match at their next pump and stop.
        engine.Pumpe = [&engine, &stopp] {
            if (stopp) engine.Abbruch = true;
        };
        while (auto auftrag = plan.Naechster()) {
            auto e = SpielePartie(platz, auftrag->nummer % 2 == 1, auftrag->eroeffnung, m,
                                  auftrag->startwert, stopp);
            if (!e) return;
            MatchPartie partie{auftrag->eroeffnung, std::move(*e)};
            if (protokoll) protokoll->Anhaengen(auftrag->nummer, partie);
            ergebnisse.Melden(auftrag->nummer, std::move(partie));
        }
    } catch (...) {
        ergebnisse.Fehler(std::current_exception());
    }
}

// The journal's header: everything that decides the games. The openings of a file are
// named by their number and a checksum of the lines as used; each strong side by the
// nodes of the strong signature run with its settings, so that a journal written by a
// build whose search plays differently is not continued.
MatchKopf KopfDesMatches(const MatchEinstellungen& m, const std::string& gewichte,
                         const std::string& schwarzGewichte, uint32_t startwert,
                         const std::vector<std::string>& eroeffnungen, Reporter& reporter) {
    auto wennGesetzt = [](bool gesetzt, const std::string& wert) {
        return gesetzt ? wert : std::string("-");
    };
    std::string pruefsumme = "-";
    if (!eroeffnungen.empty()) {
        uint64_t h = Fnv1a64("");
        for (const std::string& e : eroeffnungen)
            h = Fnv1a64(e + '\n', h);
        std::ostringstream o;
        o << std::hex << std::setw(16) << std::setfill('0') << h;
        pruefsumme = o.str();
    }
    std::unique_ptr<Engine> engine;
    auto signatur = [&](Verfahren v, const StarkEinstellungen& stark) {
        if (v == Verfahren::klassisch) return std::string("-");
        if (!engine) engine = std::make_unique<Engine>(reporter);
        return std::to_string(StarkSignaturLauf(*engine, stark));
    };
    MatchKopf kopf = {
        {"white", VerfahrenName(m.erster), "--white", ""},
        {"black", VerfahrenName(m.zweiter), "--black", ""},
        {"time", wennGesetzt(m.zeit, std::to_string(m.ms)), "--time", " ms"},
        {"depth", wennGesetzt(!m.zeit, std::to_string(m.tiefe)), "--depth", ""},
        {"threads", std::to_string(m.threads), "--threads", ""},
        {"draw-limit", RemisGrenzeWort(m.remisGrenzeEintrag), "--draw-limit", ""},
        {"weights", wennGesetzt(!gewichte.empty(), gewichte), "--weights", ""},
        {"black-weights", wennGesetzt(!schwarzGewichte.empty(), schwarzGewichte), "--black-weights",
         ""},
        {"seed", std::to_string(startwert), "--seed", ""},
        {"openings", wennGesetzt(!eroeffnungen.empty(), std::to_string(eroeffnungen.size())),
         "--openings", " Zeilen"},
        {"openings-fnv1a", pruefsumme, "die Prüfsumme der Eröffnungen", ""},
        {"white-signature", signatur(m.erster, m.stark), "die Signatur der Suche von --white",
         " Knoten", "keine (classic)"},
        {"black-signature", signatur(m.zweiter, m.starkZweiter),
         "die Signatur der Suche von --black", " Knoten", "keine (classic)"},
    };
    // Only in matches with a database, so that earlier journals still fit.
    if (!m.datenbank[0].empty()) kopf.push_back({"white-db", m.datenbank[0], "--white-db", ""});
    if (!m.datenbank[1].empty()) kopf.push_back({"black-db", m.datenbank[1], "--black-db", ""});
    return kopf;
}

// A seed as the journal stores it; nothing for anything else (the header check then names
// the field).
std::optional<uint32_t> StartwertAus(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
    return uint32_t(v);
}

} // namespace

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
        if (a.Hat("--help")) {
            aus << HilfeMatch();
            return 0;
        }
        MatchEinstellungen m;
        m.erster = VerfahrenAus(a, "--white");
        m.zweiter = VerfahrenAus(a, "--black");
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
            if (!(s >= 0.01 && s <= 3600))
                throw Eingabefehler("--time erwartet Sekunden zwischen 0.01 und 3600, nicht \"" +
                                    *t + "\"");
            m.zeit = true;
            m.ms = int(std::lround(s * 1000.0));
        }
        m.tiefe = a.Zahl("--depth", 6, 2, 16);
        // Each strong side starts from its own settings (strong-base from the former ones);
        // --weights changes both, --black-weights then the side named by --black.
        auto einstellungen = [](Verfahren v) {
            return v == Verfahren::starkBasis ? StarkBasisEinstellungen() : StarkEinstellungen{};
        };
        m.stark = einstellungen(m.erster);
        m.starkZweiter = einstellungen(m.zweiter);
        std::string gewichte, schwarzGewichte; // as the journal's header names them
        if (auto w = a.Wert("--weights")) {
            gewichte = GewichteLesen(*w, m.stark.gewichte);
            GewichteLesen(*w, m.starkZweiter.gewichte);
        }
        if (auto w = a.Wert("--black-weights"))
            schwarzGewichte = GewichteLesen(*w, m.starkZweiter.gewichte);
        std::optional<SprtTest> sprt;
        if (auto s = a.Wert("--sprt")) {
            sprt = LeseSprt(*s);
            sprt->alpha = Fehlerwahrscheinlichkeit(a, "--alpha");
            sprt->beta = Fehlerwahrscheinlichkeit(a, "--beta");
        } else if (a.Hat("--alpha") || a.Hat("--beta")) {
            throw Eingabefehler("--alpha und --beta gelten nur mit --sprt");
        }
        const int spiele = a.Zahl("--games", sprt ? 100000 : 2, sprt ? 2 : 1, 100000);
        if (sprt && spiele % 2 != 0)
            throw Eingabefehler("--games zählt mit --sprt ganze Paare und muss gerade sein");
        m.threads = a.Zahl("--threads", 1, 1, 128);
        for (int i = 0; i < 2; ++i)
            if (auto d = a.Wert(i == 0 ? "--white-db" : "--black-db")) {
                if ((i == 0 ? m.erster : m.zweiter) == Verfahren::klassisch)
                    throw Eingabefehler(std::string(i == 0 ? "--white-db" : "--black-db") +
                                        " gilt nur für das starke Verfahren");
                m.datenbank[i] = *d;
            }
        const int plaetze = a.Zahl("--concurrency", 1, 1, 64);
        m.remisGrenzeEintrag = RemisEintragAus(a);
        std::optional<uint32_t> startwert;
        if (a.Hat("--seed"))
            startwert = uint32_t(a.Zahl("--seed", 0, 0, std::numeric_limits<int>::max()));
        // A journal is read and checked before anything is played; without --seed its
        // seed is taken.
        std::unique_ptr<MatchProtokoll> protokoll;
        if (auto pfad = a.Wert("--journal")) {
            protokoll = std::make_unique<MatchProtokoll>(*pfad);
            if (auto s = protokoll->Gespeichert("seed"); s && !startwert)
                startwert = StartwertAus(*s);
        }
        if (!startwert) {
            startwert = std::random_device{}() & 0x7FFFFFFF;
            fehler << "Startwert: " << *startwert << '\n';
        }
        std::vector<std::string> eroeffnungen;
        if (auto d = a.Wert("--openings")) eroeffnungen = EroeffnungenLesen(*d);

        StderrReporter stderrReporter(fehler);
        GeteilterReporter reporter(stderrReporter);
        const std::map<int, MatchPartie> keine;
        const std::map<int, MatchPartie>& gespeichert = protokoll ? protokoll->Partien() : keine;
        std::vector<bool> erledigt(std::size_t(spiele), false);
        int offen = spiele;
        if (protokoll) {
            protokoll->Beginnen(
                KopfDesMatches(m, gewichte, schwarzGewichte, *startwert, eroeffnungen, reporter));
            for (const auto& [g, partie] : gespeichert) {
                if (g >= spiele) break;
                erledigt[std::size_t(g)] = true;
                --offen;
            }
            if (!gespeichert.empty())
                fehler << "Match-Protokoll \"" << protokoll->Pfad() << "\": " << spiele - offen
                       << " von " << spiele << " Partien schon gespielt\n";
        }

        Spielplan plan(*startwert, std::move(eroeffnungen), spiele, std::move(erledigt), reporter);
        Ergebnisse ergebnisse;
        std::vector<std::unique_ptr<Platz>> platz;
        std::atomic<bool> stopp{false};
        std::vector<std::thread> laeufe;
        auto beenden = [&] {
            plan.Beenden();
            stopp = true;
            for (std::thread& t : laeufe)
                t.join();
            laeufe.clear();
        };
        // The places with their engines and searches are made when the first game that is
        // not in the journal is due, and only as many as there are such games.
        bool gestartet = false;
        auto starten = [&] {
            gestartet = true;
            for (int i = 0; i < std::min(plaetze, offen); ++i)
                platz.push_back(std::make_unique<Platz>(reporter, m));
            try {
                for (auto& p : platz)
                    laeufe.emplace_back(PlatzLauf, std::ref(*p), std::ref(plan),
                                        std::ref(ergebnisse), std::cref(m), protokoll.get(),
                                        std::cref(stopp));
            } catch (...) {
                beenden();
                throw;
            }
        };

        // A database to judge the games by: the first side's, else the second's.
        std::unique_ptr<db::Datenbank> richter;
        for (const std::string& d : m.datenbank)
            if (!richter && !d.empty())
                richter = std::make_unique<db::Datenbank>(
                    d, RemisGrenzeFuerEintrag(m.remisGrenzeEintrag));
        int verspielt[2] = {0, 0}; // games lost from a won or drawn position, per side
        int siege = 0, remis = 0, niederlagen = 0;
        Pentanomial paare{};
        int erstePunkte2 = 0; // of the first game of the current pair, for --white
        SprtEntscheidung entscheidung = SprtEntscheidung::offen;
        double llr = 0;
        for (int g = 0; g < spiele && entscheidung == SprtEntscheidung::offen; ++g) {
            std::optional<MatchPartie> eintrag;
            if (const auto it = gespeichert.find(g); it != gespeichert.end()) {
                eintrag = it->second;
            } else {
                if (!gestartet) starten();
                eintrag = ergebnisse.Warten(g);
            }
            if (!eintrag) break;
            const PartieErgebnis& e = eintrag->ergebnis;
            const bool getauscht = g % 2 == 1;
            // Points of the engine named by --white, twice.
            const int p2 = getauscht ? 2 - e.punkteWeiss2 : e.punkteWeiss2;
            if (p2 == 2)
                ++siege;
            else if (p2 == 1)
                ++remis;
            else
                ++niederlagen;
            const Verfahren weiss = getauscht ? m.zweiter : m.erster;
            const Verfahren schwarz = getauscht ? m.erster : m.zweiter;
            aus << "Partie " << g + 1 << ": Weiß " << VerfahrenName(weiss) << ", Schwarz "
                << VerfahrenName(schwarz) << ", Eröffnung \"" << eintrag->eroeffnung
                << "\": " << ErgebnisText(e.punkteWeiss2) << " (" << e.grund << ", " << e.zuege
                << " Züge)\n";
            if (a.Hat("--show-moves")) aus << "  " << e.zugfolge << '\n';
            if (richter && e.punkteWeiss2 != 1) {
                const TFarbe verlierer = e.punkteWeiss2 == 2 ? TFarbe::clSchwarz : TFarbe::clWeiss;
                if (auto von = VerspieltAb(*richter, e.zugfolge, verlierer, reporter)) {
                    const bool ersterVerliert = (verlierer == TFarbe::clWeiss) != getauscht;
                    ++verspielt[ersterVerliert ? 0 : 1];
                    aus << "  " << VerfahrenName(ersterVerliert ? m.erster : m.zweiter)
                        << " verlor aus einer Stellung, die die Datenbank " << *von << " nennt\n";
                }
            }
            if (!getauscht) {
                erstePunkte2 = p2;
            } else {
                ++paare[std::size_t(erstePunkte2 + p2)];
                if (sprt) {
                    llr = sprt->LLR(paare);
                    entscheidung = sprt->Entscheidung(llr);
                    aus << "SPRT nach Paar " << (g + 1) / 2 << ": LLR " << Zahl(llr, 3)
                        << " (Grenzen " << Zahl(sprt->UntereGrenze(), 3) << " und "
                        << Zahl(sprt->ObereGrenze(), 3) << ")\n";
                }
            }
            aus << std::flush;
        }
        beenden();
        if (auto f = ergebnisse.FehlerVon()) std::rethrow_exception(f);

        const int n = siege + remis + niederlagen;
        const double punkte = siege + 0.5 * remis;
        const double anteil = punkte / n;
        const double varianz =
            (siege * (1 - anteil) * (1 - anteil) + remis * (0.5 - anteil) * (0.5 - anteil) +
             niederlagen * anteil * anteil) /
            n;
        const double spanne = 1.96 * std::sqrt(varianz / n);
        aus << "Ergebnis " << VerfahrenName(m.erster) << " gegen " << VerfahrenName(m.zweiter)
            << ": +" << siege << " =" << remis << " -" << niederlagen << ", Punkte " << punkte
            << "/" << n << " (" << Prozent(anteil) << " % ± " << Prozent(spanne) << " %)\n";
        if (n >= 2) {
            const auto elo = EloAusPaaren(paare);
            // (+ 0.0 turns a negative zero into a positive one.)
            aus << "Elo: "
                << (elo ? (elo->elo >= 0 ? "+" : "") + Zahl(elo->elo + 0.0, 1) + " ± " +
                              Zahl(elo->spanne, 1)
                        : std::string("unbestimmt"))
                << " (Paare mit 0, ½, 1, 1½, 2 Punkten: " << paare[0] << ' ' << paare[1] << ' '
                << paare[2] << ' ' << paare[3] << ' ' << paare[4] << ")\n";
        }
        if (richter)
            aus << "Verloren aus einer Stellung, die die Datenbank gewonnen oder remis nennt: "
                << VerfahrenName(m.erster) << " (--white) " << verspielt[0] << ", "
                << VerfahrenName(m.zweiter) << " (--black) " << verspielt[1] << '\n';
        if (sprt) {
            aus << "SPRT (" << Zahl(sprt->elo0, 1) << ", " << Zahl(sprt->elo1, 1) << "; alpha "
                << sprt->alpha << ", beta " << sprt->beta << "): "
                << (entscheidung == SprtEntscheidung::H1   ? "H1 angenommen"
                    : entscheidung == SprtEntscheidung::H0 ? "H0 angenommen"
                                                           : "keine Entscheidung")
                << " nach " << n << " Partien, LLR " << Zahl(llr, 3) << '\n';
        }
        return 0;
    });
}

} // namespace orvane::cli
