// The light-and-block game screen end to end, in a shown window: play by mouse and by
// touch (with a finger held on the panel for shift mode), check both ways, restart, undo,
// quit with each answer, suspend and resume, the author dialog, turning; the files each
// step leaves behind; and lumisk-tool render's picture, probed at the pixels that matter.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/application_badge.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "platform/view_frame.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

using L = LumiskBoardData;

// 4 x 3 with one solution, lights at (2, 0), (0, 1), (3, 1) and (2, 2):
//   . 1 . .
//   . . # .
//   1 . . .
constexpr const char* kQuestion = "919999591999";

// The collection entry that the tests open: puzzle id 14 on a 4 x 3 board with the question above.
// The cell coordinates used in the tests refer to that diagram, so changing the question also
// changes which clicks solve it.
Value::Dictionary problemEntry() {
    return test::problemEntry(14, 4, 3, 2, kQuestion, "3");
}

using test::readArray;
using test::touchScreen;

}  // namespace

// QObject has to stay the first base, since moc expects that of a class with several bases. The
// fixture supplies the screen, window, clock, dialogs, navigator and file bundle that the tests
// share, and the private helpers at the end turn cell coordinates into events and statuses.
class LumiskGameScreenTest : public QObject,
                             public test::GameScreenFixture<UILumiskBoardViewController> {
    Q_OBJECT

private slots:
    // Runs before each test function and again for each data row, so no row sees another's files
    // or moves. The collection "easy" holds the same problem twice, at indexes 0 and 1. A failure
    // here keeps the test function from running.
    void init() {
        QVERIFY(setUpScreen("easy", {Value(problemEntry()), Value(problemEntry())}, true, true));
    }
    void cleanup() { tearDownScreen(); }

    // Taps step a cell from empty to light, to dot and back to empty. A drag takes the status its
    // first cell changes to and gives it to the cells it reaches, which is why the starting status
    // of (0, 0) decides what each drag below does.
    void playsByMouseAndTouch() {
        openProblem(0, false);
        click(0, 0);
        QCOMPARE(status(0, 0), L::kLight);
        touchTap(0, 0);
        QCOMPARE(status(0, 0), L::kDot);
        // A mouse drag from the dot clears it and everything it passes.
        data()->updateStatus(L::kLight, 0, 2, 0);
        data()->updateStatus(L::kDot, 0, 3, 0);
        // The row now holds a dot, the clue block, a light and a dot. The pointer jumps from (0,
        // 0) to (2, 0) without an event on (1, 0), but that cell is the block and has nothing to
        // clear.
        QTest::mousePress(board(), Qt::LeftButton, {}, cellPoint(0, 0));
        QTest::mouseMove(board(), cellPoint(2, 0));
        QTest::mouseRelease(board(), Qt::LeftButton, {}, cellPoint(3, 0));
        QCOMPARE(rowText(0), QStringLiteral("0000"));
        // A touch drag from a light dots the open cells of the column.
        data()->updateStatus(L::kLight, 0, 0, 0);
        // A touch sequence is sent when its temporary object is destroyed at the end of the
        // statement, so press, move and release arrive as three separate events. The press turns
        // the light into a dot, and the move then carries the dot to the empty (0, 1).
        QTest::touchEvent(window_.get(), touchScreen()).press(1, cellPoint(0, 0), board());
        QTest::touchEvent(window_.get(), touchScreen()).move(1, cellPoint(0, 1), board());
        QTest::touchEvent(window_.get(), touchScreen()).release(1, cellPoint(0, 1), board());
        QCOMPARE(status(0, 0), L::kDot);
        QCOMPARE(status(0, 1), L::kDot);
    }

    void aFingerHeldOnThePanelMakesTapsShifted() {
        openProblem(0, false);
        const QPoint panel(10, 400);  // the panel's left margin, outside every button
        // No release follows, so finger 1 stays down over the next statements, and shift mode
        // lasts until its release further down.
        QTest::touchEvent(window_.get(), touchScreen()).press(1, panel, window_.get());
        QVERIFY(board()->shiftTouch());
        QCOMPARE(*viewBackgroundColor(*screen_->view()), screen_->shiftControllColor());
        // Each touch event describes all the fingers on the screen. Finger 1 has to be listed as
        // stationary, or the event for finger 2 would not show it as still held.
        QTest::touchEvent(window_.get(), touchScreen())
            .stationary(1)
            .press(2, cellPoint(3, 2), board());
        QTest::touchEvent(window_.get(), touchScreen())
            .stationary(1)
            .release(2, cellPoint(3, 2), board());
        // On an empty cell a shifted tap gives a dot where a plain tap gives a light; the tap on
        // (2, 2) at the end shows the plain case again.
        QCOMPARE(status(3, 2), L::kDot);
        QTest::touchEvent(window_.get(), touchScreen()).release(1, panel, window_.get());
        QVERIFY(!board()->shiftTouch());
        // The parentheses around the colour keep the commas in its braces from being read as
        // separate macro arguments.
        QCOMPARE(*viewBackgroundColor(*screen_->view()), (Color{1, 1, 1, 1}));
        touchTap(2, 2);
        QCOMPARE(status(2, 2), L::kLight);
    }

    // Follows one game through a failed check, the return to play and a solved check. The moves
    // are counted over the whole test, so adding or removing a click changes the expected best
    // step.
    void checkWithErrorsThenAgainThenSolved() {
        openProblem(0, true);
        click(0, 0);  // a light that leaves the clue at (1, 0) unmet
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        // Editor status 2 is error display, in which the board takes no moves; 0 is normal play.
        // The same check button enters and leaves it.
        QCOMPARE(board()->editorStatus(), 2);
        // The error set is reached through a pointer that can be null, so it is tested before it
        // is looked into.
        QVERIFY(board()->errorPos() && !board()->errorPos()->empty());
        QVERIFY(!screen_->retryButton()->isEnabled() && !screen_->quitButton()->isEnabled());
        click(3, 2);  // frozen
        QCOMPARE(status(3, 2), L::kEmpty);
        // In error display this press does not check again: it only returns the board to play,
        // with the light at (0, 0) still there.
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(board()->editorStatus(), 0);
        QVERIFY(screen_->undoButton()->isEnabled());
        QVERIFY(dialogs_.pending().empty());

        // Solve it; a history file saved earlier goes away.
        writePropertyList(
            bundle_->document("easy.save.0"),
            Value(Value::Array{Value(Value::Array{Value("easy"), Value(0), Value(true), Value(3)}),
                               Value("")}));
        click(0, 0);
        click(0, 0);  // dot, then empty again
        // The four lights of the only solution, each placed with one click on an empty cell.
        for (auto [x, y] : {std::pair{2, 0}, {0, 1}, {3, 1}, {2, 2}}) {
            click(x, y);
        }
        clock_.tick();
        clock_.tick();
        // The badge number is held outside the screen, so the test compares it with its value just
        // before the check and assumes no starting number.
        const int badge = ApplicationBadge::number();
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QVERIFY(!screen_->timerLogic()->isRunning());
        QCOMPARE(ApplicationBadge::number(), badge - 1);
        const auto& problem = *data()->problem();
        QCOMPARE(problem.status(), kStatusSolved);
        // The clock moves only when the test ticks it, and it was ticked twice before the check.
        QCOMPARE(problem.bestTime(), 2);
        // Moves count even when later ones cancel them: 1 for the first light, 2 for turning it to
        // a dot and then to empty, and 4 for the solution make 7. The click made in error display
        // adds nothing.
        QCOMPARE(problem.bestStep(), 7);
        QVERIFY(!bundle_->hasDocument("easy.save.0"));
        const auto status = readPropertyList(bundle_->document("easy.save"));
        QVERIFY(status && status->find("No. 1"));
        // The entry is found by the problem's name. The fallback of -9 is no real status, so a
        // value that is not an integer fails the comparison.
        QCOMPARE(status->find("No. 1")->find("completeStatus")->integerOr(-9), 2);
        clock_.tick();
        QCOMPARE(screen_->timeLabel()->text(), QStringLiteral("02"));  // stopped
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        // Solving only puts up the dialog. The screen is left when the dialog is answered, as the
        // next two lines show.
        QVERIFY(navigator_.calls.isEmpty());
        dialogs_.answer(0);
        QCOMPARE(navigator_.calls, QStringList{"easy"});
    }

    void restartKeepsTheClock_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("restart") << 0 << true;
        QTest::newRow("cancel") << 1 << false;
    }
    // Five ticks pass before the restart. Either answer leaves the count at 5, so the next tick
    // shows 06; only the moves and the cells depend on the answer.
    void restartKeepsTheClock() {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        openProblem(0, false);
        click(0, 0);
        click(3, 2);
        for (int i = 0; i < 5; ++i) {
            clock_.tick();
        }
        QTest::mouseClick(screen_->retryButton(), Qt::LeftButton);
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        QCOMPARE(dialogs_.front()->buttonTitles().size(), std::size_t{2});
        dialogs_.answer(answer);
        // The list of moves is checked as well as the cell, since clearing the cells alone would
        // leave undo with old moves to take back.
        QCOMPARE(data()->operationStatus().empty(), cleared);
        QCOMPARE(status(0, 0), cleared ? L::kEmpty : L::kLight);
        QCOMPARE(screen_->timerLogic()->timerCount(), 5);
        clock_.tick();
        QCOMPARE(screen_->timeLabel()->text(), QStringLiteral("06"));
    }

    // Two clicks on one cell are two moves, light and then dot, so undo goes back through the
    // light before the cell is empty. A third undo finds an empty list and changes nothing.
    void undoTakesBackTheNewestMove() {
        openProblem(0, false);
        click(0, 0);
        click(0, 0);
        QCOMPARE(status(0, 0), L::kDot);
        QTest::mouseClick(screen_->undoButton(), Qt::LeftButton);
        QCOMPARE(status(0, 0), L::kLight);
        QTest::mouseClick(screen_->undoButton(), Qt::LeftButton);
        QTest::mouseClick(screen_->undoButton(), Qt::LeftButton);  // nothing left: harmless
        QCOMPARE(status(0, 0), L::kEmpty);
        QVERIFY(data()->operationStatus().empty());
    }

    // The answers are button indexes: 0 saves and leaves, 1 leaves, 2 cancels. Cancelling and
    // leaving without saving both write no files and differ only in whether the navigator is
    // called.
    void quitWithEachAnswer_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("left");
        QTest::newRow("save and leave") << 0 << true << true;
        QTest::newRow("leave without saving") << 1 << false << true;
        QTest::newRow("cancel") << 2 << false << false;
    }
    void quitWithEachAnswer() {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, left);
        // A resume file from before: opening a problem removes it.
        bundle_->store().saveResumeDataBoard(
            Value::Array{Value(Value::Array{Value("easy"), Value(1), Value(false), Value(9)})});
        openProblem(0, false);
        // Has to be checked before quitting, because the answer that saves writes a new resume
        // file.
        QVERIFY(!bundle_->store().hasResumeData());
        click(0, 0);
        click(3, 2);
        for (int i = 0; i < 4; ++i) {
            clock_.tick();
        }
        QTest::mouseClick(screen_->quitButton(), Qt::LeftButton);
        QCOMPARE(dialogs_.front()->style(), Dialog::Style::kActionSheet);
        QCOMPARE(dialogs_.front()->cancelButtonIndex(), 2);
        dialogs_.answer(answer);
        QCOMPARE(navigator_.calls, left ? QStringList{"easy"} : QStringList{});
        QCOMPARE(bundle_->hasDocument("easy.save.0"), saved);
        QCOMPARE(bundle_->hasDocument("easy.save"), saved);
        QCOMPARE(bundle_->store().hasResumeData(), saved);
        // The last problem is on record after each answer, cancel included, so it does not depend
        // on saving or leaving.
        const auto last = bundle_->store().lastProblem();
        QVERIFY(last && last->collection() == "easy" && last->cono() == 0);
        if (!saved) {
            return;
        }
        const auto history = readArray(bundle_->document("easy.save.0"));
        QVERIFY(history && history->size() == 2);
        // Moves are joined by "@", each as position, status before, status after and clock. Cell
        // (3, 2) on a board 4 wide is 2 * 4 + 3 = 11. Both times are 0 because the clicks come
        // before the four ticks.
        QCOMPARE(*(*history)[1].string(), std::string("0,0,1,0@11,0,1,0"));
        const auto resume = readArray(bundle_->document("ResumeData"));
        QVERIFY(resume && resume->size() == 1);  // the header alone
        // The third header field is false here, where the moves lie in the problem's own history
        // file, and true after a suspension, where the resume file carries them itself. The fourth
        // field is the clock.
        QCOMPARE((*(*resume)[0].array())[2], Value(false));
        QCOMPARE((*(*resume)[0].array())[3].integerOr(-9), 4);
        const auto status = readPropertyList(bundle_->document("easy.save"));
        const Value* entry = status->find("No. 1");
        QCOMPARE(entry->find("completeStatus")->integerOr(-9), 1);
        QCOMPARE(entry->find("saveTimerCount")->integerOr(-9), 4);
    }

    // The reverse of solving: saving a game of a solved problem makes it unfinished again and puts
    // back the one that solving takes off the badge.
    void savingASolvedProblemRaisesTheBadge() {
        auto problem = openProblem(0, false);
        problem->setStatus(kStatusSolved);
        const int badge = ApplicationBadge::number();
        screen_->saveProblemHistory();
        QCOMPARE(ApplicationBadge::number(), badge + 1);
        QCOMPARE(problem->status(), kStatusUnfinished);
    }

    // Suspending differs from saving on quit: the header and the moves both go into the resume
    // file, and the collection's status file is not written. Resuming then has to rebuild the
    // board, the moves and the clock from that one file.
    void suspensionThenResumeRestoresBoardAndClock() {
        openProblem(0, false);
        click(0, 0);
        click(0, 0);
        click(3, 1);
        for (int i = 0; i < 7; ++i) {
            clock_.tick();
        }
        screen_->suspendedBoard();
        const auto resume = readArray(bundle_->document("ResumeData"));
        QVERIFY(resume && resume->size() == 2);  // the whole game
        QCOMPARE((*(*resume)[0].array())[2], Value(true));
        QCOMPARE((*(*resume)[0].array())[3].integerOr(-9), 7);
        QVERIFY(!bundle_->hasDocument("easy.save"));  // the status file is not touched

        // The record is read before the new screen is made, and the new screen gets the game only
        // through this record.
        const auto record = bundle_->store().loadResumeProblemAndHistory();
        QVERIFY(record);
        makeScreen();
        screen_->resumeProblem(*record);
        QCOMPARE(status(0, 0), L::kDot);
        QCOMPARE(status(3, 1), L::kLight);
        // Three moves come back although only two cells are marked, since (0, 0) was first a light
        // and then a dot. Undo can therefore step back through the resumed game.
        QCOMPARE(data()->operationStatus().size(), std::size_t{3});
        QCOMPARE(screen_->timeLabel()->text(), QStringLiteral("07"));
        QCOMPARE(screen_->nameLabel()->text(), QStringLiteral("No. 1"));
        clock_.tick();
        QCOMPARE(screen_->timeLabel()->text(), QStringLiteral("08"));
        // Kept until the resumed game's own save replaces it.
        QVERIFY(bundle_->store().hasResumeData());
    }

    void anUnfinishedProblemOpensWithOrWithoutItsMoves_data() {
        QTest::addColumn<bool>("load");
        QTest::newRow("with its saved moves") << true;
        QTest::newRow("afresh") << false;
    }
    // The game is saved with one light and three ticks, then opened again. The flag decides
    // whether the moves and the clock return; the unfinished status and the history file remain in
    // both cases.
    void anUnfinishedProblemOpensWithOrWithoutItsMoves() {
        QFETCH(bool, load);
        openProblem(0, false);
        click(1, 1);
        for (int i = 0; i < 3; ++i) {
            clock_.tick();
        }
        screen_->saveProblemHistory();
        openProblem(0, load);
        QCOMPARE(data()->problem()->status(), kStatusUnfinished);
        QCOMPARE(status(1, 1), load ? L::kLight : L::kEmpty);
        QCOMPARE(screen_->timeLabel()->text(), load ? QStringLiteral("03") : QStringLiteral("00"));
        QVERIFY(bundle_->hasDocument("easy.save.0"));  // read, and kept
    }

    void theAuthorDialogNamesTheAuthorInTheDisplayLanguage_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("en") << QByteArray("en_GB.UTF-8") << QStringLiteral("Author: Yamada");
        QTest::newRow("ja") << QByteArray("ja_JP.UTF-8") << QStringLiteral("作者: 山田");
    }
    void theAuthorDialogNamesTheAuthorInTheDisplayLanguage() {
        QFETCH(QByteArray, language);
        QFETCH(QString, title);
        const QByteArray saved = qgetenv("LANGUAGE");
        qputenv("LANGUAGE", language);
        openProblem(0, false);
        QTest::mouseClick(screen_->authorButton(), Qt::LeftButton);
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the changed language to later tests. The title read below was therefore already
        // made in the chosen language.
        qputenv("LANGUAGE", saved);
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(dialogs_.front()->title()), title);
        QVERIFY(dialogs_.front()->message().empty());
        QCOMPARE(dialogs_.front()->buttonTitles().size(), std::size_t{1});
    }

    void turnsWithTheWindow() {
        openProblem(0, false);
        window_->resize(480, 320);
        // The resize reaches the screen through the event loop, so the test waits for the new
        // orientation before it reads any frame.
        QTRY_VERIFY(!isPortrait(screen_->interfaceOrientation()));
        // Turned, the board is a square as high as the window, 320, and the panel takes the
        // remaining 480 - 320 = 160 beside it.
        QCOMPARE(viewFrame(*board()), (Rect{0, 0, 320, 320}));
        QCOMPARE(viewFrame(*screen_->controllsView()), (Rect{320, 0, 160, 320}));
        click(0, 0);  // the board still plays where it now is
        QCOMPARE(status(0, 0), L::kLight);
    }

    void renderDrawsTheScreenToAPicture_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void renderDrawsTheScreenToAPicture() {
        QFETCH(double, scale);
        QTemporaryDir dir;
        const QString out = dir.filePath("screen.png");
        // A light at (0, 0) with the clue at (1, 0) unmet: the check marks (1, 0)... the
        // first failing cell in reading order, which is the unlit (0, 2)... whichever it
        // is, error display tints the panel.
        const QString line =
            QStringLiteral(
                R"({"puzzleid": 14, "width": 4, "height": 3, "question": "%1", "moves": [)"
                R"({"status": 1, "time": 5, "x": 0, "y": 0}, {"status": 2, "time": 6, "x": 3, "y": 2}],)"
                R"( "check": true, "scale": %2})")
                .arg(kQuestion)
                .arg(scale);
        const std::optional<QByteArray> rendered = test::runRender(line, out);
        QVERIFY(rendered);
        QVERIFY(rendered->contains("\"editorStatus\":2"));
        const QImage image(out);
        QCOMPARE(image.size(), QSize(320, 480) * scale);
        // cs = 320 / (4 + 2/15) = 77, origin (6, 44.5).
        auto at = [&](double x, double y) { return image.pixel(int(x * scale), int(y * scale)); };
        QCOMPARE(at(6 + 77 * 0.5, 44.5 + 77 * 0.5), qRgb(51, 153, 153));   // the light's disc
        // A tenth of the way into (0, 1), the open cell below the light, so the plain lit ground
        // is read away from the cell's middle.
        QCOMPARE(at(6 + 77 * 0.1, 44.5 + 77 * 1.5), qRgb(153, 255, 153));  // lit by it
        QCOMPARE(at(6 + 77 * 2.5, 44.5 + 77 * 1.5), qRgb(0, 0, 0));        // plain block
        // Ten points right of and below the middle is past the dot but still in the cell. The
        // ground there is white because the light at (0, 0) does not reach (3, 2).
        QCOMPARE(at(6 + 77 * 3.5 + 10, 44.5 + 77 * 2.5 + 10), qRgb(255, 255, 255));  // a dot's cell
        QCOMPARE(at(6 + 77 * 3.5, 44.5 + 77 * 2.5), qRgb(0, 0, 0));                  // the dot
        QCOMPARE(at(2, 200), qRgb(102, 102, 102));  // the frame, lw 5.13
        // The board's square ends at y = 320, so y = 330 lies ten points down in the panel.
        QCOMPARE(at(3, 330), qRgb(255, 153, 153));  // the tinted panel
        // Somewhere the error colour marks the failing place.
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
            }
        }
        // The count grows with the area: at least 101 red pixels are needed at 1x and 401 at 2x.
        QVERIFY(red > 100 * scale * scale);
    }

    // Boards with many lights draw their discs from a cached copy; at a pixel ratio above 1
    // each copy must still land on its own cell, at its own size.
    void renderPlacesEveryDiscOnItsCell_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("3x") << 3.0;
    }
    // Lights on the diagonal of an open 4 x 4 board light every row and column, so each cell shows
    // either a disc or lit ground. A disc drawn in the wrong place or at the wrong size then
    // changes a probed colour.
    void renderPlacesEveryDiscOnItsCell() {
        QFETCH(double, scale);
        QTemporaryDir dir;
        const QString out = dir.filePath("discs.png");
        QString moves;
        for (int i = 0; i < 4; ++i) {
            // Here %1 is the separator, empty before the first move, and %2 fills both x and y,
            // giving the cells (0, 0) to (3, 3).
            moves +=
                QStringLiteral(R"(%1{"status": 1, "x": %2, "y": %2})").arg(i ? ", " : "").arg(i);
        }
        const QString line =
            QStringLiteral(R"({"puzzleid": 14, "width": 4, "height": 4, "question": )"
                           R"("9999999999999999", "moves": [%1], "scale": %2})")
                .arg(moves)
                .arg(scale);
        const std::optional<QByteArray> rendered = test::runRender(line, out);
        QVERIFY(rendered);
        const QImage image(out);
        QCOMPARE(image.size(), QSize(320, 480) * scale);
        // cs = 320 / (4 + 2/15) = 77, origin (6, 6); the disc is 25/30 of a cell wide.
        auto at = [&](double x, double y) { return image.pixel(int(x * scale), int(y * scale)); };
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                const double cx = 6 + 77 * (x + 0.5);
                const double cy = 6 + 77 * (y + 0.5);
                // The disc's radius is 12.5/30 of a cell, about 0.417. The probe at 0.38 is thus
                // still inside it, while the one at 0.45 both ways is about 0.64 from the middle,
                // outside the disc but within the cell.
                const QRgb want = x == y ? qRgb(51, 153, 153) : qRgb(153, 255, 153);
                QCOMPARE(at(cx, cy), want);
                // Just inside the disc's rim on the diagonal; lit ground elsewhere.
                QCOMPARE(at(cx + 77 * 0.38, cy), want);
                // Outside the disc, in the cell's corner: lit ground everywhere.
                QCOMPARE(at(cx + 77 * 0.45, cy + 77 * 0.45), qRgb(153, 255, 153));
            }
        }
    }

    // The lines fail at different stages: text that does not parse, a size with a zero side, a
    // puzzle id without a screen, and a move that is a number where an object is expected.
    void renderAnswersErrorsForBadLines_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("not JSON") << "{";
        QTest::newRow("bad size") << R"({"puzzleid": 14, "width": 1, "height": 1, "size": [0, 5]})";
        QTest::newRow("no game screen") << R"({"puzzleid": 16, "width": 1, "height": 1})";
        QTest::newRow("bad move") << R"({"puzzleid": 14, "width": 1, "height": 1, "moves": [1]})";
    }
    void renderAnswersErrorsForBadLines() {
        QFETCH(QString, line);
        QTemporaryDir dir;
        QProcess tool;
        tool.start(LUMISK_TOOL_PATH, {"render", "--out", dir.filePath("x.png")});
        tool.write(line.toUtf8() + "\n");
        // Closing the input tells the tool that no more lines will come, so that it can finish;
        // the wait below is limited to 60 seconds.
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY(tool.readAllStandardOutput().startsWith("{\"error\""));
        // A bad line must leave no picture behind, so a caller cannot take an empty or partial
        // file for a result.
        QVERIFY(!QFile::exists(dir.filePath("x.png")));
    }

private:
    // Looked up from the screen on each call and not kept, so after makeScreen() the helpers
    // follow the new screen's board and data.
    UILumiskBoardView* board() const { return screen_->lumiskBoardView(); }
    LumiskBoardData* data() const { return board()->boardData(); }
    int status(int x, int y) const { return data()->answerStateX(x, y); }
    // Writes a row's statuses from left to right, one number per cell. Blocks are included, so the
    // text is as long as the board is wide.
    QString rowText(int y) const {
        QString out;
        for (int x = 0; x < data()->width(); ++x) {
            out += QString::number(status(x, y));
        }
        return out;
    }
    // The middle of cell (x, y) in the board view's widget coordinates.
    QPoint cellPoint(int x, int y) const { return test::cellPoint(*board(), x, y); }
    void click(int x, int y) { QTest::mouseClick(board(), Qt::LeftButton, {}, cellPoint(x, y)); }
    void touchTap(int x, int y) { test::touchTap(board(), cellPoint(x, y)); }
};

}  // namespace lumisk

// Supplies the program's main function. The include after it brings in the code moc generates for
// the class, which is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
LUMISK_QTEST_MAIN(lumisk::LumiskGameScreenTest)
#include "lumisk_game_screen_test.moc"
