// Rules of the wall-and-island genre (puzzle id 12): parsing the question into numbered
// and plain cells, the cell queries of the board view, move validation, the two flood
// fills (a wall group, an island) and the completion check.
#pragma once

#include <cstdint>
#include <vector>

#include "core/board_data.h"

namespace lumisk {

class MorvaneBoardData : public BoardData {
public:
    // Cell statuses.
    static constexpr int kEmpty = 0;
    static constexpr int kDot = 1;
    static constexpr int kWall = 2;

    MorvaneBoardData();

    // One value per cell from the space-separated tokens of the question, each read as a
    // decimal integer (optional blanks and sign; no number reads 0; clamped to 32 bits) and
    // stored as an unsigned 32-bit value. Extra tokens are ignored; cells without a token
    // (a short or missing question) are plain cells with value 0, so every cell of the
    // board has a question value.
    std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem) override;

    // Queries; callers keep x and y inside the board.
    // Whether the cell carries a number: its question value, read as signed 32 bits, is > 0.
    bool isQuestionX(int x, int y) const { return clueOf(questionX(x, y)) > 0; }
    int getPosX(int x, int y) const { return x + y * width(); }
    int answerStateX(int x, int y) const {
        return static_cast<int>(answerPos(getPosX(x, y)).integerValue());
    }
    bool isKabeX(int x, int y) const { return answerStateX(x, y) == kWall; }
    bool isEmptyDotX(int x, int y) const {
        const int s = answerStateX(x, y);
        return s == kEmpty || s == kDot;
    }

    using BoardData::updateStatus;
    // Records a move unless the cell is numbered or already holds `status`; false (and
    // nothing recorded) when refused. Any status value is taken; the view sends 0, 1, 2.
    bool updateStatus(int status, int time, int x, int y);

    // Admission steps of the flood fills. `visited` holds one flag per position; a cell
    // of the wanted kind (a wall; a cell that is no wall) that is not yet visited is
    // flagged and appended to `queue`.
    void checkKabe(std::vector<int>& queue, std::vector<bool>& visited, int position) const;
    void checkEmptyOrDot(std::vector<int>& queue, std::vector<bool>& visited, int position) const;

    // The wall group containing a position, in ascending position order; empty when the
    // cell is no wall.
    std::vector<int> checkKabeRelationPositions(int position) const;
    // The number of cells of the island containing (x, y): every connected cell that is
    // no wall, numbered or not; 0 when the cell is a wall.
    int countShimaX(int x, int y) const;

    // Nothing when solved. Otherwise the first failure of three tests in this order: the
    // four positions of the first 2 x 2 wall block (top-left, top-right, bottom-left,
    // bottom-right); every position of the first wall group (ascending) that is separate
    // from the group of the first wall; the position of the first numbered cell whose
    // island has another size.
    CompletionResult compleateCheck() override;

protected:
    // Counts the 2 x 2 wall blocks and the numbered cells that are walls; a cell change
    // updates the four blocks around it. When both counts are 0, the islands are tested
    // (after the first time, only those at the cells changed since) and then the walls.
    std::unique_ptr<CheckTracker> makeCheckTracker() override;

private:
    // A question value read back as the signed 32-bit number it was parsed from.
    static std::int32_t clueOf(std::int64_t question) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(question));
    }
    bool isWallAt(int position) const { return answerPos(position).integerValue() == kWall; }
    // Breadth-first search from `start`, admitting cells through checkKabe (walls) or
    // checkEmptyOrDot (the rest), neighbours in the order left, right, up, down. Cells
    // already flagged in `visited` are not entered. Returns the cells admitted, in the
    // order they were reached.
    std::vector<int> floodFill(int start, bool walls, std::vector<bool>& visited) const;
};

}  // namespace lumisk
