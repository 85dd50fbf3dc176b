// The tap cycles of the cell genres' touch models, as tables: the status a tap on a cell
// starts, forwards and reversed, for every status of every kind of cell.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "genres/ennolt/ennolt_touch_model.h"
#include "genres/lumisk/lumisk_touch_model.h"
#include "genres/morvane/morvane_touch_model.h"
#include "genres/stovid/stovid_touch_model.h"

namespace lumisk {
namespace {

struct TapCase {
    const char* name;
    int puzzleId;
    const char* question;  // one cell; nullptr for none
    int status;            // of the cell before the tap
    int forward;
    int reversed;
};

// The touch model's answers for the one cell of a 1 x 1 board of `Data`.
template <class Data, class Model>
std::pair<int, int> taps(const TapCase& c) {
    Data data;
    data.loadProblem(std::make_shared<Problem>(
        c.puzzleId, "c", 0, 1, 1, 1, "n", std::nullopt, std::nullopt, std::nullopt,
        c.question ? std::optional<std::string>(c.question) : std::nullopt));
    data.statusUpdate(CellStatus::integer(c.status), 0);
    const Model model;
    return {model.tapStatus(data, 0, 0, false), model.tapStatus(data, 0, 0, true)};
}

class TapCycleTableTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapCycleTableTest, ForwardAndReversed) {
    const TapCase& c = GetParam();
    std::pair<int, int> got;
    switch (c.puzzleId) {
        case 12:
            got = taps<MorvaneBoardData, MorvaneTouchModel>(c);
            break;
        case 13:
            got = taps<StovidBoardData, StovidTouchModel>(c);
            break;
        case 14:
            got = taps<LumiskBoardData, LumiskTouchModel>(c);
            break;
        default:
            got = taps<EnnoltBoardData, EnnoltTouchModel>(c);
            break;
    }
    EXPECT_EQ(got.first, c.forward);
    EXPECT_EQ(got.second, c.reversed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TapCycleTableTest,
    ::testing::Values(
        // Lights: an open cell cycles empty, light, dot; other statuses clear; a numbered
        // block toggles its check; a plain block takes no tap.
        TapCase{"LumiskEmpty", 14, "9", 0, 1, 2}, TapCase{"LumiskLight", 14, "9", 1, 2, 0},
        TapCase{"LumiskDot", 14, "9", 2, 0, 1}, TapCase{"LumiskOther", 14, "9", 7, 0, 0},
        TapCase{"LumiskNumbered", 14, "2", 0, 3, 3},
        TapCase{"LumiskNumberedChecked", 14, "2", 3, -1, -1},
        TapCase{"LumiskPlainBlock", 14, "5", 0, -1, -1},
        // Walls: empty, wall, dot; numbered cells take no tap.
        TapCase{"MorvaneEmpty", 12, "0", 0, 2, 1}, TapCase{"MorvaneWall", 12, "0", 2, 1, 0},
        TapCase{"MorvaneDot", 12, "0", 1, 0, 2}, TapCase{"MorvaneOther", 12, "0", 5, -1, -1},
        TapCase{"MorvaneNumbered", 12, "3", 0, -1, -1},
        // Rooms: undecided, shaded, dot.
        TapCase{"StovidUndecided", 13, nullptr, 0, 1, 2},
        TapCase{"StovidShaded", 13, nullptr, 1, 2, 0}, TapCase{"StovidDot", 13, nullptr, 2, 0, 1},
        TapCase{"StovidOther", 13, nullptr, 3, -1, -1},
        // Repeated numbers: empty, shaded, dot.
        TapCase{"EnnoltEmpty", 15, "1", 0, 2, 1}, TapCase{"EnnoltShaded", 15, "1", 2, 1, 0},
        TapCase{"EnnoltDot", 15, "1", 1, 0, 2}, TapCase{"EnnoltOther", 15, "1", 4, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumisk
