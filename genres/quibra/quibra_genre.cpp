// The rectangle-division genre's rules part: its rules object,
// its moves from outside the screens, and the rectangles of an answer.
#include "genres/quibra/quibra_genre.h"

#include "genres/quibra/quibra_board_data.h"

namespace lumisk {

namespace {

// Builds the genre's rules object, turns requested moves into placements or removals, and reads
// back the rectangle covering a cell. Moves are checked against the board here, because
// updateStatus leaves bounds to its caller. The descriptor at the end hands these functions out as
// pointers.
std::unique_ptr<BoardData> makeQuibraRules() {
    return std::make_unique<QuibraBoardData>();
}

bool isCellInside(const BoardData& board, long long x, long long y) {
    return x >= 0 && y >= 0 && x < board.width() && y < board.height();
}

bool applyQuibraMove(BoardData& board, const MoveRequest& move) {
    // The cast is unchecked: the board must be a QuibraBoardData, as makeQuibraRules creates.
    auto& rules = static_cast<QuibraBoardData&>(board);
    if (!isCellInside(rules, move.x, move.y)) {
        return false;
    }
    // Left null when the request names no rectangle, which makes updateStatus remove the one at
    // the move's cell.
    AreaRef area;
    if (move.area) {
        const auto& [sx, sy, ex, ey] = *move.area;
        if (!isCellInside(rules, sx, sy) || !isCellInside(rules, ex, ey)) {
            return false;
        }
        area = QuibraArea::initAreaSx(sx, sy, static_cast<std::uint32_t>(ex),
                                      static_cast<std::uint32_t>(ey));
    }
    return rules.updateStatus(std::move(area), move.time, move.x, move.y);
}

std::optional<std::array<std::uint32_t, 4>> quibraRectangleAt(const BoardData& board,
                                                              int position) {
    const auto area = board.answerPos(position).recordAs<QuibraArea>();
    if (area == nullptr) {
        return std::nullopt;
    }
    // The corners are put in order: a rectangle made from (3, 2) to (1, 0) gives {1, 0, 3, 2}.
    return std::array<std::uint32_t, 4>{area->smallX(), area->smallY(), area->largeX(),
                                        area->largeY()};
}

}  // namespace

const GenreRules kQuibraRules{
    kQuibraGenre, &makeQuibraRules, &applyQuibraMove, {}, &quibraRectangleAt};

}  // namespace lumisk
