// The library the program ships answers the computer's first two moves with the starting
// options, whatever the person played before: as White the first move and the second
// after every reply, as Black the first after every opening move and the second after
// every second move of White, for each of the moves the computer may choose.
#include <gtest/gtest.h>

#include <memory>

#include "core/reporter.h"
#include "engine/engine.h"
#include "game/legal_moves.h"
#include "game/library_adapter.h"
#include "library/library_file.h"

namespace orvane {
namespace {

class InstallationsBibliothek : public ::testing::Test {
  protected:
    void SetUp() override {
        SammelReporter m;
        ASSERT_EQ(LadeBibliothek(ORVANE_QUELLE "/data/Sicherung2.bib", nullptr, bib.BibSegmente, m),
                  fcKein);
        start = bib.BibSegmente[0].BibZuege[0].Zug; // the empty board
    }

    // The library's answer for the position after `position`, best first; fails the test
    // when there is none.
    std::unique_ptr<TStep> Antwort(const TZug& position, const char* was) {
        auto mem = std::make_unique<TStep>();
        EXPECT_TRUE(adapter.GenMemStep(*mem, position)) << was;
        engine.SortRoutine(*mem);
        return mem;
    }
    // Every move the computer may choose from an answer: the equally best ones.
    template <class F> void JederBesteZug(const TStep& antwort, F f) {
        const int beste = Engine::AnzahlBesteZuege(antwort);
        ASSERT_GT(beste, 0);
        for (int t = 1; t <= beste; ++t)
            f(antwort.Zuege[t]);
    }
    // Every legal move of `farbe` after `position` at move number `nummer`.
    template <class F> void JederZug(const TZug& position, int nummer, TFarbe farbe, F f) {
        auto liste = std::make_unique<TStep>();
        ListeLegaleZuege(engine, position, nummer, farbe, *liste);
        ASSERT_GT(liste->ZuegeAnzahl, 0);
        for (int t = 1; t <= liste->ZuegeAnzahl; ++t)
            f(liste->Zuege[t]);
    }

    SammelReporter reporter;
    Engine engine{reporter};
    Bibliothek bib;
    SpielOptionen optionen; // as the program starts: a thinking time, entries 11 deep
    BibliothekAdapter adapter{bib, optionen};
    TZug start{};
};

TEST_F(InstallationsBibliothek, AnswersTheComputersFirstTwoMovesAsWhite) {
    int antworten = 0;
    JederBesteZug(*Antwort(start, "first move"), [&](const TZug& erster) {
        JederZug(erster, 2, TFarbe::clSchwarz, [&](const TZug& antwort) {
            Antwort(antwort, ("second move after " + ZugNotation(antwort)).c_str());
            ++antworten;
        });
    });
    EXPECT_GE(antworten, 23);
}

TEST_F(InstallationsBibliothek, AnswersTheComputersFirstTwoMovesAsBlack) {
    int antworten = 0;
    JederZug(start, 1, TFarbe::clWeiss, [&](const TZug& weiss1) {
        const std::string nach1 = ZugNotation(weiss1);
        JederBesteZug(*Antwort(weiss1, ("first move after " + nach1).c_str()),
                      [&](const TZug& schwarz1) {
                          JederZug(schwarz1, 3, TFarbe::clWeiss, [&](const TZug& weiss2) {
                              Antwort(weiss2, ("second move after " + nach1 + " " +
                                               ZugNotation(schwarz1) + " " + ZugNotation(weiss2))
                                                  .c_str());
                              ++antworten;
                          });
                      });
    });
    EXPECT_GE(antworten, 24 * 22);
}

} // namespace
} // namespace orvane
