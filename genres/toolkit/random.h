// The generators' one random source: a seeded engine and the few draws they make from it
// (a number below n, a chance, a shuffle, a pick). Every draw is our own reduction of the
// engine's raw 64-bit output, never a standard distribution (whose results differ between
// libraries), so the same seed gives the same problems on every platform.
//
// Two engines are offered because the shipped collections were made with both: splitmix64
// reduced by a widening multiply (Lumisk), and std::mt19937_64 reduced by a remainder (the
// other genres). A generator keeps the one it was written with: changing it would change
// every problem it makes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace lumisk::toolkit {

// The splitmix64 finaliser: every input bit reaches every output bit.
constexpr std::uint64_t mixBits(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One step of splitmix64 from state x: the golden-ratio increment, then the finaliser.
constexpr std::uint64_t splitMix(std::uint64_t x) {
    return mixBits(x + 0x9E3779B97F4A7C15ull);
}

// Mixes two numbers into a new seed; used to derive one stream per problem and per attempt
// from a command's seed.
constexpr std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
    return mixBits(splitMix(a) ^ (b * 0xD1B54A32D192ED03ull + 1));
}

// The splitmix64 engine: a 64-bit counter run through the finaliser.
class SplitMix64 {
public:
    using result_type = std::uint64_t;
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    result_type operator()() { return mixBits(state_ += 0x9E3779B97F4A7C15ull); }
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

private:
    std::uint64_t state_;
};

// How a raw 64-bit draw r becomes a number below n: r % n, or the high word of r * n
// (which favours no residue class, and costs no division).
enum class Reduction { kRemainder, kMultiplyHigh };

template <class Engine, Reduction kReduction>
class BasicRandom {
public:
    explicit BasicRandom(std::uint64_t seed) : engine_(seed) {}

    // The engine's next raw number.
    std::uint64_t next() { return engine_(); }

    // A number from 0 to n - 1; n must be positive. One raw number per call.
    int below(int n) {
        assert(n > 0);
        return static_cast<int>(reduce(static_cast<std::uint64_t>(n)));
    }
    // The same for a container's size; n must be positive.
    std::size_t below(std::size_t n) {
        assert(n > 0);
        return static_cast<std::size_t>(reduce(static_cast<std::uint64_t>(n)));
    }

    // True with probability `percent` / 100: below(100) < percent.
    bool chance(int percent) { return below(100) < percent; }

    // An element of a non-empty container, drawn with below(size).
    template <class Container>
    decltype(auto) pick(Container& items) {
        assert(!items.empty());
        return items[below(items.size())];
    }

    // Fisher-Yates from the back: for i = size - 1 down to 1, item i is swapped with item
    // below(i + 1). Any container with size() and operator[].
    template <class Container>
    void shuffle(Container& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            using std::swap;
            swap(items[i - 1], items[below(i)]);
        }
    }

private:
    std::uint64_t reduce(std::uint64_t n) {
        if constexpr (kReduction == Reduction::kRemainder) {
            return engine_() % n;
        } else {
            return static_cast<std::uint64_t>((static_cast<unsigned __int128>(engine_()) * n) >>
                                              64);
        }
    }

    Engine engine_;
};

// std::mt19937_64 with remainders: Tressil, Morvane, Stovid, Ennolt and Quibra.
using MersenneRandom = BasicRandom<std::mt19937_64, Reduction::kRemainder>;
// splitmix64 with the widening multiply: Lumisk.
using SplitMixRandom = BasicRandom<SplitMix64, Reduction::kMultiplyHigh>;

}  // namespace lumisk::toolkit
