#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include "cli/command_support.h"
#include "cli/game_setup.h"
#include "cli/ply_json.h"
#include "cli/strong_commands.h"
#include "engine/strong/search.h"
#include "game/legal_moves.h"

namespace orvane::cli {

namespace {

enum class Verfahren { klassisch, stark };

Verfahren VerfahrenAus(const Argumente& a, const std::string& name) {
    const auto w = a.Wert(name);
    if (!w) throw Eingabefehler("match braucht " + name + " classic|strong");
    if (*w == "classic") return Verfahren::klassisch;
    if (*w == "strong") return Verfahren::stark;
    throw Eingabefehler(name + " erwartet classic oder strong, nicht \"" + *w + "\"");
}

const char* VerfahrenName(Verfahren v) {
    return v == Verfahren::stark ? "strong" : "classic";
}

// The openings: one line of moves each ("d1 b4 a1"); empty lines and lines starting with
// '#' are skipped.
std::vector<std::string> EroeffnungenLesen(const std::string& datei) {
    std::ifstream f(datei);
    if (!f)
        throw BefehlFehler(2, "die Eröffnungsdatei \"" + datei + "\" kann nicht gelesen werden");
    std::vector<std::string> liste;
    std::string zeile;
    while (std::getline(f, zeile) && liste.size() < 100000) {
        const auto anfang = zeile.find_first_not_of(" \t\r");
        if (anfang == std::string::npos || zeile[anfang] == '#') continue;
        liste.push_back(zeile.substr(anfang));
    }
    if (liste.empty())
        throw BefehlFehler(2, "die Eröffnungsdatei \"" + datei + "\" enthält keine Eröffnung");
    return liste;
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

struct PartieErgebnis {
    int punkteWeiss2 = 1; // 2 white wins, 1 draw, 0 black wins
    std::string grund;
    int zuege = 0;
    std::string zugfolge; // every move of the game in the --moves notation
};

struct MatchEinstellungen {
    StarkGewichte gewichte;        // of the strong search named by --white
    StarkGewichte gewichteZweiter; // of the strong search named by --black
    bool zeit = false;
    int ms = 0;
    int tiefe = 0;
    int threads = 1;
    int remisGrenzeEintrag = 1;
};

// One game from the opening on, each colour searched by its engine through game control,
// adjudicated by the rules' own game-end flags.
PartieErgebnis SpielePartie(Verfahren weiss, Verfahren schwarz, const std::string& eroeffnung,
                            const StarkGewichte& gewichteWeiss,
                            const StarkGewichte& gewichteSchwarz, const MatchEinstellungen& m,
                            uint32_t startwert, Reporter& reporter) {
    auto partie = std::make_unique<Partie>(reporter);
    Spiel& spiel = partie->spiel;
    spiel.Optionen.RemisGroupIndex = m.remisGrenzeEintrag;
    partie->engine.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(m.remisGrenzeEintrag);
    SpieleZuege(*partie, eroeffnung);
    // One strong search per colour that uses it, each with its own table and weights.
    std::unique_ptr<StarkeSuche> stark[2];
    const StarkGewichte* gewichte[2] = {&gewichteWeiss, &gewichteSchwarz};
    const Verfahren verfahren[2] = {weiss, schwarz};
    for (int f = 0; f < 2; ++f) {
        if (verfahren[f] != Verfahren::stark) continue;
        stark[f] = std::make_unique<StarkeSuche>(partie->engine, m.threads);
        stark[f]->Einstellungen.gewichte = *gewichte[f];
    }
    spiel.Optionen.SpVsSp = false;
    spiel.Optionen.AutomatischeZugziehung = false;
    spiel.Optionen.Tonsignal = false;
    spiel.Optionen.AutoGroupAktiv = true;
    spiel.Optionen.AutoGroupIndex = m.zeit ? 1 : 0;
    partie->engine.Einstellungen.DenkzeitMs = m.zeit ? m.ms : 0;
    spiel.Optionen.Denktiefe = m.tiefe;
    auto generator = std::make_shared<std::mt19937>(startwert);
    spiel.Zufall = [generator](int anzahl) {
        if (anzahl <= 1) return 0;
        return std::uniform_int_distribution<int>(0, anzahl - 1)(*generator);
    };

    PartieErgebnis e;
    while (spiel.ZugNummer <= kMaxSpielZuege && !Spiel::IstBeendet(partie->Stellung())) {
        if (spiel.ComputerFarbe != spiel.FarbeAmZug) spiel.SeitentauschKlick();
        const int f = spiel.FarbeAmZug == TFarbe::clWeiss ? 0 : 1;
        spiel.Verfahren = stark[f] ? static_cast<SuchVerfahren*>(stark[f].get()) : nullptr;
        // The strong search's depth mode counts plies as the step search does.
        const int vorher = spiel.SpielZuegeAnzahl;
        spiel.DenkeKlick();
        if (spiel.SpielZuegeAnzahl > vorher) continue;
        if (!partie->engine.KeineZuege)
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
    const TSmartZug& s = partie->Stellung().SmartZuege[1];
    const bool weissZuletzt = spiel.FarbeVonZug(spiel.ZugNummer - 1) == TFarbe::clWeiss;
    if (blockiert) {
        // The side to move had no move: decided above.
    } else if (spiel.ZugNummer > kMaxSpielZuege && !Spiel::IstBeendet(partie->Stellung())) {
        e.grund = "200 Züge";
    } else if (s.GewinnDurchZarke || s.GewinnDurchBlock) {
        e.punkteWeiss2 = weissZuletzt ? 2 : 0;
        e.grund = s.GewinnDurchZarke ? "Zarke" : "Blockade";
    } else {
        e.grund = s.RemisOhneZarke ? "Remis ohne Zarke" : "Zugwiederholung";
    }
    return e;
}

// "--weights Stein=1000,Mobil=30": weights of the strong search's evaluation, for tuning.
void GewichteLesen(const std::string& text, StarkGewichte& g) {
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
    std::istringstream in(text);
    std::string paar;
    while (std::getline(in, paar, ',')) {
        const auto gleich = paar.find('=');
        bool bekannt = false;
        if (gleich != std::string::npos) {
            for (const Name& n : namen) {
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
                bekannt = true;
            }
        }
        if (!bekannt) throw Eingabefehler("--weights: \"" + paar + "\" ist kein Gewicht=Zahl");
    }
}

std::string Prozent(double x) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(1) << x * 100.0;
    return o.str();
}

} // namespace

std::string HilfeMatch() {
    return "orvane-cli match --white classic|strong --black classic|strong\n"
           "                 (--time S | --depth D) --games N [--openings DATEI]\n"
           "                 [--seed S] [--threads N] [--draw-limit off|40|60|100]\n"
           "                 [--show-moves] [--weights Name=Zahl,...]\n"
           "                 [--black-weights Name=Zahl,...]\n"
           "\n"
           "Lässt zwei Suchverfahren gegeneinander spielen: --white spielt in der ersten\n"
           "Partie Weiß, danach wechseln die Farben; je zwei Partien beginnen mit derselben\n"
           "Eröffnung. --time S ist die Denkzeit je Zug in Sekunden, auch gebrochen (0.2),\n"
           "--depth D die Suchtiefe (2..16). Eröffnungen: je Zeile eine Zugfolge wie bei\n"
           "--moves (\"d1 b4 a1\"), '#' leitet Kommentare ein, der Reihe nach verwendet;\n"
           "ohne --openings vier zufällige Setzzüge (Startwert --seed, sonst aus der Uhr).\n"
           "--threads N: Suchthreads des starken Verfahrens (Standard 1).\n"
           "Entschieden wird nach den Regeln des Programms (Zarke, Blockade, Remis); nach\n"
           "200 Zügen ist die Partie remis. Je Partie eine Zeile, am Ende Siege, Remis und\n"
           "Niederlagen von --white mit Punktzahl und 95-%-Fehlerspanne. --show-moves\n"
           "gibt unter jeder Partie ihre Züge aus. --weights setzt Gewichte der Bewertung\n"
           "des starken Verfahrens (Stein, Mobil, Eingesperrt, Enge, GegnerBlockiert, ZarkeAmZug,\n"
           "OffeneZarke, Drohungen, ZarkeGeschlossen), um sie durch Matches abzustimmen;\n"
           "--black-weights ändert sie für das mit --black genannte Verfahren, so dass zwei\n"
           "Gewichtungen des starken Verfahrens gegeneinander spielen können.\n";
}

int BefehlMatch(const std::vector<std::string>& args, std::ostream& aus, std::ostream& fehler) {
    return MitFehlerbehandlung(fehler, [&] {
        Argumente a(args,
                    {"--white", "--black", "--time", "--depth", "--games", "--openings", "--seed",
                     "--threads", "--draw-limit", "--weights", "--black-weights"},
                    {"--help", "--show-moves"});
        if (a.Hat("--help")) {
            aus << HilfeMatch();
            return 0;
        }
        const Verfahren erster = VerfahrenAus(a, "--white");
        const Verfahren zweiter = VerfahrenAus(a, "--black");
        MatchEinstellungen m;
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
        if (auto w = a.Wert("--weights")) GewichteLesen(*w, m.gewichte);
        m.gewichteZweiter = m.gewichte;
        if (auto w = a.Wert("--black-weights")) GewichteLesen(*w, m.gewichteZweiter);
        const int spiele = a.Zahl("--games", 2, 1, 100000);
        m.threads = a.Zahl("--threads", 1, 1, 128);
        if (auto w = a.Wert("--draw-limit")) {
            if (*w == "off")
                m.remisGrenzeEintrag = 0;
            else if (*w == "40")
                m.remisGrenzeEintrag = 1;
            else if (*w == "60")
                m.remisGrenzeEintrag = 2;
            else if (*w == "100")
                m.remisGrenzeEintrag = 3;
            else
                throw Eingabefehler("--draw-limit erwartet off, 40, 60 oder 100, nicht \"" + *w +
                                    "\"");
        }
        uint32_t startwert = 0;
        if (a.Hat("--seed")) {
            startwert = uint32_t(a.Zahl("--seed", 0, 0, std::numeric_limits<int>::max()));
        } else {
            startwert = std::random_device{}() & 0x7FFFFFFF;
            fehler << "Startwert: " << startwert << '\n';
        }
        std::vector<std::string> eroeffnungen;
        if (auto d = a.Wert("--openings")) eroeffnungen = EroeffnungenLesen(*d);

        StderrReporter reporter(fehler);
        std::mt19937 gen(startwert);
        int siege = 0, remis = 0, niederlagen = 0;
        std::string eroeffnung;
        for (int g = 0; g < spiele; ++g) {
            // Two games per opening, the colours exchanged.
            if (g % 2 == 0) {
                eroeffnung = eroeffnungen.empty()
                                 ? ZufallsEroeffnung(gen, reporter)
                                 : eroeffnungen[std::size_t(g / 2) % eroeffnungen.size()];
            }
            const bool getauscht = g % 2 == 1;
            const Verfahren weiss = getauscht ? zweiter : erster;
            const Verfahren schwarz = getauscht ? erster : zweiter;
            const StarkGewichte& gw = getauscht ? m.gewichteZweiter : m.gewichte;
            const StarkGewichte& gs = getauscht ? m.gewichte : m.gewichteZweiter;
            const PartieErgebnis e =
                SpielePartie(weiss, schwarz, eroeffnung, gw, gs, m, uint32_t(gen()), reporter);
            // Points of the engine named by --white, twice.
            const int p2 = getauscht ? 2 - e.punkteWeiss2 : e.punkteWeiss2;
            if (p2 == 2)
                ++siege;
            else if (p2 == 1)
                ++remis;
            else
                ++niederlagen;
            aus << "Partie " << g + 1 << ": Weiß " << VerfahrenName(weiss) << ", Schwarz "
                << VerfahrenName(schwarz) << ", Eröffnung \"" << eroeffnung << "\": "
                << (e.punkteWeiss2 == 2   ? "1-0"
                    : e.punkteWeiss2 == 1 ? "½-½"
                                          : "0-1")
                << " (" << e.grund << ", " << e.zuege << " Züge)\n";
            if (a.Hat("--show-moves")) aus << "  " << e.zugfolge << '\n';
            aus << std::flush;
        }
        const int n = siege + remis + niederlagen;
        const double punkte = siege + 0.5 * remis;
        const double anteil = punkte / n;
        const double varianz =
            (siege * (1 - anteil) * (1 - anteil) + remis * (0.5 - anteil) * (0.5 - anteil) +
             niederlagen * anteil * anteil) /
            n;
        const double spanne = 1.96 * std::sqrt(varianz / n);
        aus << "Ergebnis " << VerfahrenName(erster) << " gegen " << VerfahrenName(zweiter) << ": +"
            << siege << " =" << remis << " -" << niederlagen << ", Punkte " << punkte << "/" << n
            << " (" << Prozent(anteil) << " % ± " << Prozent(spanne) << " %)\n";
        return 0;
    });
}

} // namespace orvane::cli
