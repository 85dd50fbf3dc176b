// The room-shading game screen in a shown window: its standard time row, a problem of the
// shipped collection solved through touches (a failed check and its way back first), a
// finger held on the panel reversing the tap cycle, and lumisk-tool render's picture of the
// screen in error display, probed at the pixels that matter.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "genres/stovid/ui_stovid_board_view_controller.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "platform/view_frame.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

using S = StovidBoardData;
using Screen = UIStovidBoardViewController;

// No. 1 of the introductory collection, 6 x 6; its one solution shades (1, 0), (4, 0),
// (2, 1), (0, 2), (3, 2), (5, 2), (2, 3), (1, 4), (4, 4) and (3, 5).
constexpr const char* kQuestion =
    "0 0 3 1,3 0 2 1,5 0 1 2,0 1 2 2,2 1 1 3,3 1 2 2 1,5 2 1 1,0 3 2 1 0,3 3 2 1 0,"
    "5 3 1 2 0,0 4 1 2 0,1 4 2 2,3 4 1 1,4 4 1 1,3 5 3 1 1";

Value::Dictionary problemEntry() {
    return test::problemEntry(13, 6, 6, 1, kQuestion, "3-5");
}

using test::touchScreen;

}  // namespace

class StovidGameScreenTest : public QObject, public test::GameScreenFixture<Screen> {
    Q_OBJECT

private slots:
    void init() { QVERIFY(setUpScreen("rooms", {Value(problemEntry())}, true, true)); }
    void cleanup() { tearDownScreen(); }

