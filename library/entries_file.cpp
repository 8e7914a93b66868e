/*
 * Turns calculated positions into packed entries streams and feeds such streams back into a
 * library. On import the stream is unpacked, LeseSaetze walks its records, and only when the last
 * one has passed does LeseSBibEin rebuild a search ply from each and offer it to AddBibi. On
 * export SBibStrom writes the same record layout, then SpeichereSBib packs and stores it.
 * PruefeSBib and LeseSBibStrom share the one walk, so both apply the same checks.
 */
#include "library/entries_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "core/bytes.h"
#include "core/record_image.h"
#include "core/window_text.h"
#include "library/compression.h"
#include "library/file_io.h"

namespace orvane {

namespace {

constexpr uint32_t kSatzMarke = kStempelEintraege; // every record starts with the stamp

// Record number (1-based) and reason as the damaged-file explanation.
std::string SatzGrund(std::size_t satz, const std::string& was) {
    return "Eintrag " + std::to_string(satz) + ": " + was;
}

// Answers false so that a failing check can set the code, pass on its reason and leave in one
// return statement; a null grund drops the text.
bool Fehlschlag(uint8_t& code, uint8_t c, std::string* grund, std::string text) {
    code = c;
    if (grund) *grund = std::move(text);
    return false;
}

// Walks the records; `aus` (may be null) receives them. Every read is preceded by the
// check that the item fits, so the count n is trusted only after it was range-checked
// and its moves are known to be present.
bool LeseSaetze(const Strom& m, std::vector<SBibEintrag>* aus, uint8_t& code, std::string* grund) {
    code = PruefeVorspann(m, kStempelEintraege);
    if (code != fcKein) return Fehlschlag(code, code, grund, FehlerText(code));
    ByteReader r(std::span<const uint8_t>(m).subspan(kVorspannGroesse));
    // The loop ends well only when the records use up the stream exactly; one to three bytes left
    // over fail as an incomplete marker.
    for (std::size_t satz = 1; r.Rest() > 0; ++satz) {
        if (r.Rest() < 4)
            return Fehlschlag(code, fcFit, grund, SatzGrund(satz, "Marke unvollständig"));
        if (uint32_t(r.I32()) != kSatzMarke)
            return Fehlschlag(code, fcInnStempel, grund, SatzGrund(satz, "falsche Marke"));
        if (r.Rest() < kZugBildGroesse)
            return Fehlschlag(code, fcFit, grund, SatzGrund(satz, "Stellung unvollständig"));
        SBibEintrag e;
        try {
            e.Stellung = LeseZug(r);
        } catch (const FormatFehler& f) {
            return Fehlschlag(code, fcExcept, grund, SatzGrund(satz, f.what()));
        }
        int32_t werte[3];
        for (int32_t& w : werte) {
            if (r.Rest() < 4)
                return Fehlschlag(code, fcFit, grund, SatzGrund(satz, "Kopf unvollständig"));
            w = r.I32();
        }
        e.VirtuellAb = werte[0];
        e.STDenkTiefe = werte[1];
        const int32_t n = werte[2];
        if (n < 0 || n > kMaxZuege)
            return Fehlschlag(code, fcExcept, grund,
                              SatzGrund(satz, "Anzahl der Züge " + std::to_string(n) +
                                                  " liegt nicht zwischen 0 und 100"));
        if (aus) e.Zuege.reserve(std::size_t(n));
        // The moves of a record are the replies to its position: each places one more
        // stone. A move that lands elsewhere would put a child into the wrong segment.
        const int64_t segment = BibSegmentVon(e.Stellung.BrettNachZug);
        for (int32_t t = 1; t <= n; ++t) {
            if (r.Rest() < kZugBildGroesse)
                return Fehlschlag(code, fcFit, grund,
                                  SatzGrund(satz, "Zug " + std::to_string(t) + " unvollständig"));
            TZug z;
            try {
                z = LeseZug(r);
            } catch (const FormatFehler& f) {
                return Fehlschlag(code, fcExcept, grund,
                                  SatzGrund(satz, "Zug " + std::to_string(t) + ": " + f.what()));
            }
            // The check applies only where a next segment exists: for a position in segment 3,
            // each move must land in segment 4.
            if (segment >= 0 && segment < kBibLetztesSegment &&
                BibSegmentVon(z.BrettNachZug) != segment + 1)
                return Fehlschlag(
                    code, fcExcept, grund,
                    SatzGrund(satz, "Zug " + std::to_string(t) + " folgt nicht auf die Stellung"));
            if (aus) e.Zuege.push_back(z);
        }
        if (aus) aus->push_back(std::move(e));
    }
    code = fcKein;
    return true;
}

} // namespace

bool PruefeSBib(const Strom& m, uint8_t& code, std::string* grund) {
    return LeseSaetze(m, nullptr, code, grund);
}

bool LeseSBibStrom(const Strom& m, std::vector<SBibEintrag>& aus, uint8_t& code,
                   std::string* grund) {
    // Records are collected aside because LeseSaetze appends as it goes and may fail halfway; aus
    // then keeps its old content.
    std::vector<SBibEintrag> neu;
    if (!LeseSaetze(m, &neu, code, grund)) return false;
    aus = std::move(neu);
    return true;
}

uint8_t LeseSBibEin(Bibliothek& bib, const std::string& pfad, Strom* strom, BibAnzeige* anzeige,
                    std::string* grund, SBibBericht* bericht) {
    Strom eigener;
    if (!strom) {
        std::error_code ec;
        if (!std::filesystem::exists(pfad, ec)) return fcLaden;
        std::optional<Strom> gelesen;
        try {
            // A packed stream is never longer than its unpacked stream plus its run count.
            gelesen = LadeDatei(pfad, kMaxEntpackt + 64);
        } catch (const std::bad_alloc&) {
            return fcMemory;
        }
        if (!gelesen) return fcLaden;
        eigener = std::move(*gelesen);
        strom = &eigener;
    }
    Strom& m = *strom;
    // Frees the stream on every way out from here, also when AddBibi throws, so a stream passed in
    // by the caller is empty afterwards even if the import failed.
    struct Freigabe {
        Strom& m;
        ~Freigabe() { Strom().swap(m); }
    } freigabe{m};

    uint8_t code = fcKein;
    if (!Dekomprimiere(m, code)) {
        if (grund) *grund = FehlerText(code);
        return code;
    }
    std::vector<SBibEintrag> saetze;
    try {
        if (!LeseSBibStrom(m, saetze, code, grund)) return code;
    } catch (const std::bad_alloc&) {
        return fcMemory;
    }
    // The records now hold everything needed, so the unpacked stream is released before the import
    // rather than held through it.
    Strom().swap(m);

    auto ply = std::make_unique<TStep>();
    // One ply serves all records and is reset each time, so that no moves of a longer record
    // remain behind a shorter one. Its moves count from 1, hence t + 1; LeseSaetze has limited
    // them to kMaxZuege.
    for (const SBibEintrag& e : saetze) {
        *ply = TStep{};
        ply->VirtuellAb = e.VirtuellAb;
        ply->STDenkTiefe = e.STDenkTiefe;
        ply->ZuegeAnzahl = int32_t(e.Zuege.size());
        for (std::size_t t = 0; t < e.Zuege.size(); ++t)
            ply->Zuege[t + 1] = e.Zuege[t];
        if (!bericht) {
            bib.AddBibi(e.Stellung, *ply);
            continue;
        }
        const int64_t k = BibSegmentVon(e.Stellung.BrettNachZug);
        // When AddBibi declines a record, a search over the whole segment tells the reasons apart:
        // a canonical rC entry found means NichtTiefer, none means NichtGehalten. The range test
        // on k must precede that search because k indexes BibSegmente.
        if (bericht->NurSegment && k != *bericht->NurSegment) {
            ++bericht->AnderesSegment;
        } else if (bib.AddBibi(e.Stellung, *ply)) {
            ++bericht->Uebernommen;
        } else if (k >= 0 && k < kBibLetztesSegment &&
                   bib.SucheStellung(int(k), bib.BibSegmente[std::size_t(k)].BibCnt() - 1,
                                     e.Stellung.BrettNachZug, true, false, TrSC::rC) >= 0) {
            ++bericht->NichtTiefer;
        } else {
            ++bericht->NichtGehalten;
        }
    }
    // Runs once after the last record; an error thrown by AddBibi skips it.
    if (anzeige) anzeige->AktualisiereBibGrid();
    return fcKein;
}

Strom SBibStrom(const std::vector<SBibEintrag>& eintraege) {
    ByteWriter w;
    w.Null(kVorspannGroesse);
    for (const SBibEintrag& e : eintraege) {
        // n is both the count written and the number of images that follow, so a record that was
        // cut stays readable. The cut drops the end of the best-first list.
        const std::size_t n = std::min<std::size_t>(e.Zuege.size(), kMaxZuege);
        w.I32(int32_t(kSatzMarke));
        SchreibeZug(w, e.Stellung);
        w.I32(e.VirtuellAb);
        w.I32(e.STDenkTiefe);
        w.I32(int32_t(n));
        for (std::size_t t = 0; t < n; ++t)
            SchreibeZug(w, e.Zuege[t]);
    }
    Strom m = std::move(w.daten);
    // The header is filled in last because it carries the size and checksum of the finished
    // stream.
    SchreibeVorspann(m, kStempelEintraege, int64_t(m.size()), Pruefsumme(m));
    return m;
}

bool SpeichereSBib(const std::string& pfad, const std::vector<SBibEintrag>& eintraege) {
    Strom m = SBibStrom(eintraege);
    Komprimiere(m);
    return bool(SchreibeDatei(m, pfad));
}

std::string SBibFehlerMeldung(uint8_t code) {
    return UiText("Bibliothek", "Fehler beim Einlesen der SBib-Datei. ") + FehlerText(code);
}

std::string SBibEinlesen(Bibliothek& bib, const std::string& pfad, BibAnzeige* anzeige) {
    // No grund is requested, so the message carries the text of the code but not the number of the
    // damaged record.
    const uint8_t code = LeseSBibEin(bib, pfad, nullptr, anzeige);
    return code == fcKein ? std::string() : SBibFehlerMeldung(code);
}

} // namespace orvane
