// The Lumisk solver: solution counts (of the search and of the plain search) against brute
// force, the grader's levels on problems that need each technique, the soundness of every
// technique (a finished grade is the one solution), deductions one at a time as hints take
// them, and the generator's promises (same seed, same problem; one solution; the requested
// level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genres/genre_registry.h"
#include "genres/lumisk/lumisk_board_data.h"
#include "genres/lumisk/lumisk_genre.h"
#include "genres/lumisk/lumisk_solver.h"
#include "genres/toolkit/random.h"

namespace lumisk::solver {
namespace {

using lumisk_engine::countSolutions;
using lumisk_engine::generateGrid;
using lumisk_engine::gradeLevel;
using lumisk_engine::gradeWithin;
using lumisk_engine::LumiskGrid;
using lumisk_engine::nextDeduction;
using lumisk_engine::plainSearch;

LumiskGrid gridOf(int width, int height, const std::string& question) {
    std::vector<int> kinds;
    for (const char c : question) {
        kinds.push_back(c >= '0' && c <= '5' ? c - '0' : lumisk_engine::kOpenCell);
    }
    return LumiskGrid(width, height, kinds);
}

// The rules written out directly, for brute force: lights only on open cells, no light
// seeing another, every open cell lit, every number met.
bool isSolution(const LumiskGrid& g, const std::vector<bool>& light) {
    const int w = g.width();
    const int h = g.height();
    auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && g.isOpen(x + y * w);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int cell = x + y * w;
            if (!g.isOpen(cell)) {
                if (g.kind(cell) <= 4) {
                    int around = 0;
                    for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                        around += open(x + dx, y + dy) && light[(x + dx) + (y + dy) * w];
                    }
                    if (around != g.kind(cell)) {
                        return false;
                    }
                }
                continue;
            }
            int seen = 0;
            for (const auto& [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                for (int cx = x + dx, cy = y + dy; open(cx, cy); cx += dx, cy += dy) {
                    seen += light[cx + cy * w];
                }
            }
            if (light[cell] ? seen > 0 : seen == 0) {
                return false;
            }
        }
    }
    return true;
}

int bruteForceCount(const LumiskGrid& g) {
    const auto& open = g.openCells();
    int count = 0;
    for (unsigned mask = 0; mask < (1u << open.size()); ++mask) {
        std::vector<bool> light(g.size(), false);
        for (std::size_t i = 0; i < open.size(); ++i) {
            light[open[i]] = (mask >> i) & 1;
        }
        count += isSolution(g, light);
    }
    return count;
}

// Random small boards with random numbers, most of them with several or no solutions.
LumiskGrid randomBoard(int width, int height, std::uint64_t seed) {
    toolkit::SplitMixRandom random(seed);
    std::vector<int> kinds(width * height, lumisk_engine::kOpenCell);
    for (int& k : kinds) {
        if (random.chance(30)) {
            k = random.chance(60) ? random.below(4) : lumisk_engine::kPlainBlock;
        }
    }
    return LumiskGrid(width, height, kinds);
}

TEST(LumiskSolverTest, CountsMatchBruteForceOnRandomBoards) {
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const LumiskGrid g = randomBoard(4, 3, seed);
        const int brute = bruteForceCount(g);
        const auto found = countSolutions(g, 2);
        ASSERT_EQ(found.solutions, std::min(brute, 2))
            << "seed " << seed << " " << g.questionText();
        const auto plain = plainSearch(g);
        EXPECT_EQ(plain.solutions, std::min(brute, 2)) << g.questionText();
        EXPECT_GE(plain.nodes, 1);
        if (found.solutions > 0) {
            std::vector<bool> light(g.size(), false);
            for (const int c : found.lights) {
                light[c] = true;
            }
            EXPECT_TRUE(isSolution(g, light)) << g.questionText();
        }
    }
}

// Boards shaped like real problems: blocks, a random full set of lights, every block
// numbered from them, then some of the numbers taken away. Some keep one solution and need
// every technique; others have many.
LumiskGrid problemLikeBoard(int width, int height, std::uint64_t seed) {
    toolkit::SplitMixRandom random(seed);
    std::vector<int> kinds(width * height, lumisk_engine::kOpenCell);
    for (int& k : kinds) {
        if (random.chance(20)) {
            k = lumisk_engine::kPlainBlock;
        }
    }
    const LumiskGrid layout(width, height, kinds);
    std::vector<bool> light(kinds.size(), false);
    std::vector<bool> lit(kinds.size(), false);
    std::vector<int> order = layout.openCells();
    random.shuffle(order);
    for (const int c : order) {
        if (lit[c]) {
            continue;
        }
        light[c] = true;
        for (const int other : layout.openCells()) {
            lit[other] = lit[other] || other == c || layout.sees(c, other);
        }
    }
    for (int cell = 0; cell < layout.size(); ++cell) {
        if (layout.isOpen(cell) || random.chance(25)) {
            continue;
        }
        const int x = cell % width;
        const int y = cell / width;
        kinds[cell] = (y > 0 && light[cell - width]) + (y + 1 < height && light[cell + width]) +
                      (x > 0 && light[cell - 1]) + (x + 1 < width && light[cell + 1]);
    }
    return LumiskGrid(width, height, kinds);
}

