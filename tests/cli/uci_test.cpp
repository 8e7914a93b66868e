// orvane-cli uci as other programs meet it: a real process, driven through pipes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_support.h"
#include "db/builder.h"
#include "game/game_setup.h"

namespace orvane::cli::test {
namespace {

using Uhr = std::chrono::steady_clock;

// The engine process with its stdin and stdout as pipes; stderr stays the test's.
class UciProzess {
  public:
    UciProzess() {
        int ein[2], aus[2];
        if (pipe(ein) != 0 || pipe(aus) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            dup2(ein[0], 0);
            dup2(aus[1], 1);
            close(ein[0]);
            close(ein[1]);
            close(aus[0]);
            close(aus[1]);
            execl(ORVANE_CLI_PFAD, "orvane-cli", "uci", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ein[0]);
        close(aus[1]);
        schreiben_ = ein[1];
        lesen_ = aus[0];
        signal(SIGPIPE, SIG_IGN);
    }
    ~UciProzess() {
        EingabeSchliessen();
        if (Ende(10) == -1) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(lesen_);
    }

    void Sende(const std::string& zeile) {
        const std::string t = zeile + "\n";
        ASSERT_EQ(write(schreiben_, t.data(), t.size()), ssize_t(t.size()));
    }
    void EingabeSchliessen() {
        if (schreiben_ >= 0) close(schreiben_);
        schreiben_ = -1;
    }

    // The next line of the engine; nothing after `sekunden` or at the end of its output.
    std::optional<std::string> Zeile(double sekunden = 20) {
        const auto frist = Uhr::now() + std::chrono::milliseconds(int64_t(sekunden * 1000));
        for (;;) {
            const auto nl = puffer_.find('\n');
            if (nl != std::string::npos) {
                std::string z = puffer_.substr(0, nl);
                puffer_.erase(0, nl + 1);
                return z;
            }
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(frist - Uhr::now()).count();
            if (rest <= 0) return std::nullopt;
            pollfd p{lesen_, POLLIN, 0};
            if (poll(&p, 1, int(rest)) <= 0) continue;
            char b[4096];
            const ssize_t n = read(lesen_, b, sizeof b);
            if (n <= 0) return std::nullopt;
            puffer_.append(b, std::size_t(n));
        }
    }
    // Every line up to and including the first that starts with `anfang`; the last
    // element is empty when none came in time.
    std::vector<std::string> Bis(const std::string& anfang, double sekunden = 30) {
        std::vector<std::string> zeilen;
        const auto frist = Uhr::now() + std::chrono::milliseconds(int64_t(sekunden * 1000));
        for (;;) {
            const double rest = std::chrono::duration<double>(frist - Uhr::now()).count();
            auto z = Zeile(std::max(rest, 0.0));
            zeilen.push_back(z.value_or(""));
            if (!z || z->rfind(anfang, 0) == 0) return zeilen;
        }
    }
    // The exit code once the process has ended; -1 when it still runs after `sekunden`.
    int Ende(double sekunden) {
        if (beendet_) return code_;
        const auto frist = Uhr::now() + std::chrono::milliseconds(int64_t(sekunden * 1000));
        do {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                beendet_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return code_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (Uhr::now() < frist);
        return -1;
    }

  private:
    pid_t pid_ = -1;
    int schreiben_ = -1;
    int lesen_ = -1;
    std::string puffer_;
    bool beendet_ = false;
    int code_ = -1;
};

// The moves of a position in the moving phase (white to move, no mill on the board).
const std::string kZiehphase = "a1 b2 c3 d1 f4 d5 d2 c5 d6 f6 g1 f2 g4 d7 b6 a7 e5 c4";

// True when `zug` is legal after `zuege` (as the command line plays moves).
bool Erlaubt(const std::string& zuege, const std::string& zug) {
    std::ostringstream stumm;
    StderrReporter reporter(stumm);
    auto partie = std::make_unique<Partie>(reporter);
    try {
        SpieleZuege(*partie, zuege + " " + zug);
    } catch (const Eingabefehler&) {
        return false;
    }
    return true;
}

std::string Bestzug(const std::vector<std::string>& zeilen) {
    return zeilen.back().rfind("bestmove ", 0) == 0 ? zeilen.back().substr(9) : "";
}

TEST(Uci, HandshakeNamesTheEngineAndItsOptions) {
    UciProzess p;
    p.Sende("uci");
    const auto z = p.Bis("uciok");
    ASSERT_EQ(z.back(), "uciok");
    EXPECT_EQ(z[0], "id name Orvane 2.5");
    EXPECT_EQ(z[1].rfind("id author ", 0), 0u);
    std::string optionen;
    for (const std::string& l : z)
        if (l.rfind("option name ", 0) == 0) optionen += l + "\n";
    for (const char* o : {"option name Search type combo default strong var classic var strong",
                          "option name Threads type spin default 1 min 1 max",
                          "option name Hash type spin default 64 min 1 max",
                          "option name DrawLimit type combo default 40",
                          "option name RemovalAsOwnMove type check default false"})
        EXPECT_NE(optionen.find(o), std::string::npos) << o << "\n" << optionen;
    p.Sende("isready");
    EXPECT_EQ(p.Zeile(), "readyok");
    p.Sende("quit");
    EXPECT_EQ(p.Ende(10), 0);
}

// Both searches: an info line per iteration, then a legal best move; by depth, by time
// and by the clocks.
TEST(Uci, SearchesReportInfoLinesAndALegalBestMove) {
    static const std::regex kInfo(R"(info depth (\d+) score (cp -?\d+|mate -?\d+) nodes \d+ )"
                                  R"(nps \d+ time \d+ pv( \S+)+)");
    for (const char* verfahren : {"strong", "classic"}) {
        UciProzess p;
        p.Sende(std::string("setoption name Search value ") + verfahren);
        p.Sende("ucinewgame");
        p.Sende("position startpos moves d1 b4");
        p.Sende("go depth 4");
        const auto z = p.Bis("bestmove");
        const std::string zug = Bestzug(z);
        ASSERT_FALSE(zug.empty()) << verfahren;
        EXPECT_TRUE(Erlaubt("d1 b4", zug)) << zug;
        int tiefe = 0;
        for (std::size_t i = 0; i + 1 < z.size(); ++i) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(z[i], m, kInfo)) << z[i];
            EXPECT_EQ(std::stoi(m[1]), ++tiefe);
        }
        EXPECT_EQ(tiefe, 4) << verfahren;
        EXPECT_EQ(z[z.size() - 2].find(" pv " + zug), z[z.size() - 2].find(" pv ")) << verfahren;

        p.Sende("position startpos moves " + kZiehphase);
        p.Sende("go movetime 200");
        const std::string zeitZug = Bestzug(p.Bis("bestmove"));
        EXPECT_TRUE(Erlaubt(kZiehphase, zeitZug)) << zeitZug;
        EXPECT_NE(zeitZug.find('-'), std::string::npos) << zeitZug;
        p.Sende("go wtime 3000 btime 3000 winc 100 binc 100");
        EXPECT_TRUE(Erlaubt(kZiehphase, Bestzug(p.Bis("bestmove")))) << verfahren;
    }
}

// The reader answers while the search thinks; stop brings the best move at once, quit
// ends the process.
TEST(Uci, StopIsreadyAndQuitAnswerDuringASearch) {
    UciProzess p;
    p.Sende("position startpos moves d1 b4");
    p.Sende("go infinite");
    ASSERT_TRUE(p.Zeile());
    p.Sende("isready");
    std::optional<std::string> z;
    while ((z = p.Zeile(3)) && z->rfind("info depth", 0) == 0) {
    }
    EXPECT_EQ(z, "readyok");
    p.Sende("position startpos");
    auto abgelehnt = p.Bis("info string", 3);
    EXPECT_NE(abgelehnt.back().find("während einer Suche ohne Ende"), std::string::npos)
        << abgelehnt.back();
    // A position right after stop waits for the answer instead of being refused.
    p.Sende("stop\nposition startpos moves d1 b4 d2\ngo depth 3"); // in one write
    const auto ende = p.Bis("bestmove", 5);
    EXPECT_TRUE(Erlaubt("d1 b4", Bestzug(ende))) << ende.back();
    const auto danach = p.Bis("bestmove", 20);
    EXPECT_TRUE(Erlaubt("d1 b4 d2", Bestzug(danach))) << danach.back();

    p.Sende("go infinite");
    ASSERT_TRUE(p.Zeile());
    p.Sende("quit");
    EXPECT_EQ(p.Ende(5), 0);
}

// A bad line gets an info string with the reason and changes nothing.
TEST(Uci, BadLinesAreReportedAndIgnored) {
    UciProzess p;
    p.Sende("position startpos moves " + kZiehphase);
    const std::pair<std::string, std::string> faelle[] = {
        {"hallo welt", "unbekannter Befehl \"hallo\""},
        {"setoption name Hash value 0", "Option Hash erwartet"},
        {"setoption name Threads value viele", "Option Threads erwartet"},
        {"setoption name Search value fast", "Option Search erwartet"},
        {"setoption name Tempo value 3", "unbekannte Option \"Tempo\""},
        {"setoption Hash 16", "setoption erwartet"},
        {"position fen 8/8", "position fen erwartet 12 Felder"},
        {"position", "position erwartet"},
        // Control characters of the input are escaped, never echoed.
        {"\x1b[31mrot", "unbekannter Befehl \"\\x1B[31mrot\""},
        {"position startpos d1", "nach startpos darf nur moves folgen"},
        {"position startpos moves d1 d1", "Zug 2 \"d1\" ist nicht erlaubt"},
        {"position startpos moves d1 b4 zz", "Zug 3 \"zz\" ist keine Zugschreibweise"},
        {"position startpos moves xd1", "schlägt, ohne dass"},
        {"position startpos moves " + kZiehphase + " a1-a4 a7-d7", "nicht erlaubt"},
    };
    for (const auto& [zeile, grund] : faelle) {
        p.Sende(zeile);
        p.Sende("isready");
        const auto z = p.Bis("readyok", 10);
        ASSERT_EQ(z.size(), 2u) << zeile;
        EXPECT_EQ(z[0].rfind("info string ", 0), 0u) << zeile;
        EXPECT_NE(z[0].find(grund), std::string::npos) << z[0];
        EXPECT_EQ(z[0].find('\x1b'), std::string::npos) << zeile;
    }
    // The position is still the one in the moving phase.
    p.Sende("go depth 3");
    const std::string zug = Bestzug(p.Bis("bestmove"));
    EXPECT_TRUE(Erlaubt(kZiehphase, zug)) << zug;
}

// A removal may come appended, as a token of its own, or (RemovalAsOwnMove) as the
// answer of a search of its own after the mill move alone.
TEST(Uci, RemovalsAppendedOrAsMovesOfTheirOwn) {
    // White closes a1-a4-a7; black has g7 and g1 on the board.
    const std::string vorher = "a1 g7 a4 g1";
    UciProzess p;
    p.Sende("position startpos moves " + vorher);
    p.Sende("go depth 3");
    const std::string ganz = Bestzug(p.Bis("bestmove"));
    EXPECT_TRUE(ganz == "a7xg7" || ganz == "a7xg1") << ganz;

    p.Sende("setoption name RemovalAsOwnMove value true");
    p.Sende("go depth 3");
    const auto z = p.Bis("bestmove");
    EXPECT_EQ(Bestzug(z), "a7");
    EXPECT_NE(z[z.size() - 2].find(" pv a7 x"), std::string::npos) << z[z.size() - 2];
    p.Sende("position startpos moves " + vorher + " a7");
    p.Sende("go depth 3");
    const std::string schlag = Bestzug(p.Bis("bestmove", 5));
    EXPECT_EQ(ganz, "a7" + schlag);

    // The opponent's removal as its own token, then a mill move that this engine did not
    // play: its removal is searched.
    p.Sende("position startpos moves " + vorher + " a7 " + schlag + " d7");
    p.Sende("go depth 2");
    EXPECT_TRUE(Erlaubt(vorher + " a7" + schlag + " d7", Bestzug(p.Bis("bestmove"))));
    p.Sende("ucinewgame");
    p.Sende("position startpos moves " + vorher + " a7");
    p.Sende("go depth 3");
    const std::string neu = Bestzug(p.Bis("bestmove"));
    EXPECT_TRUE(neu == "xg7" || neu == "xg1") << neu;
}

// Commands piped in one go are taken in order: a new position waits for the search
// before it. The end of the input ends the engine with code 0, after the answer of a
// search by depth and after stopping an endless one.
TEST(Uci, PipedCommandsAndTheEndOfInput) {
    for (const char* go : {"go depth 5", "go infinite"}) {
        UciProzess p;
        p.Sende("position startpos moves d1");
        p.Sende("go depth 4");
        p.Sende("position startpos moves d1 b4");
        p.Sende(go);
        p.EingabeSchliessen();
        const auto erste = p.Bis("bestmove", 20);
        EXPECT_TRUE(Erlaubt("d1", Bestzug(erste))) << erste.back();
        const auto zweite = p.Bis("bestmove", 20);
        EXPECT_TRUE(Erlaubt("d1 b4", Bestzug(zweite))) << go << ": " << zweite.back();
        EXPECT_EQ(p.Ende(10), 0) << go;
    }
}

// The strong search keeps its table from one search to the next of a game: the same
// search again needs far fewer nodes, until ucinewgame clears it.
TEST(Uci, TheTableCarriesOverUntilANewGame) {
    UciProzess p;
    auto knoten = [&] {
        p.Sende("position startpos moves " + kZiehphase);
        p.Sende("go depth 7");
        const auto z = p.Bis("bestmove");
        static const std::regex kKnoten(R"(.* nodes (\d+) .*)");
        std::smatch m;
        const std::string info = z.size() >= 2 ? z[z.size() - 2] : "";
        return std::regex_match(info, m, kKnoten) ? std::stoll(m[1]) : -1;
    };
    const long long erst = knoten();
    const long long wieder = knoten();
    p.Sende("ucinewgame");
    const long long neu = knoten();
    ASSERT_GT(erst, 0);
    EXPECT_LT(wieder * 2, erst);
    EXPECT_GT(neu, wieder * 2);
}

// Every go ends in a bestmove, also one that is refused, one with a parameter that is
// ignored and one with a limit by nodes or by a win in N moves, which without their
// limit would search to the deepest iteration.
TEST(Uci, EveryGoEndsInABestMove) {
    struct Fall {
        std::string go;
        std::string hinweis; // part of an info string before the answer, "" for none
        bool zug;            // a legal move, else "(none)"
    };
    const Fall faelle[] = {
        {"go nodes 3000", "", true},
        {"go mate 1", "", true},
        {"go depth 99 nodes 3000", "die tiefste Iteration dieser Suche ist", true},
        {"go ponder nodes 3000", "ponder wird nicht unterstützt", true},
        {"go searchmoves a1 d7 nodes 3000", "searchmoves wird nicht unterstützt", true},
        {"go foo 3", "unbekannter Parameter \"foo\"", false},
        {"go depth x", "depth braucht eine Zahl ab 1", false},
        {"go nodes 0", "nodes braucht eine Zahl ab 1", false},
        {"go movetime", "movetime braucht eine Zahl ab 0", false},
    };
    for (const char* verfahren : {"strong", "classic"}) {
        UciProzess p;
        p.Sende(std::string("setoption name Search value ") + verfahren);
        p.Sende("position startpos moves " + kZiehphase);
        for (const Fall& f : faelle) {
            p.Sende(f.go);
            const auto z = p.Bis("bestmove", 15);
            ASSERT_FALSE(z.back().empty()) << verfahren << ": " << f.go;
            const std::string zug = Bestzug(z);
            if (f.zug)
                EXPECT_TRUE(Erlaubt(kZiehphase, zug)) << f.go << ": " << zug;
            else
                EXPECT_EQ(zug, "(none)") << f.go;
            bool hinweis = f.hinweis.empty();
            for (const std::string& l : z)
                hinweis = hinweis || (l.rfind("info string ", 0) == 0 &&
                                      l.find(f.hinweis) != std::string::npos);
            EXPECT_TRUE(hinweis) << verfahren << ": " << f.go;
        }
        // A go during an endless search is answered as refused; stop answers the search.
        p.Sende("go infinite");
        ASSERT_TRUE(p.Zeile());
        p.Sende("go depth 2");
        const auto abgelehnt = p.Bis("bestmove", 5);
        EXPECT_EQ(Bestzug(abgelehnt), "(none)");
        p.Sende("stop");
        EXPECT_TRUE(Erlaubt(kZiehphase, Bestzug(p.Bis("bestmove", 5)))) << verfahren;
    }
}

// A fixed move time is spent, less a small reserve for the answer (in the placing phase,
// where no search proves a result early).
TEST(Uci, AFixedMoveTimeIsSpent) {
    UciProzess p;
    p.Sende("position startpos moves d1 b4");
    p.Sende("isready");
    p.Bis("readyok");
    const auto start = Uhr::now();
    p.Sende("go movetime 600");
    const auto z = p.Bis("bestmove", 10);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start).count();
    EXPECT_TRUE(Erlaubt("d1 b4", Bestzug(z))) << z.back();
    EXPECT_GE(ms, 480);
    EXPECT_LE(ms, 800);
}

// White's mill g1 waits for its removal: every line starts with the removal, as the
// answer does, whether removals are moves of their own or not.
TEST(Uci, TheLineOfAPendingRemovalStartsWithIt) {
    for (const char* eigen : {"false", "true"}) {
        UciProzess p;
        p.Sende(std::string("setoption name RemovalAsOwnMove value ") + eigen);
        p.Sende("position startpos moves a1 d6 d1 b6 g1");
        p.Sende("go depth 4");
        const auto z = p.Bis("bestmove");
        const std::string zug = Bestzug(z);
        ASSERT_TRUE(zug == "xd6" || zug == "xb6") << zug;
        ASSERT_GE(z.size(), 2u);
        for (std::size_t i = 0; i + 1 < z.size(); ++i)
            EXPECT_NE(z[i].find(" pv x"), std::string::npos) << z[i];
        EXPECT_NE(z[z.size() - 2].find(" pv " + zug), std::string::npos) << z[z.size() - 2];
    }
}

// A FEN of the form Mill engines use and the project's setup form set the same position
// as the moves that lead to it; a FEN that cannot be used names its field and leaves the
// position as it was.
TEST(Uci, PositionFenAndSetupSetThePosition) {
    // After "d1 b4 a1": white d1, a1; black b4; black to move, 7 and 8 stones in hand.
    const std::string fen = "********/******@*/****OO** b p p 2 7 1 8 0 0 0 2";
    const std::string zuege = "d1 b4 a1";
    auto linien = [](UciProzess& p, const std::string& position) {
        p.Sende("ucinewgame");
        p.Sende(position);
        p.Sende("go depth 4");
        auto z = p.Bis("bestmove");
        for (std::string& l : z)
            l = std::regex_replace(l, std::regex(R"( nps \d+ time \d+)"), "");
        return z;
    };
    UciProzess p;
    const auto erwartet = linien(p, "position startpos moves " + zuege);
    ASSERT_TRUE(Erlaubt(zuege, Bestzug(erwartet)));
    EXPECT_EQ(linien(p, "position fen " + fen), erwartet);
    EXPECT_EQ(linien(p, "position setup \"W:d1,a1 B:b4 PW:2 PB:1 T:b\""), erwartet);
    EXPECT_EQ(
        linien(p, "position fen ********/********/******** w p p 0 9 0 9 0 0 0 1 moves " + zuege),
        erwartet);

    const std::pair<std::string, std::string> falsch[] = {
        {"********/********/******* w p p 0 9 0 9 0 0 0 1", "Feld 1 (Brett)"},
        {"********/********/*******X w p p 0 9 0 9 0 0 0 1", "Feld 1 (Brett)"},
        {"********/********/******** x p p 0 9 0 9 0 0 0 1", "Feld 2 (Farbe am Zug)"},
        {"********/********/******** w m s 0 9 0 9 0 0 0 1", "Feld 3 (Spielphase)"},
        {"********/********/******** w p r 0 9 0 9 0 0 0 1", "Feld 4 (Aktion)"},
        {"O*******/********/******** b p p 0 8 0 9 0 0 0 1", "Feld 5 (weiße Steine"},
        {"O*******/********/******** b p p 1 9 0 9 0 0 0 1", "Feld 6 (weiße Steine in der"},
        {"O*******/********/******** b p p 1 8 0 9 1 0 0 1", "Feld 9 (von Weiß"},
        {"O*******/********/******** b p p 1 8 0 9 0 0 -3 1", "Feld 11 (Halbzüge ohne Zarke)"},
        {"O*******/********/******** w p p 1 8 0 9 0 0 0 1", "Weiß darf in dieser Stellung"},
        {"O*******/********/********", "12 Felder"},
    };
    p.Sende("position startpos moves " + kZiehphase);
    for (const auto& [text, feld] : falsch) {
        p.Sende("position fen " + text);
        p.Sende("isready");
        const auto z = p.Bis("readyok", 10);
        ASSERT_EQ(z.size(), 2u) << text;
        EXPECT_NE(z[0].find(feld), std::string::npos) << z[0];
        EXPECT_NE(z[0].find("die Stellung bleibt, wie sie war"), std::string::npos) << z[0];
    }
    p.Sende("go depth 2");
    EXPECT_TRUE(Erlaubt(kZiehphase, Bestzug(p.Bis("bestmove"))));
}

} // namespace
// With DatabasePath the strong search plays a covered position from the database and
// reports its exact value: a win as "mate N" with N the winner's moves, a draw as "cp 0".
TEST(Uci, TheDatabaseReportsExactValues) {
    const auto ordner =
        std::filesystem::temp_directory_path() / ("orvane-uci-db-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    for (const db::Einheit& e : {db::Einheit{3, 3}, db::Einheit{3, 4}}) {
        db::BauOptionen o;
        o.ordner = ordner.string();
        std::string fehler;
        ASSERT_NE(db::EinheitBauen(e, o, fehler), db::BauErgebnis::fehler) << fehler;
    }
    UciProzess p;
    p.Sende("setoption name DatabasePath value " + ordner.string());
    struct Fall {
        const char* aufstellung;
        const char* wert;
    };
    for (const Fall& f : {Fall{"W:a1,d1,g4 B:d7,e4,b4,f2 PW:9 PB:9 T:w", "score mate 1 "},
                          Fall{"W:a1,d2,g7 B:d7,e4,b4,f2 PW:9 PB:9 T:w", "score cp 0 "}}) {
        p.Sende(std::string("position setup ") + f.aufstellung);
        p.Sende("go depth 3");
        const auto z = p.Bis("bestmove");
        ASSERT_GE(z.size(), 2u);
        EXPECT_NE(z[z.size() - 2].find(f.wert), std::string::npos) << z[z.size() - 2];
    }
    std::filesystem::remove_all(ordner);
}

} // namespace orvane::cli::test
