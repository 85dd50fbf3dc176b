// The light-and-block genre's rules part: its rules object,
// its moves from outside the screens and its marks.
#include "genres/lumisk/lumisk_genre.h"

#include "genres/lumisk/lumisk_board_data.h"

namespace lumisk {

namespace {

// Connects the generic genre table to LumiskBoardData through a factory and a move function.
std::unique_ptr<BoardData> makeLumiskRules() {
    return std::make_unique<LumiskBoardData>();
}

bool applyLumiskMove(BoardData& board, const MoveRequest& move) {
    // The cast is unchecked, so board must be an object made by makeLumiskRules.
    auto& rules = static_cast<LumiskBoardData&>(board);
    // The bounds are tested here because the rules' updateStatus expects coordinates inside the
    // board.
    if (move.x < 0 || move.y < 0 || move.x >= rules.width() || move.y >= rules.height()) {
        return false;
    }
    return rules.updateStatus(move.status, move.time, move.x, move.y);
}

}  // namespace

const GenreRules kLumiskRules{kLumiskGenre,
                              &makeLumiskRules,
                              &applyLumiskMove,
                              {LumiskBoardData::kLight, LumiskBoardData::kDot}};

}  // namespace lumisk
