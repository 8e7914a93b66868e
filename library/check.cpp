#include "library/check.h"

#include <memory>
#include <new>
#include <vector>

#include "core/position.h"
#include "core/window_text.h"
#include "engine/engine.h"
#include "library/lookup.h"

namespace orvane {

namespace {

// The first failing test ends the check with its message.
struct CheckFehler {
    const char* meldung;
};

std::string Fortschritt(const char* durchgang, int i, std::size_t j, int anzahl) {
    std::string t = durchgang;
    t += " Spalte = ";
    t += std::to_string(i);
    t += " Zeile = ";
    t += std::to_string(j);
    t += " / ";
    t += std::to_string(anzahl - 1);
    return t;
}

// A position the move generator can take: only a damaged or foreign file holds another,
// and a search of it would read outside its tables.
bool Durchsuchbar(const TBrett& b) {
    return IstPlausibel(b) && b.GesetzteSteineZiehend >= 0 && b.GesetzteSteineStehend >= 0 &&
           b.VerloreneSteineZiehend >= 0 && b.VerloreneSteineStehend >= 0;
}

class Pruefung {
  public:
    Pruefung(TBibSegmente& seg, const std::function<void(const std::string&)>& fortschritt)
        : seg_(seg), fortschritt_(fortschritt), engine_(std::make_unique<Engine>(still_)) {}

    // Segment i's entries (1st pass), then how often each child in segment i + 1 is
    // referenced (2nd pass).
    void Segment(int i) {
        std::vector<TBibZug>& eintraege = seg_[std::size_t(i)].BibZuege;
        const std::vector<TBibZug>& kinder = seg_[std::size_t(i) + 1].BibZuege;
        const int anzahl = int(eintraege.size());
        refs_.assign(kinder.size(), 0);
        for (std::size_t j = 0; j < eintraege.size(); ++j) {
            Melde(Fortschritt("1.DG", i, j, anzahl));
            ort_ = {i, int(j)};
            Eintrag(i, int(j));
        }
        for (std::size_t j = 0; j < kinder.size(); ++j) {
            Melde(Fortschritt("2.DG", i, j, int(kinder.size())));
            ort_ = {i + 1, int(j)};
            if (refs_[j] == 0 && !(kinder[j].Frei && kinder[j].BibZuBerechnen))
                throw CheckFehler{"Fehlercheck = 0 nicht Frei oder nicht zu berechnen"};
            if (refs_[j] != 0 && refs_[j] != 1) throw CheckFehler{"Fehlercheck <> 0 und <> 1"};
        }
    }

    std::pair<int, int> ort_{-1, -1};

  private:
    void Melde(const std::string& t) {
        if (fortschritt_) fortschritt_(t);
    }

    void Eintrag(int i, int j) {
        std::vector<TBibZug>& eintraege = seg_[std::size_t(i)].BibZuege;
        const TBibZug& e = eintraege[std::size_t(j)];
        if (e.ZuLoeschen) throw CheckFehler{"Fehlercheck Zu Loeschen"};
        if (e.rSC == TrSC::r0) {
            if (e.BibZuBerechnen || e.BibBerechnet)
                throw CheckFehler{"Fehlercheck rSC = 0 und BibZuBerechnen/BibBerechnet"};
            return;
        }
        const TBrett& b = e.Zug.BrettNachZug;
        const int letzter = int(eintraege.size()) - 1;
        const int c = SucheStellung(seg_, i, letzter, b, true, false, e.rSC);
        if (c < 0) throw CheckFehler{"Fehlercheck Verzweigung nicht gefunden"};
        if (e.BibZuBerechnen && c != j)
            throw CheckFehler{"Fehlercheck BibZuBerechnen und Finde <> Zeile "};
        if (e.BibBerechnet && (e.BibVon == -1 || e.BibBis == -1 || e.BibBis < e.BibVon))
            throw CheckFehler{"Fehlercheck BibBerechnet und BibVon/BibBis fehlt"};
        // A second canonical entry of the same position and role: search again without c.
        // The mark is taken off before anything else can run.
        eintraege[std::size_t(c)].ZuLoeschen = true;
        const int zweiter = SucheStellung(seg_, i, letzter, b, true, false, e.rSC);
        eintraege[std::size_t(c)].ZuLoeschen = false;
        if (zweiter >= 0) throw CheckFehler{"Fehlercheck Mindestens 2 Verweise gefunden"};
        if (e.BibZuBerechnen && e.BibBerechnet) Kinder(i, e);
    }

