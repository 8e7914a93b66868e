#include "library/maintenance.h"

#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "core/window_text.h"
#include "library/lookup.h"
#include "library/stream_header.h"

namespace orvane {

namespace {

void Entleeren(TBibSegm& s) {
    s.BibZuege.clear();
    s.BibZuege.shrink_to_fit();
}

// Empty when every calculated entry of segments 0 to 17 has a child range that lies in
// the next segment and fits a ply; else where the first one that does not stands. Such
// a range exists only in a damaged or foreign file, and merging it would stop half-way.
std::string KindbereichFehler(const TBibSegmente& seg) {
    for (int s = 0; s < kBibLetztesSegment; ++s) {
        const int64_t n = seg[std::size_t(s)].BibCnt();
        const int64_t kinder = seg[std::size_t(s) + 1].BibCnt();
        for (int64_t j = 0; j < n; ++j) {
            const TBibZug& e = seg[std::size_t(s)].BibZuege[std::size_t(j)];
            if (!e.BibBerechnet) continue;
            const int64_t von = e.BibVon, bis = e.BibBis;
            if (von >= 0 && bis >= von && bis < kinder && bis - von < kMaxZuege) continue;
            std::string t = "Bibliotheksdatei beschädigt - Segment ";
            t += std::to_string(s);
            t += ", Eintrag ";
            t += std::to_string(j);
            t += ": Kindbereich ungültig";
            return t;
        }
    }
    return {};
}

// Step 2 of the merge: every calculated entry of FusSegmente, segments ascending, so
// that children an earlier segment adds receive the results of the next one.
void FusionsSchritte(Bibliothek& bib) {
    auto ply = std::make_unique<TStep>();
    for (int s = 0; s < kBibLetztesSegment; ++s) {
        const std::vector<TBibZug>& eintraege = bib.FusSegmente[std::size_t(s)].BibZuege;
        for (std::size_t j = 0; j < eintraege.size(); ++j) {
            if (!eintraege[j].BibBerechnet) continue;
            FuelleStep(bib.FusSegmente, s, int(j), *ply);
            bib.AddBibi(eintraege[j].Zug, *ply);
        }
    }
}

} // namespace

std::string DateiImOrdner(const std::string& ordner, const char* name) {
    if (ordner.empty()) return name;
    return (std::filesystem::path(ordner) / name).string();
}

void BibVollstaendigLoeschen(Bibliothek& bib) {
    Bibliothek::Leeren(bib.BibSegmente);
    bib.BibGeaendert = true;
}

void InaktiveZuegeLoeschen(Bibliothek& bib, const BibSeitenEinstellungen& einstellungen) {
    TBibSegmente& seg = bib.BibSegmente;
    // 1. The page's settings; segment 18 has no controls and counts as inactive.
    for (int s = 0; s < kBibSpaltenAnzahl; ++s) {
        seg[std::size_t(s)].BibAktiv = einstellungen.Aktiv[std::size_t(s)];
        seg[std::size_t(s)].BibTiefe = einstellungen.Tiefe[std::size_t(s)];
    }
    seg[kBibLetztesSegment].BibAktiv = false;

    // 2. From the top down: an inactive segment below an inactive one is emptied and the
    // entries above it lose their children. One whose predecessor is active keeps its
    // entries here; the lowest inactive segment is remembered.
    int erstes = -1;
    for (int n = kBibLetztesSegment; n >= 0; --n) {
        if (seg[std::size_t(n)].BibAktiv) continue;
        erstes = n;
        if (n >= 1 && !seg[std::size_t(n) - 1].BibAktiv) {
            for (TBibZug& e : seg[std::size_t(n) - 1].BibZuege) {
                e.BibVon = -1;
                e.BibBis = -1;
                e.BibBerechnet = false;
            }
            Entleeren(seg[std::size_t(n)]);
        }
        if (n == 0) Entleeren(seg[0]);
    }

    // 3. What remains of the lowest inactive segment are the computer's moves of the last
    // active one (rS and r0) with their valuations, which the lookup needs; the
    // opponent's replies below them go, and the rS positions are expanded again once the
    // segment is active.
    if (erstes > 0) {
        TBibSegm& s = seg[std::size_t(erstes)];
        // Removing them one at a time, lowest first, leaves the same ranges as removing
        // them all at once.
        for (TBibZug& e : s.BibZuege)
            e.ZuLoeschen = e.rSC == TrSC::rC;
        bib.EntferneMarkierte(erstes);
        for (TBibZug& e : seg[std::size_t(erstes) - 1].BibZuege) {
            if (e.rSC != TrSC::rS) continue;
            e.BibBerechnet = false;
            // Only a damaged library holds an rS entry with children other than rC ones.
            e.BibVon = -1;
            e.BibBis = -1;
        }
    }
    bib.BibGeaendert = true;
}

bool SicherungWiederherstellen(Bibliothek& bib, const std::string& sicherung,
                               const std::string& ziel, Reporter& meldungen,
                               BibAnzeige* anzeige) {
    std::error_code ec;
    if (!std::filesystem::exists(sicherung, ec)) {
        meldungen.Melde(UiText("Bibliothek", "Sicherung.bib nicht im Programmverzeichnis "
                                             "enthalten. Wiederherstellung nicht möglich!"));
        return false;
    }
    const uint8_t code = LadeBibliothek(sicherung, nullptr, bib.BibSegmente, meldungen, anzeige);
    if (code != fcKein) {
        std::string t = UiText("Bibliothek", "Fehler beim Lesen der Sicherungsbibliothek. "
                                             "Wiederherstellung nicht möglich! ");
        t += FehlerText(code);
        meldungen.Melde(t);
        return false;
    }
    // A restore that could not be written stays marked as changed, so that closing tries
    // again instead of dropping it.
    if (SpeichereBibliothek(ziel, bib.BibSegmente, meldungen))
        bib.BibGeaendert = false;
    return true;
}

FusionsErgebnis FusioniereBibliothek(Bibliothek& bib, const std::string& pfad, Reporter& meldungen,
                                     BibAnzeige* anzeige) {
    struct Aufraeumen {
        Bibliothek& bib;
        BibAnzeige* anzeige;
        ~Aufraeumen() {
            for (TBibSegm& s : bib.FusSegmente)
                Entleeren(s);
            if (anzeige) anzeige->AktualisiereBibGrid();
        }
    } aufraeumen{bib, anzeige};

    // Read the whole file into the merge library first; a damaged one changes nothing.
    const std::string kopf =
        UiText("Bibliothek", "Fehler beim Öffnen der Fusions-Bibliotheksdatei. ");
    if (const uint8_t code = LadeBibliothek(pfad, nullptr, bib.FusSegmente, meldungen);
        code != fcKein) {
        meldungen.Melde(kopf + FehlerText(code));
        return FusionsErgebnis::NichtGelesen;
    }
    if (const std::string f = KindbereichFehler(bib.FusSegmente); !f.empty()) {
        meldungen.Melde(kopf + f);
        return FusionsErgebnis::NichtGelesen;
    }
    // Reading a library shows its settings on the page, whichever library it went to.
    if (anzeige) anzeige->SegmentEinstellungenZeigen(bib.FusSegmente);

    // Merge; whatever was merged before an error stays.
    try {
        FusionsSchritte(bib);
    } catch (const std::bad_alloc&) {
        meldungen.Melde(UiText("Bibliothek", "Out of Memory bei Fusion."));
        return FusionsErgebnis::Abgebrochen;
    } catch (const std::exception& e) {
        meldungen.Melde(e.what());
        return FusionsErgebnis::Abgebrochen;
    }
    return FusionsErgebnis::Fusioniert;
}

} // namespace orvane