// Every technique is sound: when the grader finishes, its lights are the only solution,
// and it meets a contradiction only where there is no solution.
TEST(LumiskSolverTest, FinishedGradeIsTheOnlySolution) {
    int levels[6] = {0, 0, 0, 0, 0, 0};
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const LumiskGrid g = problemLikeBoard(6, 6, seed);
        const auto count = countSolutions(g, 2);
        // Up to level 4 the grader may stall; with level 5 it always finishes a problem of
        // one solution, and it answers 0 for none.
        const auto full = gradeWithin(g, 5);
        EXPECT_EQ(full.solved, count.solutions == 1) << g.questionText();
        EXPECT_EQ(full.contradiction, count.solutions == 0) << g.questionText();
        const auto grade = gradeWithin(g, 4);
        EXPECT_EQ(grade.contradiction, count.solutions == 0) << g.questionText();
        if (full.solved) {
            EXPECT_EQ(full.lights, count.lights) << g.questionText();
            EXPECT_EQ(full.level, grade.solved ? grade.level : 5) << g.questionText();
        }
        if (!grade.solved) {
            continue;
        }
        ++levels[grade.level];
        ASSERT_EQ(count.solutions, 1) << g.questionText();
        EXPECT_EQ(grade.lights, count.lights) << g.questionText();
    }
    // Level 3 is rare on random boards; the generator tests below cover it.
    for (const int level : {1, 2, 4}) {
        EXPECT_GT(levels[level], 0) << "no board needed level " << level;
    }
}

// Hints take one deduction at a time: from a fresh board, each step settles cells in
// agreement with the one solution, the steps reach it, and the hardest step is the grade.
TEST(LumiskSolverTest, DeductionsOneAtATimeReachTheSolution) {
    int boards = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const LumiskGrid g = problemLikeBoard(6, 6, seed);
        const auto count = countSolutions(g, 2);
        if (count.solutions != 1) {
            continue;
        }
        ++boards;
        std::vector<bool> inSolution(g.size(), false);
        for (const int c : count.lights) {
            inSolution[c] = true;
        }
        std::vector<std::int8_t> known(g.size(), lumisk_engine::kUnknownCell);
        int hardest = 1;
        for (int steps = 0;; ++steps) {
            ASSERT_LT(steps, g.size()) << "no progress on " << g.questionText();
            const auto d = nextDeduction(g, known);
            if (!d) {
                break;
            }
            ASSERT_FALSE(d->lights.empty() && d->darks.empty()) << g.questionText();
            ASSERT_FALSE(d->reasons.empty());
            hardest = std::max(hardest, lumisk_engine::ruleLevel(d->rule));
            for (const int c : d->lights) {
                ASSERT_TRUE(inSolution[c]) << lumisk_engine::ruleName(d->rule);
                known[c] = lumisk_engine::kLightCell;
            }
            for (const int c : d->darks) {
                ASSERT_FALSE(inSolution[c]) << lumisk_engine::ruleName(d->rule);
                known[c] = lumisk_engine::kDarkCell;
            }
        }
        for (const int c : g.openCells()) {
            EXPECT_EQ(known[c] == lumisk_engine::kLightCell, inSolution[c]) << g.questionText();
        }
        EXPECT_EQ(hardest, gradeLevel(g)) << g.questionText();
    }
    EXPECT_GT(boards, 20);
}

// A board that contradicts itself gets no hint.
TEST(LumiskSolverTest, NoDeductionOnABrokenBoard) {
    const LumiskGrid g = gridOf(3, 1, "999");
    EXPECT_FALSE(nextDeduction(g, {1, 0, 1}).has_value());  // two lights in one row
    EXPECT_FALSE(nextDeduction(g, {0, 1}).has_value());     // not one entry per cell
    const auto seen = nextDeduction(g, {1, 0, 0});
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->rule, lumisk_engine::LumiskRule::kLightSeen);
    EXPECT_EQ(seen->darks, (std::vector<int>{1, 2}));
}

struct GradeCase {
    const char* name;
    int width;
    int height;
    const char* question;
    int solutions;
    int level;  // when unique
};

class LumiskGradeTest : public ::testing::TestWithParam<GradeCase> {};