    void theStandardTimeHasItsOwnRow() {
        openProblem();
        QVERIFY(screen_->enableStandardTime());
        TextLabel* standard = screen_->standardTimeLabel();
        QVERIFY(standard != nullptr);
        QCOMPARE(standard->text(),
                 QString::fromStdString(ResourceUtility::formatStandardTime("3-5")));
        QCOMPARE(standard->textColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
        // v = 160 in a 320 x 480 window: name row, standard time, then the clock.
        const Rect standardFrame = viewFrame(*standard);
        const Rect clockFrame = viewFrame(*screen_->timeLabel());
        QCOMPARE(standardFrame, (Rect{0, 80, 160, 160.0f / 6}));
        QCOMPARE(clockFrame.y, 17 * 160.0f / 24);
        QCOMPARE(clockFrame.height, 40.0f);
    }

    void aProblemSolvedThroughTouches() {
        openProblem();
        QCOMPARE(board()->cellSize(), 52u);  // 320 / 6.1333

        // A check on the empty board: the first numbered room's count is not met.
        touchTap(1, 0);
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(board()->editorStatus(), 2);
        QVERIFY(board()->errorPos() &&
                board()->errorPos()->count(CheckElement(HeyaError::errorWithType(0, 3, 1))) == 1);
        QVERIFY(!screen_->retryButton()->isEnabled() && !screen_->undoButton()->isEnabled());
        QCOMPARE(*viewBackgroundColor(*screen_->controllsView()), screen_->errorControllColor());
        touchTap(4, 0);  // frozen
        QCOMPARE(status(4, 0), S::kUndecided);
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(board()->editorStatus(), 0);
        QVERIFY(!board()->errorPos());
        QVERIFY(screen_->undoButton()->isEnabled());
        QVERIFY(dialogs_.pending().empty());

        // The solution by taps, row 1 aside.
        for (auto [x, y] :
             {std::pair{4, 0}, {0, 2}, {3, 2}, {5, 2}, {2, 3}, {1, 4}, {4, 4}, {3, 5}, {2, 1}}) {
            touchTap(x, y);
        }
        // Row 1 by a drag from a cell shaded for the purpose: it becomes a dot, and so does
        // every undecided cell entered, while the shaded (2, 1) beside the dotted (1, 1) is
        // passed over.
        touchTap(0, 1);
        QCOMPARE(status(0, 1), S::kBlock);
        QTest::touchEvent(window_.get(), touchScreen()).press(1, cellPoint(0, 1), board());
        for (int x = 1; x < 5; ++x) {
            QTest::touchEvent(window_.get(), touchScreen()).move(1, cellPoint(x, 1), board());
        }
        QTest::touchEvent(window_.get(), touchScreen()).release(1, cellPoint(5, 1), board());
        QCOMPARE(rowText(1), QStringLiteral("221222"));

        clock_.tick();
        clock_.tick();
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(board()->editorStatus(), 0);
        QVERIFY(!screen_->timerLogic()->isRunning());
        const Problem& problem = *data()->problem();
        QCOMPARE(problem.status(), kStatusSolved);
        QCOMPARE(problem.bestTime(), 2);
        QCOMPARE(problem.bestStep(), static_cast<int>(data()->operationStatus().size()));
        const auto saved = readPropertyList(bundle_->document("rooms.save"));
        QVERIFY(saved && saved->find("No. 1"));
        QCOMPARE(saved->find("No. 1")->find("completeStatus")->integerOr(-9), 2);
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        dialogs_.answer(0);
        QCOMPARE(navigator_.calls, QStringList{"rooms"});
    }

    void aFingerHeldOnThePanelReversesTheCycle() {
        openProblem();
        const QPoint panel(3, 400);  // the panel's left margin, outside every button
        QTest::touchEvent(window_.get(), touchScreen()).press(1, panel, window_.get());
        QVERIFY(board()->shiftTouch());
        QCOMPARE(*viewBackgroundColor(*screen_->view()), screen_->shiftControllColor());
        for (int i = 0; i < 2; ++i) {
            QTest::touchEvent(window_.get(), touchScreen())
                .stationary(1)
                .press(2, cellPoint(0, 0), board());
            QTest::touchEvent(window_.get(), touchScreen())
                .stationary(1)
                .release(2, cellPoint(0, 0), board());
            QCOMPARE(status(0, 0), i == 0 ? S::kMaru : S::kBlock);
        }
        QTest::touchEvent(window_.get(), touchScreen()).release(1, panel, window_.get());
        QVERIFY(!board()->shiftTouch());
        touchTap(0, 0);
        QCOMPARE(status(0, 0), S::kMaru);
    }

    void renderDrawsTheScreenInErrorDisplay() {
        QTemporaryDir dir;
        const QString out = dir.filePath("screen.png");
        // (3, 2) and (4, 2) shaded side by side in the room needing one: the first numbered
        // room holds two, so only its number turns red; a dot at (0, 0).
        const QString line =
            QStringLiteral(
                R"({"puzzleid": 13, "width": 6, "height": 6, "question": "%1", "moves": [)"
                R"({"status": 1, "time": 5, "x": 3, "y": 2}, {"status": 1, "time": 6, "x": 4, "y": 2},)"
                R"( {"status": 2, "time": 7, "x": 0, "y": 0}], "check": true, "scale": 2})")
                .arg(kQuestion);
        const std::optional<QByteArray> rendered = test::runRender(line, out);
        QVERIFY(rendered);
        const QByteArray& answer = *rendered;
        QVERIFY(answer.contains("\"editorStatus\":2"));
        QVERIFY(answer.contains(R"("result":[{"type":0,"x":3,"y":1}])"));
        const QImage image(out);
        QCOMPARE(image.size(), QSize(640, 960));
        // c = 52, origin (4, 4), frame 3.47 wide, room borders 6.93, grid 1.73.
        auto at = [&](double x, double y) { return image.pixel(int(x * 2), int(y * 2)); };
        auto cell = [&](int x, int y, double fx, double fy) {
            return at(4 + 52 * (x + fx), 4 + 52 * (y + fy));
        };
        QCOMPARE(cell(3, 2, 0.5, 0.5), qRgb(0, 0, 0));                // shaded
        QCOMPARE(cell(4, 2, 0.5, 0.5), qRgb(0, 0, 0));                // shaded, not an error yet
        QCOMPARE(cell(0, 0, 0.5, 0.5), qRgb(255, 255, 255));          // inside the dot
        QCOMPARE(cell(0, 0, 0.5, 0.1), qRgb(0, 0, 0));                // the dot's ring, at its top
        QCOMPARE(cell(1, 1, 0.5, 0.5), qRgb(255, 255, 255));          // undecided
        QCOMPARE(at(2, 100), qRgb(102, 102, 102));                    // the frame
        QCOMPARE(at(4 + 52 * 3, 4 + 52 * 0.5), qRgb(102, 102, 102));  // a room border
        QCOMPARE(at(3, 400), qRgb(255, 153, 153));                    // the tinted panel
        // The room number at (3, 1) in red, the others in grey.
        int red = 0;
        for (int y = 0; y < 52 * 2; ++y) {
            for (int x = 0; x < 52 * 2; ++x) {
                const QRgb c = image.pixel(int((4 + 52 * 3) * 2) + x, int((4 + 52 * 1) * 2) + y);
                red += c == qRgb(255, 0, 0) ? 1 : 0;
            }
        }
        QVERIFY(red > 200);
        int numberGrey = 0;
        for (int y = 0; y < 52 * 2; ++y) {
            for (int x = 20; x < 52 * 2 - 20; ++x) {  // clear of the room borders
                const QRgb c = image.pixel(int((4 + 52 * 3) * 2) + x, int((4 + 52 * 5) * 2) + y);
                numberGrey += c == qRgb(102, 102, 102) ? 1 : 0;
            }
        }
        QVERIFY(numberGrey > 200);  // the 1 of the room at (3, 5)
    }

private:
    void openProblem() { GameScreenFixture::openProblem(0, false); }
    UIStovidBoardView* board() const { return screen_->stovidBoardView(); }
    StovidBoardData* data() const { return board()->boardData(); }
    int status(int x, int y) const { return data()->answerStateX(x, y); }
    QString rowText(int y) const {
        QString out;
        for (int x = 0; x < data()->width(); ++x) {
            out += QString::number(status(x, y));
        }
        return out;
    }
    // The middle of cell (x, y) in the board view's widget coordinates.
    QPoint cellPoint(int x, int y) const { return test::cellPoint(*board(), x, y); }
    void touchTap(int x, int y) { test::touchTap(board(), cellPoint(x, y)); }
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::StovidGameScreenTest)
#include "stovid_game_screen_test.moc"
