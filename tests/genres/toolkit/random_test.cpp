// The random source: both engines against their published streams, the reductions and the
// shuffle against plain readings of their definitions, and the seed mixing against values
// recorded when the shipped collections were made.
#include "genres/toolkit/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace lumisk::toolkit {
namespace {

TEST(SplitMix64, FollowsThePublishedStream) {
    // splitmix64 from state 0: its well-known first outputs.
    SplitMix64 engine(0);
    EXPECT_EQ(engine(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(engine(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(engine(), 0x06C45D188009454Full);
}

TEST(MersenneRandom, NextIsTheStandardEngine) {
    // The standard fixes the 10000th output of a default-seeded mt19937_64.
    MersenneRandom random(5489u);
    std::uint64_t last = 0;
    for (int i = 0; i < 10000; ++i) {
        last = random.next();
    }
    EXPECT_EQ(last, 9981545732273789042ull);
}

TEST(SplitMix, IsOneStepOfTheEngine) {
    for (const std::uint64_t seed : {0ull, 1ull, 0x123456789ABCDEFull, ~0ull}) {
        SplitMix64 engine(seed);
        EXPECT_EQ(splitMix(seed), engine()) << seed;
    }
}

TEST(MixSeed, KeepsTheRecordedValues) {
    // The generate command derives problem i's seed with mixSeed(seed, i): these values
    // stand behind every shipped problem, so they never change.
    struct Case {
        std::uint64_t a;
        std::uint64_t b;
        std::uint64_t mixed;
    };
    const Case cases[] = {
        {0, 0, mixBits(mixBits(0x9E3779B97F4A7C15ull) ^ 1)},
        {140101, 3,
         mixBits(mixBits(140101 + 0x9E3779B97F4A7C15ull) ^ (3 * 0xD1B54A32D192ED03ull + 1))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixSeed(c.a, c.b), c.mixed);
    }
    EXPECT_NE(mixSeed(1, 0), mixSeed(0, 1));
}

// below() and chance() against the reduction each engine is documented to use, over a table
// of bounds.
TEST(BasicRandom, BelowReducesOneRawNumberPerCall) {
    for (const int n : {1, 2, 3, 7, 100, 1000, 1 << 30}) {
        MersenneRandom mersenne(42);
        std::mt19937_64 rawMersenne(42);
        SplitMixRandom splitmix(42);
        SplitMix64 rawSplitmix(42);
        for (int i = 0; i < 200; ++i) {
            const int m = mersenne.below(n);
            EXPECT_EQ(static_cast<std::uint64_t>(m), rawMersenne() % static_cast<std::uint64_t>(n));
            const int s = splitmix.below(n);
            const auto wide =
                static_cast<unsigned __int128>(rawSplitmix()) * static_cast<unsigned>(n);
            EXPECT_EQ(static_cast<std::uint64_t>(s), static_cast<std::uint64_t>(wide >> 64));
            EXPECT_TRUE(m >= 0 && m < n && s >= 0 && s < n) << n;
        }
    }
}

TEST(BasicRandom, SizeAndIntBoundsDrawAlike) {
    MersenneRandom a(7);
    MersenneRandom b(7);
    for (int n = 1; n < 300; ++n) {
        EXPECT_EQ(static_cast<std::size_t>(a.below(n)), b.below(static_cast<std::size_t>(n)));
    }
}

TEST(BasicRandom, ChanceIsBelowHundred) {
    for (const int percent : {0, 1, 50, 99, 100}) {
        SplitMixRandom random(9);
        SplitMixRandom reference(9);
        int hits = 0;
        for (int i = 0; i < 500; ++i) {
            const bool hit = random.chance(percent);
            EXPECT_EQ(hit, reference.below(100) < percent);
            hits += hit ? 1 : 0;
        }
        if (percent == 0) {
            EXPECT_EQ(hits, 0);
        }
        if (percent == 100) {
            EXPECT_EQ(hits, 500);
        }
    }
}

// The shuffle every generator was written with: from the back, item i swapped with item
// below(i + 1).
template <class Random>
std::vector<int> plainShuffle(std::vector<int> items, Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        std::swap(items[static_cast<std::size_t>(i)],
                  items[static_cast<std::size_t>(random.below(i + 1))]);
    }
    return items;
}

TEST(BasicRandom, ShuffleIsFisherYatesFromTheBack) {
    for (const std::size_t size : {0u, 1u, 2u, 5u, 64u}) {
        for (const std::uint64_t seed : {1ull, 2ull, 99ull}) {
            std::vector<int> items(size);
            std::iota(items.begin(), items.end(), 0);
            MersenneRandom random(seed);
            MersenneRandom reference(seed);
            auto shuffled = items;
            random.shuffle(shuffled);
            EXPECT_EQ(shuffled, plainShuffle(items, reference)) << size << " " << seed;
            // Both consumed the same raw numbers.
            EXPECT_EQ(random.next(), reference.next());
            SplitMixRandom other(seed);
            SplitMixRandom otherReference(seed);
            auto again = items;
            other.shuffle(again);
            EXPECT_EQ(again, plainShuffle(items, otherReference));
            std::sort(again.begin(), again.end());
            EXPECT_EQ(again, items);
        }
    }
}

TEST(BasicRandom, ShuffleTakesArraysAndStrings) {
    std::array<int, 4> four{0, 1, 2, 3};
    std::string text = "abcd";
    MersenneRandom a(5);
    MersenneRandom b(5);
    a.shuffle(four);
    b.shuffle(text);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(text[i], "abcd"[four[i]]);
    }
}

TEST(BasicRandom, PickDrawsAnIndexBelowTheSize) {
    const std::vector<int> items{10, 20, 30, 40, 50};
    MersenneRandom random(3);
    MersenneRandom reference(3);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(random.pick(items), items[reference.below(items.size())]);
    }
}

}  // namespace
}  // namespace lumisk::toolkit
