// The room-shading board view: its geometry and hit test, a table of touch gestures (taps,
// drags over undecided, dotted and shaded cells, gestures that leave the board or start
// beside it) with the statuses, history lines and clicks they leave, the frozen board of
// error display, and its drawing, recorded against the sizes and colours it must use and
// painted to pixels.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

#include "genres/stovid/ui_stovid_board_view_controller.h"
#include "platform/painter_context.h"
#include "platform/recording_context.h"
#include "platform/system_sound.h"
#include "platform/view_frame.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {

namespace {

using S = StovidBoardData;
using Screen = UIStovidBoardViewController;

// Views are sized so that cells are 30 points and the board's origin is (2.5, 2.5).
constexpr int kCell = 30;
constexpr float kOrigin = 2.5f;

std::shared_ptr<Problem> problem(int width, int height, std::string question) {
    return std::make_shared<Problem>(13, "rooms", 0, width, height, 1, "No. 1", std::nullopt,
                                     std::nullopt, std::nullopt, std::move(question));
}

// The view with the screen's colours on `question`; `statuses` (one digit per cell, in
// position order) set directly, without history lines.
std::unique_ptr<UIStovidBoardView> makeView(int width, int height, const std::string& question,
                                            const QString& statuses = {}) {
    auto view = std::make_unique<UIStovidBoardView>();
    setViewBackgroundColor(*view, Screen::kBackgroundColor);
    view->setLineColor(Screen::kLineColor);
    view->setFixBoxColor(Screen::kFixBoxColor);
    view->setBoxNumberColor(Screen::kBoxNumberColor);
    view->setErrorColor(Screen::kErrorColor);
    view->setErrorWeakColor(Screen::kErrorWeakColor);
    auto data = std::make_unique<S>();
    data->loadProblem(problem(width, height, question));
    for (int p = 0; p < statuses.size(); ++p) {
        data->statusUpdate(CellStatus::integer(statuses[p].digitValue()), p);
    }
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, width * kCell + 2 * kOrigin, height * kCell + 2 * kOrigin});
    return view;
}

// The statuses as digits, one a cell.
QString statusText(const S& data) {
    return test::statusText(data, {});
}

using test::cellCentre;
using test::touchScreen;

// Plays gestures on a shown view with a finger of the touch screen. Gestures are separated
// by "|"; in each, the finger lands on the first point, moves through the others and
// lifts at the last. A point is "x,y" (a cell's middle) or "off" (beside the board, inside
// the view); the gesture "reset" forgets the touch mode, as switching the error display
// does.
void perform(UIStovidBoardView& view, const QString& gestures) {
    for (const QString& gesture : gestures.split('|', Qt::SkipEmptyParts)) {
        if (gesture.trimmed() == "reset") {
            view.resetTouchMode();
            continue;
        }
        std::vector<QPoint> points;
        for (const QString& token : gesture.split(' ', Qt::SkipEmptyParts)) {
            if (token == "off") {
                points.emplace_back(1, 1);
            } else {
                const QStringList xy = token.split(',');
                points.push_back(cellCentre(view, xy[0].toInt(), xy[1].toInt()));
            }
        }
        QTest::touchEvent(&view, touchScreen()).press(1, points.front(), &view);
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            QTest::touchEvent(&view, touchScreen()).move(1, points[i], &view);
        }
        QTest::touchEvent(&view, touchScreen()).release(1, points.back(), &view);
    }
}

using test::rgb;

CheckElement record(int type, int x, int y) {
    return CheckElement(HeyaError::errorWithType(type, x, y));
}

// The drawing board: 3 x 2, a 2 x 2 room needing 1 at the left, a 1 x 2 room needing 12 at
// the right; (0, 0) and (2, 1) shaded, (1, 0) dotted.
//   #  o |#
//   .  . |.
std::unique_ptr<UIStovidBoardView> drawingBoard() {
    return makeView(3, 2, "0 0 2 2 1,2 0 1 2 12", "120001");
}

