// The Tressil solver and generator for lumisk-tool (puzzle id 11). A problem is read as the
// rules read it: "0"-"4" are numbers, every other character, and every cell a short
// question does not reach, is a cell without a number. A solution is one single closed
// loop along the grid's edges that gives every number its count of sides; the answer
// without any line is not one, even on a board the rules would then call solved.
//
// Levels, by the hardest technique the grader needed (it always uses the easiest one that
// makes progress, so the level is the least reasoning that solves the problem):
//   1  single constraints: a number with its lines has its other sides crossed, one that
//      needs all its open sides gets them all; a grid point with two lines has its other
//      edges crossed, a line end with one open edge continues along it, a point with one
//      open edge and no line has it crossed
//   2  a number together with the grid points at its corners, alone or with a numbered
//      neighbour (side or corner): every assignment of their sides that fits both numbers
//      and lets every corner point reach zero or two lines is tried, and what they all
//      agree on is taken (a 3 in a corner, a line entering a 1's corner, diagonal 3s...)
//   3  the single loop: an edge that would close a loop before the answer is complete is
//      crossed; inside and outside: cells known to lie on the same or on opposite sides of
//      the loop decide the edge between them, and a number counts its neighbours on the
//      other side
//   4  case analysis one level deep: assume a line (or a cross), reason with levels 1-3,
//      and take the opposite when that meets a contradiction
//   5  anything more: the search finishes what one level of case analysis cannot
#include <algorithm>
#include <memory>

#include "genres/tressil/tressil_board_data.h"
#include "tools/solvers/solver_registry.h"
#include "tools/solvers/tressil_solver.h"

namespace lumisk::solver {

namespace {

using tressil_engine::TressilGrid;

SolveResult solveTressil(const Problem& problem) {
    SolveResult result;
    if (!BoardData::canLoad(problem)) {
        return result;
    }
    TressilBoardData rules;
    rules.loadProblem(std::make_shared<Problem>(problem));
    std::vector<int> clues;
    clues.reserve(rules.board().size());
    for (std::int64_t q : rules.board()) {
        clues.push_back(q < 5 ? static_cast<int>(q) : tressil_engine::kNoClue);
    }
    const TressilGrid grid(rules.width(), rules.height(), std::move(clues));
    const auto count = tressil_engine::countSolutions(grid, 2);
    result.solutions = count.solutions;
    for (int e : count.lines) {
        MoveRequest move;
        move.status = TressilBoardData::kLine;
        move.pos = grid.boardPosition(e);
        result.moves.push_back(move);
    }
    std::sort(result.moves.begin(), result.moves.end(),
              [](const MoveRequest& a, const MoveRequest& b) { return a.pos < b.pos; });
    if (count.solutions == 1) {
        result.level = tressil_engine::gradeLevel(grid);
    }
    return result;
}

std::optional<std::string> generateTressil(const GenerateRequest& request) {
    const auto grid =
        tressil_engine::generateGrid(request.width, request.height, request.level, request.seed);
    if (!grid) {
        return std::nullopt;
    }
    return grid->questionText();
}

}  // namespace

const GenreSolver kTressilSolver{11, &solveTressil, &generateTressil};

}  // namespace lumisk::solver
