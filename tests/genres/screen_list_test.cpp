// The list of game screens, made from the same list of genres as the rules: one screen for
// every genre, in the same order, with the puzzle id and name of the genre's descriptor.
#include <gtest/gtest.h>

#include "genres/genre_registry.h"
#include "genres/screen_registry.h"

namespace lumisk {
namespace {

TEST(ScreenListTest, HoldsOneScreenForEveryGenreOfTheRulesList) {
    const auto& rules = allGenreRules();
    const auto& screens = allGenreScreens();
    ASSERT_EQ(screens.size(), rules.size());
    for (std::size_t i = 0; i < screens.size(); ++i) {
        EXPECT_EQ(screens[i]->puzzleId, rules[i]->puzzleId);
        EXPECT_EQ(screens[i]->name, rules[i]->name);
        EXPECT_EQ(findGenreScreen(rules[i]->puzzleId), screens[i]);
    }
    EXPECT_EQ(findGenreScreen(16), nullptr);
}

}  // namespace
}  // namespace lumisk
