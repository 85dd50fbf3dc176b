// The rectangle-division solver and generator: solution counts (checked against a brute
// force over every division of small boards, with the plain search's too), the moves of a
// solution played through the game's rules, the levels, deductions one at a time as hints
// take them, and generated problems of every level with half-turn symmetric numbers.
#include <gtest/gtest.h>

#include <random>

#include "genres/quibra/quibra_board_data.h"
#include "genres/quibra/quibra_genre.h"
#include "genres/quibra/quibra_solver_engine.h"

namespace lumisk::solver {
namespace {

using quibra_engine::QuibraGrid;
using quibra_engine::Rect;

// A problem of genre 17 in which only the size and question vary. The question may be absent
// altogether, which is not the same as an empty string.
Problem problem(int width, int height, std::optional<std::string> question) {
    return Problem(17, "c", 0, width, height, 1, "n", std::nullopt, std::nullopt, std::nullopt,
                   std::move(question));
}

// A missing registration fails the test without ending it: EXPECT is used because ASSERT cannot
// stand in a function that returns a value, and the fallback keeps the reference valid.
const GenreSolver& quibra() {
    const GenreSolver* s = findGenreSolver(17);
    EXPECT_NE(s, nullptr);
    return s != nullptr ? *s : kQuibraSolver;
}

// Plays the moves on a fresh board of the problem through the genre's descriptor; the
// check's verdict, or a failure when a move is refused.
::testing::AssertionResult playsToSolved(const Problem& p, const std::vector<MoveRequest>& moves) {
    // The rules get their own copy of the problem, so playing the moves leaves the caller's
    // untouched.
    auto rules = kQuibraRules.makeRules();
    rules->loadProblem(std::make_shared<Problem>(p));
    for (const MoveRequest& m : moves) {
        // A refused move ends the play at once, because a later verdict would be about a board the
        // solver never meant.
        if (!kQuibraRules.applyMove(*rules, m)) {
            return ::testing::AssertionFailure() << "move at " << m.x << "," << m.y << " refused";
        }
    }
    // The game's own check gives the verdict, so a mistake in the solver's idea of the rules
    // cannot confirm itself. On failure the first error's position goes into the message.
    const auto result = rules->compleateCheck();
    if (!isSolved(result)) {
        return ::testing::AssertionFailure() << "check fails at " << result->front().position();
    }
    return ::testing::AssertionSuccess();
}

// --- Solving ---

struct SolveCase {
    const char* name;
    int width, height;
    const char* question;
    // Counted up to 2, so 2 means two or more: the open 4 x 4 board expects 2 as well.
    int solutions;
    int level;  // for one solution
};

class QuibraSolveTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(QuibraSolveTest, CountsSolutionsAndPlaysOne) {
    const auto& c = GetParam();
    const Problem p = problem(c.width, c.height, c.question);
    const SolveResult r = quibra().solve(p);
    EXPECT_EQ(r.solutions, c.solutions);
    // A level belongs to a unique solution only. With none or several it must be 0, whatever the
    // case's level field says.
    EXPECT_EQ(r.level, c.solutions == 1 ? c.level : 0);
    if (c.solutions > 0) {
        // With several solutions the moves must still play through one of them. With none there
        // must be no moves at all.
        EXPECT_TRUE(playsToSolved(p, r.moves));
    } else {
        EXPECT_TRUE(r.moves.empty());
    }
}

// Some expectations follow from the reading of the question. In "4" on a 2 x 2 board the three
// absent cells count as empty, and the 4 covers everything. "1 0 0 3" has the right sum, but three
// cells in a row do not fit. "2 0 0 2" is split by two upright or two flat dominoes. The board of
// size 0 is solved by placing nothing. The names at the end become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuibraSolveTest,
    ::testing::Values(
        // 2 . .
        // . . 4
        SolveCase{"SmallUnique", 3, 2, "2 0 0 0 0 4", 1, 1},
        SolveCase{"TwoWaysForTwoDominoes", 2, 2, "2 0 0 2", 2, 0},
        SolveCase{"OpenBoardManyWays", 4, 4, "0 0 0 0 0 8 0 0 0 0 8 0 0 0 0 0", 2, 0},
        SolveCase{"SumTooSmall", 2, 2, "2 0 0 0", 0, 0},
        SolveCase{"NoRectangleOfThreeFits", 2, 2, "1 0 0 3", 0, 0},
        SolveCase{"TwoNumbersNeedTheSameCells", 2, 1, "2 2", 0, 0},
        SolveCase{"NoNumbers", 3, 3, "", 0, 0},
        SolveCase{"NegativeIsNoNumber", 2, 2, "-4 0 0 0", 0, 0},
        SolveCase{"HugeNumber", 2, 2, "99999999999 0 0 0", 0, 0},
        SolveCase{"ShortQuestion", 2, 2, "4", 1, 1}, SolveCase{"EmptyBoard", 0, 0, "", 1, 1},
        SolveCase{"NeedsSeveralNumbers", 4, 4, "0 0 4 0 2 4 0 0 0 0 0 0 2 0 2 2", 1, 2},
        SolveCase{"NeedsRegionCounting", 4, 4, "0 0 3 0 0 4 0 2 3 0 0 0 0 0 4 0", 1, 3},
        SolveCase{"NeedsCaseAnalysis", 4, 4, "2 0 2 0 0 1 2 0 3 0 0 0 0 2 0 4", 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// One side too long and one negative. Both must come back as no solution instead of failing in
// some other way.
TEST(QuibraSolveTest, SizesTheGameDoesNotLoadHaveNoSolution) {
    EXPECT_EQ(quibra().solve(problem(101, 1, std::nullopt)).solutions, 0);
    EXPECT_EQ(quibra().solve(problem(-2, 3, "1 1 1")).solutions, 0);
}

// Every division of a small board into rectangles, counted where each rectangle holds
// exactly one number equal to its size (capped at `limit`).
int bruteForceCount(int width, int height, const std::vector<int>& numbers, int limit) {
    // One flag per cell, set while a rectangle of the current partial division covers it.
    std::vector<char> taken(numbers.size(), 0);
    int count = 0;
    // A rectangle fits when its cells are all free, exactly one holds a positive number and that
    // number is its size. Zero and negative values do not count as numbers.
    auto fits = [&](const Rect& r) {
        int clues = 0;
        int value = 0;
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                if (taken[x + y * width]) {
                    return false;
                }
                if (numbers[x + y * width] > 0) {
                    ++clues;
                    value = numbers[x + y * width];
                }
            }
        }
        return clues == 1 && value == r.area();
    };
    // Sets the flags with 1 before going deeper and clears them with 0 afterwards.
    auto mark = [&](const Rect& r, char v) {
        for (int y = r.y0; y <= r.y1; ++y) {
            for (int x = r.x0; x <= r.x1; ++x) {
                taken[x + y * width] = v;
            }
        }
    };
    // Fills the board in reading order. All cells before the first free one are taken, so that
    // cell must be the upper left corner of its rectangle, and trying every lower right corner
    // reaches each division exactly once. The lambda is handed to itself because it cannot call
    // itself by name.
    auto recurse = [&](auto&& self, int from) -> void {
        while (from < width * height && taken[from]) {
            ++from;
        }
        if (from == width * height) {
            ++count;
            return;
        }
        const int x0 = from % width;
        const int y0 = from / width;
        // Both loops stop once the limit is reached, at every depth, so the count does not run
        // past it. For "2 0 0 2" on 2 x 2, the upright domino at cell 0 leads to the first
        // division and the flat one to the second.
        for (int x1 = x0; x1 < width && count < limit; ++x1) {
            for (int y1 = y0; y1 < height && count < limit; ++y1) {
                const Rect r{x0, y0, x1, y1};
                if (fits(r)) {
                    mark(r, 1);
                    self(self, from + 1);
                    // The cells must be freed again, or the next candidate from the same corner
                    // would find them taken.
                    mark(r, 0);
                }
            }
        }
    };
    recurse(recurse, 0);
    return count;
}

TEST(QuibraSearchTest, AgreesWithBruteForceOnSmallBoards) {
    // The fixed seed gives the same 400 boards in every run, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    int seen[3] = {0, 0, 0};
    for (int round = 0; round < 400; ++round) {
        // Sides from 2 to 4 keep the brute force quick.
        const int width = 2 + static_cast<int>(rng() % 3);
        const int height = 2 + static_cast<int>(rng() % 3);
        std::vector<int> numbers(static_cast<std::size_t>(width) * height, 0);
        // Numbers whose sum is the board size, dropped on random cells: a mix of problems
        // with none, one and several solutions.
        int left = width * height;
        while (left > 0) {
            // At least 1, so the loop ends, and at most what is left, so the drawn numbers add up
            // to the board size. A number dropped on an occupied cell replaces the earlier one.
            // The sum then falls short and the board has no solution, which is where many of the
            // unsolvable ones come from.
            const int v = std::min(left, 1 + static_cast<int>(rng() % 6));
            numbers[rng() % numbers.size()] = v;
            left -= v;
        }
        // The limit of 2 matches the one given to countSolutions and keeps the result within the
        // indices of seen.
        const int expected = bruteForceCount(width, height, numbers, 2);
        const QuibraGrid grid(width, height, numbers);
        const auto found = quibra_engine::countSolutions(grid, 2);
        ASSERT_EQ(found.solutions, expected)
            << width << "x" << height << ": " << grid.questionText();
        const auto plain = quibra_engine::plainSearch(grid);
        // The plain search is an independent second witness, held to the same capped count. It
        // must report at least one node even where nothing can be solved.
        EXPECT_EQ(plain.solutions, expected) << grid.questionText();
        EXPECT_GE(plain.nodes, 1);
        ++seen[expected];
        if (expected == 1) {
            // Only a board with one solution is graded, and any such board must get a level from 1
            // to 5, however odd its random numbers.
            const int level = quibra_engine::gradeLevel(grid);
            EXPECT_GE(level, 1) << grid.questionText();
            EXPECT_LE(level, 5) << grid.questionText();
        }
    }
    // The mix really holds every kind of problem.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

// wouldStick() keeps what it learnt about a clue while the state stays unchanged; on
// states reached by random kills, placements and undos, asked about placements in every
// order, it answers what placing and looking says.
TEST(QuibraSearchTest, LookAheadAgreesWithPlacingAndLooking) {
    std::mt19937_64 rng(20270102);
    int sticks = 0;
    int holds = 0;
    for (int round = 0; round < 24; ++round) {
        // Generated problems: their states start with placements for every clue and cell.
        const int width = 5 + round % 4;
        const int height = 5 + round / 4 % 3;
        const auto numbers = quibra_engine::generateNumbers(width, height, 1 + round % 3,
                                                            static_cast<std::uint64_t>(round));
        ASSERT_TRUE(numbers.has_value()) << width << "x" << height;
        const QuibraGrid grid(width, height, *numbers);
        quibra_engine::SearchState state(grid);
        std::vector<std::size_t> marks;
        for (int move = 0; move < 80; ++move) {
            const int p =
                static_cast<int>(rng() % static_cast<std::uint64_t>(grid.placementCount()));
            const int action = static_cast<int>(rng() % 10);
            if (action < 6) {
                // Ask about a few placements in a row (mostly of one clue) in this state,
                // then place each to see.
                if (state.stuck()) {
                    continue;
                }
                std::vector<std::pair<int, bool>> answers;
                for (int ask = 0; ask < 4; ++ask) {
                    const int q = (p + ask) % grid.placementCount();
                    if (state.alive(q)) {
                        answers.emplace_back(q, state.wouldStick(q));
                    }
                }
                for (const auto& [q, answer] : answers) {
                    const std::size_t m = state.mark();
                    state.place(q);
                    const bool expected = state.stuck();
                    state.undoTo(m);
                    ASSERT_EQ(answer, expected) << grid.questionText() << " #" << q;
                    ++(expected ? sticks : holds);
                }
            } else if (action < 8 && state.alive(p)) {
                marks.push_back(state.mark());
                if (action == 6) {
                    state.kill(p);
                } else {
                    state.place(p);
                }
            } else if (!marks.empty()) {
                state.undoTo(marks.back());
                marks.pop_back();
            }
        }
    }
    // Both answers really come up.
    EXPECT_GT(sticks, 0);
    EXPECT_GT(holds, 0);
}

// A problem whose rectangles would take more memory than a grid may hold gets none: a
// 1000 x 1000 board with a 10000 in every 100 x 100 square, each of which fits in 10000
// squares of 10000 cells.
TEST(QuibraSearchTest, TooManyRectanglesGiveAGridWithoutAny) {
    const int side = 1000;
    std::vector<int> numbers(static_cast<std::size_t>(side) * side, 0);
    for (int y = 50; y < side; y += 100) {
        for (int x = 50; x < side; x += 100) {
            numbers[static_cast<std::size_t>(x + y * side)] = 10000;
        }
    }
    const QuibraGrid grid(side, side, numbers);
    ASSERT_TRUE(grid.sumMatches());
    EXPECT_TRUE(grid.tooLarge());
    EXPECT_EQ(grid.placementCount(), 0);
    for (int clue = 0; clue < grid.clueCount(); ++clue) {
        EXPECT_TRUE(grid.placementsOf(clue).empty()) << clue;
    }
    for (const int cell : {0, 50 + 50 * side, side * side - 1}) {
        EXPECT_TRUE(grid.placementsAt(cell).empty()) << cell;
    }
    EXPECT_EQ(quibra_engine::grade(grid).level, 0);
}

TEST(QuibraSearchTest, TwoSolutionsAreTwoDifferentDivisions) {
    const QuibraGrid grid(2, 2, {2, 0, 0, 2});
    const auto found = quibra_engine::countSolutions(grid, 2);
    // Must stop here on a wrong size, since both elements are read next.
    ASSERT_EQ(found.found.size(), 2u);
    EXPECT_NE(found.found[0], found.found[1]);
}

// --- Generating ---

struct GenerateCase {
    int width, height, level;
};

class QuibraGenerateTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(QuibraGenerateTest, OneSolutionAtTheRequestedLevel) {
    const auto& c = GetParam();
    // Two seeds for each size and level, so that one lucky board does not pass for a working
    // generator.
    for (std::uint64_t seed : {1u, 2u}) {
        const GenerateRequest request{c.width, c.height, c.level, seed};
        const auto question = quibra().generate(request);
        ASSERT_TRUE(question.has_value()) << "seed " << seed;
        // Exactly one non-negative number per cell, separated by single spaces.
        const auto pieces = splitText(*question, ' ');
        // A doubled or trailing space would give extra pieces, so the count checks the separators
        // along with the cells.
        ASSERT_EQ(pieces.size(), static_cast<std::size_t>(c.width * c.height)) << *question;
        for (std::string_view piece : pieces) {
            const auto v = parseStrictInteger(piece);
            // The sign is looked at separately, so "+3" fails even if the parser takes it.
            ASSERT_TRUE(v.has_value() && *v >= 0 && piece[0] != '+') << *question;
        }
        const Problem p = problem(c.width, c.height, *question);
        // The question is solved again from its text alone. Level and uniqueness are thus measured
        // on what a player would load, not taken from the generator.
        const SolveResult r = quibra().solve(p);
        EXPECT_EQ(r.solutions, 1) << *question;
        EXPECT_EQ(r.level, c.level) << *question;
        EXPECT_TRUE(playsToSolved(p, r.moves)) << *question;
        // The same request, seed included, must give the same text.
        EXPECT_EQ(quibra().generate(request), question) << "not deterministic";
    }
}

// The sizes 7 x 9 and 9 x 7 are there because a mix-up of width and height cannot show on a square
// board. Size and level together make each test name unique, as in 6x6Level1.
INSTANTIATE_TEST_SUITE_P(Levels, QuibraGenerateTest,
                         ::testing::Values(GenerateCase{6, 6, 1}, GenerateCase{6, 6, 2},
                                           GenerateCase{6, 6, 3}, GenerateCase{6, 6, 4},
                                           GenerateCase{10, 10, 1}, GenerateCase{10, 10, 2},
                                           GenerateCase{10, 10, 3}, GenerateCase{10, 10, 4},
                                           GenerateCase{7, 9, 3}, GenerateCase{9, 7, 4}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "Level" + std::to_string(c.level);
                         });

// Level 5 (trials beyond the two-way choices) is made at 10 x 10.
TEST(QuibraGenerateTest, LevelFiveAtTenByTen) {
    // The fields are width, height, level and seed. A single seed is tried here.
    const auto question = quibra().generate({10, 10, 5, 1});
    ASSERT_TRUE(question.has_value());
    const SolveResult r = quibra().solve(problem(10, 10, *question));
    EXPECT_EQ(r.solutions, 1);
    EXPECT_EQ(r.level, 5);
}

// The numbered cells of every generated problem are the same turned half round.
TEST(QuibraGenerateTest, NumberedCellsAreHalfTurnSymmetric) {
    for (const auto& [width, height] : {std::pair{7, 7}, {8, 6}, {10, 10}, {9, 9}}) {
        for (int level = 1; level <= 4; ++level) {
            const auto question = quibra().generate({width, height, level, 3});
            ASSERT_TRUE(question.has_value()) << width << "x" << height << " level " << level;
            const auto pieces = splitText(*question, ' ');
            ASSERT_EQ(pieces.size(), static_cast<std::size_t>(width * height));
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                // Index i and its mirror from the end are the same cell turned half round: on 8 x
                // 6, index 0 is (0, 0) and index 47 is (7, 5). Only whether a number is there is
                // compared, as the numbers themselves may differ. On 7 x 7 the middle cell, 24, is
                // paired with itself.
                EXPECT_EQ(pieces[i] == "0", pieces[pieces.size() - 1 - i] == "0")
                    << width << "x" << height << " level " << level << ": " << *question;
            }
        }
    }
}

// Hints take one deduction at a time: from a fresh board, each step places rectangles of
// the one solution and rules out none of them, the steps reach it, and the hardest step
// is the grade.
TEST(QuibraSolveTest, DeductionsOneAtATimeReachTheSolution) {
    for (int level = 1; level <= 4; ++level) {
        const auto question = quibra().generate({7, 7, level, 5});
        ASSERT_TRUE(question.has_value());
        const Problem p = problem(7, 7, *question);
        const SolveResult solved = quibra().solve(p);
        ASSERT_EQ(solved.solutions, 1);
        std::vector<Rect> solution;
        for (const MoveRequest& m : solved.moves) {
            // The solver's moves carry the corners as x0, y0, x1, y1. They become Rect values so
            // that deductions can be looked up among them.
            solution.push_back({(*m.area)[0], (*m.area)[1], (*m.area)[2], (*m.area)[3]});
        }
        std::vector<int> numbers;
        for (std::string_view piece : splitText(*question, ' ')) {
            numbers.push_back(parseLeadingInteger(piece).value_or(0));
        }
        const QuibraGrid grid(7, 7, numbers);
        std::vector<Rect> placed;
        std::vector<Rect> ruledOut;
        int hardest = 1;
        // Only placed rectangles end the loop. A step that merely rules some out leaves the
        // condition unchanged, hence the cap of 2000 steps.
        for (int steps = 0; placed.size() < solution.size(); ++steps) {
            ASSERT_LT(steps, 2000) << "no progress on " << *question;
            // The deduction sees only the grid and the two lists, so whatever it returns must be
            // added to them below, or the next call would find the same thing again.
            const auto d = quibra_engine::nextDeduction(grid, placed, ruledOut);
            ASSERT_TRUE(d.has_value()) << *question;
            ASSERT_FALSE(d->cells.empty());
            // A deduction must name the cells it is about and must place or rule out something,
            // otherwise a hint would have nothing to show and the loop would not advance.
            ASSERT_FALSE(d->placed.empty() && d->ruledOut.empty());
            hardest = std::max(hardest, quibra_engine::ruleLevel(d->rule));
            for (const Rect& r : d->ruledOut) {
                // Ruling out a rectangle of the solution would make it unreachable, so each one is
                // looked up before it is added.
                EXPECT_EQ(std::find(solution.begin(), solution.end(), r), solution.end())
                    << quibra_engine::ruleName(d->rule);
                ruledOut.push_back(r);
            }
            for (const Rect& r : d->placed) {
                // A wrongly placed rectangle ends the test at once, because every later deduction
                // would build on it.
                ASSERT_NE(std::find(solution.begin(), solution.end(), r), solution.end())
                    << quibra_engine::ruleName(d->rule);
                placed.push_back(r);
            }
        }
        // With the whole solution placed there is nothing left to deduce.
        EXPECT_FALSE(quibra_engine::nextDeduction(grid, placed, ruledOut).has_value());
        // The grade of solve() and the rules used step by step must agree: the hardest rule on the
        // way is the level.
        EXPECT_EQ(hardest, solved.level) << *question;
    }
}

// A generator that ignored its seed would still pass the repeatability check above, so two seeds
// are compared here.
TEST(QuibraGenerateTest, SeedsGiveDifferentProblems) {
    const auto a = quibra().generate({8, 8, 2, 1});
    const auto b = quibra().generate({8, 8, 2, 2});
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}

// Each request breaks one limit and keeps the others: a zero side, a negative side, levels just
// below 1 and just above 5, and a side one over the maximum. The answer is an empty optional, not
// a problem of some nearby size or level.
TEST(QuibraGenerateTest, RefusesRequestsOutsideItsRange) {
    EXPECT_EQ(quibra().generate({0, 6, 1, 1}), std::nullopt);
    EXPECT_EQ(quibra().generate({6, -1, 1, 1}), std::nullopt);
    EXPECT_EQ(quibra().generate({6, 6, 0, 1}), std::nullopt);
    EXPECT_EQ(quibra().generate({6, 6, 6, 1}), std::nullopt);
    EXPECT_EQ(quibra().generate({quibra_engine::kMaxGeneratedSide + 1, 6, 1, 1}), std::nullopt);
}

}  // namespace
}  // namespace lumisk::solver
