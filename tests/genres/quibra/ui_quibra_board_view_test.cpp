// The rectangle-division board view: its geometry and clamping hit test, gestures by finger
// and mouse with the rectangles and history lines they leave, the far corner kept when
// reshaping, the frozen board of error display, the click, and its drawing, recorded
// against the sizes and colours it must use and painted to pixels.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>

#include "genres/quibra/ui_quibra_board_view.h"
#include "genres/quibra/ui_quibra_board_view_controller.h"
#include "platform/painter_context.h"
#include "platform/recording_context.h"
#include "platform/view_frame.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {

namespace {

using Controller = UIQuibraBoardViewController;

// A board view with the screen's colours on a `w` x `h` problem, in a view of `vw` x `vh`
// points.
std::unique_ptr<UIQuibraBoardView> makeView(int w, int h, std::optional<std::string> question,
                                            float vw, float vh) {
    // The board data is handed over to the view with a move, so tests reach it afterwards through
    // view->boardData(). A question of std::nullopt gives a board without numbers; otherwise it is
    // a text of w * h numbers, row by row, where 0 is a plain cell.
    auto view = std::make_unique<UIQuibraBoardView>();
    Controller::setColors(*view);
    auto data = std::make_unique<QuibraBoardData>();
    data->loadProblem(std::make_shared<Problem>(17, "c", 0, w, h, 1, "n", std::nullopt,
                                                std::nullopt, std::nullopt, std::move(question)));
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, vw, vh});
    return view;
}

// Places the rectangles of an area list text ("sx-sy-ex-ey ...") one by one.
void place(UIQuibraBoardView& view, const QString& areas) {
    // This goes straight to the board data, past the touch code. It still writes one history line
    // per rectangle, stamped 0, so tests that count lines must start from the number left here.
    for (const AreaRef& area : QuibraArea::parseArea(areas.toStdString())) {
        view.boardData()->updateStatus(area, 0, area->sx(), area->sy());
    }
}

// The rectangles on the board, their texts sorted and joined by spaces.
QString areasText(const UIQuibraBoardView& view) {
    // Sorting frees the expected texts from the order in which the board keeps its rectangles. An
    // empty board gives an empty string.
    QStringList texts;
    for (const AreaRef& area : view.boardData()->allArea()) {
        texts << QString::fromStdString(area->text());
    }
    texts.sort();
    return texts.join(' ');
}

// The middle of cell (x, y); cells outside the board give points off it.
QPoint cellPoint(const UIQuibraBoardView& view, int x, int y) {
    return test::cellPoint(view, x, y);
}

// A touch set of one finger at the middle of cell (x, y), moved by `offset` points.
TouchSet touchAt(const UIQuibraBoardView& view, int x, int y, QPoint offset = {}) {
    // The offset lets a test move the finger without leaving the cell: in a 48-point cell the
    // middle plus (3, 3) is still the same cell.
    const QPoint p = cellPoint(view, x, y) + offset;
    return {Touch{1, {float(p.x()), float(p.y())}, false}};
}

using test::touchScreen;

// Cells "x,y x,y ..." to points.
std::vector<QPoint> pathPoints(const UIQuibraBoardView& view, const QString& path) {
    // Cells may be negative or past the last column, as in "-3,2", to make points beside the
    // board. An empty path gives no points, which the two gesture helpers can't take because they
    // read the first and last one.
    std::vector<QPoint> points;
    for (const QString& cell : path.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = cell.split(',');
        points.push_back(cellPoint(view, xy[0].toInt(), xy[1].toInt()));
    }
    return points;
}

// A gesture along `path`: down at its first point, through the others, up at its last.
void fingerGesture(UIQuibraBoardView& view, const std::vector<QPoint>& points) {
    // Each touchEvent() temporary sends its event when it is destroyed at the end of the
    // statement, so the steps arrive one by one. The shared id 1 makes them one finger. A path of
    // a single cell sends just a press and a release, which is a tap.
    QTest::touchEvent(&view, touchScreen()).press(1, points.front(), &view);
    for (std::size_t i = 1; i < points.size(); ++i) {
        QTest::touchEvent(&view, touchScreen()).move(1, points[i], &view);
    }
    QTest::touchEvent(&view, touchScreen()).release(1, points.back(), &view);
}

// The same gesture with the left button, so that one table of expected results can serve both
// kinds of input. The points must not be empty here either.
void mouseGesture(UIQuibraBoardView& view, const std::vector<QPoint>& points) {
    QTest::mousePress(&view, Qt::LeftButton, {}, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        QTest::mouseMove(&view, points[i]);
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, points.back());
}

