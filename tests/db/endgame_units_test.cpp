// The strong search's endgames of three and four stones as the database's first units:
// computed on first need for the game's draw limit and kept, read back at once, a damaged
// file computed anew, nothing offered for a limit or folder it cannot serve.
#include <gtest/gtest.h>

#include <fstream>

#include "db/endgame_units.h"
#include "db_fixture.h"

using namespace orvane;
using namespace orvane::db;
using namespace orvane::db::testing;

namespace {

const auto kImmer = [] { return true; };

TEST(EndspielEinheiten, ComputedOnFirstNeedKeptAndADamagedFileReplaced) {
    const std::string ordner = NeuerOrdner("endspiel");
    const std::string vierDrei = EinheitPfad(ordner, 40, EinheitVon(4, 3));
    {
        EndspielEinheiten q(ordner);
        EXPECT_EQ(q.Bereit(40), nullptr);
        EXPECT_EQ(q.Warten(40, [] { return false; }), nullptr) << "a wait given up";
        const StarkWissen* w = q.Warten(40, kImmer);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(q.Bereit(40), w);
        EXPECT_EQ(q.OhneWarten(40), w);
        EXPECT_EQ(w->Grenze(), 40);
        EXPECT_EQ(q.Bereit(kOhneGrenze), nullptr) << "each limit on its own";
        // The same bytes as the database's own units.
        for (const Einheit& e : {EinheitVon(3, 3), EinheitVon(4, 3)})
            EXPECT_EQ(Inhalt(EinheitPfad(ordner, 40, e)),
                      Inhalt(EinheitPfad(KleineEinheiten(), 40, e)));
    }
    // A later process reads them without waiting.
    EXPECT_NE(EndspielEinheiten(ordner).OhneWarten(40), nullptr);

    // One damaged value: not used, computed anew.
    std::vector<uint8_t> d = Inhalt(vierDrei);
    d[d.size() - 7] ^= 0x10;
    std::ofstream(vierDrei, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
    EndspielEinheiten q(ordner);
    EXPECT_EQ(q.OhneWarten(40), nullptr);
    ASSERT_NE(q.Warten(40, kImmer), nullptr);
    EXPECT_EQ(Inhalt(vierDrei), Inhalt(EinheitPfad(KleineEinheiten(), 40, EinheitVon(4, 3))));

    // No limit of the game's choice, no folder: nothing.
    EXPECT_EQ(q.Warten(50, kImmer), nullptr);
    EXPECT_EQ(EndspielEinheiten("").Warten(40, kImmer), nullptr);
}

} // namespace
