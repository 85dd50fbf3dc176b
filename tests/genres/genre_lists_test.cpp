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

// In puzzle-id order, as the lists hold them.
const std::vector<GenreCase> kGenres{
    {11, "Tressil", QuestionGrammar::kCharacters, MoveShape::kEdge},
    {12, "Morvane", QuestionGrammar::kNumbers, MoveShape::kCell},
    {13, "Stovid", QuestionGrammar::kRooms, MoveShape::kCell},
    {14, "Lumisk", QuestionGrammar::kCharacters, MoveShape::kCell},
    {15, "Ennolt", QuestionGrammar::kNumbers, MoveShape::kCell},
    {17, "Quibra", QuestionGrammar::kNumbers, MoveShape::kRectangle},
};

TEST(GenreListsTest, RulesListHoldsEveryGenreWithItsGrammarAndMoveShape) {
    const auto& rules = allGenreRules();
    ASSERT_EQ(rules.size(), kGenres.size());
    for (std::size_t i = 0; i < kGenres.size(); ++i) {
        SCOPED_TRACE(kGenres[i].name);
        EXPECT_EQ(rules[i]->puzzleId, kGenres[i].puzzleId);
        EXPECT_EQ(rules[i]->name, kGenres[i].name);
        EXPECT_EQ(rules[i]->questionGrammar, kGenres[i].grammar);
        EXPECT_EQ(rules[i]->moveShape, kGenres[i].shape);
        EXPECT_EQ(findGenreRules(kGenres[i].puzzleId), rules[i]);
    }
    EXPECT_EQ(findGenreRules(16), nullptr);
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
// marks in a cell genre, none in the genre whose answers are rectangles.
TEST(GenreListsTest, MarksAreTwoDifferentStatusesOrNoneForRectangles) {
    for (const GenreRules* genre : allGenreRules()) {
        SCOPED_TRACE(genre->name);
        if (genre->moveShape == MoveShape::kRectangle) {
            EXPECT_EQ(genre->marks.settling, 0);
            EXPECT_EQ(genre->marks.excluding, 0);
            continue;
        }
        EXPECT_NE(genre->marks.settling, 0);
        EXPECT_NE(genre->marks.excluding, 0);
        EXPECT_NE(genre->marks.settling, genre->marks.excluding);
    }
}

}  // namespace
}  // namespace lumisk
