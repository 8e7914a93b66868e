#include "game/library_build.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/window_text.h"
#include "engine/progress_texts.h"
#include "game/legal_moves.h"
#include "library/library_file.h"

namespace orvane {

namespace {

constexpr const char* kTausender = ".";

// Colour to move in the positions of segment s: White in even segments.
TFarbe FarbeAmZugIn(int s) {
    return s % 2 == 1 ? TFarbe::clSchwarz : TFarbe::clWeiss;
}

int64_t MsZwischen(BibErstellung::Uhr::time_point a, BibErstellung::Uhr::time_point b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

} // namespace

BibErstellung::BibErstellung(Engine& engine, Bibliothek& bib, BibErstellungPort& port,
                             Reporter& meldungen, SuchVerfahren* suche)
    : engine_(engine), bib_(bib), port_(port), meldungen_(meldungen),
      suche_(suche ? *suche : engine) {}

// ---------------------------------------------------------------------------------------
// The click and the run

BibErstellungsEnde BibErstellung::BibErstellenClick(const BibSegmentEinstellungen& e) {
    // The run values every root move at the full depth (its requests ask for it); the
    // option shows it.
    engine_.Einstellungen.CBVoll = true;
    // A result published before must not be played after the run.
    engine_.ErgebnisVorhanden = false;
    // The page's settings go into segments 0..17; segment 18 keeps its values.
    for (int s = 0; s < kBibLetztesSegment; ++s) {
        bib_.BibSegmente[std::size_t(s)].BibAktiv = e.Aktiv[std::size_t(s)];
        bib_.BibSegmente[std::size_t(s)].BibTiefe = e.Tiefe[std::size_t(s)];
    }
    // The progress figures count from now.
    TimerStarten();
    struct Aufraeumen {
        BibErstellung& b;
        ~Aufraeumen() {
            // Back to idle, also when an error ends the run: the grid recounted, no result
            // left to play, the play board open again.
            b.timerLaeuft_ = false;
            b.port_.AktualisiereBibGrid();
            b.engine_.ErgebnisVorhanden = false;
            b.port_.BrettSperren(false);
        }
    } aufraeumen{*this};
    return ErstelleBibliothek();
}

BibErstellungsEnde BibErstellung::ErstelleBibliothek() {
    // An empty library gets its two start entries; the play board is locked meanwhile.
    if (bib_.BibSegmente[0].BibCnt() < 2) bib_.StartEintraegeAnlegen();
    port_.BrettSperren(true);

    // Nothing calculated yet in this run.
    berechnet_ = 0;
    startBerechnet_ = false;
    auto& seg = bib_.BibSegmente;

    // Segment by segment: the opponent's replies below the previous segment first, then
    // the segment's positions into the library.
    BibInBibliothek inBibliothek(bib_);
    for (int s = 0; s < kBibLetztesSegment; ++s) {
        if (!seg[std::size_t(s)].BibAktiv) continue;
        if (s > 0) BerechneSpieler(s - 1);
        if (!BerechneSegment(s, inBibliothek)) {
            // The stopped search's result is not stored.
            ZeigeErstellungsStatus(UiText("Bibliothek", "Erstellung abgebrochen."));
            port_.AktualisiereBibGrid();
            return BibErstellungsEnde::Abgebrochen;
        }
    }

    // The summary: what was calculated, or that nothing was left to do.
    BibErstellungsEnde ende;
    if (startBerechnet_ || berechnet_ > 0) {
        ZeigeErstellungsStatus(UiText("Bibliothek", "Erstellung abgeschlossen."));
        ende = BibErstellungsEnde::Abgeschlossen;
    } else {
        port_.Status(UiTextMarkiert("Bibliothek", kNichtsZuTun));
        port_.Piep();
        ende = BibErstellungsEnde::NichtsZuTun;
    }
    port_.BrettSperren(false);
    return ende;
}

bool BibErstellung::BerechneSegment(int s, BibErgebnisZiel& ziel) {
    auto& seg = bib_.BibSegmente;
    int gezeigt = 0;
    // Counted down here: an entries file as destination leaves the library unchanged.
    int offen = int(OffeneStellungen(s, seg[std::size_t(s)].BibTiefe).size());
    // The passes k = 0..15 (never calculated, then calculated at depth k below the
    // minimum), each pass in the order Zufall draws.
    for (int k = 0; k <= 15; ++k) {
        std::vector<int> liste = SammleKandidaten(s, k);
        while (!liste.empty()) {
            const int x = Zufall(int(liste.size()));
            const int e = liste[std::size_t(x)];
            const int32_t tiefe = seg[std::size_t(s)].BibTiefe;
            const TBibZug E = seg[std::size_t(s)].BibZuege[std::size_t(e)];
            if (E.BibZuBerechnen && (!E.BibBerechnet || E.BibDenkTiefe < tiefe)) {
                // The labels of the position and the library board show it.
                BibStellungsAnzeige a;
                if (s == 0) {
                    a.ZugLab = UiText("Bibliothek", "Nullstellung als Basis für:");
                    startBerechnet_ = true;
                    gezeigt = 1;
                    a.BibAktivZNr = UiFormat(UiText("Bibliothek", "%1. Zug"), {"1"});
                } else {
                    a.ZugLab = UiFormat(UiText("Bibliothek", "%1. Zug als Basis für:"),
                                        {std::to_string(s)});
                    ++gezeigt;
                    a.BibAktivZNr =
                        UiFormat(UiText("Bibliothek", "%1. Zug"), {std::to_string(s + 1)});
                }
                a.BibDTiefe = std::to_string(tiefe);
                a.BibStellung = UiFormat(UiText("Bibliothek", "%1 (Zufall Stellung: %2)"),
                                         {std::to_string(gezeigt), std::to_string(e)});
                a.BibOpenZug = E.Zug;
                a.BibOpenFrb = Gegenfarbe(FarbeAmZugIn(s));
                a.Segment = s;
                a.Eintrag = e;
                a.Tiefe = tiefe;
                a.Gezeigt = gezeigt;
                a.OffenDanach = --offen;
                port_.StellungBeginnt(a);

                // The estimate of the remaining time starts anew; the search runs.
                BibStellStart = Jetzt();
                MSJeBew = 0;
                BibBew = 0;
                if (!StellungBerechnen(s, E.Zug, tiefe)) return false;
                // The result goes to its destination; the figures take in its moves, and
                // the grid and the port learn of the stored position.
                ziel.Speichere(E.Zug, engine_.ErgebnisStep);
                POnBibTimer();
                ZuegeUebernehmen();
                ++berechnet_;
                port_.AktualisiereBibGrid();
                port_.StellungGespeichert(s, e);
            }
            liste.erase(liste.begin() + x);
        }
    }
    return true;
}

std::vector<int> BibErstellung::SammleKandidaten(int s, int k) const {
    std::vector<int> liste;
    const TBibSegm& segment = bib_.BibSegmente[std::size_t(s)];
    if (!segment.BibAktiv) return liste;
    for (int j = 0; j < segment.BibCnt(); ++j) {
        const TBibZug& e = segment.BibZuege[std::size_t(j)];
        if (e.rSC != TrSC::rC || !e.BibZuBerechnen || !Anteil.Enthaelt(j)) continue;
        if (k == 0 ? !e.BibBerechnet
                   : e.BibBerechnet && e.BibDenkTiefe == k && e.BibDenkTiefe < segment.BibTiefe)
            liste.push_back(j);
    }
    return liste;
}

std::vector<int> BibErstellung::OffeneStellungen(int s, int tiefe) const {
    std::vector<int> liste;
    const TBibSegm& segment = bib_.BibSegmente[std::size_t(s)];
    for (int j = 0; j < segment.BibCnt(); ++j) {
        const TBibZug& e = segment.BibZuege[std::size_t(j)];
        if (e.rSC == TrSC::rC && e.BibZuBerechnen && Anteil.Enthaelt(j) &&
            (!e.BibBerechnet || e.BibDenkTiefe < tiefe))
            liste.push_back(j);
    }
    return liste;
}

void BibErstellung::BerechneSpieler(int r) {
    auto ply = std::make_unique<TStep>();
    // Entries appended to segment r + 1 never belong to segment r, so the count is fixed.
    const int anzahl = bib_.BibSegmente[std::size_t(r)].BibCnt();
    for (int j = 0; j < anzahl; ++j) {
        const TBibZug E = bib_.BibSegmente[std::size_t(r)].BibZuege[std::size_t(j)];
        if (E.rSC != TrSC::rS || !E.BibZuBerechnen || E.BibBerechnet) continue;
        ListeLegaleZuege(engine_, E.Zug, r + 1, FarbeAmZugIn(r), *ply);
        bib_.ErweitereSpieler(r, j, *ply);
    }
}

bool BibErstellung::StellungBerechnen(int s, const TZug& zug, int tiefe) {
    if (stopp_.load()) return false;
    // The pump of the search also drives the library timer and passes a stop request on:
    // a search clears Abbruch when it starts, so a request that came before it (a signal,
    // say) is set again at the first pump.
    std::function<void()> altePumpe = engine_.Pumpe;
    engine_.Pumpe = [this, altePumpe] {
        if (altePumpe) altePumpe();
        PumpeMitTakt();
    };
    struct PumpeZurueck {
        Engine& e;
        std::function<void()>& alt;
        ~PumpeZurueck() { e.Pumpe = alt; }
    } zurueck{engine_, altePumpe};

    engine_.GenZuegeZaehler = 0;
    SuchAuftrag auftrag;
    auftrag.Grenzen.Tiefe = tiefe;
    auftrag.Grenzen.AlleZuege = true;
    auftrag.Zug = zug;
    auftrag.ZugNummer = s + 1;
    auftrag.Farbe = FarbeAmZugIn(s);
    auftrag.VolleTiefe = true;
    suche_.Suche(auftrag);
    engine_.Anzeige->DenkTimerStoppen();
    if (stopp_.load()) engine_.Abbruch = true;
    return !engine_.Abbruch && engine_.ErgebnisVorhanden;
}

// ---------------------------------------------------------------------------------------
// Where the results go

void BibInBibliothek::Speichere(const TZug& position, const TStep& ergebnis) {
    bib_.AddBibi(position, ergebnis);
}

BibInEintragsdatei::BibInEintragsdatei(std::string pfad, std::chrono::milliseconds intervall,
                                       std::function<Uhr::time_point()> jetzt)
    : pfad_(std::move(pfad)), intervall_(intervall), jetzt_(std::move(jetzt)) {
    Schreibe();
}

void BibInEintragsdatei::Speichere(const TZug& position, const TStep& ergebnis) {
    SBibEintrag satz;
    satz.Stellung = position;
    satz.VirtuellAb = ergebnis.VirtuellAb;
    satz.STDenkTiefe = ergebnis.STDenkTiefe;
    for (int t = 1; t <= ergebnis.ZuegeAnzahl && t <= kMaxZuege; ++t)
        satz.Zuege.push_back(ergebnis.Zuege[t]);
    saetze_.push_back(std::move(satz));
    // The whole file is rewritten each time, so writing after every position would cost
    // more and more with the shard's length; the interval bounds it.
    if (jetzt_() - letzterSchreibvorgang_ >= intervall_) Schreibe();
}

void BibInEintragsdatei::Abschliessen() {
    if (geschrieben_ != saetze_.size()) Schreibe();
}

void BibInEintragsdatei::Schreibe() {
    if (!SpeichereSBib(pfad_, saetze_))
        throw EintragsdateiFehler("Die Eintragsdatei " + pfad_ + " kann nicht geschrieben werden.");
    geschrieben_ = saetze_.size();
    letzterSchreibvorgang_ = jetzt_();
    ++schreibvorgaenge_;
}

// ---------------------------------------------------------------------------------------
// The library timer

void BibErstellung::TimerStarten() {
    StartTime = Jetzt();
    AutoSaveTime = StartTime + AutosaveIntervall;
    ZuegeBibCnt = 0;
    ScoreCnt = 0;
    BibStellStart = StartTime;
    letzterTakt_ = StartTime;
    timerLaeuft_ = true;
    fortschritt_ = BibFortschritt{};
}

uint64_t BibErstellung::AktuelleZuege() const {
    return suche_.Zuege();
}

void BibErstellung::ZuegeUebernehmen() {
    ZuegeBibCnt += AktuelleZuege();
    engine_.GenZuegeZaehler = 0;
    if (engine_.ArbeiterZaehlerNullen) engine_.ArbeiterZaehlerNullen();
}

void BibErstellung::PumpeMitTakt() {
    if (stopp_.load()) engine_.Abbruch = true;
    if (!TaktAusPumpe || !timerLaeuft_) return;
    const auto jetzt = Jetzt();
    if (jetzt - letzterTakt_ < TaktIntervall) return;
    letzterTakt_ = jetzt;
    POnBibTimer();
}

void BibErstellung::POnBibTimer() {
    if (imTakt_) return;
    imTakt_ = true;
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{imTakt_};
    BibFortschritt& f = fortschritt_;
    const auto jetzt = Jetzt();

    // The status panel blinks.
    f.StatusGelb = !f.StatusGelb;
    // The moves generated so far: the stored positions' and the running search's.
    const int64_t dauer = MsZwischen(StartTime, jetzt);
    const uint64_t aktuell = AktuelleZuege();
    const uint64_t gesamt = ZuegeBibCnt + aktuell;
    f.Gesamt = gesamt;
    f.Stellung = aktuell;
    f.DauerMs = dauer;
    // Their texts and the rate.
    f.BibBerZgInsg = ZahlText(gesamt, kTausender);
    f.BibZuegeStellung = ZahlText(aktuell, kTausender);
    f.BibZgProSek = ZuegeProSekundeText(gesamt, dauer, kTausender);
    // Elapsed time of the run.
    f.BibDauer = DauerText(dauer / 1000);
    // Every 30 minutes the library is saved as Autosave.bib. A failed autosave is reported by
    // SpeichereBibliothek; the results stay in memory and the run goes on.
    if (jetzt >= AutoSaveTime) {
        AutoSaveTime = jetzt + AutosaveIntervall;
        if (AutosaveOrdner)
            SpeichereBibliothek((*AutosaveOrdner / "Autosave.bib").string(), bib_.BibSegmente,
                                meldungen_);
    }
    // Valued root moves of the position being calculated.
    const TStep& wurzel = engine_.Steps[1];
    const int n = std::clamp<int>(wurzel.ZuegeAnzahl, 0, kMaxZuege);
    const int v = BewerteteZuege(wurzel);
    f.Bewertet = v;
    f.ZuegeAnzahl = n;
    f.BibXVonY = std::to_string(v) + " / " + std::to_string(n);
    // The remaining time of the position, estimated from the time per valued root move.
    f.RestMs.reset();
    if (n < 1) {
        f.BibDauerSub = "---";
    } else {
        if (v > 0 && BibBew < v && v < n) {
            MSJeBew = MsZwischen(BibStellStart, jetzt) / v;
            ZeitBedarf = int64_t(n - v) * MSJeBew;
            BibBew = v;
            ZeitStop = jetzt;
        } else if (v == 0) {
            MSJeBew = 0;
        }
        if (MSJeBew > 0) {
            const int64_t rest = ZeitBedarf - MsZwischen(ZeitStop, jetzt);
            f.RestMs = rest;
            f.BibDauerSub = DauerText(rest / 1000);
        } else {
            f.BibDauerSub = "---";
        }
    }
    // The status text with one to ten running dots.
    ++ScoreCnt;
    std::string punkte(std::size_t(ScoreCnt), '.');
    punkte.resize(10, ' ');
    f.BibStatus = UiText("Bibliothek", "Berechnung läuft ") + punkte;
    if (ScoreCnt >= 10) ScoreCnt = 0;
    // The library's memory.
    f.BibBytes = SpeicherText(bib_.BibSegmente);

    port_.Fortschritt(f);
}

// ---------------------------------------------------------------------------------------
// Texts

void BibErstellung::ZeigeErstellungsStatus(const std::string& text) {
    port_.Status(ErstellungsStatusText(text, startBerechnet_, berechnet_));
    port_.Piep();
}

std::string BibErstellung::ErstellungsStatusText(const std::string& text, bool startBerechnet,
                                                 int n) {
    std::string t = text + "\r\n";
    if (n == 0) return t + UiText("Bibliothek", "Es wurde keine Stellung berechnet.");
    if (startBerechnet) {
        if (n == 1) return t + UiText("Bibliothek", "Es wurde die Nullstellung berechnet.");
        if (n == 2)
            return t + UiText("Bibliothek",
                              "Es wurde die Nullstellung und eine weitere Stellung berechnet.");
        return t +
               UiFormat(UiText("Bibliothek",
                               "Es wurde die Nullstellung und %1 weitere Stellungen berechnet."),
                        {std::to_string(n - 1)});
    }
    if (n == 1) return t + UiText("Bibliothek", "Es wurde eine Stellung berechnet.");
    return t + UiFormat(UiText("Bibliothek", "Es wurden %1 Stellungen berechnet."),
                        {std::to_string(n)});
}

// Integer division truncating toward zero, as the remaining-time figure is computed: an
// exceeded estimate of -65 s reads "0 Tage und 0h-1m-5s".
std::string BibErstellung::DauerText(int64_t t) {
    const int64_t d = t / 86400;
    const int64_t h = (t % 86400) / 3600;
    const int64_t m = (t % 3600) / 60;
    const int64_t s = t % 60;
    return UiFormat(UiText("Bibliothek", "%1 Tage und %2h%3m%4s"),
                    {std::to_string(d), std::to_string(h), std::to_string(m), std::to_string(s)});
}

std::string BibErstellung::SpeicherText(const TBibSegmente& seg) {
    uint64_t bytes = 0;
    for (int s = 1; s < kBibSegmentAnzahl; ++s)
        bytes += uint64_t(seg[std::size_t(s)].BibCnt()) * kEintragBildGroesse;
    // Tenths of a megabyte, rounded half away from zero.
    const uint64_t zehntel = uint64_t(std::llround(double(bytes) * 10.0 / 1048576.0));
    return ZahlText(zehntel / 10, kTausender) + "," + std::to_string(zehntel % 10) + " MB";
}

} // namespace orvane
