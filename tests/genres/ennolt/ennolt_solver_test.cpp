// The Ennolt solver and generator: solution counts against every shading of small boards
// judged by the game's own check, the grader's soundness, solving known problems through the
// descriptor, and generated problems at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "genres/ennolt/ennolt_board_data.h"
#include "genres/ennolt/ennolt_genre.h"
#include "genres/ennolt/ennolt_solver.h"

namespace lumisk::solver {
namespace {

using ennolt_engine::EnnoltGrid;

std::shared_ptr<Problem> problemOf(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(15, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// Every shading of the board that the game's check accepts, up to `limit`, by trying
// all of them.
std::vector<std::vector<int>> passingShadings(const EnnoltGrid& grid, int limit) {
    EnnoltBoardData rules;
    rules.loadProblem(problemOf(grid.width(), grid.height(), grid.questionText()));
    std::vector<std::vector<int>> found;
    for (unsigned mask = 0; mask < (1u << grid.size()) && static_cast<int>(found.size()) < limit;
         ++mask) {
        std::vector<int> shaded;
        for (int c = 0; c < grid.size(); ++c) {
            const bool on = mask & (1u << c);
            rules.statusUpdate(CellStatus::integer(on ? EnnoltBoardData::kKabe : 0), c);
            if (on) {
                shaded.push_back(c);
            }
        }
        if (isSolved(rules.compleateCheck())) {
            found.push_back(shaded);
        }
    }
    return found;
}

bool passesRules(const EnnoltGrid& grid, const std::vector<int>& shaded) {
    EnnoltBoardData rules;
    rules.loadProblem(problemOf(grid.width(), grid.height(), grid.questionText()));
    for (int c : shaded) {
        rules.statusUpdate(CellStatus::integer(EnnoltBoardData::kKabe), c);
    }
    return isSolved(rules.compleateCheck());
}

TEST(EnnoltSolverTest, CountsAgreeWithEveryShadingOnSmallBoards) {
    std::mt19937_64 random(15);
    int seen[3] = {0, 0, 0};
    for (int round = 0; round < 240; ++round) {
        const int w = 1 + static_cast<int>(random() % 4);
        const int h = 1 + static_cast<int>(random() % (round < 200 ? 3 : 4));
        if (w * h > 12) {
            continue;
        }
        const int values = 2 + static_cast<int>(random() % 4);
        std::vector<int> numbers(w * h);
        for (int& v : numbers) {
            v = 1 + static_cast<int>(random() % values);
        }
        const EnnoltGrid grid(w, h, numbers);
        const auto all = passingShadings(grid, 5);
        EXPECT_EQ(ennolt_engine::countSolutions(grid, 5).solutions, static_cast<int>(all.size()));
        const auto count = ennolt_engine::countSolutions(grid, 2);
        const std::string name =
            std::to_string(w) + "x" + std::to_string(h) + " " + grid.questionText();
        ASSERT_EQ(count.solutions, std::min<int>(2, static_cast<int>(all.size()))) << name;
        ASSERT_EQ(count.shaded.size(), static_cast<std::size_t>(count.solutions)) << name;
        for (const auto& shaded : count.shaded) {
            EXPECT_TRUE(passesRules(grid, shaded)) << name;
        }
        if (count.solutions == 2) {
            EXPECT_NE(count.shaded[0], count.shaded[1]) << name;
        }
        // Every step of the grader is forced: a finished grade means one solution, and a
        // board without solutions never finishes.
        const int level = ennolt_engine::gradeLevel(grid);
        if (level >= 1 && level <= 4) {
            EXPECT_EQ(count.solutions, 1) << name << " graded " << level;
            EXPECT_EQ(count.shaded[0], all[0]) << name;
        }
        if (count.solutions == 0) {
            EXPECT_TRUE(level == 0 || level == 5) << name << " graded " << level;
        }
        ++seen[count.solutions];
    }
    // The sample reaches every outcome.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

struct SolveCase {
    const char* name;
    int width, height;
    std::optional<std::string> question;
    int solutions;
    int level;  // 0: not checked
};

class EnnoltSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(EnnoltSolveTest, CountsAndPlaysThroughTheRules) {
    const auto& c = GetParam();
    const GenreSolver* solver = findGenreSolver(15);
    ASSERT_NE(solver, nullptr);
    const auto problem = problemOf(c.width, c.height, c.question);
    const SolveResult result = solver->solve(*problem);
    EXPECT_EQ(result.solutions, c.solutions);
    if (c.solutions == 1 && c.level > 0) {
        EXPECT_EQ(result.level, c.level);
    }
    if (c.solutions != 1) {
        EXPECT_EQ(result.level, 0);
    }
    if (c.solutions == 0) {
        EXPECT_TRUE(result.moves.empty());
        return;
    }
    auto board = kEnnoltRules.makeRules();
    board->loadProblem(problem);
    for (const MoveRequest& move : result.moves) {
        EXPECT_TRUE(kEnnoltRules.applyMove(*board, move)) << move.x << "," << move.y;
    }
    EXPECT_TRUE(isSolved(board->compleateCheck()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnnoltSolveTest,
    ::testing::Values(SolveCase{"TwoWaysToBreakTheLastRow", 3, 3, "1 2 1 3 1 2 2 3 3", 2, 0},
                      SolveCase{"ThreeInARow", 3, 1, "1 1 1", 1, 1},
                      SolveCase{"NothingRepeatsSoCellsAreFree", 2, 2, "1 2 2 1", 2, 0},
                      SolveCase{"NoSolution", 2, 2, "1 1 1 1", 0, 0},
                      // Read as the game reads it: 1 1 0, where shading the 0 is allowed too.
                      SolveCase{"ShortQuestionReadsZero", 3, 1, "1 1", 2, 0},
                      SolveCase{"EmptyBoard", 0, 0, "", 1, 1},
                      SolveCase{"TooWideToLoad", 101, 1, "1", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnnoltSolveTest, CountsBeyondTwoWhenAsked) {
    // 1 2 1 / 3 1 2 / 2 3 3 has more answers than the two corners (0, 0) and (2, 2): the
    // other 3 of the last row, and (2, 0) besides or instead of (0, 0). On the boards
    // without repeats every cell is free.
    for (const EnnoltGrid& grid : {EnnoltGrid(3, 3, {1, 2, 1, 3, 1, 2, 2, 3, 3}),
                                   EnnoltGrid(3, 3, {1, 2, 3, 2, 3, 1, 3, 1, 2}),
                                   EnnoltGrid(4, 2, {1, 2, 3, 4, 2, 3, 4, 1})}) {
        auto expected = passingShadings(grid, 1000);
        auto found = ennolt_engine::countSolutions(grid, 1000).shaded;
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << grid.questionText();
        EXPECT_GT(expected.size(), 2u) << grid.questionText();
    }
}

struct GenerateCase {
    int width, height, level;
};

class EnnoltGenerateTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(EnnoltGenerateTest, MakesOneSolutionAtTheLevel) {
    const auto& c = GetParam();
    const GenreSolver* solver = findGenreSolver(15);
    ASSERT_NE(solver, nullptr);
    const GenerateRequest request{c.width, c.height, c.level, 7};
    const auto question = solver->generate(request);
    ASSERT_TRUE(question.has_value());
    // One number per cell, single digits on boards up to 10 across, up to the longer side
    // on larger ones.
    const int side = std::max(c.width, c.height);
    const int largest = side <= 10 ? 9 : side;
    const auto tokens = splitText(*question, ' ');
    ASSERT_EQ(static_cast<int>(tokens.size()), c.width * c.height) << *question;
    for (auto token : tokens) {
        const auto value = parseStrictInteger(token);
        ASSERT_TRUE(value.has_value()) << *question;
        EXPECT_GE(*value, 1);
        EXPECT_LE(*value, largest);
    }
    const auto problem = problemOf(c.width, c.height, *question);
    const SolveResult result = solver->solve(*problem);
    EXPECT_EQ(result.solutions, 1) << *question;
    EXPECT_EQ(result.level, c.level) << *question;
    auto board = kEnnoltRules.makeRules();
    board->loadProblem(problem);
    for (const MoveRequest& move : result.moves) {
        EXPECT_TRUE(kEnnoltRules.applyMove(*board, move));
    }
    EXPECT_TRUE(isSolved(board->compleateCheck()));
    // The same request gives the same problem; another seed another one.
    EXPECT_EQ(solver->generate(request), question);
    GenerateRequest other = request;
    other.seed = 8;
    EXPECT_NE(solver->generate(other), question);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnnoltGenerateTest,
    ::testing::Values(GenerateCase{6, 6, 1}, GenerateCase{6, 6, 2}, GenerateCase{6, 6, 3},
                      GenerateCase{6, 6, 4}, GenerateCase{6, 6, 5}, GenerateCase{8, 8, 1},
                      GenerateCase{8, 8, 2}, GenerateCase{8, 8, 4}, GenerateCase{8, 8, 5},
                      GenerateCase{10, 10, 1}, GenerateCase{10, 10, 3}, GenerateCase{7, 9, 2},
                      GenerateCase{10, 6, 5}, GenerateCase{5, 5, 5}, GenerateCase{12, 12, 5}),
    [](const auto& info) {
        const auto& p = info.param;
        return std::to_string(p.width) + "x" + std::to_string(p.height) + "Level" +
               std::to_string(p.level);
    });

// The corner patterns are the only way into these boards: no line pattern and no decided
// cell to start from, so the first step is of level 2 and names its rule.
TEST(EnnoltGraderTest, CornerPatternsOpenBoardsAtLevelTwo) {
    struct Case {
        const char* rule;
        std::vector<int> numbers;
        int firstShaded;
    };
    const Case cases[] = {
        // The top right corner's neighbours both repeat its 4.
        {"corner-triple", {1, 3, 4, 4, 4, 1, 1, 4, 4, 2, 1, 3, 1, 4, 2, 3}, 3},
        // 1 1 beside 2 2 in the bottom right corner.
        {"corner-pairs", {3, 1, 4, 3, 1, 2, 3, 4, 4, 3, 1, 1, 3, 1, 2, 2}, 15},
    };
    for (const Case& c : cases) {
        const EnnoltGrid grid(4, 4, c.numbers);
        EXPECT_EQ(ennolt_engine::countSolutions(grid, 2).solutions, 1) << c.rule;
        const auto grade = ennolt_engine::grade(grid);
        EXPECT_EQ(grade.level, 2) << c.rule;
        EXPECT_GT(grade.effort, 0) << c.rule;
        const auto step =
            ennolt_engine::nextStep(grid, std::vector<signed char>(16, ennolt_engine::kUnknown));
        ASSERT_TRUE(step.has_value()) << c.rule;
        EXPECT_EQ(step->rule, c.rule);
        EXPECT_EQ(step->level, 2) << c.rule;
        ASSERT_EQ(step->decided.size(), 1u) << c.rule;
        EXPECT_EQ(step->decided[0].first, c.firstShaded) << c.rule;
        EXPECT_EQ(step->decided[0].second, ennolt_engine::kShaded) << c.rule;
    }
}

// Steps one at a time from the empty board agree with the unique solution, never need more
// than the problem's level, and need exactly its level somewhere.
TEST(EnnoltGraderTest, StepsWalkToTheSolutionWithinTheLevel) {
    for (int level = 1; level <= 5; ++level) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const auto grid = ennolt_engine::generateGrid(7, 7, level, seed);
            ASSERT_TRUE(grid.has_value()) << level << " " << seed;
            const auto count = ennolt_engine::countSolutions(*grid, 2);
            ASSERT_EQ(count.solutions, 1);
            std::vector<signed char> solution(grid->size(), ennolt_engine::kUnshaded);
            for (int c : count.shaded[0]) {
                solution[c] = ennolt_engine::kShaded;
            }
            std::vector<signed char> known(grid->size(), ennolt_engine::kUnknown);
            int highest = 0;
            for (int steps = 0; steps <= grid->size(); ++steps) {
                const auto step = ennolt_engine::nextStep(*grid, known);
                if (!step) {
                    break;
                }
                highest = std::max(highest, step->level);
                EXPECT_FALSE(step->rule.empty());
                EXPECT_FALSE(step->cells.empty());
                for (const auto& [cell, value] : step->decided) {
                    ASSERT_EQ(value, solution[cell]) << step->rule << " at " << cell;
                    known[cell] = value;
                }
            }
            EXPECT_EQ(known, solution) << grid->questionText();
            EXPECT_EQ(highest, level) << grid->questionText();
        }
    }
}

// The plain search visits at least one node per cell of a unique board, gives up past its
// cap, and is what the descriptor reports.
TEST(EnnoltGraderTest, PlainSearchVisitsEveryCellAndStopsAtItsCap) {
    const EnnoltGrid grid(4, 4, {3, 1, 4, 3, 1, 2, 3, 4, 4, 3, 1, 1, 3, 1, 2, 2});
    const auto nodes = ennolt_engine::plainSearchNodes(grid);
    ASSERT_TRUE(nodes.has_value());
    EXPECT_GE(*nodes, 16);
    EXPECT_EQ(ennolt_engine::plainSearchNodes(grid, 3), std::nullopt);
    const GenreSolver* solver = findGenreSolver(15);
    ASSERT_NE(solver->plainSearchNodes, nullptr);
    EXPECT_EQ(solver->plainSearchNodes(*problemOf(4, 4, grid.questionText())), nodes);
}

TEST(EnnoltGenerateTest, RefusesRequestsOutsideItsRange) {
    const GenreSolver* solver = findGenreSolver(15);
    ASSERT_NE(solver, nullptr);
    for (const GenerateRequest& request :
         {GenerateRequest{6, 6, 0, 1}, GenerateRequest{6, 6, 6, 1}, GenerateRequest{1, 6, 3, 1},
          GenerateRequest{31, 6, 3, 1}, GenerateRequest{-4, 6, 3, 1}}) {
        EXPECT_EQ(solver->generate(request), std::nullopt)
            << request.width << "x" << request.height << " level " << request.level;
    }
}

}  // namespace
}  // namespace lumisk::solver
