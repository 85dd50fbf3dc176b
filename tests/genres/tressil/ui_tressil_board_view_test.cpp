// The single-loop board view: its geometry, the side-midpoint hit test and the edge cycle,
// a table of touch gestures (taps, drags, shift) and the edge statuses, history and clicks
// they leave, the frozen board of error display, and its drawing, recorded against the
// sizes and colours it must use and painted to pixels.
#include <QImage>
#include <QTest>
#include <optional>

#include "genres/tressil/ui_tressil_board_view.h"
#include "genres/tressil/ui_tressil_board_view_controller.h"
#include "platform/recording_context.h"
#include "platform/system_sound.h"
#include "platform/view_frame.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {

namespace {

using T = TressilBoardData;
using Screen = UITressilBoardViewController;
using V = UITressilBoardView;

std::shared_ptr<Problem> problem(int w, int h, std::optional<std::string> question) {
    return std::make_shared<Problem>(11, "loops", 0, w, h, 1, "No. 1", std::nullopt, std::nullopt,
                                     std::nullopt, std::move(question));
}

// A board view with the screen's colours, `w` x `h` cells in a view of `vw` x `vh` points.
std::unique_ptr<V> makeView(int w, int h, std::optional<std::string> question, float vw, float vh) {
    auto view = std::make_unique<V>();
    setViewBackgroundColor(*view, Screen::kBackgroundColor);
    view->setLineColor(Screen::kLineColor);
    view->setFixBoxColor(Screen::kFixBoxColor);
    view->setBoxNumberColor(Screen::kBoxNumberColor);
    view->setErrorColor(Screen::kErrorColor);
    auto data = std::make_unique<T>();
    data->loadProblem(problem(w, h, std::move(question)));
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, vw, vh});
    return view;
}

// The same with cells of `cell` points: the view leaves half a cell on every side, so the
// origin is (cell / 2, cell / 2).
std::unique_ptr<V> cellView(int w, int h, std::optional<std::string> question, int cell = 30) {
    return makeView(w, h, std::move(question), float((w + 1) * cell), float((h + 1) * cell));
}

// An edge written "h3,2" (horizontal, from grid point (3, 2)) or "v3,2" (vertical).
int edgeOf(const T& data, const QString& token) {
    const QStringList xy = token.mid(1).split(',');
    return data.getPosX(xy[0].toInt(), xy[1].toInt(),
                        token.startsWith('h') ? T::kHorizontal : T::kVertical);
}

QString edgeName(const T& data, int position) {
    const int point = position / 2;
    return QStringLiteral("%1%2,%3")
        .arg(position % 2 == T::kHorizontal ? 'h' : 'v')
        .arg(point % (data.width() + 1))
        .arg(point / (data.width() + 1));
}

// Sets edges written "h1,0=2 v0,0=1" directly, without history.
void setEdges(T& data, const QString& edges) {
    for (const QString& item : edges.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split('=');
        data.statusUpdate(CellStatus::integer(parts[1].toInt()), edgeOf(data, parts[0]));
    }
}

// Every edge that is not empty, in position order, in the form setEdges() reads.
QString edgesText(const T& data) {
    QStringList out;
    for (int p = 0; p < static_cast<int>(data.status().size()); ++p) {
        if (const int s = data.edgeStatusPos(p); s != T::kEmpty) {
            out << QStringLiteral("%1=%2").arg(edgeName(data, p)).arg(s);
        }
    }
    return out.join(' ');
}

