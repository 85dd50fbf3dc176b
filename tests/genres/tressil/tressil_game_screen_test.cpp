// The single-loop game screen end to end: a problem solved through touches on the shown
// screen (drags of lines, a cross drawn with a finger held on the panel, a failed check
// with the board frozen, the check that solves it), and lumisk-tool render's pictures of a
// failed check, probed at the pixels that show the errors.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "genres/screen_registry.h"
#include "genres/tressil/ui_tressil_board_view_controller.h"
#include "platform/dialogs.h"
#include "platform/view_frame.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

using T = TressilBoardData;
using Screen = UITressilBoardViewController;

// 3 x 3; the loop of the solve runs round the cells marked o:
//   . . .      o o o
//   3 3 3      o . o
//   1 0 1      . . .
constexpr const char* kQuestion = "999333101";

using test::NavigatorSpy;
using test::touchScreen;

}  // namespace

class TressilGameScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        bundle_ = std::make_unique<test::TempBundle>();
        bundle_->setSettings(false, false, true);
        setDialogPresenter(&dialogs_);
    }
    void cleanup() {
        dialogs_.clear();
        setDialogPresenter(nullptr);
        bundle_.reset();
    }

    void theScreenIsListedUnderItsPuzzleId() {
        QCOMPARE(findGenreScreen(11)->name, std::string_view("Tressil"));
        auto screen = makeScreenFor(11);
        QVERIFY(dynamic_cast<Screen*>(screen.get()) != nullptr);
    }

    void aProblemIsSolvedThroughTouches() {
        Screen screen;
        ManualScheduler scheduler;
        NavigatorSpy navigator;
        screen.setTimerScheduler(scheduler);
        screen.setSaveStore(bundle_->store());
        screen.setNavigator(&navigator);
        screen.setScreenMetrics(metricsForWindow(320, 480, InterfaceOrientation::kPortrait));
        QWidget* root = screen.view();
        QVERIFY(screen.enableShiftMode());
        QVERIFY(!screen.enableStandardTime());
        QVERIFY(screen.standardTimeLabel() == nullptr);
        auto shown = std::make_shared<Problem>(11, "loops", 0, 3, 3, 1, "No. 1", std::nullopt,
                                               "Author", std::nullopt, kQuestion);
        screen.loadProblem(shown, false);
        screen.resize(false);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root));
        UITressilBoardView& board = *screen.tressilBoardView();
        const T& data = *board.boardData();
        QCOMPARE(viewFrame(board), (Rect{0, 0, 320, 320}));
        QCOMPARE(board.cellSize(), 80u);

        // Two drags draw all of the loop but its left edge at the top.
        drag(board, {"h0,0", "h1,0", "h2,0", "v3,0", "v3,1", "h2,2"});
        drag(board, {"v2,1", "h1,1", "v1,1", "h0,2", "v0,1"});
        // A finger held on the panel makes the next tap a cross.
        const QPoint panel(10, 400);
        QTest::touchEvent(root, touchScreen()).press(1, panel, root);
        QVERIFY(board.shiftTouch());
        QTest::touchEvent(root, touchScreen()).stationary(1).press(2, at(board, "h1,2"), &board);
        QTest::touchEvent(root, touchScreen()).stationary(1).release(2, at(board, "h1,2"), &board);
        QTest::touchEvent(root, touchScreen()).release(1, panel, root);
        QVERIFY(!board.shiftTouch());
        QCOMPARE(data.edgeStatusPos(edge(data, "h1,2")), T::kCross);
        QCOMPARE(data.operationStatus().size(), std::size_t{12});

        // The check finds grid point (0, 0) with one line; the board is frozen.
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(board.editorStatus(), 2);
        QVERIFY(board.errorPos().has_value());
        QCOMPARE(board.errorPos()->size(), std::size_t{1});
        QVERIFY(board.errorPosContains(CheckElement(std::shared_ptr<const ErrorRecord>(
            TressilError::errorWithPosition(TressilError::kPointError, 0)))));
        QCOMPARE(*viewBackgroundColor(*screen.controllsView()), screen.errorControllColor());
        QVERIFY(!screen.undoButton()->isEnabled());
        tap(board, "v0,0");
        QCOMPARE(data.edgeStatusPos(edge(data, "v0,0")), T::kEmpty);
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(board.editorStatus(), 0);
        QVERIFY(dialogs_.pending().empty());

        // The last edge; the cross does not count.
        scheduler.tick();
        tap(board, "v0,0");
        QCOMPARE(data.operationStatus().back().time(), 1);
        QCOMPARE(data.operationStatus().size(), std::size_t{13});
        QTest::mouseClick(screen.checkButton(), Qt::LeftButton);
        QCOMPARE(shown->status(), static_cast<int>(kStatusSolved));
        QVERIFY(!screen.timerLogic()->isRunning());
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        dialogs_.answer(0);
        QCOMPARE(navigator.calls, QStringList{"loops"});
    }

    void renderShowsTheErrorsOfACheck_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QPoint>("red");
        QTest::addColumn<QPoint>("grey");
        QTest::addColumn<QPoint>("white");
        // 320 x 320 board: c = 80, origin (40, 40), dots 8 and lines 5.33 wide.
        // The solve's loop without v0,0 (edge 0), with a cross on h1,2 (edge 19): grid point
        // (0, 0) is enlarged to a red square of 16 (32 to 48); the dot of (1, 0) stays 8.
        QTest::newRow("point error")
            << kQuestion << "1 3 5 6 14 21 12 11 10 17 8 x19"
            << R"("type":1,"position":0)" << QPoint(34, 34) << QPoint(160, 40) << QPoint(114, 34);
        // Two loops round cells (0, 0) and (2, 2), no numbers: the second loop is red; the
        // first, which holds the lowest line edge, stays grey.
        QTest::newRow("loop errors") << "999999999"
                                     << "0 1 2 9 20 21 22 29"
                                     << R"("type":2,"position":20)" << QPoint(240, 200)
                                     << QPoint(80, 40) << QPoint(160, 160);
    }
    void renderShowsTheErrorsOfACheck() {
        QFETCH(QString, question);
        QFETCH(QString, moves);
        QFETCH(QString, result);
        QFETCH(QPoint, red);
        QFETCH(QPoint, grey);
        QFETCH(QPoint, white);
        QStringList list;
        for (const QString& move : moves.split(' ')) {
            const bool cross = move.startsWith('x');
            list << QStringLiteral(R"({"status": %1, "time": 3, "pos": %2})")
                        .arg(cross ? T::kCross : T::kLine)
                        .arg(cross ? move.mid(1) : move);
        }
        const QString line = QStringLiteral(R"({"puzzleid": 11, "width": 3, "height": 3, )"
                                            R"("question": "%1", "moves": [%2], "check": true})")
                                 .arg(question, list.join(", "));
        QTemporaryDir dir;
        const QString out = dir.filePath("screen.png");
        const std::optional<QByteArray> rendered = test::runRender(line, out);
        QVERIFY(rendered);
        const QByteArray& answer = *rendered;
        QVERIFY2(answer.contains("\"editorStatus\":2"), answer.constData());
        QVERIFY2(answer.contains(result.toUtf8()), answer.constData());
        const QImage image(out);
        QCOMPARE(image.size(), QSize(320, 480));
        QCOMPARE(image.pixel(red), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(grey), qRgb(102, 102, 102));
        QCOMPARE(image.pixel(white), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(120, 40), qRgb(0, 0, 0));       // the dot of grid point (1, 0)
        QCOMPARE(image.pixel(3, 330), qRgb(255, 153, 153));  // the tinted panel
    }

