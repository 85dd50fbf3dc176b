// Standard times: calibrated from the grader's effort where the genre has a calibration,
// from the size and level otherwise, never below the level's least minutes, in the text
// forms "a" (levels 1 and 2) and "a-b" (levels 3 to 5).
#include <gtest/gtest.h>

#include <string>

#include "genres/genre_solver.h"
#include "tools/content_commands.h"

namespace lumisk::tool {
namespace {

constexpr int kLeastMinutesOfLevel3 = 4;

TEST(StandardTimeTest, FollowsSizeAndLevelWithoutACalibration) {
    struct Case {
        int puzzleId;
        int side;
        int level;
        double effort;
        const char* expected;
    };
    const Case cases[] = {
        {0, 10, 1, 0, "3"},       // no such genre
        {0, 10, 3, 0, "8-12"},    // a range above level 2
        {0, 20, 5, 0, "80-120"},  // four times the area
        {0, 2, 5, 0, "10-15"},    // a tiny board still takes the level's least minutes
        {0, 2, 2, 0, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standardTimeFor(c.puzzleId, c.side, c.side, c.level, c.effort), c.expected)
            << c.side << " level " << c.level;
    }
}

// The first number of a standard time text.
int leastMinutes(const std::string& text) {
    return std::stoi(text.substr(0, text.find('-')));
}

TEST(StandardTimeTest, FollowsTheEffortOfACalibratedGenre) {
    for (const solver::GenreSolver* genre : solver::allGenreSolvers()) {
        if (genre->effortPerMinute <= 0) {
            continue;
        }
        SCOPED_TRACE(genre->puzzleId);
        const double perMinute = genre->effortPerMinute;
        // The effort of a one-minute solve, whatever the exponent; the level's least
        // minutes above that.
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 10, 10, 5, perMinute), "10-15");
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 30, 30, 1, perMinute), "1");
        if (genre->effortExponent == 1) {
            EXPECT_EQ(standardTimeFor(genre->puzzleId, 10, 10, 4, 30 * perMinute), "30-45");
            EXPECT_EQ(standardTimeFor(genre->puzzleId, 30, 30, 2, 7 * perMinute), "7");
        }
        // More effort never promises a quicker solve, and every doubling takes longer.
        int previous = 0;
        for (double effort = perMinute; effort < 1e6; effort *= 2) {
            const int minutes = leastMinutes(standardTimeFor(genre->puzzleId, 10, 10, 3, effort));
            EXPECT_GE(minutes, previous) << effort;
            if (minutes > kLeastMinutesOfLevel3 && minutes < 6000) {
                EXPECT_GT(minutes, previous) << effort;
            }
            previous = minutes;
        }
        // An effort far beyond any board keeps the text short.
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 10, 10, 3, 1e12), "6000-9000");
    }
}

TEST(StandardTimeTest, EnnoltGrowsSlowerThanItsEffort) {
    // Medians of the grader's effort on generated problems: 10 x 10 levels 1, 4 and 5, and
    // 15 x 15 level 5. A straight rate of effort gave level 5 fifty minutes and more.
    struct Case {
        int side;
        int level;
        double effort;
        const char* expected;
    };
    const Case cases[] = {
        {10, 1, 86, "4"},
        {10, 4, 192, "6-9"},
        {10, 5, 1300, "24-36"},
        {15, 5, 2900, "42-63"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(standardTimeFor(15, c.side, c.side, c.level, c.effort), c.expected)
            << c.side << " level " << c.level;
    }
}

}  // namespace
}  // namespace lumisk::tool
