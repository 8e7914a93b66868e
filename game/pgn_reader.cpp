/*
 * Turns PGN text into a list of PgnPartie values and throws PgnFehler at the first error.
 * LesePgnDatei reads a file within a size limit and passes the bytes to LesePgn, which converts
 * them to UTF-8 and runs PgnLeser once over the text. The reader walks forward with a single
 * position, chooses a branch by the next character and collects into spiel_; Abschliessen moves
 * that game to partien_ when a result token, a tag after movetext or the end of the text closes
 * it. Moves are checked here for notation only, not against the rules of play.
 */
#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/window_text.h"
#include "game/legal_moves.h"
#include "game/pgn.h"

namespace orvane {

namespace {

// This limit and the ones below are repeated as digits in the error messages of PgnLeser, so both
// places have to change together.
constexpr int kMaxHalbzuege = 200;
// What one text may hold in all, so that memory stays a small multiple of the text:
// games, tags and half-moves each cost more than the few bytes they take in the text.
constexpr std::size_t kMaxPartien = 100000;
constexpr std::size_t kMaxTagsGesamt = 500000;
constexpr std::size_t kMaxZuegeGesamt = 500000;
constexpr std::size_t kMaxTagsJePartie = 100;

bool IstLeer(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Characters that end a token of the movetext.
bool BeendetWort(char c) {
    return IstLeer(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == '[' || c == ']' ||
           c == ';';
}

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Length of a valid UTF-8 sequence at `pos`, 0 when there is none.
std::size_t Utf8Laenge(std::string_view t, std::size_t pos) {
    // Byte 0 is read unchecked, so `pos` must lie inside the text.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[pos + i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the text counts as invalid, which also keeps the reads
    // below inside the view.
    if (n == 0 || pos + n > t.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points above U+10FFFF.
    if (c == 0xE0 && b(1) < 0xA0) return 0;
    // ED A0 80 would be U+D800, the first surrogate; in the same way F4 90 80 80, caught below,
    // would be U+110000.
    if (c == 0xED && b(1) >= 0xA0) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;
    if (c == 0xF4 && b(1) >= 0x90) return 0;
    return n;
}

// The text as UTF-8 without a byte order mark; a text that is not valid UTF-8 is taken
// as Latin-1, as older programs write it.
std::string AlsUtf8(std::string_view t) {
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    // A single position where Utf8Laenge returns 0 sends the whole text down the Latin-1 path; the
    // two encodings are not mixed within one text.
    bool gueltig = true;
    for (std::size_t pos = 0; pos < t.size();) {
        const std::size_t n = Utf8Laenge(t, pos);
        if (n == 0) {
            gueltig = false;
            break;
        }
        pos += n;
    }
    if (gueltig) return std::string(t);
    std::string u;
    u.reserve(t.size() + t.size() / 4);
    for (char ch : t) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            u += ch;
        } else {
            // Code points 80 to FF take two bytes: "ü" is FC in Latin-1, FC >> 6 = 3 gives C3, and
            // FC & 3F = 3C gives BC.
            u += char(0xC0 | (c >> 6));
            u += char(0x80 | (c & 0x3F));
        }
    }
    return u;
}

// NAG of a suffix annotation ("!" 1, "?" 2, "!!" 3, "??" 4, "!?" 5, "?!" 6); 0 for none.
int SuffixNag(std::string_view s) {
    static constexpr std::string_view formen[] = {"!", "?", "!!", "??", "!?", "?!"};
    // Compares the whole string, so "!!" is not taken for "!", and "!!!" gives 0, which Wort
    // rejects as an unknown annotation.
    for (int i = 0; i < 6; ++i)
        if (s == formen[i]) return i + 1;
    return 0;
}

std::string Klein(std::string_view s) {
    std::string t(s);
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : t)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// A comment as kept: line breaks become blanks, "}" (which a brace comment cannot hold)
// becomes ")", surrounding blanks go.
std::string Kommentartext(std::string_view roh) {
    std::string t;
    t.reserve(roh.size());
    for (char c : roh)
        t += c == '}' ? ')' : IstLeer(c) ? ' ' : c;
    // Blanks inside stay as they are, so a Windows line end leaves two of them. "  ab } " becomes
    // "ab )"; a comment of nothing but blanks becomes empty, and Kommentar drops it.
    const std::size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// A reader for one pass: Alle moves the finished games out, so it is called once. The text is held
// as a view and must outlive the object. The totals run on over all games, while spiel_, offen_
// and zugteil_ start afresh after each one.
class PgnLeser {
  public:
    explicit PgnLeser(std::string_view text) : t_(text) {}

    std::vector<PgnPartie> Alle() {
        while (true) {
            SpringeLeer();
            if (pos_ >= t_.size()) break;
            const char c = t_[pos_];
            // Hides the rest of the line. Blanks before the "%" do not clear zeilenAnfang_, other
            // text does.
            if (c == '%' && zeilenAnfang_) {
                ZeilenEnde();
                continue;
            }
            zeilenAnfang_ = false;
            if (c == ';') {
                // pos_ stays on the line break so that SpringeLeer passes it and sets
                // zeilenAnfang_ for the next line. A last line without a break ends with the text.
                const std::size_t ende = std::min(t_.find('\n', pos_), t_.size());
                Kommentar(t_.substr(pos_ + 1, ende - pos_ - 1));
                pos_ = ende;
            } else if (c == '{') {
                // Brace comments do not nest: the first "}" closes. They are consumed inside
                // variations too, so a parenthesis within a comment does not change tiefe_.
                const std::size_t ende = t_.find('}', pos_ + 1);
                if (ende == std::string_view::npos)
                    Fehler(UiText("PGN", "ein Kommentar „{“ wird nicht mit „}“ geschlossen"));
                Kommentar(t_.substr(pos_ + 1, ende - pos_ - 1));
                pos_ = ende + 1;
            } else if (c == '}') {
                Fehler(UiText("PGN", "„}“ ohne vorausgehendes „{“"));
            } else if (c == '(') {
                Beginne();
                if (spiel_.Zuege.empty()) Fehler(UiText("PGN", "eine Variante „(“ vor dem ersten Zug"));
                ++tiefe_;
                ++pos_;
            } else if (c == ')') {
                if (tiefe_ == 0) Fehler(UiText("PGN", "„)“ ohne vorausgehendes „(“"));
                --tiefe_;
                ++pos_;
            } else if (c == '[') {
                if (tiefe_ > 0) Fehler(UiText("PGN", "ein Tag „[“ innerhalb einer Variante"));
                // A tag after movetext starts the next game, so a game without a result token is
                // closed here. A tag that follows other tags stays in the same game.
                if (zugteil_) Abschliessen();
                Tag();
            } else if (c == ']') {
                Fehler(UiText("PGN", "„]“ ohne vorausgehendes „[“"));
            } else {
                // The characters that end a token are handled above, so the first character
                // belongs to the token. It is therefore never empty, which Wort needs for front(),
                // and pos_ moves on.
                std::size_t ende = pos_;
                while (ende < t_.size() && !BeendetWort(t_[ende]))
                    ++ende;
                const std::string_view wort = t_.substr(pos_, ende - pos_);
                pos_ = ende;
                // Tokens inside a variation are skipped without being parsed; only the main line
                // is kept.
                if (tiefe_ == 0) Wort(wort);
            }
        }
        // The last game may lack a result token. Comments alone do not set offen_, so a text of
        // nothing else is reported as holding no game.
        if (offen_) Abschliessen();
        if (partien_.empty()) throw PgnFehler(UiText("PGN", "Der Text enthält keine Partie."));
        return std::move(partien_);
    }

  private:
    void SpringeLeer() {
        while (pos_ < t_.size() && IstLeer(t_[pos_])) {
            if (t_[pos_] == '\n') zeilenAnfang_ = true;
            ++pos_;
        }
    }
    void ZeilenEnde() { pos_ = std::min(t_.find('\n', pos_), t_.size()); }

    // "Partie 2" or "Partie 2, Zug 14 (Schwarz)" for the half-move being read.
    // `zurueck` 1 names the half-move already read (for a removal or an annotation after
    // it); -1 names none.
    std::string Ort(int zurueck = 0) const {
        // h is the half-move counted from 0, with the moves read so far in place of k - 1. After
        // 27 half-moves with White starting, the next has h = 27, move 14 of Black; `zurueck` 1
        // gives h = 26, move 14 of White. If no move has been read yet, `zurueck` 1 falls back to
        // the game alone.
        const std::string partie = std::to_string(partien_.size() + 1);
        const int gelesen = int(spiel_.Zuege.size());
        if (zugteil_ && zurueck >= 0 && gelesen - zurueck >= 0) {
            const int h = gelesen - zurueck + (SchwarzBeginnt() ? 1 : 0);
            return UiFormat(h % 2 == 0 ? UiText("PGN", "Partie %1, Zug %2 (Weiß)")
                                       : UiText("PGN", "Partie %1, Zug %2 (Schwarz)"),
                            {partie, std::to_string(h / 2 + 1)});
        }
        return UiFormat(UiText("PGN", "Partie %1"), {partie});
    }
    // The colour of the first move as the set-up tag names it; only for the messages.
    bool SchwarzBeginnt() const {
        // A plain search instead of parsing the setup: FEN is not validated by this reader, and a
        // wrong value can at most misname a move in a message.
        const std::string* fen = spiel_.Tag("FEN");
        if (fen == nullptr) return false;
        const std::string k = Klein(*fen);
        return k.find("t:b") != std::string::npos;
    }

    [[noreturn]] void Fehler(const std::string& grund, int zurueck = 0) const {
        throw PgnFehler(UiFormat(UiText("PGN", "%1: %2."), {Ort(zurueck), grund}));
    }
    [[noreturn]] void WortFehler(std::string_view wort, const std::string& grund,
                                 int zurueck = 0) const {
        std::string w(wort.substr(0, 40));
        if (wort.size() > 40) w += "…";
        throw PgnFehler(UiFormat(UiText("PGN", "%1, „%2“: %3."), {Ort(zurueck), w, grund}));
    }

    void Beginne() {
        offen_ = true;
        zugteil_ = true;
    }

    void Abschliessen() {
        // Can only apply at the end of the text, because Alle lets neither a tag nor a result
        // token through while a variation is open.
        if (tiefe_ > 0) Fehler(UiText("PGN", "eine Variante „(“ wird nicht mit „)“ geschlossen"));
        // "*" is no exception here: a tag "1-0" with "*" after the moves is refused. A game
        // without an end token is not compared.
        if (const std::string* r = spiel_.Tag("Result");
            r && !spiel_.Ende.empty() && *r != spiel_.Ende) {
            Fehler(UiFormat(UiText("PGN", "das Ergebnis „%1“ am Ende der Züge widerspricht dem "
                                          "Tag Result „%2“"),
                            {spiel_.Ende, *r}),
                   -1);
        }
        if (partien_.size() >= kMaxPartien) Fehler(UiText("PGN", "der Text enthält mehr als 100000 Partien"), -1);
        // Numbered from 1, the same number that Ort names while the game is still being read.
        spiel_.Nummer = int(partien_.size()) + 1;
        partien_.push_back(std::move(spiel_));
        spiel_ = PgnPartie{};
        offen_ = zugteil_ = false;
    }

    // A comment belongs to the half-move before it, one before the first move to the
    // game; one inside a variation is left out with it.
    void Kommentar(std::string_view roh) {
        if (tiefe_ > 0) return;
        std::string text = Kommentartext(roh);
        if (text.empty()) return;
        // Several comments on one half-move are joined with a blank. After a result token spiel_
        // is new, so a comment there becomes the opening text of the next game and is lost if no
        // game follows.
        std::string& k =
            spiel_.Zuege.empty() ? spiel_.Vorspann : spiel_.Zuege.back().Anmerkung.Kommentar;
        if (!k.empty()) k += ' ';
        k += text;
    }

    void Nag(std::string_view wort, int nag) {
        if (spiel_.Zuege.empty()) WortFehler(wort, UiText("PGN", "eine Anmerkung vor dem ersten Zug"), -1);
        std::vector<int>& nags = spiel_.Zuege.back().Anmerkung.Nags;
        // One glyph of a kind per move is enough; repeats would only grow the list.
        if (std::find(nags.begin(), nags.end(), nag) == nags.end()) nags.push_back(nag);
    }

    void Wort(std::string_view wort) {
        Beginne();
        // Tested before move numbers, because "1-0" and "1/2-1/2" begin with a digit too.
        if (IstPgnErgebnis(wort)) {
            spiel_.Ende = std::string(wort);
            Abschliessen();
            return;
        }
        if (wort.front() == '$') {
            int n = 0;
            const std::string_view ziffern = wort.substr(1);
            // Three digits at most keep the sum at 999 or below, so it cannot overflow before the
            // range test.
            if (ziffern.empty() || ziffern.size() > 3 ||
                !std::all_of(ziffern.begin(), ziffern.end(), IstZiffer))
                WortFehler(wort, UiText("PGN", "keine gültige Anmerkung ($0 bis $255)"), 1);
            for (char c : ziffern)
                n = n * 10 + (c - '0');
            if (n > 255) WortFehler(wort, UiText("PGN", "keine gültige Anmerkung ($0 bis $255)"), 1);
            Nag(wort, n);
            return;
        }
        // A suffix set apart by a blank, as in "d6 !", belongs to the move already read.
        if (int nag = SuffixNag(wort)) {
            Nag(wort, nag);
            return;
        }
        // A move number, possibly joined to the move ("12.d6", "12...d6").
        std::size_t z = 0;
        while (z < wort.size() && IstZiffer(wort[z]))
            ++z;
        // "12...d6" gives z = 2 and p = 5 and leaves "d6". "12." is dropped, and "12" without a
        // dot is an error. The number itself is not compared with the count of moves read.
        if (z > 0) {
            std::size_t p = z;
            while (p < wort.size() && wort[p] == '.')
                ++p;
            if (p == z) WortFehler(wort, UiText("PGN", "ist weder ein Zug noch eine Zugnummer"));
            if (p == wort.size()) return;
            wort.remove_prefix(p);
        }
        // Suffix annotations on the move itself ("d6?!").
        std::size_t ende = wort.size();
        // "d6?!" splits into "d6" and "?!", NAG 6. For "12.!" the move part is empty and is
        // refused below.
        while (ende > 0 && (wort[ende - 1] == '!' || wort[ende - 1] == '?'))
            --ende;
        const std::string_view suffix = wort.substr(ende);
        const std::string_view zug = wort.substr(0, ende);
        const int nag = SuffixNag(suffix);
        if (!suffix.empty() && nag == 0) WortFehler(wort, UiText("PGN", "unbekannte Anmerkung"));

        if (!zug.empty() && (zug.front() == 'x' || zug.front() == 'X')) {
            // A removal written as its own token belongs to the move before it.
            if (spiel_.Zuege.empty())
                WortFehler(wort, UiText("PGN", "ein Stein wird vor dem ersten Zug entfernt"));
            std::string& vorher = spiel_.Zuege.back().Text;
            // Moves are stored in lower case, so looking for 'x' is enough. "d6-d5" followed by
            // "xd7" becomes "d6-d5xd7" and is checked as a whole; a second removal for the same
            // move is refused.
            if (vorher.find('x') != std::string::npos)
                WortFehler(wort, UiText("PGN", "der Zug davor entfernt schon einen Stein"), 1);
            const std::string verbunden = vorher + Klein(zug);
            if (!LeseZugNotation(verbunden)) WortFehler(wort, UiText("PGN", "kein Punkt des Bretts nach „x“"), 1);
            vorher = verbunden;
        } else {
            if (zug.empty() || !LeseZugNotation(zug))
                WortFehler(wort, UiText("PGN", "kein Zug der Mühle-Schreibweise (d6, d5-c5, d6-d5xd7)"));
            if (spiel_.Zuege.size() >= std::size_t(kMaxHalbzuege))
                WortFehler(wort, UiText("PGN", "die Partie hat mehr als 200 Züge"));
            if (++zuegeGesamt_ > kMaxZuegeGesamt)
                WortFehler(wort, UiText("PGN", "der Text enthält mehr als 500000 Züge; bitte teilen"));
            spiel_.Zuege.push_back(PgnZug{Klein(zug), {}});
        }
        // Comes last because Nag attaches to the most recent move: the one just added, or the one
        // completed by a removal token.
        if (nag != 0) Nag(wort, nag);
    }

    void Tag() {
        // zugteil_ stays false, so messages about tags name no move and the next tag does not
        // close the game.
        offen_ = true;
        ++pos_; // "["
        // Does not cross a line break, so a tag has to stand on one line.
        auto leer = [&] {
            while (pos_ < t_.size() && IstLeer(t_[pos_]) && t_[pos_] != '\n')
                ++pos_;
        };
        leer();
        std::size_t anfang = pos_;
        while (pos_ < t_.size() &&
               (std::isalnum(static_cast<unsigned char>(t_[pos_])) || t_[pos_] == '_'))
            ++pos_;
        const std::string name(t_.substr(anfang, pos_ - anfang));
        auto tagFehler = [&](const std::string& grund) {
            Fehler(UiFormat(UiText("PGN", "der Tag „%1“ ist fehlerhaft: %2"),
                            {name.empty() ? std::string("[") : name, grund}),
                   -1);
        };
        if (name.empty()) tagFehler(UiText("PGN", "es fehlt sein Name"));
        leer();
        if (pos_ >= t_.size() || t_[pos_] != '"')
            tagFehler(UiText("PGN", "es fehlt der Wert in Anführungszeichen"));
        ++pos_;
        std::string wert;
        while (true) {
            // Without the line break test an unclosed quote would swallow the following lines up
            // to the next quote.
            if (pos_ >= t_.size() || t_[pos_] == '\n')
                tagFehler(UiText("PGN", "der Wert wird nicht mit „\"“ geschlossen"));
            char c = t_[pos_++];
            if (c == '"') break;
            // A backslash escapes only a quote or another backslash; before any other character it
            // stays in the value.
            if (c == '\\' && pos_ < t_.size() && (t_[pos_] == '"' || t_[pos_] == '\\'))
                c = t_[pos_++];
            wert += IstLeer(c) ? ' ' : c;
        }
        leer();
        if (pos_ >= t_.size() || t_[pos_] != ']') tagFehler(UiText("PGN", "es fehlt „]“"));
        ++pos_;
        // PgnPartie::Tag returns the first match, so a second tag of the same name would be kept
        // but never found.
        if (spiel_.Tag(name) != nullptr) tagFehler(UiText("PGN", "er steht zweimal in der Partie"));
        if (spiel_.Tags.size() >= kMaxTagsJePartie) tagFehler(UiText("PGN", "die Partie hat mehr als 100 Tags"));
        if (++tagsGesamt_ > kMaxTagsGesamt)
            tagFehler(UiText("PGN", "der Text enthält mehr als 500000 Tags; bitte teilen"));
        // Checked here, so that Abschliessen compares two well-formed results.
        if (name == "Result" && !IstPgnErgebnis(wert))
            tagFehler(UiFormat(UiText("PGN", "„%1“ ist kein Ergebnis (1-0, 0-1, 1/2-1/2 oder *)"), {wert}));
        spiel_.Tags.push_back(PgnTag{name, std::move(wert)});
    }

    std::string_view t_;
    std::size_t pos_ = 0;
    bool zeilenAnfang_ = true;
    int tiefe_ = 0;        // open variations
    bool offen_ = false;   // a game has begun (a tag or a token)
    bool zugteil_ = false; // its movetext has begun
    PgnPartie spiel_;
    std::vector<PgnPartie> partien_;
    std::size_t zuegeGesamt_ = 0, tagsGesamt_ = 0;
};

} // namespace

const std::string* PgnPartie::Tag(std::string_view name) const {
    // Names are compared with case. The pointer leads into Tags and holds only while that vector
    // is unchanged.
    for (const PgnTag& t : Tags)
        if (t.Name == name) return &t.Wert;
    return nullptr;
}

bool IstPgnErgebnis(std::string_view text) {
    return text == "1-0" || text == "0-1" || text == "1/2-1/2" || text == "*";
}

std::vector<PgnPartie> LesePgn(std::string_view text) {
    // Must live until Alle returns, since the reader holds only a view of it; the games own their
    // strings.
    const std::string utf8 = AlsUtf8(text);
    return PgnLeser(utf8).Alle();
}

std::vector<PgnPartie> LesePgnDatei(const std::filesystem::path& datei) {
    std::error_code ec;
    std::ifstream in(datei, std::ios::binary);
    // On some systems a directory opens as a stream, so the file type is tested too. The
    // error_code overloads report through ec instead of throwing.
    if (!in || !std::filesystem::is_regular_file(datei, ec))
        throw PgnFehler(
            UiFormat(UiText("PGN", "Die PGN-Datei %1 kann nicht geöffnet werden."), {datei.string()}));
    const std::uintmax_t groesse = std::filesystem::file_size(datei, ec);
    const std::string nichtGelesen =
        UiFormat(UiText("PGN", "Die PGN-Datei %1 kann nicht gelesen werden."), {datei.string()});
    if (ec) throw PgnFehler(nichtGelesen);
    // Tested before the buffer of that size is allocated.
    if (groesse > kMaxPgnGroesse)
        throw PgnFehler(
            UiFormat(UiText("PGN", "Die PGN-Datei %1 ist größer als 32 MB."), {datei.string()}));
    // At most the size found is read, even if the file grows meanwhile.
    std::string text(std::size_t(groesse), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // Reaching the end early sets failbit but not badbit, so a file that has shrunk meanwhile is
    // taken at the gcount() bytes actually read.
    if (in.bad()) throw PgnFehler(nichtGelesen);
    text.resize(std::size_t(in.gcount()));
    try {
        return LesePgn(text);
    } catch (const PgnFehler& e) {
        throw PgnFehler(UiFormat(UiText("PGN", "Die PGN-Datei %1 wurde nicht gelesen: %2"),
                                 {datei.string(), e.what()}));
    }
}

} // namespace orvane
