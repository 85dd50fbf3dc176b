// Hints and the mistake finder in the game, driven as a desktop player drives them: the
// Game menu holds "Hint" (H) and "Find mistakes" (Ctrl+M) in the display language; H marks
// the step's places and shows its reason, H again (or Return) makes its moves as ordinary,
// undoable moves; the mistake finder marks exactly the wrong marks and says when there is
// none; marks clear with the next move. Run once in English and once in Japanese.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <set>
#include <string>

#include "board/ui_board_view_controller.h"
#include "genres/genre_registry.h"
#include "genres/hint.h"
#include "platform/localized_string.h"
#include "storage/resource_utility.h"
#include "tests/platform/qt_test_main.h"
#include "tests/shell/shell_fixture.h"

namespace lumisk {

using test::ShellFixture;

class ShellHintTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        QVERIFY(shell_->launchActive());
    }
    void cleanup() { shell_.reset(); }

    void hintsAndMistakesFromTheKeysAndTheMenu_data() {
        QTest::addColumn<QString>("genre");
        QTest::newRow("lumisk") << "lumisk";
        QTest::newRow("tressil") << "tressil";
        QTest::newRow("quibra") << "quibra";
    }
    void hintsAndMistakesFromTheKeysAndTheMenu() {
        QFETCH(QString, genre);
        UIBoardViewController* game = openFirstProblem(genre.toStdString());
        QVERIFY(game);
        BoardData& data = *game->boardData();
        UIBoardView& board = *game->boardView();
        const bool japanese =
            ResourceUtility::displayLanguage(ResourceUtility::firstPreferredLanguage()) == "ja";

        // The menu names both entries with their keys, in the display language.
        const QList<QAction*> items = delegate().menuBar()->gameMenu()->actions();
        QVERIFY(items.contains(game->hintAction()));
        QVERIFY(items.contains(game->mistakesAction()));
        QCOMPARE(game->hintAction()->text(), QString::fromUtf8(japanese ? "ヒント" : "Hint"));
        QCOMPARE(game->mistakesAction()->text(),
                 QString::fromUtf8(japanese ? "間違いを探す" : "Find mistakes"));
        QCOMPARE(game->hintAction()->shortcut(), QKeySequence("H"));
        QCOMPARE(game->mistakesAction()->shortcut(), QKeySequence("Ctrl+M"));
        // Nothing is drawn over a board nobody asked about.
        QVERIFY(!game->hintNotice());
        QVERIFY(board.hintedPlaces().empty());

        std::string error;
        const auto finder = solver::HintFinder::open(data.problem(), error);
        QVERIFY2(finder, error.c_str());

        // H: the step's places marked, its reason in the display language.
        press(Qt::Key_H);
        QVERIFY(game->shownHint());
        const solver::Hint hint = *game->shownHint();
        QCOMPARE(hint.kind, solver::Hint::Kind::kStep);
        QVERIFY(!board.hintedPlaces().empty());
        QVERIFY(game->hintNotice() && game->hintNotice()->isVisible());
        const std::string reason = japanese ? hint.reason.ja : hint.reason.en;
        QVERIFY(game->hintNotice()->text().contains(QString::fromStdString(reason)));
        QVERIFY(game->hintNotice()->geometry().intersects(board.geometry()));
        shell_->screenshot(QString("hint-%1-%2").arg(genre, japanese ? "ja" : "en"));

        // H again: the moves are made, undoable, and the marks go.
        press(Qt::Key_H);
        QVERIFY(!game->shownHint());
        QVERIFY(board.hintedPlaces().empty());
        QVERIFY(!game->hintNotice()->isVisible());
        QVERIFY(data.canUndo());
        QVERIFY(finder->mistakes(data).empty());
        const std::string afterFirst = data.historyText();
        QVERIFY(!afterFirst.empty());

        // Return applies a shown hint too; undo takes its moves back one by one.
        press(Qt::Key_H);
        QVERIFY(game->shownHint());
        const std::size_t moves = game->shownHint()->step.moves.size();
        press(Qt::Key_Return);
        QVERIFY(!game->shownHint());
        QVERIFY(data.historyText() != afterFirst);
        for (std::size_t i = 0; i < moves; ++i) {
            press(Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(data.historyText(), afterFirst);

        // No mistakes yet: the finder says so and marks nothing.
        game->mistakesAction()->trigger();
        shell_->settle();
        QVERIFY(board.mistakenPlaces().empty());
        QCOMPARE(game->hintNotice()->text(), localizedQString("MistakesNone"));

        // One wrong mark: found exactly, and the hint points at it instead of a step.
        const int wrong = putWrongMark(data, finder->solution());
        QVERIFY(wrong >= 0);
        press(Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(board.mistakenPlaces(), std::vector<int>{wrong});
        QVERIFY(game->hintNotice()->text().contains(QString("1")));
        shell_->screenshot(QString("mistakes-%1-%2").arg(genre, japanese ? "ja" : "en"));
        press(Qt::Key_H);
        QVERIFY(!game->shownHint());
        QCOMPARE(board.mistakenPlaces(), std::vector<int>{wrong});
        QCOMPARE(game->hintNotice()->text(), localizedQString("HintMistakesFirst"));

        // The next move clears the marks.
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(board.mistakenPlaces().empty());
        QVERIFY(!game->hintNotice()->isVisible());
    }

private:
    UIBoardViewController* openFirstProblem(const std::string& genre) {
        const auto collection = test::firstCollectionOf(shell_->bundle(), genre);
        if (!collection) {
            return nullptr;
        }
        press(Qt::Key_Return);
        MenuViewController* menu = shell_->topMenu();
        if (!menu) {
            return nullptr;
        }
        // The menu shows the title in the display language.
        std::string title = collection->title;
        for (const Value& entry : test::shippedMenu(shell_->bundle())) {
            if (test::entryText(entry, "key") == collection->key &&
                !test::entryText(entry, "ja").empty() &&
                ResourceUtility::displayLanguage(ResourceUtility::firstPreferredLanguage()) ==
                    "ja") {
                title = test::entryText(entry, "ja");
            }
        }
        const int row = ShellFixture::menuRow(*menu, title);
        if (row < 0) {
            return nullptr;
        }
        for (int i = 0; i <= row; ++i) {
            press(Qt::Key_Down);
        }
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        return delegate().gameScreen();
    }

    // A mark against the solution, made through the rules as a move: a rectangle of one
    // cell on a free cell (kept where the solution's is larger), or the settling mark
    // where the solution has none. Its answer position; -1 when none could be made.
    static int putWrongMark(BoardData& data, const BoardData& solution) {
        const GenreRules* genre = findGenreRules(data.problem()->puzzle());
        const int w = data.width();
        const int size = static_cast<int>(data.status().size());
        for (int p = 0; p < size; ++p) {
            MoveRequest move;
            move.x = p % w;
            move.y = p / w;
            if (data.problem()->puzzle() == 17) {
                if (data.answerPos(p).recordValue() != nullptr) {
                    continue;
                }
                move.area = std::array<int, 4>{move.x, move.y, move.x, move.y};
            } else {
                const int settling = data.problem()->puzzle() == 14 ? 1 : 2;
                if (solution.answerPos(p).integerValue() == settling ||
                    data.answerPos(p).integerValue() != 0) {
                    continue;
                }
                move.status = settling;
                move.pos = p;
            }
            if (genre->applyMove(data, move)) {
                std::string error;
                const auto finder = solver::HintFinder::open(data.problem(), error);
                if (finder && finder->mistakes(data) == std::vector<int>{p}) {
                    return p;
                }
                data.undoStatus();
            }
        }
        return -1;
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY2(target, "nothing has the keyboard");
        QTest::keyClick(target, key, modifiers);
        shell_->settle();
    }

    LumiskAppDelegate& delegate() { return shell_->delegate(); }

    std::unique_ptr<ShellFixture> shell_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::ShellHintTest)
#include "shell_hint_test.moc"
