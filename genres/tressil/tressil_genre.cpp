// The single-loop genre's rules part: its rules object,
// its moves from outside the screens and its marks.
#include "genres/tressil/tressil_genre.h"

#include "genres/tressil/tressil_board_data.h"

namespace lumisk {

namespace {

std::unique_ptr<BoardData> makeTressilRules() {
    return std::make_unique<TressilBoardData>();
}

// A move names an edge by its position; entries outside the board are refused.
bool applyTressilMove(BoardData& board, const MoveRequest& move) {
    auto& rules = static_cast<TressilBoardData&>(board);
    if (!rules.isEdgeOnBoard(move.pos)) {
        return false;
    }
    return rules.updateStatus(move.status, move.time, move.pos);
}

}  // namespace

const GenreRules kTressilRules{kTressilGenre,
                               &makeTressilRules,
                               &applyTressilMove,
                               {TressilBoardData::kLine, TressilBoardData::kCross}};

}  // namespace lumisk
