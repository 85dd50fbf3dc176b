// The game screen keeps the game in progress on disk while it is played: every move, undo
// and restart is in the resume file within a second; the running clock now and then; what a
// kill leaves is what a normal suspension leaves; a solved board and a game left without
// saving are not offered for resuming; and a save that fails is shown, once, in the display
// language, without dropping what was saved before. Played on the light-and-block screen.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "storage/atomic_write.h"
#include "storage/problem_info_loader.h"
#include "tests/board/game_screen_fixture.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

// 4 x 3 with one solution, lights at (2, 0), (0, 1), (3, 1) and (2, 2).
constexpr const char* kQuestion = "919999591999";
constexpr int kSecond = 1000;

using test::readArray;

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The history text and clock of the resume file; none when there is none, or when it holds
// the header alone.
struct SavedGame {
    std::string moves;
    int clock = -1;
    bool operator==(const SavedGame&) const = default;
};

std::optional<SavedGame> savedGame(const std::filesystem::path& path) {
    const auto saved = readArray(path);
    if (!saved || saved->size() != 2 || !(*saved)[1].string()) {
        return std::nullopt;
    }
    return SavedGame{*(*saved)[1].string(), (*(*saved)[0].array())[3].integerOr(-1)};
}

}  // namespace

class GameSavingTest : public QObject, public test::GameScreenFixture<UILumiskBoardViewController> {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(
            setUpScreen("easy", {Value(test::problemEntry(14, 4, 3, 2, kQuestion))}, true, false));
    }
    void cleanup() {
        bundle_->store().resources().setWriteFaultForTesting(std::nullopt);
        tearDownScreen();
    }

    void everyChangeIsOnDiskWithinASecond_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("moves");
        QTest::newRow("move") << "move"
                              << "0,0,1,0@11,0,1,0@4,0,1,0";
        QTest::newRow("undo") << "undo"
                              << "0,0,1,0";
        QTest::newRow("restart") << "restart"
                                 << "";
    }
    void everyChangeIsOnDiskWithinASecond() {
        QFETCH(QString, change);
        QFETCH(QString, moves);
        openProblem(0, false);
        click(0, 0);
        click(3, 2);
        QTRY_COMPARE_WITH_TIMEOUT(savedMoves(), std::string("0,0,1,0@11,0,1,0"), kSecond);
        if (change == "move") {
            click(0, 1);
        } else if (change == "undo") {
            QTest::mouseClick(screen_->undoButton(), Qt::LeftButton);
        } else {
            screen_->clearStatus();
        }
        QTRY_COMPARE_WITH_TIMEOUT(savedMoves(), moves.toStdString(), kSecond);
    }

    // After a kill the files say what they say after the application ended normally: the
    // game with every move and the clock, the status untouched, this problem played last.
    void aKillLeavesWhatASuspensionLeaves() {
        openProblem(0, false);
        click(0, 0);
        click(0, 0);
        click(3, 1);
        for (int i = 0; i < 4; ++i) {
            clock_.tick();
        }
        const QString board = rowText(0) + rowText(1) + rowText(2);
        screen_->flushAutosave();
        const auto killed = documents();
        screen_->suspendedBoard();
        QCOMPARE(documents(), killed);
        QVERIFY(!bundle_->hasDocument("easy.save"));
        const auto saved = savedGame(bundle_->document("ResumeData"));
        QVERIFY(saved);
        QCOMPARE(saved->clock, 4);

        // The next start resumes it, and the resume file stays until the resumed game's own
        // save replaces it.
        const auto record = bundle_->store().loadResumeProblemAndHistory();
        QVERIFY(record);
        makeScreen();
        screen_->resumeProblem(*record);
        QCOMPARE(rowText(0) + rowText(1) + rowText(2), board);
        QCOMPARE(screen_->timeLabel()->text(), QStringLiteral("04"));
        QVERIFY(bundle_->store().hasResumeData());
        clock_.tick();
        screen_->flushAutosave();
        QCOMPARE(savedGame(bundle_->document("ResumeData"))->moves, saved->moves);
    }

    void theClockAloneIsSavedEveryTenSeconds() {
        openProblem(0, false);
        screen_->flushAutosave();
        QCOMPARE(savedGame(bundle_->document("ResumeData"))->clock, 0);
        for (int i = 0; i < UIBoardViewController::kClockSaveSeconds - 1; ++i) {
            clock_.tick();
        }
        screen_->flushAutosave();
        QCOMPARE(savedGame(bundle_->document("ResumeData"))->clock, 0);
        clock_.tick();
        screen_->flushAutosave();
        QCOMPARE(savedGame(bundle_->document("ResumeData"))->clock,
                 UIBoardViewController::kClockSaveSeconds);
    }

    // Ending the application (or closing the window) while the solved notice is up saves
    // nothing, so no solve can be counted twice from a resumed board.
    void aSolvedBoardIsNeverOfferedForResuming() {
        openProblem(0, false);
        for (auto [x, y] : {std::pair{2, 0}, {0, 1}, {3, 1}}) {
            click(x, y);
        }
        QTRY_VERIFY_WITH_TIMEOUT(bundle_->store().hasResumeData(), kSecond);
        click(2, 2);  // the last light: its save is still waiting when check is pressed
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QVERIFY(screen_->solved());
        QCOMPARE(dialogs_.front()->title(), std::string("Solved!"));
        QVERIFY(!bundle_->store().hasResumeData());
        QTest::qWait(2 * kAutosaveDelayMs);
        QVERIFY(!bundle_->store().hasResumeData());
        QVERIFY(screen_->suspendedBoard());
        QVERIFY(!bundle_->store().hasResumeData());
    }

    void leavingWithoutSavingDropsTheGameSavedForResuming() {
        openProblem(0, false);
        click(1, 1);
        screen_->flushAutosave();
        QVERIFY(bundle_->store().hasResumeData());
        QTest::mouseClick(screen_->quitButton(), Qt::LeftButton);
        dialogs_.answer(1);
        QCOMPARE(navigator_.calls, QStringList{"easy"});
        QVERIFY(!bundle_->store().hasResumeData());
        QVERIFY(!bundle_->hasDocument("easy.save"));
    }

    // One alert for a run of failed saves, another when the player's own save fails; the
    // game stays on the screen and what was saved before stays on disk.
    void aFailedSaveIsShownAndLosesNothing_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // "%1" is the system's reason, in the language the system has for it.
        QTest::newRow("en") << QByteArray("en") << "Progress could not be saved"
                            << "The game could not write to its save folder (ResumeData: %1).";
        QTest::newRow("ja") << QByteArray("ja") << "進行状況を保存できませんでした"
                            << "保存先に書き込めませんでした（ResumeData: %1）。";
    }
    void aFailedSaveIsShownAndLosesNothing() {
        QFETCH(QByteArray, language);
        QFETCH(QString, title);
        QFETCH(QString, message);
        const QByteArray savedLanguage = qgetenv("LANGUAGE");
        qputenv("LANGUAGE", language);
        const auto restoreLanguage =
            qScopeGuard([&savedLanguage] { qputenv("LANGUAGE", savedLanguage); });
        message = message.arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
        // Saved before: the moves of an earlier visit.
        openProblem(0, false);
        click(1, 1);
        QVERIFY(screen_->saveProblemHistory());
        const std::string history = readBytes(bundle_->document("easy.save.0"));

        openProblem(0, true);
        screen_->flushAutosave();
        bundle_->store().resources().setWriteFaultForTesting(WriteFault{10, ENOSPC});
        click(0, 0);
        screen_->flushAutosave();
        QTRY_COMPARE(dialogs_.pending().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(dialogs_.front()->title()), title);
        QVERIFY2(QString::fromStdString(dialogs_.front()->message()).startsWith(message),
                 dialogs_.front()->message().c_str());
        dialogs_.answer(0);
        click(3, 2);
        screen_->flushAutosave();
        QTest::qWait(50);
        QVERIFY(dialogs_.pending().empty());  // the same failure again is not shown again

        // Save and leave fails: shown, and the player stays with the game.
        QTest::mouseClick(screen_->quitButton(), Qt::LeftButton);
        dialogs_.answer(0);
        QCOMPARE(dialogs_.pending().size(), std::size_t{1});
        QVERIFY(navigator_.calls.isEmpty());
        dialogs_.answer(0);
        QCOMPARE(readBytes(bundle_->document("easy.save.0")), history);

        // Once the disk takes writes again, the game is saved again.
        bundle_->store().resources().setWriteFaultForTesting(std::nullopt);
        click(0, 1);
        QTRY_COMPARE_WITH_TIMEOUT(savedMoves(), std::string("5,0,1,0@0,0,1,0@11,0,1,0@4,0,1,0"),
                                  kSecond);
        QVERIFY(dialogs_.pending().empty());
    }

    // The solve itself cannot be stored: the notice says so as well, and the saved moves
    // and the game saved for resuming stay, so the solve can still be made and counted.
    void aSolveThatCannotBeStoredKeepsTheGame() {
        openProblem(0, false);
        for (auto [x, y] : {std::pair{2, 0}, {0, 1}, {3, 1}, {2, 2}}) {
            click(x, y);
        }
        screen_->flushAutosave();
        const auto saved = savedGame(bundle_->document("ResumeData"));
        bundle_->store().resources().setWriteFaultForTesting(WriteFault{0, EROFS});
        QTest::mouseClick(screen_->checkButton(), Qt::LeftButton);
        QCOMPARE(dialogs_.pending().size(), std::size_t{2});
        QCOMPARE(dialogs_.pending()[0]->title(), std::string("Solved!"));
        QCOMPARE(dialogs_.pending()[1]->title(), std::string("Progress could not be saved"));
        QVERIFY(!bundle_->hasDocument("easy.save"));
        QCOMPARE(savedGame(bundle_->document("ResumeData")), saved);
        screen_->suspendedBoard();  // the application ends while the notices are up
        QCOMPARE(savedGame(bundle_->document("ResumeData")), saved);
    }

    // The real box over the game, in each language: its picture is written for looking at
    // (into LUMISK_SHELL_SCREENSHOTS when set) and its text holds the reason.
    void theFailureAlertIsABoxOverTheGame_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("en") << QByteArray("en");
        QTest::newRow("ja") << QByteArray("ja");
    }
    void theFailureAlertIsABoxOverTheGame() {
        QFETCH(QByteArray, language);
        const QByteArray savedLanguage = qgetenv("LANGUAGE");
        qputenv("LANGUAGE", language);
        const auto restoreLanguage =
            qScopeGuard([&savedLanguage] { qputenv("LANGUAGE", savedLanguage); });
        MessageBoxPresenter boxes;
        setDialogPresenter(&boxes);
        const auto restorePresenter = qScopeGuard([this] { setDialogPresenter(&dialogs_); });
        openProblem(0, false);
        screen_->flushAutosave();
        QTest::qWait(50);
        bundle_->store().resources().setWriteFaultForTesting(WriteFault{0, ENOSPC});
        click(2, 0);
        screen_->flushAutosave();
        QWidget* box = nullptr;
        QTRY_VERIFY((box = QApplication::activeModalWidget()) != nullptr);
        QTRY_VERIFY(box->isVisible());
        QStringList texts;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            texts << label->text();
        }
        QVERIFY2(texts.join(' ').contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(texts.join(" | ")));
        const QByteArray directory = qgetenv("LUMISK_SHELL_SCREENSHOTS");
        QImage picture(window_->size(), QImage::Format_ARGB32);
        window_->render(&picture);
        QPainter painter(&picture);
        painter.drawPixmap(box->geometry().topLeft() - window_->geometry().topLeft(), box->grab());
        painter.end();
        if (!directory.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(directory));
            QVERIFY(picture.save(QDir(QString::fromLocal8Bit(directory))
                                     .filePath("save-failure-" + QString(language) + ".png")));
        }
        box->close();
    }

private:
    UILumiskBoardView* board() const { return screen_->lumiskBoardView(); }
    LumiskBoardData* data() const { return board()->boardData(); }
    QString rowText(int y) const {
        QString out;
        for (int x = 0; x < data()->width(); ++x) {
            out += QString::number(data()->answerStateX(x, y));
        }
        return out;
    }
    void click(int x, int y) {
        QTest::mouseClick(board(), Qt::LeftButton, {}, test::cellPoint(*board(), x, y));
    }
    // The moves in the resume file; "(none)" when it holds no whole game.
    std::string savedMoves() const {
        const auto saved = savedGame(bundle_->document("ResumeData"));
        return saved ? saved->moves : "(none)";
    }
    // Every file of the documents directory with its bytes.
    std::map<std::string, std::string> documents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(bundle_->documents())) {
            files[entry.path().filename().string()] = readBytes(entry.path());
        }
        return files;
    }
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::GameSavingTest)
#include "game_saving_test.moc"
