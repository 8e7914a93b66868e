// The protocol session in-process: the lines of a "go" become the search's limits, and the
// answers come back on the stream the session was given.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "cli/uci_session.h"

namespace orvane::cli::test {
namespace {

using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// The session's output, written from its search thread and read from the test's: a line
// buffer behind a lock, with a wait for a line.
class Zeilen : public std::streambuf {
  public:
    std::vector<std::string> Alle() {
        std::lock_guard<std::mutex> l(m_);
        return zeilen_;
    }
    // Waits until a line begins with `anfang`; false when the time is up.
    bool WarteAuf(const std::string& anfang, std::chrono::seconds zeit = 30s) {
        std::unique_lock<std::mutex> l(m_);
        return neu_.wait_for(l, zeit, [&] {
            for (const std::string& z : zeilen_)
                if (z.rfind(anfang, 0) == 0) return true;
            return false;
        });
    }

  protected:
    int_type overflow(int_type c) override {
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        std::lock_guard<std::mutex> l(m_);
        if (c == '\n') {
            zeilen_.push_back(teil_);
            teil_.clear();
            neu_.notify_all();
        } else {
            teil_ += char(c);
        }
        return c;
    }

  private:
    std::mutex m_;
    std::condition_variable neu_;
    std::vector<std::string> zeilen_;
    std::string teil_;
};

struct Sitzung {
    Zeilen zeilen;
    std::ostream aus{&zeilen};
    SammelReporter reporter;
    UciSitzung s{aus, reporter};

    explicit Sitzung(const std::string& suche = "classic") {
        s.Zeile("setoption name Search value " + suche);
    }
    // The depths of the "info depth" lines, in order.
    std::vector<int> Tiefen() {
        static const std::regex kTiefe(R"(info depth (\d+) .*)");
        std::vector<int> t;
        std::smatch m;
        for (const std::string& z : zeilen.Alle())
            if (std::regex_match(z, m, kTiefe)) t.push_back(std::stoi(m[1]));
        return t;
    }
    std::string Bestzug() {
        for (const std::string& z : zeilen.Alle())
            if (z.rfind("bestmove ", 0) == 0) return z.substr(9);
        return "";
    }
};

TEST(UciSitzung, GoParametersBecomeTheSearchsLimits) {
    struct Fall {
        const char* name;
        std::string position;
        std::string go;
        std::vector<int> tiefen; // the info lines' depths, when they are known
        std::chrono::milliseconds mindestens;
    };
    const Fall faelle[] = {
        {"depth", "position startpos", "go depth 3", {1, 2, 3}, 0ms},
        // A win in one move is decided by the first half-move.
        {"mate", "position startpos", "go mate 1", {1}, 0ms},
        {"mate and a shallower depth", "position startpos", "go depth 1 mate 3", {1}, 0ms},
        // A fixed move time is spent to its end less its reserve (15 ms of 300).
        {"movetime", "position startpos", "go movetime 300", {}, 285ms},
        // The clock of the side to move: 300 ms left gives a move of 10 ms, whatever the
        // other side has (its clock would give twenty seconds).
        {"white's clock", "position startpos", "go wtime 300 btime 600000", {}, 0ms},
        {"black's clock", "position startpos moves d1", "go wtime 600000 btime 300", {}, 0ms},
        // The node limit ends a search that would go to the deepest depth.
        {"nodes", "position startpos", "go nodes 20000", {}, 0ms},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Sitzung s;
        s.s.Zeile(f.position);
        const auto start = Uhr::now();
        s.s.Zeile(f.go);
        s.s.Eingabeende();
        const auto dauer = Uhr::now() - start;
        EXPECT_FALSE(s.Bestzug().empty());
        EXPECT_NE(s.Bestzug(), "(none)");
        if (!f.tiefen.empty()) {
            EXPECT_EQ(s.Tiefen(), f.tiefen);
        }
        EXPECT_GE(dauer, f.mindestens);
        EXPECT_LT(dauer, 10s) << "the limit ended the search";
        EXPECT_TRUE(s.reporter.meldungen.empty());
    }
}

TEST(UciSitzung, AnEndlessSearchAnswersOnlyAfterStop) {
    for (const char* suche : {"classic", "strong"}) {
        SCOPED_TRACE(suche);
        Sitzung s(suche);
        s.s.Zeile("position startpos");
        s.s.Zeile("go infinite depth 2");
        ASSERT_TRUE(s.zeilen.WarteAuf("info depth 2"));
        std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(s.Bestzug().empty()) << "a search without end waits for stop";
        s.s.Zeile("stop");
        ASSERT_TRUE(s.zeilen.WarteAuf("bestmove "));
        EXPECT_NE(s.Bestzug(), "(none)");
    }
}

// A stone is a hundred centipawns in either search's points: the classic search values
// the start close to even; the strong search, which counts stones, values a side a stone
// up at more than a stone and less than ten.
TEST(UciSitzung, ScoresAreInCentipawnsOfAStone) {
    static const std::regex kWert(R"(info depth 3 score cp (-?\d+) .*)");
    struct Fall {
        const char* suche;
        std::string position;
        int von, bis;
    };
    const Fall faelle[] = {
        {"classic", "position startpos", -100, 100},
        {"strong", "position setup \"W:a1,d2,g4,f6,b6 B:g1,d6,a4,e3 PW:9 PB:9 T:w\"", 100, 1000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.suche);
        Sitzung s(f.suche);
        s.s.Zeile(f.position);
        s.s.Zeile("go depth 3");
        s.s.Eingabeende();
        int werte = 0;
        std::smatch m;
        for (const std::string& z : s.zeilen.Alle()) {
            if (!std::regex_match(z, m, kWert)) continue;
            ++werte;
            EXPECT_GE(std::stoi(m[1]), f.von) << z;
            EXPECT_LT(std::stoi(m[1]), f.bis) << z;
        }
        EXPECT_EQ(werte, 1);
    }
}

} // namespace
} // namespace orvane::cli::test
