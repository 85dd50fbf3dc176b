// Cells of a rectangular board as positions x + y * width, and their four neighbours on the
// board. The order of the neighbours is fixed (left, right, up, down), so that a search
// that walks them visits cells in the same order on every run. No knowledge of any genre.
#pragma once

#include <array>
#include <cassert>
#include <span>
#include <vector>

namespace lumisk::toolkit {

// Calls f(neighbour) for each of the four neighbours of `cell` that lie on a width x height
// board: left, right, up, down.
template <class F>
inline void forEachNeighbour(int width, int height, int cell, F&& f) {
    const int x = cell % width;
    if (x > 0) {
        f(cell - 1);
    }
    if (x + 1 < width) {
        f(cell + 1);
    }
    if (cell >= width) {
        f(cell - width);
    }
    if (cell + width < width * height) {
        f(cell + width);
    }
}

// The four neighbours of a cell with kNoCell for those off the board, in the same order.
inline constexpr int kNoCell = -1;
inline std::array<int, 4> neighbourSlots(int width, int height, int cell) {
    const int x = cell % width;
    return {x > 0 ? cell - 1 : kNoCell, x + 1 < width ? cell + 1 : kNoCell,
            cell >= width ? cell - width : kNoCell,
            cell + width < width * height ? cell + width : kNoCell};
}

// The neighbours of every cell of one board, worked out once: of(cell) lists those on the
// board, left, right, up, down.
class GridNeighbours {
public:
    GridNeighbours(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int size() const { return width_ * height_; }

    // The cell's neighbours on the board; `cell` must be on it.
    std::span<const int> of(int cell) const {
        assert(cell >= 0 && cell < size());
        const Entry& e = entries_[static_cast<std::size_t>(cell)];
        return {e.cells.data(), static_cast<std::size_t>(e.count)};
    }

    // The same neighbours padded to four with kNoCell after them: loops over a fixed count
    // unroll, which the hottest fills want.
    const std::array<int, 4>& slots(int cell) const {
        assert(cell >= 0 && cell < size());
        return entries_[static_cast<std::size_t>(cell)].cells;
    }

private:
    // One cell's neighbours side by side with their count: one memory access per cell.
    struct Entry {
        std::array<int, 4> cells{kNoCell, kNoCell, kNoCell, kNoCell};
        int count = 0;
    };

    int width_;
    int height_;
    std::vector<Entry> entries_;
};

}  // namespace lumisk::toolkit
