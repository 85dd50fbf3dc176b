// The genre lists made from the one list of genres: every part of a genre carries the
// puzzle id and name of its descriptor, and what the tool and the hint finder read from the
// descriptors (question grammar, move shape, marks) is each genre's own.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "genres/genre_registry.h"
#include "genres/genre_solver.h"

namespace lumisk {
namespace {

struct GenreCase {
    int puzzleId;
    std::string_view name;
    QuestionGrammar grammar;
    MoveShape shape;
};

// The shipped genres; a genre added to the list needs no row here.
const std::vector<GenreCase> kGenres{
    {11, "Tressil", QuestionGrammar::kCharacters, MoveShape::kEdge},
    {12, "Morvane", QuestionGrammar::kNumbers, MoveShape::kCell},
    {13, "Stovid", QuestionGrammar::kRooms, MoveShape::kCell},
    {14, "Lumisk", QuestionGrammar::kCharacters, MoveShape::kCell},
    {15, "Ennolt", QuestionGrammar::kNumbers, MoveShape::kCell},
    {17, "Quibra", QuestionGrammar::kNumbers, MoveShape::kRectangle},
};

TEST(GenreListsTest, EveryShippedGenreKeepsItsNameGrammarAndMoveShape) {
    for (const GenreCase& c : kGenres) {
        SCOPED_TRACE(c.name);
        const GenreRules* genre = findGenreRules(c.puzzleId);
        ASSERT_NE(genre, nullptr);
        EXPECT_EQ(genre->puzzleId, c.puzzleId);
        EXPECT_EQ(genre->name, c.name);
        EXPECT_EQ(genre->questionGrammar, c.grammar);
        EXPECT_EQ(genre->moveShape, c.shape);
    }
    EXPECT_EQ(findGenreRules(16), nullptr);
}

TEST(GenreListsTest, RulesListHoldsDifferentIdsAndNamesInPuzzleIdOrder) {
    const auto& rules = allGenreRules();
    ASSERT_FALSE(rules.empty());
    for (std::size_t i = 1; i < rules.size(); ++i) {
        EXPECT_LT(rules[i - 1]->puzzleId, rules[i]->puzzleId) << rules[i]->name;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(rules[j]->name, rules[i]->name);
        }
    }
    for (const GenreRules* genre : rules) {
        EXPECT_EQ(findGenreRules(genre->puzzleId), genre) << genre->name;
    }
}

TEST(GenreListsTest, EverySolverBelongsToTheGenreOfTheSamePlaceInTheRulesList) {
    const auto& rules = allGenreRules();
    const auto& solvers = solver::allGenreSolvers();
    ASSERT_EQ(solvers.size(), rules.size());
    for (std::size_t i = 0; i < solvers.size(); ++i) {
        EXPECT_EQ(solvers[i]->puzzleId, rules[i]->puzzleId) << rules[i]->name;
        EXPECT_EQ(solver::findGenreSolver(rules[i]->puzzleId), solvers[i]);
    }
}

// The hint finder tells settled cells from excluded ones by these statuses: two different
// marks in a cell or edge genre; a genre whose answers are rectangles has none, and reads
// its rectangles instead.
TEST(GenreListsTest, MarksAreTwoDifferentStatusesOrRectanglesAreRead) {
    for (const GenreRules* genre : allGenreRules()) {
        SCOPED_TRACE(genre->name);
        if (genre->moveShape == MoveShape::kRectangle) {
            EXPECT_EQ(genre->marks.settling, 0);
            EXPECT_EQ(genre->marks.excluding, 0);
            EXPECT_NE(genre->rectangleAt, nullptr);
            continue;
        }
        EXPECT_EQ(genre->rectangleAt, nullptr);
        EXPECT_NE(genre->marks.settling, 0);
        EXPECT_NE(genre->marks.excluding, 0);
        EXPECT_NE(genre->marks.settling, genre->marks.excluding);
    }
}

}  // namespace
}  // namespace lumisk
