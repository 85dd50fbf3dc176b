// The game played by keyboard alone, as a desktop player would: from the opening screen
// (Return) through the menu and the collection list (arrows, Return) to problem 1 of every
// genre's first collection, solved with the arrows and Space (the solution comes from the
// genre's solver, each move turned into cursor walks and taps), checked with Ctrl+Return.
// On the way: undo and redo by their shortcuts (a new move drops what could be redone),
// the restart and quit dialogs by theirs, Escape and Backspace back through the lists, and
// the menu bar above the screens naming every shortcut.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/ui_board_view_controller.h"
#include "genres/ennolt/ui_ennolt_board_view.h"
#include "genres/genre_solver.h"
#include "genres/lumisk/ui_lumisk_board_view.h"
#include "genres/morvane/ui_morvane_board_view.h"
#include "genres/quibra/ui_quibra_board_view.h"
#include "genres/stovid/ui_stovid_board_view.h"
#include "genres/tressil/ui_tressil_board_view.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "shell/web_view_controller.h"
#include "storage/property_list.h"
#include "tests/platform/qt_test_main.h"
#include "tests/shell/shell_fixture.h"

namespace lumisk {

namespace {

using test::ShellFixture;

struct Genre {
    const char* prefix;  // of the genre's collections' keys
    int puzzleId;
};

const std::vector<Genre>& genres() {
    static const std::vector<Genre> table{{"tressil", 11}, {"morvane", 12}, {"stovid", 13},
                                          {"lumisk", 14},  {"ennolt", 15},  {"quibra", 17}};
    return table;
}

// The arrows that walk a cursor of the touch model `Model` from where it is to where
// `arrived` holds, shortest first: every arrow tried from every place the cursor reaches
// (breadth-first), places told apart by `place`. Nothing when no walk gets there.
template <class Model, class Board, class Place, class Arrived>
std::optional<std::vector<BoardKey>> walkTo(const Model& start, const Board& board, Place place,
                                            Arrived arrived) {
    struct Step {
        Model model;
        std::vector<BoardKey> keys;
    };
    std::deque<Step> queue{{start, {}}};
    std::set<decltype(place(start))> seen{place(start)};
    while (!queue.empty()) {
        Step step = queue.front();
        queue.pop_front();
        if (arrived(step.model)) {
            return step.keys;
        }
        for (BoardKey key : {BoardKey::kLeft, BoardKey::kRight, BoardKey::kUp, BoardKey::kDown}) {
            Model next = step.model;
            next.keyPress(board, key);
            if (seen.insert(place(next)).second) {
                std::vector<BoardKey> keys = step.keys;
                keys.push_back(key);
                queue.push_back({next, keys});
            }
        }
    }
    return std::nullopt;
}

Qt::Key qtKey(BoardKey key) {
    switch (key) {
        case BoardKey::kLeft:
            return Qt::Key_Left;
        case BoardKey::kRight:
            return Qt::Key_Right;
        case BoardKey::kUp:
            return Qt::Key_Up;
        case BoardKey::kDown:
            return Qt::Key_Down;
        case BoardKey::kCancel:
            return Qt::Key_Escape;
        default:
            return Qt::Key_Space;
    }
}

}  // namespace

class ShellKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->launchActive());
    }
    void cleanup() { shell_.reset(); }

    void everyGenreIsSolvedByKeyboardAlone_data() {
        QTest::addColumn<int>("puzzleId");
        for (const Genre& genre : genres()) {
            QTest::newRow(genre.prefix) << genre.puzzleId;
        }
    }
    void everyGenreIsSolvedByKeyboardAlone() {
        QFETCH(int, puzzleId);
        const Genre& genre = *std::find_if(genres().begin(), genres().end(),
                                           [&](const Genre& g) { return g.puzzleId == puzzleId; });
        const auto collection = test::firstCollectionOf(shell_->bundle(), genre.prefix);
        if (!collection) {
            QSKIP("the menu lists no collection of this genre");
        }
        const std::string& title = collection->title;

        // The opening screen hands over on Return; the menu's rows are chosen with the
        // arrows and opened with Return.
        press(Qt::Key_Return);
        MenuViewController* menu = topMenu();
        QVERIFY(menu);
        const int row = ShellFixture::menuRow(*menu, title);
        QVERIFY2(row >= 0, title.c_str());
        for (int i = 0; i <= row; ++i) {
            press(Qt::Key_Down);
        }
        press(Qt::Key_Return);
        UIWToolBarViewController* list = collectionList();
        QVERIFY(list);
        QCOMPARE(list->title(), title);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        UIBoardViewController* game = delegate().gameScreen();
        QVERIFY(game);
        BoardData* data = game->boardData();
        QCOMPARE(data->problem()->puzzle(), puzzleId);
        QCOMPARE(data->problem()->cono(), 0);
        QVERIFY(game->boardView()->hasFocus());

        const solver::GenreSolver* genreSolver = solver::findGenreSolver(puzzleId);
        QVERIFY(genreSolver);
        const solver::SolveResult solution = genreSolver->solve(*data->problem());
        QCOMPARE(solution.solutions, 1);
        QVERIFY(!solution.moves.empty());

        bool first = true;
        for (const MoveRequest& move : solution.moves) {
            play(*game->boardView(), *data, move);
            if (QTest::currentTestFailed()) {
                return;
            }
            if (first) {
                first = false;
                undoAndRedoTheFirstMove(*data);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
        shell_->screenshot(QString("keys-%1-solved").arg(genre.prefix));

        press(Qt::Key_Return, Qt::ControlModifier);
        QVERIFY2(shell_->dialogs().front(), "the check showed no notice");
        QCOMPARE(shell_->dialogs().front()->title(), std::string("Solved!"));
        QVERIFY(shell_->dialogs().answer(0));
        shell_->settle();
        list = collectionList();
        QVERIFY(list);
        QVERIFY(list->portfolio()->text().contains("Solved 1"));

        // Backspace goes back from the list to the menu.
        press(Qt::Key_Backspace);
        QVERIFY(topMenu());
    }

    // On a game screen: Ctrl+R asks before restarting, Escape asks before leaving; the
    // menu bar holds the screen's own actions, each naming its shortcut, and greys undo
    // and redo while there is nothing to take back or make again.
    void theGameScreensShortcutsAndMenu() {
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        press(Qt::Key_Return);  // the test collection of lights
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        UIBoardViewController* game = delegate().gameScreen();
        QVERIFY(game);
        BoardData& data = *game->boardData();

        // The window starts as a phone's 320 x 480 screen with the menu bar above it.
        WindowMenuBar* bar = delegate().menuBar();
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        const int barHeight = delegate().window()->topBarHeight();
        QVERIFY(barHeight > 0);
        QCOMPARE(bar->geometry(), QRect(0, 0, 320, barHeight));
        QCOMPARE(delegate().window()->size(), QSize(320, 480 + barHeight));
        QCOMPARE(delegate().window()->screenArea(), QRect(0, barHeight, 320, 480));
        const QList<QAction*> items = bar->gameMenu()->actions();
        QVERIFY(items.contains(game->undoAction()));
        QVERIFY(items.contains(game->quitAction()));
        QCOMPARE(game->redoAction()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
        QCOMPARE(game->checkAction()->shortcut(), QKeySequence("Ctrl+Return"));
        QCOMPARE(game->restartAction()->shortcut(), QKeySequence("Ctrl+R"));
        QCOMPARE(game->quitAction()->shortcut(), QKeySequence("Esc"));
        QCOMPARE(game->helpAction()->shortcut(), QKeySequence("F1"));
        QCOMPARE(game->helpAction()->text(), QString("How to Play Lumisk"));
        game->updateActionsForMenu();
        QVERIFY(!game->undoAction()->isEnabled());
        QVERIFY(!game->redoAction()->isEnabled());
        game->restoreActions();
        QVERIFY(game->undoAction()->isEnabled());

        // A light at (2, 0), then restart asked and refused, then accepted.
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        QCOMPARE(data.answerPos(2).integerValue(), 1);
        press(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(shell_->dialogs().front());
        QCOMPARE(shell_->dialogs().front()->title(), std::string("Restart"));
        QVERIFY(shell_->dialogs().answer(1));
        QCOMPARE(data.answerPos(2).integerValue(), 1);
        press(Qt::Key_R, Qt::ControlModifier);
        QVERIFY(shell_->dialogs().answer(0));
        QCOMPARE(data.answerPos(2).integerValue(), 0);
        QVERIFY(!data.canRedo());

        // Return is a tap too, Shift+Space and X the reversed one: empty -> dot -> light.
        press(Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(data.answerPos(2).integerValue(), 2);
        press(Qt::Key_X);
        QCOMPARE(data.answerPos(2).integerValue(), 1);
        press(Qt::Key_Return);
        QCOMPARE(data.answerPos(2).integerValue(), 2);

        // In error display undo and redo are frozen with the board.
        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(game->boardView()->editorStatus(), UIBoardView::kEditorStatusErrorDisplay);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(data.answerPos(2).integerValue(), 1);
        press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(game->boardView()->editorStatus(), UIBoardView::kEditorStatusEditing);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(data.answerPos(2).integerValue(), 2);
        // A new move after an undo drops the move that could have been redone.
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(data.answerPos(2).integerValue(), 1);
        press(Qt::Key_Space);
        QCOMPARE(data.answerPos(2).integerValue(), 2);
        const std::size_t lines = data.operationStatus().size();
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(data.operationStatus().size(), lines);

        // Escape: the quit sheet; its cancel keeps the game.
        press(Qt::Key_Escape);
        QVERIFY(shell_->dialogs().front());
        QCOMPARE(shell_->dialogs().front()->title(), std::string("Leave this puzzle?"));
        QVERIFY(shell_->dialogs().answer(2));
        QCOMPARE(delegate().gameScreen(), game);
        shell_->screenshot("keys-game-cursor");

        // Leaving the game greys the game items, which still name their keys.
        press(Qt::Key_Escape);
        QVERIFY(shell_->dialogs().answer(1));
        shell_->settle();
        QVERIFY(collectionList());
        const QList<QAction*> greyed = bar->gameMenu()->actions();
        QVERIFY(!greyed.isEmpty());
        QVERIFY(std::none_of(greyed.begin(), greyed.end(),
                             [](QAction* a) { return a->isEnabled() && !a->isSeparator(); }));
        QVERIFY(greyed.front()->text().endsWith("\tCtrl+Z"));
        // Escape goes back to the menu.
        press(Qt::Key_Escape);
        QVERIFY(topMenu());
    }

    // A web page of the menu is left with Escape or Backspace, as the lists are.
    void webPagesGoBackByKeys() {
        press(Qt::Key_Return);
        for (const Qt::Key back : {Qt::Key_Escape, Qt::Key_Backspace}) {
            MenuViewController* menu = topMenu();
            QVERIFY(menu);
            const int row = ShellFixture::menuRow(*menu, "How to play");
            QVERIFY(row >= 0);
            for (int i = 0; i <= row; ++i) {
                press(Qt::Key_Down);
            }
            press(Qt::Key_Return);
            QVERIFY(qobject_cast<WebViewController*>(navigation()->topViewController()));
            press(back);
            QVERIFY(topMenu());
        }
    }

    // F1: the genre's page during a game, the game's help elsewhere, in a window beside the
    // game that leaves the game as it was.
    void helpPagesOpenBesideTheGame() {
        press(Qt::Key_Return);
        press(Qt::Key_F1);
        QVERIFY(delegate().helpWindow());
        QVERIFY(delegate().helpWindow()->pageUrl().path().endsWith("/documents/en/help.html"));
        reactivate();
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        UIBoardViewController* game = delegate().gameScreen();
        QVERIFY(game);
        press(Qt::Key_F1);
        QVERIFY(delegate().helpWindow()->pageUrl().path().endsWith("/documents/en/lumisk.html"));
        QCOMPARE(delegate().helpWindow()->windowTitle(), QString("Lumisk"));
        QCOMPARE(delegate().gameScreen(), game);
    }

private:
    // The first move undone by Ctrl+Z, redone by Ctrl+Y, undone again, redone by
    // Ctrl+Shift+Z; then a second redo changes nothing.
    void undoAndRedoTheFirstMove(BoardData& data) {
        const std::vector<CellStatus> after = data.status();
        const std::string history = data.historyText();
        const std::size_t lines = data.operationStatus().size();
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(data.status() != after);
        QCOMPARE(data.operationStatus().size(), lines - 1);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(data.status(), after);
        QCOMPARE(data.historyText(), history);
        press(Qt::Key_Z, Qt::ControlModifier);
        press(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(data.status(), after);
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(data.historyText(), history);
    }

    // Makes one solver move by keys on the board and verifies the board took it.
    void play(UIBoardView& board, BoardData& data, const MoveRequest& move) {
        const std::string where = "move status " + std::to_string(move.status) + " at (" +
                                  std::to_string(move.x) + ", " + std::to_string(move.y) +
                                  ") pos " + std::to_string(move.pos);
        if (auto* view = dynamic_cast<UITressilBoardView*>(&board)) {
            const auto& rules = *view->boardData();
            if (!view->touchModel().cursorShown()) {
                press(Qt::Key_Down);
            }
            const auto walk = walkTo(
                view->touchModel(), rules,
                [](const TressilTouchModel& m) {
                    return std::vector<int>{m.cursorX(), m.cursorY(), m.cursorDirection(),
                                            m.head().x, m.head().y};
                },
                [&](const TressilTouchModel& m) { return m.cursorPosition(rules) == move.pos; });
            QVERIFY2(walk, where.c_str());
            pressAll(*walk);
            tapUntil([&] { return rules.edgeStatusPos(move.pos) == move.status; }, where);
            return;
        }
        if (auto* view = dynamic_cast<UIQuibraBoardView*>(&board)) {
            QVERIFY2(move.area, where.c_str());
            const auto [sx, sy, ex, ey] = *move.area;
            walkCells(view->touchModel(), *view->boardData(), sx, sy);
            press(Qt::Key_Space);
            walkCells(view->touchModel(), *view->boardData(), ex, ey);
            press(Qt::Key_Space);
            const auto placed = view->boardData()->allArea();
            QVERIFY2(std::any_of(placed.begin(), placed.end(),
                                 [&](const auto& a) {
                                     return a->smallX() == unsigned(std::min(sx, ex)) &&
                                            a->largeX() == unsigned(std::max(sx, ex)) &&
                                            a->smallY() == unsigned(std::min(sy, ey)) &&
                                            a->largeY() == unsigned(std::max(sy, ey));
                                 }),
                     where.c_str());
            return;
        }
        const int position = move.x + move.y * data.width();
        if (auto* view = dynamic_cast<UILumiskBoardView*>(&board)) {
            walkCells(view->touchModel(), *view->boardData(), move.x, move.y);
        } else if (auto* view = dynamic_cast<UIMorvaneBoardView*>(&board)) {
            walkCells(view->touchModel(), *view->boardData(), move.x, move.y);
        } else if (auto* view = dynamic_cast<UIStovidBoardView*>(&board)) {
            walkCells(view->touchModel(), *view->boardData(), move.x, move.y);
        } else if (auto* view = dynamic_cast<UIEnnoltBoardView*>(&board)) {
            walkCells(view->touchModel(), *view->boardData(), move.x, move.y);
        } else {
            QFAIL("a board view without keys");
        }
        tapUntil([&] { return data.answerPos(position).integerValue() == move.status; }, where);
    }

    // Arrows from the cell cursor's place (shown first) to cell (x, y).
    template <class Model, class Board>
    void walkCells(const Model& model, const Board& board, int x, int y) {
        if (!model.cursor().shown()) {
            press(Qt::Key_Down);
        }
        const auto walk = walkTo(
            model, board,
            [](const Model& m) { return std::pair<int, int>(m.cursor().x(), m.cursor().y()); },
            [&](const Model& m) { return m.cursor().x() == x && m.cursor().y() == y; });
        QVERIFY(walk);
        pressAll(*walk);
        QCOMPARE(model.cursor().x(), x);
        QCOMPARE(model.cursor().y(), y);
    }

    // Space until the place holds the move's status: at most a whole cycle.
    template <class Done>
    void tapUntil(Done done, const std::string& where) {
        for (int i = 0; i < 3 && !done(); ++i) {
            press(Qt::Key_Space);
        }
        QVERIFY2(done(), where.c_str());
    }

    void pressAll(const std::vector<BoardKey>& keys) {
        for (BoardKey key : keys) {
            press(qtKey(key));
        }
    }

    void reactivate() {
        QWidget* window = delegate().window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // A key pressed where the keyboard is: the focus widget of the active window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the keyboard");
        QTest::keyClick(target, key, modifiers);
        shell_->settle();
    }

    LumiskAppDelegate& delegate() { return shell_->delegate(); }
    NavigationController* navigation() { return shell_->navigation(); }
    MenuViewController* topMenu() { return shell_->topMenu(); }
    UIWToolBarViewController* collectionList() { return shell_->collectionList(); }

    std::unique_ptr<ShellFixture> shell_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::ShellKeysTest)
#include "shell_keys_test.moc"
