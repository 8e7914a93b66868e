/*
 * Judges a match from its pair counts in two separate ways. For the sequential test, LLR turns
 * both Elo hypotheses into expected scores, fits a distribution to each through Lambda and sums
 * the log ratios, which Entscheidung compares with the two bounds. For the estimate, EloAusPaaren
 * takes mean and variance of the pair scores and converts them to Elo. LeseSprt supplies the
 * hypotheses from text.
 */
#include "match/sprt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/command_error.h"

namespace orvane {

namespace {

struct Momente {
    double paare = 0;
    double mittel = 0;  // mean score per game
    double varianz = 0; // of the pair score per game
};

// One pair in bin 2 and one in bin 4 give a mean of (0.5 + 1) / 2 = 0.75 and a variance of 0.0625.
Momente MomenteAus(const Pentanomial& paare) {
    Momente m;
    for (int i = 0; i < 5; ++i) {
        m.paare += double(paare[std::size_t(i)]);
        m.mittel += double(paare[std::size_t(i)]) * (i / 4.0);
    }
    if (m.paare == 0) return m;
    m.mittel /= m.paare;
    for (int i = 0; i < 5; ++i)
        m.varianz += double(paare[std::size_t(i)]) * (i / 4.0 - m.mittel) * (i / 4.0 - m.mittel);
    m.varianz /= m.paare;
    return m;
}

double EloAusPunkten(double s) {
    return -400.0 * std::log10(1.0 / s - 1.0);
}

} // namespace

double PunkteAusElo(double elo) {
    return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0));
}

// With alpha and beta at 0.05 this is ln(0.05 / 0.95), about -2.94; the upper bound is then +2.94.
double SprtTest::UntereGrenze() const {
    return std::log(beta / (1.0 - alpha));
}

double SprtTest::ObereGrenze() const {
    return std::log((1.0 - beta) / alpha);
}

namespace {

// λ of the most likely distribution with mean s: the root of
// Σ n_i (x_i − s) / (1 + λ (x_i − s)), which falls with λ on the interval where every
// 1 + λ (x_i − s) is positive.
double Lambda(const double (&n)[5], double s) {
    // The ends come from the outermost bins: x = 1 needs λ > -1 / (1 - s), x = 0 needs λ < 1 / s.
    // For s = 0.5 that is -2 to 2.
    double unten = -1.0 / (1.0 - s);
    double oben = 1.0 / s;
    // A fixed 200 halvings go beyond the precision of a double, so no tolerance is needed. A
    // positive sum means the root lies further right.
    for (int k = 0; k < 200; ++k) {
        const double mitte = (unten + oben) / 2;
        double f = 0;
        for (int i = 0; i < 5; ++i)
            f += n[i] * (i / 4.0 - s) / (1.0 + mitte * (i / 4.0 - s));
        (f > 0 ? unten : oben) = mitte;
    }
    return (unten + oben) / 2;
}

} // namespace

double SprtTest::LLR(const Pentanomial& paare) const {
    double n[5];
    double gezaehlt = 0;
    for (int i = 0; i < 5; ++i) {
        gezaehlt += double(paare[std::size_t(i)]);
        n[i] = paare[std::size_t(i)] > 0 ? double(paare[std::size_t(i)]) : 1e-3;
    }
    if (gezaehlt == 0) return 0;
    const double s0 = PunkteAusElo(elo0);
    const double s1 = PunkteAusElo(elo1);
    const double l0 = Lambda(n, s0);
    const double l1 = Lambda(n, s1);
    double llr = 0;
    for (int i = 0; i < 5; ++i) {
        if (paare[std::size_t(i)] == 0) continue;
        // The factor n_i / N is common to both distributions and cancels, which leaves the
        // difference of the two logarithms.
        llr += double(paare[std::size_t(i)]) *
               (std::log1p(l0 * (i / 4.0 - s0)) - std::log1p(l1 * (i / 4.0 - s1)));
    }
    return llr;
}

SprtEntscheidung SprtTest::Entscheidung(double llr) const {
    if (llr >= ObereGrenze()) return SprtEntscheidung::H1;
    if (llr <= UntereGrenze()) return SprtEntscheidung::H0;
    return SprtEntscheidung::offen;
}

std::optional<EloSchaetzung> EloAusPaaren(const Pentanomial& paare) {
    const Momente m = MomenteAus(paare);
    // A mean of 0 or 1 would have an infinite Elo value.
    if (m.paare == 0 || m.mittel <= 0 || m.mittel >= 1) return std::nullopt;
    const double rand = 1.96 * std::sqrt(m.varianz / m.paare);
    // A mean of 0.75 with a margin of 0.35 would reach 1.10, where the logarithm is undefined,
    // hence the clamps.
    const double unten = std::max(m.mittel - rand, 1e-9);
    const double oben = std::min(m.mittel + rand, 1.0 - 1e-9);
    // The Elo interval is not symmetric about the estimate, so half its width is reported.
    return EloSchaetzung{EloAusPunkten(m.mittel), (EloAusPunkten(oben) - EloAusPunkten(unten)) / 2};
}

SprtTest LeseSprt(const std::string& text) {
    const auto komma = text.find(',');
    auto zahl = [&](const std::string& t, double& v) {
        if (t.empty()) return false;
        char* ende = nullptr;
        v = std::strtod(t.c_str(), &ende);
        // The number must use up the whole text, so "5x" is refused.
        return ende == t.c_str() + t.size() && std::isfinite(v) && v >= -1000 && v <= 1000;
    };
    SprtTest s;
    // Evaluated left to right: the comma is known to exist before the text is split, and both
    // values are set before they are compared.
    if (komma == std::string::npos || !zahl(text.substr(0, komma), s.elo0) ||
        !zahl(text.substr(komma + 1), s.elo1) || !(s.elo0 < s.elo1))
        throw Eingabefehler("--sprt erwartet ELO0,ELO1 mit ELO0 < ELO1 (je -1000 bis 1000), "
                            "nicht \"" +
                            text + "\"");
    return s;
}

} // namespace orvane