// A point of the view named by a token: "h3,2" and "v3,2" the middle of that edge, "p3,2"
// grid point (3, 2), "c3,2" the centre of cell (3, 2), "off" a point beside the board.
QPoint pointOf(const V& view, const QString& token) {
    const unsigned c = view.cellSize();
    const Point o = view.drawOPoint(c);
    if (token == "off") {
        return QPoint(int(o.x - c / 2.0), int(o.y - c / 2.0));
    }
    const QStringList xy = token.mid(1).split(',');
    double x = o.x + c * xy[0].toDouble();
    double y = o.y + c * xy[1].toDouble();
    if (token.startsWith('h') || token.startsWith('c')) {
        x += c / 2.0;
    }
    if (token.startsWith('v') || token.startsWith('c')) {
        y += c / 2.0;
    }
    return QPoint(int(x), int(y));
}

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// Touches the view: touches are separated by "|"; each goes down at its first point, moves
// through the others and lifts at its last. With `mouse`, the same gestures are made with
// that mouse button instead of a finger.
void perform(V& view, const QString& gestures, std::optional<Qt::MouseButton> mouse = {}) {
    for (const QString& gesture : gestures.split('|', Qt::SkipEmptyParts)) {
        std::vector<QPoint> points;
        for (const QString& token : gesture.split(' ', Qt::SkipEmptyParts)) {
            // (0, 0) would stand for the view's centre to QTest's mouse.
            const QPoint p = pointOf(view, token);
            points.push_back(mouse && p.isNull() ? QPoint(1, 1) : p);
        }
        if (mouse) {
            QTest::mousePress(&view, *mouse, {}, points.front());
        } else {
            QTest::touchEvent(&view, touchScreen()).press(1, points.front(), &view);
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (mouse) {
                QTest::mouseMove(&view, points[i]);
            } else {
                QTest::touchEvent(&view, touchScreen()).move(1, points[i], &view);
            }
        }
        if (mouse) {
            QTest::mouseRelease(&view, *mouse, {}, points.back());
        } else {
            QTest::touchEvent(&view, touchScreen()).release(1, points.back(), &view);
        }
    }
}

CheckElement error(int type, int position) {
    return CheckElement(
        std::shared_ptr<const ErrorRecord>(TressilError::errorWithPosition(type, position)));
}

bool isRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool isDark(QRgb c) {
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isNotWhite(QRgb c) {
    return c != qRgb(255, 255, 255);
}

template <class Test>
int count(const QImage& image, const QRect& area, Test test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The board of the drawing tests, 3 x 1 with the question "39a":
//   +---+ x +   +      lines h0,0 v0,0 h0,1, crosses h1,0 v1,0
//   | 3 x 9   a
//   +---+   +   +
std::unique_ptr<V> drawingBoard(int cell) {
    auto view = cellView(3, 1, "39a", cell);
    setEdges(*view->boardData(), "h0,0=2 v0,0=2 h1,0=1 v1,0=1 h0,1=2");
    return view;
}

// The errors the drawing tests show: the number at cell 0, grid point (1, 0), the line
// h0,1 (edge 9) and the crossed edge h1,0 (edge 3), and a bare position that means nothing.
std::vector<CheckElement> drawingErrors() {
    return {error(TressilError::kNumberError, 0), error(TressilError::kPointError, 1),
            error(TressilError::kLoopError, 9), error(TressilError::kLoopError, 3), 4};
}

}  // namespace

class TressilBoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bundle_ = std::make_unique<test::TempBundle>(); }
    void cleanup() {
        setSystemSoundPlayObserver(nullptr);
        bundle_.reset();
    }

    void geometry_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<float>("vw");
        QTest::addColumn<float>("vh");
        QTest::addColumn<unsigned>("cell");
        QTest::addColumn<float>("ox");
        QTest::addColumn<float>("oy");
        QTest::newRow("10 x 10 in 320 x 320") << 10 << 10 << 320.f << 320.f << 29u << 15.f << 15.f;
        QTest::newRow("square board, wide view") << 5 << 5 << 200.f << 100.f << 16u << 60.f << 10.f;
        QTest::newRow("wide board, square view")
            << 7 << 3 << 320.f << 320.f << 40u << 20.f << 100.f;
        QTest::newRow("no room") << 4 << 4 << 4.f << 4.f << 0u << 2.f << 2.f;
    }
    void geometry() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(float, vw);
        QFETCH(float, vh);
        QFETCH(unsigned, cell);
        QFETCH(float, ox);
        QFETCH(float, oy);
        auto view = makeView(w, h, std::nullopt, vw, vh);
        QCOMPARE(view->cellSize(), cell);
        QCOMPARE(view->drawOPoint(cell), (Point{ox, oy}));
    }

    void sideMidpoints_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("side");
        // c = 29: h = 14, r^2 = 52.5625.
        QTest::newRow("top midpoint") << 14.f << 0.f << V::kSideTop;
        QTest::newRow("left midpoint") << 0.f << 14.f << V::kSideLeft;
        QTest::newRow("right midpoint") << 29.f << 14.f << V::kSideRight;
        QTest::newRow("bottom midpoint") << 14.f << 29.f << V::kSideBottom;
        QTest::newRow("just inside the radius") << 14.f << 7.2f << V::kSideTop;
        QTest::newRow("on the radius: strictly less only") << 14.f << 7.25f << V::kSideNone;
        QTest::newRow("cell centre") << 14.5f << 14.5f << V::kSideNone;
        QTest::newRow("grid point") << 0.f << 0.f << V::kSideNone;
        QTest::newRow("near a corner") << 4.f << 4.f << V::kSideNone;
        QTest::newRow("near the top midpoint") << 10.f << 4.f << V::kSideTop;
        QTest::newRow("negative x wraps to the right side") << -0.5f << 14.f << V::kSideRight;
        QTest::newRow("negative y wraps to the bottom") << 14.f << -1.f << V::kSideBottom;
    }
    void sideMidpoints() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, side);
        QCOMPARE(V::cellPos(29, x, y), side);
    }

    void hitTest_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("position");
        // 10 x 10 in 320 x 320: c = 29, origin (15, 15); an edge position is
        // 2 (x + 11 y) + direction.
        QTest::newRow("touch (116, 74): h3,2") << 116.f << 74.f << 51;
        QTest::newRow("left side of cell (3, 2): v3,2") << 102.f << 88.f << 50;
        QTest::newRow("grid point (3, 2)") << 102.f << 73.f << -1;
        QTest::newRow("centre of cell (3, 2)") << 116.5f << 87.5f << -1;
        QTest::newRow("a little above the top border: h0,0") << 29.f << 12.f << 1;
        QTest::newRow("a little left of the left border: v0,0") << 12.f << 29.f << 0;
        QTest::newRow("a little right of the right border: v10,0") << 308.f << 29.f << 20;
        QTest::newRow("a little below the bottom border: h0,10") << 29.f << 308.f << 221;
        QTest::newRow("right of the last column: no h10,0") << 319.f << 15.f << -1;
        QTest::newRow("below the last row: no v0,10") << 15.f << 319.f << -1;
        QTest::newRow("outside, off every border") << 5.f << 5.f << -1;
        QTest::newRow("far right") << 1e9f << 30.f << -1;
        QTest::newRow("far up") << 30.f << -1e9f << -1;
    }
    void hitTest() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, position);
        auto view = makeView(10, 10, std::nullopt, 320, 320);
        QCOMPARE(view->positionRasterInt({x, y}), position);
    }

    void theEdgeCycle_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("shifted");
        QTest::newRow("empty") << T::kEmpty << T::kLine << T::kCross;
        QTest::newRow("cross") << T::kCross << T::kEmpty << T::kLine;
        QTest::newRow("line") << T::kLine << T::kCross << T::kEmpty;
        QTest::newRow("anything else") << 7 << -1 << -1;
    }
    void theEdgeCycle() {
        QFETCH(int, status);
        QFETCH(int, plain);
        QFETCH(int, shifted);
        auto view = cellView(2, 1, std::nullopt);
        view->boardData()->statusUpdate(CellStatus::integer(status), 3);
        QCOMPARE(view->toggleStatusPos(3), plain);
        view->setShiftTouch(true);
        QCOMPARE(view->toggleStatusPos(3), shifted);
    }

    // A 4 x 3 board with 30-point cells; the gestures are touches on the shown view.
    void gestures_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("gestures");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("moves");

        QTest::newRow("a tap draws a line") << "" << false << "h1,0"
                                            << "h1,0=2" << 1;
        QTest::newRow("a second tap crosses it") << "" << false << "h1,0 | h1,0"
                                                 << "h1,0=1" << 2;
        QTest::newRow("a third tap empties it") << "" << false << "h1,0 | h1,0 | h1,0"
                                                << "" << 3;
        QTest::newRow("shift: cross first") << "" << true << "v2,1"
                                            << "v2,1=1" << 1;
        QTest::newRow("shift: then a line") << "" << true << "v2,1 | v2,1"
                                            << "v2,1=2" << 2;
        QTest::newRow("shift: then empty") << "" << true << "v2,1 | v2,1 | v2,1"
                                           << "" << 3;
        QTest::newRow("the border edges") << "" << false << "h0,0 | v4,2 | h3,3 | v0,1"
                                          << "h0,0=2 v0,1=2 v4,2=2 h3,3=2" << 4;
        QTest::newRow("holding still on an edge applies once") << "" << false << "h1,1 h1,1 h1,1"
                                                               << "h1,1=2" << 1;
        QTest::newRow("a drag draws a line along the row") << "" << false << "h0,0 h1,0 h2,0 h3,0"
                                                           << "h0,0=2 h1,0=2 h2,0=2 h3,0=2" << 4;
        QTest::newRow("a drag of lines turns crosses into lines")
            << "h1,0=1 h2,0=1" << false << "h0,0 h1,0 h2,0"
            << "h0,0=2 h1,0=2 h2,0=2" << 3;
        QTest::newRow("a drag of crosses leaves lines alone")
            << "h0,0=2 h1,0=2 v2,0=2" << false << "h0,0 h1,0 v2,0 h2,0"
            << "h0,0=1 h1,0=2 v2,0=2 h2,0=1" << 2;
        QTest::newRow("a drag that erases takes everything it passes")
            << "h0,0=1 h1,0=2 h2,0=1" << false << "h0,0 h1,0 h2,0 h3,0"
            << "" << 3;
        QTest::newRow("grid points and cell centres on the way select nothing")
            << "" << false << "h0,0 p1,0 c1,0 h1,0 p2,0"
            << "h0,0=2 h1,0=2" << 2;
        QTest::newRow("a drag round a corner") << "" << false << "h2,0 h3,0 v4,0 v4,1 h3,2"
                                               << "h2,0=2 h3,0=2 v4,0=2 v4,1=2 h3,2=2" << 5;
        QTest::newRow("back over an edge of the same drag changes nothing more")
            << "" << false << "h0,0 h1,0 h0,0 h1,0"
            << "h0,0=2 h1,0=2" << 2;
        QTest::newRow("shift: a drag of crosses from an empty edge")
            << "h2,0=2" << true << "h0,0 h1,0 h2,0 h3,0"
            << "h0,0=1 h1,0=1 h2,0=2 h3,0=1" << 3;
        QTest::newRow("a touch on a grid point draws nothing when dragged")
            << "" << false << "h3,2 | p0,0 h0,0 h1,0"
            << "h3,2=2" << 1;
        QTest::newRow("a touch at a cell centre draws nothing when dragged")
            << "h0,0=1" << false << "h0,0 | c0,0 h0,0 h1,0"
            << "" << 1;
        QTest::newRow("a touch beside the board draws nothing when dragged")
            << "" << false << "off h0,0 h1,0"
            << "" << 0;
    }
    void gestures() {
        QFETCH(QString, before);
        QFETCH(bool, shift);
        QFETCH(QString, gestures);
        QFETCH(QString, after);
        QFETCH(int, moves);
        auto view = cellView(4, 3, std::nullopt);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->setEnableTouchClickSound(true);
        int clicks = 0;
        setSystemSoundPlayObserver([&](SystemSoundID) { ++clicks; });
        setEdges(*view->boardData(), before);
        view->setShiftTouch(shift);
        perform(*view, gestures);
        QCOMPARE(edgesText(*view->boardData()), after);
        QCOMPARE(static_cast<int>(view->boardData()->operationStatus().size()), moves);
        QCOMPARE(clicks, moves);
    }

    // A mouse pointer takes the nearest edge where no edge's middle is near, so pressing on
    // a grid point and dragging along the grid draws the edges passed (a finger there
    // selects nothing, see gestures); the right button runs the reversed cycle without
    // shift mode.
    void mouseGestures_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("gestures");
        QTest::addColumn<QString>("after");

        QTest::newRow("a click on an edge's middle") << "" << false << "h1,0"
                                                     << "h1,0=2";
        QTest::newRow("a click on a grid point takes the edge right of it") << "" << false << "p1,1"
                                                                            << "h1,1=2";
        QTest::newRow("a drag along a grid line from a grid point")
            << "" << false << "p0,0 p1,0 p2,0 p3,0 p4,0"
            << "h0,0=2 h1,0=2 h2,0=2 h3,0=2";
        QTest::newRow("a drag down a grid column") << "" << false << "v4,0 p4,1 p4,2 p4,3"
                                                   << "v4,0=2 v4,1=2 v4,2=2";
        QTest::newRow("a drag round a corner, then on through grid points")
            << "" << false << "p0,0 p1,0 v2,0 p2,1 p2,2"
            << "h0,0=2 h1,0=2 v2,0=2 v2,1=2 v2,2=2";
        QTest::newRow("a click at a cell's centre takes a side of the cell")
            << "" << false << "c1,1"
            << "h1,2=2";
        QTest::newRow("a click beside the board, more than half a cell off") << "" << false << "off"
                                                                             << "";
        QTest::newRow("the right button crosses an empty edge") << "" << true << "h1,0"
                                                                << "h1,0=1";
        QTest::newRow("the right button, twice: a line") << "" << true << "h1,0 | h1,0"
                                                         << "h1,0=2";
        QTest::newRow("a right drag crosses the empty edges it passes")
            << "h1,0=2" << true << "p0,0 p1,0 p2,0 p3,0"
            << "h0,0=1 h1,0=2 h2,0=1 h3,0=1";
    }
    void mouseGestures() {
        QFETCH(QString, before);
        QFETCH(bool, right);
        QFETCH(QString, gestures);
        QFETCH(QString, after);
        auto view = cellView(4, 3, std::nullopt);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        setEdges(*view->boardData(), before);
        QVERIFY(!view->shiftTouch());
        perform(*view, gestures, right ? Qt::RightButton : Qt::LeftButton);
        QCOMPARE(edgesText(*view->boardData()), after);
        QVERIFY(!view->shiftTouch());
    }

    void movesCarryTheClock() {
        auto view = cellView(2, 2, std::nullopt);
        ManualScheduler scheduler;
        TimerLogic clock(40, scheduler, [](const std::string&) {});
        view->setTimerLogic(&clock);
        view->touchesBegan({Touch{1, {60, 15}, false}});  // h1,0
        scheduler.tick();
        view->touchesMoved({Touch{1, {45, 60}, false}});  // v1,1
        view->touchesEnded({Touch{1, {60, 45}, false}});  // h1,1
        const auto& history = view->boardData()->operationStatus();
        QCOMPARE(history.size(), std::size_t{3});
        QCOMPARE(history[0].position(), 3);
        QCOMPARE(history[0].time(), 40);
        QCOMPARE(history[1].position(), 8);
        QCOMPARE(history[2].position(), 9);
        QCOMPARE(history[2].time(), 41);
    }

    void errorDisplayFreezesTheBoard() {
        auto view = cellView(3, 2, std::nullopt);
        setEdges(*view->boardData(), "h1,0=2");
        view->changeEditorStatus(2, std::vector<CheckElement>{error(TressilError::kPointError, 1)});
        // A touch still picks its mode and its edge, and writes nothing.
        view->touchesBegan({Touch{1, {60, 15}, false}});  // h1,0
        QCOMPARE(view->touchMode(), T::kCross);
        QCOMPARE(view->touchPos(), 3);
        QVERIFY(!view->dragValidPos(1));
        view->touchesMoved({Touch{1, {30, 15}, false}});  // h0,0
        view->touchesEnded({Touch{1, {90, 15}, false}});  // h2,0
        QCOMPARE(edgesText(*view->boardData()), QStringLiteral("h1,0=2"));
        QVERIFY(view->boardData()->operationStatus().empty());
        // Leaving error display forgets the mode: the same drag, going on, writes nothing.
        view->changeEditorStatus(0, std::nullopt);
        QCOMPARE(view->touchMode(), -1);
        QVERIFY(!view->dragValidPos(1));
        view->touchesMoved({Touch{1, {30, 15}, false}});
        QCOMPARE(edgesText(*view->boardData()), QStringLiteral("h1,0=2"));
    }

    void theDragFilter_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("valid");
        QTest::newRow("erase over a line") << 0 << 2 << true;
        QTest::newRow("erase over empty") << 0 << 0 << true;
        QTest::newRow("line over a cross") << 2 << 1 << true;
        QTest::newRow("cross over empty") << 1 << 0 << true;
        QTest::newRow("cross over a line") << 1 << 2 << false;
        QTest::newRow("cross over a cross") << 1 << 1 << false;
        QTest::newRow("no mode") << -1 << 0 << false;
    }
    void theDragFilter() {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(bool, valid);
        auto view = cellView(2, 1, std::nullopt);
        view->boardData()->statusUpdate(CellStatus::integer(status), 3);
        view->setTouchMode(mode);
        view->setTouchPos(1);
        QCOMPARE(view->dragValidPos(3), valid);
        QVERIFY(!view->dragValidPos(1));   // the edge the touch is on
        QVERIFY(!view->dragValidPos(-1));  // no edge
    }

    void theDrawingUsesTheNumbersOfA30PointCell() {
        auto view = drawingBoard(30);
        view->changeEditorStatus(2, drawingErrors());
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QCOMPARE(QString::fromStdString(context.dump()),
                 QStringLiteral(
                     // 1. text: Helvetica at the cell size, upright
                     "selectFont 30 1 \"Helvetica\"\n"
                     "setTextDrawingMode 0\n"
                     "setTextMatrix 1 0 0 -1 0 0\n"
                     // 2. numbers 7 from the cell's left, baseline 6 above its bottom; the
                     // failing one red; the 9 not drawn, the "a" drawn as it stands
                     "setStrokeColor 1 0 0 1\n"
                     "setFillColor 1 0 0 1\n"
                     "showTextAtPoint 22 39 \"3\"\n"
                     "setStrokeColor 0 0 0 1\n"
                     "setFillColor 0 0 0 1\n"
                     "showTextAtPoint 82 39 \"a\"\n"
                     // 3. grid points 3 x 3 on every point, the failing one 6 x 6 in red
                     "setFillColor 0 0 0 1\n"
                     "addRect 13.5 13.5 3 3\n"
                     "addRect 73.5 13.5 3 3\n"
                     "addRect 103.5 13.5 3 3\n"
                     "addRect 13.5 43.5 3 3\n"
                     "addRect 43.5 43.5 3 3\n"
                     "addRect 73.5 43.5 3 3\n"
                     "addRect 103.5 43.5 3 3\n"
                     "drawPath 0\n"
                     "setFillColor 1 0 0 1\n"
                     "addRect 42 12 6 6\n"
                     "drawPath 0\n"
                     // 4. lines 2 wide, 3 short of each grid point, horizontal ones
                     // first; those of one colour in one path, the failing one red
                     "setLineWidth 2\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "moveToPoint 18 15\n"
                     "addLineToPoint 42 15\n"
                     "moveToPoint 15 18\n"
                     "addLineToPoint 15 42\n"
                     "strokePath\n"
                     "setStrokeColor 1 0 0 1\n"
                     "moveToPoint 18 45\n"
                     "addLineToPoint 42 45\n"
                     "strokePath\n"
                     // 5. crosses 6 x 6 on the middle of their edges, never red
                     "setLineWidth 2\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "moveToPoint 57 12\n"
                     "addLineToPoint 63 18\n"
                     "moveToPoint 57 18\n"
                     "addLineToPoint 63 12\n"
                     "moveToPoint 42 27\n"
                     "addLineToPoint 48 33\n"
                     "moveToPoint 42 33\n"
                     "addLineToPoint 48 27\n"
                     "strokePath\n"));
    }

    void errorsAreDrawnOnlyInErrorDisplay() {
        auto view = drawingBoard(30);
        view->setErrorPos(UIBoardView::ErrorSet{error(TressilError::kLoopError, 9)});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QVERIFY(!QString::fromStdString(context.dump()).contains("Color 1 0 0 1"));
    }

    void drawLineDrawsOnlyLines() {
        auto view = drawingBoard(30);
        view->changeEditorStatus(2, drawingErrors());
        RecordingContext context;
        view->drawLine(context, {15, 15}, 3, 30, 1, 0, T::kHorizontal);  // a cross
        view->drawLine(context, {15, 15}, 3, 30, 2, 0, T::kHorizontal);  // empty
        QVERIFY(context.operations().empty());
        view->drawLine(context, {15.7f, 15.7f}, 3, 30, 0, 1, 5);  // any direction but 0
        QCOMPARE(QString::fromStdString(context.dump()), QStringLiteral("setStrokeColor 1 0 0 1\n"
                                                                        "moveToPoint 18 45\n"
                                                                        "addLineToPoint 42 45\n"
                                                                        "strokePath\n"));
    }

    void thePaintedBoardShowsTheColours() {
        // 60-point cells: origin (30, 30), dots 6 wide, lines 4 wide.
        auto view = drawingBoard(60);
        view->changeEditorStatus(2, drawingErrors());
        const QImage image = view->grab().toImage();
        image.save(QDir::temp().filePath("tressil_board_view_test.png"));
        const QRgb grey = qRgb(102, 102, 102);
        const QRgb black = qRgb(0, 0, 0);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        QCOMPARE(image.size(), QSize(240, 120));
        QCOMPARE(image.pixel(60, 30), grey);   // the line h0,0
        QCOMPARE(image.pixel(30, 60), grey);   // the line v0,0
        QCOMPARE(image.pixel(60, 90), red);    // the line h0,1 of a loop error
        QCOMPARE(image.pixel(34, 30), white);  // the gap between a dot and its line
        QCOMPARE(image.pixel(29, 29), black);  // grid point (0, 0)
        QCOMPARE(image.pixel(149, 29), black);
        QCOMPARE(image.pixel(145, 25), white);  // beside a plain grid point ...
        QCOMPARE(image.pixel(85, 25), red);     // ... and inside the enlarged failing one
        QCOMPARE(image.pixel(120, 30), grey);   // the cross on h1,0, grey despite its error
        QCOMPARE(image.pixel(90, 60), grey);    // the cross on v1,0
        QCOMPARE(count(image, QRect(118, 20, 5, 20), isRed), 0);
        // The failing number in red ink, the "a" in black, nothing for the 9.
        const QRect cell0(36, 36, 48, 48);
        const QRect cell1(100, 40, 40, 40);
        const QRect cell2(156, 36, 48, 48);
        QVERIFY(count(image, cell0, isRed) > 60);
        QCOMPARE(count(image, cell0, isDark), 0);
        QCOMPARE(count(image, cell1, isNotWhite), 0);
        QVERIFY(count(image, cell2, isDark) > 60);
        QCOMPARE(count(image, cell2, isRed), 0);
    }

private:
    std::unique_ptr<test::TempBundle> bundle_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::TressilBoardViewTest)
#include "ui_tressil_board_view_test.moc"
