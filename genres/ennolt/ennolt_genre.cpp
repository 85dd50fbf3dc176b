// The number-shading genre's rules part: its rules object,
// its moves from outside the screens and its marks.
#include "genres/ennolt/ennolt_genre.h"

#include "genres/ennolt/ennolt_board_data.h"

namespace lumisk {

namespace {

std::unique_ptr<BoardData> makeEnnoltRules() {
    return std::make_unique<EnnoltBoardData>();
}

bool applyEnnoltMove(BoardData& board, const MoveRequest& move) {
    // The cast is unchecked, so the board must be one made by makeEnnoltRules.
    auto& rules = static_cast<EnnoltBoardData&>(board);
    // Without this test, x = 6 on a board 6 wide would become position 6, the first cell of the
    // second row.
    if (move.x < 0 || move.y < 0 || move.x >= rules.width() || move.y >= rules.height()) {
        return false;
    }
    return rules.updateStatus(move.status, move.time, move.x, move.y);
}

}  // namespace

const GenreRules kEnnoltRules{kEnnoltGenre,
                              &makeEnnoltRules,
                              &applyEnnoltMove,
                              {EnnoltBoardData::kKabe, EnnoltBoardData::kDot}};

}  // namespace lumisk
