// The endgame tables: every stored value follows from the values of the positions after
// each move, as the search's own rules generate them (checked on random positions of each
// table, which is how a fault of the retrograde computation shows), the draw limit turns a
// win or loss too far away into a draw, and the file of the tables reads back while a
// damaged one is not used.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "core/position.h"
#include "engine/strong/endgame.h"

using namespace orvane;

namespace {

using Art = StarkEndspielWert::Art;

Bitboard ZufallsSteine(std::mt19937& gen, int n, Bitboard belegt) {
    Bitboard m = 0;
    while (Anzahl(m) < n) {
        const Bitboard p = PunktMaske(std::uniform_int_distribution<int>(1, kPunkte)(gen));
        if ((p & (m | belegt)) == 0) m |= p;
    }
    return m;
}

StarkStellung Stellung(Bitboard z, Bitboard s) {
    StarkStellung p;
    p.z = z;
    p.s = s;
    p.gesetztZ = p.gesetztS = 9;
    p.phaseZ = PhaseNachRegel(9, Anzahl(z), TSpielPhase::spZiehen);
    p.phaseS = PhaseNachRegel(9, Anzahl(s), TSpielPhase::spZiehen);
    return p;
}

// The value of p by one step of the rules from the stored values after each move,
// without a limit: the best win is the shortest, a loss the longest way.
StarkEndspielWert AusDenZuegen(const StarkEndspiel& t, const StarkStellung& p) {
    std::array<StarkZug, kStarkMaxZuege> zuege;
    const int n = StarkZuegeErzeugen(p, zuege.data(), true);
    if (n == 0) return {Art::niederlage, 0};
    int sieg = 1000, niederlage = -1;
    bool remis = false;
    for (int i = 0; i < n; ++i) {
        const StarkZug& m = zuege[std::size_t(i)];
        if (StarkGewinntDurchZarke(p, m)) {
            sieg = std::min(sieg, 1);
            continue;
        }
        const StarkStellung c = StarkNachZug(p, m);
        const StarkEndspielWert w = t.Wert(c, -1);
        EXPECT_NE(w.art, Art::unbekannt) << "every move stays in the tables";
        // After a mill the smaller table counts anew: the mill itself decides.
        const int weg = m.zarke ? 1 : w.halbzuege + 1;
        if (w.art == Art::niederlage)
            sieg = std::min(sieg, weg);
        else if (w.art == Art::sieg)
            niederlage = std::max(niederlage, weg);
        else
            remis = true;
    }
    if (sieg < 1000) return {Art::sieg, sieg};
    if (remis) return {Art::remis, 0};
    return {Art::niederlage, niederlage};
}

class StarkEndspielTest : public ::testing::Test {
  protected:
    // Computed here, not read from the user's cache folder.
    static const StarkEndspiel& T() {
        static const StarkEndspiel t;
        return t;
    }
};

TEST_F(StarkEndspielTest, EveryValueFollowsFromTheMovesOfItsPosition) {
    const StarkEndspiel& t = T();
    ASSERT_TRUE(t.Vollstaendig());
    std::mt19937 gen(11);
    const int paare[3][2] = {{3, 3}, {4, 3}, {3, 4}};
    for (const auto& paar : paare) {
        std::array<int, 4> arten{};
        for (int k = 0; k < 4000; ++k) {
            const Bitboard z = ZufallsSteine(gen, paar[0], 0);
            const StarkStellung p = Stellung(z, ZufallsSteine(gen, paar[1], z));
            ASSERT_TRUE(StarkEndspiel::Abgedeckt(p));
            const StarkEndspielWert gespeichert = t.Wert(p, -1);
            const StarkEndspielWert erwartet = AusDenZuegen(t, p);
            ++arten[std::size_t(gespeichert.art)];
            ASSERT_EQ(gespeichert.art, erwartet.art)
                << paar[0] << " against " << paar[1] << ": " << Notation(p.z) << " / "
                << Notation(p.s) << " " << std::hex << p.z << " " << p.s;
            ASSERT_EQ(gespeichert.halbzuege, erwartet.halbzuege) << std::hex << p.z << " " << p.s;
        }
        // The samples reach wins and draws in every table (losses are rare or, for three
        // jumping stones to move against four, impossible).
        EXPECT_GT(arten[std::size_t(Art::sieg)], 0) << paar[0] << " against " << paar[1];
        EXPECT_GT(arten[std::size_t(Art::remis)], 0) << paar[0] << " against " << paar[1];
    }
    EXPECT_GT(t.Zaehlen(3, 3).niederlagen, 0u);
    EXPECT_GT(t.Zaehlen(4, 3).niederlagen, 0u) << "a side moving along the lines can be shut in";
    // Positions outside the tables are not answered.
    StarkStellung p = Stellung(PunktMaske(1) | PunktMaske(2) | PunktMaske(5) | PunktMaske(9),
                               PunktMaske(3) | PunktMaske(12) | PunktMaske(20) | PunktMaske(22));
    EXPECT_EQ(t.Wert(p, 40).art, Art::unbekannt) << "four against four";
    p = Stellung(PunktMaske(1) | PunktMaske(2) | PunktMaske(5),
                 PunktMaske(3) | PunktMaske(12) | PunktMaske(20));
    p.gesetztS = 8;
    EXPECT_FALSE(StarkEndspiel::Abgedeckt(p)) << "a side still placing";
}

TEST_F(StarkEndspielTest, TheDrawLimitTurnsAResultTooFarAwayIntoADraw) {
    const StarkEndspiel& t = T();
    EXPECT_LT(t.LaengsterWeg(), 40) << "every win fits into the smallest limit";
    // A win and a loss some half-moves away, from random positions of three against three.
    std::mt19937 gen(5);
    for (Art art : {Art::sieg, Art::niederlage}) {
        StarkStellung p;
        StarkEndspielWert w;
        do {
            const Bitboard z = ZufallsSteine(gen, 3, 0);
            p = Stellung(z, ZufallsSteine(gen, 3, z));
            w = t.Wert(p, -1);
        } while (w.art != art || w.halbzuege < 3);
        SCOPED_TRACE(w.halbzuege);
        // Reached after c half-moves without a mill, under a limit of 40.
        const int c = 40 - w.halbzuege;
        EXPECT_EQ(t.Wert(p.z, p.s, c, 40).art, art) << "just within the limit";
        EXPECT_EQ(t.Wert(p.z, p.s, c, 40).halbzuege, w.halbzuege);
        EXPECT_EQ(t.Wert(p.z, p.s, c + 1, 40).art, Art::remis) << "one half-move too late";
        EXPECT_EQ(t.Wert(p.z, p.s, c + 1, 60).art, art);
    }
    // Four against three ends in three against three with a limit counted anew: under a
    // limit shorter than that table's longest win the tables of four do not answer.
    const StarkStellung vier =
        Stellung(PunktMaske(1) | PunktMaske(2) | PunktMaske(5) | PunktMaske(9),
                 PunktMaske(3) | PunktMaske(12) | PunktMaske(20));
    EXPECT_NE(t.Wert(vier, 40).art, Art::unbekannt);
    EXPECT_EQ(t.Wert(vier, 2).art, Art::unbekannt);
}

TEST_F(StarkEndspielTest, TheFileReadsBackAndADamagedOneIsNotUsed) {
    namespace fs = std::filesystem;
    const fs::path ordner =
        fs::temp_directory_path() / ("orvane-endspiel-" + std::to_string(::getpid()));
    fs::remove_all(ordner);
    const std::string pfad = (ordner / "sub" / "t.bin").string();
    ASSERT_TRUE(T().Speichern(pfad)) << "the folder is made";
    const auto gelesen = StarkEndspiel::Laden(pfad);
    ASSERT_NE(gelesen, nullptr);
    EXPECT_TRUE(gelesen->Vollstaendig());
    EXPECT_EQ(gelesen->LaengsterWeg(), T().LaengsterWeg());
    for (auto [nz, ns] : {std::pair{3, 3}, {4, 3}, {3, 4}}) {
        EXPECT_EQ(gelesen->Zaehlen(nz, ns).siege, T().Zaehlen(nz, ns).siege);
        EXPECT_EQ(gelesen->Zaehlen(nz, ns).niederlagen, T().Zaehlen(nz, ns).niederlagen);
    }
    std::mt19937 gen(3);
    for (int k = 0; k < 2000; ++k) {
        const Bitboard z = ZufallsSteine(gen, 3 + k % 2, 0);
        const Bitboard s = ZufallsSteine(gen, 3, z);
        const StarkEndspielWert a = gelesen->Wert(z, s, 0, -1), b = T().Wert(z, s, 0, -1);
        ASSERT_TRUE(a.art == b.art && a.halbzuege == b.halbzuege);
    }

    // Each damage on a copy: one byte of the tables, of the format, a short or a long file,
    // another file altogether; none is used.
    std::ifstream in(pfad, std::ios::binary);
    const std::string gut((std::istreambuf_iterator<char>(in)), {});
    in.close();
    auto mitFehler = [&](std::string bytes) {
        const std::string p = (ordner / "kaputt.bin").string();
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
        return StarkEndspiel::Laden(p);
    };
    std::string b = gut;
    b[b.size() / 2] = char(b[b.size() / 2] ^ 1);
    EXPECT_EQ(mitFehler(b), nullptr) << "one value";
    b = gut;
    b[16] = char(b[16] + 1);
    EXPECT_EQ(mitFehler(b), nullptr) << "format";
    EXPECT_EQ(mitFehler(gut.substr(0, gut.size() - 1)), nullptr) << "short";
    EXPECT_EQ(mitFehler(gut + "x"), nullptr) << "long";
    EXPECT_EQ(mitFehler("orvane-endspiel\n"), nullptr);
    EXPECT_EQ(StarkEndspiel::Laden((ordner / "fehlt.bin").string()), nullptr);
    EXPECT_EQ(StarkEndspiel::Laden(ordner.string()), nullptr) << "a folder";
    EXPECT_EQ(StarkEndspiel::Laden(""), nullptr);
    EXPECT_FALSE(T().Speichern("")) << "no path: nothing written";
    fs::remove_all(ordner);
}

} // namespace