private:
    // The middle of an edge written "h3,2" or "v3,2", in the board view's coordinates.
    static QPoint at(const UITressilBoardView& board, const QString& name) {
        const unsigned c = board.cellSize();
        const Point o = board.drawOPoint(c);
        const QStringList xy = name.mid(1).split(',');
        const bool horizontal = name.startsWith('h');
        return QPoint(int(o.x + c * (xy[0].toDouble() + (horizontal ? 0.5 : 0))),
                      int(o.y + c * (xy[1].toDouble() + (horizontal ? 0 : 0.5))));
    }
    static int edge(const T& data, const QString& name) {
        const QStringList xy = name.mid(1).split(',');
        return data.getPosX(xy[0].toInt(), xy[1].toInt(),
                            name.startsWith('h') ? T::kHorizontal : T::kVertical);
    }
    static void drag(UITressilBoardView& board, const QStringList& edges) {
        std::vector<QPoint> points;
        for (const QString& name : edges) {
            points.push_back(at(board, name));
        }
        test::touchDrag(&board, points);
    }
    static void tap(UITressilBoardView& board, const QString& name) { drag(board, {name}); }

    std::unique_ptr<test::TempBundle> bundle_;
    QueuedDialogPresenter dialogs_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::TressilGameScreenTest)
#include "tressil_game_screen_test.moc"