TEST_P(LumiskGradeTest, CountsAndGrades) {
    const GradeCase& c = GetParam();
    const LumiskGrid g = gridOf(c.width, c.height, c.question);
    EXPECT_EQ(countSolutions(g, 2).solutions, c.solutions);
    if (c.solutions != 1) {
        return;
    }
    EXPECT_EQ(gradeLevel(g), c.level);
    // The level is the least that works: one tier less does not finish.
    if (c.level > 1 && c.level < 5) {
        EXPECT_FALSE(gradeWithin(g, c.level - 1).solved);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, LumiskGradeTest,
    ::testing::Values(GradeCase{"SingleOpenCell", 1, 1, "9", 1, 1},
                      GradeCase{"OnlyBlocks", 2, 1, "05", 1, 1},
                      GradeCase{"NumberWithoutRoom", 1, 1, "1", 0, 0},
                      GradeCase{"TwoCellsOneLight", 2, 1, "99", 2, 0},
                      GradeCase{"ExampleBoardUnsolvable", 4, 3, "919999590999", 0, 0},
                      GradeCase{"ExampleBoardWithMore", 4, 3, "919999591999", 2, 0},
                      GradeCase{"SingleClues", 5, 5, "9929959959999999299599399", 1, 1},
                      GradeCase{"CluePairs", 5, 5, "9995999199199939959991999", 1, 2},
                      GradeCase{"SegmentCounting", 5, 5, "5920999999999999999990591", 1, 3},
                      GradeCase{"OneLevelOfCases", 5, 5, "9929919959999999299099599", 1, 4},
                      GradeCase{"FreeCases", 10, 10,
                                "99199959999991999991595909999059195919919559195999999292955919"
                                "95959590599991959059999929999995999599",
                                1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The descriptor's moves play the solution through the game's own rules.
TEST(LumiskSolverTest, DescriptorMovesPassTheGamesCheck) {
    const GenreRules* rules = findGenreRules(14);
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(findGenreSolver(14), nullptr);
    for (const char* question : {"9995999199199939959991999", "9929919959999999299099599"}) {
        auto problem =
            std::make_shared<Problem>(14, std::nullopt, 0, 5, 5, 0, std::nullopt, std::nullopt,
                                      std::nullopt, std::nullopt, std::string(question));
        const SolveResult result = findGenreSolver(14)->solve(*problem);
        ASSERT_EQ(result.solutions, 1);
        auto board = rules->makeRules();
        board->loadProblem(problem);
        for (const MoveRequest& move : result.moves) {
            EXPECT_TRUE(rules->applyMove(*board, move));
        }
        EXPECT_TRUE(isSolved(board->compleateCheck())) << question;
    }
}

// A question shorter than the board leaves the rest open, as the game reads it.
TEST(LumiskSolverTest, ReadsQuestionsAsTheGameDoes) {
    const Problem shortQuestion(14, std::nullopt, 0, 3, 1, 0, std::nullopt, std::nullopt,
                                std::nullopt, std::nullopt, std::string("1"));
    const SolveResult result = kLumiskSolver.solve(shortQuestion);
    EXPECT_EQ(result.solutions, 1);
    ASSERT_EQ(result.moves.size(), 1u);
    EXPECT_EQ(result.moves[0].x, 1);
    const Problem noQuestion(14, std::nullopt, 0, 2, 2, 0, std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, std::nullopt);
    EXPECT_EQ(kLumiskSolver.solve(noQuestion).solutions, 2);
}

struct GenerateCase {
    int width;
    int height;
    int level;
    std::uint64_t seed;
};

class LumiskGenerateTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(LumiskGenerateTest, MakesOneSolutionAtTheLevelAndRepeats) {
    const GenerateCase& c = GetParam();
    const auto grid = generateGrid(c.width, c.height, c.level, c.seed);
    ASSERT_TRUE(grid.has_value());
    const std::string question = grid->questionText();
    EXPECT_EQ(question.size(), static_cast<std::size_t>(c.width * c.height));
    const auto count = countSolutions(*grid, 2);
    EXPECT_EQ(count.solutions, 1) << question;
    EXPECT_EQ(gradeLevel(*grid), c.level) << question;
    if (c.level <= 4) {
        EXPECT_EQ(gradeWithin(*grid, c.level).lights, count.lights) << question;
    }
    const auto again = generateGrid(c.width, c.height, c.level, c.seed);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->questionText(), question);
    const auto other = generateGrid(c.width, c.height, c.level, c.seed + 1);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(other->questionText(), question);
}

INSTANTIATE_TEST_SUITE_P(Requests, LumiskGenerateTest,
                         ::testing::Values(GenerateCase{6, 6, 1, 7}, GenerateCase{6, 6, 2, 7},
                                           GenerateCase{6, 6, 3, 7}, GenerateCase{6, 6, 4, 7},
                                           GenerateCase{10, 8, 2, 3}, GenerateCase{7, 10, 3, 3},
                                           GenerateCase{10, 10, 4, 5}, GenerateCase{10, 10, 5, 5}),
                         [](const auto& info) {
                             const GenerateCase& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "Level" + std::to_string(c.level);
                         });

TEST(LumiskSolverTest, GeneratorRefusesRequestsItCannotMeet) {
    EXPECT_FALSE(generateGrid(0, 5, 1, 1).has_value());
    EXPECT_FALSE(generateGrid(5, 5, 0, 1).has_value());
    EXPECT_FALSE(generateGrid(5, 5, 6, 1).has_value());
    EXPECT_FALSE(generateGrid(200, 5, 1, 1).has_value());
}

}  // namespace
}  // namespace lumisk::solver
