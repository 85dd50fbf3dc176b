// The row-at-a-time connection test against a plain flood over the same random grids,
// from sparse to dense, with snaking groups that need many sweeps down and up.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/check_tracker.h"

namespace lumisk {
namespace {

struct GridCase {
    int width;
    int height;
    int percent;  // chance of a set cell
};

class CellBitsTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(CellBitsTest, AgreesWithTheFlood) {
    const GridCase c = GetParam();
    std::mt19937 random(static_cast<unsigned>(c.width * 1000 + c.height * 10 + c.percent));
    std::vector<int> queue;
    int connectedGrids = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<unsigned char> cells(static_cast<std::size_t>(c.width) * c.height);
        CellBits bits;
        bits.reset(c.width, c.height);
        ASSERT_EQ(bits.fits(), c.width <= CellBits::kMaxWidth);
        for (std::size_t p = 0; p < cells.size(); ++p) {
            cells[p] = static_cast<int>(random() % 100) < c.percent ? 1 : 0;
            bits.set(static_cast<int>(p), cells[p] != 0);
        }
        const bool flood = gridConnected(cells, c.width, c.height, 1, queue);
        connectedGrids += flood ? 1 : 0;
        if (bits.fits()) {
            ASSERT_EQ(bits.connected(), flood) << "round " << round;
            // Bits cleared afterwards stay in step with the flags.
            for (std::size_t p = 0; p < cells.size(); p += 3) {
                cells[p] = 0;
                bits.set(static_cast<int>(p), false);
            }
            ASSERT_EQ(bits.connected(), gridConnected(cells, c.width, c.height, 1, queue))
                << "round " << round << " after clearing";
        }
    }
    if (c.percent >= 75) {
        EXPECT_GT(connectedGrids, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, CellBitsTest,
                         ::testing::Values(GridCase{1, 1, 50}, GridCase{1, 9, 80},
                                           GridCase{9, 1, 80}, GridCase{5, 5, 60},
                                           GridCase{8, 6, 75}, GridCase{40, 40, 88},
                                           GridCase{63, 7, 85}, GridCase{64, 64, 90},
                                           GridCase{70, 10, 90}));

TEST(CellBitsTest, SnakeNeedsManySweeps) {
    // A path that runs down and up columns joined alternately at the bottom and the top.
    const int w = 21;
    const int h = 12;
    std::vector<unsigned char> cells(w * h, 0);
    for (int x = 0; x < w; x += 2) {
        for (int y = 0; y < h; ++y) {
            cells[x + y * w] = 1;
        }
        if (x + 1 < w) {
            cells[x + 1 + ((x / 2) % 2 == 0 ? h - 1 : 0) * w] = 1;
        }
    }
    CellBits bits;
    bits.reset(w, h);
    for (int p = 0; p < w * h; ++p) {
        bits.set(p, cells[p] != 0);
    }
    EXPECT_TRUE(bits.connected());
    bits.set(w - 1 + (h / 2) * w, false);  // cuts the last column in two
    EXPECT_FALSE(bits.connected());
}

}  // namespace
}  // namespace lumisk
