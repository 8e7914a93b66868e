/*
 * Turns the segments into a library file and back. Saving builds the raw stream, packs it in
 * memory and hands it to the atomic file write. Loading takes the bytes from the path or the
 * caller's stream, checks the header, unpacks if needed, checks the header again and parses into
 * fresh segments that replace the target only at the end. The entry writer and reader must keep
 * the same field order and sizes, because the format carries no field names.
 */
#include "library/library_file.h"

#include <filesystem>
#include <memory>
#include <new>
#include <span>
#include <system_error>

#include "core/bytes.h"
#include "core/record_image.h"
#include "core/window_text.h"
#include "library/compression.h"
#include "library/file_io.h"

namespace orvane {

namespace {

constexpr const char* kBeschaedigt = UI_TEXT_NOOP(
    "Bibliothek",
    "Bibliotheksdatei beschädigt oder diese Orvane Version passt nicht zur Bibliotheksdatei.");
constexpr const char* kZuWenigSpeicher = UI_TEXT_NOOP(
    "Bibliothek", "Zu wenig Arbeitsspeicher frei. Die einzulesende Bibliothek wird nicht genutzt.");

// The image must come to kEintragBildGroesse bytes, since the reader checks the remaining space
// with that constant: 448 for the move, 4 * 4 for the numbers, 4 flags, 1 role byte and 3 of
// padding make 472.
void SchreibeEintrag(ByteWriter& w, const TBibZug& e) {
    SchreibeZug(w, e.Zug);
    w.I32(e.BibVon);
    w.I32(e.BibBis);
    w.I32(e.BibDenkTiefe);
    w.I32(e.BibVirtuellAb);
    w.Bool(e.BibZuBerechnen);
    w.Bool(e.BibBerechnet);
    w.Bool(e.ZuLoeschen);
    w.Bool(e.Frei);
    w.U8(uint8_t(e.rSC));
    w.Null(3);
}

TBibZug LeseEintrag(ByteReader& r) {
    TBibZug e{};
    e.Zug = LeseZug(r);
    e.BibVon = r.I32();
    e.BibBis = r.I32();
    e.BibDenkTiefe = r.I32();
    e.BibVirtuellAb = r.I32();
    e.BibZuBerechnen = r.Bool("BibZuBerechnen");
    e.BibBerechnet = r.Bool("BibBerechnet");
    // A transient mark of the deletion; it has no meaning in a file.
    r.Bool("ZuLoeschen");
    e.ZuLoeschen = false;
    e.Frei = r.Bool("Frei");
    e.rSC = r.Enum<TrSC>(kRolleAnzahl, "rSC");
    r.Skip(3);
    return e;
}

std::string Beschaedigt(const char* was) {
    std::string t = "Bibliotheksdatei beschädigt - ";
    t += was;
    return t;
}

} // namespace

Strom SchreibeBibStrom(const TBibSegmente& seg) {
    // Adds up the exact size so that the buffer need not grow while writing; the 9 bytes are flag,
    // count and depth of a segment. An empty library takes 20 + 19 * 9 = 191 bytes, and two
    // entries add 944.
    std::size_t groesse = kVorspannGroesse;
    for (const TBibSegm& s : seg)
        groesse += 9 + s.BibZuege.size() * kEintragBildGroesse;
    ByteWriter w;
    w.daten.reserve(groesse);
    w.Null(kVorspannGroesse);
    for (const TBibSegm& s : seg) {
        w.Bool(s.BibAktiv);
        w.I32(s.BibCnt());
        w.I32(s.BibTiefe);
        for (const TBibZug& e : s.BibZuege)
            SchreibeEintrag(w, e);
    }
    // The header comes last because it holds the length and checksum of the finished stream; both
    // are computed while its place is still zero-filled.
    SchreibeVorspann(w.daten, kStempelBibliothek, int64_t(w.daten.size()), Pruefsumme(w.daten));
    return std::move(w.daten);
}

// The stream must hold at least kVorspannGroesse bytes, as subspan does not check that. Segments
// are filled while reading, so an exception can leave ziel half replaced; LadeBibliothek therefore
// passes a temporary.
void LeseBibStrom(const Strom& m, TBibSegmente& ziel) {
    ByteReader r(std::span<const uint8_t>(m).subspan(kVorspannGroesse));
    for (int k = 0; k < kBibSegmentAnzahl; ++k) {
        TBibSegm& s = ziel[k];
        if (r.Rest() < 1) throw FormatFehler(Beschaedigt("1 chFit"));
        const uint8_t aktiv = r.U8();
        if (aktiv > 1) {
            std::string t = Beschaedigt("ungültiger Wert von BibAktiv in Segment ");
            t += std::to_string(k);
            throw FormatFehler(t);
        }
        s.BibAktiv = aktiv == 1;
        if (r.Rest() < 4) throw FormatFehler(Beschaedigt("2 chFit"));
        const int32_t cnt = r.I32();
        if (r.Rest() < 4) throw FormatFehler(Beschaedigt("3 chFit"));
        s.BibTiefe = r.I32();
        // Must precede the size test below, where the conversion to uint64_t would turn -1 into a
        // huge number and report missing entries instead of a negative count.
        if (cnt < 0) {
            std::string t = Beschaedigt("negative Anzahl von Einträgen in Segment ");
            t += std::to_string(k);
            throw FormatFehler(t);
        }
        // The entries must be present before memory is taken for them.
        if (uint64_t(cnt) * kEintragBildGroesse > r.Rest())
            throw FormatFehler(Beschaedigt("4 chFit"));
        s.BibZuege.clear();
        s.BibZuege.reserve(std::size_t(cnt));
        for (int32_t j = 0; j < cnt; ++j) {
            // Segment and entry are put in front of the field reader's message, as in
            // "Bibliotheksdatei beschädigt - Segment 3, Eintrag 7: ...".
            try {
                s.BibZuege.push_back(LeseEintrag(r));
            } catch (const FormatFehler& f) {
                std::string t = Beschaedigt("Segment ");
                t += std::to_string(k);
                t += ", Eintrag ";
                t += std::to_string(j);
                t += ": ";
                t += f.what();
                throw FormatFehler(t);
            }
        }
    }
    if (r.Rest() > 0) throw FormatFehler("Bibliotheksdatei beschädigt, Rest vorhanden.");
}

// With strom set, pfad is not used and the caller's stream is consumed: it is empty after every
// return. A file that does not exist gives fcLaden without a message; the other failures report
// one.
uint8_t LadeBibliothek(const std::string& pfad, Strom* strom, TBibSegmente& ziel,
                       Reporter& meldungen, BibAnzeige* anzeige) {
    Strom eigener;
    if (!strom) {
        std::error_code ec;
        if (!std::filesystem::exists(pfad, ec)) return fcLaden;
        // A packed stream is never longer than its unpacked stream plus its run count.
        const uintmax_t laenge = std::filesystem::file_size(pfad, ec);
        // LadeDatei gives nothing for an overlong file just as for an unreadable one, so the
        // length is tested first to tell the two apart. If the length cannot be found, ec is set
        // and LadeDatei decides.
        if (!ec && laenge > kMaxEntpackt + 64) {
            meldungen.Melde(UiTextMarkiert("Bibliothek", kZuWenigSpeicher));
            return fcMemory;
        }
        std::optional<Strom> gelesen;
        try {
            gelesen = LadeDatei(pfad, kMaxEntpackt + 64);
        } catch (const std::bad_alloc&) {
            meldungen.Melde(UiTextMarkiert("Bibliothek", kZuWenigSpeicher));
            return fcMemory;
        }
        if (!gelesen) {
            meldungen.Melde(UiFormat(UiText("Bibliothek", "Fehler beim Öffnen von %1"), {pfad}));
            return fcLaden;
        }
        eigener = std::move(*gelesen);
        strom = &eigener;
    }
    Strom& m = *strom;
    // Swapping with an empty stream gives back the memory itself, which clear() would keep, and
    // the destructor does it on every way out.
    struct Freigabe {
        Strom& m;
        ~Freigabe() { Strom().swap(m); }
    } freigabe{m};

    // An unpacked stream is read directly; anything else must be a packed one.
    if (PruefeVorspann(m, kStempelBibliothek) != fcKein) {
        if (uint8_t code = PruefeVorspann(m, kStempelGepackt); code != fcKein) {
            meldungen.Melde(UiTextMarkiert("Bibliothek", kBeschaedigt));
            return code;
        }
        uint8_t code = fcKein;
        if (!Dekomprimiere(m, code)) {
            meldungen.Melde(
                code == fcMemory
                    ? UiText("Bibliothek", "Dekompression der Bibliotheksdatei nicht erfolgreich. "
                                           "Out of Memory Error.")
                    : UiText("Bibliothek",
                             "Dekompression der Bibliotheksdatei nicht erfolgreich. Exception."));
            return code;
        }
    }
    // For a packed file this is the first look at the header that came out of the unpacking.
    if (uint8_t code = PruefeVorspann(m, kStempelBibliothek); code != fcKein) {
        meldungen.Melde(UiTextMarkiert("Bibliothek", kBeschaedigt));
        return code;
    }

    uint8_t code = fcKein;
    try {
        auto neu = std::make_unique<TBibSegmente>();
        LeseBibStrom(m, *neu);
        Strom().swap(m);
        ziel = std::move(*neu);
        if (anzeige) anzeige->SegmentEinstellungenZeigen(ziel);
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, which would also catch
        // bad_alloc and return fcExcept.
        meldungen.Melde(UiTextMarkiert("Bibliothek", kZuWenigSpeicher));
        code = fcMemory;
    } catch (const std::exception& f) {
        meldungen.Melde(f.what());
        code = fcExcept;
    }
    if (anzeige) anzeige->AktualisiereBibGrid();
    return code;
}

// Leaves the library's changed mark alone; a caller clears it when the answer is true, as
// SicherungWiederherstellen does.
bool SpeichereBibliothek(const std::string& pfad, const TBibSegmente& seg, Reporter& meldungen) {
    Strom m;
    try {
        m = SchreibeBibStrom(seg);
    } catch (const std::bad_alloc&) {
        meldungen.Melde(UiText("Bibliothek", "Schreiben der Bibliothek nicht möglich."));
        return false;
    }
    try {
        Komprimiere(m);
    } catch (const std::bad_alloc&) {
        // m is still the complete unpacked stream, which reading accepts as well.
        meldungen.Melde(UiText("Bibliothek", "Zu wenig Arbeitsspeicher für Kompression. "
                                             "Schreiben erfolgt ohne Kompression."));
    }
    if (const SchreibErgebnis e = SchreibeDatei(m, pfad); !e) {
        // A folder that takes no new file is named; the previous file stays either way.
        if (e.Schritt == SchreibSchritt::Anlegen) {
            meldungen.Melde(
                UiFormat(UiText("Spieldatei", "Stellen Sie Schreibrechte auf den Ordner "
                                              "%1 sicher. Der Schreibvorgang war "
                                              "nicht erfolgreich."),
                         {OrdnerVon(pfad)}));
        } else {
            meldungen.Melde(UiText("Bibliothek", "Schreiben der Bibliothek nicht möglich."));
        }
        return false;
    }
    return true;
}

} // namespace orvane
