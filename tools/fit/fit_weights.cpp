// orvane-fit: fits the weights of the strong search's evaluation to game outcomes.
//
//   orvane-fit [--phases] [--skip N] [--iterations N] GAMES.txt...
//
// GAMES.txt is the output of `orvane-cli match ... --show-moves`: a line "Partie ...: 1-0
// (...)" followed by an indented line with the game's moves. Every position of every game
// after the first N half-moves (default 4, the random opening) in which the side to move
// cannot close a mill at once (a quiet position, whose static value means something) is a
// sample: its features (engine/strong/evaluation.h) and the game's result for the side to
// move (1, 1/2, 0).
//
// The fit is the usual logistic one: the result is predicted as 1 / (1 + exp(-v / K))
// from the evaluation v; K is fitted first with today's weights, then every weight but
// "Stein" (which keeps the scale) by gradient descent on the mean squared error. With
// --phases the weights are fitted separately for positions in which a side still places
// and for the rest. Prints the error before and after and the weights as
// `--weights` text for `orvane-cli match`.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/reporter.h"
#include "engine/strong/evaluation.h"
#include "engine/strong/rules.h"
#include "game/game_setup.h"

using namespace orvane;

namespace {

struct Probe {
    std::array<double, kStarkMerkmale> f{};
    double ergebnis = 0.5; // for the side to move
    int gruppe = 0;        // 0 a side places, 1 moving or jumping
};

double Sigmoid(double v, double K) {
    return 1.0 / (1.0 + std::exp(-v / K));
}

double Fehler(const std::vector<Probe>& proben, const std::array<std::array<double, kStarkMerkmale>, 2>& w,
              double K) {
    double summe = 0;
    for (const Probe& p : proben) {
        double v = 0;
        for (int i = 0; i < kStarkMerkmale; ++i)
            v += w[std::size_t(p.gruppe)][std::size_t(i)] * p.f[std::size_t(i)];
        const double d = p.ergebnis - Sigmoid(v, K);
        summe += d * d;
    }
    return summe / double(proben.size());
}

void Einlesen(const std::string& datei, int auslassen, std::vector<Probe>& proben, int& partien) {
    std::ifstream in(datei);
    if (!in) throw std::runtime_error("kann " + datei + " nicht lesen");
    std::string zeile;
    double weiss = -1;
    StummerReporter reporter;
    while (std::getline(in, zeile)) {
        if (zeile.rfind("Partie ", 0) == 0) {
            weiss = zeile.find(": 1-0") != std::string::npos   ? 1.0
                    : zeile.find(": 0-1") != std::string::npos ? 0.0
                    : zeile.find(": ½-½") != std::string::npos ? 0.5
                                                               : -1.0;
            continue;
        }
        if (zeile.rfind("  ", 0) != 0 || weiss < 0) continue;
        ++partien;
        Partie partie(reporter);
        partie.spiel.Optionen.SpVsSp = true;
        partie.spiel.NeuesSpiel();
        std::istringstream zuege(zeile);
        std::string zug;
        int n = 0;
        try {
            while (zuege >> zug) {
                if (n >= auslassen) {
                    const StarkStellung s = StarkAusZug(partie.Stellung(), partie.AmZug());
                    StarkZug m[kStarkMaxZuege];
                    if (StarkZuegeErzeugen<true>(s, m) == 0) {
                        Probe p;
                        const auto f = StarkMerkmale(s);
                        for (int i = 0; i < kStarkMerkmale; ++i)
                            p.f[std::size_t(i)] = f[std::size_t(i)];
                        p.ergebnis = s.farbe == TFarbe::clWeiss ? weiss : 1.0 - weiss;
                        p.gruppe = s.phaseZ == TSpielPhase::spSetzen ||
                                           s.phaseS == TSpielPhase::spSetzen
                                       ? 0
                                       : 1;
                        proben.push_back(p);
                    }
                }
                SpieleZuege(partie, zug);
                ++n;
            }
        } catch (const std::exception& x) {
            std::cerr << datei << ": Partie " << partien << " nach " << n << " Zügen: " << x.what()
                      << "\n";
        }
        weiss = -1;
    }
}

} // namespace

