/*
 * Keeps a match's finished games in a locked text file and reads them back so the match can go on.
 * The constructor opens, locks and checks the file without changing it; Beginnen must follow
 * before the first Anhaengen, as it creates the file or compares headers and cuts off a partial
 * last line. Partien and Gespeichert give only what was read at opening, not what is written
 * afterwards. Header and game lines both go through Schreiben under one mutex, and a failed write
 * sets a flag that stops further appending.
 */
#include "match/journal.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/atomic_file.h"
#include "core/command_error.h"
#include "core/types.h"
#include "game/legal_moves.h"

namespace orvane {

namespace {

constexpr std::string_view kKennung = "orvane-match-journal";
constexpr std::string_view kVersion = "1";
// Far above a real line (200 half-moves of at most 8 characters, an opening of at most
// 4096), and the bound of what is read into one line.
constexpr std::size_t kMaxZeile = 16384;

// Must hold every reason SpielePartie can set, spelled the same: a reason missing here would still
// be written, but the journal would be refused when read again.
constexpr const char* kGruende[] = {"Zarke", "Blockade", "Remis ohne Zarke", "Zugwiederholung",
                                    "200 Züge"};

// Splits without dropping empty pieces: "a  b" at spaces gives "a", "" and "b", and an empty text
// gives one empty piece, so the result has at least one element. The pieces are views into `text`
// and last no longer than it.
std::vector<std::string_view> Teile(std::string_view text, char trenner) {
    std::vector<std::string_view> t;
    for (;;) {
        const std::size_t i = text.find(trenner);
        t.push_back(text.substr(0, i));
        if (i == std::string_view::npos) return t;
        text.remove_prefix(i + 1);
    }
}

// A number of at most nine digits without sign; nothing for anything else.
std::optional<int> Ziffern(std::string_view text) {
    // Nine digits reach 999999999 at most, which fits an int, so the sum below cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Tabs part the fields and line feeds the records, so neither may stand in a value as itself. The
// backslash is doubled to keep the result reversible: a tab becomes a backslash and "t", while a
// backslash followed by "t" becomes two backslashes and "t".
std::string Maskiert(std::string_view text) {
    std::string m;
    for (char c : text) {
        switch (c) {
        case '\\':
            m += "\\\\";
            break;
        case '\t':
            m += "\\t";
            break;
        case '\r':
            m += "\\r";
            break;
        case '\n':
            m += "\\n";
            break;
        default:
            m += c;
        }
    }
    return m;
}

// The inverse of Maskiert. Text it could not have written, with a backslash at the end or before
// an unknown letter, gives nothing instead of a guess.
std::optional<std::string> Unmaskiert(std::string_view text) {
    std::string t;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            t += text[i];
            continue;
        }
        // Steps on to the character after the backslash; the loop's own increment then passes it.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            t += '\\';
            break;
        case 't':
            t += '\t';
            break;
        case 'r':
            t += '\r';
            break;
        case 'n':
            t += '\n';
            break;
        default:
            return std::nullopt;
        }
    }
    return t;
}

std::string Zitiert(const std::string& pfad) {
    return "\"" + pfad + "\"";
}

// Returns the exception for the caller to throw; used for a wrong first line, complete or not.
BefehlFehler KeinProtokoll(const std::string& pfad) {
    return BefehlFehler(2, Zitiert(pfad) + " ist kein Match-Protokoll (die erste Zeile beginnt " +
                               "nicht mit \"" + std::string(kKennung) + "\")");
}

// With the field for --time, "1000" is shown as "1000 ms" and "-" as "nicht gesetzt".
std::string Anzeige(const KopfFeld& f, const std::string& wert) {
    return wert == "-" ? f.ohne : wert + f.einheit;
}

} // namespace

