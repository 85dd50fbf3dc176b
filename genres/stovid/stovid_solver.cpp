// The room-shading solver descriptor (puzzle id 13): reads a problem through the rules'
// own parser, counts its solutions, grades a unique one and plays it back as shading
// moves. The search works on exactly the constraints the check tests, including rooms
// that overlap or leave cells uncovered, so "one solution" means one for the rules.
//
// Levels of this genre (each level may use the ones below it; rule names are StovidRule's
// in stovid_solver.h, the same in hints):
//   1  single clues (kShadedNeighbour, kRoomCount, kThreeRooms): the neighbours of a shaded
//      cell are unshaded; a room that holds its number has its other cells unshaded, a
//      room that needs all its undecided cells has them shaded; a run of cells across
//      three rooms with one undecided cell left has it shaded.
//   2  room patterns (kRoomPattern): a room's number together with the adjacency rule,
//      the runs inside it and the cells it would wall in (a 2 in a 2 x 2 room at a corner
//      of the board, a 1 x 3 room with 2, a 3 x 3 room with 5...): of all the ways to
//      place the room's missing shaded cells, cells shaded in every way are shaded and
//      cells shaded in none are unshaded.
//   3  connectivity (kCutCell, kWalledIn): a cell whose shading would cut the unshaded
//      cells apart is unshaded, and cells that could not join the unshaded area are
//      shaded.
//   4  one trial (kTrial): one assumption about one cell, followed through levels 1-3 to
//      a contradiction.
//   5  anything beyond (kGuess): where no single trial decides a cell, the grader takes
//      the cell the search would branch on from the proved solution and goes on.
// The effort weighs every decided cell by its level (1, 3, 9, 27, 81) and adds an eighth
// of the cells assumed and followed in trials.
#include "genres/stovid/stovid_solver.h"

#include <algorithm>
#include "genres/stovid/stovid_board_data.h"
#include "genres/stovid/stovid_genre.h"

namespace lumisk::solver {

std::optional<std::string> generateStovid(const GenerateRequest& request);

namespace {

namespace engine = stovid_engine;

SolveResult solveStovid(const Problem& problem) {
    SolveResult result;
    const auto puzzle = engine::readPuzzle(problem);
    if (!puzzle) {
        return result;
    }
    const auto count = engine::countSolutions(*puzzle, 2);
    result.solutions = count.solutions;
    if (result.solutions == 0) {
        return result;
    }
    const engine::Grid& first = count.grids.front();
    for (int cell = 0; cell < puzzle->size(); ++cell) {
        if (first[cell] == engine::kShaded) {
            MoveRequest move;
            move.status = StovidBoardData::kBlock;
            move.x = cell % puzzle->width;
            move.y = cell / puzzle->width;
            result.moves.push_back(move);
        }
    }
    if (result.solutions == 1) {
        const auto deduction = engine::deduce(*puzzle, 5, &first);
        result.level = deduction.level;
        result.effort = static_cast<double>(deduction.effort);
    }
    return result;
}

std::optional<std::int64_t> plainSearchNodesStovid(const Problem& problem) {
    const auto puzzle = engine::readPuzzle(problem);
    if (!puzzle) {
        return std::nullopt;
    }
    return engine::plainSearch(*puzzle, 2).nodes;
}

const char* ruleName(engine::StovidRule rule) {
    switch (rule) {
        case engine::StovidRule::kShadedNeighbour:
            return "stovid.shaded-neighbour";
        case engine::StovidRule::kRoomCount:
            return "stovid.room-count";
        case engine::StovidRule::kThreeRooms:
            return "stovid.three-rooms";
        case engine::StovidRule::kRoomPattern:
            return "stovid.room-pattern";
        case engine::StovidRule::kCutCell:
            return "stovid.cut-cell";
        case engine::StovidRule::kWalledIn:
            return "stovid.walled-in";
        case engine::StovidRule::kTrial:
            return "stovid.trial";
        case engine::StovidRule::kGuess:
            break;
    }
    return "trial";
}

// The easiest deduction (levels 1-4) from the player's shaded cells and dots.
std::optional<DeductionStep> nextStepStovid(const Problem& problem, const BoardData& player) {
    const auto puzzle = engine::readPuzzle(problem);
    if (!puzzle || static_cast<int>(player.status().size()) < puzzle->size()) {
        return std::nullopt;
    }
    const engine::Grid grid =
        playerCells<std::uint8_t>(player, puzzle->size(), [](int, std::int64_t mark) {
            return mark == StovidBoardData::kBlock  ? engine::kShaded
                   : mark == StovidBoardData::kMaru ? engine::kOpen
                                                    : engine::kUnknown;
        });
    const auto found = engine::nextStep(*puzzle, grid);
    if (!found) {
        return std::nullopt;
    }
    DeductionStep step;
    step.rule = ruleName(found->rule);
    step.level = found->level;
    step.cells = found->cells;
    if (found->rule == engine::StovidRule::kRoomCount && !found->cells.empty()) {
        for (std::size_t i = 0; i < puzzle->counts.size(); ++i) {
            const auto& cells = puzzle->counts[i];
            if (std::find(cells.begin(), cells.end(), found->cells.front()) != cells.end()) {
                step.values.push_back(puzzle->countNumbers[i]);
                break;
            }
        }
    }
    appendCellMoves(step.moves, found->moves, puzzle->width, [](bool shaded) {
        return shaded ? StovidBoardData::kBlock : StovidBoardData::kMaru;
    });
    return step;
}

}  // namespace

// A person solves about 60 units of the grader's effort a minute: a 10 x 10 level-1 board
// (about 100) in two minutes, a level-4 one in a quarter of an hour.
const GenreSolver kStovidSolver{kStovidGenre.puzzleId,   &solveStovid, &generateStovid,
                                &plainSearchNodesStovid, 60,           &nextStepStovid};

}  // namespace lumisk::solver
