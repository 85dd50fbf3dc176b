// The rectangle-division game screen end to end, in a shown window: a problem solved by
// finger and mouse drags through a failed check and the check button, undo of a reshaped
// rectangle, the saved and resumed rectangles, the screen's flags; and lumisk-tool
// render's picture, probed at the pixels that matter.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "board/ui_touchable_view.h"
#include "genres/quibra/ui_quibra_board_view_controller.h"
#include "genres/screen_registry.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "platform/view_frame.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

using Controller = UIQuibraBoardViewController;

// 5 x 5, solved by (0,0)-(1,1), (2,0)-(4,0), (2,1)-(4,2), (0,2)-(1,2) and (0,3)-(4,4):
//   4 . . 3 .
//   . . . . .
//   . 2 . . 6
//   . . 10 . .
//   . . . . .
constexpr const char* kQuestion = "4 0 0 3 0 0 0 0 0 0 0 2 0 0 6 0 0 10 0 0 0 0 0 0 0";

// The one problem in the list that init() sets up. 17 is the number under which findGenreScreen()
// and the render line look up this genre, and 5 x 5 must agree with the 25 numbers of kQuestion
// and with the cells the drags name.
Value::Dictionary problemEntry() {
    return test::problemEntry(17, 5, 5, 1, kQuestion);
}

using test::touchScreen;

}  // namespace

