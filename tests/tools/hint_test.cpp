// Hints and the mistake finder on the shipped problems: hints followed from the empty board
// reach the solution with every move agreeing with it (the steps per level are printed per
// collection), and wrong marks put on solved boards are found, exactly those.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/check_element.h"
#include "genres/genre_registry.h"
#include "genres/hint.h"
#include "genres/quibra/quibra_area.h"
#include "storage/property_list.h"

namespace lumisk {
namespace {

namespace fs = std::filesystem;

// Loads the collections named in the menu from the source tree and checks the hint finder on their
// problems against the genre rules. The walk starts at a fresh board, asks for a hint, applies its
// moves and asks again until the finder calls the board solved. The mistake tests start at the
// other end: they play the solver's moves, spoil the board at chosen positions and expect exactly
// those positions back. A finder is opened for one problem and then judges boards of that problem,
// so opening comes first, and the last test covers the problems for which it fails.
const fs::path kResources = fs::path(LUMISK_SOURCE_DIR) / "resources";

struct Collection {
    std::string key;
    std::vector<std::shared_ptr<Problem>> problems;
};

// The collections the menu lists, in its order.
std::vector<Collection> shippedCollections() {
    std::vector<Collection> out;
    const auto menu = readPropertyList(kResources / "collections.plist");
    // An unreadable menu gives an empty list, which is why the walk test first asserts that there
    // are collections.
    if (!menu || menu->array() == nullptr) {
        return out;
    }
    for (const Value& entry : *menu->array()) {
        const Value* type = entry.find("type");
        const Value* key = entry.find("key");
        // The key serves both as the collection's name and as the name of its plist file, so an
        // entry without a string key has nothing to load.
        if (type == nullptr || type->string() == nullptr || *type->string() != "pl" ||
            key == nullptr || key->string() == nullptr) {
            continue;
        }
        Collection collection{*key->string(), {}};
        const auto file = readPropertyList(kResources / (collection.key + ".plist"));
        if (file && file->array() != nullptr) {
            // Counts from 0 in file order within one collection; the third problem gets 2.
            int cono = 0;
            for (const Value& problem : *file->array()) {
                collection.problems.push_back(
                    Problem::parseProblem(problem, collection.key, cono++));
            }
        }
        out.push_back(std::move(collection));
    }
    return out;
}

// Returns null when the genre has no rules. The problem is loaded here, before a caller applies
// any move.
std::unique_ptr<BoardData> freshBoard(const std::shared_ptr<Problem>& problem) {
    auto board = makeRulesFor(problem->puzzle());
    if (board != nullptr) {
        board->loadProblem(problem);
    }
    return board;
}

// What following hints from the empty board took.
struct Walk {
    int steps = 0;
    // Indexed by the level itself, 1 to 5, so entry 0 stays zero.
    int perLevel[6] = {0, 0, 0, 0, 0, 0};
    // Steps taken from the solution because the genre's grader named none.
    int trials = 0;
};

// Adds to the caller's totals instead of returning them, because the ASSERT macros need a void
// function. A fatal failure ends the walk of this problem, and the caller goes on to the next.
void walkToSolution(const std::shared_ptr<Problem>& problem, Walk& walk) {
    std::string error;
    const auto finder = solver::HintFinder::open(problem, error);
    ASSERT_TRUE(finder.has_value()) << error;
    const GenreRules* genre = findGenreRules(problem->puzzle());
    auto board = freshBoard(problem);
    ASSERT_NE(board, nullptr);
    // Allows one step per position plus the final answer that the board is solved: 36 positions
    // give a limit of 37, so i may reach 36. A hint that changes nothing would repeat until this
    // stops it.
    const int limit = static_cast<int>(board->status().size()) + 1;
    for (int i = 0;; ++i) {
        ASSERT_LT(i, limit) << "hints do not finish";
        const solver::Hint hint = finder->next(*board);
        if (hint.kind == solver::Hint::Kind::kSolved) {
            break;
        }
        ASSERT_EQ(hint.kind, solver::Hint::Kind::kStep) << hint.mistakes.size() << " mistakes";
        // These bounds also keep the index into perLevel within its six entries.
        ASSERT_GE(hint.step.level, 1);
        ASSERT_LE(hint.step.level, 5);
        EXPECT_FALSE(hint.reason.en.empty());
        EXPECT_FALSE(hint.reason.ja.empty());
        EXPECT_EQ(hint.reason.en.find('?'), std::string::npos) << hint.reason.en;
        ++walk.steps;
        ++walk.perLevel[hint.step.level];
        // A trial is counted under its level as well, so the level counts still add up to the
        // steps.
        walk.trials += hint.step.rule == "trial" ? 1 : 0;
        // A step may hold several moves; all are applied before the board is judged again.
        for (const MoveRequest& move : hint.step.moves) {
            genre->applyMove(*board, move);
        }
        // Checked after each step so that a wrong hint fails here with its rule's name, not one
        // round later as a board with mistakes.
        ASSERT_TRUE(finder->mistakes(*board).empty()) << "a hint of " << hint.step.rule;
    }
    // The finder has already called the board solved; the board's own check has to agree.
    EXPECT_TRUE(isSolved(board->compleateCheck()));
}

TEST(HintTest, HintsLeadFromTheEmptyBoardToTheSolutionOfEveryShippedProblem) {
    const auto collections = shippedCollections();
    ASSERT_FALSE(collections.empty());
    std::printf("%-18s %8s %6s %6s %6s %6s %6s %6s %6s\n", "collection", "problems", "steps", "L1",
                "L2", "L3", "L4", "L5", "trial");
    for (const Collection& collection : collections) {
        // One total per collection, carried through all its problems and printed as one row.
        Walk walk;
        for (const auto& problem : collection.problems) {
            SCOPED_TRACE(collection.key + " " + std::to_string(problem->cono()));
            walkToSolution(problem, walk);
        }
        std::printf("%-18s %8zu %6d %6d %6d %6d %6d %6d %6d\n", collection.key.c_str(),
                    collection.problems.size(), walk.steps, walk.perLevel[1], walk.perLevel[2],
                    walk.perLevel[3], walk.perLevel[4], walk.perLevel[5], walk.trials);
    }
}

// The solved board of a problem.
std::unique_ptr<BoardData> solvedBoard(const std::shared_ptr<Problem>& problem,
                                       const solver::HintFinder& finder) {
    auto board = freshBoard(problem);
    const solver::SolveResult result = solver::findGenreSolver(problem->puzzle())->solve(*problem);
    for (const MoveRequest& move : result.moves) {
        findGenreRules(problem->puzzle())->applyMove(*board, move);
    }
    // The callers count on a board without mistakes, or the marks they add would not be the whole
    // expected set. EXPECT is used because a function that returns a value can't hold a fatal
    // assertion.
    EXPECT_TRUE(finder.mistakes(*board).empty());
    return board;
}

// Settling and excluding marks of the integer genres, by puzzle id.
const std::map<int, std::pair<int, int>> kMarks = {
    {11, {2, 1}}, {12, {2, 1}}, {13, {1, 2}}, {14, {1, 2}}, {15, {2, 1}}};

TEST(HintTest, WrongMarksOnASolvedBoardAreFoundExactly) {
    for (const Collection& collection : shippedCollections()) {
        const auto& problem = collection.problems.front();
        const auto marks = kMarks.find(problem->puzzle());
        // Genres without a pair of marks in the table are passed over; rectangles have their own
        // test below.
        if (marks == kMarks.end()) {
            continue;
        }
        SCOPED_TRACE(collection.key);
        std::string error;
        const auto finder = solver::HintFinder::open(problem, error);
        ASSERT_TRUE(finder.has_value()) << error;
        for (int wrong = 1; wrong <= 3; ++wrong) {
            // A new board for each count, so that marks from the previous round don't add to the
            // mistakes.
            auto board = solvedBoard(problem, *finder);
            const auto [settling, excluding] = marks->second;
            std::set<int> expected;
            // Every third position from a start that moves with the count of wrong marks:
            // a settled one gets the excluding mark, an empty one the settling mark.
            for (int p = wrong; p < static_cast<int>(board->status().size()) &&
                                static_cast<int>(expected.size()) < wrong;
                 p += 3) {
                // With wrong = 2 the positions tried are 2, 5, 8 and so on, until two marks have
                // taken hold.
                const bool settled = board->answerPos(p).integerValue() == settling;
                MoveRequest move;
                move.status = settled ? excluding : settling;
                move.pos = p;
                // Positions run row by row: at width 5, position 7 is x = 2, y = 1.
                move.x = p % problem->width();
                move.y = p / problem->width();
                // The rules may refuse a move or leave another value in the cell, so a position is
                // expected among the mistakes only when the wrong mark can be read back from it.
                if (findGenreRules(problem->puzzle())->applyMove(*board, move) &&
                    board->answerPos(p).integerValue() == move.status) {
                    expected.insert(p);
                }
            }
            // Fails if the board ran out of positions before enough marks took hold.
            ASSERT_EQ(static_cast<int>(expected.size()), wrong);
            const auto found = finder->mistakes(*board);
            // Compared as sets, since the order of the reported positions doesn't matter.
            EXPECT_EQ(std::set<int>(found.begin(), found.end()), expected);
            // While mistakes remain, the finder must report them instead of offering a step.
            EXPECT_EQ(finder->next(*board).kind, solver::Hint::Kind::kMistakes);
        }
    }
}

TEST(HintTest, ARectangleTheSolutionDoesNotHaveIsAMistakeAtItsTopLeftCell) {
    for (const Collection& collection : shippedCollections()) {
        const auto& problem = collection.problems.front();
        if (problem->puzzle() != 17) {
            continue;
        }
        std::string error;
        const auto finder = solver::HintFinder::open(problem, error);
        ASSERT_TRUE(finder.has_value()) << error;
        auto board = solvedBoard(problem, *finder);
        // Redraws the first two rectangles larger than one cell as their top-left cells.
        std::set<int> expected;
        for (int p = 0; p < static_cast<int>(board->status().size()) && expected.size() < 2; ++p) {
            const auto area = board->answerPos(p).recordAs<QuibraArea>();
            // A one-cell rectangle would be redrawn as itself and be no mistake. The position test
            // picks each larger rectangle once, at its top-left cell, and not again at its other
            // cells.
            if (area == nullptr || area->areaSize() == 1 ||
                static_cast<int>(area->smallX() + area->smallY() * problem->width()) != p) {
                continue;
            }
            MoveRequest move;
            move.x = p % problem->width();
            move.y = p / problem->width();
            // Both corners are the same cell, which makes a rectangle of size 1: position 8 at
            // width 6 gives {2, 1, 2, 1}.
            move.area = std::array<int, 4>{move.x, move.y, move.x, move.y};
            ASSERT_TRUE(findGenreRules(17)->applyMove(*board, move));
            expected.insert(p);
        }
        // The problem has to offer two rectangles larger than one cell, or the comparison would
        // cover less than intended.
        ASSERT_EQ(expected.size(), 2u);
        const auto found = finder->mistakes(*board);
        EXPECT_EQ(std::set<int>(found.begin(), found.end()), expected);
    }
}

TEST(HintTest, AProblemWithoutExactlyOneSolutionHasNoHints) {
    std::string error;
    // Three open cells in a row see each other, so one light in any of them lights the row: three
    // solutions.
    const auto open = std::make_shared<Problem>(14, std::nullopt, 0, 3, 1, 1, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt, "999");
    EXPECT_FALSE(solver::HintFinder::open(open, error).has_value());
    EXPECT_NE(error.find("more than one"), std::string::npos);
    // The block asks for two lights but has a single open neighbour, so no placement can meet it.
    const auto none = std::make_shared<Problem>(14, std::nullopt, 0, 2, 1, 1, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt, "92");
    EXPECT_FALSE(solver::HintFinder::open(none, error).has_value());
    EXPECT_NE(error.find("no solution"), std::string::npos);
}

}  // namespace
}  // namespace lumisk
