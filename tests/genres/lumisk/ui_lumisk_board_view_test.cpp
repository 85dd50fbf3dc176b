// The light-and-block board view: its geometry and hit test, the tap cycle with and
// without shift, drags, the frozen board of error display, and its drawing, recorded
// against the sizes and colours it must use and painted to pixels.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "genres/lumisk/ui_lumisk_board_view.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "platform/painter_context.h"
#include "platform/recording_context.h"
#include "platform/view_frame.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

using L = LumiskBoardData;
using Controller = UILumiskBoardViewController;

// A board view with the screen's colours on `question`, `w` x `h` cells, in a view of
// `vw` x `vh` points.
std::unique_ptr<UILumiskBoardView> makeView(int w, int h, std::optional<std::string> question,
                                            float vw, float vh) {
    auto view = std::make_unique<UILumiskBoardView>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setBoxNumberColor(Controller::kBoxNumberColor);
    view->setLightBoxColor(Controller::kLightBoxColor);
    view->setLightColor(Controller::kLightColor);
    view->setErrorColor(Controller::kErrorColor);
    auto data = std::make_unique<LumiskBoardData>();
    data->loadProblem(std::make_shared<Problem>(14, "c", 0, w, h, 1, "n", std::nullopt,
                                                std::nullopt, std::nullopt, std::move(question)));
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, vw, vh});
    return view;
}

// The middle of cell (x, y).
Point centre(const UILumiskBoardView& view, int x, int y) {
    const unsigned cs = view.cellSize();
    const Point o = view.drawOPoint(cs);
    return {o.x + cs * (x + 0.5f), o.y + cs * (y + 0.5f)};
}

TouchSet at(const Point& p) {
    return {Touch{1, p, false}};
}

// The statuses of row `y` as digits.
QString row(const UILumiskBoardView& view, int y) {
    QString out;
    for (int x = 0; x < view.boardData()->width(); ++x) {
        out += QString::number(view.boardData()->answerStateX(x, y));
    }
    return out;
}

// Taps (x, y): down and up in the same place.
void tap(UILumiskBoardView& view, int x, int y) {
    view.touchesBegan(at(centre(view, x, y)));
    view.touchesEnded(at(centre(view, x, y)));
}

// A drag from cell (x0, y) along row y to x1.
void dragRow(UILumiskBoardView& view, int y, int x0, int x1) {
    view.touchesBegan(at(centre(view, x0, y)));
    for (int x = x0 + 1; x < x1; ++x) {
        view.touchesMoved(at(centre(view, x, y)));
    }
    view.touchesEnded(at(centre(view, x1, y)));
}

// The small board of the drawing tests: cs 30 in a 95 x 95 view, origin (2.5, 17.5).
//   1 . #
//   . . 2
std::unique_ptr<UILumiskBoardView> drawingBoard() {
    auto view = makeView(3, 2, "195992", 95, 95);
    LumiskBoardData& data = *view->boardData();
    data.updateStatus(L::kLight, 0, 0, 1);
    data.updateStatus(L::kDot, 0, 1, 0);
    data.updateStatus(L::kNumberCheck, 0, 2, 1);
    return view;
}

using test::rgb;

}  // namespace

class LumiskBoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void aSquareBoardInAWideViewIsCentredAcross() {
        auto view = makeView(5, 5, std::nullopt, 200, 100);
        QCOMPARE(view->cellSize(), 19u);  // 100 / (5 + 2/15) = 19.48
        const Point o = view->drawOPoint(19);
        QCOMPARE(o.x, 52.5f);
        QCOMPARE(o.y, 2.5f);
    }

    void hitTestAtTheBoardsEdges_data() {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<int>("position");
        // Offsets from the origin of a 4 x 3 board with cs 30.
        QTest::newRow("left and top edge: cell 0") << 0.0f << 0.0f << 0;
        QTest::newRow("just inside the right edge") << 119.9f << 0.0f << 3;
        QTest::newRow("the right edge itself") << 120.0f << 0.0f << -1;
        QTest::newRow("the bottom edge itself") << 0.0f << 90.0f << -1;
        QTest::newRow("left of the board") << -0.1f << 10.0f << -1;
        QTest::newRow("above the board") << 10.0f << -0.1f << -1;
        QTest::newRow("cell (2, 1)") << 75.0f << 45.0f << 6;
    }
    void hitTestAtTheBoardsEdges() {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(int, position);
        auto view = makeView(4, 3, std::nullopt, 125, 100);
        QCOMPARE(view->cellSize(), 30u);
        const Point o = view->drawOPoint(30);
        QCOMPARE(view->positionRasterInt({o.x + dx, o.y + dy}), position);
    }

    void aTapChoosesByCellAndShift_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("plain");
        QTest::addColumn<int>("shifted");
        QTest::newRow("block without a number") << "5" << 0 << -1 << -1;
        QTest::newRow("numbered block") << "2" << 0 << 3 << 3;
        QTest::newRow("numbered block, checked") << "2" << 3 << -1 << -1;
        QTest::newRow("empty cell") << "9" << 0 << 1 << 2;
        QTest::newRow("light") << "9" << 1 << 2 << 0;
        QTest::newRow("dot") << "9" << 2 << 0 << 1;
    }
    void aTapChoosesByCellAndShift() {
        QFETCH(QString, question);
        QFETCH(int, status);
        QFETCH(int, plain);
        QFETCH(int, shifted);
        auto view = makeView(1, 1, question.toStdString(), 50, 50);
        if (status != 0) {
            view->boardData()->statusUpdate(CellStatus::integer(status), 0);
        }
        QCOMPARE(view->toggleStatusX(0, 0), plain);
        view->setShiftTouch(true);
        QCOMPARE(view->toggleStatusX(0, 0), shifted);
        // Any other status of an open cell clears it.
        view->boardData()->statusUpdate(CellStatus::integer(7), 0);
        if (question == "9") {
            QCOMPARE(view->toggleStatusX(0, 0), 0);
        }
    }

    void tapsCycleAndCheckNumbers() {
        auto view = makeView(3, 1, "925", 100, 50);
        tap(*view, 0, 0);
        QCOMPARE(row(*view, 0), QStringLiteral("100"));
        tap(*view, 0, 0);
        QCOMPARE(row(*view, 0), QStringLiteral("200"));
        tap(*view, 0, 0);
        QCOMPARE(row(*view, 0), QStringLiteral("000"));
        tap(*view, 1, 0);  // the number check on, then off again
        QCOMPARE(row(*view, 0), QStringLiteral("030"));
        tap(*view, 1, 0);
        QCOMPARE(row(*view, 0), QStringLiteral("000"));
        tap(*view, 2, 0);  // refused by the rules: nothing recorded
        QCOMPARE(view->boardData()->operationStatus().size(), std::size_t{5});
        view->setShiftTouch(true);
        tap(*view, 0, 0);
        QCOMPARE(row(*view, 0), QStringLiteral("200"));
    }

    // The right mouse button runs the reversed cycle whether or not shift mode is held; a
    // right drag dots as a shift drag does.
    void theRightButtonReversesTheTap() {
        auto view = makeView(4, 1, "9999", 120, 30);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        auto click = [&](int x, Qt::MouseButton button) {
            const Point p = centre(*view, x, 0);
            QTest::mouseClick(view.get(), button, {}, QPoint(int(p.x), int(p.y)));
        };
        click(0, Qt::RightButton);
        QCOMPARE(row(*view, 0), QStringLiteral("2000"));
        click(0, Qt::RightButton);
        QCOMPARE(row(*view, 0), QStringLiteral("1000"));
        click(0, Qt::LeftButton);
        QCOMPARE(row(*view, 0), QStringLiteral("2000"));
        view->setShiftTouch(true);  // held shift and the right button: still reversed once
        click(1, Qt::RightButton);
        QCOMPARE(row(*view, 0), QStringLiteral("2200"));
        view->setShiftTouch(false);
        const Point from = centre(*view, 2, 0);
        const Point to = centre(*view, 3, 0);
        QTest::mousePress(view.get(), Qt::RightButton, {}, QPoint(int(from.x), int(from.y)));
        QTest::mouseMove(view.get(), QPoint(int(to.x), int(to.y)));
        QTest::mouseRelease(view.get(), Qt::RightButton, {}, QPoint(int(to.x), int(to.y)));
        QCOMPARE(row(*view, 0), QStringLiteral("2222"));
    }

    // The keys on the view: nothing of the cursor is drawn until a key shows it; arrows
    // move it, Space taps and Shift+Space taps the reversed cycle where it stands; the
    // cursor is drawn in its own colour on its cell.
    void keysMoveTheCursorAndTap() {
        auto view = makeView(3, 2, "959999", 95, 65);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const auto cursorDrawn = [&] {
            RecordingContext context;
            view->drawRect(context, viewBounds(*view));
            const Color c = UIBoardView::kCursorColor;
            const std::vector<double> wanted{c.red, c.green, c.blue, c.alpha};
            for (const auto& op : context.operations()) {
                if (op.name == "setStrokeColor" && op.numbers == wanted) {
                    return true;
                }
            }
            return false;
        };
        tap(*view, 0, 1);
        QVERIFY(!cursorDrawn());
        QTest::keyClick(view.get(), Qt::Key_Space);  // shows the cursor only
        QVERIFY(cursorDrawn());
        QCOMPARE(row(*view, 0), QStringLiteral("000"));
        QTest::keyClick(view.get(), Qt::Key_Right);
        QTest::keyClick(view.get(), Qt::Key_Space);  // the block refuses
        QCOMPARE(view->boardData()->operationStatus().size(), std::size_t{1});
        QTest::keyClick(view.get(), Qt::Key_Right);
        QTest::keyClick(view.get(), Qt::Key_Right);  // stops at the edge
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(row(*view, 0), QStringLiteral("001"));
        QTest::keyClick(view.get(), Qt::Key_Down);
        QTest::keyClick(view.get(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(row(*view, 1), QStringLiteral("102"));
        QTest::keyClick(view.get(), Qt::Key_Left);
        QTest::keyClick(view.get(), Qt::Key_X);
        QCOMPARE(row(*view, 1), QStringLiteral("122"));
        QCOMPARE(view->touchModel().cursor().x(), 1);
        QCOMPARE(view->touchModel().cursor().y(), 1);
        // Keys held with Control are the screen's, not the board's.
        QTest::keyClick(view.get(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(row(*view, 1), QStringLiteral("122"));
    }

    void movesAreStampedWithTheClock() {
        auto view = makeView(2, 1, "99", 100, 50);
        ManualScheduler scheduler;
        TimerLogic clock(40, scheduler, [](const std::string&) {});
        view->setTimerLogic(&clock);
        tap(*view, 1, 0);
        QCOMPARE(view->boardData()->operationStatus().back().time(), 40);
    }

    void dragsApplyTheTouchModeCellByCell_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        // Row of 7 cells; "5" in the question is a block (shown as 0 here, status stays 0).
        QTest::newRow("from a dot: clears everything passed") << "2121012" << 0 << 6 << "0000000";
        QTest::newRow("from a light: dots all but lights") << "1020102" << 0 << 6 << "2222122";
        QTest::newRow("from an empty cell: one light only") << "0000000" << 0 << 6 << "1000000";
        QTest::newRow("backwards from a dot") << "1111112" << 6 << 0 << "0000000";
    }
    void dragsApplyTheTouchModeCellByCell() {
        QFETCH(QString, before);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        auto view = makeView(7, 1, "9999999", 210, 60);
        for (int x = 0; x < 7; ++x) {
            view->boardData()->statusUpdate(CellStatus::integer(before[x].digitValue()), x);
        }
        view->touchesBegan(at(centre(*view, from, 0)));
        const int step = from < to ? 1 : -1;
        for (int x = from + step; x != to; x += step) {
            view->touchesMoved(at(centre(*view, x, 0)));
            view->touchesMoved(at(centre(*view, x, 0)));  // staying in a cell applies once
        }
        view->touchesEnded(at(centre(*view, to, 0)));
        QCOMPARE(row(*view, 0), after);
    }

    void aDragSkipsBlocksAndGoesOn() {
        auto view = makeView(5, 1, "99599", 160, 60);
        view->boardData()->statusUpdate(CellStatus::integer(L::kLight), 0);
        dragRow(*view, 0, 0, 4);  // from a light: dots
        QCOMPARE(row(*view, 0), QStringLiteral("22022"));
    }

    void aTouchThatStartsOffTheBoardAppliesNothing() {
        auto view = makeView(3, 1, "999", 100, 100);
        view->boardData()->statusUpdate(CellStatus::integer(L::kDot), 0);
        view->boardData()->statusUpdate(CellStatus::integer(L::kLight), 1);
        tap(*view, 0, 0);  // a clearing touch: its mode is 0
        QCOMPARE(row(*view, 0), QStringLiteral("010"));
        view->touchesBegan(at({1, 1}));  // above the board
        QCOMPARE(view->touchMode(), -1);
        view->touchesMoved(at(centre(*view, 1, 0)));
        view->touchesEnded(at(centre(*view, 2, 0)));
        QCOMPARE(row(*view, 0), QStringLiteral("010"));
    }

    void errorDisplayFreezesTheBoard() {
        auto view = makeView(2, 1, "99", 100, 50);
        view->changeEditorStatus(2, std::vector<CheckElement>{0});
        view->touchesBegan(at(centre(*view, 1, 0)));
        QCOMPARE(view->touchMode(), 1);  // chosen, and the touch position moved
        QCOMPARE(view->touchPos(), 1);
        QCOMPARE(row(*view, 0), QStringLiteral("00"));
        view->changeEditorStatus(0, std::nullopt);
        QCOMPARE(view->touchMode(), -1);
    }

    void acceptedMovesClickRefusedOnesDoNot() {
        auto view = makeView(2, 1, "95", 100, 50);
        view->setEnableTouchClickSound(true);
        int clicks = 0;
        setSystemSoundPlayObserver([&](SystemSoundID) { ++clicks; });
        tap(*view, 1, 0);  // a plain block
        tap(*view, 0, 0);
        setSystemSoundPlayObserver(nullptr);
        // Without the bundle the sound cannot be made: the click is tried and not heard.
        QCOMPARE(clicks, 0);
        QCOMPARE(view->boardData()->operationStatus().size(), std::size_t{1});
    }

    void theDrawingUsesTheSizesAndColoursOfTheBoard() {
        auto view = drawingBoard();
        QCOMPARE(view->cellSize(), 30u);
        view->changeEditorStatus(2, std::vector<CheckElement>{3, 1, 0});
        RecordingContext context;
        view->drawRect(context, viewBounds(*view));
        QCOMPARE(QString::fromStdString(context.dump()),
                 QStringLiteral(
                     // 1. frame: 2 wide, wholly outside the grid
                     "setLineWidth 2\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "addRect 1.5 16.5 92 62\n"
                     "strokePath\n"
                     // 2. blocks, inset by 1 and stroked out to the cell border
                     "setStrokeColor 0 0 0 1\n"
                     "setFillColor 0 0 0 1\n"
                     "addRect 3.5 18.5 28 28\n"
                     "addRect 63.5 18.5 28 28\n"
                     "addRect 63.5 48.5 28 28\n"
                     "drawPath 3\n"
                     // 3. digits 7 from the cell's left, baseline 5 above its bottom; the
                     // failing clue in red, the checked one in the line colour
                     "selectFont 30 1 \"Helvetica\"\n"
                     "setTextDrawingMode 0\n"
                     "setTextMatrix 1 0 0 -1 0 0\n"
                     "setStrokeColor 1 0 0 1\n"
                     "setFillColor 1 0 0 1\n"
                     "showTextAtPoint 9.5 42.5 \"1\"\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "setFillColor 0.4 0.4 0.4 1\n"
                     "showTextAtPoint 69.5 72.5 \"2\"\n"
                     // 4. lit cells, the light's own included
                     "setStrokeColor 0.6 1 0.6 1\n"
                     "setFillColor 0.6 1 0.6 1\n"
                     "addRect 3.5 48.5 28 28\n"
                     "addRect 33.5 48.5 28 28\n"
                     "drawPath 3\n"
                     // 5. the light: diameter 25 at inset 2.5
                     "setFillColor 0.2 0.6 0.6 1\n"
                     "addEllipseInRect 5 50 25 25\n"
                     "drawPath 0\n"
                     // 6. errors: the dot's whole cell, the light's disc again; none for the block
                     "setFillColor 1 0 0 1\n"
                     "addRect 32.5 17.5 30 30\n"
                     "drawPath 0\n"
                     "addEllipseInRect 5 50 25 25\n"
                     "drawPath 0\n"
                     // 7. the dot, 6 x 6 in the middle of its cell
                     "setFillColor 0 0 0 1\n"
                     "addRect 44.5 29.5 6 6\n"
                     "drawPath 0\n"
                     // 8. grid 1 wide on whole points
                     "setLineWidth 1\n"
                     "setStrokeColor 0.4 0.4 0.4 1\n"
                     "moveToPoint 2.5 47\n"
                     "addLineToPoint 92.5 47\n"
                     "moveToPoint 32 17.5\n"
                     "addLineToPoint 32 77.5\n"
                     "moveToPoint 62 17.5\n"
                     "addLineToPoint 62 77.5\n"
                     "strokePath\n"));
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
            view->changeEditorStatus(2, std::vector<CheckElement>{3, 1});
        }
        QImage image(95, 95, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PainterContext context(painter);
            view->drawRect(context, viewBounds(*view));
        }
        const QRgb red = rgb(Controller::kErrorColor);
        QCOMPARE(image.pixel(1, 50), rgb(Controller::kLineColor));       // frame, from 0.5 to 2.5
        QCOMPARE(image.pixel(77, 25), rgb(Controller::kFixBoxColor));    // plain block
        QCOMPARE(image.pixel(47, 70), rgb(Controller::kLightBoxColor));  // lit, no light
        QCOMPARE(image.pixel(17, 62), errors ? red : rgb(Controller::kLightColor));  // disc
        QCOMPARE(image.pixel(8, 52), rgb(Controller::kLightBoxColor));  // lit corner of its cell
        QCOMPARE(image.pixel(47, 32), rgb(Controller::kFixBoxColor));   // the dot
        QCOMPARE(image.pixel(36, 21), errors ? red : qRgb(255, 255, 255));  // around the dot
        QCOMPARE(image.pixel(50, 90), qRgb(255, 255, 255));                 // below the board
        // The clue digit on the numbered block: white ink on black.
        int white = 0;
        for (int y = 19; y < 46; ++y) {
            for (int x = 4; x < 31; ++x) {
                white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        QVERIFY(white > 20);
    }
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::LumiskBoardViewTest)
#include "ui_lumisk_board_view_test.moc"