int main(int argc, char** argv) {
    bool phasen = false;
    int auslassen = 4;
    int runden = 3000;
    std::vector<std::string> dateien;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--phases")
            phasen = true;
        else if (a == "--skip" && i + 1 < argc)
            auslassen = std::stoi(argv[++i]);
        else if (a == "--iterations" && i + 1 < argc)
            runden = std::stoi(argv[++i]);
        else
            dateien.push_back(a);
    }
    if (dateien.empty()) {
        std::cerr << "orvane-fit [--phases] [--skip N] [--iterations N] PARTIEN.txt...\n";
        return 2;
    }
    std::vector<Probe> proben;
    int partien = 0;
    try {
        for (const auto& d : dateien)
            Einlesen(d, auslassen, proben, partien);
    } catch (const std::exception& x) {
        std::cerr << x.what() << "\n";
        return 1;
    }
    if (!phasen)
        for (Probe& p : proben)
            p.gruppe = 0;
    std::cout << partien << " Partien, " << proben.size() << " ruhige Stellungen\n";
    if (proben.empty()) return 1;

    StarkGewichte heute;
    std::array<std::array<double, kStarkMerkmale>, 2> w{};
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < kStarkMerkmale; ++i)
            w[std::size_t(g)][std::size_t(i)] = *StarkGewichtsFelder(heute)[std::size_t(i)];

    // K: a scan over a wide range, then finer around the best.
    double K = 1000, besterFehler = 1e9;
    for (double k = 100; k <= 20000; k *= 1.05) {
        const double e = Fehler(proben, w, k);
        if (e < besterFehler) besterFehler = e, K = k;
    }
    std::cout << "K " << K << ", Fehler mit den heutigen Gewichten " << besterFehler << "\n";

    // Gradient descent with a step per weight scaled by its feature's spread (Adam).
    std::array<std::array<double, kStarkMerkmale>, 2> m{}, v{};
    std::array<double, kStarkMerkmale> spanne{};
    for (const Probe& p : proben)
        for (int i = 0; i < kStarkMerkmale; ++i)
            spanne[std::size_t(i)] += p.f[std::size_t(i)] * p.f[std::size_t(i)];
    for (double& s : spanne)
        s = std::sqrt(s / double(proben.size())) + 1e-9;
    const double lernrate = 5.0;
    for (int t = 1; t <= runden; ++t) {
        std::array<std::array<double, kStarkMerkmale>, 2> grad{};
        for (const Probe& p : proben) {
            double val = 0;
            const auto& wg = w[std::size_t(p.gruppe)];
            for (int i = 0; i < kStarkMerkmale; ++i)
                val += wg[std::size_t(i)] * p.f[std::size_t(i)];
            const double s = Sigmoid(val, K);
            const double d = -2.0 * (p.ergebnis - s) * s * (1 - s) / K;
            for (int i = 0; i < kStarkMerkmale; ++i)
                grad[std::size_t(p.gruppe)][std::size_t(i)] += d * p.f[std::size_t(i)];
        }
        for (int g = 0; g < 2; ++g)
            for (int i = 1; i < kStarkMerkmale; ++i) { // 0 = Stein keeps the scale
                const double gi = grad[std::size_t(g)][std::size_t(i)] / double(proben.size()) *
                                  spanne[std::size_t(i)];
                auto& mi = m[std::size_t(g)][std::size_t(i)];
                auto& vi = v[std::size_t(g)][std::size_t(i)];
                mi = 0.9 * mi + 0.1 * gi;
                vi = 0.999 * vi + 0.001 * gi * gi;
                const double mh = mi / (1 - std::pow(0.9, t)), vh = vi / (1 - std::pow(0.999, t));
                w[std::size_t(g)][std::size_t(i)] -= lernrate * mh / (std::sqrt(vh) + 1e-12);
            }
        if (t % 500 == 0 || t == runden)
            std::cout << "Runde " << t << ": Fehler " << Fehler(proben, w, K) << "\n";
    }
    for (int g = 0; g < (phasen ? 2 : 1); ++g) {
        std::cout << (phasen ? (g == 0 ? "Setzphase: " : "Zugphase: ") : "");
        for (int i = 0; i < kStarkMerkmale; ++i)
            std::cout << (i ? "," : "") << kStarkGewichtsNamen[i] << "="
                      << std::lround(w[std::size_t(g)][std::size_t(i)]);
        std::cout << "\n";
    }
    return 0;
}
