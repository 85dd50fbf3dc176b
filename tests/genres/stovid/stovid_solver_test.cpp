// The room-shading solver: solution counts against brute force over the rules' own check,
// the soundness of every deduction level, solved problems played back through the rules,
// and the generator's promises (same request, same problem; one solution; the requested
// level on every board size it serves).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "genres/stovid/stovid_board_data.h"
#include "genres/stovid/stovid_genre.h"
#include "genres/stovid/stovid_solver.h"

namespace lumisk::solver {
namespace {

namespace engine = stovid_engine;

std::shared_ptr<Problem> problemOf(int width, int height, std::optional<std::string> question) {
    return std::make_shared<Problem>(13, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// Every shading of the board that the rules' check accepts, by trying them all.
std::vector<engine::Grid> bruteForceSolutions(const Problem& problem) {
    StovidBoardData rules;
    rules.loadProblem(std::make_shared<Problem>(problem));
    const int n = rules.width() * rules.height();
    std::vector<engine::Grid> solutions;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        engine::Grid grid(n);
        for (int c = 0; c < n; ++c) {
            const bool shaded = (mask >> c) & 1;
            rules.statusUpdate(CellStatus::integer(shaded ? 1 : 0), c);
            grid[c] = shaded ? engine::kShaded : engine::kOpen;
        }
        if (isSolved(rules.compleateCheck())) {
            solutions.push_back(grid);
        }
    }
    return solutions;
}

// Plays moves through the genre's descriptor on a fresh board; true when every move is
// accepted and the check then passes.
bool playsToSolved(const std::shared_ptr<Problem>& problem, const std::vector<MoveRequest>& moves) {
    auto rules = kStovidRules.makeRules();
    rules->loadProblem(problem);
    for (const MoveRequest& move : moves) {
        if (!kStovidRules.applyMove(*rules, move)) {
            return false;
        }
    }
    return isSolved(rules->compleateCheck());
}

// A random small question: rooms of random places and sizes (some overlapping, some cells
// left uncovered, some running off the board and dropped), about half of them numbered.
std::string randomQuestion(int width, int height, std::mt19937_64& rng) {
    std::string question;
    const int rooms = 2 + static_cast<int>(rng() % 6);
    for (int i = 0; i < rooms; ++i) {
        const int x = static_cast<int>(rng() % width);
        const int y = static_cast<int>(rng() % height);
        const int w = 1 + static_cast<int>(rng() % 3);
        const int h = 1 + static_cast<int>(rng() % 3);
        question += (i > 0 ? "," : "") + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                    std::to_string(w) + ' ' + std::to_string(h);
        if (rng() % 2 == 0) {
            question += ' ' + std::to_string(rng() % 3);
        }
    }
    return question;
}

TEST(StovidSolverTest, CountsAndDeductionsAgreeWithBruteForce) {
    std::mt19937_64 rng(7);
    int unique = 0;
    int none = 0;
    int many = 0;
    for (int round = 0; round < 60; ++round) {
        const int width = 3 + static_cast<int>(rng() % 2);
        const int height = 3 + static_cast<int>(rng() % 2) - (width == 4 ? 1 : 0);
        const auto problem = problemOf(width, height, randomQuestion(width, height, rng));
        SCOPED_TRACE(*problem->question() + " on " + std::to_string(width) + " x " +
                     std::to_string(height));
        const auto all = bruteForceSolutions(*problem);
        const auto puzzle = engine::readPuzzle(*problem);
        ASSERT_TRUE(puzzle);
        // The proof of uniqueness and the plain search agree with the brute force.
        for (const auto& count :
             {engine::countSolutions(*puzzle, 2), engine::plainSearch(*puzzle, 2)}) {
            EXPECT_TRUE(count.complete);
            EXPECT_GE(count.nodes, 1);
            EXPECT_EQ(count.solutions, std::min<int>(2, static_cast<int>(all.size())));
            for (const auto& grid : count.grids) {
                EXPECT_NE(std::find(all.begin(), all.end(), grid), all.end());
            }
        }
        (all.empty() ? none : all.size() == 1 ? unique : many) += 1;
        if (all.empty()) {
            continue;
        }
        // Deduction at every level is sound: it never contradicts a problem that has a
        // solution, and every cell it decides is decided so in every solution.
        for (int level = 1; level <= 4; ++level) {
            const auto d = engine::deduce(*puzzle, level);
            EXPECT_FALSE(d.contradiction) << "level " << level;
            for (const auto& solution : all) {
                for (int c = 0; c < puzzle->size(); ++c) {
                    if (d.grid[c] != engine::kUnknown) {
                        EXPECT_EQ(d.grid[c], solution[c]) << "level " << level << " cell " << c;
                    }
                }
            }
            if (d.solved) {
                EXPECT_EQ(all.size(), 1u) << "level " << level;
            }
        }
        if (all.size() == 1) {
            // With the solution at hand the grader always finishes, at level 5 at most.
            const auto full = engine::deduce(*puzzle, 5, &all.front());
            EXPECT_TRUE(full.solved);
            EXPECT_EQ(full.grid, all.front());
            const auto graded = engine::deduce(*puzzle, 4);
            EXPECT_EQ(full.level, graded.solved ? graded.level : 5);
        }
    }
    // The random questions cover all three outcomes.
    EXPECT_GT(unique, 0);
    EXPECT_GT(none, 0);
    EXPECT_GT(many, 0);
}

struct SolveCase {
    const char* name;
    int width, height;
    const char* question;  // nullptr: the problem has no question text
    int solutions;
};

void PrintTo(const SolveCase& c, std::ostream* os) {
    *os << c.name;
}

class StovidSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(StovidSolveTest, CountsAndPlaysBackOneSolution) {
    const auto& c = GetParam();
    const auto problem = problemOf(
        c.width, c.height, c.question ? std::optional<std::string>(c.question) : std::nullopt);
    const SolveResult result = kStovidSolver.solve(*problem);
    EXPECT_EQ(result.solutions, c.solutions);
    if (c.solutions > 0) {
        EXPECT_TRUE(playsToSolved(problem, result.moves));
    } else {
        EXPECT_TRUE(result.moves.empty());
    }
    if (c.solutions == 1) {
        EXPECT_GE(result.level, 1);
        EXPECT_LE(result.level, 5);
    } else {
        EXPECT_EQ(result.level, 0);
    }
    EXPECT_GE(kStovidSolver.plainSearchNodes(*problem).value_or(0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StovidSolveTest,
    ::testing::Values(
        SolveCase{"single_shaded_cell", 1, 1, "0 0 1 1 1", 1},
        SolveCase{"single_cell_left_open", 1, 1, "0 0 1 1 0", 1},
        SolveCase{"either_end_of_a_row", 3, 1, "0 0 3 1 1", 2},
        SolveCase{"two_in_a_domino_must_touch", 2, 1, "0 0 2 1 2", 0},
        SolveCase{"middle_shading_splits_the_row", 3, 1, "0 0 1 1,1 0 1 1 1,2 0 1 1", 0},
        SolveCase{"number_larger_than_the_room", 2, 2, "0 0 2 2 5", 0},
        SolveCase{"three_rooms_in_a_row_need_a_shaded_cell", 3, 2,
                  "0 0 1 1 0,1 0 1 1,2 0 1 1 0,0 1 3 1 0", 1},
        SolveCase{"no_question_on_an_open_board", 3, 3, nullptr, 2},
        SolveCase{"board_without_cells", 0, 0, "", 1},
        SolveCase{"overlapping_rooms_count_their_rectangles", 3, 1, "0 0 3 1 1,0 0 1 1 1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StovidSolveTest, RefusesABoardTheRulesCannotLoad) {
    const SolveResult result = kStovidSolver.solve(*problemOf(101, 3, "0 0 1 1 1"));
    EXPECT_EQ(result.solutions, 0);
}

struct LevelCase {
    const char* name;
    int width, height;
    const char* question;
    int level;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class StovidLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(StovidLevelTest, GradesByTheTechniqueNeeded) {
    const auto& c = GetParam();
    const auto problem = problemOf(c.width, c.height, c.question);
    const SolveResult result = kStovidSolver.solve(*problem);
    ASSERT_EQ(result.solutions, 1);
    EXPECT_EQ(result.level, c.level);
    const auto puzzle = engine::readPuzzle(*problem);
    if (c.level > 1) {
        EXPECT_FALSE(engine::deduce(*puzzle, c.level - 1).solved);
    }
    EXPECT_TRUE(engine::deduce(*puzzle, c.level).solved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StovidLevelTest,
    ::testing::Values(
        // A room of 0 leaves every cell unshaded.
        LevelCase{"room_of_zero", 3, 3, "0 0 3 3 0", 1},
        // Two shaded cells in a row of three can only be its ends; then the middle column
        // runs through three rooms and needs its top cell shaded.
        LevelCase{"placements_in_a_row", 3, 3, "0 2 3 1 2,0 1 3 1 0", 2},
        // The left column holds its two at its ends, so the middle cell can leave only to
        // the right: (1, 1) must stay unshaded, and the middle row then needs (2, 1).
        LevelCase{"cut_cell_stays_unshaded", 3, 3, "0 0 1 3 2,1 0 1 3", 3},
        // Two shaded cells in a 2 x 2 room sit on a diagonal; the other diagonal would
        // wall in the corner (a room pattern), and the cell between the room and the far
        // corner must then stay unshaded to keep the rest connected.
        LevelCase{"diagonal_in_the_corner", 3, 3, "0 0 2 2 2", 3},
        // Levels 1-3 stall on this board; one assumption settles it.
        LevelCase{"one_trial", 5, 5,
                  "0 0 3 2,3 0 2 1 0,3 1 1 2 0,4 1 1 4 1,0 2 3 1 1,0 3 2 2 1,2 3 2 1,2 4 2 1", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The generator ----

std::optional<std::string> generate(int width, int height, int level, std::uint64_t seed) {
    return kStovidSolver.generate(GenerateRequest{width, height, level, seed});
}

struct GenerateCase {
    int width, height, level;
};

class StovidGenerateTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(StovidGenerateTest, MakesUniqueProblemsAtTheRequestedLevel) {
    const auto& c = GetParam();
    for (std::uint64_t seed : {1u, 2u}) {
        const auto question = generate(c.width, c.height, c.level, seed);
        ASSERT_TRUE(question) << "seed " << seed;
        const auto problem = problemOf(c.width, c.height, *question);
        StovidBoardData rules;
        rules.loadProblem(problem);
        // Rooms cover every cell exactly once, and every room fits.
        int area = 0;
        for (const Heya& room : rules.heyaArray()) {
            area += room.width() * room.height();
        }
        EXPECT_EQ(area, c.width * c.height) << *question;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                EXPECT_NE(rules.heyaX(x, y), nullptr) << *question;
            }
        }
        const SolveResult result = kStovidSolver.solve(*problem);
        EXPECT_EQ(result.solutions, 1) << *question;
        EXPECT_EQ(result.level, c.level) << *question;
        EXPECT_GT(result.effort, 0) << *question;
        EXPECT_TRUE(playsToSolved(problem, result.moves)) << *question;
        // Rooms mostly of two cells or more.
        int singles = 0;
        for (const Heya& room : rules.heyaArray()) {
            singles += room.width() * room.height() == 1 ? 1 : 0;
        }
        EXPECT_LE(singles * 8, static_cast<int>(rules.heyaArray().size())) << *question;
    }
}

// Hints take the grader's deductions one at a time: from an empty board, applying the next
// step over and over reaches the solution, every step decides something true, and no step
// is above the problem's level.
TEST(StovidGraderTest, NextStepsReplayTheGradeOneDeductionAtATime) {
    for (int level = 1; level <= 4; ++level) {
        const auto question = generate(6, 6, level, 3);
        ASSERT_TRUE(question) << level;
        const auto puzzle = engine::readPuzzle(*problemOf(6, 6, *question));
        ASSERT_TRUE(puzzle);
        const auto solution = engine::countSolutions(*puzzle, 2).grids.front();
        engine::Grid grid(puzzle->size(), engine::kUnknown);
        int highest = 0;
        for (int round = 0; round <= puzzle->size(); ++round) {
            const auto step = engine::nextStep(*puzzle, grid);
            if (!step) {
                break;
            }
            ASSERT_FALSE(step->moves.empty());
            highest = std::max(highest, step->level);
            for (const auto& [cell, shaded] : step->moves) {
                ASSERT_EQ(grid[cell], engine::kUnknown);
                EXPECT_EQ(shaded, solution[cell] == engine::kShaded)
                    << *question << " cell " << cell << " rule " << static_cast<int>(step->rule);
                grid[cell] = shaded ? engine::kShaded : engine::kOpen;
            }
        }
        EXPECT_EQ(grid, solution) << *question;
        EXPECT_EQ(highest, level) << *question;
    }
    // A board that already breaks a rule has no next step.
    const auto two = engine::readPuzzle(*problemOf(2, 1, "0 0 2 1 1"));
    ASSERT_TRUE(two);
    EXPECT_FALSE(engine::nextStep(*two, {engine::kShaded, engine::kShaded}).has_value());
}

INSTANTIATE_TEST_SUITE_P(Sizes, StovidGenerateTest,
                         ::testing::Values(GenerateCase{6, 6, 1}, GenerateCase{6, 6, 2},
                                           GenerateCase{6, 6, 3}, GenerateCase{6, 6, 4},
                                           GenerateCase{6, 6, 5}, GenerateCase{8, 6, 3},
                                           GenerateCase{7, 9, 4}, GenerateCase{10, 10, 1},
                                           GenerateCase{8, 8, 5}, GenerateCase{10, 10, 3},
                                           GenerateCase{10, 10, 5}, GenerateCase{15, 15, 3}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "_level" + std::to_string(c.level);
                         });

// The rooms and room entries of a question, read as the rules read them.
struct Layout {
    int width = 0;
    int height = 0;
    std::vector<engine::Room> rooms;
    std::vector<std::int64_t> entries;
};

Layout layoutOf(int width, int height, const std::string& question) {
    StovidBoardData board;
    board.loadProblem(problemOf(width, height, question));
    Layout layout{board.width(), board.height(), {}, board.board()};
    for (const Heya& h : board.heyaArray()) {
        layout.rooms.push_back({h.x(), h.y(), h.width(), h.height(), h.number()});
    }
    return layout;
}

void expectSameConstraints(const engine::Puzzle& a, const engine::Puzzle& b) {
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(a.counts, b.counts);
    EXPECT_EQ(a.countNumbers, b.countNumbers);
    EXPECT_EQ(a.segments, b.segments);
    EXPECT_EQ(a.cellCounts, b.cellCounts);
    EXPECT_EQ(a.cellSegments, b.cellSegments);
    EXPECT_EQ(a.segmentReaders, b.segmentReaders);
    ASSERT_EQ(a.grid.size(), b.grid.size());
    for (int c = 0; c < a.size(); ++c) {
        const auto na = a.grid.of(c);
        const auto nb = b.grid.of(c);
        EXPECT_TRUE(std::equal(na.begin(), na.end(), nb.begin(), nb.end())) << "cell " << c;
    }
}

// A puzzle rebuilt in place over another one (larger, smaller, with more or fewer runs and
// numbers) holds exactly the constraints of one built afresh.
TEST(StovidSolverTest, RemadePuzzleEqualsAFreshOne) {
    std::mt19937_64 rng(11);
    engine::Puzzle reused;
    for (int round = 0; round < 60; ++round) {
        const int width = 2 + static_cast<int>(rng() % 7);
        const int height = 2 + static_cast<int>(rng() % 7);
        const Layout layout = layoutOf(width, height, randomQuestion(width, height, rng));
        engine::remakePuzzle(reused, layout.width, layout.height, layout.rooms, layout.entries);
        const engine::Puzzle fresh =
            engine::makePuzzle(layout.width, layout.height, layout.rooms, layout.entries);
        SCOPED_TRACE("round " + std::to_string(round));
        expectSameConstraints(reused, fresh);
    }
}

TEST(StovidGenerateTest, SameRequestSameProblem) {
    const auto first = generate(8, 8, 3, 42);
    ASSERT_TRUE(first);
    EXPECT_EQ(generate(8, 8, 3, 42), first);
    EXPECT_NE(generate(8, 8, 3, 43), first);
    EXPECT_NE(generate(8, 8, 2, 42), first);
}

TEST(StovidGenerateTest, RefusesRequestsOutsideItsRange) {
    EXPECT_FALSE(generate(0, 6, 3, 1));
    EXPECT_FALSE(generate(6, -1, 3, 1));
    EXPECT_FALSE(generate(101, 6, 3, 1));
    EXPECT_FALSE(generate(6, 6, 0, 1));
    EXPECT_FALSE(generate(6, 6, 6, 1));
}

}  // namespace
}  // namespace lumisk::solver