// The newest history line as text, or an empty string when there is no history. Its fields are the
// position of the move, the rectangles removed, the rectangle placed and the time stamp:
// "5,,1-1-1-1,7" is a move at cell 5 that removed nothing, placed one cell and was made at 7.
QString lastLine(const UIQuibraBoardView& view) {
    const auto& history = view.boardData()->operationStatus();
    return history.empty()
               ? QString()
               : QString::fromStdString(view.boardData()->packHistoryLine(history.back()));
}

// The small board of the drawing tests: c 30 in a 95 x 70 view, origin (2.5, 5), t 1, T 2.
//   2 . .
//   . . 12
std::unique_ptr<UIQuibraBoardView> drawingBoard() {
    auto view = makeView(3, 2, "2 0 0 0 0 12", 95, 70);
    // The left rectangle has two cells and contains the 2, so it holds its number. The middle one
    // contains no number, so it doesn't. Column 2 stays uncovered, which leaves the 12 and the
    // plain cell above it in view.
    place(*view, "0-0-0-1 1-0-1-1");
    return view;
}

// Whether two pixels differ by at most 2 in every channel (antialiasing and rounding).
bool near(QRgb a, QRgb b) {
    // Alpha is left out of the comparison, since the pictures are painted on an opaque ground.
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// `top` with its alpha over the opaque `under`, as 8-bit channels.
QRgb over(const Color& top, QRgb under) {
    // Colour channels run from 0 to 1 and pixel channels from 0 to 255. For example 0.25 at alpha
    // 0.5 over 255 gives 31.875 + 127.5 = 159.375, rounded to 159.
    auto mix = [&](float c, int u) { return qRound(c * 255 * top.alpha + u * (1 - top.alpha)); };
    return qRgb(mix(top.red, qRed(under)), mix(top.green, qGreen(under)),
                mix(top.blue, qBlue(under)));
}

// With alpha forced to 1 the colour underneath has weight 0, so the 0 passed for it has no effect.
QRgb rgb(const Color& c) {
    return over(Color{c.red, c.green, c.blue, 1}, 0);
}

// A macro and not a function, because a failing QVERIFY2 returns from the function it stands in:
// here that ends the test itself, and the failure is reported at the line of the pixel. The
// do/while makes it a single statement that is safe after an if. The pixel is read once into `got`
// for both the check and the message.
#define COMPARE_PIXEL(image, x, y, expected)                                              \
    do {                                                                                  \
        const QRgb got = (image).pixel(x, y);                                             \
        QVERIFY2(near(got, expected), qPrintable(QStringLiteral("(%1, %2) is %3, not %4") \
                                                     .arg(x)                              \
                                                     .arg(y)                              \
                                                     .arg(got, 8, 16)                     \
                                                     .arg(QRgb(expected), 8, 16)));       \
    } while (false)

// Paints the view through the real painter onto white, so the expected value of a translucent
// colour can be worked out with over().
QImage paint(UIQuibraBoardView& view, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned; a QPainter must not be
        // active on an image that is being handed on.
        QPainter painter(&image);
        PainterContext context(painter);
        view.drawRect(context, viewBounds(view));
    }
    return image;
}

