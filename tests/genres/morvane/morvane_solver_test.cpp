// The Morvane solver and generator: solution counts of hand-made problems, the moves played
// through the game's rules, the search and the deductions against brute force on small
// boards, and generated problems of every level.
#include "genres/morvane/morvane_solver.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "genres/morvane/morvane_board_data.h"
#include "genres/morvane/morvane_genre.h"

namespace lumisk::solver {
namespace {

using morvane_engine::Cells;
using morvane_engine::Grid;
using morvane_engine::kLand;
using morvane_engine::kUnknown;
using morvane_engine::kWall;

// The question can be missing, which the solver must treat as a board without numbers.
std::shared_ptr<Problem> problem(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(12, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// Checks on each use that the registry gives this solver for genre 12, but returns the constant
// itself, so a failed lookup does not lead to a null reference.
const GenreSolver& solver() {
    const GenreSolver* s = findGenreSolver(12);
    EXPECT_EQ(s, &kMorvaneSolver);
    return kMorvaneSolver;
}

// Plays the moves on a fresh board through the genre's descriptor; the check's verdict, or
// a failure when a move is refused.
::testing::AssertionResult playsToSolved(const std::shared_ptr<Problem>& p,
                                         const std::vector<MoveRequest>& moves) {
    // A fresh board for each call, so the moves alone must lead to the solved state. The first
    // refused move ends the play and is named in the message.
    auto rules = kMorvaneRules.makeRules();
    rules->loadProblem(p);
    for (const MoveRequest& move : moves) {
        if (!kMorvaneRules.applyMove(*rules, move)) {
            return ::testing::AssertionFailure()
                   << "move to (" << move.x << ", " << move.y << ") refused";
        }
    }
    // This is the game's own check, which accepts islands without a number. It confirms that the
    // moves solve the game, not that the solver's stricter rules hold.
    if (!isSolved(rules->compleateCheck())) {
        return ::testing::AssertionFailure() << "the board is not solved";
    }
    return ::testing::AssertionSuccess();
}

// --- Hand-made problems ----------------------------------------------------------------

struct SolveCase {
    const char* name;
    int width, height;
    std::optional<std::string> question;
    // The count stops at 2, which stands for two or more.
    int solutions;
    int level;  // for a unique problem; 0 to leave it unchecked
};

class MorvaneSolveTest : public ::testing::TestWithParam<SolveCase> {};

// Moves come back whenever there is a solution, even when it is not the only one. A level is given
// only to a unique problem; with 0 or 2 solutions it is 0.
TEST_P(MorvaneSolveTest, CountsAndPlaysASolution) {
    const auto& c = GetParam();
    const auto p = problem(c.width, c.height, c.question);
    const SolveResult result = solver().solve(*p);
    EXPECT_EQ(result.solutions, c.solutions);
    if (result.solutions > 0) {
        EXPECT_TRUE(playsToSolved(p, result.moves));
    } else {
        EXPECT_TRUE(result.moves.empty());
    }
    if (result.solutions == 1) {
        EXPECT_GE(result.level, 1);
        EXPECT_LE(result.level, 5);
        if (c.level > 0) {
            EXPECT_EQ(result.level, c.level);
        }
    } else {
        EXPECT_EQ(result.level, 0);
    }
}

// ThreeShapesOfAnIsland has three solutions, one for each open cell as the single wall, and still
// counts 2. OnlyWithAnIslandWithoutNumber fails because the 1 in the corner makes the other eight
// cells walls, and those contain 2 x 2 blocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorvaneSolveTest,
    ::testing::Values(
        // The 2 can only go down: going right would cut the wall at (2, 0) off.
        SolveCase{"WorkedExample", 3, 2, "2 0 0 0 0 1", 1, 3},
        SolveCase{"OnesApart", 3, 1, "1 0 1", 1, 1}, SolveCase{"OneCellOfWall", 1, 1, "0", 1, 1},
        SolveCase{"OneCellIsland", 1, 1, "1", 1, 1},
        SolveCase{"RowOfWallsWithoutNumbers", 4, 1, std::nullopt, 1, 1},
        SolveCase{"ThreeShapesOfAnIsland", 2, 2, "0 0 0 3", 2, 0},
        SolveCase{"TwoWaysAlongARow", 3, 1, "0 2 0", 2, 0},
        SolveCase{"AllWallsMakeABlock", 2, 2, "", 0, 0},
        // The game would take an island without a number; the solver does not.
        SolveCase{"OnlyWithAnIslandWithoutNumber", 3, 3, "1 0 0 0 0 0 0 0 0", 0, 0},
        SolveCase{"TouchingNumbers", 2, 1, "1 1", 0, 0},
        SolveCase{"TwoNumbersNoRoom", 2, 1, "2 2", 0, 0},
        SolveCase{"NumberLargerThanTheBoard", 2, 1, "5 0", 0, 0},
        SolveCase{"HugeNumber", 2, 1, "99999999999 0", 0, 0},
        SolveCase{"SizeTheGameRefuses", 101, 1, "1", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Against brute force ---------------------------------------------------------------

// The strict rules read plainly: no 2 x 2 walls, one wall group, and every island holding
// exactly one number, equal to its size.
bool strictlySolved(const Grid& grid, const Cells& cells) {
    const int w = grid.width;
    const int n = grid.size();
    auto isWall = [&](int p) { return cells[p] == kWall; };
    // p + w < n leaves out the last row and p % w < w - 1 the last column, so the four cells are
    // always on the board and next to each other.
    for (int p = 0; p + w < n; ++p) {
        if (p % w < w - 1 && isWall(p) && isWall(p + 1) && isWall(p + w) && isWall(p + w + 1)) {
            return false;
        }
    }
    // One pass covers walls and islands alike: each unseen cell starts a region of cells of its
    // own kind.
    std::vector<bool> seen(n, false);
    int wallGroups = 0;
    for (int start = 0; start < n; ++start) {
        if (seen[start]) {
            continue;
        }
        int numbers = 0;
        int number = 0;
        int size = 0;
        std::vector<int> stack{start};
        seen[start] = true;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++size;
            if (grid.clue[p] > 0) {
                ++numbers;
                // Holds the last number met, which matters only when the region has exactly one.
                number = grid.clue[p];
            }
            // The side neighbours become -1 at the row edges so the fill can't wrap. Those above
            // and below may fall outside 0 to n - 1, and the test on q drops them.
            for (int q : {p % w > 0 ? p - 1 : -1, p % w < w - 1 ? p + 1 : -1, p - w, p + w}) {
                if (q >= 0 && q < n && isWall(q) == isWall(start) && !seen[q]) {
                    seen[q] = true;
                    stack.push_back(q);
                }
            }
        }
        // A wall region fails if it holds a number or is the second one; an island fails unless it
        // has one number equal to its size. The wall groups are counted inside the condition, so
        // the order of its parts matters. A board without walls is allowed.
        if (isWall(start) ? numbers > 0 || ++wallGroups > 1 : numbers != 1 || size != number) {
            return false;
        }
    }
    return true;
}

// A random board of 2 to 4 x 2 to 3 cells with 1 to `maxNumbers` numbers (fewer where two
// fall on one cell) from 1 to `maxNumber`.
Grid smallGrid(std::mt19937_64& random, int maxNumbers, int maxNumber) {
    Grid grid;
    grid.width = 2 + static_cast<int>(random() % 3);
    grid.height = 2 + static_cast<int>(random() % 2);
    grid.clue.assign(grid.size(), 0);
    const int numbers = 1 + static_cast<int>(random() % static_cast<unsigned>(maxNumbers));
    for (int i = 0; i < numbers; ++i) {
        grid.clue[random() % grid.size()] =
            1 + static_cast<int>(random() % static_cast<unsigned>(maxNumber));
    }
    return grid;
}

TEST(MorvaneSolverTest, AgreesWithBruteForceOnSmallBoards) {
    std::mt19937_64 random(2024);
    int seen[3] = {0, 0, 0};
    for (int round = 0; round < 300; ++round) {
        const Grid grid = smallGrid(random, 4, 5);
        std::vector<int> open;
        for (int p = 0; p < grid.size(); ++p) {
            if (grid.clue[p] == 0) {
                open.push_back(p);
            }
        }
        std::vector<Cells> solutions;
        for (long mask = 0; mask < (1L << open.size()); ++mask) {
            Cells cells(grid.size(), kLand);
            for (std::size_t i = 0; i < open.size(); ++i) {
                if ((mask >> i) & 1) {
                    cells[open[i]] = kWall;
                }
            }
            if (strictlySolved(grid, cells)) {
                ASSERT_TRUE(morvane_engine::isSolution(grid, cells)) << grid.questionText();
                solutions.push_back(cells);
            }
        }
        // A strict solution also passes the game's check.
        for (const Cells& cells : solutions) {
            MorvaneBoardData rules;
            rules.loadProblem(problem(grid.width, grid.height, grid.questionText()));
            for (int p = 0; p < grid.size(); ++p) {
                if (cells[p] == kWall) {
                    rules.updateStatus(MorvaneBoardData::kWall, 0, p % grid.width, p / grid.width);
                }
            }
            EXPECT_TRUE(isSolved(rules.compleateCheck())) << grid.questionText();
        }
        const int expected = std::min<int>(2, static_cast<int>(solutions.size()));
        ++seen[expected];
        const auto count = morvane_engine::countSolutions(grid, 2);
        ASSERT_EQ(count.solutions, expected)
            << grid.width << "x" << grid.height << " " << grid.questionText();
        // Every cell the deductions decide is the same in every solution.
        const auto d = morvane_engine::deduce(grid, 4);
        EXPECT_EQ(d.consistent || solutions.empty(), true) << grid.questionText();
        for (const Cells& s : solutions) {
            for (int p = 0; p < grid.size(); ++p) {
                ASSERT_TRUE(d.cells[p] == kUnknown || d.cells[p] == s[p])
                    << grid.questionText() << " cell " << p;
            }
        }
        EXPECT_TRUE(!d.finished || solutions.size() == 1) << grid.questionText();
    }
    // The boards must cover all three answers.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

// The solution test accepts exactly the strict solutions: every filling of small boards,
// numbered cells walled too, and none with a cell left open.
TEST(MorvaneSolverTest, SolutionTestAgreesWithBruteForceOnEveryFilling) {
    std::mt19937_64 random(77);
    int accepted = 0;
    for (int round = 0; round < 40; ++round) {
        const Grid grid = smallGrid(random, 3, 4);
        for (long mask = 0; mask < (1L << grid.size()); ++mask) {
            Cells cells(grid.size(), kLand);
            for (int p = 0; p < grid.size(); ++p) {
                if ((mask >> p) & 1) {
                    cells[p] = kWall;
                }
            }
            const bool strict = strictlySolved(grid, cells);
            accepted += strict ? 1 : 0;
            ASSERT_EQ(morvane_engine::isSolution(grid, cells), strict)
                << grid.width << "x" << grid.height << " " << grid.questionText() << " mask "
                << mask;
            cells[static_cast<std::size_t>(mask % grid.size())] = kUnknown;
            ASSERT_FALSE(morvane_engine::isSolution(grid, cells)) << grid.questionText();
        }
    }
    EXPECT_GT(accepted, 0);
}

// --- Generation ------------------------------------------------------------------------

struct GenerateCase {
    // The same four values make up the request and the test's name.
    int width, height, level;
    std::uint64_t seed;
};

// Parameter names must be unique and made of letters, digits and underscores, as in
// 6x6Level1Seed1. The seed is part of the name to tell apart cases of one size and level.
std::string caseName(const ::testing::TestParamInfo<GenerateCase>& info) {
    const auto& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "Level" +
           std::to_string(c.level) + "Seed" + std::to_string(c.seed);
}

class MorvaneGenerateTest : public ::testing::TestWithParam<GenerateCase> {};

// Feeds the generated question back through the solver, so the generator's idea of the level must
// agree with the one a player's problem gets.
TEST_P(MorvaneGenerateTest, GivesAUniqueProblemOfTheLevel) {
    const auto& c = GetParam();
    const GenerateRequest request{c.width, c.height, c.level, c.seed};
    const auto question = solver().generate(request);
    ASSERT_TRUE(question.has_value());
    // One whole decimal number per cell, joined by single spaces.
    const auto tokens = splitText(*question, ' ');
    ASSERT_EQ(static_cast<int>(tokens.size()), c.width * c.height);
    for (auto token : tokens) {
        const auto value = parseStrictInteger(token);
        // Writing the value out again must give the token itself, which rules out forms such as
        // "03" that stand for the same number.
        ASSERT_TRUE(value && *value >= 0 && std::to_string(*value) == token) << token;
    }
    const auto p = problem(c.width, c.height, *question);
    const SolveResult result = solver().solve(*p);
    EXPECT_EQ(result.solutions, 1) << *question;
    EXPECT_EQ(result.level, c.level) << *question;
    EXPECT_TRUE(playsToSolved(p, result.moves)) << *question;
    // The same request gives the same problem.
    EXPECT_EQ(solver().generate(request), question);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MorvaneGenerateTest,
                         ::testing::Values(GenerateCase{6, 6, 1, 1}, GenerateCase{6, 6, 2, 1},
                                           GenerateCase{6, 6, 3, 1}, GenerateCase{6, 6, 4, 1},
                                           GenerateCase{6, 6, 5, 2}, GenerateCase{10, 10, 2, 2},
                                           GenerateCase{10, 10, 3, 2}, GenerateCase{8, 6, 4, 3},
                                           GenerateCase{7, 6, 5, 3}, GenerateCase{2, 2, 1, 5},
                                           GenerateCase{20, 20, 1, 3}, GenerateCase{20, 20, 3, 4},
                                           GenerateCase{15, 15, 4, 5}),
                         caseName);

// The two requests differ only in the seed, so equal questions would mean that the seed is
// ignored.
TEST(MorvaneGenerateTest, SeedsMakeDifferentProblems) {
    const auto a = solver().generate({8, 8, 3, 10});
    const auto b = solver().generate({8, 8, 3, 11});
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}

// Boards are puzzles, not drills: at most half of their numbers are 1, and they use three
// different numbers or more; on large boards too, where the repairs leave many islands of
// one cell.
TEST(MorvaneGenerateTest, BoardsAreNotMostlyOnes) {
    const GenerateCase cases[] = {{10, 10, 1, 1}, {10, 10, 1, 2}, {10, 10, 1, 3},
                                  {10, 10, 1, 4}, {20, 20, 1, 1}, {20, 20, 3, 2}};
    for (const GenerateCase& c : cases) {
        const auto grid = morvane_engine::generateGrid(c.width, c.height, c.level, c.seed);
        ASSERT_TRUE(grid.has_value()) << c.width << "x" << c.height << " seed " << c.seed;
        int clues = 0;
        int ones = 0;
        std::set<int> values;
        for (int clue : grid->clue) {
            if (clue > 0) {
                ++clues;
                ones += clue == 1 ? 1 : 0;
                values.insert(clue);
            }
        }
        EXPECT_LE(2 * ones, clues) << grid->questionText();
        EXPECT_GE(values.size(), 3u) << grid->questionText();
    }
}

// The grade's effort grows with the level on the same seeds, and the descriptor reports the
// grade's effort and the plain search's nodes; the search gives up past its cap.
TEST(MorvaneGenerateTest, EffortGrowsFromLevelThreeToFiveAndTheDescriptorReportsIt) {
    // Starting at 0 also requires the effort at level 3 to be above zero. Each later level must be
    // strictly above the one before.
    double lastEffort = 0;
    for (int level = 3; level <= 5; ++level) {
        const auto grid = morvane_engine::generateGrid(7, 7, level, 4);
        ASSERT_TRUE(grid.has_value()) << level;
        const auto grade = morvane_engine::grade(*grid);
        EXPECT_EQ(grade.level, level);
        EXPECT_GT(grade.effort, lastEffort) << level;
        lastEffort = grade.effort;
        const auto p = problem(7, 7, grid->questionText());
        // Compared exactly, with no tolerance, so the effort must come out the same on each run
        // and pass through the question text unchanged.
        EXPECT_EQ(solver().solve(*p).effort, grade.effort);
        const auto nodes = solver().plainSearchNodes(*p);
        ASSERT_TRUE(nodes.has_value());
        // 49 is the number of cells of the 7 x 7 board. The search needs at least that many nodes,
        // so the cap of 10 below must make it give up.
        EXPECT_GE(*nodes, 49);
        EXPECT_EQ(morvane_engine::plainSearchNodes(*grid, 10), std::nullopt);
    }
}

// The numbers keep a half turn's symmetry on boards of even and odd sides, at every level.
TEST(MorvaneGenerateTest, NumbersAreSymmetricUnderAHalfTurn) {
    const GenerateCase cases[] = {{7, 7, 1, 1},   {8, 8, 2, 1}, {9, 9, 3, 1},
                                  {10, 10, 4, 1}, {7, 7, 5, 1}, {8, 6, 3, 2}};
    for (const GenerateCase& c : cases) {
        const auto grid = morvane_engine::generateGrid(c.width, c.height, c.level, c.seed);
        ASSERT_TRUE(grid.has_value()) << c.width << "x" << c.height << " level " << c.level;
        const int n = grid->size();
        for (int p = 0; p < n; ++p) {
            // A half turn takes position p to n - 1 - p: on 8 x 6 position 0 meets 47, and on 7 x
            // 7 the middle, 24, meets itself. Only the presence of a number is compared; the two
            // values may differ.
            ASSERT_EQ(grid->clue[p] > 0, grid->clue[n - 1 - p] > 0)
                << grid->questionText() << " at " << p;
        }
    }
}

// Steps one at a time from the empty board agree with the unique solution, never need more
// than the problem's level, and need exactly its level somewhere.
TEST(MorvaneGenerateTest, StepsWalkToTheSolutionWithinTheLevel) {
    // The names a step may report. A rule added to the engine or renamed there has to be changed
    // here as well.
    const std::set<std::string> rules = {
        "island-complete", "two-numbers-meet", "unreachable", "only-exit",
        "no-pool",         "diagonal-exits",   "overgrowth",  "bottleneck",
        "wall-continuity", "counting",         "trial",       "search"};
    for (int level = 1; level <= 5; ++level) {
        for (std::uint64_t seed = 1; seed <= 2; ++seed) {
            const auto grid = morvane_engine::generateGrid(7, 7, level, seed);
            ASSERT_TRUE(grid.has_value()) << level << " " << seed;
            const auto count = morvane_engine::countSolutions(*grid, 2);
            // The walk is compared with the first solution found, which makes sense only if there
            // is no other.
            ASSERT_EQ(count.solutions, 1);
            // Numbered cells start as unknown too, so the steps get no more than the problem
            // itself.
            Cells known(grid->size(), kUnknown);
            int highest = 0;
            // If each step decides at least one new cell, there are at most as many steps as
            // cells, and one more call finds nothing left. The bound also ends the walk if a step
            // decides nothing.
            for (int steps = 0; steps <= grid->size(); ++steps) {
                const auto step = morvane_engine::nextStep(*grid, known);
                if (!step) {
                    break;
                }
                highest = std::max(highest, step->level);
                EXPECT_TRUE(rules.count(step->rule)) << step->rule;
                for (const auto& [cell, value] : step->decided) {
                    // Checked before it is stored, since the next step builds on the known cells
                    // and one wrong value would spoil all that follow.
                    ASSERT_EQ(value, count.first[cell]) << step->rule << " at " << cell;
                    known[cell] = value;
                }
            }
            for (int p = 0; p < grid->size(); ++p) {
                // Steps need not decide the numbered cells, so those are set to land here;
                // otherwise the comparison could fail on them alone.
                known[p] = grid->clue[p] > 0 ? kLand : known[p];
            }
            // Catches a walk that stopped early as well, because cells left unknown differ from
            // the solution.
            EXPECT_EQ(known, count.first) << grid->questionText();
            EXPECT_EQ(highest, level) << grid->questionText();
        }
    }
}

// Each request breaks one limit: a side of 1, a side of 31, levels 0 and 6, and a negative width.
// The answer must be no value, not a problem of another size or level.
TEST(MorvaneGenerateTest, RefusesRequestsOutsideItsRange) {
    for (const GenerateRequest& request :
         {GenerateRequest{1, 6, 3, 0}, GenerateRequest{6, 31, 3, 0}, GenerateRequest{6, 6, 0, 0},
          GenerateRequest{6, 6, 6, 0}, GenerateRequest{-6, 6, 3, 0}}) {
        EXPECT_FALSE(solver().generate(request).has_value())
            << request.width << "x" << request.height << " level " << request.level;
    }
}

}  // namespace
}  // namespace lumisk::solver
