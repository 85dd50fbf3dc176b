// Flood fill over a board's cells: the cells joined to a start through cells that pass a
// test, and the connected components of the cells that pass one. Its scratch space is kept
// between fills and cleared in constant time, so a solver can run one fill per node of its
// search without allocating.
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
    // The scratch grows to the board of the first fill that needs more; `cells` makes room
    // for that many at once.
    explicit FloodFill(int cells = 0) { reserve(cells); }

    // Makes room for boards of up to `cells` cells, keeping the marks.
    void reserve(int cells);

    // Forgets every cell reached since the last clear().
    void clear() {
        if (++stamp_ == 0) {
            std::fill(mark_.begin(), mark_.end(), 0u);
            stamp_ = 1;
        }
        used_ = 0;
    }

    // Whether a fill since the last clear() reached (or block() marked) the cell; false for
    // cells beyond every board filled so far.
    bool reached(int cell) const {
        const auto at = static_cast<std::size_t>(cell);
        return at < mark_.size() && mark_[at] == stamp_;
    }

    // Marks a cell as reached without spreading from it (a fill will not enter it).
    void block(int cell) {
        if (static_cast<std::size_t>(cell) >= mark_.size()) {
            reserve(cell + 1);
        }
        mark_[static_cast<std::size_t>(cell)] = stamp_;
    }

    // Reaches `start` (not reached yet; whatever `enter` says of it) and then, depth first
    // through the neighbours in the grid's order, every cell not reached yet for which
    // enter(cell) holds. `enter` is asked only of cells not reached yet, and a cell it lets
    // in is reached at once, so it is true once for each cell reached after the start (a
    // caller may count cells there). Marks add up until clear(). Returns the cells this call
    // reached, start first, in the order reached; the span is valid until the next call.
    template <class Enter>
    std::span<const int> spread(const GridNeighbours& grid, int start, Enter&& enter) {
        if (static_cast<std::size_t>(grid.size()) > mark_.size()) {
            reserve(grid.size());
        }
        assert(!reached(start));
        // Locals, so that the stores below cannot be taken to change them: the fill is in
        // the solvers' innermost loops. Each cell is reached once between clears, so neither
        // the list nor the stack outgrows the board. Depth first: the stack stays short.
        const std::uint32_t stamp = stamp_;
        std::uint32_t* const mark = mark_.data();
        int* const list = cells_.data();
        int* const stack = stack_.data();
        const std::size_t first = used_;
        std::size_t tail = first;
        std::size_t top = 0;
        mark[start] = stamp;
        list[tail++] = start;
        stack[top++] = start;
        while (top > 0) {
            const int c = stack[--top];
            for (const int n : grid.slots(c)) {
                if (n != kNoCell && mark[n] != stamp && enter(n)) {
                    mark[n] = stamp;
                    list[tail++] = n;
                    stack[top++] = n;
                }
            }
        }
        used_ = tail;
        return {list + first, tail - first};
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
    // The cells reached since the last clear(), in the order reached: the first used_.
    std::vector<int> cells_;
    std::size_t used_ = 0;
    // The cells whose neighbours are still to be looked at.
    std::vector<int> stack_;
};

// Calls f(cells) for each connected component of the cells for which inside(cell) holds,
// in the order of each component's lowest cell; the cells of one are listed in the order
// spread() reaches them from that lowest cell. `scratch` is cleared first and holds every such cell
// afterwards.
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
