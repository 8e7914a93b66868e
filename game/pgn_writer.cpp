#include <algorithm>

#include "game/pgn.h"

namespace orvane {

namespace {

constexpr std::size_t kZeilenBreite = 79;

std::string TagWert(std::string_view wert) {
    std::string t;
    t.reserve(wert.size() + 2);
    for (char c : wert) {
        if (c == '"' || c == '\\') t += '\\';
        t += c == '\n' || c == '\r' ? ' ' : c;
    }
    return t;
}

void SchreibeTag(std::string& aus, std::string_view name, std::string_view wert) {
    aus += '[';
    aus += name;
    aus += " \"";
    aus += TagWert(wert);
    aus += "\"]\n";
}

bool IstPflichtTag(std::string_view name) {
    for (const char* p : kPgnPflichtTags)
        if (name == p) return true;
    return false;
}

// Collects the tokens of the movetext into lines of at most kZeilenBreite characters; a
// longer token (a long comment) stands on a line of its own.
class Zeilen {
  public:
    void Wort(std::string_view w) {
        if (!zeile_.empty() && zeile_.size() + 1 + w.size() > kZeilenBreite) Umbruch();
        if (!zeile_.empty()) zeile_ += ' ';
        zeile_ += w;
    }
    std::string Ende() {
        Umbruch();
        return std::move(text_);
    }

  private:
    void Umbruch() {
        text_ += zeile_;
        text_ += '\n';
        zeile_.clear();
    }
    std::string text_, zeile_;
};

// A comment as a brace comment can hold it.
std::string Kommentar(std::string_view k) {
    std::string t = "{";
    for (char c : k)
        t += c == '}' ? ')' : c == '\n' || c == '\r' ? ' ' : c;
    t += '}';
    return t;
}

// The colour of the first half-move as the set-up tag names it ("T:b").
bool SchwarzBeginnt(const PgnPartie& p) {
    const std::string* fen = p.Tag("FEN");
    if (fen == nullptr) return false;
    for (std::size_t i = 0; i + 2 < fen->size(); ++i)
        if ((*fen)[i] == 'T' && (*fen)[i + 1] == ':' &&
            ((*fen)[i + 2] == 'b' || (*fen)[i + 2] == 'B'))
            return true;
    return false;
}

} // namespace

std::string SchreibePgn(const PgnPartie& partie, std::span<const PgnAnmerkung> anmerkungen) {
    std::string aus;
    const std::string ergebnis = [&] {
        if (const std::string* r = partie.Tag("Result")) return *r;
        return partie.Ende.empty() ? std::string("*") : partie.Ende;
    }();
    for (const char* name : kPgnPflichtTags) {
        const std::string* wert = partie.Tag(name);
        if (std::string_view(name) == "Result")
            SchreibeTag(aus, name, ergebnis);
        else if (std::string_view(name) == "Date")
            SchreibeTag(aus, name, wert ? *wert : "????.??.??");
        else
            SchreibeTag(aus, name, wert ? *wert : "?");
    }
    for (const char* name : {"SetUp", "FEN"})
        if (const std::string* wert = partie.Tag(name)) SchreibeTag(aus, name, *wert);
    for (const PgnTag& t : partie.Tags)
        if (!IstPflichtTag(t.Name) && t.Name != "SetUp" && t.Name != "FEN")
            SchreibeTag(aus, t.Name, t.Wert);
    aus += '\n';

    Zeilen z;
    const int versatz = SchwarzBeginnt(partie) ? 1 : 0;
    bool nummerNoetig = true; // black's move needs "N..." at the start and after a comment
    if (!partie.Vorspann.empty()) z.Wort(Kommentar(partie.Vorspann));
    for (std::size_t k = 0; k < partie.Zuege.size(); ++k) {
        // The move number stays on the line of its move.
        const int h = int(k) + versatz;
        std::string wort;
        if (h % 2 == 0 || nummerNoetig) {
            wort = std::to_string(h / 2 + 1);
            wort += h % 2 == 0 ? ". " : "... ";
        }
        wort += partie.Zuege[k].Text;
        z.Wort(wort);
        // The move's own annotation, then the one given (an analysis) with the glyphs the
        // move does not carry yet.
        const PgnAnmerkung& eigen = partie.Zuege[k].Anmerkung;
        static const PgnAnmerkung keine;
        const PgnAnmerkung& dazu = k < anmerkungen.size() ? anmerkungen[k] : keine;
        std::vector<int> nags = eigen.Nags;
        for (int nag : dazu.Nags)
            if (std::find(nags.begin(), nags.end(), nag) == nags.end()) nags.push_back(nag);
        for (int nag : nags) {
            std::string t(1, '$');
            t += std::to_string(nag);
            z.Wort(t);
        }
        nummerNoetig = !eigen.Kommentar.empty() || !dazu.Kommentar.empty();
        if (!eigen.Kommentar.empty()) z.Wort(Kommentar(eigen.Kommentar));
        if (!dazu.Kommentar.empty()) z.Wort(Kommentar(dazu.Kommentar));
    }
    z.Wort(ergebnis);
    aus += z.Ende();
    return aus;
}

} // namespace orvane
