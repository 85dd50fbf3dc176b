// Rules of the rectangle-division genre (puzzle id 17): parsing the numbered cells, the
// rectangles placed on the board (each cell refers to the one record covering it, or
// holds the null marker), moves that place or remove a whole rectangle with their history
// lines, and the completion check.
#pragma once

#include "core/board_data.h"
#include "genres/quibra/quibra_area.h"

namespace lumisk {

class QuibraBoardData : public BoardData {
public:
    QuibraBoardData();

    // One value per cell: the space-separated decimal numbers of the question stored as
    // unsigned 32-bit values (0 no number; a piece without digits reads 0, a negative one
    // wraps and never counts as a number, a huge one is cut to 2^31 - 1). Cells beyond
    // the end of the question string, and every cell without a question string, hold 0.
    std::optional<std::vector<std::int64_t>> parseQuestion(const Problem& problem) override;
    // The null marker: no rectangle.
    CellStatus emptyStatus() override;

    // Queries; callers keep x and y inside the board.
    bool isQuestionX(int x, int y) const { return questionX(x, y) != 0; }
    // The cell's number read as a signed 32-bit value: positive for a numbered cell.
    std::int32_t questionNumberX(int x, int y) const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(questionX(x, y)));
    }
    // Always null: cells carry no area of their own in the question.
    AreaRef areaX(int x, int y) const;
    int getPosX(int x, int y) const { return x + y * width(); }
    // The rectangle covering a position; null for the null marker. Callers keep the
    // position inside the board.
    const QuibraArea* areaAtPos(int position) const;

    // The distinct rectangles covering a cell of `area`, first found first (rows top down,
    // each left to right). `area` must lie inside the board.
    AreaList recentArea(const QuibraArea& area) const;
    // The rectangle at a cell as an area list: one element, or none for the null marker.
    AreaList recentAreaPos(int position) const;
    // Every distinct rectangle on the board, first found first.
    AreaList allArea() const;
    // Writes `value` into every cell inside `area`, which must lie inside the board.
    void updateArea(const QuibraArea& area, const CellStatus& value);

    // History lines hold area lists: "position,removed,added,time".
    std::optional<HistoryLine> parseHistoryLine(std::string_view text) override;
    std::string packHistoryLine(const HistoryLine& line) override;
    // Clears the rectangles a line removes (adds, when undoing), then places the ones it
    // adds (removes).
    void stateUpdateByHistoryLine(const HistoryLine& line, bool undo) override;
    // A loaded line is replayed only when its position and every rectangle it names lie
    // inside the board.
    bool canReplay(const HistoryLine& line) override;

    using BoardData::updateStatus;
    // Places `area` (removing every rectangle it overlaps) or, with null, removes the
    // rectangle at (x, y); records the move at position (x, y) and returns true, also when
    // nothing visible changes. The caller keeps x, y and the area inside the board.
    bool updateStatus(AreaRef area, int time, int x, int y);

    // Nothing when solved; otherwise the position of the first numbered cell whose
    // rectangle has another size or, when there is none, of the first uncovered cell.
    CompletionResult compleateCheck() override;

protected:
    // Counts the uncovered cells and the numbered cells whose rectangle has another size;
    // each written cell updates its own verdicts.
    std::unique_ptr<CheckTracker> makeCheckTracker() override;
};

}  // namespace lumisk
