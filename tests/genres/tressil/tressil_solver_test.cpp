// The Tressil solver, grader and generator: solution counts against a brute force over
// every edge set of small boards, solutions played through the rules, the soundness of
// the grader, and generated problems of every level.
#include "genres/tressil/tressil_solver.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "genres/tressil/tressil_board_data.h"
#include "genres/tressil/tressil_genre.h"

namespace lumisk::solver {
namespace {

using tressil_engine::kNoClue;
using tressil_engine::TressilGrid;

std::shared_ptr<Problem> problem(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(11, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

TressilGrid grid(int width, int height, const std::string& question) {
    std::vector<int> clues;
    for (char c : question) {
        clues.push_back(c >= '0' && c <= '4' ? c - '0' : kNoClue);
    }
    clues.resize(width * height, kNoClue);
    return TressilGrid(width, height, clues);
}

const GenreSolver& tressilSolver() {
    const GenreSolver* s = findGenreSolver(11);
    EXPECT_NE(s, nullptr);
    return s != nullptr ? *s : kTressilSolver;
}

// Plays the moves on a fresh board through the genre's descriptor; true when every move
// is accepted and the check then passes.
::testing::AssertionResult solvesThroughTheRules(const std::shared_ptr<Problem>& p,
                                                 const std::vector<MoveRequest>& moves) {
    auto board = kTressilRules.makeRules();
    board->loadProblem(p);
    for (const MoveRequest& move : moves) {
        if (!kTressilRules.applyMove(*board, move)) {
            return ::testing::AssertionFailure() << "move on " << move.pos << " refused";
        }
    }
    if (!isSolved(board->compleateCheck())) {
        return ::testing::AssertionFailure() << "the check fails after the moves";
    }
    return ::testing::AssertionSuccess();
}

TEST(TressilGridTest, EdgeNumberingMatchesTheBoardPositions) {
    const TressilGrid g = grid(2, 1, "33");
    TressilBoardData rules;
    rules.loadProblem(problem(2, 1, "33"));
    EXPECT_EQ(g.edgeCount(), 7);
    std::set<int> positions;
    for (int e = 0; e < g.edgeCount(); ++e) {
        const int p = g.boardPosition(e);
        EXPECT_TRUE(rules.isEdgeOnBoard(p)) << e;
        positions.insert(p);
    }
    EXPECT_EQ(positions.size(), 7u);
    EXPECT_EQ(g.boardPosition(g.horizontalEdge(1, 1)), rules.getPosX(1, 1, 1));
    EXPECT_EQ(g.boardPosition(g.verticalEdge(2, 0)), rules.getPosX(2, 0, 0));
    EXPECT_EQ(g.edgeBetween(0, 1), g.horizontalEdge(0, 0));
    EXPECT_EQ(g.edgeBetween(0, 3), g.verticalEdge(0, 0));
    EXPECT_EQ(g.edgeBetween(0, 4), -1);
    EXPECT_EQ(g.questionText(), "33");
}

struct SolveCase {
    const char* name;
    int width, height;
    std::optional<std::string> question;
    int solutions;
    int level;  // when solutions == 1
};

void PrintTo(const SolveCase& c, std::ostream* os) {
    *os << c.name;
}

class TressilSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(TressilSolveTest, CountsPlaysAndGrades) {
    const auto& c = GetParam();
    const auto p = problem(c.width, c.height, c.question);
    const SolveResult result = tressilSolver().solve(*p);
    EXPECT_EQ(result.solutions, c.solutions);
    if (c.solutions > 0) {
        EXPECT_FALSE(result.moves.empty());
        EXPECT_TRUE(solvesThroughTheRules(p, result.moves));
    } else {
        EXPECT_TRUE(result.moves.empty());
    }
    EXPECT_EQ(result.level, c.solutions == 1 ? c.level : 0);
    const auto nodes = tressilSolver().plainSearchNodes(*p);
    EXPECT_EQ(nodes.has_value(), BoardData::canLoad(*p));
    if (c.solutions > 0) {
        EXPECT_GE(nodes.value_or(0), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TressilSolveTest,
    ::testing::Values(SolveCase{"two_threes", 2, 1, "33", 1, 2},
                      SolveCase{"a_four", 3, 3, "999949999", 1, 1},
                      SolveCase{"three_beside_zeros", 2, 2, "3000", 0, 0},
                      SolveCase{"empty_question_has_many_loops", 2, 2, "9999", 2, 0},
                      SolveCase{"no_question_string", 3, 2, std::nullopt, 2, 0},
                      SolveCase{"two_fours_cannot_touch", 2, 1, "44", 0, 0},
                      SolveCase{"only_zeros_allow_no_loop", 2, 2, "0000", 0, 0},
                      SolveCase{"a_one_cannot_be_circled", 1, 1, "1", 0, 0},
                      SolveCase{"other_characters_are_no_numbers", 1, 1, "a", 1, 4},
                      SolveCase{"short_question", 3, 1, "4", 1, 1},
                      SolveCase{"empty_board", 0, 0, "", 0, 0},
                      SolveCase{"too_large_board", 101, 1, std::nullopt, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every single loop of a small board, found without the solver: a loop is the outline of
// the cells inside it, so every set of cells whose outline the rules accept as one loop
// (on a board without numbers) is one loop, and every loop is found once.
std::vector<std::vector<int>> allLoops(int width, int height) {
    const TressilGrid g = grid(width, height, "");
    TressilBoardData rules;
    rules.loadProblem(problem(width, height, std::nullopt));
    std::vector<std::vector<int>> loops;
    const int cells = width * height;
    for (std::uint32_t inside = 1; inside < (1u << cells); ++inside) {
        auto in = [&](int c) { return c >= 0 && (inside & (1u << c)) != 0; };
        std::vector<int> lines;
        rules.clearStatus();
        for (int e = 0; e < g.edgeCount(); ++e) {
            if (in(g.edgeCells(e)[0]) != in(g.edgeCells(e)[1])) {
                lines.push_back(e);
                rules.statusUpdate(CellStatus::integer(2), g.boardPosition(e));
            }
        }
        if (isSolved(rules.compleateCheck())) {
            loops.push_back(std::move(lines));
        }
    }
    std::sort(loops.begin(), loops.end());
    return loops;
}

// The numbers a loop gives every cell.
std::vector<int> numbersOf(const TressilGrid& g, const std::vector<int>& loop) {
    std::vector<int> numbers(g.cellCount(), 0);
    for (int e : loop) {
        for (int c : g.edgeCells(e)) {
            if (c >= 0) {
                ++numbers[c];
            }
        }
    }
    return numbers;
}

TEST(TressilSearchTest, AgreesWithEveryLoopOfSmallBoards) {
    std::mt19937 random(2026);
    struct Size {
        int width, height, rounds;
    };
    for (const Size size : {Size{2, 2, 40}, Size{3, 3, 150}, Size{4, 3, 150}, Size{5, 1, 20}}) {
        const auto loops = allLoops(size.width, size.height);
        ASSERT_FALSE(loops.empty());
        const TressilGrid blank = grid(size.width, size.height, "");
        for (int round = 0; round < size.rounds; ++round) {
            // The numbers of one loop with some of them taken away, and now and then one
            // changed, so that unique, multiple and impossible problems all come up.
            std::vector<int> clues = numbersOf(blank, loops[random() % loops.size()]);
            const int keep = static_cast<int>(random() % 4);
            for (int& c : clues) {
                c = static_cast<int>(random() % 4) <= keep ? c : kNoClue;
            }
            if (random() % 5 == 0) {
                clues[random() % clues.size()] = static_cast<int>(random() % 5);
            }
            const TressilGrid g(size.width, size.height, clues);
            std::vector<const std::vector<int>*> matching;
            for (const auto& loop : loops) {
                const auto numbers = numbersOf(g, loop);
                bool fits = true;
                for (int c = 0; c < g.cellCount(); ++c) {
                    fits = fits && (clues[c] == kNoClue || clues[c] == numbers[c]);
                }
                if (fits) {
                    matching.push_back(&loop);
                }
            }
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                         g.questionText());
            const int expected = static_cast<int>(matching.size());
            // The proof of uniqueness and the plain search agree with every loop.
            for (const auto& count :
                 {tressil_engine::countSolutions(g, 2), tressil_engine::plainSearch(g, 2)}) {
                ASSERT_EQ(count.solutions, std::min(expected, 2));
                EXPECT_GE(count.nodes, 1);
                if (expected > 0) {
                    EXPECT_NE(std::find_if(matching.begin(), matching.end(),
                                           [&](const auto* loop) { return *loop == count.lines; }),
                              matching.end());
                }
            }
            // The grader is sound: with a solution it never meets a contradiction, and
            // what it finishes is the only solution.
            const auto grade = tressil_engine::gradeWithin(g, 4);
            if (expected > 0) {
                EXPECT_FALSE(grade.contradiction);
            }
            if (grade.solved) {
                ASSERT_EQ(expected, 1);
                EXPECT_EQ(grade.lines, *matching.front());
            }
            if (expected == 1) {
                // With the solution at hand the grader always finishes, at level 5 at most.
                const auto full = tressil_engine::gradeFully(g, *matching.front());
                EXPECT_TRUE(full.solved);
                EXPECT_EQ(full.lines, *matching.front());
                EXPECT_EQ(full.level, tressil_engine::gradeLevel(g));
                EXPECT_GT(full.effort, 0);
            }
        }
    }
}

TEST(TressilSearchTest, CountStopsAtTheLimit) {
    const TressilGrid open = grid(3, 3, "");
    for (auto count : {&tressil_engine::countSolutions, &tressil_engine::plainSearch}) {
        EXPECT_EQ(count(open, 1).solutions, 1);
        EXPECT_EQ(count(open, 5).solutions, 5);
        EXPECT_EQ(count(open, 0).solutions, 0);
    }
}

// Hints take the grader's deductions one at a time: from an empty board, applying the next
// step over and over reaches the solution, every step decides something true, and no step
// is above the problem's level.
TEST(TressilGraderTest, NextStepsReplayTheGradeOneDeductionAtATime) {
    for (int level = 1; level <= 4; ++level) {
        const auto g = tressil_engine::generateGrid(6, 6, level, 5);
        ASSERT_TRUE(g.has_value()) << level;
        const auto solution = tressil_engine::countSolutions(*g, 2).lines;
        const tressil_engine::TressilGrader grader(*g);
        std::vector<int> edges(g->edgeCount(), -1);
        int highest = 0;
        std::set<tressil_engine::TressilRule> rules;
        for (int round = 0; round <= g->edgeCount(); ++round) {
            const auto step = grader.nextStep(*g, edges);
            if (!step) {
                break;
            }
            ASSERT_FALSE(step->moves.empty());
            EXPECT_GE(step->level, 1);
            highest = std::max(highest, step->level);
            rules.insert(step->rule);
            for (const auto& [edge, line] : step->moves) {
                ASSERT_EQ(edges[edge], -1);
                EXPECT_EQ(line, std::binary_search(solution.begin(), solution.end(), edge))
                    << "edge " << edge << " by rule " << static_cast<int>(step->rule);
                edges[edge] = line ? 1 : 0;
            }
        }
        EXPECT_EQ(std::count(edges.begin(), edges.end(), -1), 0) << level;
        EXPECT_EQ(highest, level);
        EXPECT_TRUE(rules.count(tressil_engine::TressilRule::kNumber)) << level;
    }
    // A board that already breaks a rule has no next step.
    const TressilGrid four = grid(2, 1, "4");
    std::vector<int> crossed(four.edgeCount(), 0);
    EXPECT_FALSE(tressil_engine::TressilGrader(four).nextStep(four, crossed).has_value());
}

TEST(TressilGraderTest, LevelsGrowWithTheReasoningAllowed) {
    // A generated level-4 problem: no finish within level 3, a finish within level 4 that
    // is the search's solution.
    const auto g = tressil_engine::generateGrid(7, 7, 4, 11);
    ASSERT_TRUE(g.has_value());
    for (int level = 1; level <= 3; ++level) {
        const auto grade = tressil_engine::gradeWithin(*g, level);
        EXPECT_FALSE(grade.solved) << level;
        EXPECT_FALSE(grade.contradiction) << level;
    }
    const auto grade = tressil_engine::gradeWithin(*g, 4);
    EXPECT_TRUE(grade.solved);
    EXPECT_EQ(grade.level, 4);
    EXPECT_EQ(grade.lines, tressil_engine::countSolutions(*g, 2).lines);
}

TEST(TressilRegionTest, RegionsAreConnectedWithoutHolesOrPinches) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const int width = 3 + static_cast<int>(seed % 6);
        const int height = 2 + static_cast<int>(seed % 5);
        const auto region = tressil_engine::randomRegion(width, height, seed);
        // Its outline, drawn through the rules, is one loop.
        TressilBoardData rules;
        rules.loadProblem(problem(width, height, std::nullopt));
        auto inside = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < width && y < height && region[x + y * width];
        };
        int lines = 0;
        for (int y = 0; y <= height; ++y) {
            for (int x = 0; x <= width; ++x) {
                if (x < width && inside(x, y - 1) != inside(x, y)) {
                    rules.updateStatus(2, 0, rules.getPosX(x, y, 1));
                    ++lines;
                }
                if (y < height && inside(x - 1, y) != inside(x, y)) {
                    rules.updateStatus(2, 0, rules.getPosX(x, y, 0));
                    ++lines;
                }
            }
        }
        EXPECT_GT(lines, 0) << seed;
        EXPECT_TRUE(isSolved(rules.compleateCheck())) << seed;
    }
}

struct GenerateCase {
    int width, height, level;
};

void PrintTo(const GenerateCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " level " << c.level;
}

class TressilGenerateTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(TressilGenerateTest, MakesAUniqueProblemOfTheLevel) {
    const auto& c = GetParam();
    const auto question = tressilSolver().generate({c.width, c.height, c.level, 7});
    ASSERT_TRUE(question.has_value());
    ASSERT_EQ(question->size(), static_cast<std::size_t>(c.width * c.height));
    EXPECT_EQ(question->find_first_not_of("012349"), std::string::npos) << *question;
    const auto p = problem(c.width, c.height, *question);
    const SolveResult result = tressilSolver().solve(*p);
    EXPECT_EQ(result.solutions, 1) << *question;
    EXPECT_EQ(result.level, c.level) << *question;
    EXPECT_GT(result.effort, 0) << *question;
    EXPECT_TRUE(solvesThroughTheRules(p, result.moves)) << *question;
    // The numbers look the same after a half turn of the board.
    for (std::size_t i = 0; i < question->size(); ++i) {
        EXPECT_EQ((*question)[i] == '9', (*question)[question->size() - 1 - i] == '9')
            << *question << " at " << i;
    }
}

// Every level on 6 x 6, the common sizes at the levels they are usually asked for, and
// boards that are not square or only one cell wide.
INSTANTIATE_TEST_SUITE_P(Cases, TressilGenerateTest,
                         ::testing::Values(GenerateCase{6, 6, 1}, GenerateCase{6, 6, 2},
                                           GenerateCase{6, 6, 3}, GenerateCase{6, 6, 4},
                                           GenerateCase{6, 6, 5}, GenerateCase{10, 10, 1},
                                           GenerateCase{10, 10, 3}, GenerateCase{8, 8, 4},
                                           GenerateCase{10, 10, 5}, GenerateCase{15, 15, 3},
                                           GenerateCase{8, 5, 2}, GenerateCase{1, 1, 1},
                                           GenerateCase{1, 5, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_level" +
                                    std::to_string(info.param.level);
                         });

TEST(TressilGenerateTest, SameRequestGivesTheSameProblem) {
    const GenerateRequest request{7, 6, 3, 99};
    const auto question = tressilSolver().generate(request);
    ASSERT_TRUE(question.has_value());
    EXPECT_EQ(tressilSolver().generate(request), question);
}

TEST(TressilGenerateTest, SeedsGiveDifferentProblems) {
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 5; ++seed) {
        const auto question = tressilSolver().generate({6, 6, 2, seed});
        ASSERT_TRUE(question.has_value());
        seen.insert(*question);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(TressilGenerateTest, RefusesRequestsItCannotMeet) {
    for (const GenerateRequest& r :
         {GenerateRequest{0, 6, 1, 1}, GenerateRequest{6, -1, 1, 1}, GenerateRequest{6, 6, 0, 1},
          GenerateRequest{6, 6, 6, 1}, GenerateRequest{31, 6, 1, 1},
          // A single cell has one loop, found at level 1 or not at all.
          GenerateRequest{1, 1, 2, 1}}) {
        EXPECT_EQ(tressilSolver().generate(r), std::nullopt)
            << r.width << "x" << r.height << " level " << r.level;
    }
}

}  // namespace
}  // namespace lumisk::solver
