// The incremental check: counters that a genre keeps up to date as single positions of the
// answer change, so that "is the board solved?" is answered after a move from the move's
// neighbourhood instead of the whole board. BoardData owns one while it is in use
// (BoardData::checkSolved()) and feeds it every change of a position.
#pragma once

#include <cstdint>
#include <vector>

namespace lumisk {

class BoardData;
class CellStatus;

class CheckTracker {
public:
    virtual ~CheckTracker() = default;

    // Builds the counters from the whole answer of `board` (and its question).
    virtual void reset(const BoardData& board) = 0;
    // `position` now holds board.answerPos(position); it held `before`. Called for every
    // position a move, an undo, a redo or a replayed history line writes.
    virtual void changed(const BoardData& board, int position, const CellStatus& before) = 0;
    // The offending places the local rules count (clues with another count, touching
    // shaded cells, lit lights and the like; each genre's tracker says which). 0 whenever
    // the board is solved; when it is 0 only the global rules (connectivity, one loop) can
    // still fail.
    virtual int brokenCount() const = 0;
    // The check's verdict, the same as isSolved(board.compleateCheck()): false at once
    // while brokenCount() is above 0; otherwise the genre's global rules are tested, once
    // per state of the answer. A genre may hand a rare case to board.compleateCheck().
    virtual bool solved(BoardData& board) = 0;
};

// Whether the cells of a width x height grid (row by row) whose value is `value` form one
// orthogonally connected group; true when there are none. `queue` is scratch space.
bool gridConnected(const std::vector<unsigned char>& cells, int width, int height,
                   unsigned char value, std::vector<int>& queue);

// The cells of one kind of a grid as one bit row per board row, kept up to date cell by
// cell, with a connection test that moves whole rows at a time. Only boards up to 64
// cells wide fit; for wider ones fits() is false and the caller uses gridConnected().
class CellBits {
public:
    static constexpr int kMaxWidth = 64;

    // An empty grid of the given size.
    void reset(int width, int height);
    // The grid of the given size whose set cells are those of `cells` (row by row) that
    // hold `value`.
    void assign(const std::vector<unsigned char>& cells, int width, int height,
                unsigned char value);
    bool fits() const { return fits_; }
    void set(int position, bool on) {
        if (!fits_) {
            return;
        }
        const std::uint64_t bit = std::uint64_t{1} << (position % width_);
        std::uint64_t& row = rows_[static_cast<std::size_t>(position / width_)];
        row = on ? row | bit : row & ~bit;
    }
    // Whether the set cells form one orthogonally connected group; true when there are
    // none. Callers check fits() first.
    bool connected();
    // After connected() found set cells: whether a cell lies in the group of the first set
    // cell in reading order.
    bool reached(int position) const {
        return (reached_[static_cast<std::size_t>(position / width_)] >> (position % width_) & 1) !=
               0;
    }

private:
    int width_ = 0;
    bool fits_ = false;
    std::vector<std::uint64_t> rows_;
    std::vector<std::uint64_t> reached_;  // scratch space of connected()
};

}  // namespace lumisk
