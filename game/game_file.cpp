#include "game/game_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/atomic_file.h"
#include "core/record_image.h"
#include "core/window_text.h"
#include "game/port.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxDateiGroesse = SpielDateiGroesse(kMaxSpielZuege);

// The most half-moves without a mill a record may count: far above any game (at most
// 200 half-moves), far below where a search counting on from it could overflow.
constexpr int32_t kMaxOhneZarke = 1 << 20;

// The counts of a record's board (stones placed, on the board and lost per side) lie
// between 0 and 9 in every game the program writes, its count of half-moves without a
// mill between 0 and a few hundred; the board's trays and the searches count on from
// them, so a record outside these bounds is refused as damaged.
void PruefeZaehler(const TZug& z, const char* satz) {
    const TBrett& b = z.BrettNachZug;
    const std::string wo = UiTextMarkiert("Spieldatei", satz);
    auto pruefe = [&](int32_t v, const char* was) {
        if (v < 0 || v > 9)
            throw FormatFehler(
                UiFormat(UiText("Spieldatei", "Die Anzahl der %1 %2 liegt nicht zwischen 0 und 9."),
                         {UiTextMarkiert("Spieldatei", was), wo}));
    };
    for (const int32_t v : {b.GesetzteSteineZiehend, b.GesetzteSteineStehend})
        pruefe(v, UI_TEXT_NOOP("Spieldatei", "platzierten Steine"));
    for (const int32_t v : {b.SteineAnzahlZiehend, b.SteineAnzahlStehend})
        pruefe(v, UI_TEXT_NOOP("Spieldatei", "Steine auf dem Brett"));
    for (const int32_t v : {b.VerloreneSteineZiehend, b.VerloreneSteineStehend})
        pruefe(v, UI_TEXT_NOOP("Spieldatei", "verlorenen Steine"));
    if (z.ZugOhneZarke < 0 || z.ZugOhneZarke > kMaxOhneZarke)
        throw FormatFehler(UiFormat(
            UiText("Spieldatei", "Die Zahl der Züge ohne Zarke %1 liegt nicht zwischen 0 und %2."),
            {wo, std::to_string(kMaxOhneZarke)}));
}

void SchreibeEintrag(ByteWriter& w, const TSpielZug& e) {
    w.I32(e.Nr);
    w.U8(uint8_t(e.Farbe));
    w.U8(uint8_t(e.Spieler));
    SchreibeZug(w, e.VorDemZug);
    SchreibeZug(w, e.Zug);
}

TSpielZug LeseEintrag(ByteReader& r) {
    TSpielZug e{};
    e.Nr = r.I32();
    e.Farbe = r.Enum<TFarbe>(kFarbeAnzahl, "Farbe");
    e.Spieler = r.Enum<TSpieler>(kSpielerAnzahl, "Spieler");
    e.VorDemZug = LeseZug(r);
    PruefeZaehler(e.VorDemZug, UI_TEXT_NOOP("Spieldatei", "vor dem Zug"));
    e.Zug = LeseZug(r);
    PruefeZaehler(e.Zug, UI_TEXT_NOOP("Spieldatei", "nach dem Zug"));
    return e;
}

// `fehler` is the message for a count outside 0 to 9.
int32_t LeseAnzahlGesetzt(ByteReader& r, const char* fehler) {
    int32_t v = r.I32();
    if (v < 0 || v > 9) throw FormatFehler(UiTextMarkiert("Spieldatei", fehler));
    return v;
}

std::string BeschaedigtText(const fs::path& datei, const std::string& grund) {
    return UiFormat(
        UiText("Spieldatei", "Die Spieldatei %1 ist beschädigt und wurde nicht geladen: %2"),
        {datei.string(), grund});
}

} // namespace

// ---------------------------------------------------------------------------------------
// The image

std::vector<uint8_t> SpielDateiBild(const SpielDateiInhalt& inhalt) {
    const int n = int(std::min<std::size_t>(inhalt.Eintraege.size(), kMaxSpielZuege));
    ByteWriter w;
    w.daten.reserve(SpielDateiGroesse(n));
    SchreibeZug(w, inhalt.StartZug);
    w.U8(uint8_t(inhalt.StartFarbe));
    w.U8(uint8_t(inhalt.ComputerFarbe));
    w.I32(n);
    for (int k = 0; k < n; ++k)
        SchreibeEintrag(w, inhalt.Eintraege[std::size_t(k)]);
    SchreibeZug(w, inhalt.NewNullZug);
    w.U8(uint8_t(inhalt.NewNullZugFrb));
    w.I32(inhalt.PlatzierteWeiss);
    w.I32(inhalt.PlatzierteSchwarz);
    return std::move(w.daten);
}

