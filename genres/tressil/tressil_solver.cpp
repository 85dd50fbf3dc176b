// The Tressil solver and generator for lumisk-tool (puzzle id 11). A problem is read as the
// rules read it: "0"-"4" are numbers, every other character, and every cell a short
// question does not reach, is a cell without a number. A solution is one single closed
// loop along the grid's edges that gives every number its count of sides; the answer
// without any line is not one, even on a board the rules would then call solved.
//
// Levels, by the hardest technique the grader needed (it always uses the easiest one that
// makes progress, so the level is the least reasoning that solves the problem). The rule
// names are TressilRule's (tressil_solver.h), the same in hints:
//   1  single constraints (kNumber, kPoint, kLoopClosed): a number with its lines has its
//      other sides crossed, one that needs all its open sides gets them all; a grid point
//      with two lines has its other edges crossed, a line end with one open edge goes on
//      along it, a point with one open edge and no line has it crossed; a closed loop
//      crosses every other edge
//   2  local patterns (kCornerPattern, kPairPattern): a number together with the grid
//      points at its corners (a 3, 2 or 1 in a corner of the board, a line running into a
//      corner of a 3 or a 1, a 1 whose corner the loop cannot leave...), and the named
//      pairs: two 3s side by side or corner to corner, a 3 with a 1 at its corner. Every
//      assignment of the sides that fits the numbers and lets every corner point reach
//      zero or two lines is tried, and what they all agree on is taken
//   3  global reasoning (kEarlyLoop, kConnected, kInsideOutside, kSideCount): an edge
//      that would close a loop before the answer is complete is crossed; a part of the
//      board that the lines can no longer reach is crossed; cells known to lie on the same
//      or on opposite sides of the loop decide the edge between them, and a number counts
//      its neighbours on the other side
//   4  one trial (kTrial): assume a line (or a cross), reason with levels 1-3, and take
//      the opposite when that meets a contradiction
//   5  anything more (kGuess): where no trial of depth one decides an edge, the grader
//      takes the edge the search would branch on from the proved solution and goes on
// The grader's effort weighs every decided edge by its level (1, 3, 9, 27, 81) and adds
// an eighth of the edges assumed and followed in trials, so deep trial work shows.
#include <algorithm>
#include <memory>

#include "genres/tressil/tressil_board_data.h"
#include "genres/tressil/tressil_genre.h"
#include "genres/tressil/tressil_solver.h"

namespace lumisk::solver {

namespace {

using tressil_engine::TressilGrid;

// The problem as the rules read it; nothing when its size cannot be loaded.
std::optional<TressilGrid> readGrid(const Problem& problem) {
    if (!BoardData::canLoad(problem)) {
        return std::nullopt;
    }
    TressilBoardData rules;
    rules.loadProblem(std::make_shared<Problem>(problem));
    std::vector<int> clues;
    clues.reserve(rules.board().size());
    for (std::int64_t q : rules.board()) {
        clues.push_back(q < 5 ? static_cast<int>(q) : tressil_engine::kNoClue);
    }
    return TressilGrid(rules.width(), rules.height(), std::move(clues));
}

SolveResult solveTressil(const Problem& problem) {
    SolveResult result;
    const auto read = readGrid(problem);
    if (!read) {
        return result;
    }
    const TressilGrid& grid = *read;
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
        const auto grade = tressil_engine::gradeFully(grid, count.lines);
        result.level = grade.level;
        result.effort = static_cast<double>(grade.effort);
    }
    return result;
}

std::optional<std::int64_t> plainSearchNodesTressil(const Problem& problem) {
    const auto grid = readGrid(problem);
    if (!grid) {
        return std::nullopt;
    }
    return tressil_engine::plainSearch(*grid, 2).nodes;
}

std::optional<std::string> generateTressil(const GenerateRequest& request) {
    const auto grid =
        tressil_engine::generateGrid(request.width, request.height, request.level, request.seed);
    if (!grid) {
        return std::nullopt;
    }
    return grid->questionText();
}

const char* ruleName(tressil_engine::TressilRule rule) {
    using tressil_engine::TressilRule;
    switch (rule) {
        case TressilRule::kNumber:
            return "tressil.number";
        case TressilRule::kPoint:
            return "tressil.point";
        case TressilRule::kLoopClosed:
            return "tressil.loop-closed";
        case TressilRule::kCornerPattern:
            return "tressil.corner-pattern";
        case TressilRule::kPairPattern:
            return "tressil.pair-pattern";
        case TressilRule::kEarlyLoop:
            return "tressil.early-loop";
        case TressilRule::kConnected:
            return "tressil.connected";
        case TressilRule::kInsideOutside:
            return "tressil.inside-outside";
        case TressilRule::kSideCount:
            return "tressil.side-count";
        case TressilRule::kTrial:
            return "tressil.trial";
        case TressilRule::kGuess:
            break;
    }
    return "trial";
}

// The easiest deduction (levels 1-4) from the player's lines and crosses. The step's
// cells are the board positions of the edges it reads; its value is the first number
// among the cells it reads.
std::optional<DeductionStep> nextStepTressil(const Problem& problem, const BoardData& player) {
    const auto read = readGrid(problem);
    if (!read) {
        return std::nullopt;
    }
    const TressilGrid& grid = *read;
    const int size = static_cast<int>(player.status().size());
    std::vector<int> edges(static_cast<std::size_t>(grid.edgeCount()), -1);
    for (int e = 0; e < grid.edgeCount(); ++e) {
        const int position = grid.boardPosition(e);
        if (position < 0 || position >= size) {
            return std::nullopt;
        }
        const auto mark = player.answerPos(position).integerValue();
        edges[e] = mark == TressilBoardData::kLine ? 1 : mark == TressilBoardData::kCross ? 0 : -1;
    }
    const tressil_engine::TressilGrader grader(grid);
    const auto found = grader.nextStep(grid, edges);
    if (!found) {
        return std::nullopt;
    }
    DeductionStep step;
    step.rule = ruleName(found->rule);
    step.level = found->level;
    for (const int e : found->edges) {
        step.cells.push_back(grid.boardPosition(e));
    }
    for (const int cell : found->cells) {
        if (cell >= 0 && cell < grid.cellCount() && grid.clue(cell) != tressil_engine::kNoClue &&
            step.values.empty()) {
            step.values.push_back(grid.clue(cell));
        }
    }
    for (const auto& [edge, line] : found->moves) {
        MoveRequest move;
        move.status = line ? TressilBoardData::kLine : TressilBoardData::kCross;
        move.pos = grid.boardPosition(edge);
        step.moves.push_back(move);
    }
    return step;
}

}  // namespace

// A person solves about 150 units of the grader's effort a minute: a 10 x 10 level-1 board
// (about 220) in a minute or two, a level-4 one in a quarter of an hour.
const GenreSolver kTressilSolver{kTressilGenre.puzzleId,   &solveTressil, &generateTressil,
                                 &plainSearchNodesTressil, 150,           &nextStepTressil};

}  // namespace lumisk::solver
