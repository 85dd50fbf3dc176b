// Flood fill over a board's cells: the cells joined to a start through cells that pass a
// test, breadth first, and the connected components of the cells that pass one. Its
// scratch space is kept between fills and cleared in constant time, so a solver can run one
// fill per node of its search without allocating.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <vector>

#include "genres/toolkit/grid.h"

namespace lumisk::toolkit {

class FloodFill {
public:
    // Scratch for boards of up to `cells` cells.
    explicit FloodFill(int cells = 0) { resize(cells); }

    // Makes room for boards of up to `cells` cells, and clears the marks.
    void resize(int cells);

    // Forgets every cell reached since the last clear().
    void clear() {
        if (++stamp_ == 0) {
            std::fill(mark_.begin(), mark_.end(), 0u);
            stamp_ = 1;
        }
        cells_.clear();
    }

    // Whether a fill since the last clear() reached the cell.
    bool reached(int cell) const { return mark_[static_cast<std::size_t>(cell)] == stamp_; }

    // Marks a cell as reached without spreading from it (a fill will not enter it).
    void block(int cell) { mark_[static_cast<std::size_t>(cell)] = stamp_; }

    // Reaches `start` (not reached yet; whatever `enter` says of it) and then, breadth
    // first through the neighbours in the grid's order, every cell not reached yet for which
    // enter(cell) holds. Marks add up until clear(). Returns the cells this call reached,
    // start first, in the order reached; the span is valid until the next call.
    template <class Enter>
    std::span<const int> spread(const GridNeighbours& grid, int start, Enter&& enter) {
        assert(!reached(start));
        const std::size_t first = cells_.size();
        block(start);
        cells_.push_back(start);
        for (std::size_t head = first; head < cells_.size(); ++head) {
            for (const int n : grid.of(cells_[head])) {
                if (!reached(n) && enter(n)) {
                    block(n);
                    cells_.push_back(n);
                }
            }
        }
        return std::span<const int>(cells_).subspan(first);
    }

    // clear(), then spread(): the cells joined to `start` through cells that pass `enter`.
    template <class Enter>
    std::span<const int> fill(const GridNeighbours& grid, int start, Enter&& enter) {
        clear();
        return spread(grid, start, enter);
    }

private:
    std::vector<std::uint32_t> mark_;
    std::uint32_t stamp_ = 1;
    std::vector<int> cells_;
};

// Calls f(cells) for each connected component of the cells for which inside(cell) holds,
// in the order of each component's lowest cell; the cells of one are listed breadth first
// from that lowest cell. `scratch` is cleared first and holds every such cell afterwards.
template <class Inside, class F>
void forEachComponent(const GridNeighbours& grid, FloodFill& scratch, Inside&& inside, F&& f) {
    scratch.clear();
    for (int cell = 0; cell < grid.size(); ++cell) {
        if (!scratch.reached(cell) && inside(cell)) {
            f(scratch.spread(grid, cell, inside));
        }
    }
}

}  // namespace lumisk::toolkit
