// The tap cycles and drag filters of the cell genres' touch models, as tables: the status a
// tap on a cell starts, forwards and reversed, for every status of every kind of cell; and
// the moves that touches going down, moving and lifting across a board give, with the
// statuses the board is left with once the rules have made them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "genres/ennolt/ennolt_genre.h"
#include "genres/ennolt/ennolt_touch_model.h"
#include "genres/lumisk/lumisk_genre.h"
#include "genres/lumisk/lumisk_touch_model.h"
#include "genres/morvane/morvane_genre.h"
#include "genres/morvane/morvane_touch_model.h"
#include "genres/stovid/stovid_genre.h"
#include "genres/stovid/stovid_touch_model.h"
#include "tests/genres/touch_steps.h"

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

struct DragCase {
    const char* name;
    int puzzleId;
    int width;
    int height;
    const char* question;
    // The cells' statuses before the touches, one digit a cell in position order.
    const char* statuses;
    // Steps (tests/genres/touch_steps.h) on cells: "Dx,y", "Rx,y", "Mx,y", "Ux,y"; "o" is a
    // point off the board.
    const char* steps;
    // False: the board shows the errors of a check (the view makes no move then).
    bool editing;
    // The moves the touches gave, "status@x,y", in order.
    const char* moves;
    // The statuses once the rules made the moves (while editing).
    const char* after;
};

// Plays `c` on a board of `Data` through `model`, making each move with `rules` as the view
// does; returns the moves and leaves the board in `data`.
template <class Data, class Model>
std::string drags(const DragCase& c, const GenreRules& rules, Data& data) {
    data.loadProblem(std::make_shared<Problem>(c.puzzleId, "c", 0, c.width, c.height, 1, "n",
                                               std::nullopt, std::nullopt, std::nullopt,
                                               std::optional<std::string>(c.question)));
    for (int p = 0; c.statuses[p] != '\0'; ++p) {
        data.statusUpdate(CellStatus::integer(c.statuses[p] - '0'), p);
    }
    Model model;
    std::string moves;
    for (const test::TouchStep& step : test::touchSteps(c.steps)) {
        const int position = step.cell(c.width);
        TouchResult result;
        switch (step.kind) {
            case 'D':
            case 'R':
                result = model.touchDown(data, position, step.kind == 'R');
                break;
            case 'M':
                result = model.touchMoved(data, position, c.editing);
                break;
            case 'U':
                result = model.touchUp(data, position, c.editing);
                break;
            default:
                ADD_FAILURE() << "unknown step " << step.text;
        }
        // The cell genres click for a move that changed the board, never for a step alone.
        EXPECT_FALSE(result.click) << step.text;
        if (!result.move) {
            continue;
        }
        const MoveRequest& move = *result.move;
        moves += (moves.empty() ? "" : " ") + std::to_string(move.status) + "@" +
                 std::to_string(move.x) + "," + std::to_string(move.y);
        if (c.editing) {
            rules.applyMove(data, move);
        }
    }
    return moves;
}

std::string statusDigits(const BoardData& data) {
    std::string out;
    for (const CellStatus& s : data.status()) {
        out += std::to_string(s.integerValue());
    }
    return out;
}

class DragTableTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragTableTest, TouchesGiveTheGenresMoves) {
    const DragCase& c = GetParam();
    std::string moves;
    std::string after;
    const auto play = [&](auto data, const auto& model, const GenreRules& rules) {
        using Model = std::decay_t<decltype(model)>;
        moves = drags<decltype(data), Model>(c, rules, data);
        after = statusDigits(data);
    };
    switch (c.puzzleId) {
        case 12:
            play(MorvaneBoardData(), MorvaneTouchModel(), kMorvaneRules);
            break;
        case 13:
            play(StovidBoardData(), StovidTouchModel(), kStovidRules);
            break;
        case 14:
            play(LumiskBoardData(), LumiskTouchModel(), kLumiskRules);
            break;
        default:
            play(EnnoltBoardData(), EnnoltTouchModel(), kEnnoltRules);
            break;
    }
    EXPECT_EQ(moves, c.moves);
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragTableTest,
    ::testing::Values(
        // Walls (12): a drag paints its status on every plain cell it enters, never on a
        // numbered one, and nothing in error display.
        DragCase{"MorvaneWallDrag", 12, 4, 1, "0 3 0 0", "0000", "D0,0 M1,0 M2,0 U3,0", true,
                 "2@0,0 2@2,0 2@3,0", "2022"},
        DragCase{"MorvaneRightButtonDotDrag", 12, 3, 1, "0 0 0", "000", "R0,0 M1,0 U2,0", true,
                 "1@0,0 1@1,0 1@2,0", "111"},
        DragCase{"MorvaneClearingDrag", 12, 3, 1, "0 0 0", "122", "D0,0 M1,0 M2,0", true,
                 "0@0,0 0@1,0 0@2,0", "000"},
        DragCase{"MorvaneStartsOnAClue", 12, 3, 1, "3 0 0", "000", "D0,0 M1,0 U2,0", true, "0@0,0",
                 "000"},
        DragCase{"MorvaneHeldThenDragged", 12, 3, 1, "0 0 0", "000", "D0,0 M0,0 M0,0 M1,0", true,
                 "2@0,0 2@1,0", "220"},
        DragCase{"MorvaneLeavesAndComesBack", 12, 3, 1, "0 0 0", "000", "D0,0 Mo M0,0 Mo U2,0",
                 true, "2@0,0 2@2,0", "202"},
        DragCase{"MorvaneStartsOffTheBoard", 12, 3, 1, "0 0 0", "000", "Do M0,0 M1,0 U2,0", true,
                 "", "000"},
        DragCase{"MorvaneErrorDisplay", 12, 3, 1, "0 0 0", "000", "D0,0 M1,0 U2,0", false, "2@0,0",
                 "000"},
        // Rooms (13): a drag paints every cell it enters, passing over a shaded cell straight
        // beside the last cell painted; one two steps away or diagonal is painted.
        DragCase{"StovidShadingDrag", 13, 4, 1, "0 0 4 1 2", "0000", "D0,0 M1,0 M2,0 U3,0", true,
                 "1@0,0 1@1,0 1@2,0 1@3,0", "1111"},
        DragCase{"StovidDotDragPassesAShadedNeighbour", 13, 4, 1, "0 0 4 1 2", "0100",
                 "R0,0 M1,0 M2,0", true, "2@0,0 2@2,0", "2120"},
        DragCase{"StovidDotDragLeftwardsPassesAShadedNeighbour", 13, 4, 1, "0 0 4 1 2", "0010",
                 "R3,0 M2,0 M1,0", true, "2@3,0 2@1,0", "0212"},
        DragCase{"StovidDotDragPaintsADiagonalShaded", 13, 2, 2, "0 0 2 2 1", "0001", "R0,0 M1,1",
                 true, "2@0,0 2@1,1", "2002"},
        DragCase{"StovidClearingDrag", 13, 4, 1, "0 0 4 1 2", "2112", "D0,0 M1,0 M2,0 U3,0", true,
                 "0@0,0 0@2,0 0@3,0", "0100"},
        DragCase{"StovidLiftsOffTheBoard", 13, 3, 1, "0 0 3 1 1", "000", "D0,0 M1,0 Uo", true,
                 "1@0,0 1@1,0", "110"},
        // In error display the drag still goes on; the view hands its cells to inspection.
        DragCase{"StovidErrorDisplay", 13, 3, 1, "0 0 3 1 1", "100", "D1,0 M2,0", false,
                 "1@1,0 1@2,0", "100"},
        // Lights (14): a light drag paints no further cell; a dot drag dots open cells
        // without a light; a clearing drag clears open cells; blocks are passed over.
        DragCase{"LumiskLightDragPaintsOneCell", 14, 3, 1, "999", "000", "D0,0 M1,0 U2,0", true,
                 "1@0,0", "100"},
        DragCase{"LumiskDotDrag", 14, 5, 1, "99599", "00010", "R0,0 M1,0 M2,0 M3,0 U4,0", true,
                 "2@0,0 2@1,0 2@4,0", "22012"},
        DragCase{"LumiskClearingDrag", 14, 5, 1, "99599", "21021", "D0,0 M1,0 M2,0 M3,0 U4,0", true,
                 "0@0,0 0@1,0 0@3,0 0@4,0", "00000"},
        DragCase{"LumiskStartsOnAClue", 14, 3, 1, "299", "000", "D0,0 M1,0 U2,0", true, "3@0,0",
                 "300"},
        DragCase{"LumiskStartsOnACheckedClue", 14, 3, 1, "299", "300", "D0,0 M1,0", true, "0@0,0",
                 "000"},
        DragCase{"LumiskStartsOnAPlainBlock", 14, 3, 1, "599", "000", "D0,0 M1,0", true, "0@0,0",
                 "000"},
        // Repeated numbers (15): a shading drag shades every second cell along its way and
        // diagonal neighbours; a dot drag passes over shaded cells; a clearing drag clears
        // every cell.
        DragCase{"EnnoltShadingDrag", 15, 4, 1, "1 2 3 4", "0000", "D0,0 M1,0 M2,0 M3,0 U3,0", true,
                 "2@0,0 2@2,0", "2020"},
        DragCase{"EnnoltShadingDragLeftwards", 15, 4, 1, "1 2 3 4", "0000", "D3,0 M2,0 M1,0 M0,0",
                 true, "2@3,0 2@1,0", "0202"},
        DragCase{"EnnoltShadingDragDiagonal", 15, 2, 2, "1 2 2 1", "0000", "D0,0 M1,1", true,
                 "2@0,0 2@1,1", "2002"},
        DragCase{"EnnoltDotDrag", 15, 4, 1, "1 2 3 4", "0200", "R0,0 M1,0 M2,0 U3,0", true,
                 "1@0,0 1@2,0 1@3,0", "1211"},
        DragCase{"EnnoltClearingDrag", 15, 4, 1, "1 2 3 4", "1212", "D0,0 M1,0 M2,0 U3,0", true,
                 "0@0,0 0@1,0 0@2,0 0@3,0", "0000"},
        DragCase{"EnnoltLeavesAndComesBackElsewhere", 15, 4, 1, "1 2 3 4", "0000",
                 "D0,0 Mo M2,0 Mo U1,0", true, "2@0,0 2@2,0", "2020"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumisk
