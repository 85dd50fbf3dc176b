// The game screen frame: the board view base (error set, click sound), the shift area, the
// level badge, the layout of the worked example in both orientations with and without a
// standard time, turning by the setting, the dialogs' answers and the screen list.
#include <QListWidget>
#include <QTest>
#include <cmath>

#include "board/alert_button_event_delegate.h"
#include "board/level_image_view.h"
#include "board/ui_board_view.h"
#include "board/ui_board_view_controller.h"
#include "board/ui_touchable_view.h"
#include "genres/screen_registry.h"
#include "platform/fonts.h"
#include "platform/open_url.h"
#include "platform/screen_window.h"
#include "platform/view_frame.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {

namespace {

// The smallest concrete board view: it counts resets and remembers the shift state it saw when a
// touch began. The base class does the rest, so the tests look at shared behaviour and not at any
// genre's drawing or input.
class PlainBoardView : public UIBoardView {
public:
    // Counted because the base calls this hook during changeEditorStatus(): a test that changes
    // the status twice on a fresh view expects 2.
    void resetTouchMode() override { ++resets; }
    // Samples shiftTouch() at the moment of the press. By the time a test can look after the
    // release, shift is off again, so the order "shift first, then the touch" could not be seen
    // otherwise.
    void touchesBegan(const TouchSet&) override { shiftAtBegan = shiftTouch(); }
    int resets = 0;
    bool shiftAtBegan = false;
};

// A genre screen on the bare rules base (whose check never passes).
class PlainScreen : public UIBoardViewController {
public:
    // Both flags are only stored here. They take effect in loadView(), which runs when the view is
    // first asked for, so the screen can still be given its scheduler, store and metrics after
    // construction.
    PlainScreen(bool standardTime, bool shiftMode)
        : standardTime_(standardTime), shift_(shiftMode) {}
    // The flags, the board and the data are set up before the base loadView() is called, because
    // the base reaches the board and the data through the virtual getters below. Called first, it
    // would get null from both.
    void loadView() override {
        setEnableStandardTime(standardTime_);
        setEnableShiftMode(shift_);
        board_ = std::make_unique<PlainBoardView>();
        data_ = std::make_unique<BoardData>();
        UIBoardViewController::loadView();
    }
    // Null until loadView() has run, as is boardData(). A test must therefore call view(), or
    // something that builds it, before it uses either one. The screen keeps ownership.
    UIBoardView* boardView() override { return board_.get(); }
    BoardData* boardData() override { return data_.get(); }
    PlainBoardView* plainBoard() const { return board_.get(); }

private:
    bool standardTime_;
    bool shift_;
    std::unique_ptr<PlainBoardView> board_;
    std::unique_ptr<BoardData> data_;
};

// Records each request to go back to a problem list instead of changing screens. An empty list of
// calls is the proof that an answer kept the player on the board.
class NavigatorSpy : public ScreenNavigator {
public:
    void changeViewProblemCollection(const std::string& collection,
                                     const std::optional<std::string>& title,
                                     bool animated) override {
        // One line of text for each call, so that a whole expectation is a single string:
        // collection "easy" without a title and without animation gives "easy untitled still".
        calls << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromStdString(collection))
                     .arg(title ? "titled" : "untitled")
                     .arg(animated ? "animated" : "still");
    }
    QStringList calls;
};

// The expected numbers are written to three decimals, so 6.667 stands for 6.6666... and differs by
// about 0.0003. A hundredth lets that pass but still refuses a frame rounded to whole points, such
// as 7 for 6.667.
bool near(float a, double b) {
    return std::abs(a - b) < 0.01;
}

