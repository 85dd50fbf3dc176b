// The wall-and-island genre's rules part: its rules object,
// its moves from outside the screens and its marks.
#include "genres/morvane/morvane_genre.h"

#include "genres/morvane/morvane_board_data.h"

namespace lumisk {

namespace {

// Plugs this genre into the shared game code: one function creates the rules object, the other
// bounds-checks a move and hands it on.
std::unique_ptr<BoardData> makeMorvaneRules() {
    return std::make_unique<MorvaneBoardData>();
}

bool applyMorvaneMove(BoardData& board, const MoveRequest& move) {
    // The cast is unchecked, so the board must come from makeMorvaneRules.
    auto& rules = static_cast<MorvaneBoardData&>(board);
    // Position is x + y * width, so x = width would land on the next row.
    if (move.x < 0 || move.y < 0 || move.x >= rules.width() || move.y >= rules.height()) {
        return false;
    }
    return rules.updateStatus(move.status, move.time, move.x, move.y);
}

}  // namespace

const GenreRules kMorvaneRules{kMorvaneGenre,
                               &makeMorvaneRules,
                               &applyMorvaneMove,
                               {MorvaneBoardData::kWall, MorvaneBoardData::kDot}};

}  // namespace lumisk
