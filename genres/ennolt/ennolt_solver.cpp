// The Ennolt solver descriptor: solve reads a question the way the game does (so a short
// question string has cells of number 0, see EnnoltBoardData::parseQuestion), counts its
// solutions up to two by search, returns the shaded cells of the first one as moves and
// grades a unique problem; generate makes a graded problem. The rules leave nothing to
// read strictly: the check is exactly the three rules the search counts under.
//
// Levels (the grader in ennolt_solver_engine.cpp lists every rule and its id):
//   1  single cells and lines: neighbours of shaded cells, peers of unshaded cells, A B A
//      and A A in a line
//   2  more local patterns: the exit rule (an open cell with one open neighbour left keeps
//      it unshaded) and the corner patterns
//   3  connectivity: cut vertices, cut-off cells, unshading trials that split the area
//   4  one assumption followed with the rules of levels 1 and 2 and the cut rules to a
//      contradiction, at most 20 cells long
//   5  deeper than that: assumptions inside assumptions, or longer consequences
// The generator asks more of each level than reaching it: three decisions by the rules of
// levels 2 and 3, two trials at level 4.
// Every unshaded cell of a unique solution touches a shaded cell or holds the unshaded
// area together; cells of the second kind need level 3, so levels 1 and 2 come from
// boards where every unshaded cell touches a shaded one. From 5 x 5 up the generator makes
// every level; on smaller boards it finds only level 3 at 2 x 2, levels 1, 3 and 4 at
// 3 x 3, and levels 1 to 4 at 4 x 4.
#include <algorithm>

#include "genres/ennolt/ennolt_board_data.h"
#include "genres/ennolt/ennolt_genre.h"
#include "genres/ennolt/ennolt_solver.h"

namespace lumisk::solver {

namespace {

// Minutes = (effort / 14) ^ 0.7. The grader's effort grows faster than a person's time: a
// 10 x 10 problem of levels 1 to 4 (median effort about 90 to 190) takes 3 to 6 minutes,
// but level 5 (about 1300, mostly the search that settles nested assumptions) some 25, not
// the 50 a straight rate would say; 15 x 15 level 5 (about 2900) some 40.
constexpr double kEnnoltEffortPerMinute = 14;
constexpr double kEnnoltEffortExponent = 0.7;

// The board as the game reads it, its numbers replaced by their ranks (the game's numbers
// are unsigned 32-bit values); nothing for a size the game does not load.
std::optional<ennolt_engine::EnnoltGrid> gridOf(const Problem& problem) {
    if (!BoardData::canLoad(problem)) {
        return std::nullopt;
    }
    EnnoltBoardData rules;
    const auto values = rules.parseQuestion(problem);
    if (!values) {
        return std::nullopt;
    }
    std::vector<std::int64_t> distinct = *values;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<int> numbers;
    numbers.reserve(values->size());
    for (std::int64_t v : *values) {
        numbers.push_back(static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), v) -
                                           distinct.begin()));
    }
    return ennolt_engine::EnnoltGrid(problem.width(), problem.height(), std::move(numbers));
}

SolveResult solveEnnolt(const Problem& problem) {
    SolveResult result;
    const auto grid = gridOf(problem);
    if (!grid) {
        return result;
    }
    const auto count = ennolt_engine::countSolutions(*grid, 2);
    result.solutions = count.solutions;
    if (count.solutions == 0) {
        return result;
    }
    for (int cell : count.shaded.front()) {
        MoveRequest move;
        move.status = EnnoltBoardData::kKabe;
        move.x = cell % grid->width();
        move.y = cell / grid->width();
        result.moves.push_back(move);
    }
    if (count.solutions == 1) {
        const auto grade = ennolt_engine::grade(*grid);
        result.level = grade.level;
        result.effort = grade.effort;
    }
    return result;
}

std::optional<std::int64_t> plainSearchNodes(const Problem& problem) {
    const auto grid = gridOf(problem);
    return grid ? ennolt_engine::plainSearchNodes(*grid) : std::nullopt;
}

std::optional<std::string> generateEnnolt(const GenerateRequest& request) {
    const auto grid =
        ennolt_engine::generateGrid(request.width, request.height, request.level, request.seed);
    if (!grid) {
        return std::nullopt;
    }
    return grid->questionText();
}

// The easiest deduction from the player's shaded cells and dots. Its rule is "ennolt." and
// the grader's id.
std::optional<DeductionStep> nextStepEnnolt(const Problem& problem, const BoardData& player) {
    const auto grid = gridOf(problem);
    const int size = problem.width() * problem.height();
    if (!grid || static_cast<int>(player.status().size()) < size) {
        return std::nullopt;
    }
    const auto known = playerCells<signed char>(player, size, [](int, std::int64_t mark) {
        return mark == EnnoltBoardData::kKabe  ? ennolt_engine::kShaded
               : mark == EnnoltBoardData::kDot ? ennolt_engine::kUnshaded
                                               : ennolt_engine::kUnknown;
    });
    const auto found = ennolt_engine::nextStep(*grid, known);
    if (!found) {
        return std::nullopt;
    }
    DeductionStep step;
    step.rule = found->rule == "search" ? "trial" : "ennolt." + found->rule;
    step.level = found->level;
    step.cells = found->cells;
    appendCellMoves(step.moves, found->decided, problem.width(), [](signed char kind) {
        return kind == ennolt_engine::kShaded ? EnnoltBoardData::kKabe : EnnoltBoardData::kDot;
    });
    return step;
}

}  // namespace

const GenreSolver kEnnoltSolver{kEnnoltGenre.puzzleId, &solveEnnolt,           &generateEnnolt,
                                &plainSearchNodes,     kEnnoltEffortPerMinute, &nextStepEnnolt,
                                kEnnoltEffortExponent};

}  // namespace lumisk::solver
