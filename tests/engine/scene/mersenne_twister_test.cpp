// The particles' random source gives std::mt19937's numbers: seeded runs of the game depend on every one of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/scene/mersenne_twister.h"

using lume::MersenneTwister;

namespace {

// Enough for several refills of the 624-word state, where a word read before or after its neighbour is remade
// would show.
constexpr int kDraws = 5 * 624 + 17;

}  // namespace

TEST(MersenneTwister, GivesTheStandardNumbersForEverySeedThroughSeveralRefills) {
    for (std::uint32_t seed : {0u, 1u, 7u, MersenneTwister::kDefaultSeed, 0x80000000u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        std::mt19937 expected(seed);
        MersenneTwister got(seed);
        int first = -1;  // the first draw that differs
        for (int i = 0; i < kDraws && first < 0; ++i) {
            if (got() != expected()) first = i;
        }
        EXPECT_EQ(first, -1);
    }
}

TEST(MersenneTwister, ReseedingMidwayStartsTheStandardSequenceAgain) {
    std::mt19937 expected;
    MersenneTwister got;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(got(), expected()) << i;  // the default seed, part way into a refill
    expected.seed(42);
    got.seed(42);
    for (int i = 0; i < kDraws; ++i) ASSERT_EQ(got(), expected()) << i;
}
