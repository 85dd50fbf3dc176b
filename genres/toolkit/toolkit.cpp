// The out-of-line parts of the puzzle toolkit: building the neighbour table and resetting
// the scratch of the fills and the sets.
#include <numeric>

#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/grid.h"
#include "genres/toolkit/union_find.h"

namespace lumisk::toolkit {

// Fills each cell's neighbour list once up front, and readies the fill and set arrays for a given
// size, reusing their storage between calls.
GridNeighbours::GridNeighbours(int width, int height)
    : width_(width), height_(height), entries_(static_cast<std::size_t>(width * height)) {
    assert(width >= 0 && height >= 0);
    for (int cell = 0; cell < width * height; ++cell) {
        Entry& e = entries_[static_cast<std::size_t>(cell)];
        forEachNeighbour(width, height, cell,
                         [&](int n) { e.cells[static_cast<std::size_t>(e.count++)] = n; });
    }
}

void FloodFill::reserve(int cells) {
    const auto size = static_cast<std::size_t>(cells);
    // Only growth touches the arrays, so marks from earlier fills survive a call with a smaller or
    // equal size.
    if (size > mark_.size()) {
        mark_.resize(size, 0u);
        cells_.resize(size, 0);
        stack_.resize(size, 0);
    }
}

void DisjointSets::reset(int count) {
    parent_.resize(static_cast<std::size_t>(count));
    // resize() keeps old links, so every entry is rewritten to be its own parent, where find()
    // stops.
    std::iota(parent_.begin(), parent_.end(), 0);
}

void ParitySets::reset(int count) {
    parent_.resize(static_cast<std::size_t>(count));
    std::iota(parent_.begin(), parent_.end(), 0);
    parity_.assign(static_cast<std::size_t>(count), 0);
    next_.resize(static_cast<std::size_t>(count));
    // Rings of one: join() swaps two next_ entries to splice rings, so joining 0 and 1 gives 0 ->
    // 1 -> 0.
    std::iota(next_.begin(), next_.end(), 0);
    members_.assign(static_cast<std::size_t>(count), 1);
}

}  // namespace lumisk::toolkit
