// The Quibra solver and generator for lumisk-tool (puzzle id 17).
//
// Strict reading: a solution divides the board into rectangles that each hold exactly one
// number, equal to the rectangle's cell count (the game's own check is laxer and also
// accepts rectangles without a number; every strict solution passes it). Cells whose
// number reads 0 or negative carry no number. A placement is one rectangle a number could
// take: of its size, holding it and no other number. A problem whose placements would not
// fit in memory (numbers in the thousands on the largest boards) is answered as having no
// solution.
//
// Levels (the reasoning the grader in quibra_solver_engine.cpp needs; each step uses the
// lowest level that makes progress, and a problem's level is the highest one used):
//   1  single numbers: a number with one placement left takes it; cells that every
//      placement of one number covers are its own, so no other number's rectangle
//      covers them.
//   2  several numbers together: a cell that only one number can still reach lies in that
//      number's rectangle; a placement that would leave another number or a cell with no
//      placement at all is ruled out.
//   3  region counting: a placement is ruled out when it cuts the uncovered cells into
//      regions whose numbers do not add up to their sizes (or a region has no number).
//   4  case analysis one level deep: assume a placement, follow it with the rules of
//      levels 1-3 that need no assumption of their own (the forcing rules, the "only
//      number for a cell" rule and the region count of the whole board), and rule it out
//      when that ends in a contradiction.
//   5  more than that: nested assumptions. The generator has found no such problem on
//      boards from 6 x 6 to 20 x 20, so it answers nothing for level 5 there; the
//      solver still grades a problem 5 when levels 1-4 get stuck, after the complete
//      search has proved that it has exactly one solution.
#include "genres/quibra/quibra_board_data.h"
#include "tools/solvers/quibra_solver_engine.h"
#include "tools/solvers/solver_registry.h"

namespace lumisk::solver {

namespace {

using quibra_engine::QuibraGrid;

// The numbers of a problem read as the game reads them; nothing for a size the game does
// not load.
std::optional<std::vector<int>> numbersOf(const Problem& problem) {
    if (!BoardData::canLoad(problem)) {
        return std::nullopt;
    }
    QuibraBoardData rules;
    rules.loadProblem(std::make_shared<Problem>(problem));
    std::vector<int> numbers;
    numbers.reserve(rules.board().size());
    for (int y = 0; y < rules.height(); ++y) {
        for (int x = 0; x < rules.width(); ++x) {
            numbers.push_back(std::max(0, rules.questionNumberX(x, y)));
        }
    }
    return numbers;
}

SolveResult solveQuibra(const Problem& problem) {
    SolveResult result;
    const auto numbers = numbersOf(problem);
    if (!numbers) {
        return result;
    }
    const QuibraGrid grid(problem.width(), problem.height(), *numbers);
    const auto found = quibra_engine::countSolutions(grid, 2);
    result.solutions = found.solutions;
    if (found.solutions == 0) {
        return result;
    }
    for (int placement : found.found.front()) {
        const auto& r = grid.rect(placement);
        MoveRequest move;
        move.area = std::array<int, 4>{r.x0, r.y0, r.x1, r.y1};
        move.x = r.x0;
        move.y = r.y0;
        result.moves.push_back(move);
    }
    if (found.solutions == 1) {
        result.level = quibra_engine::gradeLevel(grid);
    }
    return result;
}

std::optional<std::string> generateQuibra(const GenerateRequest& request) {
    const auto numbers =
        quibra_engine::generateNumbers(request.width, request.height, request.level, request.seed);
    if (!numbers) {
        return std::nullopt;
    }
    return QuibraGrid(request.width, request.height, *numbers).questionText();
}

}  // namespace

const GenreSolver kQuibraSolver{17, &solveQuibra, &generateQuibra};

}  // namespace lumisk::solver
