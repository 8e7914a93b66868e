/*
 * Answers what a position or a move is worth by looking it up in the unit files. A query picks the
 * unit by its stone counts, gets the file from a table of slots that tries to open each unit once,
 * reads the raw value at the sector's index and interprets it with the half-moves already played
 * without a mill. A move is valued by looking up the position it leads to from the opponent's side
 * and turning the result round. Failures travel up as false or nullptr.
 */
#include "db/database.h"

#include <algorithm>

#include "core/window_text.h"
#include "db/moves.h"

namespace orvane::db {

namespace {
std::string Fehlt(const Einheit& e, const std::string& grund) {
    return UiFormat(UiText("Datenbank", "Einheit %1 fehlt: %2"), {e.Name(), grund});
}
} // namespace

Datenbank::Datenbank(std::string ordner, int32_t grenze)
    : ordner_(std::move(ordner)), grenze_(grenze) {}
Datenbank::~Datenbank() = default;

const EinheitDatei* Datenbank::Datei(const Einheit& e, std::string* fehler) const {
    Platz& p = plaetze_[e.a][e.b];
    // Once tried, a unit is answered without the lock; the reason is only written out
    // when someone asks for it.
    if (p.versucht.load(std::memory_order_acquire)) {
        const EinheitDatei* d = p.bereit.load(std::memory_order_acquire);
        // Damage is asked for on each call and not just at opening, so a file found damaged later
        // is refused as well.
        if (d != nullptr && !d->Beschaedigt()) return d;
        if (fehler != nullptr)
            *fehler = d != nullptr ? d->Fehler() : Fehlt(e, p.fehler);
        return nullptr;
    }
    std::lock_guard<std::mutex> l(m_);
    if (!p.versucht.load(std::memory_order_relaxed)) {
        p.datei = EinheitDatei::Oeffnen(EinheitPfad(ordner_, grenze_, e), e, grenze_, p.fehler);
        p.bereit.store(p.datei.get(), std::memory_order_release);
        // versucht is stored last: a thread that sees it true without the lock also sees the final
        // bereit and p.fehler, which are not written again.
        p.versucht.store(true, std::memory_order_release);
    }
    const EinheitDatei* d = p.datei.get();
    if (d != nullptr && !d->Beschaedigt()) return d;
    if (fehler != nullptr) *fehler = d != nullptr ? d->Fehler() : Fehlt(e, p.fehler);
    return nullptr;
}

bool Datenbank::Hat(int x, int y) const {
    // The range check has to come first, because Datei indexes its table with the counts
    // unchecked.
    if (x < kMinSteine || y < kMinSteine || x > kMaxSteine || y > kMaxSteine) return false;
    return Datei(EinheitVon(x, y)) != nullptr;
}

bool Datenbank::Lesen(Bitboard z, Bitboard s, Roh& v, std::string* fehler) const {
    const int x = Anzahl(z), y = Anzahl(s);
    if ((z & s) != 0 || ((z | s) & ~kBrettMaske) != 0 || x < kMinSteine || y < kMinSteine ||
        x > kMaxSteine || y > kMaxSteine) {
        if (fehler != nullptr) *fehler = UiText("Datenbank", "keine Stellung der Zugphase mit 3 bis 9 Steinen je Seite");
        return false;
    }
    const Einheit e = EinheitVon(x, y);
    const EinheitDatei* d = Datei(e, fehler);
    if (d == nullptr) return false;
    // The stones of the side to move choose the sector, so in the unit 4-3 the same stones are
    // looked up in a different sector depending on who moves.
    if (!d->Lesen(SektorIn(e, x), SektorIndex::Von(x, y).Index(z, s), v)) {
        if (fehler != nullptr) *fehler = d->Fehler();
        return false;
    }
    return true;
}

Wert Datenbank::Bewerten(Bitboard z, Bitboard s, int32_t ohneZarke, std::string* fehler) const {
    Roh v = 0;
    if (!Lesen(z, s, v, fehler)) return {};
    return Deuten(v, ohneZarke, grenze_);
}

namespace {
// The value of the position after a move, seen by the side that made it.
Wert Umkehren(const Wert& w, int plus) {
    // With plus 1, the opponent's loss in 4 becomes the mover's win in 5; a draw or an unknown
    // value passes through unchanged.
    switch (w.art) {
    case Wert::Art::sieg:
        return {Wert::Art::niederlage, w.distanz + plus};
    case Wert::Art::niederlage:
        return {Wert::Art::sieg, w.distanz + plus};
    default:
        return w;
    }
}
} // namespace

bool Datenbank::ZugBewerten(Bitboard z, Bitboard s, int32_t ohneZarke, const ZugWert& zug, Wert& w,
                            std::string* fehler) const {
    const Bitboard z2 = (z & ~zug.von) | zug.nach;
    const bool mitGrenze = grenze_ != kOhneGrenze;
    if (!zug.zarke) {
        // The move that reaches the limit draws the game.
        if (mitGrenze && ohneZarke + 1 >= grenze_) {
            w = {Wert::Art::remis, 0};
            return true;
        }
        Roh v = 0;
        // The opponent is to move now, so s comes first, and the quiet move just made counts
        // towards the limit.
        if (!Lesen(s, z2, v, fehler)) return false;
        w = Umkehren(Deuten(v, ohneZarke + 1, grenze_), 1);
        return true;
    }
    // Taking one of three stones leaves two, a position Lesen would refuse, so the win is set
    // without a lookup.
    if (Anzahl(s) == kMinSteine) {
        w = {Wert::Art::sieg, 1};
        return true;
    }
    // A mill converts: the count starts anew in the smaller unit.
    Roh v = 0;
    if (!Lesen(s & ~zug.entf, z2, v, fehler)) return false;
    const Wert danach = Deuten(v, 0, grenze_);
    w = Umkehren(danach, 1);
    // Under a limit the distance runs only to the next mill, which is this move. If the opponent
    // then stands at a loss in 7, the mover has a win in 8 without a limit and a win in 1 with
    // one.
    if (mitGrenze && w.art != Wert::Art::remis) w.distanz = 1;
    return true;
}

bool Datenbank::Zuege(Bitboard z, Bitboard s, int32_t ohneZarke, std::vector<ZugWert>& aus,
                      std::string* fehler) const {
    aus.clear();
    Roh v = 0;
    if (!Lesen(z, s, v, fehler)) return false; // the position itself must be covered
    bool gut = true;
    JederZug(z, s, Anzahl(z) == kMinSteine, [&](Bitboard von, Bitboard nach, Bitboard, bool zarke) {
        // The callback has no way to report a stop, so after a failure the remaining moves are
        // passed over here.
        if (!gut) return;
        ZugWert zw{von, nach, 0, zarke, {}};
        if (!zarke) {
            gut = ZugBewerten(z, s, ohneZarke, zw, zw.wert, fehler);
            aus.push_back(zw);
            return;
        }
        // Each removable stone makes its own entry, as the values after the capture can differ; r
        // &= r - 1 drops the lowest bit, so 1010 yields 0010, then 1000.
        for (Bitboard r = StarkEntfernbar(s); r && gut; r &= r - 1) {
            zw.entf = NiedrigstesBit(r);
            gut = ZugBewerten(z, s, ohneZarke, zw, zw.wert, fehler);
            aus.push_back(zw);
        }
    });
    // On failure aus keeps an unsorted part of the moves, the failed one included, so callers may
    // use it only after true. A side without a move gets true and an empty list.
    if (!gut) return false;
    std::stable_sort(aus.begin(), aus.end(), [](const ZugWert& a, const ZugWert& b) {
        return Rangfolge(a.wert) > Rangfolge(b.wert);
    });
    return true;
}

} // namespace orvane::db
