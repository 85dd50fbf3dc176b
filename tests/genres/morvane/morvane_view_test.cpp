// The wall-and-island board view and game screen: taps and drags through the mouse (a table
// of gestures and the statuses, error set and clicks they leave), the geometry, the font
// fitting, the recorded drawing for a 30-point cell, the colours of a rendered board, and a
// problem solved through touches and the check button.
#include <QTest>
#include <algorithm>
#include <memory>

#include "genres/morvane/ui_morvane_board_view_controller.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/recording_context.h"
#include "platform/system_sound.h"
#include "platform/view_frame.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {

namespace {

using Screen = UIMorvaneBoardViewController;

// A view sized so that cells are 30 points and the board's origin is (2.5, 2.5).
constexpr int kCell = 30;
constexpr float kOrigin = 2.5f;

std::shared_ptr<Problem> problem(int width, int height, const std::string& question) {
    return std::make_shared<Problem>(12, "walls", 1, width, height, 2, "No. 1", std::nullopt,
                                     "Author", std::nullopt, question);
}

using test::numbers;
using test::statusText;

// The view with the screen's colours, holding `question` with `statuses` set directly.
std::unique_ptr<UIMorvaneBoardView> makeView(int width, int height, const std::string& question,
                                             const QString& statuses = {}) {
    auto view = std::make_unique<UIMorvaneBoardView>();
    setViewBackgroundColor(*view, Screen::kBackgroundColor);
    view->setLineColor(Screen::kLineColor);
    view->setFixBoxColor(Screen::kFixBoxColor);
    view->setBoxNumberColor(Screen::kBoxNumberColor);
    view->setErrorColor(Screen::kErrorColor);
    auto data = std::make_unique<MorvaneBoardData>();
    data->loadProblem(problem(width, height, question));
    const std::vector<int> values = numbers(statuses);
    for (std::size_t p = 0; p < values.size(); ++p) {
        data->statusUpdate(CellStatus::integer(values[p]), static_cast<int>(p));
    }
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, width * kCell + 2 * kOrigin, height * kCell + 2 * kOrigin});
    return view;
}

// The error set's positions in increasing order; "" for none.
QString errorText(const UIBoardView& view) {
    if (!view.errorPos()) {
        return {};
    }
    std::vector<int> positions;
    for (const CheckElement& e : *view.errorPos()) {
        positions.push_back(e.position());
    }
    std::sort(positions.begin(), positions.end());
    QStringList out;
    for (int p : positions) {
        out << QString::number(p);
    }
    return out.join(' ');
}

QPoint cellCentre(const UIMorvaneBoardView& view, int position) {
    const int bw = view.boardData()->width();
    return test::cellCentre(view, position % bw, position / bw);
}

// A gesture: the mouse goes down on the first cell, moves through the others and comes up
// on the last. "off" is a point beside the board.
void perform(UIMorvaneBoardView& view, const QString& gesture) {
    std::vector<QPoint> points;
    for (const QString& token : gesture.split(' ', Qt::SkipEmptyParts)) {
        points.push_back(token == "off" ? QPoint(1, 1) : cellCentre(view, token.toInt()));
    }
    test::mouseDrag(&view, points);
}