// Each test opens the problem on the fixture's screen, drags over cells of the board view and
// compares areasText() with the rectangles expected. init() and cleanup() run around each test and
// each data row, so no rectangles carry over. QObject has to stay the first base, as moc requires.
class QuibraGameScreenTest : public QObject, public test::GameScreenFixture<Controller> {
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUpScreen("rects", {Value(problemEntry())}, false, true)); }
    void cleanup() { tearDownScreen(); }

    void solvedByDragsThroughAFailedCheck() {
        openProblem(false);
        fingerDrag({0, 0}, {2, 0});  // three cells over the 4
        QCOMPARE(areasText(), QStringLiteral("0-0-2-0"));
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(board()->editorStatus(), 2);
        QVERIFY(board()->errorPosContains(0));  // the size error of the 4
        QVERIFY(!screen_->undoButton()->isEnabled());
        // Both drags cover empty cells and would place a rectangle while editing, so the unchanged
        // text shows that finger and mouse are each ignored during error display.
        fingerDrag({0, 3}, {4, 4});  // frozen
        mouseDrag({0, 3}, {4, 4});
        QCOMPARE(areasText(), QStringLiteral("0-0-2-0"));
        // A second press of the same button leaves the error display and goes back to editing,
        // with the rectangle kept and no dialog opened.
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(board()->editorStatus(), 0);
        QVERIFY(dialogs_.pending().empty());

        // Reshape from its right end: the far corner (0, 0) stays.
        fingerDrag({2, 0}, {1, 1});
        mouseDrag({2, 0}, {4, 0});
        fingerDrag({4, 2}, {2, 1});
        mouseDrag({0, 2}, {1, 2});
        mouseDrag({4, 4}, {0, 3});
        QCOMPARE(areasText(), QStringLiteral("0-0-1-1 0-2-1-2 2-0-4-0 4-2-2-1 4-4-0-3"));
        clock_.tick();
        clock_.tick();
        clock_.tick();
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QVERIFY(!screen_->timerLogic()->isRunning());
        const Problem& problem = *board()->boardData()->problem();
        QCOMPARE(problem.status(), kStatusSolved);
        QCOMPARE(problem.bestTime(), 3);
        // The first drag, the reshape and the four mouse and finger drags after it make six steps;
        // the two frozen drags and the failed check add none. The time is the three ticks above.
        QCOMPARE(problem.bestStep(), 6);
        const auto status = readPropertyList(bundle_->document("rects.save"));
        QVERIFY(status && status->find("No. 1"));
        // The fallback -9 keeps a value that is not an integer from passing as the expected 2.
        QCOMPARE(status->find("No. 1")->find("completeStatus")->integerOr(-9), 2);
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        // Solving alone does not leave the screen: the navigator is called only once the dialog
        // has been answered.
        QVERIFY(navigator_.calls.isEmpty());
        dialogs_.answer(0);
        QCOMPARE(navigator_.calls, QStringList{"rects"});
    }

    void undoGivesBackAReshapedRectangleWhole() {
        openProblem(false);
        mouseDrag({0, 0}, {2, 2});
        // The touch starts inside the rectangle, so it spans from a far corner: column 0 is
        // farther from 2, while rows 0 and 2 are equally far from 1 and the end corner's row 2 is
        // taken. Lifting at (1, 1) leaves 2 x 2 cells.
        fingerDrag({2, 1}, {1, 1});  // the 3 x 3 one becomes (0, 2)-(1, 1)
        QCOMPARE(areasText(), QStringLiteral("0-2-1-1"));
        // The reshape is one step, so a single undo brings back all nine cells, and the second
        // takes away the first drag.
        QTest::mouseClick(screen_->undoButton(), Qt::LeftButton);
        QCOMPARE(areasText(), QStringLiteral("0-0-2-2"));
        QTest::mouseClick(screen_->undoButton(), Qt::LeftButton);
        QCOMPARE(areasText(), QString());
    }

    void savedRectanglesComeBackWithTheirCorners_data() {
        QTest::addColumn<bool>("suspend");
        QTest::newRow("quit and save, then open with the moves") << false;
        QTest::newRow("suspend, then resume") << true;
    }
    void savedRectanglesComeBackWithTheirCorners() {
        QFETCH(bool, suspend);
        openProblem(false);
        clock_.tick();
        mouseDrag({4, 4}, {0, 3});
        clock_.tick();
        fingerTap({3, 0});
        fingerTap({3, 0});  // placed and removed again
        fingerDrag({2, 1}, {4, 2});
        if (suspend) {
            screen_->suspendedBoard();
            const auto record = bundle_->store().loadResumeProblemAndHistory();
            QVERIFY(record);
            makeScreen();
            screen_->resumeProblem(*record);
        } else {
            screen_->saveProblemHistory();
            const auto history = readPropertyList(bundle_->document("rects.save.0"));
            QVERIFY(history && history->array() && history->array()->size() == 2);
            // Moves are joined by @, each as position, rectangle before, rectangle after and
            // seconds. The position is x + 5y of the start cell: (4, 4) gives 24 and (2, 1) gives
            // 7. The second tap on (3, 0) has its rectangle in the before field and nothing after,
            // which is a removal.
            QCOMPARE(*(*history->array())[1].string(),
                     std::string("24,,4-4-0-3,1@3,,3-0-3-0,2@3,3-0-3-0,,2@7,,2-1-4-2,2"));
            openProblem(true);
        }
        QCOMPARE(areasText(), QStringLiteral("2-1-4-2 4-4-0-3"));
        // The placed and removed cell leaves no rectangle but still counts as two of the four
        // steps, so undo can go back through it.
        QCOMPARE(board()->boardData()->operationStatus().size(), std::size_t{4});
        QCOMPARE(screen_->timeLabel()->text(), QStringLiteral("02"));
    }

    void theScreenHasNoStandardTimeAndNoShiftArea() {
        openProblem(false);  // with "shift_board" on
        QVERIFY(!screen_->standardTimeLabel());
        QVERIFY(!screen_->enableShiftMode());
        QVERIFY(!qobject_cast<UITouchableView*>(screen_->view()));
        QCOMPARE(*viewBackgroundColor(*board()), Controller::kBackgroundColor);
        QCOMPARE(board()->areaCurrentStrokeColor(), Controller::kAreaCurrentStrokeColor);
        QCOMPARE(findGenreScreen(17)->name, std::string_view("Quibra"));
        // The screen made through the registry must have this genre's board view too, not just the
        // one the fixture makes.
        auto listed = makeScreenFor(17);
        ManualScheduler clock;
        listed->setTimerScheduler(clock);
        listed->setSaveStore(bundle_->store());
        listed->view();
        QVERIFY(dynamic_cast<UIQuibraBoardView*>(listed->boardView()));
    }

    void renderDrawsTheScreenToAPicture() {
        QTemporaryDir dir;
        const QString out = dir.filePath("screen.png");
        // Four rectangles; (4, 1) is the first uncovered cell, (2, 1)-(3, 2) misses the 6.
        const QString line =
            QStringLiteral(R"({"puzzleid": 17, "width": 5, "height": 5, "question": "%1", )"
                           R"("moves": [{"area": [0, 0, 1, 1], "time": 3, "x": 0, "y": 0}, )"
                           R"({"area": [2, 0, 4, 0], "time": 5, "x": 2, "y": 0}, )"
                           R"({"area": [0, 3, 4, 4], "time": 9, "x": 0, "y": 3}, )"
                           R"({"area": [2, 1, 3, 2], "time": 12, "x": 2, "y": 1}], )"
                           R"("check": true})")
                .arg(kQuestion);
        const std::optional<QByteArray> rendered = test::runRender(line, out);
        QVERIFY(rendered);
        const QByteArray& answer = *rendered;
        // Cell 9 is 4 + 1 * 5, the position of (4, 1). Cells (4, 2), (0, 2) and (1, 2) are
        // uncovered as well, but the check names only the first in reading order.
        QVERIFY2(answer.contains("\"result\":[9]") && answer.contains("\"editorStatus\":2"),
                 answer.constData());
        const QImage image(out);
        QCOMPARE(image.size(), QSize(320, 480));
        // c = 320 / (5 + 2/15) = 62, origin (5, 5); the middle of cell (x, y):
        auto at = [&](double x, double y) {
            return image.pixel(int(5 + 62 * (x + 0.5)), int(5 + 62 * (y + 0.5)));
        };
        // Two steps per channel leave room for rounding when translucent colours are blended.
        auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        QVERIFY(near(at(4, 1), qRgb(255, 0, 0)));       // the uncovered cell the check names
        QVERIFY(near(at(0, 2), qRgb(255, 255, 255)));   // another one, not named
        QVERIFY(near(at(1, 0), qRgb(159, 159, 159)));   // a rectangle over white
        // The probe sits left of the cell's middle, at x = int(5 + 62 * 0.15) = 14, to miss the
        // digit. Black turns to 32 and white to 159 under a rectangle; the gap of 127 is about
        // half of 255, so the fill is about half transparent.
        QVERIFY(near(at(-0.35, 0), qRgb(32, 32, 32)));  // the 4's disc under its rectangle
        QVERIFY(near(at(3.65, 2), qRgb(0, 0, 0)));      // the 6's disc, uncovered
        QVERIFY(near(image.pixel(3, 330), qRgb(255, 153, 153)));  // the tinted panel
    }

