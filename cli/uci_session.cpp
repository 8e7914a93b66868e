#include "cli/uci_session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <new>
#include <sstream>
#include <system_error>

#include "cli/args.h"
#include "cli/ply_json.h"
#include "core/topology.h"
#include "game/draw_limit.h"

namespace orvane::cli {

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int kMaxThreads = 128;
constexpr int kMaxHashMB = 4096;

std::string Klein(std::string t) {
    for (char& c : t)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

std::vector<std::string> Woerter(const std::string& zeile) {
    std::istringstream in(zeile);
    std::vector<std::string> w;
    std::string wort;
    while (in >> wort)
        w.push_back(wort);
    return w;
}

// A whole number in [min, max]; nothing for anything else.
std::optional<int64_t> GanzeZahl(const std::string& t, int64_t min, int64_t max) {
    int64_t v = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (fehler != std::errc() || ende != t.data() + t.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

std::string AngabeText(const ZugAngabe& a) {
    std::string t;
    if (a.Von != 0) t = Notation(a.Von) + "-";
    return t + Notation(a.Nach);
}

bool IstGoParameter(const std::string& w) {
    for (const char* p : {"depth", "movetime", "wtime", "btime", "winc", "binc", "movestogo",
                          "nodes", "mate", "infinite", "ponder", "searchmoves"})
        if (w == p) return true;
    return false;
}

// A removal as a token of its own ("xg7").
std::string SchlagText(int32_t punkt) {
    std::string t = "x";
    t += Notation(punkt);
    return t;
}

// The move without its removal ("a1-a4" of "a1-a4xg7").
std::string OhneSchlagen(const std::string& zug) {
    return zug.substr(0, zug.find('x'));
}

} // namespace

// The search's displays as the protocol shows them: an info line per iteration.
class UciSitzung::Anzeige final : public SuchAnzeige {
  public:
    explicit Anzeige(UciSitzung& s) : s_(s) {}
    void ZeigeTiefe(bool /*aktiv*/, int /*tiefe*/, int /*erreicht*/) override { s_.InfoZeile(); }

  private:
    UciSitzung& s_;
};

UciSitzung::UciSitzung(std::ostream& aus, Reporter& reporter)
    : aus_(aus), anzeige_(std::make_unique<Anzeige>(*this)), partie_(reporter) {
    Engine& e = partie_.engine;
    e.Anzeige = anzeige_.get();
    // A stop that arrives before the search has cleared its flags is renewed here.
    e.Pumpe = [this, &e] {
        if (stop_) e.SofortZiehen = true;
    };
    wahl_.verfahren = Verfahren::stark;
    suche_ = std::make_unique<SuchSeite>(e, wahl_);
    stellung_ = SpieleUciZuege(partie_, {});
}

UciSitzung::~UciSitzung() {
    Stop();
    SucheAbwarten();
}

void UciSitzung::Schreibe(const std::string& zeile) {
    std::lock_guard<std::mutex> l(ausMutex_);
    aus_ << zeile << '\n' << std::flush;
}

void UciSitzung::SucheAbwarten() {
    if (sucher_.joinable()) sucher_.join();
}

bool UciSitzung::Zeile(const std::string& zeile) {
    const std::vector<std::string> w = Woerter(zeile);
    if (w.empty()) return true;
    const std::string& befehl = w[0];
    if (befehl == "quit") {
        Stop();
        SucheAbwarten();
        return false;
    }
    if (befehl == "isready") {
        Schreibe("readyok");
    } else if (befehl == "stop") {
        Stop();
    } else if (befehl == "uci") {
        Uci();
    } else if (befehl == "debug") {
        // Nothing to switch: the engine's messages always go to stderr.
    } else if (befehl == "setoption" || befehl == "ucinewgame" || befehl == "position" ||
               befehl == "go") {
        // A search by depth or time, or a stopped one, first runs to its end (commands
        // piped in one go are taken in order); an endless one waits for stop, so the
        // command is refused.
        if (sucht_ && endlos_ && !stop_) {
            Info(befehl + " während einer Suche ohne Ende wird nicht ausgeführt; erst stop");
            // Every go is answered, also one that is refused.
            if (befehl == "go") Schreibe("bestmove (none)");
            return true;
        }
        SucheAbwarten();
        if (befehl == "setoption")
            SetzeOption(w);
        else if (befehl == "ucinewgame")
            NeuesSpiel();
        else if (befehl == "position")
            Position(w);
        else
            Go(w);
    } else {
        Info("unbekannter Befehl \"" + befehl + "\" wird ignoriert");
    }
    return true;
}

void UciSitzung::Eingabeende() {
    if (sucht_ && endlos_) Stop();
    SucheAbwarten();
}

void UciSitzung::Uci() {
    Schreibe("id name Orvane 2.5");
    Schreibe("id author Orvane-Entwickler");
    Schreibe("option name Search type combo default strong var classic var strong");
    Schreibe("option name Threads type spin default 1 min 1 max " + std::to_string(kMaxThreads));
    Schreibe("option name Hash type spin default " + std::to_string(kStarkTabelleMB) +
             " min 1 max " + std::to_string(kMaxHashMB));
    Schreibe("option name DrawLimit type combo default 40 var off var 40 var 60 var 100");
    Schreibe("option name RemovalAsOwnMove type check default false");
    Schreibe("option name DatabasePath type string default <empty>");
    Schreibe("uciok");
}

bool UciSitzung::SucheNeuBauen(const SuchSeitenWahl& wahl) {
    try {
        auto neu = std::make_unique<SuchSeite>(partie_.engine, wahl);
        suche_ = std::move(neu);
        wahl_ = wahl;
        merkStellung_.reset();
        return true;
    } catch (const std::bad_alloc&) {
        Info("zu wenig Arbeitsspeicher für diese Einstellung; die Suche bleibt, wie sie war");
    } catch (const std::system_error& f) {
        Info(std::string("die Suchthreads können nicht gestartet werden (") + f.what() +
             "); die Suche bleibt, wie sie war");
    }
    return false;
}

void UciSitzung::SetzeOption(const std::vector<std::string>& w) {
    // "setoption name <name> [value <value>]"; names may hold blanks.
    std::size_t i = 1;
    if (i >= w.size() || w[i] != "name") {
        Info("setoption erwartet \"setoption name N value V\"");
        return;
    }
    std::string name, wert;
    for (++i; i < w.size() && w[i] != "value"; ++i)
        name += (name.empty() ? "" : " ") + w[i];
    if (i < w.size())
        for (++i; i < w.size(); ++i)
            wert += (wert.empty() ? "" : " ") + w[i];
    const std::string n = Klein(name);
    const std::string v = Klein(wert);
    auto falsch = [&](const std::string& erwartet) {
        Info("Option " + name + " erwartet " + erwartet + ", nicht \"" + wert + "\"");
    };
    SuchSeitenWahl neu = wahl_;
    if (n == "search") {
        if (v != "classic" && v != "strong") return falsch("classic oder strong");
        neu.verfahren = v == "strong" ? Verfahren::stark : Verfahren::klassisch;
        SucheNeuBauen(neu);
    } else if (n == "threads") {
        const auto z = GanzeZahl(v, 1, kMaxThreads);
        if (!z) return falsch("eine Zahl von 1 bis " + std::to_string(kMaxThreads));
        neu.threads = int(*z);
        SucheNeuBauen(neu);
    } else if (n == "hash") {
        const auto z = GanzeZahl(v, 1, kMaxHashMB);
        if (!z) return falsch("Megabytes von 1 bis " + std::to_string(kMaxHashMB));
        neu.tabelleMB = std::size_t(*z);
        SucheNeuBauen(neu);
    } else if (n == "drawlimit") {
        const auto eintrag = RemisEintragAusWort(v);
        if (!eintrag) return falsch(kRemisGrenzenListe);
        remisEintrag_ = *eintrag;
        // The database is read under the limit played.
        if (!neu.datenbank.empty()) {
            neu.remisGrenze = RemisGrenzeFuerEintrag(remisEintrag_);
            SucheNeuBauen(neu);
        }
    } else if (n == "databasepath") {
        // The folder keeps its spelling; empty (or "<empty>") plays without the database.
        neu.datenbank = wert == "<empty>" ? std::string() : wert;
        neu.remisGrenze = RemisGrenzeFuerEintrag(remisEintrag_);
        if (!neu.datenbank.empty() && wahl_.verfahren == Verfahren::klassisch)
            Info("die Datenbank gilt nur für Search strong");
        SucheNeuBauen(neu);
    } else if (n == "removalasownmove") {
        if (v != "true" && v != "false") return falsch("true oder false");
        schlagenEinzeln_ = v == "true";
        merkStellung_.reset();
    } else {
        Info("unbekannte Option \"" + name + "\"");
    }
}

void UciSitzung::NeuesSpiel() {
    suche_->NeuesSpiel();
    merkStellung_.reset();
    stellung_ = SpieleUciZuege(partie_, {});
}

void UciSitzung::Position(const std::vector<std::string>& w) {
    const std::string art = w.size() >= 2 ? w[1] : "";
    if (art != "startpos" && art != "fen" && art != "setup") {
        Info("position erwartet \"position startpos|fen <FEN>|setup <Aufstellung> [moves ...]\"");
        return;
    }
    std::size_t zuegeAb = w.size();
    for (std::size_t i = 2; i < w.size(); ++i)
        if (w[i] == "moves") {
            zuegeAb = i;
            break;
        }
    const std::vector<std::string> felder(w.begin() + 2, w.begin() + std::ptrdiff_t(zuegeAb));
    const std::vector<std::string> zuege(
        w.begin() + std::ptrdiff_t(std::min(zuegeAb + 1, w.size())), w.end());
    try {
        UciStart start;
        if (art == "startpos" && !felder.empty())
            throw Eingabefehler("nach startpos darf nur moves folgen, nicht \"" + felder[0] + "\"");
        if (art == "fen") start = LeseFen(felder);
        if (art == "setup") {
            // The setup text may come in quotes; its words are joined again by blanks.
            for (const std::string& f : felder)
                start.aufstellung += (start.aufstellung.empty() ? "" : " ") + f;
            std::erase(start.aufstellung, '"');
            if (start.aufstellung.empty())
                throw Eingabefehler("position setup erwartet eine Aufstellung wie "
                                    "\"W:a1,d1 B:g7 PW:5 PB:4 T:w\"");
        }
        stellung_ = SpieleUciZuege(partie_, zuege, start);
    } catch (const Eingabefehler& f) {
        std::string text = f.what();
        if (text.rfind("position", 0) != 0) text = "position: " + text;
        Info(text + "; die Stellung bleibt, wie sie war");
        // The old position was legal: playing it again from its start restores it.
        std::vector<std::string> alt = stellung_.zuege;
        if (stellung_.offen) alt.push_back(AngabeText(*stellung_.offen));
        stellung_ = SpieleUciZuege(partie_, alt, stellung_.start);
    }
}

void UciSitzung::GoAblehnen(const std::string& grund) {
    Info("go: " + grund + "; go wird nicht ausgeführt");
    Schreibe("bestmove (none)");
}

void UciSitzung::Go(const std::vector<std::string>& w) {
    SuchGrenzen a;
    std::optional<int64_t> tiefe, movetime, wtime, btime, winc, binc, movestogo, knoten, matt;
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "infinite") {
            a.Endlos = true;
            continue;
        }
        if (w[i] == "ponder") {
            Info("go: ponder wird nicht unterstützt und ignoriert; gesucht wird sofort");
            continue;
        }
        if (w[i] == "searchmoves") {
            // Its moves run up to the next parameter.
            while (i + 1 < w.size() && !IstGoParameter(w[i + 1]))
                ++i;
            Info("go: searchmoves wird nicht unterstützt und ignoriert; gesucht wird unter "
                 "allen Zügen");
            continue;
        }
        std::optional<int64_t>* ziel = w[i] == "depth"       ? &tiefe
                                       : w[i] == "movetime"  ? &movetime
                                       : w[i] == "wtime"     ? &wtime
                                       : w[i] == "btime"     ? &btime
                                       : w[i] == "winc"      ? &winc
                                       : w[i] == "binc"      ? &binc
                                       : w[i] == "movestogo" ? &movestogo
                                       : w[i] == "nodes"     ? &knoten
                                       : w[i] == "mate"      ? &matt
                                                             : nullptr;
        if (!ziel) return GoAblehnen("unbekannter Parameter \"" + w[i] + "\"");
        // Clocks may run below zero in some programs; every other value is positive.
        const bool uhr = ziel == &wtime || ziel == &btime;
        const bool abEins = ziel == &tiefe || ziel == &knoten || ziel == &matt;
        const auto z = i + 1 < w.size()
                           ? GanzeZahl(w[i + 1], uhr ? -(int64_t(1) << 40) : 0, int64_t(1) << 40)
                           : std::nullopt;
        if (!z || (abEins && *z < 1))
            return GoAblehnen(w[i] + " braucht eine Zahl" + (abEins ? " ab 1" : " ab 0"));
        *ziel = *z;
        ++i;
    }
    const bool weiss = partie_.AmZug() == TFarbe::clWeiss;
    const auto& uhr = weiss ? wtime : btime;
    const auto& plus = weiss ? winc : binc;
    const int maxTiefe = suche_->MaxTiefe();
    // Under a time the depth is the deepest; the parallel search also sizes its
    // pre-search by it. The budget is made from these limits (engine/time_budget.h).
    a.Tiefe = maxTiefe;
    a.Knoten = knoten.value_or(0);
    a.ZugzeitMs = movetime;
    if (uhr) {
        a.UhrMs = *uhr;
        a.ZuwachsMs = plus.value_or(0);
        a.ZuegeBisKontrolle = movestogo.value_or(0);
    }
    if (a.Endlos || movetime || uhr) {
        // By time, or by depth to the deepest for "infinite" (the answer waits for stop).
    } else if (tiefe || matt) {
        // A win in N moves is decided by the (2N - 1)-th half-move from here.
        const int64_t fuerMatt = matt ? 2 * *matt - 1 : std::numeric_limits<int64_t>::max();
        const int64_t gewuenscht = std::min(tiefe.value_or(fuerMatt), fuerMatt);
        if (gewuenscht > maxTiefe)
            Info("go: " +
                 (gewuenscht == fuerMatt ? "mate " + std::to_string(*matt) + " braucht Tiefe "
                                         : "depth ") +
                 std::to_string(gewuenscht) + ", die tiefste Iteration dieser Suche ist " +
                 std::to_string(maxTiefe) + "; gesucht wird bis Tiefe " + std::to_string(maxTiefe));
        a.Tiefe = int(std::min<int64_t>(gewuenscht, maxTiefe));
    }

    // The removal after a mill move that this engine answered without it.
    if (stellung_.offen && merkStellung_ && merkStellung_->zuege == stellung_.zuege &&
        merkStellung_->start == stellung_.start && merkZug_.Von == stellung_.offen->Von &&
        merkZug_.Nach == stellung_.offen->Nach) {
        merkStellung_.reset();
        Schreibe("bestmove " + SchlagText(merkZug_.Entf));
        return;
    }
    merkStellung_.reset();
    const TZug& position = partie_.Stellung();
    if (partie_.spiel.ZugNummer > kMaxSpielZuege ||
        (partie_.spiel.ZugNummer > 1 && Spiel::IstBeendet(position))) {
        Info("das Spiel ist beendet");
        Schreibe("bestmove (none)");
        return;
    }
    stop_ = false;
    endlos_ = a.Endlos;
    sucht_ = true;
    try {
        sucher_ = std::thread(&UciSitzung::SucheLauf, this, a);
    } catch (const std::system_error& f) {
        sucht_ = false;
        Info(std::string("die Suche kann nicht gestartet werden: ") + f.what());
        Schreibe("bestmove (none)");
    }
}

void UciSitzung::Stop() {
    if (!sucht_) return;
    {
        std::lock_guard<std::mutex> l(stopMutex_);
        stop_ = true;
    }
    partie_.engine.SofortZiehen = true;
    stopSignal_.notify_all();
}

void UciSitzung::SucheLauf(SuchGrenzen a) {
    Engine& e = partie_.engine;
    e.Einstellungen.RemisGrenze = RemisGrenzeFuerEintrag(remisEintrag_);
    letzteTiefe_ = 0;
    start_ = Uhr::now();
    try {
        suche_->Suche(a, partie_.Stellung(), partie_.spiel.ZugNummer, partie_.AmZug());
    } catch (const std::exception& f) {
        Info(std::string("Fehler in der Suche: ") + f.what());
    }
    if (a.Endlos) {
        std::unique_lock<std::mutex> l(stopMutex_);
        stopSignal_.wait(l, [this] { return stop_.load(); });
    }
    std::string zug = "(none)";
    try {
        zug = BesterZug();
    } catch (const std::exception& f) {
        Info(std::string("Fehler: ") + f.what());
    }
    // Cleared before the answer: a command sent on it must find the search finished.
    sucht_ = false;
    Schreibe("bestmove " + zug);
}

std::string UciSitzung::BesterZug() {
    Engine& e = partie_.engine;
    if (e.KeineZuege) {
        Info("keine Züge: die Seite am Zug ist blockiert");
        return "(none)";
    }
    const TStep& r = e.ErgebnisStep;
    const bool ergebnis = e.ErgebnisVorhanden && r.ZuegeAnzahl > 0;
    auto passt = [&](const TZug& z) {
        return !stellung_.offen ||
               (z.VonPosition == stellung_.offen->Von && z.NachPosition == stellung_.offen->Nach);
    };
    const TZug* bester = nullptr;
    for (int i = 1; ergebnis && i <= r.ZuegeAnzahl && !bester; ++i)
        if (passt(r.Zuege[i])) bester = &r.Zuege[i];
    auto liste = std::make_unique<TStep>();
    if (!bester) {
        // Stopped before the first iteration ended: any legal move is better than none.
        ListeLegaleZuege(e, partie_.Stellung(), partie_.spiel.ZugNummer, partie_.AmZug(), *liste);
        for (int i = 1; i <= liste->ZuegeAnzahl && !bester; ++i)
            if (passt(liste->Zuege[i])) bester = &liste->Zuege[i];
    }
    if (!bester) {
        Info("kein Zug gefunden");
        return "(none)";
    }
    const std::string zug = ZugNotation(*bester);
    if (stellung_.offen) return SchlagText(bester->EntfStein);
    if (schlagenEinzeln_ && bester->EntfStein != 0) {
        merkStellung_ = stellung_;
        merkZug_ = {bester->VonPosition, bester->NachPosition, bester->EntfStein};
        return OhneSchlagen(zug);
    }
    return zug;
}

// After every iteration the search has published: its depth, value, count, time and line.
void UciSitzung::InfoZeile() {
    const Engine& e = partie_.engine;
    const int tiefe = suche_->ErreichteTiefe();
    if (!e.ErgebnisVorhanden || e.ErgebnisStep.ZuegeAnzahl <= 0 || tiefe <= letzteTiefe_) return;
    letzteTiefe_ = tiefe;
    // With a mill move waiting for its removal the answer is among that move's removals:
    // the line shown is the one of the move the answer takes, starting with its removal.
    const TStep& r = e.ErgebnisStep;
    int gewaehlt = 1;
    if (stellung_.offen) {
        gewaehlt = 0;
        for (int i = 1; i <= r.ZuegeAnzahl && gewaehlt == 0; ++i)
            if (r.Zuege[i].VonPosition == stellung_.offen->Von &&
                r.Zuege[i].NachPosition == stellung_.offen->Nach)
                gewaehlt = i;
        if (gewaehlt == 0) return;
    }
    const TZug& z = r.Zuege[gewaehlt];
    const TZugWert& w = z.Wertung;
    std::string wert;
    switch (w.ZugResGesamt) {
    case TZugResZiehend::rsWIN:
        wert = "mate " + std::to_string((w.ResultInXZuegen + 2) / 2);
        break;
    case TZugResZiehend::rsLOSS:
        wert = "mate -" + std::to_string(std::max(1, (w.ResultInXZuegen + 1) / 2));
        break;
    case TZugResZiehend::rsZarke: {
        // A stone is a hundred centipawns, in the points of the search that valued it.
        const double teiler = suche_->PunkteJeStein() / 100.0;
        wert = "cp " + std::to_string(std::llround(w.PunktWertGes / teiler));
        break;
    }
    default:
        wert = "cp 0";
    }
    // A move the database values is reported with its exact value: a win or loss in n
    // moves of the winner, a draw as 0.
    if (const db::DatenbankWissen* wissen = suche_->Wissen()) {
        const StarkStellung wurzel = StarkAusZug(partie_.Stellung(), partie_.AmZug());
        if (StarkWissenDeckt(wurzel)) {
            const TSmartZug& f = z.SmartZuege[1];
            const StarkEndspielWert v = StarkWissenZug(
                *wissen, wurzel, {z.VonPosition, z.NachPosition, z.EntfStein, z.ErgibtZarke},
                f.RemisOhneZarke || f.RemisWiederholung);
            if (v.art == StarkEndspielWert::Art::remis) wert = "cp 0";
            if (v.art == StarkEndspielWert::Art::sieg)
                wert = "mate " + std::to_string((v.halbzuege + 1) / 2);
            if (v.art == StarkEndspielWert::Art::niederlage)
                wert = "mate -" + std::to_string(std::max(1, (v.halbzuege + 1) / 2));
        }
    }
    const int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start_).count();
    const uint64_t knoten = suche_->Knoten();
    std::string zeile = "info depth " + std::to_string(tiefe) + " score " + wert + " nodes " +
                        std::to_string(knoten) + " nps " +
                        std::to_string(knoten * 1000 / uint64_t(std::max<int64_t>(ms, 1))) +
                        " time " + std::to_string(ms) + " pv";
    std::vector<std::string> linie = ZugLinie(z);
    if (stellung_.offen && !linie.empty()) linie[0] = SchlagText(z.EntfStein);
    for (std::size_t k = 0; k < linie.size(); ++k) {
        const std::string& zug = linie[k];
        // In the placing phase the classic search looks ahead with virtual plies
        // (passes and moves no game could make yet): the line ends before them.
        int virtuellAb = 0;
        if (zug == "---" || (wahl_.verfahren == Verfahren::klassisch &&
                             e.IstVirtuell(partie_.Stellung(), int(k) + 1, virtuellAb)))
            break;
        const auto x = zug.find('x');
        zeile += ' ';
        if (schlagenEinzeln_ && x != std::string::npos && x > 0) {
            zeile.append(zug, 0, x);
            zeile += ' ';
            zeile.append(zug, x, std::string::npos);
        } else {
            zeile += zug;
        }
    }
    Schreibe(zeile);
}

} // namespace orvane::cli
