// A small deterministic random source for the generators: the same seed gives the same
// numbers on every platform and library (the standard distributions do not promise that),
// so a generate command given the same seed always makes the same problems.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace lumisk::solver {

// The splitmix64 finaliser: every input bit reaches every output bit.
inline std::uint64_t mixBits(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Mixes two numbers into a new seed; used to derive one stream per problem and per attempt
// from a command's seed.
inline std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
    return mixBits(mixBits(a + 0x9E3779B97F4A7C15ull) ^ (b * 0xD1B54A32D192ED03ull + 1));
}

// splitmix64: tiny state, good enough spread for shuffling boards.
class SolverRandom {
public:
    explicit SolverRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() { return mixBits(state_ += 0x9E3779B97F4A7C15ull); }

    // A number from 0 to n - 1; n must be positive.
    int below(int n) {
        assert(n > 0);
        const unsigned __int128 wide =
            static_cast<unsigned __int128>(next()) * static_cast<std::uint64_t>(n);
        return static_cast<int>(wide >> 64);
    }

    // True with probability `percent` / 100.
    bool chance(int percent) { return below(100) < percent; }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(below(static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t state_;
};

}  // namespace lumisk::solver
