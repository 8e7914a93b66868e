// The database against what was written without it: a proof search over the strong
// search's move rules, the draw limit at its edge, and the builder's own invariants (the
// same file whatever the threads, stopped and resumed, and a check that finds a wrong
// value).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "db/check.h"
#include "db/unit_file.h"
#include "db_fixture.h"
#include "engine/strong/rules.h"

using namespace orvane;
using namespace orvane::db;
using namespace orvane::db::testing;

namespace {

StarkStellung Stellung(Bitboard z, Bitboard s, int32_t ohneZarke = 0) {
    StarkStellung p;
    p.z = z;
    p.s = s;
    p.gesetztZ = p.gesetztS = 9;
    p.phaseZ = PhaseNachRegel(9, Anzahl(z), TSpielPhase::spZiehen);
    p.phaseS = PhaseNachRegel(9, Anzahl(s), TSpielPhase::spZiehen);
    p.ohneZarke = ohneZarke;
    return p;
}

// Every used position of the sector x against y.
template <class Tun> void JedeStellung(int x, int y, Tun tun) {
    const SektorIndex& ix = SektorIndex::Von(x, y);
    for (uint64_t i = 0; i < ix.Anzahl(); ++i) {
        if (!ix.IstKanonisch(i)) continue;
        Bitboard z, s;
        ix.Stellung(i, z, s);
        tun(z, s);
    }
}

// Whether the side to move forces a win within d half-moves, and whether it loses within
// d, over the strong search's own move rules (a mill of three against three ends the game).
bool Verliert(const StarkStellung& p, int d, int32_t grenze);
bool Erzwingt(const StarkStellung& p, int d, int32_t grenze) {
    if (d < 1) return false;
    std::array<StarkZug, kStarkMaxZuege> zuege;
    const int n = StarkZuegeErzeugen(p, zuege.data());
    for (int i = 0; i < n; ++i)
        if (StarkGewinntDurchZarke(p, zuege[std::size_t(i)])) return true;
    for (int i = 0; i < n && d >= 2; ++i) {
        const StarkZug& m = zuege[std::size_t(i)];
        if (StarkRemisNach(p, m, grenze, nullptr, 0) != StarkRemis::keins) continue;
        if (Verliert(StarkNachZug(p, m), d - 1, grenze)) return true;
    }
    return false;
}
bool Verliert(const StarkStellung& p, int d, int32_t grenze) {
    if (d < 1) return false;
    std::array<StarkZug, kStarkMaxZuege> zuege;
    const int n = StarkZuegeErzeugen(p, zuege.data());
    if (n == 0) return true;
    for (int i = 0; i < n; ++i) {
        const StarkZug& m = zuege[std::size_t(i)];
        if (StarkGewinntDurchZarke(p, m)) return false;
        if (StarkRemisNach(p, m, grenze, nullptr, 0) != StarkRemis::keins) return false;
        if (d < 2 || !Erzwingt(StarkNachZug(p, m), d - 1, grenze)) return false;
    }
    return true;
}

TEST(Datenbank, ShortWinsAndLossesAreProvedByASearchAndDrawsAreNot) {
    const Datenbank db(KleineEinheiten(), 40);
    std::mt19937 gen(7);
    // Samples per kind and distance, so that rare short losses are found as well.
    std::map<std::pair<int, int>, int> gesehen;
    std::vector<std::pair<Bitboard, Bitboard>> remis;
    JedeStellung(3, 3, [&](Bitboard z, Bitboard s) {
        const Wert w = db.Bewerten(z, s, 0);
        if (w.art == Wert::Art::remis) {
            if (remis.size() < 40) remis.push_back({z, s});
            return;
        }
        const int grenzeDistanz = w.art == Wert::Art::sieg ? 5 : 4;
        if (w.distanz > grenzeDistanz || gen() % 8 != 0) return;
        int& n = gesehen[{int(w.art), w.distanz}];
        if (n >= 25) return;
        ++n;
        const StarkStellung p = Stellung(z, s);
        if (w.art == Wert::Art::sieg) {
            EXPECT_TRUE(Erzwingt(p, w.distanz, 40)) << "win in " << w.distanz;
            EXPECT_FALSE(Erzwingt(p, w.distanz - 1, 40))
                << "win in " << w.distanz << " is not shorter";
        } else {
            EXPECT_TRUE(Verliert(p, w.distanz, 40)) << "loss in " << w.distanz;
            EXPECT_FALSE(Verliert(p, w.distanz - 1, 40))
                << "loss in " << w.distanz << " is not shorter";
        }
    });
    EXPECT_GE(gesehen.size(), 5u) << "wins in 1, 3, 5 and losses in 2, 4";
    ASSERT_FALSE(remis.empty());
    for (const auto& [z, s] : remis) {
        EXPECT_FALSE(Erzwingt(Stellung(z, s), 3, 40));
        EXPECT_FALSE(Verliert(Stellung(z, s), 3, 40));
    }
}

TEST(Datenbank, TheCountWithoutAMillDecidesAtTheEdgeOfTheLimit) {
    const Datenbank db(KleineEinheiten(), 40);
    std::map<std::pair<int, int>, int> gesehen;
    JedeStellung(4, 3, [&](Bitboard z, Bitboard s) {
        const Wert w = db.Bewerten(z, s, 0);
        if (w.art == Wert::Art::remis || gesehen[{int(w.art), w.distanz}]++ > 0) return;
        const int k = w.distanz;
        // A win or loss in k after 40 − k half-moves without a mill still counts, one
        // half-move later the limit draws it first.
        EXPECT_EQ(db.Bewerten(z, s, 40 - k), w);
        EXPECT_EQ(db.Bewerten(z, s, 41 - k).art, Wert::Art::remis);
        // And the moves say the same at both counts.
        for (int c : {40 - k, 41 - k}) {
            if (c > 39) continue;
            std::vector<Datenbank::ZugWert> zuege;
            ASSERT_TRUE(db.Zuege(z, s, c, zuege));
            const Wert best = zuege.empty() ? Wert{Wert::Art::niederlage, 1} : zuege.front().wert;
            EXPECT_EQ(best, db.Bewerten(z, s, c)) << "C = " << c << ", k = " << k;
        }
    });
    EXPECT_GE(gesehen.size(), 5u);
}

TEST(Datenbank, CheckFindsNoFaultInABuiltUnitAndFindsAWrongValue) {
    for (int32_t grenze : {40, kOhneGrenze}) {
        const Datenbank db(KleineEinheiten(), grenze);
        for (const Einheit& e : {Einheit{3, 3}, Einheit{3, 4}}) {
            Pruefbericht b;
            std::string fehler;
            std::vector<PruefStand> staende;
            ASSERT_TRUE(EinheitPruefen(db, e, 2, b, fehler, nullptr, [&](const PruefStand& st) {
                staende.push_back(st);
            })) << fehler;
            EXPECT_EQ(b.falsch, 0u) << b.ersterFehler;
            EXPECT_GT(b.geprueft, 100000u);
            // The progress rises to the whole unit and ends with the report's count.
            ASSERT_GE(staende.size(), std::size_t(e.Sektoren()));
            for (std::size_t k = 1; k < staende.size(); ++k)
                EXPECT_GE(staende[k].erledigt, staende[k - 1].erledigt);
            EXPECT_EQ(staende.back().erledigt, staende.back().gesamt);
            EXPECT_EQ(staende.back().geprueft, b.geprueft);
            EXPECT_EQ(staende.back().restSekunden, 0.0);
        }
    }
    // One value changed and the file written anew with sound checksums: the checker,
    // not the checksum, must find it.
    const std::string ordner = NeuerOrdner("falsch");
    const Einheit e{3, 3};
    std::filesystem::copy_file(EinheitPfad(KleineEinheiten(), 40, e), EinheitPfad(ordner, 40, e));
    std::vector<Roh> werte(SektorIndex::Von(3, 3).Anzahl());
    {
        const Datenbank db(ordner, 40);
        for (uint64_t i = 0; i < werte.size(); ++i)
            ASSERT_TRUE(db.Datei(e)->Lesen(0, i, werte[i]));
    }
    const uint64_t i =
        SektorIndex::Von(3, 3).Index(PunktMaske(1) | PunktMaske(2) | PunktMaske(12),
                                     PunktMaske(5) | PunktMaske(14) | PunktMaske(23));
    werte[i] = IstSieg(werte[i]) ? Sieg(Distanz(werte[i]) + 1) : Sieg(3);
    ASSERT_TRUE(EinheitSchreiben(EinheitPfad(ordner, 40, e), e, 40, werte, {}));
    const Datenbank db(ordner, 40);
    Pruefbericht b;
    std::string fehler;
    ASSERT_TRUE(EinheitPruefen(db, e, 1, b, fehler)) << fehler;
    EXPECT_GE(b.falsch, 1u);
    EXPECT_NE(b.ersterFehler.find("Einheit 3-3"), std::string::npos) << b.ersterFehler;
}

TEST(Bau, SameFileWithAnyThreadsAndWhenStoppedAndResumed) {
    const Einheit e{3, 4};
    for (int32_t grenze : {40, kOhneGrenze}) {
        const std::vector<uint8_t> ganz = Inhalt(EinheitPfad(KleineEinheiten(), grenze, e));
        ASSERT_FALSE(ganz.empty());
        const std::string ordner = NeuerOrdner("fortsetzen");
        std::filesystem::copy_file(EinheitPfad(KleineEinheiten(), grenze, {3, 3}),
                                   EinheitPfad(ordner, grenze, {3, 3}));
        // Stopped after its third layer: the checkpoint is there, the unit is not.
        EXPECT_EQ(Bauen(ordner, grenze, e, 1, nullptr, 2), BauErgebnis::abgebrochen);
        EXPECT_TRUE(std::filesystem::exists(ZwischenstandPfad(ordner, grenze, e)));
        EXPECT_FALSE(EinheitVorhanden(ordner, grenze, e));
        BauZahlen zahlen;
        EXPECT_EQ(Bauen(ordner, grenze, e, 1, &zahlen), BauErgebnis::fertig);
        EXPECT_TRUE(zahlen.fortgesetzt);
        EXPECT_FALSE(std::filesystem::exists(ZwischenstandPfad(ordner, grenze, e)));
        EXPECT_EQ(Inhalt(EinheitPfad(ordner, grenze, e)), ganz) << "limit " << grenze;
        // Built again on one thread (the fixture used two): the same bytes.
        std::filesystem::remove(EinheitPfad(ordner, grenze, e));
        EXPECT_EQ(Bauen(ordner, grenze, e, 1), BauErgebnis::fertig);
        EXPECT_EQ(Inhalt(EinheitPfad(ordner, grenze, e)), ganz);
        // A finished unit is not built again.
        EXPECT_EQ(Bauen(ordner, grenze, e, 1), BauErgebnis::vorhanden);
    }
}

// Stopped in the forward step (in the first sector, at its end, in the second), once or
// twice, on one thread or two: the run goes on from the checkpoint to the same bytes.
TEST(Bau, SameFileWhenStoppedInTheForwardStep) {
    const Einheit e{3, 4};
    // The forward step's pieces hold 65536 positions' worth of whole classes.
    const SektorIndex& ix = SektorIndex::Von(e.Z(0), e.S(0));
    const int klassen = int(std::max<uint64_t>(1, 65536 / ix.Breite()));
    const int erster = (int(ix.Klassen()) + klassen - 1) / klassen;
    ASSERT_GE(erster, 3);
    struct Fall {
        std::vector<int> halte;
        int threads;
    };
    const Fall faelle[] = {{{1}, 1}, {{erster}, 2}, {{erster + 1}, 1}, {{2, erster}, 2}};
    for (int32_t grenze : {40, kOhneGrenze}) {
        const std::vector<uint8_t> ganz = Inhalt(EinheitPfad(KleineEinheiten(), grenze, e));
        for (const Fall& f : faelle) {
            const std::string ordner = NeuerOrdner("vorwaerts");
            std::filesystem::copy_file(EinheitPfad(KleineEinheiten(), grenze, {3, 3}),
                                       EinheitPfad(ordner, grenze, {3, 3}));
            for (int halt : f.halte) {
                EXPECT_EQ(Bauen(ordner, grenze, e, f.threads, nullptr, -1, halt),
                          BauErgebnis::abgebrochen);
                EXPECT_TRUE(std::filesystem::exists(ZwischenstandPfad(ordner, grenze, e)));
            }
            BauZahlen zahlen;
            EXPECT_EQ(Bauen(ordner, grenze, e, f.threads, &zahlen), BauErgebnis::fertig);
            EXPECT_TRUE(zahlen.fortgesetzt);
            EXPECT_EQ(Inhalt(EinheitPfad(ordner, grenze, e)), ganz)
                << "limit " << grenze << ", stopped after " << f.halte.back() << " pieces";
        }
    }
}

// A resumed run has no forward step to time: its layers report their own work, the
// decided positions passed back, with this run's rate, and end with nothing left.
TEST(Bau, ReportsTheLayersOfAResumedRunAndTheCheckOfAUnitFound) {
    const Einheit e{3, 4};
    const std::string ordner = NeuerOrdner("fortschritt");
    std::filesystem::copy_file(EinheitPfad(KleineEinheiten(), 40, {3, 3}),
                               EinheitPfad(ordner, 40, {3, 3}));
    ASSERT_EQ(Bauen(ordner, 40, e, 1, nullptr, 2), BauErgebnis::abgebrochen);
    BauOptionen o;
    o.ordner = ordner;
    o.grenze = 40;
    std::vector<BauStand> staende;
    o.fortschritt = [&](const BauStand& st) { staende.push_back(st); };
    std::string fehler;
    ASSERT_EQ(EinheitBauen(e, o, fehler), BauErgebnis::fertig) << fehler;
    ASSERT_FALSE(staende.empty());
    const BauStand& st = staende.back();
    EXPECT_STREQ(st.schritt, "schreiben");
    EXPECT_GT(st.gesamt, 0u);
    EXPECT_LT(st.gesamt, e.Positionen());
    EXPECT_EQ(st.erledigt, st.gesamt);
    EXPECT_GT(st.proSekunde, 0);
    EXPECT_EQ(st.restSekunden, 0);
    // A unit found is checked before it is skipped, and the check is reported.
    staende.clear();
    ASSERT_EQ(EinheitBauen(e, o, fehler), BauErgebnis::vorhanden) << fehler;
    ASSERT_EQ(staende.size(), 1u);
    EXPECT_STREQ(staende[0].schritt, "prüfen");
}

TEST(Bau, AUnitWithoutTheUnitsItNeedsIsRefused) {
    const std::string ordner = NeuerOrdner("ohne");
    BauOptionen o;
    o.ordner = ordner;
    std::string fehler;
    EXPECT_EQ(EinheitBauen({3, 4}, o, fehler), BauErgebnis::fehler);
    EXPECT_NE(fehler.find("Einheit 3-3 wird zuerst gebraucht"), std::string::npos) << fehler;
    EXPECT_NE(fehler.find(EinheitPfad(ordner, 40, {3, 3})), std::string::npos) << fehler;
}

} // namespace