bool isRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool isDark(QRgb c) {
    return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60;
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

class MorvaneViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { bundle_ = std::make_unique<test::TempBundle>(); }
    void cleanup() { bundle_.reset(); }

    // The board is 4 x 2 with a 2 at position 0 and a 1 at position 7:
    //   2 . . .
    //   . . . 1
    void gestures_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("errors");  // error display with these errors; "" edits
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("errorsAfter");
        QTest::addColumn<int>("moves");

        const QString empty = "0 0 0 0 0 0 0 0";
        QTest::newRow("tap empty: wall") << empty << false << ""
                                         << "1"
                                         << "0 2 0 0 0 0 0 0"
                                         << "" << 1;
        QTest::newRow("tap wall: dot") << "0 2 0 0 0 0 0 0" << false << ""
                                       << "1"
                                       << "0 1 0 0 0 0 0 0"
                                       << "" << 1;
        QTest::newRow("tap dot: empty") << "0 1 0 0 0 0 0 0" << false << ""
                                        << "1" << empty << "" << 1;
        QTest::newRow("shift tap empty: dot") << empty << true << ""
                                              << "1"
                                              << "0 1 0 0 0 0 0 0"
                                              << "" << 1;
        QTest::newRow("shift tap dot: wall") << "0 1 0 0 0 0 0 0" << true << ""
                                             << "1"
                                             << "0 2 0 0 0 0 0 0"
                                             << "" << 1;
        QTest::newRow("shift tap wall: empty") << "0 2 0 0 0 0 0 0" << true << ""
                                               << "1" << empty << "" << 1;
        QTest::newRow("tap a number: nothing") << empty << false << ""
                                               << "0" << empty << "" << 0;
        QTest::newRow("hold and lift on one cell: once") << empty << false << ""
                                                         << "1 1"
                                                         << "0 2 0 0 0 0 0 0"
                                                         << "" << 1;
        QTest::newRow("drag from empty walls every plain cell, dots too")
            << "0 0 1 0 0 1 2 0" << false << ""
            << "1 2 3 6 5"
            << "0 2 2 2 0 2 2 0"
            << "" << 4;
        QTest::newRow("drag skips a number and goes on") << empty << false << ""
                                                         << "4 0 1"
                                                         << "0 2 0 0 2 0 0 0"
                                                         << "" << 2;
        QTest::newRow("drag from a wall dots walls too") << "0 2 2 0 2 0 0 0" << false << ""
                                                         << "1 2 3 4"
                                                         << "0 1 1 1 1 0 0 0"
                                                         << "" << 4;
        QTest::newRow("drag from a dot clears") << "0 1 2 1 0 0 0 0" << false << ""
                                                << "1 2 3" << empty << "" << 3;
        QTest::newRow("shift drag from empty dots") << "0 0 2 0 0 0 0 0" << true << ""
                                                    << "1 2 3"
                                                    << "0 1 1 1 0 0 0 0"
                                                    << "" << 3;
        QTest::newRow("drag from a number: nothing") << empty << false << ""
                                                     << "0 1 2" << empty << "" << 0;
        QTest::newRow("drag from beside the board: nothing") << empty << false << ""
                                                             << "off 1 2" << empty << "" << 0;

        // Walls 1, 2, 3, 5, 6: one group holding a 2 x 2 block.
        const QString block = "0 2 2 2 0 2 2 0";
        QTest::newRow("error display: a wall shows its whole group")
            << block << false << "1 2 5 6"
            << "3" << block << "1 2 3 5 6" << 0;
        QTest::newRow("error display: an empty cell changes nothing")
            << block << false << "1 2 5 6"
            << "4" << block << "1 2 5 6" << 0;
        QTest::newRow("error display: a number changes nothing") << block << false << "1 2 5 6"
                                                                 << "7" << block << "1 2 5 6" << 0;
        QTest::newRow("error display: dragging onto a wall is inert")
            << block << false << "1 2 5 6"
            << "4 3" << block << "1 2 5 6" << 0;
        QTest::newRow("error display: dragging off a wall keeps its group")
            << block << false << "7"
            << "3 4" << block << "1 2 3 5 6" << 0;
        // Walls 1 and 6 touch only at a corner: two groups.
        QTest::newRow("error display: the tapped group replaces the reported one")
            << "0 2 0 0 0 0 2 0" << false << "6"
            << "1"
            << "0 2 0 0 0 0 2 0"
            << "1" << 0;
    }
    void gestures() {
        QFETCH(QString, start);
        QFETCH(bool, shift);
        QFETCH(QString, errors);
        QFETCH(QString, gesture);
        QFETCH(QString, after);
        QFETCH(QString, errorsAfter);
        QFETCH(int, moves);
        auto view = makeView(4, 2, "2 0 0 0 0 0 0 1", start);
        if (!errors.isEmpty()) {
            const std::vector<int> p = numbers(errors);
            view->changeEditorStatus(2, std::vector<CheckElement>(p.begin(), p.end()));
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
        QCOMPARE(errorText(*view), errorsAfter);
        QCOMPARE(static_cast<int>(view->boardData()->operationStatus().size()), moves);
        QCOMPARE(clicks, moves);
    }

    void movesCarryTheClock() {
        auto view = makeView(4, 2, "2 0 0 0 0 0 0 1");
        ManualScheduler scheduler;
        TimerLogic clock(41, scheduler, [](const std::string&) {});
        view->setTimerLogic(&clock);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        perform(*view, "2");
        QCOMPARE(view->boardData()->historyText(), std::string("2,0,2,41"));
    }

    void geometry_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSizeF>("bounds");
        QTest::addColumn<int>("cs");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("3 x 2 in a snug view")
            << 3 << 2 << QSizeF(95, 65) << 30 << QPointF(2.5, 2.5);
        QTest::newRow("square board in a wide view: cs from the height, centred")
            << 4 << 4 << QSizeF(200, 100) << 24 << QPointF(52, 2);
        QTest::newRow("10 x 10 on the upright screen")
            << 10 << 10 << QSizeF(320, 320) << 31 << QPointF(5, 5);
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

    void fontSizeFitsTheBox() {
        // Whatever the text measures at 20 points, a box of 0.6 of its width and its whole
        // height scales the size by 0.6; a box of half its height by 0.5.
        const QFont font = fontWithName("Helvetica", 20);
        const QFontMetricsF metrics(font);
        const QString text = QStringLiteral("123");
        const double tw = metrics.horizontalAdvance(text);
        const double th = metrics.height();
        QCOMPARE(UIMorvaneBoardView::calcFontSize(font, text, QSizeF(tw * 0.6, th)), 12.0f);
        QCOMPARE(UIMorvaneBoardView::calcFontSize(font, text, QSizeF(tw * 2, th * 0.5)), 10.0f);
        QCOMPARE(UIMorvaneBoardView::calcFontSize(font, QString(), QSizeF(50, 50)), 0.0f);
    }

    // 3 x 2, cells of 30 at (2.5, 2.5), in error display with the errors 3 and 2:
    //   5   #   10        (# wall, o dot)
    //   #!  o   123       (#! the wall in the error set)
    void drawingUsesTheNumbersOfA30PointCell() {
        auto view = makeView(3, 2, "5 0 10 0 0 123", "0 2 0 2 1 0");
        view->changeEditorStatus(2, std::vector<CheckElement>{3, 2});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        const QStringList expected{
            // Frame: lw = 2, wholly outside the grid.
            "setLineWidth 2", "setStrokeColor 0.4 0.4 0.4 1", "addRect 1.5 1.5 92 62", "strokePath",
            // Walls, one at a time, inset by m = 1; the one in the error set red.
            "setStrokeColor 0 0 0 1", "setFillColor 0 0 0 1", "addRect 33.5 3.5 28 28",
            "drawPath 3", "setStrokeColor 1 0 0 1", "setFillColor 1 0 0 1",
            "addRect 3.5 33.5 28 28", "drawPath 3",
            // Numbers: baselines 30 - 5 - 1 = 24 below the cell's top; one digit at cs/4,
            // several at cs/8 squeezed to 1.5 / digits.
            "selectFont 30 1 \"Helvetica\"", "setTextDrawingMode 0", "setTextMatrix 1 0 0 -1 0 0",
            "setStrokeColor 0 0 0 1", "setFillColor 0 0 0 1", "showTextAtPoint 9.5 26.5 \"5\"",
            "setStrokeColor 1 0 0 1", "setFillColor 1 0 0 1", "setTextMatrix 0.75 0 0 -1 0 0",
            "showTextAtPoint 65.5 26.5 \"10\"", "setTextMatrix 1 0 0 -1 0 0",
            "setStrokeColor 0 0 0 1", "setFillColor 0 0 0 1", "setTextMatrix 0.5 0 0 -1 0 0",
            "showTextAtPoint 65.5 56.5 \"123\"", "setTextMatrix 1 0 0 -1 0 0",
            // Dots: 6 x 6 in the middle of the cell.
            "setFillColor 0 0 0 1", "fillRect 44.5 44.5 6 6",
            // Grid: width m, on whole points.
            "setLineWidth 1", "setStrokeColor 0.4 0.4 0.4 1", "moveToPoint 2.5 32",
            "addLineToPoint 92.5 32", "moveToPoint 32 2.5", "addLineToPoint 32 62.5",
            "moveToPoint 62 2.5", "addLineToPoint 62 62.5", "strokePath"};
        QCOMPARE(QString::fromStdString(context.dump()).split('\n', Qt::SkipEmptyParts), expected);
    }

    void numbersAreRedOnlyInErrorDisplay() {
        auto view = makeView(2, 1, "3 0");
        view->setErrorPos(UIBoardView::ErrorSet{0});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        const auto& ops = context.operations();
        const auto text = std::find_if(ops.begin(), ops.end(),
                                       [](const auto& op) { return op.name == "showTextAtPoint"; });
        QVERIFY(text != ops.end());
        QCOMPARE(QString::fromStdString((text - 1)->toString()),
                 QStringLiteral("setFillColor 0 0 0 1"));
    }

    void renderedBoardShowsTheColours() {
        auto view = makeView(3, 2, "5 0 10 0 0 123", "0 2 0 2 1 0");
        view->changeEditorStatus(2, std::vector<CheckElement>{3, 2});
        QImage image(95, 65, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view->render(&image);
        // Frame and grid in 0.4 grey; the frame covers pixel column 1 fully.
        QCOMPARE(image.pixel(1, 30), qRgb(102, 102, 102));
        QVERIFY(qGray(image.pixel(32, 20)) < 230);
        // Walls cover their cells: black, and red for the one in the error set.
        QCOMPARE(image.pixel(33, 4), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(47, 17), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(17, 47), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(4, 61), qRgb(255, 0, 0));
        // The dot: black in the middle, white around it.
        QCOMPARE(image.pixel(47, 47), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(40, 40), qRgb(255, 255, 255));
        // Numbers: black ink for 5 and 123, red ink for the 10 in the error set.
        QVERIFY(countInCell(image, 0, 0, isDark) > 20);
        QCOMPARE(countInCell(image, 0, 0, isRed), 0);
        QVERIFY(countInCell(image, 2, 0, isRed) > 20);
        QCOMPARE(countInCell(image, 2, 0, isDark), 0);
        QVERIFY(countInCell(image, 2, 1, isDark) > 20);
        // The squeezed numbers stay inside their cells: the frame's inner edge is clean
        // (but where the grid line of row 1 meets it).
        for (int y = 4; y < 62; ++y) {
            if (y == 31 || y == 32) {
                continue;
            }
            QVERIFY2(qGray(image.pixel(91, y)) > 240, qPrintable(QString::number(y)));
        }
    }

    // 4 x 4:        solved:
    //   2 . . 2      2 . # 2
    //   . . . .      # # # .
    //   2 . 1 .      2 # 1 #
    //   . . . .      . # # #
    void aProblemIsSolvedThroughTouches() {
        QueuedDialogPresenter dialogs;
        setDialogPresenter(&dialogs);
        Screen screen;
        ManualScheduler scheduler;
        screen.setTimerScheduler(scheduler);
        screen.setSaveStore(bundle_->store());
        screen.setScreenMetrics(metricsForWindow(320, 480, InterfaceOrientation::kPortrait));
        QWidget* root = screen.view();
        auto shown = problem(4, 4, "2 0 0 2 0 0 0 0 2 0 1 0 0 0 0 0");
        screen.loadProblem(shown, false);
        screen.resize(false);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        UIMorvaneBoardView& board = *screen.morvaneBoardView();

        // Walls down the second column, then a mistaken check: the walls are split.
        perform(board, "5 9 13");
        perform(board, "2");
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(board.editorStatus(), 2);
        QVERIFY(dialogs.pending().empty());
        perform(board, "2");  // inspecting the lone wall; no move
        QCOMPARE(errorText(board), QStringLiteral("2"));
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(board.editorStatus(), 0);

        // The rest: a drag along the second row from an empty cell, and taps.
        perform(board, "4 5 6");
        perform(board, "11");
        perform(board, "14 15");
        QCOMPARE(statusText(*board.boardData()), QStringLiteral("0 0 2 0 2 2 2 0 0 2 0 2 0 2 2 2"));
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

LUMISK_QTEST_MAIN(lumisk::MorvaneViewTest)
#include "morvane_view_test.moc"