SpielDateiInhalt LeseSpielDateiBild(std::span<const uint8_t> bild) {
    if (bild.size() < SpielDateiGroesse(0)) {
        throw FormatFehler(
            UiFormat(UiText("Spieldatei", "Die Datei ist zu kurz (%1 Bytes, mindestens 911)."),
                     {std::to_string(bild.size())}));
    }
    // The move count is checked against the bytes actually there before anything is
    // sized from it.
    ByteReader kopf(bild.subspan(450, 4));
    const int32_t n = kopf.I32();
    if (n < 0 || n > kMaxSpielZuege) {
        throw FormatFehler(UiFormat(
            UiText("Spieldatei", "Die Anzahl der Züge (%1) liegt nicht zwischen 0 und 200."),
            {std::to_string(n)}));
    }
    if (bild.size() != SpielDateiGroesse(n)) {
        throw FormatFehler(UiFormat(
            UiText("Spieldatei",
                   "Die Dateigröße (%1 Bytes) passt nicht zu %2 Zügen (%3 Bytes erwartet)."),
            {std::to_string(bild.size()), std::to_string(n),
             std::to_string(SpielDateiGroesse(n))}));
    }

    ByteReader r(bild);
    SpielDateiInhalt inhalt;
    inhalt.StartZug = LeseZug(r);
    PruefeZaehler(inhalt.StartZug, UI_TEXT_NOOP("Spieldatei", "der Startstellung"));
    inhalt.StartFarbe = r.Enum<TFarbe>(kFarbeAnzahl, "StartFarbe");
    inhalt.ComputerFarbe = r.Enum<TFarbe>(kFarbeAnzahl, "ComputerFarbe");
    r.Skip(4);
    inhalt.Eintraege.reserve(std::size_t(n));
    for (int k = 1; k <= n; ++k) {
        try {
            inhalt.Eintraege.push_back(LeseEintrag(r));
        } catch (const FormatFehler& e) {
            throw FormatFehler(std::string(e.what()) +
                               UiFormat(UiText("Spieldatei", " (Zug %1)"), {std::to_string(k)}));
        }
    }
    inhalt.NewNullZug = LeseZug(r);
    PruefeZaehler(inhalt.NewNullZug, UI_TEXT_NOOP("Spieldatei", "der Stellung des Editors"));
    inhalt.NewNullZugFrb = r.Enum<TFarbe>(kFarbeAnzahl, "NewNullZugFrb");
    inhalt.PlatzierteWeiss = LeseAnzahlGesetzt(
        r, UI_TEXT_NOOP("Spieldatei",
                        "Die Anzahl der platzierten weißen Steine liegt nicht zwischen 0 und 9."));
    inhalt.PlatzierteSchwarz = LeseAnzahlGesetzt(
        r,
        UI_TEXT_NOOP("Spieldatei",
                     "Die Anzahl der platzierten schwarzen Steine liegt nicht zwischen 0 und 9."));
    return inhalt;
}

// ---------------------------------------------------------------------------------------
// Files

bool SchreibTest(const fs::path& datei) {
    return OrdnerNimmtDatei(datei.string());
}

std::string OrdnerTeil(const std::string& datei) {
    std::size_t p = datei.find_last_of("/\\");
    return p == std::string::npos ? std::string() : datei.substr(0, p + 1);
}

bool IstText(std::span<const uint8_t> bytes) {
    // Every game file holds zero bytes: its records are full of small numbers.
    return !bytes.empty() && std::find(bytes.begin(), bytes.end(), uint8_t(0)) == bytes.end();
}

std::string SchreibFehlerMeldung(const std::string& datei) {
    const std::string ordner = OrdnerTeil(datei);
    std::error_code ec;
    if (!ordner.empty() && !fs::is_directory(ordner, ec))
        return UiFormat(UiText("Spieldatei", "Den Ordner %1 gibt es nicht. Der Schreibvorgang war "
                                             "nicht erfolgreich."),
                        {ordner});
    return SchreibFehlerText(datei);
}

std::string SchreibFehlerText(const std::string& datei) {
    return UiFormat(UiText("Spieldatei", "Stellen Sie Schreibrechte auf den Ordner %1 sicher. Der "
                                         "Schreibvorgang war nicht erfolgreich."),
                    {OrdnerTeil(datei)});
}

SpielDateiFehler SpielDateiSchreiben(const SpielDateiInhalt& inhalt, const fs::path& datei,
                                     SpielPort& port) {
    // Every failure, wherever the write stopped, asks for a folder the game can be saved
    // in; the previous file stays as it was.
    if (!SchreibeAtomar(datei.string(), SpielDateiBild(inhalt))) {
        port.Fehler(SchreibFehlerText(datei.string()));
        return SpielDateiFehler::KeinSchreibrecht;
    }
    return SpielDateiFehler::Ok;
}

SpielDateiFehler SpielDateiLesen(const fs::path& datei, SpielPort& port, SpielDateiInhalt& inhalt) {
    // Read and check the whole file before anything in memory changes. No file of
    // more than the largest valid size is read into memory.
    std::vector<uint8_t> bild;
    {
        std::ifstream in(datei, std::ios::binary);
        std::error_code ec;
        const bool istDatei = fs::is_regular_file(datei, ec);
        if (!in || !istDatei) {
            port.Fehler(
                UiFormat(UiText("Spieldatei", "Die Spieldatei %1 kann nicht geöffnet werden."),
                         {datei.string()}));
            return SpielDateiFehler::NichtLesbar;
        }
        bild.resize(kMaxDateiGroesse + 1);
        in.read(reinterpret_cast<char*>(bild.data()), std::streamsize(bild.size()));
        if (in.bad()) {
            port.Fehler(
                UiFormat(UiText("Spieldatei", "Die Spieldatei %1 kann nicht gelesen werden."),
                         {datei.string()}));
            return SpielDateiFehler::NichtLesbar;
        }
        bild.resize(std::size_t(in.gcount()));
    }
    try {
        if (bild.size() > kMaxDateiGroesse)
            throw FormatFehler(
                UiText("Spieldatei", "Die Datei ist größer als ein Spiel von 200 Zügen."));
        inhalt = LeseSpielDateiBild(bild);
    } catch (const FormatFehler& e) {
        std::string text = BeschaedigtText(datei, e.what());
        // A game file is binary; a text is most likely a game in PGN.
        if (IstText(bild))
            text += UiText("Spieldatei", " Die Datei ist ein Text, vielleicht eine PGN-Partie: "
                                         "„Partie importieren...“ liest PGN-Dateien.");
        port.Fehler(text);
        return SpielDateiFehler::Beschaedigt;
    }

    return SpielDateiFehler::Ok;
}

} // namespace orvane
