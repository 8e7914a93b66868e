// A library grown the way a building run grows it, by real searches, kept narrow so that
// it reaches deep segments quickly: in every segment the first `breite` uncalculated
// canonical rS entries are expanded with the opponent's legal moves and the first
// `breite` uncalculated canonical rC entries are calculated at depth 2.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/reporter.h"
#include "engine/engine.h"
#include "library/library.h"

namespace orvane::testbib {

inline std::unique_ptr<Bibliothek> ProgrammBibliothek(int segmente, int breite) {
    StummerReporter still;
    auto engine = std::make_unique<Engine>(still);
    auto bib = std::make_unique<Bibliothek>();
    bib->StartEintraegeAnlegen();
    for (int s = 0; s < segmente && s < kBibLetztesSegment; ++s) {
        const TFarbe farbe = s % 2 == 0 ? TFarbe::clWeiss : TFarbe::clSchwarz;
        auto offen = [&](int j, TrSC rolle) {
            const TBibZug& e = bib->BibSegmente[s].BibZuege[std::size_t(j)];
            return e.rSC == rolle && e.BibZuBerechnen && !e.BibBerechnet;
        };
        int n = 0;
        for (int j = 0;
             j < bib->BibSegmente[s].BibCnt() && n < breite && s + 1 < kBibLetztesSegment; ++j) {
            if (!offen(j, TrSC::rS)) continue;
            const TZug z = bib->BibSegmente[s].BibZuege[std::size_t(j)].Zug;
            int listenTiefe = 0;
            bool listeFertig = false;
            engine->StepRoutineKomplett(2, z, s + 1, farbe, true, true, false, false, listenTiefe,
                                        false, listeFertig);
            bib->ErweitereSpieler(s, j, engine->Steps[1]);
            ++n;
        }
        n = 0;
        for (int j = 0; j < bib->BibSegmente[s].BibCnt() && n < breite; ++j) {
            if (!offen(j, TrSC::rC)) continue;
            const TZug z = bib->BibSegmente[s].BibZuege[std::size_t(j)].Zug;
            engine->StepRoutine(2, z, s + 1, farbe, false, false, false);
            bib->AddBibi(z, engine->ErgebnisStep);
            ++n;
        }
    }
    bib->BibGeaendert = false;
    return bib;
}

// A fresh folder per test, removed afterwards.
class TestOrdner : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ordner = std::filesystem::temp_directory_path() /
                 (std::string("orvane-wartung-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }
    std::string Pfad(const char* name) const { return (ordner / name).string(); }

    std::filesystem::path ordner;
};

} // namespace orvane::testbib
