// The room-shading genre's rules part: its rules object,
// its moves from outside the screens and its marks.
#include "genres/stovid/stovid_genre.h"

#include "genres/stovid/stovid_board_data.h"

namespace lumisk {

namespace {

// Ties puzzle id 13 to a factory for its rules and a function that applies moves to them.
std::unique_ptr<BoardData> makeStovidRules() {
    return std::make_unique<StovidBoardData>();
}

bool applyStovidMove(BoardData& board, const MoveRequest& move) {
    auto& rules = static_cast<StovidBoardData&>(board);
    // updateStatus needs x and y on the board: at width 5, (5, 0) would give position 5, which is
    // cell (0, 1).
    if (move.x < 0 || move.y < 0 || move.x >= rules.width() || move.y >= rules.height()) {
        return false;
    }
    return rules.updateStatus(move.status, move.time, move.x, move.y);
}

}  // namespace

const GenreRules kStovidRules{kStovidGenre,
                              &makeStovidRules,
                              &applyStovidMove,
                              {StovidBoardData::kBlock, StovidBoardData::kMaru}};

}  // namespace lumisk
