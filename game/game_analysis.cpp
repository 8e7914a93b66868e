/*
 * Values a recorded game position by position and derives marks, texts, annotations and graph
 * heights from those values. Beginne copies the record and has to run first; after that
 * NaechsteStellung fills one open position per call from the thinker, and Exakt may replace the
 * search's values with the database's. Values are stored for the side to move, and WertFuerWeiss
 * turns them to White's view for the output functions. Marks are not stored: Zug works them out on
 * request from the positions before and after the move, so an answer can change while later
 * positions are still being valued.
 */
#include "game/game_analysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/move_notation.h"
#include "core/topology.h"
#include "core/window_text.h"
#include "game/spiel.h"

namespace orvane {

namespace {

// Outcome class of a valuation: a forced win above everything open, a forced loss below.
int Klasse(const Bewertung& b) {
    switch (b.Art) {
    case WertArt::Gewinn:
        return 2;
    case WertArt::Verlust:
        return 0;
    case WertArt::Punkte:
    case WertArt::Remis:
        break;
    }
    return 1;
}

bool HatEndeFlag(const TSmartZug& s) {
    return s.GewinnDurchZarke || s.GewinnDurchBlock || s.RemisOhneZarke || s.RemisWiederholung;
}

} // namespace

Bewertung AndereSeite(const Bewertung& b) {
    Bewertung r = b;
    // The tests read b and not the copy r. Testing r would turn a win into a loss and straight
    // back into a win.
    if (b.Art == WertArt::Gewinn) r.Art = WertArt::Verlust;
    if (b.Art == WertArt::Verlust) r.Art = WertArt::Gewinn;
    if (b.Art == WertArt::Punkte) r.Punkte = -b.Punkte;
    return r;
}

// A position lost for its side to move in 0 half-moves makes the move leading there a win in 1.
// Points only change their sign and keep Halbzuege at 0.
Bewertung VorDemZug(const Bewertung& nachher) {
    Bewertung r = AndereSeite(nachher);
    if (r.Art != WertArt::Punkte) ++r.Halbzuege;
    return r;
}

Bewertung AusZugWertung(const TZugWert& w) {
    Bewertung b;
    switch (w.ZugResGesamt) {
    case TZugResZiehend::rsWIN:
        b.Art = WertArt::Gewinn;
        break;
    case TZugResZiehend::rsLOSS:
        b.Art = WertArt::Verlust;
        break;
    case TZugResZiehend::rsWDH:
        b.Art = WertArt::Remis;
        break;
    case TZugResZiehend::rsZarke:
    case TZugResZiehend::rsNIL:
        b.Punkte = w.PunktWertGes;
        return b;
    }
    // The move itself counts as a half-move, so a ResultInXZuegen of 0 becomes 1. Point values
    // have returned above and keep 0.
    b.Halbzuege = w.ResultInXZuegen + 1;
    return b;
}

const char* MarkierungsZeichen(Markierung m) {
    switch (m) {
    case Markierung::Fehler:
        return "?";
    case Markierung::Patzer:
        return "??";
    case Markierung::Keine:
        break;
    }
    return "";
}

bool GleicherZug(const TZug& a, const TZug& b) {
    return a.VonPosition == b.VonPosition && a.NachPosition == b.NachPosition &&
           a.EntfStein == b.EntfStein;
}

std::string ZugKurz(const TZug& zug) {
    if (zug.NachPosition == 0) return {};
    return ZugNotation(zug);
}

std::string LinienText(const TZug& zug) {
    if (zug.NachPosition == 0) return {};
    std::string t = ZugKurz(zug);
    // The end flags of the first ply sit in SmartZuege[1], while its points are read from the
    // record itself. That is why the loop starts at 2 and this check stands apart.
    if (HatEndeFlag(zug.SmartZuege[1])) return t;
    const int ende = std::min<int>(zug.StepMaxZug, kMaxSteps);
    for (int s = 2; s <= ende; ++s) {
        t += ' ';
        t += ZugNotation(zug.SmartZuege[s]);
        if (HatEndeFlag(zug.SmartZuege[s])) break;
    }
    return t;
}

std::string SpielbarerLinienText(const TZug& zug, const TZug& stellung) {
    if (zug.NachPosition == 0) return {};
    // Stones placed by the side to move at the root and by the other side; the root
    // record's standing side is the one to move.
    int gesetzt[2] = {stellung.BrettNachZug.GesetzteSteineStehend,
                      stellung.BrettNachZug.GesetzteSteineZiehend};
    std::string t;
    const int ende = HatEndeFlag(zug.SmartZuege[1]) ? 1 : std::min<int>(zug.StepMaxZug, kMaxSteps);
    // The first ply is tried even when StepMaxZug is 0, since the record itself holds a move. Odd
    // plies belong to the side to move at the root and use gesetzt[0], even plies use gesetzt[1].
    for (int s = 1; s <= std::max(ende, 1); ++s) {
        const TSmartZug& m = zug.SmartZuege[s];
        const int32_t von = s == 1 ? zug.VonPosition : m.VonPosition;
        const int32_t nach = s == 1 ? zug.NachPosition : m.NachPosition;
        int& seite = gesetzt[(s - 1) % 2];
        // A pass, a move while stones are still to be placed, or a placement after all
        // are placed: the search's look ahead, not a game.
        if (nach == 0 || (von != 0) != (seite >= 9)) break;
        // Counting here lets the test above follow the change of phase. A side with 8 stones
        // placed may place once more, which makes 9; its next ply must then have a starting point
        // or the line ends.
        if (von == 0) ++seite;
        if (!t.empty()) t += ' ';
        t += s == 1 ? ZugKurz(zug) : ZugNotation(m);
        if (s > 1 && HatEndeFlag(m)) break;
    }
    return t;
}

// Position n is the record after move n - 1, which is stored at index n - 2; position 1 is the
// start record. An open position still has an empty BesterZug and gives "". A number outside the
// positions makes at() throw.
std::string PartieAnalyse::Linie(int n) const {
    const TZug& stellung = n <= 1 ? startZug_ : zuege_.at(std::size_t(n - 2));
    return SpielbarerLinienText(Stellung(n).BesterZug, stellung);
}

std::string BewertungsText(const Bewertung& b, double punkteJeStein) {
    switch (b.Art) {
    case WertArt::Gewinn:
        return UiFormat(UiText("Zugbewertung", "gewinnt (%1)"), {std::to_string(b.Halbzuege)});
    case WertArt::Verlust:
        return UiFormat(UiText("Zugbewertung", "verliert (%1)"), {std::to_string(b.Halbzuege)});
    case WertArt::Remis:
        return UiFormat(UiText("Zugbewertung", "Remis (%1)"), {std::to_string(b.Halbzuege)});
    case WertArt::Punkte:
        break;
    }
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%+.2f", punkteJeStein > 0 ? b.Punkte / punkteJeStein : 0);
    const std::string t = puffer;
    // Small values round to zero but keep their sign in the format, so 0.003 and -0.003 stones
    // would show as "+0.00" and "-0.00".
    return t == "+0.00" || t == "-0.00" ? "0.00" : t;
}

std::string EvalKommando(const Bewertung& weiss, double punkteJeStein) {
    std::string wert;
    switch (weiss.Art) {
    case WertArt::Gewinn:
    case WertArt::Verlust:
        if (weiss.Halbzuege <= 0) return {};
        wert = weiss.Art == WertArt::Gewinn ? "#" : "#-";
        // The winner makes the last half-move. A win in 5 with the winner to move takes 3 of its
        // own moves, (5 + 1) / 2; a win in 4 with the loser to move takes 2, as the division drops
        // the remainder.
        wert += std::to_string((weiss.Halbzuege + 1) / 2);
        break;
    case WertArt::Remis:
        wert = "0.00";
        break;
    case WertArt::Punkte: {
        char puffer[32];
        const double steine = punkteJeStein > 0 ? weiss.Punkte / punkteJeStein : 0;
        std::snprintf(puffer, sizeof puffer, "%.2f", steine);
        wert = puffer;
        // A value that rounds to zero is written without a sign.
        if (wert == "-0.00") wert = "0.00";
        break;
    }
    }
    return "[%eval " + wert + "]";
}

double GrafikWert(const Bewertung& weiss, double punkteJeStein) {
    switch (weiss.Art) {
    case WertArt::Gewinn:
        return kGrafikRand;
    case WertArt::Verlust:
        return -kGrafikRand;
    case WertArt::Remis:
        return 0;
    case WertArt::Punkte:
        break;
    }
    const double steine = punkteJeStein > 0 ? weiss.Punkte / punkteJeStein : 0;
    // 7.3 stones are drawn at 5, below the edge at 6, so a large lead in points cannot be taken
    // for a forced win.
    return std::clamp(steine, -kGrafikSteine, kGrafikSteine);
}

int MarkierungsNag(Markierung m) {
    return m == Markierung::Fehler ? 2 : m == Markierung::Patzer ? 4 : 0;
}

std::vector<PgnAnmerkung> AnalysePgnAnmerkungen(const PartieAnalyse& a) {
    std::vector<PgnAnmerkung> alle;
    for (int k = 1; k <= a.ZuegeAnzahl(); ++k) {
        const ZugAnmerkung m = AnalyseAnmerkung(a, k);
        PgnAnmerkung p;
        p.Kommentar = m.Kommentar;
        if (m.Nag != 0) p.Nags.push_back(m.Nag);
        // A move without comment or mark still gets its empty entry, which keeps entry k - 1
        // matched to move k.
        alle.push_back(std::move(p));
    }
    return alle;
}

ZugAnmerkung AnalyseAnmerkung(const PartieAnalyse& a, int k) {
    ZugAnmerkung m;
    if (k < 1 || k > a.ZuegeAnzahl()) return m;
    // The comment needs the position after the move, k + 1. It has no value while open or when the
    // record is full, and the comment then starts without the eval command. The mark and the
    // better line come from position k.
    if (const auto weiss = a.WertFuerWeiss(k + 1))
        m.Kommentar = EvalKommando(*weiss, a.Einstellungen().PunkteJeStein);
    const ZugAnalyse z = a.Zug(k);
    m.Nag = MarkierungsNag(z.Marke);
    if (z.Marke != Markierung::Keine) {
        if (!m.Kommentar.empty()) m.Kommentar += ' ';
        m.Kommentar += "besser: ";
        m.Kommentar += a.Linie(k);
    }
    return m;
}

PartieAnalyse::PartieAnalyse(AnalyseEinstellungen e) : einstellungen_(e) {}

void PartieAnalyse::Beginne(const Spiel& spiel) {
    startZug_ = spiel.StartZug;
    startFarbe_ = spiel.StartFarbe;
    zuege_.clear();
    for (int k = 1; k <= spiel.SpielZuegeAnzahl; ++k)
        zuege_.push_back(spiel.SpielZuege[k].Zug);
    // The record holds 200 moves; a position after the 200th cannot be played from.
    const int stellungen = std::min(int(zuege_.size()) + 1, kMaxSpielZuege);
    stellungen_.assign(std::size_t(stellungen), StellungsAnalyse{});
    for (int n = 1; n <= stellungen; ++n) {
        StellungsAnalyse& s = stellungen_[std::size_t(n - 1)];
        s.ZugNummer = n;
        s.AmZug = spiel.FarbeVonZug(n);
        const TZug& z = spiel.StellungVon(n);
        // Position 1 stays open whatever flags the start record carries; from position 2 on, the
        // flags are those of a move in the record.
        if (n == 1 || !Spiel::IstBeendet(z)) continue;
        // The game ended with the move before: the side to move here has lost or drawn.
        const TSmartZug& e = z.SmartZuege[1];
        s.Zustand = StellungsAnalyse::Stand::Beendet;
        s.Wert.Art = e.GewinnDurchZarke || e.GewinnDurchBlock ? WertArt::Verlust : WertArt::Remis;
        // With 0 half-moves here, VorDemZug gives the move that ended the game a result in 1.
        s.Wert.Halbzuege = 0;
    }
}

int PartieAnalyse::OffeneStellungen() const {
    return int(std::count_if(stellungen_.begin(), stellungen_.end(), [](const StellungsAnalyse& s) {
        return s.Zustand == StellungsAnalyse::Stand::Offen;
    }));
}

int PartieAnalyse::NaechsteZugNummer() const {
    for (const StellungsAnalyse& s : stellungen_)
        if (s.Zustand == StellungsAnalyse::Stand::Offen) return s.ZugNummer;
    return 0;
}

bool PartieAnalyse::PasstZu(const Spiel& spiel) const {
    // Only the analysed moves are compared, so added moves do no harm, but taking one of them back
    // makes the record too short. The boards are compared as well as the moves.
    if (!Begonnen() || spiel.StartFarbe != startFarbe_ ||
        !(spiel.StartZug.BrettNachZug == startZug_.BrettNachZug) ||
        spiel.SpielZuegeAnzahl < int(zuege_.size()))
        return false;
    for (int k = 1; k <= int(zuege_.size()); ++k) {
        const TZug& a = spiel.SpielZuege[k].Zug;
        const TZug& b = zuege_[std::size_t(k - 1)];
        if (!GleicherZug(a, b) || !(a.BrettNachZug == b.BrettNachZug)) return false;
    }
    return true;
}

bool PartieAnalyse::NaechsteStellung(const Spiel& spiel, PositionsDenker& denker) {
    const int n = NaechsteZugNummer();
    if (n == 0 || !PasstZu(spiel)) return false;
    StellungsAnalyse& s = stellungen_[std::size_t(n - 1)];
    DenkAuftrag a;
    a.Stellung = n == 1 ? startZug_ : zuege_[std::size_t(n - 2)];
    a.ZugNummer = n;
    a.AmZug = s.AmZug;
    // The pointer leads into zuege_ and is null for the position after the last move, where no
    // move was played.
    a.Gespielt = n <= int(zuege_.size()) ? &zuege_[std::size_t(n - 1)] : nullptr;
    const auto start = std::chrono::steady_clock::now();
    DenkAntwort antwort;
    // Nothing has been written to s up to here, so a stopped search leaves the position open and
    // the next call tries it again.
    if (!denker.Denke(a, antwort)) return false;
    s.Millisekunden = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    s.Wert = antwort.Wert;
    s.BesterZug = antwort.BesterZug;
    s.GespielterWert = antwort.GespielterWert;
    s.Tiefe = antwort.Tiefe;
    s.Zustand = StellungsAnalyse::Stand::Bewertet;
    s.Exakt = false;
    // This has to follow the assignments above, because it overwrites Wert and GespielterWert. If
    // it returns early the search's values remain; BesterZug, Tiefe and the time are the search's
    // in either case.
    if (wissen_ != nullptr) Exakt(s, a.Stellung, a.Gespielt);
    return true;
}

namespace {
Bewertung AusWissen(const StarkEndspielWert& v) {
    switch (v.art) {
    case StarkEndspielWert::Art::sieg:
        return {WertArt::Gewinn, 0, v.halbzuege};
    case StarkEndspielWert::Art::niederlage:
        return {WertArt::Verlust, 0, v.halbzuege};
    default:
        // Unknown values would land here too and pass for draws, so Exakt sorts them out before
        // calling.
        return {WertArt::Remis, 0, 0};
    }
}
} // namespace

// Replaces both values or neither. Every early return comes before the first write to s, so a
// database value for the position is never set against a search value for the played move.
void PartieAnalyse::Exakt(StellungsAnalyse& s, const TZug& stellung, const TZug* gespielt) const {
    const StarkStellung p = StarkAusZug(stellung, s.AmZug);
    if (!StarkWissenDeckt(p)) return;
    const StarkEndspielWert v = wissen_->Wert(p.z, p.s, p.ohneZarke);
    if (v.art == StarkEndspielWert::Art::unbekannt) return;
    std::optional<Bewertung> zug;
    if (gespielt != nullptr) {
        const StarkZug m{gespielt->VonPosition, gespielt->NachPosition, gespielt->EntfStein,
                         gespielt->ErgibtZarke};
        // The points of a move do not show that it drew by repetition or by the count without a
        // mill, so the flags in its record are handed on with it.
        const TSmartZug& f = gespielt->SmartZuege[1];
        const StarkEndspielWert w =
            StarkWissenZug(*wissen_, p, m, f.RemisOhneZarke || f.RemisWiederholung);
        if (w.art == StarkEndspielWert::Art::unbekannt) return;
        zug = AusWissen(w);
    }
    s.Wert = AusWissen(v);
    s.GespielterWert = zug;
    s.Exakt = true;
}

std::optional<Bewertung> PartieAnalyse::WertFuerWeiss(int n) const {
    if (n < 1 || n > int(stellungen_.size())) return std::nullopt;
    const StellungsAnalyse& s = Stellung(n);
    if (s.Zustand == StellungsAnalyse::Stand::Offen) return std::nullopt;
    return s.AmZug == TFarbe::clWeiss ? s.Wert : AndereSeite(s.Wert);
}

double PartieAnalyse::Steine(const Bewertung& b) const {
    // Forced results have no size in stones and give 0, as does a scale that is zero or negative,
    // which cannot be divided by.
    if (b.Art != WertArt::Punkte || einstellungen_.PunkteJeStein <= 0) return 0;
    return b.Punkte / einstellungen_.PunkteJeStein;
}

int64_t PartieAnalyse::Millisekunden() const {
    int64_t summe = 0;
    for (const StellungsAnalyse& s : stellungen_)
        summe += s.Millisekunden;
    return summe;
}

std::optional<int64_t> PartieAnalyse::RestMillisekunden(int sekundenJeStellung) const {
    const int offen = OffeneStellungen();
    if (sekundenJeStellung > 0) return int64_t(offen) * sekundenJeStellung * 1000;
    const auto gesucht =
        std::count_if(stellungen_.begin(), stellungen_.end(), [](const StellungsAnalyse& s) {
            return s.Zustand == StellungsAnalyse::Stand::Bewertet;
        });
    // Without a searched position there is no average: the rest is 0 when nothing is open and
    // unknown otherwise. Positions where the game is over count neither as searched nor as open.
    if (gesucht == 0) return offen == 0 ? std::optional<int64_t>(0) : std::nullopt;
    // The average is cut to whole milliseconds first: 10000 ms for 3 positions give 3333, and 6
    // open ones 19998.
    return Millisekunden() / gesucht * offen;
}

ZugAnalyse PartieAnalyse::Zug(int k) const {
    ZugAnalyse z;
    z.Nr = k;
    if (k < 1 || k > ZuegeAnzahl()) return z;
    z.Zug = zuege_[std::size_t(k - 1)];
    const StellungsAnalyse& vor = Stellung(k);
    z.Farbe = vor.AmZug;
    if (vor.Zustand != StellungsAnalyse::Stand::Bewertet) return z;
    z.Vorher = vor.Wert;
    if (vor.Exakt && vor.GespielterWert) {
        // The database knows both: the mark follows from them alone.
        z.Nachher = *vor.GespielterWert;
        z.Bewertet = true;
        // Only the outcome class counts here. A win in 20 played instead of a win in 5 gets no
        // mark.
        if (Klasse(z.Nachher) < Klasse(z.Vorher)) z.Marke = Markierung::Patzer;
        return z;
    }
    if (GleicherZug(z.Zug, vor.BesterZug)) {
        // The best move was played: nothing lost, whatever a deeper look says next.
        z.Nachher = vor.Wert;
        z.Bewertet = true;
        return z;
    }
    // The position after the move was searched one ply deeper below the move than the
    // search before it could: a forced result found there is proven and decides; otherwise
    // the valuation from the same search as the best move is compared.
    std::optional<Bewertung> danach;
    if (k + 1 <= StellungenAnzahl() && Stellung(k + 1).Zustand != StellungsAnalyse::Stand::Offen)
        danach = VorDemZug(Stellung(k + 1).Wert);
    // A draw found after the move does not count as proven; it serves only when the search before
    // the move gave the played move no value.
    const bool bewiesen =
        danach && (danach->Art == WertArt::Gewinn || danach->Art == WertArt::Verlust);
    if (bewiesen || (danach && !vor.GespielterWert))
        z.Nachher = *danach;
    else if (vor.GespielterWert)
        z.Nachher = *vor.GespielterWert;
    else
        return z;
    z.Bewertet = true;
    // Draws and points share class 1, so a win given away for either is a blunder, however many
    // points remain.
    if (Klasse(z.Nachher) < Klasse(z.Vorher)) {
        z.Marke = Markierung::Patzer;
    } else if (Klasse(z.Vorher) == 1 && Klasse(z.Nachher) == 1) {
        // Best +1.20 and played +0.50 lose 0.70 stones, a mistake at a threshold of 0.5; a loss of
        // exactly 0.5 is not marked. The difference is negative when the played move is valued
        // higher.
        z.VerlustSteine = Steine(z.Vorher) - Steine(z.Nachher);
        if (z.VerlustSteine > einstellungen_.FehlerSchwelle) z.Marke = Markierung::Fehler;
    }
    return z;
}

} // namespace orvane
