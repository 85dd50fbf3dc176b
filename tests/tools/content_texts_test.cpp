// Standard times: calibrated from the grader's effort where the genre has a calibration,
// from the size and level otherwise, never below the level's least minutes, in the text
// forms "a" (levels 1 and 2) and "a-b" (levels 3 to 5).
#include <gtest/gtest.h>

#include "genres/genre_solver.h"
#include "tools/content_commands.h"

namespace lumisk::tool {
namespace {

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

TEST(StandardTimeTest, FollowsTheEffortOfACalibratedGenre) {
    for (const solver::GenreSolver* genre : solver::allGenreSolvers()) {
        if (genre->effortPerMinute <= 0) {
            continue;
        }
        const double perMinute = genre->effortPerMinute;
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 10, 10, 4, 30 * perMinute), "30-45");
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 30, 30, 2, 7 * perMinute), "7");
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 10, 10, 5, perMinute), "10-15");
        // An effort far beyond any board keeps the text short.
        EXPECT_EQ(standardTimeFor(genre->puzzleId, 10, 10, 3, 1e12), "6000-9000");
    }
}

}  // namespace
}  // namespace lumisk::tool
