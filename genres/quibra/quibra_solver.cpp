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
//
//   level  rule                  what it says
//   1      quibra.one-placement  a number with one rectangle left takes it
//   1      quibra.shared-cells   cells that every rectangle of a number covers are its own,
//                                so no other number's rectangle covers them
//   2      quibra.only-number    a cell that only one number can still reach lies in that
//                                number's rectangle
//   2      quibra.look-ahead     a rectangle that would leave another number or a cell with
//                                no rectangle at all is ruled out
//   3      quibra.region-count   a rectangle that would cut the free cells into regions
//                                whose numbers do not add up to their sizes (or a region
//                                without a number) is ruled out
//   4      quibra.trial          a number or a cell with two rectangles left: assume one,
//                                follow it with the rules that need no assumption of their
//                                own (levels 1-2 but the look-ahead, and the region count of
//                                the whole board), and rule it out on a contradiction
//   5      quibra.free-trial     the same for any rectangle
//   5      quibra.search         what trials do not settle, the search does
//
// The effort weighs every firing by its level (kStepWeight), the trials also by the
// assumptions they followed and the search by its nodes.
#include "genres/quibra/quibra_board_data.h"
#include "genres/quibra/quibra_genre.h"
#include "genres/quibra/quibra_solver_engine.h"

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
        const auto grade = quibra_engine::grade(grid);
        result.level = grade.level;
        result.effort = grade.effort;
    }
    return result;
}

std::optional<std::int64_t> plainNodesQuibra(const Problem& problem) {
    const auto numbers = numbersOf(problem);
    if (!numbers) {
        return std::nullopt;
    }
    return quibra_engine::plainSearch(QuibraGrid(problem.width(), problem.height(), *numbers))
        .nodes;
}

std::optional<std::string> generateQuibra(const GenerateRequest& request) {
    const auto numbers =
        quibra_engine::generateNumbers(request.width, request.height, request.level, request.seed);
    if (!numbers) {
        return std::nullopt;
    }
    return QuibraGrid(request.width, request.height, *numbers).questionText();
}

// The easiest deduction that draws a rectangle, from the player's rectangles. Deductions
// that only rule rectangles out leave no mark on the board, so they are carried on to the
// one that draws: its rule names the step, and its level is the highest of the chain.
std::optional<DeductionStep> nextStepQuibra(const Problem& problem, const BoardData& player) {
    const auto numbers = numbersOf(problem);
    if (!numbers || static_cast<int>(player.status().size()) < problem.width() * problem.height()) {
        return std::nullopt;
    }
    const QuibraGrid grid(problem.width(), problem.height(), *numbers);
    std::vector<quibra_engine::Rect> placed;
    for (int cell = 0; cell < grid.size(); ++cell) {
        const auto area = player.answerPos(cell).recordAs<QuibraArea>();
        if (area == nullptr) {
            continue;
        }
        const quibra_engine::Rect r{
            static_cast<int>(area->smallX()), static_cast<int>(area->smallY()),
            static_cast<int>(area->largeX()), static_cast<int>(area->largeY())};
        if (r.x0 + r.y0 * grid.width() == cell) {
            placed.push_back(r);
        }
    }
    std::vector<quibra_engine::Rect> ruledOut;
    int level = 0;
    for (int round = 0; round < grid.placementCount() + 1; ++round) {
        const auto found = quibra_engine::nextDeduction(grid, placed, ruledOut);
        if (!found) {
            return std::nullopt;
        }
        level = std::max(level, quibra_engine::ruleLevel(found->rule));
        if (found->placed.empty()) {
            ruledOut.insert(ruledOut.end(), found->ruledOut.begin(), found->ruledOut.end());
            continue;
        }
        DeductionStep step;
        step.rule = quibra_engine::ruleName(found->rule);
        step.level = level;
        step.cells = found->cells;
        for (const int cell : found->cells) {
            if (grid.clueAt(cell) >= 0) {
                step.values.push_back(grid.clueValue(grid.clueAt(cell)));
                break;
            }
        }
        for (const auto& r : found->placed) {
            MoveRequest move;
            move.area = std::array<int, 4>{r.x0, r.y0, r.x1, r.y1};
            move.x = r.x0;
            move.y = r.y0;
            step.moves.push_back(move);
        }
        return step;
    }
    return std::nullopt;
}

}  // namespace

// About 10 units of effort a minute: a 10 x 10 problem takes some 3 minutes at level 1 and
// 12 at level 5 (median efforts 34, 54, 83, 104 and 118 from level 1 to 5).
const GenreSolver kQuibraSolver{kQuibraGenre.puzzleId, &solveQuibra, &generateQuibra,
                                &plainNodesQuibra,     10.0,         &nextStepQuibra};

}  // namespace lumisk::solver
