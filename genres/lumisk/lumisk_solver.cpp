// The Lumisk solver descriptor: reads a problem through the game's own parser, counts its
// solutions, grades a unique one and plays it back as light moves. The genre's check has
// no looser reading than its rules, so uniqueness is judged on the rules as they stand.
#include "genres/lumisk/lumisk_solver.h"

#include "genres/lumisk/lumisk_board_data.h"
#include "genres/lumisk/lumisk_genre.h"

namespace lumisk::solver {

namespace {

using lumisk_engine::LumiskGrid;

// The grid of a problem as the rules object parses it; nothing when its size cannot load.
std::optional<LumiskGrid> gridOf(const Problem& problem) {
    LumiskBoardData board;
    if (!board.loadProblem(std::make_shared<Problem>(problem))) {
        return std::nullopt;
    }
    std::vector<int> kinds;
    kinds.reserve(static_cast<std::size_t>(board.width() * board.height()));
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            const int number = board.blockNumberX(x, y);
            kinds.push_back(number >= 0            ? number
                            : board.isBlockX(x, y) ? lumisk_engine::kPlainBlock
                                                   : lumisk_engine::kOpenCell);
        }
    }
    return LumiskGrid(board.width(), board.height(), std::move(kinds));
}

SolveResult solveLumisk(const Problem& problem) {
    SolveResult result;
    const auto grid = gridOf(problem);
    if (!grid) {
        return result;
    }
    const auto count = lumisk_engine::countSolutions(*grid, 2);
    result.solutions = count.solutions;
    for (const int cell : count.lights) {
        MoveRequest move;
        move.status = LumiskBoardData::kLight;
        move.x = cell % grid->width();
        move.y = cell / grid->width();
        result.moves.push_back(move);
    }
    if (result.solutions == 1) {
        const auto grade = lumisk_engine::gradeWithin(*grid, 5);
        result.level = grade.level;
        result.effort = grade.effort;
    }
    return result;
}

std::optional<std::int64_t> plainNodesLumisk(const Problem& problem) {
    const auto grid = gridOf(problem);
    if (!grid) {
        return std::nullopt;
    }
    return lumisk_engine::plainSearch(*grid).nodes;
}

std::optional<std::string> generateLumisk(const GenerateRequest& request) {
    const auto grid =
        lumisk_engine::generateGrid(request.width, request.height, request.level, request.seed);
    if (!grid) {
        return std::nullopt;
    }
    return grid->questionText();
}

// The easiest deduction from the player's lights and dots. Cells a light shines on count
// as dark already, since the board shows them lit.
std::optional<DeductionStep> nextStepLumisk(const Problem& problem, const BoardData& player) {
    const auto grid = gridOf(problem);
    if (!grid || static_cast<int>(player.status().size()) < grid->size()) {
        return std::nullopt;
    }
    std::vector<std::int8_t> known(static_cast<std::size_t>(grid->size()),
                                   lumisk_engine::kUnknownCell);
    for (const int c : grid->openCells()) {
        const auto mark = player.answerPos(c).integerValue();
        if (mark == LumiskBoardData::kLight) {
            known[c] = lumisk_engine::kLightCell;
        } else if (mark == LumiskBoardData::kDot) {
            known[c] = lumisk_engine::kDarkCell;
        }
    }
    for (const int c : grid->openCells()) {
        if (known[c] != lumisk_engine::kLightCell) {
            continue;
        }
        for (const int segment : {grid->rowSegment(c), grid->columnSegment(c)}) {
            for (const int other : grid->segmentCells(segment)) {
                if (known[other] == lumisk_engine::kUnknownCell) {
                    known[other] = lumisk_engine::kDarkCell;
                }
            }
        }
    }
    const auto deduction = lumisk_engine::nextDeduction(*grid, known);
    if (!deduction) {
        return std::nullopt;
    }
    DeductionStep step;
    step.rule = lumisk_engine::ruleName(deduction->rule);
    step.level = lumisk_engine::ruleLevel(deduction->rule);
    step.cells = deduction->reasons;
    for (const int c : deduction->reasons) {
        if (grid->kind(c) >= 0 && grid->kind(c) <= 4) {
            step.values.push_back(grid->kind(c));
            break;
        }
    }
    const auto add = [&](int cell, int status) {
        MoveRequest move;
        move.status = status;
        move.x = cell % grid->width();
        move.y = cell / grid->width();
        step.moves.push_back(move);
    };
    for (const int c : deduction->lights) {
        add(c, LumiskBoardData::kLight);
    }
    // Cells the step's own lights shine on show lit without a dot.
    const auto litByStep = [&](int cell) {
        for (const int light : deduction->lights) {
            if (grid->sees(light, cell)) {
                return true;
            }
        }
        return false;
    };
    for (const int c : deduction->darks) {
        if (!litByStep(c)) {
            add(c, LumiskBoardData::kDot);
        }
    }
    return step;
}

}  // namespace

// About 7 units of effort a minute: a 10 x 10 problem takes some 3 minutes at level 1 and
// 14 at level 5 (median efforts 21, 31, 34, 48 and 100 from level 1 to 5).
const GenreSolver kLumiskSolver{kLumiskGenre.puzzleId, &solveLumisk, &generateLumisk,
                                &plainNodesLumisk,     7.0,          &nextStepLumisk};

}  // namespace lumisk::solver
