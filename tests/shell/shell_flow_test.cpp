// The whole application under the offscreen platform, driven by touches as a player would
// drive it: the opening screen, the menu, a collection's list, a solve, a saved game and
// its resumption from the menu and from the list, the settings read by the next game,
// the help pages and their links, and the save when the application ends during a game.
#include <QTest>

#include "board/ui_board_view_controller.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "platform/switch_control.h"
#include "platform/view_frame.h"
#include "shell/problem_collection_view_controller.h"
#include "shell/setting_table_view_controller.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "shell/web_view_controller.h"
#include "storage/problem_info_loader.h"
#include "tests/platform/qt_test_main.h"
#include "tests/shell/shell_fixture.h"

namespace lumisk {

using test::ShellFixture;

class ShellFlowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        delegate().applicationDidFinishLaunching();
        shell_->settle();
    }
    void cleanup() { shell_.reset(); }

    void aPlayerSolvesSavesResumesAndReadsTheHelp() {
        // The opening screen until a touch.
        QCOMPARE(delegate().mode(), LumiskAppDelegate::kModeOpening);
        QVERIFY(delegate().statusBarHidden());
        auto* opening = qobject_cast<OpeningViewController*>(delegate().currentViewController());
        QVERIFY(opening);
        shell_->screenshot("01-opening");
        QTest::mouseClick(opening->imageView(), Qt::LeftButton, {}, QPoint(160, 200));
        shell_->settle();
        QCOMPARE(delegate().mode(), LumiskAppDelegate::kModeNavigation);
        QVERIFY(!delegate().statusBarHidden());

        // The menu: the test collection first, no resume row yet.
        MenuViewController* menu = topMenu();
        QVERIFY(menu);
        QCOMPARE(itemString(menu->menus().front(), "label"), std::string("Test lights"));
        QCOMPARE(delegate().window()->windowTitle(), QString("Lumisk"));
        QVERIFY(navigation()->navigationBar()->note().endsWith(" to solve"));
        shell_->screenshot("02-menu");
        ShellFixture::tapRow(*menu->tableView(), 0);

        // The list of the collection, pushed over the menu.
        UIWToolBarViewController* list = collectionList();
        QVERIFY(list);
        QCOMPARE(list->title(), std::string("Test lights"));
        QCOMPARE(navigation()->depth(), std::size_t(2));
        QCOMPARE(list->portfolio()->text(), QString("New 3   Playing 0   Solved 0"));
        shell_->screenshot("03-list");
        ShellFixture::tapRow(*list->mainViewController()->tableView(), 0);

        // The first problem: the solution played by touches, then check.
        UIBoardViewController* game = delegate().gameScreen();
        QVERIFY(game);
        QCOMPARE(delegate().mode(), LumiskAppDelegate::kModeBoard);
        for (const auto& cell : test::kSolution) {
            clickCell(cell.x, cell.y);
        }
        tick(4);
        shell_->screenshot("04-game-solved-board");
        QTest::mouseClick(game->checkButton(), Qt::LeftButton);
        QVERIFY(shell_->dialogs().front());
        QCOMPARE(shell_->dialogs().front()->title(), std::string("Solved!"));
        QVERIFY(shell_->dialogs().answer(0));  // back to the list
        shell_->settle();

        // The list again, over a new menu: the first row finished with its best time.
        list = collectionList();
        QVERIFY(list);
        QCOMPARE(navigation()->depth(), std::size_t(2));
        QVERIFY(qobject_cast<MenuViewController*>(navigation()->rootViewController()));
        TableViewCell* row = list->mainViewController()->tableView()->cellForRowAtIndexPath({0, 0});
        QVERIFY(row);
        QCOMPARE(row->reuseIdentifier(), std::string("ProblemCollectionViewControllerCell2"));
        QVERIFY(
            viewWithTag(*row->contentView(), ProblemCollectionViewController::kTagFinishedMark));
        QCOMPARE(label(*row, ProblemCollectionViewController::kTagCounter), QString("Solved 1"));
        QCOMPARE(label(*row, ProblemCollectionViewController::kTagBestTime), QString("Best 04"));
        QCOMPARE(list->portfolio()->text(), QString("New 2   Playing 0   Solved 1"));
        QCOMPARE(list->totalTime()->text(), QString("Total of best times 04"));
        shell_->screenshot("05-list-after-solve");

        // The second problem: two moves, six seconds, quit and save.
        ShellFixture::tapRow(*list->mainViewController()->tableView(), 1);
        game = delegate().gameScreen();
        QVERIFY(game);
        clickCell(2, 0);
        clickCell(0, 3);
        tick(6);
        const std::string boardBefore = boardText();
        QTest::mouseClick(game->quitButton(), Qt::LeftButton);
        QCOMPARE(shell_->dialogs().front()->style(), Dialog::Style::kActionSheet);
        QVERIFY(shell_->dialogs().answer(0));  // save and leave
        shell_->settle();
        list = collectionList();
        QVERIFY(list);
        row = list->mainViewController()->tableView()->cellForRowAtIndexPath({0, 1});
        QCOMPARE(row->reuseIdentifier(), std::string("ProblemCollectionViewControllerCell1"));
        QVERIFY(
            viewWithTag(*row->contentView(), ProblemCollectionViewController::kTagResumeButton));
        shell_->screenshot("06-list-after-save");

        // Back to the menu: the resume row comes first and continues the same game.
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        menu = topMenu();
        QVERIFY(menu);
        QCOMPARE(MenuViewController::kItemResume, menu->menus().front().at("item").integerOr(-1));
        QCOMPARE(itemString(menu->menus().front(), "label"), std::string("Resume the saved game"));
        shell_->screenshot("07-menu-with-resume");
        ShellFixture::tapRow(*menu->tableView(), 0);
        game = delegate().gameScreen();
        QVERIFY(game);
        QCOMPARE(boardText(), boardBefore);
        QCOMPARE(game->timerLogic()->timerCount(), 6);
        QVERIFY(shell_->store().hasResumeData());  // until the resumed game's save replaces it
        shell_->screenshot("08-resumed");

        // Leave without saving, then the list's resume button continues the saved moves.
        QTest::mouseClick(game->quitButton(), Qt::LeftButton);
        QVERIFY(shell_->dialogs().answer(1));
        shell_->settle();
        list = collectionList();
        row = list->mainViewController()->tableView()->cellForRowAtIndexPath({0, 1});
        auto* resume = qobject_cast<QAbstractButton*>(
            viewWithTag(*row->contentView(), ProblemCollectionViewController::kTagResumeButton));
        QVERIFY(resume);
        QTest::mouseClick(resume, Qt::LeftButton);
        shell_->settle();
        game = delegate().gameScreen();
        QVERIFY(game);
        QCOMPARE(boardText(), boardBefore);
        QCOMPARE(game->timerLogic()->timerCount(), 6);

        // Tapping the row itself starts afresh.
        QTest::mouseClick(game->quitButton(), Qt::LeftButton);
        QVERIFY(shell_->dialogs().answer(1));
        shell_->settle();
        ShellFixture::tapRow(*collectionList()->mainViewController()->tableView(), 1);
        QCOMPARE(boardText(), std::string(25, '0'));
        QCOMPARE(delegate().gameScreen()->timerLogic()->timerCount(), 0);
        QTest::mouseClick(delegate().gameScreen()->quitButton(), Qt::LeftButton);
        QVERIFY(shell_->dialogs().answer(1));
        shell_->settle();

        // The settings: two switches off, written when the screen goes.
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        menu = topMenu();
        ShellFixture::tapRow(*menu->tableView(), ShellFixture::menuRow(*menu, "Settings"));
        auto* settings =
            qobject_cast<SettingTableViewController*>(navigation()->topViewController());
        QVERIFY(settings);
        QCOMPARE(settings->title(), std::string("Settings"));
        QVERIFY(settings->souundSwitch()->isOn());
        QVERIFY(settings->rotateSwitch()->isOn());
        QVERIFY(settings->shiftSwitch()->isOn());
        QTest::mouseClick(settings->souundSwitch(), Qt::LeftButton);
        QTest::mouseClick(settings->shiftSwitch(), Qt::LeftButton);
        shell_->screenshot("09-settings");
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        const Value::Dictionary preferences = shell_->store().resources().standardUserDefaults();
        QCOMPARE(preferences.size(), std::size_t(3));
        QCOMPARE(preferences.at("touch_sound"), Value(false));
        QCOMPARE(preferences.at("rotate_board"), Value(true));
        QCOMPARE(preferences.at("shift_board"), Value(false));

        // The next game screen reads them.
        menu = topMenu();
        ShellFixture::tapRow(*menu->tableView(), 0);
        ShellFixture::tapRow(*collectionList()->mainViewController()->tableView(), 2);
        game = delegate().gameScreen();
        QVERIFY(game);
        QVERIFY(!game->boardView()->enableTouchClickSound());
        QVERIFY(game->enableRotateBoard());
        QVERIFY(!game->enableShiftMode());

        // Ending the application during the game saves it for resuming.
        clickCell(1, 0);
        tick(2);
        delegate().applicationWillTerminate();
        QVERIFY(shell_->store().hasResumeData());
        const auto saved = shell_->store().loadResumeProblemAndHistory();
        QVERIFY(saved);
        QCOMPARE(saved->problem()->cono(), 2);
        QCOMPARE(saved->problem()->saveTimerCount(), 2);

        // The help pages: a local page opens without the network, and its links are
        // followed.
        QTest::mouseClick(delegate().gameScreen()->quitButton(), Qt::LeftButton);
        QVERIFY(shell_->dialogs().answer(1));
        shell_->settle();
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        menu = topMenu();
        ShellFixture::tapRow(*menu->tableView(), ShellFixture::menuRow(*menu, "How to play"));
        auto* page = qobject_cast<WebViewController*>(navigation()->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), std::string("How to play"));
        QVERIFY(!page->networkReachable());
        QVERIFY(page->webView()->pageUrl().path().endsWith("/documents/en/help.html"));
        QVERIFY(!page->webView()->toPlainText().isEmpty());
        shell_->screenshot("10-help");
        page->webView()->followLink(QUrl("lumisk.html"));
        QVERIFY(page->webView()->pageUrl().path().endsWith("/documents/en/lumisk.html"));
        QVERIFY(page->webView()->toPlainText().contains("light"));
        QVERIFY(!shell_->dialogs().front());
        shell_->screenshot("11-help-lumisk");
    }

    void inJapaneseAndInAWideWindow() {
        qputenv("LANGUAGE", "ja");
        QTest::mouseClick(
            qobject_cast<OpeningViewController*>(delegate().currentViewController())->imageView(),
            Qt::LeftButton);
        shell_->settle();
        MenuViewController* menu = topMenu();
        QCOMPARE(menu->title(), std::string("ルミスク"));
        QVERIFY(navigation()->navigationBar()->note().startsWith("未クリア "));
        QCOMPARE(itemString(menu->menus().front(), "label"), std::string("テストの明かり"));
        shell_->screenshot("20-ja-menu");
        ShellFixture::tapRow(*menu->tableView(), 0);
        UIWToolBarViewController* list = collectionList();
        QCOMPARE(list->portfolio()->text(), QString("未着手 3　途中 0　完了 0"));
        shell_->screenshot("21-ja-list");
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        ShellFixture::tapRow(*topMenu()->tableView(), ShellFixture::menuRow(*topMenu(), "遊び方"));
        auto* page = qobject_cast<WebViewController*>(navigation()->topViewController());
        QVERIFY(page->webView()->pageUrl().path().endsWith("/documents/ja/help.html"));
        page->webView()->followLink(QUrl("quibra.html"));
        shell_->screenshot("22-ja-help-quibra");

        // A window wider than tall: the menu and its pages use the whole window, and a game
        // screen that may turn lays itself out sideways. The screens' area is the window
        // below the menu bar.
        delegate().window()->resize(720, 480 + delegate().window()->topBarHeight());
        shell_->settle();
        const Rect frame = viewFrame(*navigation()->view());
        QCOMPARE(frame.height, 480.0f);
        QCOMPARE(frame.width, 720.0f);
        QCOMPARE(frame.x, 0.0f);
        shell_->screenshot("23-wide-help");
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        ShellFixture::tapRow(*topMenu()->tableView(), 0);
        ShellFixture::tapRow(*collectionList()->mainViewController()->tableView(), 0);
        UIBoardViewController* game = delegate().gameScreen();
        QVERIFY(game->enableRotateBoard());
        QVERIFY(!isPortrait(game->interfaceOrientation()));
        shell_->screenshot("24-wide-game");
        qputenv("LANGUAGE", "");
    }

    // A click belongs to the screen it began on: the second click of a double click, or a
    // release whose press was made on the screen before, does nothing on the screen the first
    // click opened.
    void aClickThatOpenedAScreenDoesNotActOnTheNext() {
        QTest::mouseClick(
            qobject_cast<OpeningViewController*>(delegate().currentViewController())->imageView(),
            Qt::LeftButton);
        shell_->settle();
        TableView& menuTable = *topMenu()->tableView();
        const QRectF r = menuTable.rectForRowAtIndexPath({0, 0});
        const QPoint point(static_cast<int>(r.center().x()), static_cast<int>(r.center().y()));

        // Double click on the menu's first row: the list opens, and stays.
        QTest::mouseClick(menuTable.viewport(), Qt::LeftButton, {}, point);
        shell_->settle();
        UIWToolBarViewController* list = collectionList();
        QVERIFY(list);
        TableView& listTable = *list->mainViewController()->tableView();
        QTest::mouseDClick(listTable.viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(listTable.viewport(), Qt::LeftButton, {}, point);
        shell_->settle();
        QCOMPARE(collectionList(), list);
        QVERIFY(!delegate().gameScreen());

        // A release alone (its press was on the menu) does not choose a row either.
        QTest::mouseRelease(listTable.viewport(), Qt::LeftButton, {}, point);
        shell_->settle();
        QCOMPARE(collectionList(), list);

        // Double click on a problem row: the game opens with an empty board.
        QTest::mouseClick(listTable.viewport(), Qt::LeftButton, {}, point);
        shell_->settle();
        UILumiskBoardView* view = board();
        QVERIFY(view);
        const std::string empty = boardText();
        const unsigned cs = view->cellSize();
        const Point o = view->drawOPoint(cs);
        const QPoint cell(int(o.x + cs * 2.5), int(o.y + cs * 0.5));
        QTest::mouseDClick(view, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(view, Qt::LeftButton, {}, cell);
        shell_->settle();
        QCOMPARE(boardText(), empty);

        // On the board itself a quick second click is a second tap.
        QTest::mouseClick(view, Qt::LeftButton, {}, cell);
        const std::string once = boardText();
        QVERIFY(once != empty);
        QTest::mouseDClick(view, Qt::LeftButton, {}, cell);
        QTest::mouseRelease(view, Qt::LeftButton, {}, cell);
        QVERIFY(boardText() != once);
    }

private:
    LumiskAppDelegate& delegate() { return shell_->delegate(); }
    NavigationController* navigation() { return shell_->navigation(); }
    MenuViewController* topMenu() { return shell_->topMenu(); }
    UIWToolBarViewController* collectionList() { return shell_->collectionList(); }
    UILumiskBoardView* board() {
        auto* game = qobject_cast<UILumiskBoardViewController*>(delegate().gameScreen());
        return game ? game->lumiskBoardView() : nullptr;
    }
    void clickCell(int x, int y) {
        UILumiskBoardView* view = board();
        QVERIFY(view);
        const unsigned cs = view->cellSize();
        const Point o = view->drawOPoint(cs);
        QTest::mouseClick(view, Qt::LeftButton, {},
                          QPoint(int(o.x + cs * (x + 0.5)), int(o.y + cs * (y + 0.5))));
    }
    // The statuses of the board, one digit a cell in reading order.
    std::string boardText() {
        std::string text;
        LumiskBoardData* data = board()->boardData();
        for (int y = 0; y < data->height(); ++y) {
            for (int x = 0; x < data->width(); ++x) {
                text += static_cast<char>('0' + data->answerStateX(x, y));
            }
        }
        return text;
    }
    void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            shell_->clock().tick();
        }
    }
    static QString label(TableViewCell& row, int tag) {
        auto* text = qobject_cast<TextLabel*>(viewWithTag(*row.contentView(), tag));
        return text ? text->text() : QString("(none)");
    }

    std::unique_ptr<ShellFixture> shell_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::ShellFlowTest)
#include "shell_flow_test.moc"