// Passing an earlier result as `h` continues the hash, so "a" and then "b" gives the value of
// "ab"; KopfDesMatches chains the opening lines this way.
uint64_t Fnv1a64(const std::string& text, uint64_t h) {
    // Unsigned, because a negative char would be widened with ones and change the upper bits of
    // `h` as well.
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

MatchProtokoll::MatchProtokoll(const std::string& pfad) : pfad_(pfad) {
    // O_APPEND puts each write at the current end of the file, also after Beginnen has shortened
    // it, so no seek is needed. O_CLOEXEC keeps a program started from here from inheriting the
    // descriptor, and with it the lock.
    Oeffnen(O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd_ < 0) return; // a new journal, made by Beginnen
    // The destructor does not run for an object whose constructor throws, so the descriptor has to
    // be closed here.
    try {
        Lesen();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

// Closing the descriptor also gives up the lock.
MatchProtokoll::~MatchProtokoll() {
    if (fd_ >= 0) ::close(fd_);
}

// Opens the file as a regular file and locks it; fd_ stays -1 when it does not exist
// and `flags` do not create it.
void MatchProtokoll::Oeffnen(int flags) {
    const int fd = ::open(pfad_.c_str(), flags, 0666);
    // Kept at once, since later calls may change errno before the message is built.
    const int nummer = errno;
    if (fd < 0 && nummer == ENOENT && (flags & O_CREAT) == 0) return;
    if (fd < 0)
        throw BefehlFehler(
            2, "das Match-Protokoll " + Zitiert(pfad_) +
                   (nummer == EEXIST ? " ist inzwischen von einem anderen Match "
                                       "angelegt worden"
                                     : " kann nicht geöffnet werden (" +
                                           SchreibGrund({SchreibSchritt::Anlegen, nummer}) + ")"));
    // LOCK_NB makes a second match fail at once with a message instead of waiting for the first to
    // end.
    struct stat st {};
    std::string fehler;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fehler = " ist keine gewöhnliche Datei";
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        fehler = " wird gerade von einem anderen Match benutzt";
    if (!fehler.empty()) {
        ::close(fd);
        throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) + fehler);
    }
    // Set only after every check has passed; on the error path above the descriptor is already
    // closed and fd_ stays -1.
    fd_ = fd;
}

// Reads the file line by line, no line longer than kMaxZeile. The game lines are bounded
// in number too: each holds a different game number of at most kMatchMaxPartien.
void MatchProtokoll::Lesen() {
    // Lives across reads: a line cut by the end of the buffer is gathered here until its line feed
    // arrives.
    std::string zeile;
    int nummer = 0;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd_, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before the message is put together, which could change errno.
            const std::string grund = std::strerror(errno);
            throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                      " kann nicht gelesen werden (" + grund + ")");
        }
        if (n == 0) break;
        std::string_view rest(puffer, std::size_t(n));
        while (!rest.empty()) {
            const std::size_t ende = rest.find('\n');
            const std::string_view stueck = rest.substr(0, ende);
            // Checked before appending, so `zeile` never grows beyond the bound, even in a file
            // without line feeds. `nummer` counts finished lines, hence the + 1 in the message.
            if (zeile.size() + stueck.size() > kMaxZeile)
                throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) + " ist in Zeile " +
                                          std::to_string(nummer + 1) +
                                          " beschädigt: die Zeile ist zu lang");
            zeile += stueck;
            if (ende == std::string_view::npos) break;
            rest.remove_prefix(ende + 1);
            ++nummer;
            if (nummer == 1)
                KopfLesen(zeile);
            else
                PartieLesen(zeile, nummer);
            // The + 1 is the line feed, which `zeile` does not hold.
            ganzeZeilenBytes_ += static_cast<long long>(zeile.size()) + 1;
            zeile.clear();
        }
        // Counts partial lines too. A header of 100 bytes with its line feed and then 30 bytes
        // without one give 131 here and 101 in ganzeZeilenBytes_, and Beginnen cuts the file back
        // to 101.
        dateiBytes_ += n;
    }
    // Without a complete line the file is new, or its header was cut short while being
    // written; anything else in it is not ours to overwrite.
    if (nummer == 0 && !zeile.empty() &&
        zeile.compare(0, kKennung.size(), kKennung.substr(0, zeile.size())) != 0)
        throw KeinProtokoll(pfad_);
}

void MatchProtokoll::KopfLesen(const std::string& zeile) {
    // A complete first line means the file is no longer new, so Beginnen will compare it and not
    // overwrite it.
    neu_ = false;
    const auto teile = Teile(zeile, '\t');
    const std::string_view erstes = teile[0];
    // The name is checked apart from the version, so a journal of another version gets its own
    // message and is not called a foreign file.
    if (erstes.substr(0, kKennung.size()) != kKennung) throw KeinProtokoll(pfad_);
    if (erstes != std::string(kKennung) + " " + std::string(kVersion))
        throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                  " hat eine andere Fassung (\"" + std::string(erstes) +
                                  "\") als dieses Programm (\"" + std::string(kKennung) + " " +
                                  std::string(kVersion) + "\")");
    for (std::size_t i = 1; i < teile.size(); ++i) {
        // Only the first "=" separates, so a value may contain more of them. A field without a
        // key, without "=" or with a key already seen counts as damage.
        const std::size_t gleich = teile[i].find('=');
        bool doppelt = false;
        for (const auto& [schluessel, wert] : kopf_)
            doppelt = doppelt || schluessel == teile[i].substr(0, gleich);
        if (gleich == 0 || gleich == std::string_view::npos || doppelt)
            throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                      " ist in Zeile 1 beschädigt: \"" + std::string(teile[i]) +
                                      "\"");
        kopf_.emplace_back(teile[i].substr(0, gleich), teile[i].substr(gleich + 1));
    }
}

