// The out-of-line parts of the puzzle toolkit: building the neighbour table and resetting
// the scratch of the fills and the sets.
#include <numeric>

#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/grid.h"
#include "genres/toolkit/union_find.h"

namespace lumisk::toolkit {

GridNeighbours::GridNeighbours(int width, int height)
    : width_(width),
      height_(height),
      cells_(static_cast<std::size_t>(4 * width * height), kNoCell),
      count_(static_cast<std::size_t>(width * height), 0) {
    assert(width >= 0 && height >= 0);
    for (int cell = 0; cell < width * height; ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        forEachNeighbour(width, height, cell, [&](int n) { cells_[4 * at + count_[at]++] = n; });
    }
}

void FloodFill::resize(int cells) {
    mark_.assign(static_cast<std::size_t>(cells), 0u);
    stamp_ = 1;
    cells_.clear();
    cells_.reserve(static_cast<std::size_t>(cells));
}

void DisjointSets::reset(int count) {
    parent_.resize(static_cast<std::size_t>(count));
    std::iota(parent_.begin(), parent_.end(), 0);
}

void ParitySets::reset(int count) {
    parent_.resize(static_cast<std::size_t>(count));
    std::iota(parent_.begin(), parent_.end(), 0);
    parity_.assign(static_cast<std::size_t>(count), 0);
}

}  // namespace lumisk::toolkit
