// The strong search's signature: the total of nodes of fixed positions searched to fixed
// depths on one thread.
#include <gtest/gtest.h>

#include "endgame_source.h"
#include "engine/strong/benchmark.h"
#include "engine_fixture.h"

using namespace orvane;
using namespace orvane::testing;

namespace {

class StarkeSignatur : public EngineTest {};

// The number changes only when the behaviour of the strong search changes. A refactoring
// must leave it as it is; a deliberate change of behaviour updates it here (and in the
// README).
TEST_F(StarkeSignatur, TotalOfNodesIsPinned) {
    engine.Einstellungen.RemisGrenze = -1; // the run uses the defaults whatever is set
    EXPECT_EQ(StarkSignaturLauf(engine, TestEndspiel()), 1782178u);
    EXPECT_EQ(engine.Einstellungen.RemisGrenze, -1) << "options are put back";
}

// The run searches with the settings it is given (a match journal names each strong side
// by its number): other switches or weights give other numbers.
TEST_F(StarkeSignatur, SearchesWithTheGivenSettings) {
    StarkEinstellungen leichterStein;
    leichterStein.gewichte.Stein = 900;
    const uint64_t basis = StarkSignaturLauf(engine, TestEndspiel(), StarkBasisEinstellungen());
    const uint64_t gewichte = StarkSignaturLauf(engine, TestEndspiel(), leichterStein);
    EXPECT_NE(basis, 1782178u);
    EXPECT_NE(gewichte, 1782178u);
    EXPECT_NE(gewichte, basis);
    // Two of the positions reach the endgames of three and four stones; without them the
    // search is the one before they came.
    StarkEinstellungen ohneTabellen;
    ohneTabellen.Endspiel = false;
    EXPECT_EQ(StarkSignaturLauf(engine, TestEndspiel(), ohneTabellen), 1782279u);
}

} // namespace