// Takes the fields only in the order Anhaengen writes them and stores the game after all checks
// have passed, so a damaged line leaves no half-read game behind.
void MatchProtokoll::PartieLesen(const std::string& zeile, int zeilenNummer) {
    auto beschaedigt = [&](const std::string& was) {
        return BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) + " ist in Zeile " +
                                   std::to_string(zeilenNummer) + " beschädigt: " + was);
    };
    static const char* const kSchluessel[] = {"game",   "opening", "result",
                                              "reason", "plies",   "moves"};
    const auto teile = Teile(zeile, '\t');
    if (teile.size() != std::size(kSchluessel))
        throw beschaedigt("sie hat " + std::to_string(teile.size()) + " statt " +
                          std::to_string(std::size(kSchluessel)) + " Felder");
    // Views into `zeile`, which the caller clears after this call; whatever is kept is copied into
    // `p`.
    std::string_view wert[std::size(kSchluessel)];
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const std::string erwartet = std::string(kSchluessel[i]) + "=";
        if (teile[i].substr(0, erwartet.size()) != erwartet)
            throw beschaedigt("Feld " + std::to_string(i + 1) + " beginnt nicht mit " + erwartet);
        wert[i] = teile[i].substr(erwartet.size());
    }
    const auto nummer = Ziffern(wert[0]);
    if (!nummer || *nummer < 1 || *nummer > kMatchMaxPartien)
        throw beschaedigt("keine Partienummer 1 bis " + std::to_string(kMatchMaxPartien));
    // The maps count games from 0, the file and its messages from 1.
    if (const auto z = zeileVon_.find(*nummer - 1); z != zeileVon_.end())
        throw beschaedigt("Partie " + std::to_string(*nummer) + " steht schon in Zeile " +
                          std::to_string(z->second));
    MatchPartie p;
    const auto eroeffnung = Unmaskiert(wert[1]);
    if (!eroeffnung) throw beschaedigt("die Eröffnung ist falsch geschrieben");
    p.eroeffnung = *eroeffnung;
    const auto punkte = Ziffern(wert[2]);
    if (!punkte || *punkte > 2) throw beschaedigt("kein Ergebnis 2, 1 oder 0");
    p.ergebnis.punkteWeiss2 = *punkte;
    bool bekannt = false;
    for (const char* g : kGruende)
        bekannt = bekannt || wert[3] == g;
    // Reason and points must agree: "Zarke" and "Blockade" need a winner, the other reasons a
    // draw. "Zarke" with 1 is refused, and so is "200 Züge" with 2.
    const bool entschieden = wert[3] == "Zarke" || wert[3] == "Blockade";
    if (!bekannt || entschieden == (*punkte == 1))
        throw beschaedigt("\"" + std::string(wert[3]) + "\" passt nicht zum Ergebnis " +
                          std::string(wert[2]));
    p.ergebnis.grund = wert[3];
    const auto zuege = Ziffern(wert[4]);
    if (!zuege || *zuege > kMaxSpielZuege)
        throw beschaedigt("keine Zahl der Züge 0 bis " + std::to_string(kMaxSpielZuege));
    p.ergebnis.zuege = *zuege;
    // Teile would turn an empty text into one empty piece, and a game with 0 moves would then fail
    // the count below.
    const auto folge = wert[5].empty() ? std::vector<std::string_view>{} : Teile(wert[5], ' ');
    if (int(folge.size()) != *zuege)
        throw beschaedigt(std::to_string(folge.size()) + " Züge statt " + std::string(wert[4]));
    // Each move is read by itself, without a position, so its notation is checked but not whether
    // it was legal in the game. An empty piece comes from a doubled, leading or trailing space.
    for (std::string_view zug : folge)
        if (zug.empty() || !LeseZugNotation(zug))
            throw beschaedigt("\"" + std::string(zug) + "\" ist kein Zug");
    p.ergebnis.zugfolge = wert[5];
    // Recorded for the message about a second line with the same game number.
    zeileVon_[*nummer - 1] = zeilenNummer;
    partien_.emplace(*nummer - 1, std::move(p));
}

std::optional<std::string> MatchProtokoll::Gespeichert(const std::string& schluessel) const {
    for (const auto& [s, wert] : kopf_)
        if (s == schluessel) return wert;
    return std::nullopt;
}

