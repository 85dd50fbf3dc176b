// The incremental check of every genre against the full check: random games on generated
// problems (the solution's moves mixed with stray moves, undo, redo, restart, statuses
// written past the move operations, and saved games loaded back while the counters run),
// and small boards on which only a global rule (connectivity, the single loop) fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/problem.h"
#include "genres/genre_registry.h"
#include "genres/genre_solver.h"
#include "genres/quibra/quibra_area.h"

namespace lumisk {
namespace {

std::shared_ptr<Problem> problemOf(int puzzleId, int width, int height,
                                   std::optional<std::string> question) {
    return std::make_shared<Problem>(puzzleId, "t", 1, width, height, 1, "p", std::nullopt,
                                     std::nullopt, std::nullopt, std::move(question));
}

// The incremental verdict must be the full check's, and a solved board has no offending
// place the counters know.
void expectAgrees(BoardData& board, const std::string& step) {
    const bool full = isSolved(board.compleateCheck());
    ASSERT_EQ(board.checkSolved(), full) << step;
    if (full) {
        ASSERT_EQ(board.checkBrokenCount(), 0) << step;
    }
}

struct Game {
    const GenreRules* rules;
    std::shared_ptr<Problem> problem;
    std::vector<MoveRequest> solution;  // empty when the problem was not generated
};

// A random move of the genre: any status at any place (the move operation refuses some).
MoveRequest strayMove(const GenreRules& rules, const BoardData& board, std::mt19937& random) {
    MoveRequest move;
    const int w = board.width();
    const int h = board.height();
    move.x = static_cast<int>(random() % static_cast<unsigned>(w));
    move.y = static_cast<int>(random() % static_cast<unsigned>(h));
    move.status = static_cast<int>(random() % 4);
    if (rules.puzzleId == 11) {
        move.status = static_cast<int>(random() % 3);
        move.pos = static_cast<int>(random() % board.status().size());
    } else if (rules.puzzleId == 17 && random() % 4 != 0) {
        const int ex = static_cast<int>(random() % static_cast<unsigned>(w));
        const int ey = static_cast<int>(random() % static_cast<unsigned>(h));
        move.area = std::array<int, 4>{move.x, move.y, ex, ey};
    }
    return move;
}

// Plays `steps` random steps and compares the verdicts after each. Returns how many of
// the states met were solved.
int playRandomGame(const Game& game, std::uint32_t seed, int steps) {
    std::mt19937 random(seed);
    std::unique_ptr<BoardData> board = game.rules->makeRules();
    board->loadProblem(game.problem);
    // The solved answer, to steer the games back to it.
    std::unique_ptr<BoardData> target = game.rules->makeRules();
    target->loadProblem(game.problem);
    for (const MoveRequest& move : game.solution) {
        game.rules->applyMove(*target, move);
    }
    int solvedStates = 0;
    std::size_t next = 0;  // the solution move played next
    for (int step = 0; step < steps; ++step) {
        const unsigned roll = random() % 100;
        std::string what;
        if (roll < 25 && !game.solution.empty()) {
            // The solution's moves in turn; once all are played, from the start again (the
            // move operation refuses repeats).
            what = "solution move " + std::to_string(next);
            game.rules->applyMove(*board, game.solution[next]);
            next = (next + 1) % game.solution.size();
        } else if (roll < 45 && !game.solution.empty() && game.rules->puzzleId == 17) {
            // A rectangle of the solution again, over whatever it overlaps.
            what = "solution rectangle";
            game.rules->applyMove(*board, game.solution[random() % game.solution.size()]);
        } else if (roll < 45 && !game.solution.empty()) {
            // One place put back to its solved status: by a move, or past the move
            // operations where they refuse it.
            std::vector<int> wrong;
            for (int p = 0; p < static_cast<int>(board->status().size()); ++p) {
                if (!(board->answerPos(p) == target->answerPos(p))) {
                    wrong.push_back(p);
                }
            }
            if (wrong.empty()) {
                continue;
            }
            const int p = wrong[random() % wrong.size()];
            what = "mend " + std::to_string(p);
            MoveRequest move;
            move.status = static_cast<int>(target->answerPos(p).integerValue());
            move.pos = p;
            move.x = p % board->width();
            move.y = p / board->width();
            if (!game.rules->applyMove(*board, move)) {
                board->statusUpdate(target->answerPos(p), p);
            }
        } else if (roll < 58) {
            what = "stray move";
            game.rules->applyMove(*board, strayMove(*game.rules, *board, random));
        } else if (roll < 72) {
            what = "undo";
            board->undoStatus();
        } else if (roll < 82) {
            what = "redo";
            board->redoStatus();
        } else if (roll < 87 && game.rules->puzzleId != 17) {
            // A status no move would write, where no move would write it.
            const auto position =
                static_cast<int>(random() % static_cast<unsigned>(board->status().size()));
            const auto value = static_cast<std::int64_t>(random() % 5);
            what = "status " + std::to_string(value) + " at " + std::to_string(position);
            board->statusUpdate(CellStatus::integer(value), position);
        } else if (roll < 89) {
            what = "restart";
            board->clearStatus();
            next = 0;
        } else if (roll < 95) {
            // Save and load back: the saved moves are replayed under live counters.
            what = "reload";
            const Value::Array saved = board->saveHistory(true);
            board->loadProblem(game.problem);
            expectAgrees(*board, "after loading the problem again");
            board->loadHistory(saved);
        } else {
            what = "fresh load with history";
            const Value::Array saved = board->saveHistory(true);
            board->loadProblem(game.problem, saved);
        }
        const bool full = isSolved(board->compleateCheck());
        solvedStates += full ? 1 : 0;
        expectAgrees(*board, "step " + std::to_string(step) + ": " + what);
        if (::testing::Test::HasFatalFailure()) {
            return solvedStates;
        }
    }
    return solvedStates;
}

class IncrementalCheck : public ::testing::TestWithParam<int> {};

TEST_P(IncrementalCheck, AgreesWithTheFullCheckInRandomGames) {
    const int puzzleId = GetParam();
    const GenreRules* rules = findGenreRules(puzzleId);
    ASSERT_NE(rules, nullptr);
    const solver::GenreSolver* solver = solver::findGenreSolver(puzzleId);
    ASSERT_NE(solver, nullptr);
    int solvedStates = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const int side = 4 + static_cast<int>(seed);
        const auto question = solver->generate({side, side, 1, seed});
        if (!question) {
            continue;
        }
        Game game{rules, problemOf(puzzleId, side, side, *question), {}};
        const solver::SolveResult solved = solver->solve(*game.problem);
        ASSERT_GT(solved.solutions, 0) << *question;
        game.solution = solved.moves;
        for (std::uint32_t run = 0; run < 4; ++run) {
            solvedStates += playRandomGame(game, static_cast<std::uint32_t>(seed * 10 + run), 400);
            ASSERT_FALSE(HasFatalFailure()) << *question;
        }
    }
    // The games must have met the solved verdict, or they compared only one answer.
    EXPECT_GT(solvedStates, 0);
}

TEST_P(IncrementalCheck, AgreesWithTheFullCheckWithoutAQuestion) {
    // No numbers and no rooms: the local rules hold on many more boards, so the global ones
    // decide often.
    const int puzzleId = GetParam();
    const GenreRules* rules = findGenreRules(puzzleId);
    ASSERT_NE(rules, nullptr);
    for (int side : {3, 5}) {
        const Game game{rules, problemOf(puzzleId, side, side + 1, std::nullopt), {}};
        for (std::uint32_t run = 0; run < 4; ++run) {
            playRandomGame(game, 100 + run, 400);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Genres, IncrementalCheck, ::testing::Values(11, 12, 13, 14, 15, 17),
                         [](const auto& info) {
                             return std::string(findGenreRules(info.param)->name);
                         });

// Boards on which every local rule holds and a global one fails, then the move that mends
// it: the counters must leave the verdict to the global test.
struct GlobalCase {
    const char* name;
    int puzzleId;
    int width;
    int height;
    std::optional<std::string> question;
    std::vector<MoveRequest> moves;
    MoveRequest mend;  // with it, the board is solved
};

class IncrementalGlobalRule : public ::testing::TestWithParam<GlobalCase> {};

TEST_P(IncrementalGlobalRule, LeavesTheVerdictToTheGlobalTest) {
    const GlobalCase& c = GetParam();
    const GenreRules* rules = findGenreRules(c.puzzleId);
    ASSERT_NE(rules, nullptr);
    std::unique_ptr<BoardData> board = rules->makeRules();
    board->loadProblem(problemOf(c.puzzleId, c.width, c.height, c.question));
    EXPECT_EQ(board->checkSolved(), isSolved(board->compleateCheck()));
    for (const MoveRequest& move : c.moves) {
        ASSERT_TRUE(rules->applyMove(*board, move));
    }
    EXPECT_FALSE(isSolved(board->compleateCheck()));
    EXPECT_FALSE(board->checkSolved());
    EXPECT_EQ(board->checkBrokenCount(), 0);
    ASSERT_TRUE(rules->applyMove(*board, c.mend));
    EXPECT_TRUE(isSolved(board->compleateCheck()));
    EXPECT_TRUE(board->checkSolved());
    ASSERT_TRUE(board->undoStatus());
    EXPECT_FALSE(board->checkSolved());
}

MoveRequest cell(int status, int x, int y) {
    MoveRequest m;
    m.status = status;
    m.x = x;
    m.y = y;
    return m;
}

MoveRequest edge(int pos) {
    MoveRequest m;
    m.status = 2;
    m.pos = pos;
    return m;
}

INSTANTIATE_TEST_SUITE_P(Genres, IncrementalGlobalRule,
                         ::testing::Values(GlobalCase{"MorvaneWallsInTwoGroups",
                                                      12,
                                                      3,
                                                      3,
                                                      std::nullopt,
                                                      {cell(2, 0, 0), cell(2, 2, 0)},
                                                      cell(2, 1, 0)},
                                           GlobalCase{"StovidCutOffCorner",
                                                      13,
                                                      3,
                                                      3,
                                                      std::nullopt,
                                                      {cell(1, 1, 0), cell(1, 0, 1)},
                                                      cell(0, 1, 0)},
                                           GlobalCase{"EnnoltCutOffCorner",
                                                      15,
                                                      3,
                                                      3,
                                                      std::string("1 2 3 4 5 6 7 8 9"),
                                                      {cell(2, 1, 0), cell(2, 0, 1)},
                                                      cell(0, 0, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncrementalTressil, TwoLoopsFailOnlyTheSingleLoopTest) {
    const GenreRules* rules = findGenreRules(11);
    ASSERT_NE(rules, nullptr);
    std::unique_ptr<BoardData> board = rules->makeRules();
    board->loadProblem(problemOf(11, 4, 1, std::nullopt));
    EXPECT_TRUE(board->checkSolved());  // no line at all
    // Edges of a 4 x 1 board: 2 x (x + y x 5), plus 1 for a horizontal edge.
    auto square = [](int x) {
        return std::vector<int>{2 * x + 1, 2 * (x + 5) + 1, 2 * x, 2 * (x + 1)};
    };
    for (int x : {0, 2}) {
        for (int pos : square(x)) {
            ASSERT_TRUE(rules->applyMove(*board, edge(pos)));
        }
    }
    EXPECT_FALSE(isSolved(board->compleateCheck()));
    EXPECT_FALSE(board->checkSolved());
    EXPECT_EQ(board->checkBrokenCount(), 0);
    // Taking the second square away leaves one loop.
    for (int pos : square(2)) {
        MoveRequest off = edge(pos);
        off.status = 0;
        ASSERT_TRUE(rules->applyMove(*board, off));
        EXPECT_EQ(board->checkSolved(), isSolved(board->compleateCheck()));
    }
    EXPECT_TRUE(board->checkSolved());
}

// Single places changed and taken back around the solution of larger generated problems:
// states where only the global rules decide come often.
TEST_P(IncrementalCheck, AgreesNearTheSolutionOfALargerProblem) {
    const int puzzleId = GetParam();
    const GenreRules* rules = findGenreRules(puzzleId);
    ASSERT_NE(rules, nullptr);
    const solver::GenreSolver* solver = solver::findGenreSolver(puzzleId);
    ASSERT_NE(solver, nullptr);
    const auto question = solver->generate({10, 10, 1, 4});
    ASSERT_TRUE(question);
    const auto problem = problemOf(puzzleId, 10, 10, *question);
    const solver::SolveResult solution = solver->solve(*problem);
    ASSERT_GT(solution.solutions, 0);
    std::unique_ptr<BoardData> board = rules->makeRules();
    board->loadProblem(problem);
    for (const MoveRequest& move : solution.moves) {
        rules->applyMove(*board, move);
    }
    ASSERT_TRUE(board->checkSolved());
    std::mt19937 random(9);
    for (int step = 0; step < 2000; ++step) {
        std::string what;
        if (random() % 5 < 3 && board->canUndo()) {
            what = "undo";
            board->undoStatus();
        } else {
            what = "stray move";
            rules->applyMove(*board, strayMove(*rules, *board, random));
        }
        expectAgrees(*board, "step " + std::to_string(step) + ": " + what);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// A wall that cuts an island's numbered part off on its left, with walls on its other
// sides: the part must be filled again from the cell beside the new wall.
//   2 . W      2 W W
//   W W .  ->  W W .
//   W . .      W . .
TEST(IncrementalMorvane, WallCutsTheNumberedPartOffItsIsland) {
    const GenreRules* rules = findGenreRules(12);
    ASSERT_NE(rules, nullptr);
    std::unique_ptr<BoardData> board = rules->makeRules();
    board->loadProblem(problemOf(12, 3, 3, std::string("2 0 0 0 0 0 0 0 0")));
    for (auto [x, y] : {std::pair{2, 0}, {0, 1}, {1, 1}, {0, 2}}) {
        ASSERT_TRUE(rules->applyMove(*board, cell(2, x, y)));
    }
    expectAgrees(*board, "the wall at the top right stands apart");
    ASSERT_TRUE(rules->applyMove(*board, cell(2, 1, 0)));
    EXPECT_EQ(board->checkBrokenCount(), 0);
    EXPECT_FALSE(board->checkSolved());
    expectAgrees(*board, "the number's island is one cell");
    ASSERT_TRUE(board->undoStatus());
    expectAgrees(*board, "undone");
}

// Near a solved wall-and-island board the islands merge and split with every wall moved,
// while the local rules mostly hold: the kept islands must follow. The board: odd rows are
// walls, even rows walls at x = 3 mod 4, each island of three numbered in its middle.
TEST(IncrementalMorvane, KeptIslandsFollowWallsMovedNearTheSolution) {
    const GenreRules* rules = findGenreRules(12);
    ASSERT_NE(rules, nullptr);
    const int n = 12;
    auto isWall = [](int x, int y) { return y % 2 == 1 || x % 4 == 3; };
    std::string question;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            question += (y % 2 == 0 && x % 4 == 1) ? "3 " : "0 ";
        }
    }
    std::unique_ptr<BoardData> board = rules->makeRules();
    board->loadProblem(problemOf(12, n, n, question));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (isWall(x, y)) {
                ASSERT_TRUE(rules->applyMove(*board, cell(2, x, y)));
            }
        }
    }
    ASSERT_TRUE(isSolved(board->compleateCheck()));
    ASSERT_TRUE(board->checkSolved());
    std::mt19937 random(5);
    int onlyGlobalFails = 0;
    for (int step = 0; step < 3000; ++step) {
        const unsigned roll = random() % 10;
        std::string what;
        if (roll < 4 && board->canUndo()) {
            what = "undo";
            board->undoStatus();
        } else {
            const int x = static_cast<int>(random() % n);
            const int y = static_cast<int>(random() % n);
            const int status = static_cast<int>(board->answerPos(x + y * n).integerValue()) == 2
                                   ? static_cast<int>(random() % 2)
                                   : 2;
            what = "status " + std::to_string(status) + " at " + std::to_string(x) + "," +
                   std::to_string(y);
            rules->applyMove(*board, cell(status, x, y));
        }
        expectAgrees(*board, "step " + std::to_string(step) + ": " + what);
        ASSERT_FALSE(HasFatalFailure());
        onlyGlobalFails += board->checkBrokenCount() == 0 && !board->checkSolved() ? 1 : 0;
    }
    EXPECT_GT(onlyGlobalFails, 0);
}

}  // namespace
}  // namespace lumisk
