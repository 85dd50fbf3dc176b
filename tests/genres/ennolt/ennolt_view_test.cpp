// The number-shading board view and game screen: taps and drags through the mouse (a table
// of gestures and the statuses and clicks they leave), the geometry, the recorded drawing
// for a 30-point cell, the colours of a rendered board, and a problem solved through
// touches and the check button.
#include <QTest>
#include <cstdlib>
#include <memory>

#include "genres/ennolt/ui_ennolt_board_view_controller.h"
#include "platform/dialogs.h"
#include "platform/recording_context.h"
#include "platform/system_sound.h"
#include "platform/view_frame.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {

namespace {

using Screen = UIEnnoltBoardViewController;

// A view sized so that cells are 30 points and the board's origin is (2.5, 2.5).
constexpr int kCell = 30;
constexpr float kOrigin = 2.5f;

std::shared_ptr<Problem> problem(int width, int height, const std::string& question) {
    return std::make_shared<Problem>(15, "numbers", 1, width, height, 2, "No. 1", std::nullopt,
                                     "Author", std::nullopt, question);
}

using test::numbers;
using test::statusText;

// The view with the screen's colours, holding `question` with `statuses` set directly.
std::unique_ptr<UIEnnoltBoardView> makeView(int width, int height, const std::string& question,
                                            const QString& statuses = {}) {
    auto view = std::make_unique<UIEnnoltBoardView>();
    setViewBackgroundColor(*view, Screen::kBackgroundColor);
    view->setLineColor(Screen::kLineColor);
    view->setFixBoxColor(Screen::kFixBoxColor);
    view->setNumberColor(Screen::kNumberColor);
    view->setErrorColor(Screen::kErrorColor);
    view->setErrorWeakColor(Screen::kErrorWeakColor);
    auto data = std::make_unique<EnnoltBoardData>();
    data->loadProblem(problem(width, height, question));
    const std::vector<int> values = numbers(statuses);
    for (std::size_t p = 0; p < values.size(); ++p) {
        data->statusUpdate(CellStatus::integer(values[p]), static_cast<int>(p));
    }
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, width * kCell + 2 * kOrigin, height * kCell + 2 * kOrigin});
    return view;
}

QPoint cellCentre(const UIEnnoltBoardView& view, int position) {
    const int bw = view.boardData()->width();
    return test::cellCentre(view, position % bw, position / bw);
}

// A gesture: the mouse goes down on the first cell, moves through the others and comes up
// on the last. "off" is a point beside the board.
void perform(UIEnnoltBoardView& view, const QString& gesture) {
    std::vector<QPoint> points;
    for (const QString& token : gesture.split(' ', Qt::SkipEmptyParts)) {
        points.push_back(token == "off" ? QPoint(1, 1) : cellCentre(view, token.toInt()));
    }
    test::mouseDrag(&view, points);
}

