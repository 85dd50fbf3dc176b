// Rules of the room-shading genre (puzzle id 13): parsing the question into rectangular
// rooms, the queries the board view draws with, move recording, and the completion check
// (room numbers, no touching shaded cells, no unshaded line across three rooms, one
// connected unshaded area).
#pragma once

#include <cstdint>
#include <vector>

#include "core/board_data.h"
#include "genres/stovid/heya.h"

namespace lumisk {

class StovidBoardData : public BoardData {
public:
    // Cell statuses.
    static constexpr int kUndecided = 0;  // counts as unshaded
    static constexpr int kBlock = 1;      // shaded
    static constexpr int kMaru = 2;       // dot: marked unshaded

    StovidBoardData();

    // Reads the room records of the question (see the .cpp for the grammar) into
    // heyaArray() and returns one entry per cell: 0 where no room covers the cell, else the
    // covering room's index in heyaArray() plus 1 (the room given later wins where rooms
    // overlap). Records with fewer than four fields, negative fields or a rectangle that
    // runs off the board are dropped. No question text gives every cell the entry 0 and no
    // rooms.
    std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem) override;

    // The rooms of the loaded question, in the order of its text.
    const std::vector<Heya>& heyaArray() const { return heyaArray_; }
    // The room covering a cell; nullptr when none does. Callers keep x and y on the board.
    const Heya* heyaX(int x, int y) const {
        const std::int64_t entry = questionX(x, y);
        return entry == 0 ? nullptr : &heyaArray_[entry - 1];
    }

    int getPosX(int x, int y) const { return x + y * width(); }
    int answerStateX(int x, int y) const {
        return static_cast<int>(answerPos(getPosX(x, y)).integerValue());
    }
    bool isBlockX(int x, int y) const { return answerStateX(x, y) == kBlock; }
    bool isMaruX(int x, int y) const { return answerStateX(x, y) == kMaru; }

    using BoardData::updateStatus;
    // Records a move to `status` at (x, y); false, and nothing recorded, when the cell
    // already holds it. Callers keep x and y on the board.
    bool updateStatus(int status, int time, int x, int y);

    // One step of the area flood: nothing when (x, y) is shaded or already visited;
    // otherwise marks it visited and appends its type-3 record to `queue`.
    void checkEmptyDot(std::vector<CheckElement>& queue, std::vector<bool>& visited, int x,
                       int y) const;
    // The type-3 records of every unshaded cell connected to `position` (itself included),
    // in the order the flood reaches them; empty when that cell is shaded or the position
    // lies off the board.
    std::vector<CheckElement> checkRelationAreaByPosition(int position) const;

    // Nothing when solved; otherwise the records of the first rule broken, all of one type.
    CompletionResult compleateCheck() override;

protected:
    // Counts the numbered rooms with another shaded count, the pairs of touching shaded
    // cells and the unshaded lines across more than two rooms; a cell change updates its
    // rooms, its four neighbours and the lines of its row and column. When all are 0, one
    // fill tests the unshaded cells' connection.
    std::unique_ptr<CheckTracker> makeCheckTracker() override;

private:
    // The rules in order; `shaded` holds 1 per shaded position, read once per check.
    using Shaded = std::vector<unsigned char>;
    std::optional<std::vector<CheckElement>> checkRoomNumbers(const Shaded& shaded) const;
    std::optional<std::vector<CheckElement>> checkAdjacentBlocks(const Shaded& shaded) const;
    // One direction of the line rule: rows when `horizontal`, else columns.
    std::optional<std::vector<CheckElement>> checkLines(const Shaded& shaded,
                                                        bool horizontal) const;
    std::optional<std::vector<CheckElement>> checkConnectivity(const Shaded& shaded) const;

    std::vector<Heya> heyaArray_;
};

}  // namespace lumisk
