// The Morvane solver descriptor: solve reads a question as the game does, counts its
// solutions up to two by complete search under the strict reading (every island holds
// exactly one number, equal to its size; such a solution also passes the game's check),
// returns the walls of the first one as moves and grades a unique problem; generate makes a
// graded problem.
//
// Levels (morvane_solver_engine.cpp says exactly what each one allows):
//   1  single islands: walls around finished islands and between two numbered islands,
//      walls on cells no number can reach, an island with one way out grows there
//   2  combinations: the last cell of three walls in a 2 x 2 block, the corner between two
//      diagonal ways out of an island lacking one cell, cells whose land would join islands
//      beyond a number, an island without a number growing through its only way out, a
//      cell an island cannot do without to reach its size
//   3  global rules: cells that would cut the walls apart, counting the land against the sum
//      of the numbers
//   4  one assumption about one cell next to a decided one, followed through with levels
//      1-3 to a contradiction
//   5  anything beyond: more than one assumption at a time
// Every level from 1 to 5 can be generated on boards from 6 x 6 up to 20 x 20 and beyond (the
// reach benchmark tries seeds 1-16 at 10, 15 and 20 cells a side, and level 3 at 30); at
// most half of the numbers on a board of 36 cells or more are 1.
#include "genres/morvane/morvane_solver.h"
#include "genres/morvane/morvane_board_data.h"
#include "genres/morvane/morvane_genre.h"

namespace lumisk::solver {

namespace {

// A player who knows the techniques of levels 1 and 2 decides a cell every ten seconds or so.
constexpr double kMorvaneEffortPerMinute = 25;

SolveResult solveMorvane(const Problem& problem) {
    SolveResult result;
    const auto read = morvane_engine::readQuestion(problem);
    if (!read) {
        return result;
    }
    const morvane_engine::Grid& grid = *read;
    const auto count = morvane_engine::countSolutions(grid, 2);
    result.solutions = count.solutions;
    if (count.solutions == 0) {
        return result;
    }
    for (int p = 0; p < grid.size(); ++p) {
        if (count.first[p] == morvane_engine::kWall) {
            MoveRequest move;
            move.status = MorvaneBoardData::kWall;
            move.x = p % grid.width;
            move.y = p / grid.width;
            result.moves.push_back(move);
        }
    }
    if (count.solutions == 1) {
        const auto grade = morvane_engine::grade(grid);
        result.level = grade.level;
        result.effort = grade.effort;
    }
    return result;
}

std::optional<std::int64_t> plainSearchNodes(const Problem& problem) {
    const auto read = morvane_engine::readQuestion(problem);
    return read ? morvane_engine::plainSearchNodes(*read) : std::nullopt;
}

std::optional<std::string> generateMorvane(const GenerateRequest& request) {
    const auto grid =
        morvane_engine::generateGrid(request.width, request.height, request.level, request.seed);
    if (!grid) {
        return std::nullopt;
    }
    return grid->questionText();
}

// The easiest deduction from the player's walls and dots (numbered cells count as land).
// Its rule is "morvane." and the grader's id; its sentences name no number.
std::optional<DeductionStep> nextStepMorvane(const Problem& problem, const BoardData& player) {
    const auto read = morvane_engine::readQuestion(problem);
    if (!read || static_cast<int>(player.status().size()) < read->size()) {
        return std::nullopt;
    }
    const morvane_engine::Grid& grid = *read;
    const morvane_engine::Cells known =
        playerCells<signed char>(player, grid.size(), [&](int p, std::int64_t mark) {
            return grid.clue[p] > 0 || mark == MorvaneBoardData::kDot ? morvane_engine::kLand
                   : mark == MorvaneBoardData::kWall                  ? morvane_engine::kWall
                                                                      : morvane_engine::kUnknown;
        });
    const auto found = morvane_engine::nextStep(grid, known);
    if (!found) {
        return std::nullopt;
    }
    DeductionStep step;
    step.rule = found->rule == "search" ? "trial" : "morvane." + found->rule;
    step.level = found->level;
    step.cells = found->cells;
    appendCellMoves(step.moves, found->decided, grid.width, [](signed char kind) {
        return kind == morvane_engine::kWall ? MorvaneBoardData::kWall : MorvaneBoardData::kDot;
    });
    return step;
}

}  // namespace

const GenreSolver kMorvaneSolver{kMorvaneGenre.puzzleId, &solveMorvane,           &generateMorvane,
                                 &plainSearchNodes,      kMorvaneEffortPerMinute, &nextStepMorvane};

}  // namespace lumisk::solver