    // The children of a calculated canonical entry are exactly the legal moves of its
    // position: a full-width search of depth 2 lists them, always from move number 1
    // with White to move.
    void Kinder(int i, const TBibZug& e) {
        if (!Durchsuchbar(e.Zug.BrettNachZug))
            throw CheckFehler{"Fehlercheck Stellung nicht plausibel"};
        int listenTiefe = 0;
        bool listeFertig = false;
        engine_->StepRoutineKomplett(2, e.Zug, 1, TFarbe::clWeiss, /*OhneTestung=*/true,
                                     /*Stumm=*/true, false, false, listenTiefe, false, listeFertig);
        const TStep& ply = engine_->Steps[1];
        const int64_t von = e.BibVon, bis = e.BibBis;
        if (ply.ZuegeAnzahl != bis - von + 1)
            throw CheckFehler{"Fehlercheck BibBis-BibVon <> ZuegeAnzahl"};
        const std::vector<TBibZug>& kinder = seg_[std::size_t(i) + 1].BibZuege;
        // Only a damaged file names children beyond the next segment.
        if (von < 0 || bis >= int64_t(kinder.size()))
            throw CheckFehler{"Fehlercheck BibVon/BibBis außerhalb des nächsten Segments"};
        for (int t = 1; t <= ply.ZuegeAnzahl; ++t) {
            const TBrett& z = ply.Zuege[t].BrettNachZug;
            bool gefunden = false;
            for (int64_t c = von; c <= bis && !gefunden; ++c) {
                const TBrett& k = kinder[std::size_t(c)].Zug.BrettNachZug;
                gefunden = k.SteineZiehend == z.SteineZiehend && k.SteineStehend == z.SteineStehend;
            }
            if (!gefunden) throw CheckFehler{"FehlerCheck Zug in BibVon - BibBis nicht gefunden"};
        }
        for (int64_t c = von; c <= bis; ++c)
            ++refs_[std::size_t(c)];
    }

    TBibSegmente& seg_;
    const std::function<void(const std::string&)>& fortschritt_;
    StummerReporter still_;
    std::unique_ptr<Engine> engine_;
    std::vector<int32_t> refs_;
};

} // namespace

BibCheckErgebnis PruefeBibliothek(TBibSegmente& seg,
                                  const std::function<void(const std::string&)>& fortschritt) {
    BibCheckErgebnis ergebnis;
    Pruefung p(seg, fortschritt);
    try {
        for (int i = 0; i < kBibLetztesSegment; ++i)
            if (!seg[std::size_t(i)].BibZuege.empty()) p.Segment(i);
    } catch (const CheckFehler& f) {
        ergebnis.Ok = false;
        ergebnis.Meldung = f.meldung;
    } catch (const std::bad_alloc&) {
        ergebnis.Ok = false;
        ergebnis.Meldung = UiText("Bibliothek", "Zu wenig Arbeitsspeicher frei.");
    } catch (const std::exception& f) {
        // An error of the search on a position the library holds.
        ergebnis.Ok = false;
        ergebnis.Meldung = f.what();
    }
    if (ergebnis.Ok) {
        ergebnis.Meldung = UiText("Bibliothek", "Check ok");
    } else {
        ergebnis.Segment = p.ort_.first;
        ergebnis.Eintrag = p.ort_.second;
    }
    return ergebnis;
}

} // namespace orvane
