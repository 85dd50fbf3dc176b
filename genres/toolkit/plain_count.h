// What a genre's plain search answers: a backtracking search with no deductions, whose
// node count measures how much searching a problem takes (the standard times are made from
// it), not how the grader reasons.
#pragma once

#include <cstdint>

namespace lumisk::toolkit {

// Solutions counted up to two, or -1 when the search gave up past kPlainNodeCap nodes;
// the nodes it visited.
struct PlainCount {
    int solutions = 0;
    std::int64_t nodes = 0;
};

inline constexpr std::int64_t kPlainNodeCap = 200'000'000;

}  // namespace lumisk::toolkit