private:
    void openProblem(bool load) { GameScreenFixture::openProblem(0, load); }
    UIQuibraBoardView* board() const { return screen_->quibraBoardView(); }
    // The rectangles as sorted text, so comparisons do not depend on the order of allArea(). Each
    // keeps its drag's direction, start corner first: a drag from (4, 4) to (0, 3) reads 4-4-0-3,
    // not 0-3-4-4. An empty board gives an empty string.
    QString areasText() const {
        QStringList texts;
        for (const AreaRef& area : board()->boardData()->allArea()) {
            texts << QString::fromStdString(area->text());
        }
        texts.sort();
        return texts.join(' ');
    }
    // The middle of a cell in the board view's widget coordinates.
    QPoint cellPoint(QPoint cell) const { return test::cellPoint(*board(), cell.x(), cell.y()); }
    // The cells from `from` to `to`, across first, then down or up.
    static std::vector<QPoint> path(QPoint from, QPoint to) {
        // From (4, 2) to (2, 1) this gives (4, 2), (3, 2), (2, 2), (2, 1). Equal ends give the one
        // cell, which is what makes fingerTap() a tap.
        std::vector<QPoint> cells{from};
        QPoint p = from;
        while (p != to) {
            if (p.x() != to.x()) {
                p.rx() += p.x() < to.x() ? 1 : -1;
            } else {
                p.ry() += p.y() < to.y() ? 1 : -1;
            }
            cells.push_back(p);
        }
        return cells;
    }
    // The cell middles along path(from, to).
    std::vector<QPoint> pathPoints(QPoint from, QPoint to) const {
        std::vector<QPoint> points;
        for (QPoint cell : path(from, to)) {
            points.push_back(cellPoint(cell));
        }
        return points;
    }
    void fingerDrag(QPoint from, QPoint to) { test::touchDrag(board(), pathPoints(from, to)); }
    void fingerTap(QPoint cell) { fingerDrag(cell, cell); }
    void mouseDrag(QPoint from, QPoint to) { test::mouseDrag(board(), pathPoints(from, to)); }
};

}  // namespace lumisk

// The macro names the class from outside its namespace, so the class cannot move into the unnamed
// one above. The .moc include has to follow because Q_OBJECT is used in a .cpp file.
LUMISK_QTEST_MAIN(lumisk::QuibraGameScreenTest)
#include "quibra_game_screen_test.moc"