// Empty when the view's frame is (x, y, w, h) to a hundredth of a point; else what it is.
QString frameMismatch(const QWidget* view, double x, double y, double w, double h) {
    // viewFrame() is read instead of the widget's own geometry(), whose whole-number rectangle
    // could not show thirds of a point.
    const Rect f = viewFrame(*view);
    if (near(f.x, x) && near(f.y, y) && near(f.width, w) && near(f.height, h)) {
        return QString();
    }
    return QStringLiteral("frame is (%1, %2, %3, %4)").arg(f.x).arg(f.y).arg(f.width).arg(f.height);
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: this way a
// mismatch ends the test itself and is reported at the caller's line. #view puts the checked
// expression in the message. The inner parentheses make a QString first, as two plain character
// pointers cannot be added.
#define COMPARE_FRAME(view, ...)                                            \
    do {                                                                    \
        const QString mismatch = frameMismatch(view, __VA_ARGS__);          \
        QVERIFY2(mismatch.isEmpty(), qPrintable(#view + (" " + mismatch))); \
    } while (false)

// An upright 320 by 480 screen with a 20-point status bar on top, which leaves 460 points of
// height for the game.
ScreenMetrics workedPortrait() {
    return {{0, 20, 320, 460}, {0, 0, 320, 20}, InterfaceOrientation::kPortrait};
}

// The same screen turned. The rectangles stay in upright coordinates, so the status bar is a
// 20-point strip on the left and the rest is 300 wide and 480 high. The view made from it is
// expected as 480 by 300, placed at y 20.
ScreenMetrics workedLandscape() {
    return {{20, 0, 300, 480}, {0, 0, 20, 480}, InterfaceOrientation::kLandscapeLeft};
}

// The problem the clock and dialog tests load. They depend on its values: level 2 selects
// "level2_black.png", "10-15" is shown as "10m-15m", and "easy" appears both in the save file's
// name and in the list the player returns to.
std::shared_ptr<Problem> problem(int status = 0) {
    auto p = std::make_shared<Problem>(14, "easy", 3, 4, 3, 2, "No. 4", "作者", "Author", "10-15",
                                       "919999591999");
    p->setStatus(status);
    return p;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row and reads it with QFETCH.
class BoardFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test and every data row, so each row starts
    // with a fresh bundle. Without that, the file written by the row "quit: save" would still be
    // there when "quit: leave" checks that nothing was saved.
    void init() { bundle_ = std::make_unique<test::TempBundle>(); }
    void cleanup() { bundle_.reset(); }

    // The position 3 is given twice and counted once, so {3, 3, 7} has size 2. Passing nothing
    // removes the set altogether, which differs from an empty set. Both calls reset the touch
    // mode, hence 2 resets.
    void errorSetsMergeDuplicates() {
        PlainBoardView view;
        view.changeEditorStatus(2, std::vector<CheckElement>{3, 3, 7});
        QCOMPARE(view.editorStatus(), 2);
        QVERIFY(view.errorPos());
        QCOMPARE(view.errorPos()->size(), std::size_t{2});
        QVERIFY(view.errorPosContains(3) && view.errorPosContains(7) && !view.errorPosContains(4));
        view.changeEditorStatus(0, std::nullopt);
        QVERIFY(!view.errorPos());
        QCOMPARE(view.resets, 2);
    }

    void theClickIsMadeOnTheFirstClickOnlyWhenSwitchedOn() {
        std::vector<SystemSoundID> played;
        setSystemSoundPlayObserver([&](SystemSoundID id) { played.push_back(id); });
        PlainBoardView view;
        view.playTouch();
        // While the sound is off, playTouch() neither plays nor creates the sound, and the id
        // stays 0. The first call after switching on creates it, and the second must reuse the
        // same id.
        QCOMPARE(view.idBell(), 0u);
        QVERIFY(played.empty());
        view.setEnableTouchClickSound(true);
        view.playTouch();
        const SystemSoundID bell = view.idBell();
        QVERIFY(bell != 0);
        view.playTouch();
        QCOMPARE(view.idBell(), bell);
        QCOMPARE(played, (std::vector<SystemSoundID>{bell, bell}));
        // The observer holds a reference to the local list, so it has to be removed before the
        // list goes out of scope.
        setSystemSoundPlayObserver(nullptr);
    }

    // No setBoardView() call is made here, so the area has nothing to hold shift for. The touch
    // must neither fail nor tint the background, which stays white.
    void theShiftAreaWithoutABoardIgnoresTouches() {
        UITouchableView area;
        setViewBackgroundColor(area, Color{1, 1, 1, 1});
        area.touchesBegan({Touch{}});
        QCOMPARE(*viewBackgroundColor(area), (Color{1, 1, 1, 1}));
    }

    void theShiftAreaHoldsShiftByFingerKeyAndRightButton() {
        QWidget window;
        window.resize(200, 200);
        auto* area = new UITouchableView(&window);  // owned by window
        area->setGeometry(0, 0, 200, 200);
        // Created without a parent and then placed in the area. From that point the window deletes
        // it together with the area, so the test must not delete it.
        auto* board = new PlainBoardView;
        board->setParent(area);
        board->setGeometry(0, 0, 100, 100);
        area->setBoardView(board);
        const Color tint{1.0f, 0.937f, 0.522f, 1.0f};
        area->setTouchColor(tint);
        window.show();
        // The window has to be on screen before simulated mouse and key events are sent to its
        // children.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The board covers only 0 to 100 in both directions, so (150, 150) lies on the bare panel.
        // The press therefore reaches the area itself and not the board.
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(150, 150));  // a finger on the panel
        QVERIFY(board->shiftTouch());
        QCOMPARE(*viewBackgroundColor(*area), tint);
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(150, 150));
        QVERIFY(!board->shiftTouch());
        QCOMPARE(*viewBackgroundColor(*area), (Color{1, 1, 1, 1}));

        // The key is sent to the board and not to the area, so this also shows that shift works
        // while the board is the widget receiving the keys.
        QTest::keyPress(board, Qt::Key_Shift);
        QVERIFY(board->shiftTouch());
        QTest::keyRelease(board, Qt::Key_Shift);
        QVERIFY(!board->shiftTouch());

        // The right button on the board: shift is held before the board hears the press.
        QTest::mousePress(board, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(board->shiftAtBegan);
        QCOMPARE(*viewBackgroundColor(*area), tint);
        QTest::mouseRelease(board, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!board->shiftTouch());
        // A plain left click overwrites the value remembered from the right button. False here
        // means shift did not stay held for the next touch.
        QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!board->shiftAtBegan);
    }

    void theBadgeChoosesItsPictureAndName() {
        LevelImageView badge;
        setViewFrame(badge, {0, 0, 60, 60});
        // The second argument asks for the level's name. Without it the badge takes the "_black"
        // picture, has no label and reports a font size of -1. With it the picture is "level2.png"
        // and the size is a real one.
        badge.setLevel(2, false);
        QCOMPARE(badge.imageName(), QStringLiteral("level2_black.png"));
        QVERIFY(badge.image() && !badge.image()->isNull());
        QVERIFY(!badge.label());
        QCOMPARE(badge.fontSize(), -1);
        badge.setLevel(2, true);
        QCOMPARE(badge.imageName(), QStringLiteral("level2.png"));
        QCOMPARE(*badge.label(), QStringLiteral("Medium"));
        QVERIFY(badge.fontSize() > 0);
    }

    // Every level's name, in both languages, stands inside the list's badge with a margin
    // on each side ("超難問" and "Expert" once reached both edges).
    void theBadgeNameKeepsAMargin() {
        for (const char* language : {"en", "ja"}) {
            qputenv("LANGUAGE", language);
            for (int level = 1; level <= 5; ++level) {
                LevelImageView badge;
                setViewFrame(badge, {0, 0, 45, 42});
                badge.setLevel(level, true);
                QVERIFY(badge.fontSize() > 0);
                // Measured again with the font size the badge chose, so the check covers the final
                // text and not the calculation behind it.
                const double width = QFontMetricsF(boldSystemFontOfSize(badge.fontSize()))
                                         .horizontalAdvance(*badge.label());
                QVERIFY2(
                    width <= 45 - 2 * LevelImageView::kLabelSideMargin,
                    qPrintable(QStringLiteral("%1 %2: %3").arg(language).arg(level).arg(width)));
            }
        }
        // An empty LANGUAGE counts as not set: ResourceUtility::firstPreferredLanguage() goes on
        // to LC_ALL, LC_MESSAGES and LANG. The tests after this one thus do not inherit "ja".
        qputenv("LANGUAGE", "");
    }

    void theBadgeFontFitsByScaling() {
        // Whatever the text measures at 14 points, a target of 0.6 of its width and its full
        // height scales it by 0.6: 8.4, truncated to 8.
        const QFont font = boldSystemFontOfSize(14);
        const QFontMetricsF metrics(font);
        const QString text = QStringLiteral("Master");
        // The height alone would allow the full 14 points and the width only 0.6 of them, so the
        // result shows that the tighter of the two limits decides.
        const QSizeF target(metrics.horizontalAdvance(text) * 0.6, metrics.height());
        QCOMPARE(LevelImageView::calcFontSize(font, text, target), 8);
        // An empty text has no width to scale by; the answer is 0 and not a division by zero.
        QCOMPARE(LevelImageView::calcFontSize(font, QString(), target), 0);
    }

    void theBadgeDrawsALargePictureCentred() {
        LevelImageView badge;
        // A centred 36-point picture overhangs a 20-point view by 8 on each side, so columns 0 and
        // 19 are mirror images. Drawn from the top left corner, column 0 would show the picture's
        // edge and column 19 its inside.
        setViewFrame(badge, {0, 0, 20, 20});  // smaller than the 36-point picture
        badge.setLevel(1, false);
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before its alpha values are
        // compared.
        image.fill(Qt::transparent);
        badge.render(&image);
        // The picture's middle lands on the view's middle: both are inked alike.
        QVERIFY(qAlpha(image.pixel(10, 10)) == 255);
        QCOMPARE(qAlpha(image.pixel(0, 10)), qAlpha(image.pixel(19, 10)));
    }

    void theWorkedExampleLaysOutUpright_data() {
        QTest::addColumn<bool>("standardTime");
        QTest::newRow("clock under the name row") << false;
        QTest::newRow("four rows with the standard time") << true;
    }
    void theWorkedExampleLaysOutUpright() {
        QFETCH(bool, standardTime);
        PlainScreen screen(standardTime, false);
        ManualScheduler clock;
        screen.setTimerScheduler(clock);
        screen.setSaveStore(bundle_->store());
        // The metrics are set before view() is first called, because the root view takes its frame
        // from them when it is built.
        screen.setScreenMetrics(workedPortrait());
        QCOMPARE(viewFrame(*screen.view()), (Rect{0, 20, 320, 460}));
        screen.resize(false);
        COMPARE_FRAME(screen.boardView(), 0, 0, 320, 320);
        COMPARE_FRAME(screen.controllsView(), 0, 320, 320, 140);
        // The controls are 320 by 140 and hold two square boxes of 140. The first starts at 6.667
        // and the second follows after a gap of the same size: 6.667 + 140 + 6.667 = 153.333.
        COMPARE_FRAME(screen.labelsView(), 6.667, 0, 140, 140);
        COMPARE_FRAME(screen.buttonsView(), 153.333, 0, 140, 140);
        // Frames inside a box are relative to that box, so the row starts at 0. Its widths fill
        // the box, 58.333 + 40.833 + 40.833 = 140, and the two squares are centred in the 70-point
        // row: (70 - 40.833) / 2 = 14.583.
        COMPARE_FRAME(screen.nameLabel(), 0, 0, 58.333, 70);
        QVERIFY(near(fontSizeInViewPoints(screen.nameLabel()->font()), 43.75));
        QVERIFY(screen.nameLabel()->font().bold());
        COMPARE_FRAME(screen.levelLabel(), 58.333, 14.583, 40.833, 40.833);
        COMPARE_FRAME(screen.authorButton(), 99.167, 14.583, 40.833, 40.833);
        // Checked for both rows of the table, because the clock is 35 points high with or without
        // the standard time; 33.25 is 0.95 of that.
        QVERIFY(near(fontSizeInViewPoints(screen.timeLabel()->font()), 33.25));
        // The standard time takes 23.333 points below the 70-point name row, ending at 93.333. The
        // clock moves down to 99.167 and ends at 134.167, still inside the box of 140. Without a
        // standard time there is no label at all, and the clock starts right at 70.
        if (standardTime) {
            QVERIFY(screen.standardTimeLabel());
            COMPARE_FRAME(screen.standardTimeLabel(), 0, 70, 140, 23.333);
            QVERIFY(near(fontSizeInViewPoints(screen.standardTimeLabel()->font()), 18.667));
            QCOMPARE(screen.standardTimeLabel()->textColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
            COMPARE_FRAME(screen.timeLabel(), 0, 99.167, 140, 35);
        } else {
            QVERIFY(!screen.standardTimeLabel());
            COMPARE_FRAME(screen.timeLabel(), 0, 70, 140, 35);
        }
        // The four buttons divide their box of 140 into quarters of 70, with restart and undo
        // above check and quit.
        COMPARE_FRAME(screen.retryButton(), 0, 0, 70, 70);
        COMPARE_FRAME(screen.undoButton(), 70, 0, 70, 70);
        COMPARE_FRAME(screen.checkButton(), 0, 70, 70, 70);
        COMPARE_FRAME(screen.quitButton(), 70, 70, 70, 70);
    }

    void theWorkedExampleLaysOutTurned() {
        PlainScreen screen(false, false);
        ManualScheduler clock;
        screen.setTimerScheduler(clock);
        screen.setSaveStore(bundle_->store());
        screen.setScreenMetrics(workedLandscape());
        QCOMPARE(viewFrame(*screen.view()), (Rect{0, 20, 480, 300}));
        screen.resize(true);
        // Turned, the controls stand beside the board: 480 - 140 leaves 340 for it, over the full
        // height of 300. The two boxes are stacked and use 280 of those 300 points.
        COMPARE_FRAME(screen.boardView(), 0, 0, 340, 300);
        COMPARE_FRAME(screen.controllsView(), 340, 0, 140, 300);
        COMPARE_FRAME(screen.labelsView(), 0, 0, 140, 140);
        COMPARE_FRAME(screen.buttonsView(), 0, 140, 140, 140);
    }

    void turningFollowsTheSetting_data() {
        QTest::addColumn<bool>("rotate");
        QTest::newRow("rotate_board off") << false;
        QTest::newRow("rotate_board on") << true;
    }
    void turningFollowsTheSetting() {
        QFETCH(bool, rotate);
        // The arguments are sound, rotation and shift, in that order. They are written before the
        // screen exists, so that it finds them when it reads its settings.
        bundle_->setSettings(false, rotate, false);
        ScreenWindow window;
        window.resize(320, 480);
        auto owned = std::make_unique<PlainScreen>(false, false);
        // The window takes over ownership below; this plain pointer is kept for the checks and
        // stays usable while the screen is the window's current one.
        PlainScreen* screen = owned.get();
        ManualScheduler clock;
        screen->setTimerScheduler(clock);
        screen->setSaveStore(bundle_->store());
        window.setCurrentController(std::move(owned));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (auto o :
             {InterfaceOrientation::kPortrait, InterfaceOrientation::kPortraitUpsideDown,
              InterfaceOrientation::kLandscapeLeft, InterfaceOrientation::kLandscapeRight}) {
            // With the setting off every orientation is refused, upright included, so the answer
            // equals the setting in all four cases.
            QCOMPARE(screen->shouldAutorotateToInterfaceOrientation(o), rotate);
        }
        window.resize(480, 320);
        if (rotate) {
            // The new size reaches the screen through the event loop, so the condition is polled.
            // In 480 by 320 the board then takes a 320 square and the controls the remaining 160.
            QTRY_VERIFY(!isPortrait(screen->interfaceOrientation()));
            COMPARE_FRAME(screen->boardView(), 0, 0, 320, 320);
            COMPARE_FRAME(screen->controllsView(), 320, 0, 160, 320);
        } else {
            // The upright layout, in an upright screen fitted into the window.
            QTest::qWait(20);
            // "Still upright" would be true at once, before the resize was handled, so the short
            // wait above gives a wrong turn the time to show itself.
            QVERIFY(isPortrait(screen->interfaceOrientation()));
            // An upright 320 by 480 screen fitted into a height of 320 is 320 * 320 / 480 =
            // 213.333 wide. The board is a square of that width, and the controls get the other
            // 106.667 of the height.
            QTRY_VERIFY(near(viewFrame(*screen->boardView()).width, 213.333));
            COMPARE_FRAME(screen->controllsView(), 0, 213.333, 213.333, 106.667);
        }
    }

    void theSettingsReachTheBoardAndTheRoot_data() {
        QTest::addColumn<bool>("genreShift");
        QTest::addColumn<bool>("settingShift");
        QTest::addColumn<bool>("sound");
        QTest::newRow("genre without shift mode") << false << true << true;
        QTest::newRow("shift mode switched off") << true << false << false;
        QTest::newRow("shift mode on") << true << true << false;
    }
    void theSettingsReachTheBoardAndTheRoot() {
        QFETCH(bool, genreShift);
        QFETCH(bool, settingShift);
        QFETCH(bool, sound);
        bundle_->setSettings(sound, false, settingShift);
        PlainScreen screen(false, genreShift);
        ManualScheduler clock;
        screen.setTimerScheduler(clock);
        screen.setSaveStore(bundle_->store());
        auto* area = qobject_cast<UITouchableView*>(screen.view());
        // The kind of root view depends on the genre alone, whereas the board is attached to it
        // only when the player's setting is on too. In the row "shift mode switched off" the area
        // therefore exists but has no board.
        QCOMPARE(area != nullptr, genreShift);
        QCOMPARE(screen.enableShiftMode(), genreShift && settingShift);
        if (area) {
            QCOMPARE(area->boardView() != nullptr, settingShift);
        }
        QCOMPARE(screen.boardView()->enableTouchClickSound(), sound);
        QCOMPARE(screen.boardView()->timerLogic(), screen.timerLogic());
        QCOMPARE(screen.plainBoard()->resets, 2);  // by changeEditorStatus and once more
    }

    void theClockShowsItsTextAndTicks() {
        PlainScreen screen(true, false);
        ManualScheduler clock;
        screen.setTimerScheduler(clock);
        screen.setSaveStore(bundle_->store());
        screen.setScreenMetrics(workedPortrait());
        // Called only for its effect: it builds the view and with it the board data, which is
        // still null before.
        screen.view();
        screen.boardData()->loadProblem(problem());
        // 125 seconds are 2 * 60 + 5, shown as "2:05" with the seconds padded to two digits. One
        // tick of the manual clock adds one second, with no real waiting.
        screen.updateTime(125);
        QCOMPARE(screen.timeLabel()->text(), QStringLiteral("2:05"));
        QCOMPARE(screen.nameLabel()->text(), QStringLiteral("No. 4"));
        QCOMPARE(screen.standardTimeLabel()->text(), QStringLiteral("10m-15m"));
        QCOMPARE(screen.levelLabel()->imageName(), QStringLiteral("level2_black.png"));
        clock.tick();
        QCOMPARE(screen.timeLabel()->text(), QStringLiteral("2:06"));
        QCOMPARE(clock.interval(), 1.0);
    }

    void checkWithErrorsFreezesTheToolsUntilCheckedAgain() {
        PlainScreen screen(false, false);
        ManualScheduler clock;
        screen.setTimerScheduler(clock);
        screen.setSaveStore(bundle_->store());
        screen.view();
        screen.doCheck();  // the bare rules never pass: [0]
        QCOMPARE(screen.boardView()->editorStatus(), 2);
        QVERIFY(screen.boardView()->errorPosContains(0));
        // The loop needs one element type for the whole list, so each button is cast to the common
        // base.
        for (QWidget* b : {static_cast<QWidget*>(screen.retryButton()),
                           static_cast<QWidget*>(screen.undoButton()),
                           static_cast<QWidget*>(screen.quitButton()),
                           static_cast<QWidget*>(screen.authorButton())}) {
            QVERIFY(!b->isEnabled());
        }
        // Check has to stay usable, as it is the way out of the frozen state.
        QVERIFY(screen.checkButton()->isEnabled());
        QCOMPARE(*viewBackgroundColor(*screen.controllsView()), (Color{1, 0.6f, 0.6f, 1}));
        // The rules would fail again, so status 0 shows that the second press does not check anew
        // but ends the error display. The panel then has no background colour at all, rather than
        // a white one.
        screen.doCheck();
        QCOMPARE(screen.boardView()->editorStatus(), 0);
        QVERIFY(!screen.boardView()->errorPos());
        QVERIFY(screen.retryButton()->isEnabled() && screen.authorButton()->isEnabled());
        QVERIFY(!viewBackgroundColor(*screen.controllsView()));
    }

    // Types 0 and 1 are answered through an alert and type 3 through a sheet. The last three rows
    // send an answer by the wrong route or with an unused type, and nothing may happen then.
    void dialogAnswersByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("left");
        QTest::newRow("restart yes") << 0 << false << 0 << true << false << false;
        QTest::newRow("restart no") << 0 << false << 1 << false << false << false;
        QTest::newRow("solved notice") << 1 << false << 0 << false << false << true;
        QTest::newRow("quit: save") << 3 << true << 0 << false << true << true;
        QTest::newRow("quit: leave") << 3 << true << 1 << false << false << true;
        QTest::newRow("quit: cancel") << 3 << true << 2 << false << false << false;
        QTest::newRow("quit answered as an alert") << 3 << false << 0 << false << false << false;
        QTest::newRow("restart answered as a sheet") << 0 << true << 0 << false << false << false;
        QTest::newRow("unused type 2") << 2 << false << 0 << false << false << false;
    }
    void dialogAnswersByType() {
        QFETCH(int, type);
        QFETCH(bool, sheet);
        QFETCH(int, button);
        QFETCH(bool, cleared);
        QFETCH(bool, saved);
        QFETCH(bool, left);
        PlainScreen screen(false, false);
        ManualScheduler clock;
        screen.setTimerScheduler(clock);
        screen.setSaveStore(bundle_->store());
        NavigatorSpy navigator;
        screen.setNavigator(&navigator);
        screen.view();
        screen.boardData()->loadProblem(problem());
        // One entry is made before the answer. Otherwise the operation list would be empty in
        // every row, and "cleared" could not be told from "left alone".
        screen.boardData()->updateStatus(CellStatus::integer(1), 0, 0);
        AlertButtonEventDelegate handler(&screen, type);
        AlertView alert("", "", nullptr, {"a", "b", "c"});
        ActionSheet actions("", nullptr, {"a", "b", "c"}, 2);
        if (sheet) {
            handler.actionSheetClickedButtonAtIndex(actions, button);
        } else {
            handler.alertViewClickedButtonAtIndex(alert, button);
        }
        QCOMPARE(screen.boardData()->operationStatus().empty(), cleared);
        // Only the save answer may create the file. Leaving without saving goes back to the list
        // too, so the two rows differ in nothing but this check.
        QCOMPARE(bundle_->hasDocument("easy.save.3"), saved);
        QCOMPARE(navigator.calls, left ? QStringList{"easy untitled still"} : QStringList{});
    }

    void theAddressDialogOpensOrDeselects() {
        std::vector<std::string> opened;
        setOpenURLHandler([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        QListWidget menu;
        menu.addItem("web");
        // The row is selected first, so that the empty selection after the cancel button really
        // comes from the handler.
        menu.setCurrentRow(0);
        // Both addresses are present, so the one that is opened shows which language was used:
        // "enUrl" for any display language but "ja".
        const Value::Dictionary item{{"enUrl", Value("https://example.org/en")},
                                     {"jaUrl", Value("https://example.org/ja")}};
        AlertView alert("", "", nullptr, {"open", "cancel"});
        // The handler is a temporary that lives until the end of this statement, long enough
        // because the answer is delivered in the same expression.
        AlertButtonEventDelegate(item, &menu, 4).alertViewClickedButtonAtIndex(alert, 1);
        QVERIFY(menu.selectedItems().isEmpty());
        QVERIFY(opened.empty());
        AlertButtonEventDelegate(item, &menu, 4).alertViewClickedButtonAtIndex(alert, 0);
        QCOMPARE(opened, std::vector<std::string>{"https://example.org/en"});
        // The handler writes to a local list, so it is taken out before that list is destroyed.
        setOpenURLHandler(nullptr);
    }

    // An id without a screen gives null from the lookup and from the factory alike, so a caller
    // has to test the result before using it.
    void theScreenListKnowsEachPuzzleId() {
        QCOMPARE(findGenreScreen(14)->name, std::string_view("Lumisk"));
        QVERIFY(findGenreScreen(16) == nullptr);
        QVERIFY(makeScreenFor(99) == nullptr);
        auto screen = makeScreenFor(14);
        QVERIFY(screen);
        ManualScheduler clock;
        screen->setTimerScheduler(clock);
        screen->setSaveStore(bundle_->store());
        QVERIFY(screen->boardView() == nullptr);  // made when the view is built
        screen->view();
        QVERIFY(screen->boardView() && screen->boardData());
    }

private:
    // Screens are locals of the tests and are gone before cleanup() runs, so the store they were
    // given outlives them.
    std::unique_ptr<test::TempBundle> bundle_;
};

}  // namespace lumisk

// Stands outside the namespace, hence the qualified name. The include that follows is needed
// because a class with Q_OBJECT is defined in a .cpp file: its generated code has to be compiled
// where the class is visible.
LUMISK_QTEST_MAIN(lumisk::BoardFrameTest)
#include "board_frame_test.moc"