QImage paint(UIStovidBoardView& view) {
    const Rect bounds = viewBounds(view);
    QImage image(static_cast<int>(bounds.width), static_cast<int>(bounds.height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterContext context(painter);
    view.drawRect(context, bounds);
    return image;
}

}  // namespace

class StovidViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bundle_ = std::make_unique<test::TempBundle>(); }
    void cleanup() {
        setSystemSoundPlayObserver(nullptr);
        bundle_.reset();
    }

    void aTenByTenBoardInA320PointView() {
        auto view = makeView(10, 10, "0 0 10 10");
        setViewFrame(*view, {0, 0, 320, 320});
        QCOMPARE(view->cellSize(), 31u);  // 320 / 10.1333 = 31.58
        QCOMPARE(view->drawOPoint(31), (Point{5, 5}));
    }

    void aSquareBoardInAWideViewIsCentredAcross() {
        auto view = makeView(5, 5, "0 0 5 5");
        setViewFrame(*view, {0, 0, 200, 100});
        QCOMPARE(view->cellSize(), 19u);  // 100 / 5.1333 = 19.48
        QCOMPARE(view->drawOPoint(19), (Point{52.5f, 2.5f}));
    }

    void hitTestAtTheBoardsEdges_data() {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<int>("position");
        // Offsets from the origin of a 4 x 3 board with 30-point cells.
        QTest::newRow("the origin: cell 0") << 0.0f << 0.0f << 0;
        QTest::newRow("just inside the right edge") << 119.9f << 0.0f << 3;
        QTest::newRow("the right edge itself") << 120.0f << 0.0f << -1;
        QTest::newRow("just inside the bottom edge") << 0.0f << 89.9f << 8;
        QTest::newRow("the bottom edge itself") << 0.0f << 90.0f << -1;
        QTest::newRow("left of the board") << -0.1f << 10.0f << -1;
        QTest::newRow("above the board") << 10.0f << -0.1f << -1;
        QTest::newRow("cell (2, 1)") << 75.0f << 45.0f << 6;
    }
    void hitTestAtTheBoardsEdges() {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(int, position);
        auto view = makeView(4, 3, "0 0 4 3");
        QCOMPARE(view->cellSize(), 30u);
        QCOMPARE(view->drawOPoint(30), (Point{kOrigin, kOrigin}));
        QCOMPARE(view->positionRasterInt({kOrigin + dx, kOrigin + dy}), position);
    }

    void theTapCycleAndItsReverse_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("shifted");
        QTest::newRow("undecided") << 0 << 1 << 2;
        QTest::newRow("shaded") << 1 << 2 << 0;
        QTest::newRow("dot") << 2 << 0 << 1;
        QTest::newRow("outside the cycle") << 5 << -1 << -1;
    }
    void theTapCycleAndItsReverse() {
        QFETCH(int, status);
        QFETCH(int, plain);
        QFETCH(int, shifted);
        auto view = makeView(1, 1, "0 0 1 1", QString::number(status));
        QCOMPARE(view->toggleStatusX(0, 0), plain);
        view->setShiftTouch(true);
        QCOMPARE(view->toggleStatusX(0, 0), shifted);
    }

    // One row of five cells in two rooms (x 0-1 and x 2-4), and a second row below it.
    void gestures_data() {
        QTest::addColumn<QString>("before");  // the ten statuses, row 0 then row 1
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("gestures");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("lines");  // history lines added, one click each

        const QString empty = "0000000000";
        QTest::newRow("tap undecided: shaded") << empty << false << "0,0"
                                               << "1000000000" << 1;
        QTest::newRow("tap shaded: dot") << "1000000000" << false << "0,0"
                                         << "2000000000" << 1;
        QTest::newRow("tap dot: undecided") << "2000000000" << false << "0,0" << empty << 1;
        QTest::newRow("three taps: shaded, dot, undecided")
            << empty << false << "0,0 | 0,0 | 0,0" << empty << 3;
        QTest::newRow("shift, tap undecided: dot") << empty << true << "0,0"
                                                   << "2000000000" << 1;
        QTest::newRow("shift, tap dot: shaded") << "2000000000" << true << "0,0"
                                                << "1000000000" << 1;
        QTest::newRow("shift, tap shaded: undecided")
            << "1000000000" << true << "0,0" << empty << 1;
        QTest::newRow("hold and lift on one cell: once") << empty << false << "3,0 3,0 3,0"
                                                         << "0001000000" << 1;
        QTest::newRow("drag right over undecided cells shades each")
            << empty << false << "0,0 1,0 2,0 3,0 4,0"
            << "1111100000" << 5;
        QTest::newRow("drag from a dot clears dots and undecided cells alike")
            << "2202200000" << false << "0,0 1,0 2,0 3,0 4,0" << empty << 4;
        QTest::newRow("drag from shaded: a side neighbour stays, the next cells are dotted")
            << "1101000000" << false << "0,0 1,0 2,0 3,0 4,0"
            << "2121200000" << 3;
        QTest::newRow("drag from shaded: a second shaded cell two steps on is dotted")
            << "1110000000" << false << "0,0 1,0 2,0 3,0 4,0"
            << "2122200000" << 4;
        QTest::newRow("drag from shaded: a shaded cell entered diagonally is dotted")
            << "1000001000" << false << "0,0 1,1"
            << "2000002000" << 2;
        QTest::newRow("drag from shaded: a refused cell does not move the step count")
            << "1100001000" << false << "0,0 1,0 1,1"
            << "2100002000" << 2;
        QTest::newRow("drag from undecided over a shaded side neighbour")
            << "0100000000" << false << "0,0 1,0 2,0"
            << "1110000000" << 2;
        QTest::newRow("shift drag from undecided dots, passing a shaded side neighbour")
            << "0010000000" << true << "0,0 1,0 2,0 3,0"
            << "2212000000" << 3;
        QTest::newRow("a cell already in the status: no line, no click")
            << "0111100000" << false << "0,0 1,0 2,0 3,0 4,0"
            << "1111100000" << 1;
        QTest::newRow("staying in the last accepted cell adds nothing")
            << empty << false << "0,0 1,0 1,0 1,0 0,0"
            << "1100000000" << 2;
        QTest::newRow("leaving the board and coming back paints on")
            << empty << false << "0,0 1,0 off 3,0 4,0"
            << "1101100000" << 4;
        QTest::newRow("a gesture from beside the board forgets the last touch mode")
            << empty << false << "0,0 | off 2,0 3,0"
            << "1000000000" << 1;
        QTest::newRow("after a reset a gesture from beside the board changes nothing")
            << "2222200000" << false << "4,1 | reset | off 0,0 1,0"
            << "2222200001" << 1;
        QTest::newRow("a gesture wholly beside the board does nothing")
            << "1000000000" << false << "reset | off off"
            << "1000000000" << 0;
    }
    void gestures() {
        QFETCH(QString, before);
        QFETCH(bool, shift);
        QFETCH(QString, gestures);
        QFETCH(QString, after);
        QFETCH(int, lines);
        auto view = makeView(5, 2, "0 0 2 2,2 0 3 2", before);
        view->setEnableTouchClickSound(true);
        view->setShiftTouch(shift);
        int clicks = 0;
        setSystemSoundPlayObserver([&](SystemSoundID) { ++clicks; });
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        perform(*view, gestures);
        QCOMPARE(statusText(*view->boardData()), after);
        QCOMPARE(static_cast<int>(view->boardData()->operationStatus().size()), lines);
        QCOMPARE(clicks, lines);
    }

    void movesAreStampedWithTheClock() {
        auto view = makeView(2, 1, "0 0 2 1");
        ManualScheduler scheduler;
        TimerLogic clock(40, scheduler, [](const std::string&) {});
        view->setTimerLogic(&clock);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        perform(*view, "1,0");
        QCOMPARE(view->boardData()->operationStatus().back().time(), 40);
    }

    void errorDisplayFreezesTheBoard() {
        auto view = makeView(3, 1, "0 0 3 1 1", "100");
        view->changeEditorStatus(2, std::vector<CheckElement>{record(0, 0, 0)});
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        perform(*view, "1,0 2,0");
        QCOMPARE(view->touchMode(), 1);  // chosen, and the touch position moved
        QCOMPARE(view->touchPos(), 2);
        QCOMPARE(statusText(*view->boardData()), QStringLiteral("100"));
        view->changeEditorStatus(0, std::nullopt);
        QCOMPARE(view->touchMode(), -1);
        perform(*view, "1,0");
        QCOMPARE(statusText(*view->boardData()), QStringLiteral("110"));
    }

    void theDrawingUsesTheSizesAndColoursOfTheBoard() {
        auto view = drawingBoard();
        QCOMPARE(view->cellSize(), 30u);
        view->changeEditorStatus(
            2, std::vector<CheckElement>{record(1, 0, 0), record(2, 1, 1), record(0, 2, 0)});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QCOMPARE(QString::fromStdString(context.dump()),
                 QStringLiteral(
                     // 1. frame: 2 wide, wholly outside the grid
                     "setLineWidth 2\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "addRect 1.5 1.5 92 62\n"
                     "strokePath\n"
                     // 2. cells inset by 1 and stroked out to the cell border, by colour:
                     // shaded, the touching shaded cell in red, the named unshaded one in pink
                     "setStrokeColor 0 0 0 1\n"
                     "setFillColor 0 0 0 1\n"
                     "addRect 63.5 33.5 28 28\n"
                     "drawPath 3\n"
                     "setStrokeColor 1 0 0 1\n"
                     "setFillColor 1 0 0 1\n"
                     "addRect 3.5 3.5 28 28\n"
                     "drawPath 3\n"
                     "setStrokeColor 1 0.5 0.5 1\n"
                     "setFillColor 1 0.5 0.5 1\n"
                     "addRect 33.5 33.5 28 28\n"
                     "drawPath 3\n"
                     // 3. room numbers 7 from the cell's left, baseline 5 above its bottom;
                     // the unmet one in red, two digits narrowed without the spacing
                     "selectFont 30 1 \"Helvetica\"\n"
                     "setCharacterSpacing 30\n"
                     "setTextDrawingMode 0\n"
                     "setTextMatrix 1 0 0 -1 0 0\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "setFillColor 0.4 0.4 0.4 1\n"
                     "showTextAtPoint 9.5 27.5 \"1\"\n"
                     "setStrokeColor 1 0 0 1\n"
                     "setFillColor 1 0 0 1\n"
                     "setCharacterSpacing 0\n"
                     "setTextMatrix 0.55 0 0 -0.85 0 0\n"
                     "showTextAtPoint 69.5 27.5 \"12\"\n"
                     "setCharacterSpacing 30\n"
                     "setTextMatrix 1 0 0 -1 0 0\n"
                     // 4. the dot: a ring of 24 at inset 3, 1 wide, in black
                     "setLineWidth 1\n"
                     "setStrokeColor 0 0 0 1\n"
                     "addEllipseInRect 35.5 5.5 24 24\n"
                     "strokePath\n"
                     // 5. room borders 4 wide on the rooms' edges: each room's four sides,
                     // running on by 2 at both ends for square corners
                     "setLineWidth 4\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "moveToPoint 0.5 2.5\n"
                     "addLineToPoint 64.5 2.5\n"
                     "moveToPoint 0.5 62.5\n"
                     "addLineToPoint 64.5 62.5\n"
                     "moveToPoint 2.5 0.5\n"
                     "addLineToPoint 2.5 64.5\n"
                     "moveToPoint 62.5 0.5\n"
                     "addLineToPoint 62.5 64.5\n"
                     "moveToPoint 60.5 2.5\n"
                     "addLineToPoint 94.5 2.5\n"
                     "moveToPoint 60.5 62.5\n"
                     "addLineToPoint 94.5 62.5\n"
                     "moveToPoint 62.5 0.5\n"
                     "addLineToPoint 62.5 64.5\n"
                     "moveToPoint 92.5 0.5\n"
                     "addLineToPoint 92.5 64.5\n"
                     "strokePath\n"
                     // 6. grid 1 wide on whole points, last of all
                     "setLineWidth 1\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "moveToPoint 2.5 32\n"
                     "addLineToPoint 92.5 32\n"
                     "moveToPoint 32 2.5\n"
                     "addLineToPoint 32 62.5\n"
                     "moveToPoint 62 2.5\n"
                     "addLineToPoint 62 62.5\n"
                     "strokePath\n"));
    }

    void typeThreeRecordsTintTheCutOffCellsAndLeaveTheNumbers() {
        auto view = drawingBoard();
        view->changeEditorStatus(
            2, std::vector<CheckElement>{record(3, 1, 0), record(3, 2, 0), record(3, 1, 1)});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QStringList tinted;
        QStringList numberColours;
        std::string fill;
        const auto& ops = context.operations();
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].name == "setFillColor") {
                fill = ops[i].toString();
            }
            if (ops[i].name == "addRect" && fill == "setFillColor 1 0.5 0.5 1") {
                tinted << QString::fromStdString(ops[i].toString());
            }
            if (ops[i].name == "showTextAtPoint") {
                numberColours << QString::fromStdString(fill);
            }
        }
        // The dotted cell and the undecided ones; the shaded (2, 1) is not named.
        QCOMPARE(tinted, (QStringList{"addRect 33.5 3.5 28 28", "addRect 63.5 3.5 28 28",
                                      "addRect 33.5 33.5 28 28"}));
        QCOMPARE(numberColours,
                 (QStringList{"setFillColor 0.4 0.4 0.4 1", "setFillColor 0.4 0.4 0.4 1"}));
    }

    void aBoardWithoutNumbersOrDotsDrawsNoEmptyPaths() {
        auto view = makeView(1, 1, "0 0 1 1");
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        int paths = 0;
        for (const auto& op : context.operations()) {
            paths += op.name == "strokePath" || op.name == "drawPath" ? 1 : 0;
        }
        QCOMPARE(paths, 2);  // the frame and the room border; a 1 x 1 board has no grid
    }

    void thePaintedBoardShowsTheColours_data() {
        QTest::addColumn<bool>("errors");
        QTest::newRow("editing") << false;
        QTest::newRow("error display") << true;
    }
    void thePaintedBoardShowsTheColours() {
        QFETCH(bool, errors);
        auto view = drawingBoard();
        if (errors) {
            view->changeEditorStatus(
                2, std::vector<CheckElement>{record(1, 0, 0), record(2, 1, 1), record(0, 2, 0)});
        }
        const QImage image = paint(*view);
        const QRgb white = qRgb(255, 255, 255);
        const QRgb line = rgb(Screen::kLineColor);
        const QRgb black = rgb(Screen::kFixBoxColor);
        QCOMPARE(image.pixel(1, 20), line);  // frame, 0.5 to 2.5
        QCOMPARE(image.pixel(7, 29), errors ? rgb(Screen::kErrorColor) : black);  // (0, 0)
        QCOMPARE(image.pixel(77, 47), black);                                     // shaded (2, 1)
        QCOMPARE(image.pixel(47, 47), errors ? rgb(Screen::kErrorWeakColor) : white);
        QCOMPARE(image.pixel(17, 47), white);  // plain undecided (0, 1)
        QCOMPARE(image.pixel(47, 17), white);  // inside the dot's ring
        // The ring's top, y 5 to 6: darker than the grey lines could make it, so black.
        QVERIFY(qGray(image.pixel(47, 5)) < 90);
        QCOMPARE(image.pixel(61, 40), line);  // the room border, x 60.5 to 64.5
        // The grid line at x 32, 1 wide, straddles two pixel columns in grey.
        const QRgb grid = image.pixel(31, 47);
        QVERIFY(qRed(grid) == qGreen(grid) && qGreen(grid) == qBlue(grid) && qRed(grid) < 230);

        auto count = [&](int x0, int x1, int y0, int y1, auto test) {
            int n = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    n += test(image.pixel(x, y)) ? 1 : 0;
                }
            }
            return n;
        };
        // The 1 in grey ink on the red or black cell.
        QVERIFY(count(5, 31, 5, 31, [&](QRgb c) { return c == line; }) > 15);
        // Both digits of the 12 inside its cell, between the room borders.
        const auto inked = [&](QRgb c) { return c != white; };
        QVERIFY(count(65, 90, 5, 31, inked) > 60);
        QVERIFY(count(65, 78, 5, 31, inked) > 20);  // the 1
        QVERIFY(count(78, 90, 5, 31, inked) > 20);  // the 2
        if (errors) {
            const auto reddish = [](QRgb c) { return qRed(c) > qGreen(c) + 60; };
            QVERIFY(count(65, 90, 5, 31, reddish) > 40);
            QCOMPARE(count(90, 95, 0, 65, reddish), 0);
        }
    }

    void aLoneRoomHasSquareCorners() {
        // 3 x 3 with one room in the middle: c = 98, origin (8, 8), borders 13.07 wide.
        auto view = makeView(3, 3, "1 1 1 1 1");
        setViewFrame(*view, {0, 0, 310, 310});
        QCOMPARE(view->cellSize(), 98u);
        const QImage image = paint(*view);
        const QRgb line = rgb(Screen::kLineColor);
        // The room's top-left corner at (106, 106): its outline reaches 6.53 beyond it both
        // ways, as a rectangle stroked with mitred corners does.
        QCOMPARE(image.pixel(101, 101), line);
        QCOMPARE(image.pixel(208, 208), line);  // the bottom-right corner at (204, 204)
        QCOMPARE(image.pixel(98, 60), qRgb(255, 255, 255));    // beyond the corner's reach
        QCOMPARE(image.pixel(150, 101), line);                 // the top side
        QCOMPARE(image.pixel(150, 150), qRgb(255, 255, 255));  // inside the room
    }

private:
    std::unique_ptr<test::TempBundle> bundle_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::StovidViewTest)
#include "stovid_view_test.moc"