bool isNumberGrey(QRgb c) {
    return std::abs(qRed(c) - 102) < 30 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

// Counts the pixels of a cell's inner square (inset 4) that satisfy `test`.
template <class Test>
int countInCell(const QImage& image, int x, int y, Test test) {
    int n = 0;
    for (int py = y * kCell + 7; py < (y + 1) * kCell - 2; ++py) {
        for (int px = x * kCell + 7; px < (x + 1) * kCell - 2; ++px) {
            n += test(image.pixel(px, py)) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

class EnnoltViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bundle_ = std::make_unique<test::TempBundle>(); }
    void cleanup() { bundle_.reset(); }

    // The board is 5 x 2; every cell takes part, whatever its number:
    //   1 2 3 4 5
    //   5 4 3 2 1
    void gestures_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("errorDisplay");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("moves");

        const QString empty = "0 0 0 0 0 0 0 0 0 0";
        QTest::newRow("tap empty: shaded") << empty << false << false << "1"
                                           << "0 2 0 0 0 0 0 0 0 0" << 1;
        QTest::newRow("tap shaded: dot") << "0 2 0 0 0 0 0 0 0 0" << false << false << "1"
                                         << "0 1 0 0 0 0 0 0 0 0" << 1;
        QTest::newRow("tap dot: empty")
            << "0 1 0 0 0 0 0 0 0 0" << false << false << "1" << empty << 1;
        QTest::newRow("shift tap empty: dot") << empty << true << false << "1"
                                              << "0 1 0 0 0 0 0 0 0 0" << 1;
        QTest::newRow("shift tap dot: shaded") << "0 1 0 0 0 0 0 0 0 0" << true << false << "1"
                                               << "0 2 0 0 0 0 0 0 0 0" << 1;
        QTest::newRow("shift tap shaded: empty")
            << "0 2 0 0 0 0 0 0 0 0" << true << false << "1" << empty << 1;
        QTest::newRow("tap an unknown status: empty")
            << "0 7 0 0 0 0 0 0 0 0" << false << false << "1" << empty << 1;
        QTest::newRow("hold and lift on one cell: once") << empty << false << false << "1 1"
                                                         << "0 2 0 0 0 0 0 0 0 0" << 1;
        QTest::newRow("shading drag along a row: every second cell")
            << empty << false << false << "0 1 2 3 4"
            << "2 0 2 0 2 0 0 0 0 0" << 3;
        QTest::newRow("shading drag down a column: the neighbour is skipped")
            << empty << false << false << "0 5"
            << "2 0 0 0 0 0 0 0 0 0" << 1;
        QTest::newRow("shading drag: a diagonal step is taken")
            << empty << false << false << "0 6 2 8"
            << "2 0 2 0 0 0 2 0 2 0" << 4;
        QTest::newRow("shading drag: the count starts at the last cell taken")
            << empty << false << false << "0 1 6 7 8"
            << "2 0 0 0 0 0 2 0 2 0" << 3;
        QTest::newRow("shading drag shades dots")
            << "0 0 1 0 0 0 0 0 0 0" << false << false << "0 1 2"
            << "2 0 2 0 0 0 0 0 0 0" << 2;
        QTest::newRow("dot drag passes over shaded cells")
            << "2 0 2 0 0 0 0 0 0 0" << false << false << "0 1 2 3"
            << "1 1 2 1 0 0 0 0 0 0" << 3;
        QTest::newRow("shift dot drag passes over shaded cells")
            << "0 2 0 0 0 0 0 0 0 0" << true << false << "0 1 2 7"
            << "1 2 1 0 0 0 0 1 0 0" << 3;
        QTest::newRow("clearing drag empties every cell")
            << "1 2 2 1 0 0 0 0 0 0" << false << false << "0 1 2 3 4" << empty << 4;
        QTest::newRow("drag from beside the board: nothing")
            << empty << false << false << "off 1 2" << empty << 0;
        QTest::newRow("error display: a tap makes no move")
            << "2 0 0 0 0 0 0 0 0 0" << false << true << "1"
            << "2 0 0 0 0 0 0 0 0 0" << 0;
        QTest::newRow("error display: a drag makes no move")
            << "2 0 0 0 0 0 0 0 0 0" << false << true << "0 1 2"
            << "2 0 0 0 0 0 0 0 0 0" << 0;
    }
    void gestures() {
        QFETCH(QString, start);
        QFETCH(bool, shift);
        QFETCH(bool, errorDisplay);
        QFETCH(QString, gesture);
        QFETCH(QString, after);
        QFETCH(int, moves);
        auto view = makeView(5, 2, "1 2 3 4 5 5 4 3 2 1", start);
        if (errorDisplay) {
            view->changeEditorStatus(2, std::vector<CheckElement>{0});
        }
        view->setShiftTouch(shift);
        view->setEnableTouchClickSound(true);
        int clicks = 0;
        setSystemSoundPlayObserver([&](SystemSoundID) { ++clicks; });
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        perform(*view, gesture);
        setSystemSoundPlayObserver(nullptr);
        QCOMPARE(statusText(*view->boardData()), after);
        QCOMPARE(static_cast<int>(view->boardData()->operationStatus().size()), moves);
        QCOMPARE(clicks, moves);
    }

    void movesCarryTheClock() {
        auto view = makeView(5, 2, "1 2 3 4 5 5 4 3 2 1");
        ManualScheduler scheduler;
        TimerLogic clock(17, scheduler, [](const std::string&) {});
        view->setTimerLogic(&clock);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        perform(*view, "3");
        QCOMPARE(view->boardData()->historyText(), std::string("3,0,2,17"));
    }

    void geometry_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSizeF>("bounds");
        QTest::addColumn<int>("cs");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("3 x 2 in a snug view")
            << 3 << 2 << QSizeF(95, 65) << 30 << QPointF(2.5, 2.5);
        QTest::newRow("square board in a tall view: cs from the width, centred")
            << 4 << 4 << QSizeF(100, 200) << 24 << QPointF(2, 52);
        QTest::newRow("8 x 8 in the turned screen")
            << 8 << 8 << QSizeF(340, 300) << 36 << QPointF(26, 6);
    }
    void geometry() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSizeF, bounds);
        QFETCH(int, cs);
        QFETCH(QPointF, origin);
        auto view = makeView(width, height, "");
        setViewFrame(
            *view, {0, 0, static_cast<float>(bounds.width()), static_cast<float>(bounds.height())});
        QCOMPARE(view->cellSize(), static_cast<unsigned>(cs));
        const Point o = view->drawOPoint(cs);
        QCOMPARE(o.x, static_cast<float>(origin.x()));
        QCOMPARE(o.y, static_cast<float>(origin.y()));
        const float right = o.x + width * cs;
        const float bottom = o.y + height * cs;
        QCOMPARE(view->positionRasterInt({o.x, o.y}), 0);
        QCOMPARE(view->positionRasterInt({o.x - 0.01f, o.y}), -1);
        QCOMPARE(view->positionRasterInt({o.x, o.y - 0.01f}), -1);
        QCOMPARE(view->positionRasterInt({right - 0.01f, bottom - 0.01f}), width * height - 1);
        QCOMPARE(view->positionRasterInt({right, o.y}), -1);
        QCOMPARE(view->positionRasterInt({o.x, bottom}), -1);
        QCOMPARE(view->positionRasterInt({o.x + cs + 0.5f, o.y + cs}), 1 + width);
    }

    // 3 x 2, cells of 30 at (2.5, 2.5), in error display with the errors 0 and 2:
    //   1#!  2o   12!     (# shaded, o dot, ! in the error set)
    //   3#   -1   0       (-1 shows nothing)
    void drawingUsesTheNumbersOfA30PointCell() {
        auto view = makeView(3, 2, "1 2 12 3 -1 0", "2 1 0 2 0 0");
        view->changeEditorStatus(2, std::vector<CheckElement>{0, 2});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        const QStringList expected{
            // Frame: lw = 2, wholly outside the grid.
            "setLineWidth 2", "setStrokeColor 0.4 0.4 0.4 1", "addRect 1.5 1.5 92 62", "strokePath",
            // Cells, one at a time, inset by m = 1: a shaded error red, an unshaded error
            // pink, a plain shaded cell black.
            "setStrokeColor 1 0 0 1", "setFillColor 1 0 0 1", "addRect 3.5 3.5 28 28", "drawPath 3",
            "setStrokeColor 1 0.5 0.5 1", "setFillColor 1 0.5 0.5 1", "addRect 63.5 3.5 28 28",
            "drawPath 3", "setStrokeColor 0 0 0 1", "setFillColor 0 0 0 1",
            "addRect 3.5 33.5 28 28", "drawPath 3",
            // Numbers in grey, on shaded cells too: one digit at cs/4 with its baseline
            // cs/6 above the cell's bottom; 12 squeezed to 0.75 at cs/8.
            "selectFont 30 1 \"Helvetica\"", "setTextDrawingMode 0", "setTextMatrix 1 0 0 -1 0 0",
            "setStrokeColor 0.4 0.4 0.4 1", "setFillColor 0.4 0.4 0.4 1",
            "showTextAtPoint 9.5 27.5 \"1\"", "showTextAtPoint 39.5 27.5 \"2\"",
            "setTextMatrix 0.75 0 0 -1 0 0", "showTextAtPoint 65.5 27.5 \"12\"",
            "setTextMatrix 1 0 0 -1 0 0", "showTextAtPoint 9.5 57.5 \"3\"",
            "showTextAtPoint 69.5 57.5 \"0\"",
            // Dots: rings of diameter 0.8 cs, 0.1 cs inside the cell, stroked at once.
            "setLineWidth 1", "setStrokeColor 0.4 0.4 0.4 1", "addEllipseInRect 35.5 5.5 24 24",
            "strokePath",
            // Grid: width m, on whole points.
            "setLineWidth 1", "setStrokeColor 0.4 0.4 0.4 1", "moveToPoint 2.5 32",
            "addLineToPoint 92.5 32", "moveToPoint 32 2.5", "addLineToPoint 32 62.5",
            "moveToPoint 62 2.5", "addLineToPoint 62 62.5", "strokePath"};
        QCOMPARE(QString::fromStdString(context.dump()).split('\n', Qt::SkipEmptyParts), expected);
    }

    void errorsAreMarkedOnlyInErrorDisplay() {
        auto view = makeView(2, 1, "1 1", "2 0");
        view->setErrorPos(UIBoardView::ErrorSet{0, 1});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QStringList rects;
        for (const auto& op : context.operations()) {
            if (op.name == "addRect" || op.name == "setFillColor") {
                rects << QString::fromStdString(op.toString());
            }
        }
        QCOMPARE(rects, QStringList({"addRect 1.5 1.5 62 32", "setFillColor 0 0 0 1",
                                     "addRect 3.5 3.5 28 28", "setFillColor 0.4 0.4 0.4 1"}));
    }

    void renderedBoardShowsTheColours() {
        auto view = makeView(3, 2, "1 2 12 3 -1 0", "2 1 0 2 0 0");
        view->changeEditorStatus(2, std::vector<CheckElement>{0, 2});
        QImage image(95, 65, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view->render(&image);
        // Frame in 0.4 grey; it covers pixel column 1 fully.
        QCOMPARE(image.pixel(1, 30), qRgb(102, 102, 102));
        // Cells in the error set: red when shaded, pink when not; corners show the colour
        // reaching the cell's border.
        QCOMPARE(image.pixel(4, 4), qRgb(255, 0, 0));
        const QRgb pink = image.pixel(64, 4);
        QCOMPARE(qRed(pink), 255);
        QVERIFY(std::abs(qGreen(pink) - 128) <= 1 && qGreen(pink) == qBlue(pink));
        QCOMPARE(image.pixel(4, 61), qRgb(0, 0, 0));
        // The grey numbers show on every cell: red, white with a ring, pink, black, white.
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}}) {
            QVERIFY2(countInCell(image, x, y, isNumberGrey) > 10,
                     qPrintable(QStringLiteral("cell %1, %2").arg(x).arg(y)));
        }
        // -1: nothing drawn, the cell stays white.
        QCOMPARE(countInCell(image, 1, 1, [](QRgb c) { return c != qRgb(255, 255, 255); }), 0);
        // The ring: grey ink on its leftmost point (x 35.5), white just outside it.
        QVERIFY(qGray(image.pixel(35, 17)) < 200);
        QCOMPARE(image.pixel(34, 6), qRgb(255, 255, 255));
    }

    // 4 x 4:          solved:
    //   2 2 3 4        # 2 3 4
    //   2 3 2 1        2 3 # 1
    //   3 3 1 2        3 # 1 2
    //   4 1 2 2        4 1 2 #
    void aProblemIsSolvedThroughTouches() {
        QueuedDialogPresenter dialogs;
        setDialogPresenter(&dialogs);
        Screen screen;
        ManualScheduler scheduler;
        screen.setTimerScheduler(scheduler);
        screen.setSaveStore(bundle_->store());
        screen.setScreenMetrics(metricsForWindow(320, 480, InterfaceOrientation::kPortrait));
        QWidget* root = screen.view();
        auto shown = problem(4, 4, "2 2 3 4 2 3 2 1 3 3 1 2 4 1 2 2");
        screen.loadProblem(shown, false);
        screen.resize(false);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        UIEnnoltBoardView& board = *screen.ennoltBoardView();

        // Two neighbours shaded, and a check: the second row still repeats its 2.
        perform(board, "0");
        perform(board, "1");
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(board.editorStatus(), 2);
        QVERIFY(board.errorPosContains(4) && board.errorPosContains(6));
        QVERIFY(dialogs.pending().empty());
        perform(board, "6");  // frozen
        QCOMPARE(board.boardData()->operationStatus().size(), std::size_t{2});
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(board.editorStatus(), 0);

        // The 2 at position 1 becomes a dot; a shading drag steps diagonally from 6 to 9.
        perform(board, "1");
        perform(board, "6 9");
        perform(board, "15");
        QCOMPARE(statusText(*board.boardData()), QStringLiteral("2 1 0 0 0 0 2 0 0 2 0 0 0 0 0 2"));
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(dialogs.pending().size(), std::size_t{1});
        QCOMPARE(shown->status(), static_cast<int>(kStatusSolved));
        QVERIFY(!screen.timerLogic()->isRunning());
        setDialogPresenter(nullptr);
    }

private:
    std::unique_ptr<test::TempBundle> bundle_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::EnnoltViewTest)
#include "ennolt_view_test.moc"