void MatchProtokoll::Beginnen(const MatchKopf& kopf) {
    std::lock_guard<std::mutex> l(schreiben_);
    if (neu_) {
        std::string zeile = std::string(kKennung) + " " + std::string(kVersion);
        for (const KopfFeld& f : kopf)
            zeile += "\t" + f.schluessel + "=" + f.wert;
        // O_EXCL makes this fail if another match has created the file since the constructor found
        // it missing. If the constructor did open a file, its descriptor and lock are kept.
        if (fd_ < 0) Oeffnen(O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC);
        // A file holding the start of a header whose writing was cut short.
        if (::ftruncate(fd_, 0) != 0) {
            // errno is stored first, before building the message can change it.
            const SchreibErgebnis e{SchreibSchritt::Schreiben, errno};
            defekt_ = true;
            throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                      " kann nicht angelegt werden (" + SchreibGrund(e) + ")");
        }
        // On failure this throws and neu_ stays true, as the file then has no complete header.
        Schreiben(zeile + "\n");
        neu_ = false;
        return;
    }
    // All differences are gathered first, so that one message names every field that does not fit.
    std::string unterschiede;
    auto dazu = [&](const std::string& text) {
        unterschiede += (unterschiede.empty() ? "" : "; ") + text;
    };
    for (const KopfFeld& f : kopf) {
        const auto alt = Gespeichert(f.schluessel);
        if (!alt)
            dazu(f.name + " fehlt im Protokoll");
        else if (*alt != f.wert)
            dazu(f.name + " " + Anzeige(f, *alt) + " im Protokoll, " + Anzeige(f, f.wert) +
                 " jetzt");
    }
    // The other direction: fields stored in the journal that this match does not have, such as
    // "white-db" when it now plays without that database.
    for (const auto& [schluessel, wert] : kopf_) {
        bool bekannt = false;
        for (const KopfFeld& f : kopf)
            bekannt = bekannt || f.schluessel == schluessel;
        if (!bekannt) dazu("unbekanntes Feld \"" + schluessel + "\" im Protokoll");
    }
    if (!unterschiede.empty())
        throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                  " passt nicht zu diesem Match: " + unterschiede +
                                  " (ein anderes Match braucht ein eigenes Protokoll)");
    // The partial line of a write that did not finish; the game is played again.
    if (ganzeZeilenBytes_ < dateiBytes_ &&
        (::ftruncate(fd_, off_t(ganzeZeilenBytes_)) != 0 || ::fsync(fd_) != 0)) {
        const SchreibErgebnis e{SchreibSchritt::Schreiben, errno};
        defekt_ = true;
        throw BefehlFehler(2, "die unvollständige letzte Zeile des Match-Protokolls " +
                                  Zitiert(pfad_) + " kann nicht entfernt werden (" +
                                  SchreibGrund(e) + ")");
    }
}

// The line is built before the lock is taken, so threads wait for each other only while writing.
// The lock keeps their lines from mixing.
void MatchProtokoll::Anhaengen(int nummer, const MatchPartie& partie) {
    const PartieErgebnis& e = partie.ergebnis;
    const std::string zeile = "game=" + std::to_string(nummer + 1) +
                              "\topening=" + Maskiert(partie.eroeffnung) +
                              "\tresult=" + std::to_string(e.punkteWeiss2) + "\treason=" + e.grund +
                              "\tplies=" + std::to_string(e.zuege) + "\tmoves=" + e.zugfolge + "\n";
    std::lock_guard<std::mutex> l(schreiben_);
    // After a failed write the file may end in the middle of a line. A further line would join
    // that rest and become a damaged line, which is no longer cut off on continuing but refused.
    if (defekt_)
        throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                  " wird nach einem Schreibfehler nicht weitergeschrieben");
    Schreiben(zeile);
}

// One write of the whole text (the system may take it in parts), then to the disk.
void MatchProtokoll::Schreiben(const std::string& text) {
    const char* p = text.data();
    std::size_t rest = text.size();
    // A write that returns 0 sets no errno; cleared here, it is then reported as EIO below and not
    // as some older error.
    errno = 0;
    while (rest > 0) {
        const ssize_t n = ::write(fd_, p, rest);
        // Interrupted by a signal before anything was written: the same part is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        rest -= std::size_t(n);
    }
    // fsync runs only when the whole text was written; if it fails, the line counts as not
    // written, though its bytes may be in the file.
    if (rest > 0 || ::fsync(fd_) != 0) {
        const SchreibErgebnis e{SchreibSchritt::Schreiben, errno != 0 ? errno : EIO};
        defekt_ = true;
        throw BefehlFehler(2, "das Match-Protokoll " + Zitiert(pfad_) +
                                  " kann nicht geschrieben werden (" + SchreibGrund(e) + ")");
    }
}

} // namespace orvane