// Keeps a painted picture, four times enlarged, for a look when LUMISK_TEST_PICTURES names
// a directory.
void keep(const QImage& image, const QString& name) {
    // An unset variable reads as an empty string, so an ordinary run writes no files.
    const QString dir = qEnvironmentVariable("LUMISK_TEST_PICTURES");
    if (!dir.isEmpty()) {
        image.scaled(image.size() * 4).save(QDir(dir).filePath(name + ".png"));
    }
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot named like a test with _data added supplies
// the rows it is run with. Tests of the event path show the view, wait until it is exposed and
// send finger or mouse events. Others call the touches methods directly to look at the state
// between two steps, and the drawing tests call drawRect with a recording or a painting context.
// Each test builds its own view, so no board state passes from one to the next.
class QuibraBoardViewTest : public QObject {
    Q_OBJECT

private slots:
    // The column types must be the ones QFETCH names in the test, which is why the cell size is
    // given as 31u and the lengths as floats.
    void theGridFitsAndIsCentred_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<float>("vw");
        QTest::addColumn<float>("vh");
        QTest::addColumn<unsigned>("c");
        QTest::addColumn<float>("ox");
        QTest::addColumn<float>("oy");
        // Ten cells of 31 take 310 points, and half of the 10 left over is the origin, 5. A cell
        // of 32 would fill the view with no margin at all.
        QTest::newRow("10 x 10 in 320 x 320")
            << 10 << 10 << 320.0f << 320.0f << 31u << 5.0f << 5.0f;
        // The height decides the cell size. 3 * 31 = 93 leaves 7, so y starts at 3.5; 5 * 31 = 155
        // leaves 145, so x starts at 72.5.
        QTest::newRow("5 x 3 in a wide view") << 5 << 3 << 300.0f << 100.0f << 31u << 72.5f << 3.5f;
        QTest::newRow("3 x 5 in a tall view") << 3 << 5 << 100.0f << 300.0f << 31u << 3.5f << 72.5f;
    }
    void theGridFitsAndIsCentred() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(float, vw);
        QFETCH(float, vh);
        QFETCH(unsigned, c);
        QFETCH(float, ox);
        QFETCH(float, oy);
        auto view = makeView(w, h, std::nullopt, vw, vh);
        QCOMPARE(view->cellSize(), c);
        QCOMPARE(view->drawOPoint(c), (Point{ox, oy}));
    }

    // Positions count row by row, x + 4 * y on this board, so cell (2, 1) is 6. A point beside the
    // board belongs to the nearest column and row, each clamped on its own.
    void everyPointFallsOnACell_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("position");
        // A 4 x 3 board with c 48 in a 200 x 200 view: origin (4, 28).
        QTest::newRow("inside cell (2, 1)") << 4 + 48 * 2.5f << 28 + 48 * 1.5f << 6;
        QTest::newRow("the top-left corner") << 4.0f << 28.0f << 0;
        QTest::newRow("far left at the height of row 2") << 0.0f << 28 + 48 * 2.5f << 8;
        // (3 - 4) / 48 is about -0.02. Rounded toward zero that is already column 0, where
        // rounding down would give -1.
        QTest::newRow("just left of the board: toward zero") << 3.0f << 30.0f << 0;
        QTest::newRow("above column 1") << 4 + 48 * 1.5f << 1.0f << 1;
        // (196 - 4) / 48 is exactly 4, one past the last column, and is pulled back to 3.
        QTest::newRow("the right edge itself") << 4 + 48 * 4.0f << 30.0f << 3;
        // The column comes out as 4 and the row as 3; clamped to 3 and 2 they give 3 + 4 * 2 = 11.
        QTest::newRow("below and right of the board") << 199.0f << 199.0f << 11;
        // Values this large don't fit an int, and converting them is undefined in C++, so the
        // clamp has to come before the conversion. Column 0 and row 2 give 8.
        QTest::newRow("far outside the view") << -1e30f << 1e30f << 8;
    }
    void everyPointFallsOnACell() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, position);
        auto view = makeView(4, 3, std::nullopt, 200, 200);
        QCOMPARE(view->cellSize(), 48u);
        QCOMPARE(view->positionRasterInt({x, y}), position);
    }

    // With no cells there is nothing to clamp to, so the hit test answers -1. A press and release
    // must cope with that position without writing history, and drawing must give no operations,
    // not even a frame.
    void aBoardWithoutCellsHasNoPositions() {
        auto view = makeView(0, 0, std::nullopt, 200, 200);
        QCOMPARE(view->positionRasterInt({10, 10}), -1);
        view->touchesBegan({Touch{1, {10, 10}, false}});
        view->touchesEnded({Touch{1, {10, 10}, false}});
        QVERIFY(view->boardData()->operationStatus().empty());
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QVERIFY(context.operations().empty());
    }

    // The text of the started rectangle begins with the corner that stays fixed and ends with the
    // touched cell. Column and row are chosen separately, each from the corner farther from the
    // touch, and a tie goes to the end corner of the placed rectangle.
    void aTouchDownStartsFromTheFarCorner_data() {
        QTest::addColumn<QString>("placed");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("started");
        QTest::newRow("an empty cell: itself") << "" << 1 << 2 << "1-2-1-2";
        QTest::newRow("row tie takes the end corner's row") << "0-0-2-2" << 2 << 1 << "0-2-2-1";
        QTest::newRow("a corner: the opposite one") << "0-0-2-2" << 0 << 0 << "2-2-0-0";
        QTest::newRow("the middle: both ties, the end corner") << "0-0-2-2" << 1 << 1 << "2-2-1-1";
        // The same cells as in the row above with the corners swapped. The end corner is now (0,
        // 0), so the ties at the middle go there instead of to (2, 2).
        QTest::newRow("stored the other way round") << "2-2-0-0" << 1 << 1 << "0-0-1-1";
        QTest::newRow("a one-cell rectangle") << "1-1-1-1" << 1 << 1 << "1-1-1-1";
    }
    void aTouchDownStartsFromTheFarCorner() {
        QFETCH(QString, placed);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, started);
        auto view = makeView(3, 3, std::nullopt, 100, 100);
        place(*view, placed);
        const AreaRef area = view->startQuibraArea(x + 3 * y);
        QCOMPARE(QString::fromStdString(area->text()), started);
        // In the one-cell row both texts are 1-1-1-1, so comparing texts could not show this; the
        // pointers do.
        QVERIFY(view->boardData()->areaAtPos(x + 3 * y) != area.get());  // always a new record
    }

    // The position in a history line is the fixed corner of the new rectangle, x + 4 * y, or the
    // tapped cell when a rectangle is removed. The corners stay in the order in which they were
    // drawn and aren't sorted.
    void gesturesLeaveRectanglesAndOneHistoryLine_data() {
        QTest::addColumn<QString>("placed");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("line");
        // A 4 x 3 board; moves are stamped 7.
        QTest::newRow("tap on an empty cell") << ""
                                              << "1,1"
                                              << "1-1-1-1"
                                              << "5,,1-1-1-1,7";
        QTest::newRow("tap on a rectangle removes it") << "0-0-1-1"
                                                       << "1,1"
                                                       << ""
                                                       << "5,0-0-1-1,,7";
        // Repeated moves within the pressed cell leave the gesture a tap, so one cell is placed.
        QTest::newRow("moves inside the cell make no drag") << ""
                                                            << "2,0 2,0 2,0"
                                                            << "2-0-2-0"
                                                            << "2,,2-0-2-0,7";
        QTest::newRow("drag from an empty cell") << ""
                                                 << "0,0 1,0 2,1"
                                                 << "0-0-2-1"
                                                 << "0,,0-0-2-1,7";
        QTest::newRow("drag up and left") << ""
                                          << "3,2 2,2 1,1"
                                          << "3-2-1-1"
                                          << "11,,3-2-1-1,7";
        // The touch is on (2, 1), position 6, but the line says 8, the fixed corner (0, 2). The
        // old and the new rectangle stand in the same line, so reshaping is a single move.
        QTest::newRow("reshaping keeps the far corner") << "0-0-2-2"
                                                        << "2,1 1,1"
                                                        << "0-2-1-1"
                                                        << "8,0-0-2-2,0-2-1-1,7";
        QTest::newRow("out and back into an empty start cell") << ""
                                                               << "1,1 2,1 1,1"
                                                               << "1-1-1-1"
                                                               << "5,,1-1-1-1,7";
        // The pressed corner (1, 1) has (2, 2) opposite, position 10. The finger ends where it
        // started, but having left the cell it is no longer tapping, so the same cells are placed
        // again with their corners turned round.
        QTest::newRow("out and back into a rectangle reshapes, not removes")
            << "1-1-2-2"
            << "1,1 1,0 1,1"
            << "2-2-1-1"
            << "10,1-1-2-2,2-2-1-1,7";
        // The press at (0, 1) lies in the middle of a column of three, so the row tie picks row 2
        // and the fixed corner is (0, 2). Dragging to (3, 1) covers rows 1 and 2 across the board
        // and meets both rectangles, which are listed together.
        QTest::newRow("over two rectangles removes both") << "0-0-0-2 2-1-3-2"
                                                          << "0,1 3,1"
                                                          << "0-2-3-1"
                                                          << "8,0-0-0-2 2-1-3-2,0-2-3-1,7";
        // Both points clamp to column 0, so no new cell is entered and the gesture stays a tap.
        QTest::newRow("far left of row 2 taps cell (0, 2)") << ""
                                                            << "-3,2 -1,2"
                                                            << "0-2-0-2"
                                                            << "8,,0-2-0-2,7";
        // The points clamp to (3, 0), (3, 1) and (3, 2), so the drag follows the right-hand column
        // down.
        QTest::newRow("from beyond the right to below the board") << ""
                                                                  << "6,0 6,1 6,5"
                                                                  << "3-0-3-2"
                                                                  << "3,,3-0-3-2,7";
    }
    void gesturesLeaveRectanglesAndOneHistoryLine() {
        QFETCH(QString, placed);
        QFETCH(QString, path);
        QFETCH(QString, after);
        QFETCH(QString, line);
        // Both kinds of input must leave the same result; `by` in the messages tells which one
        // failed, as the row name can't.
        for (const bool finger : {true, false}) {
            auto view = makeView(4, 3, "0 0 0 0 0 0 0 0 0 0 0 0", 200, 200);
            ManualScheduler scheduler;
            // The clock starts at 7 and nothing here advances it, so the moves are stamped 7 while
            // those made by place() keep their 0.
            TimerLogic clock(7, scheduler, [](const std::string&) {});
            view->setTimerLogic(&clock);
            place(*view, placed);
            // Counted after place(), which has added a line for each rectangle it put down.
            const std::size_t before = view->boardData()->operationStatus().size();
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view.get()));
            const auto points = pathPoints(*view, path);
            if (finger) {
                fingerGesture(*view, points);
            } else {
                mouseGesture(*view, points);
            }
            const char* by = finger ? "by finger" : "by mouse";
            QVERIFY2(areasText(*view) == after, by);
            QVERIFY2(lastLine(*view) == line, by);
            // One line per gesture, even where two rectangles give way to a new one.
            QVERIFY2(view->boardData()->operationStatus().size() == before + 1, by);
            // The release must also clear the drag state, or the next touch would start from
            // leftovers.
            QVERIFY2(!view->currentArea() && view->startPos() == -1, by);
        }
    }

    // Calls the handlers directly to see the state in the middle of a drag. startPos() holds the
    // pressed cell for as long as the gesture can still be a tap and is -1 from the first step
    // into another cell.
    void theDraggedRectangleFollowsTheFinger() {
        auto view = makeView(4, 3, std::nullopt, 200, 200);
        view->touchesBegan({Touch{1, {30, 50}, false}});  // cell (0, 0)
        QCOMPARE(view->startPos(), 0);
        QCOMPARE(QString::fromStdString(view->currentArea()->text()), QStringLiteral("0-0-0-0"));
        // (40 - 4) / 48 and (60 - 28) / 48 are both below 1, so this is still column 0 and row 0.
        view->touchesMoved({Touch{1, {40, 60}, false}});  // still (0, 0): no step
        QCOMPARE(view->startPos(), 0);
        view->touchesMoved({Touch{1, {80, 100}, false}});  // (1, 1)
        QCOMPARE(view->startPos(), -1);
        QCOMPARE(view->touchPos(), 5);
        QCOMPARE(QString::fromStdString(view->currentArea()->text()), QStringLiteral("0-0-1-1"));
        QVERIFY(view->boardData()->operationStatus().empty());  // the board changes on release
        // The platform takes the touch away: no move, nothing left drawn.
        view->touchesCancelled({Touch{1, {80, 100}, false}});
        QVERIFY(!view->currentArea());
        QVERIFY(view->boardData()->operationStatus().empty());
    }

    // Status 2 is the error display with its list of cells, and status 0 is editing. The test
    // covers whole gestures while frozen, then a switch of status in the middle of a gesture in
    // both directions.
    void errorDisplayFreezesTheBoard() {
        auto view = makeView(4, 3, std::nullopt, 200, 200);
        place(*view, "0-0-1-1");
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->changeEditorStatus(2, std::vector<CheckElement>{11});
        // A tap on the rectangle, a tap on an empty cell, a drag over empty cells and a drag out
        // of the rectangle: while editing, each of these would change the board.
        for (const char* path : {"0,0", "2,2", "2,0 3,1", "1,1 2,2"}) {
            fingerGesture(*view, pathPoints(*view, path));
            QVERIFY(!view->currentArea());
        }
        QCOMPARE(areasText(*view), QStringLiteral("0-0-1-1"));
        // The one line is the one written by place().
        QCOMPARE(view->boardData()->operationStatus().size(), std::size_t{1});

        // A touch that went down during error display makes nothing once it is left.
        view->touchesBegan(touchAt(*view, 3, 2));
        // Editing is back before the finger moves, but the press started no rectangle, so the move
        // and the release have nothing to work on.
        view->changeEditorStatus(0, std::nullopt);
        view->touchesMoved(touchAt(*view, 2, 2));
        view->touchesEnded(touchAt(*view, 2, 2));
        QCOMPARE(view->boardData()->operationStatus().size(), std::size_t{1});

        // A drag under way when the errors are shown is dropped, not drawn on.
        view->touchesBegan(touchAt(*view, 3, 0));
        view->touchesMoved(touchAt(*view, 3, 2));
        view->changeEditorStatus(2, std::vector<CheckElement>{11});
        // Checked before the release, so it is the change of status that must drop the drag.
        QVERIFY(!view->currentArea());
        view->touchesEnded(touchAt(*view, 3, 2));
        view->changeEditorStatus(0, std::nullopt);
        QCOMPARE(view->boardData()->operationStatus().size(), std::size_t{1});
        QVERIFY(!view->currentArea());
    }

    void everyCellStepClicksUnlessErrorsAreShown() {
        test::TempBundle bundle;  // the click sound is made from the bundle
        auto view = makeView(4, 3, std::nullopt, 200, 200);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->setEnableTouchClickSound(true);
        int clicks = 0;
        // The observer is global and holds a reference to the local `clicks`.
        setSystemSoundPlayObserver([&](SystemSoundID) { ++clicks; });
        // Down, two new cells, a step inside the last one (none), up.
        view->touchesBegan(touchAt(*view, 0, 0));
        view->touchesMoved(touchAt(*view, 1, 0));
        view->touchesMoved(touchAt(*view, 2, 0));
        view->touchesMoved(touchAt(*view, 2, 0, QPoint(3, 3)));
        view->touchesEnded(touchAt(*view, 2, 0));
        // Kept apart so that clicks made while frozen can be counted as the difference.
        const int editing = clicks;
        view->changeEditorStatus(2, std::vector<CheckElement>{0});
        fingerGesture(*view, pathPoints(*view, "0,1 1,1"));
        const int frozen = clicks - editing;
        // Removed before the comparisons, since a failing QCOMPARE returns at once and would leave
        // the observer pointing at a counter that is gone.
        setSystemSoundPlayObserver(nullptr);
        QCOMPARE(editing, 4);
        QCOMPARE(frozen, 0);
    }

    // A rectangle passes when it contains exactly one number and that number equals its count of
    // cells.
    void aRectangleHoldsItsNumber_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("holds");
        // 4 x 3:  2 . . 3
        //         . . . .
        //         . 6 . .
        QTest::newRow("one number, its size") << "0-0-1-0" << true;
        QTest::newRow("one number, another size") << "0-0-0-2" << false;
        QTest::newRow("two numbers") << "0-0-3-0" << false;
        QTest::newRow("no number") << "1-1-2-1" << false;
        // Columns 1 to 3 and rows 1 to 2 make six cells. The start corner is beyond the end corner
        // on both axes, so the size must not depend on their order.
        QTest::newRow("six cells around the 6") << "3-2-1-1" << true;
    }
    void aRectangleHoldsItsNumber() {
        QFETCH(QString, area);
        QFETCH(bool, holds);
        auto view = makeView(4, 3, "2 0 0 3 0 0 0 0 0 6 0 0", 200, 200);
        QCOMPARE(view->areaSizeCheck(*QuibraArea::parseArea(area.toStdString()).front()), holds);
    }

    // One digit starts a quarter of the cell in, 10 + 7.5. Longer numbers start an eighth in, 10 +
    // 3.75, and are narrowed to three quarters for two digits (0.9 * 0.75 = 0.675) and to half for
    // three (0.45). The height stays at 0.9, and the plain matrix is set again afterwards so that
    // the next number isn't narrowed too.
    void numbersOfSeveralDigitsAreSqueezed_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("drawn");
        // In the cell box at (10, 20) of a 30-point cell, baseline 20 + 25.
        QTest::newRow("7") << 7 << "showTextAtPoint 17.5 45 \"7\"\n";
        QTest::newRow("12") << 12
                            << "setTextMatrix 0.675 0 0 -0.9 0 0\nshowTextAtPoint 13.75 45 \"12\"\n"
                               "setTextMatrix 0.9 0 0 -0.9 0 0\n";
        QTest::newRow("123")
            << 123
            << "setTextMatrix 0.45 0 0 -0.9 0 0\nshowTextAtPoint 13.75 45 \"123\"\n"
               "setTextMatrix 0.9 0 0 -0.9 0 0\n";
        QTest::newRow("0 draws nothing") << 0 << "";
        QTest::newRow("-5 draws nothing") << -5 << "";
    }
    void numbersOfSeveralDigitsAreSqueezed() {
        QFETCH(int, number);
        QFETCH(QString, drawn);
        // The board only provides a view to call; draw() is given the cell's corner and size as
        // arguments.
        auto view = makeView(1, 1, std::nullopt, 50, 50);
        RecordingContext context;
        view->draw(context, number, 10, 20, 30);
        QCOMPARE(QString::fromStdString(context.dump()), drawn);
    }

    // Compares the complete list of drawing operations, so a changed order fails as well as a
    // changed size or colour. The order decides what covers what: rectangles tint the numbers
    // below them, the grid runs over the rectangles, and the size label comes last.
    void theDrawingUsesTheSizesAndColoursOfTheBoard() {
        auto view = drawingBoard();
        QCOMPARE(view->cellSize(), 30u);
        // The screen gives both rectangle fills one colour; another one here shows which
        // rectangle holds its number.
        view->setAreaFillMisColor({0.5f, 0, 0, 0.5f});
        view->changeEditorStatus(2, std::vector<CheckElement>{0, 2});
        // Set after the change of status, because switching to error display drops a rectangle
        // under way. It covers columns 1 and 2 in both rows, four cells, and so gets a size label.
        view->setCurrentArea(QuibraArea::initAreaSx(2, 1, 1, 0));
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        // The rectangles follow from c 30 and the inset 1.5: the first starts at 2.5 + 1.5 = 4 and
        // is 2 * 30 - 3 = 57 high. Grid lines drop the half point, so 2.5 + 30 = 32.5 is drawn at
        // 32.
        QCOMPARE(QString::fromStdString(context.dump()),
                 QStringLiteral(
                     // 1. frame: 2 wide, its outer edge 1.5 outside the grid
                     "setLineWidth 2\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "strokeRect 2 4.5 91 61\n"
                     // 2. discs in the cell boxes (inset 1.5, side 27); the error set names
                     // the 2 (a red disc) and the plain cell (2, 0) (a red box)
                     "setFillColor 1 0 0 1\n"
                     "addEllipseInRect 4 6.5 27 27\n"
                     "drawPath 0\n"
                     "fillRect 64 6.5 27 27\n"
                     "setFillColor 0 0 0 1\n"
                     "addEllipseInRect 64 36.5 27 27\n"
                     "drawPath 0\n"
                     // 3. numbers at 0.9 of the cell, 1 higher; 12 squeezed
                     "selectFont 30 1 \"Helvetica\"\n"
                     "setTextDrawingMode 0\n"
                     "setTextMatrix 0.9 0 0 -0.9 0 0\n"
                     "setStrokeColor 1 1 1 1\n"
                     "setFillColor 1 1 1 1\n"
                     "showTextAtPoint 10 29 \"2\"\n"
                     "setTextMatrix 0.675 0 0 -0.9 0 0\n"
                     "showTextAtPoint 66.25 59 \"12\"\n"
                     "setTextMatrix 0.9 0 0 -0.9 0 0\n"
                     // 4. placed rectangles 1.5 inside their cells: outlined, then filled
                     "setLineWidth 1\n"
                     "setStrokeColor 0.25 0.25 0.25 1\n"
                     "setFillColor 0.25 0.25 0.25 0.5\n"
                     "addRect 4 6.5 27 57\n"
                     "drawPath 2\n"
                     "fillRect 4 6.5 27 57\n"
                     "setFillColor 0.5 0 0 0.5\n"
                     "addRect 34 6.5 27 57\n"
                     "drawPath 2\n"
                     "fillRect 34 6.5 27 57\n"
                     // 5. the dragged one
                     "setStrokeColor 0.25 0.5 1 1\n"
                     "setFillColor 0.25 0.5 1 0.25\n"
                     "addRect 34 6.5 57 57\n"
                     "drawPath 2\n"
                     "fillRect 34 6.5 57 57\n"
                     // 6. grid 1 wide on whole points
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "moveToPoint 2.5 35\n"
                     "addLineToPoint 92.5 35\n"
                     "moveToPoint 32 5\n"
                     "addLineToPoint 32 65\n"
                     "moveToPoint 62 5\n"
                     "addLineToPoint 62 65\n"
                     "strokePath\n"
                     // 7. its size on a light square in its middle
                     "setFillColor 1 1 1 0.75\n"
                     "fillRect 49 21.5 27 27\n"
                     "setFillColor 0 0 0 1\n"
                     "showTextAtPoint 55 44 \"4\"\n"));
    }

    // Three cells stay below the size at which the label appears, while the four of the test
    // before have it. Without a label the grid's strokePath is the last operation.
    void aDragOfThreeCellsShowsNoSize() {
        auto view = drawingBoard();
        view->setCurrentArea(QuibraArea::initAreaSx(0, 0, 2, 0));
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QVERIFY(!context.operations().empty());
        QCOMPARE(context.operations().back().name, std::string("strokePath"));  // the grid
    }

    void thePaintedBoardShowsTheColours_data() {
        QTest::addColumn<bool>("errors");
        QTest::newRow("editing, dragging") << false;
        QTest::newRow("error display") << true;
    }
    void thePaintedBoardShowsTheColours() {
        QFETCH(bool, errors);
        // c 60 in a 190 x 140 view: origin (5, 10).
        auto view = makeView(3, 2, "2 0 0 0 0 12", 190, 140);
        place(*view, "0-0-0-1 1-0-1-1");
        if (errors) {
            view->changeEditorStatus(2, std::vector<CheckElement>{0, 2});
        } else {
            view->setCurrentArea(QuibraArea::initAreaSx(2, 1, 1, 0));
        }
        const QImage image = paint(*view, 190, 140);
        keep(image, errors ? "quibra-errors" : "quibra-dragging");
        const QRgb white = qRgb(255, 255, 255);
        // These hold for cells without a disc, where the white ground lies directly under the
        // fill.
        const QRgb placed = over(Controller::kAreaFillColor, white);
        const QRgb dragged = over(Controller::kAreaCurrentFillColor, white);
        COMPARE_PIXEL(image, 3, 70, rgb(Controller::kLineColor));          // the frame
        COMPARE_PIXEL(image, 95, 3, white);                                // outside it
        // In cell (0, 1), which has no number, so the fill lies on white.
        COMPARE_PIXEL(image, 40, 120, placed);                             // a rectangle
        // The first column ends at x 65 and the rectangle is inset by 3, which puts its right edge
        // at 62.
        COMPARE_PIXEL(image, 62, 100, rgb(Controller::kAreaStrokeColor));  // its outline
        COMPARE_PIXEL(image, 40, 70, rgb(Controller::kLineColor));         // the grid on it
        if (errors) {
            // The 2 named by the error set: a red disc under its rectangle.
            COMPARE_PIXEL(image, 14, 40,
                          over(Controller::kAreaFillColor, rgb(Controller::kErrorColor)));
            COMPARE_PIXEL(image, 134, 20, rgb(Controller::kErrorColor));  // uncovered (2, 0)
            // The corner of the cell with the 12: 25 points left of and above the disc's centre is
            // about 35 away, outside its radius of 27.
            COMPARE_PIXEL(image, 130, 75, white);                         // uncovered (2, 1)
        } else {
            COMPARE_PIXEL(image, 14, 40,
                          over(Controller::kAreaFillColor, rgb(Controller::kFixBoxColor)));
            // Cell (2, 0) has neither a placed rectangle nor a number, so the dragged fill lies on
            // white.
            COMPARE_PIXEL(image, 175, 20, dragged);  // the dragged rectangle alone
            COMPARE_PIXEL(image, 132, 12, rgb(Controller::kAreaCurrentStrokeColor));
            // The size label: a light square over the dragged fill, the 4 in black ink.
            COMPARE_PIXEL(image, 100, 45,
                          over(Controller::kAreaCurrentNumberBackgroundColor,
                               over(Controller::kAreaCurrentFillColor, placed)));
            // The label is a square of 54 around (125, 70), the middle of the dragged rectangle,
            // so it spans x 98 to 152 and y 43 to 97. Red alone is enough to tell the dark digit
            // from the light square.
            int black = 0;
            for (int y = 43; y < 97; ++y) {
                for (int x = 98; x < 152; ++x) {
                    black += qRed(image.pixel(x, y)) < 40 ? 1 : 0;
                }
            }
            QVERIFY(black > 60);
        }
        // A tall translucent rectangle is one even tint from top to bottom, the grid aside.
        for (int y = 16; y < 125; ++y) {
            // Rows 67 to 72 are left out because the grid line between the two rows of cells runs
            // at y 70. Column 95 is in the middle of the rectangle and just left of the size
            // label, which starts at 98.
            if (y < 67 || y > 72) {
                COMPARE_PIXEL(image, 95, y, image.pixel(95, 16));
            }
        }
        // The 12 in white ink on its disc, centred at (155, 100) with radius 27.
        int ink = 0;
        for (int y = 76; y < 124; ++y) {
            for (int x = 131; x < 179; ++x) {
                // Radius 24 instead of 27 keeps the blended rim of the disc and the white corners
                // of the cell out of the count.
                const bool inDisc = (x - 155) * (x - 155) + (y - 100) * (y - 100) < 24 * 24;
                ink += inDisc && qRed(image.pixel(x, y)) > 150 ? 1 : 0;
            }
        }
        QVERIFY(ink > 100);
    }
};

}  // namespace lumisk

// Stands outside the namespace, so the class needs its full name.
LUMISK_QTEST_MAIN(lumisk::QuibraBoardViewTest)
#include "ui_quibra_board_view_test.moc"
