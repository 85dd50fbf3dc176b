// What the game-screen and board-view QTests share: a problem dictionary for a collection
// file, a navigator that records its calls, the touch device, cell and drag points in a board
// view's coordinates, and GameScreenFixture, which shows a genre's screen in a window over a
// temporary bundle. Only set-up and input helpers; every check stays in the test.
#pragma once

#include <QColor>
#include <QPointingDevice>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/screen_navigator.h"
#include "core/cell_status.h"
#include "core/value.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "tests/core/manual_scheduler.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk::test {

// A collection entry "No. 1" by 山田 / Yamada; the standard time only when given.
inline Value::Dictionary problemEntry(int puzzleId, int width, int height, int level,
                                      const std::string& question,
                                      const std::optional<std::string>& standardTime = {}) {
    Value::Dictionary entry{{"puzzleid", Value(puzzleId)}, {"width", Value(width)},
                            {"height", Value(height)},     {"level", Value(level)},
                            {"name", Value("No. 1")},      {"jaAuthor", Value("山田")},
                            {"enAuthor", Value("Yamada")}, {"question", Value(question)}};
    if (standardTime) {
        entry.emplace("standardTime", Value(*standardTime));
    }
    return entry;
}

// The top-level array of a property-list file; none when the file is missing or not one.
inline std::optional<Value::Array> readArray(const std::filesystem::path& path) {
    const auto value = readPropertyList(path);
    if (!value || !value->array()) {
        return std::nullopt;
    }
    return *value->array();
}

// Records the collections the screen asks to go back to.
class NavigatorSpy : public ScreenNavigator {
public:
    void changeViewProblemCollection(const std::string& collection,
                                     const std::optional<std::string>&, bool) override {
        calls << QString::fromStdString(collection);
    }
    QStringList calls;
};

// The one touch screen every test's touch events come from.
// Runs `lumisk-tool render --out OUT` on one board line and returns what it printed;
// nothing when the tool did not finish within a minute or failed.
inline std::optional<QByteArray> runRender(const QString& line, const QString& out) {
    QProcess tool;
    tool.start(LUMISK_TOOL_PATH, {"render", "--out", out});
    tool.write(line.toUtf8() + "\n");
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return std::nullopt;
    }
    return tool.readAllStandardOutput();
}

inline QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// The middle of cell (x, y) in a board view's widget coordinates (any view with
// cellSize() and drawOPoint()).
template <typename Board>
QPoint cellPoint(const Board& board, int x, int y) {
    const unsigned cs = board.cellSize();
    const Point o = board.drawOPoint(cs);
    return QPoint(int(o.x + cs * (x + 0.5)), int(o.y + cs * (y + 0.5)));
}

// The middle of cell (x, y) rounded down to a whole point of the cell's half size, in a
// board view's widget coordinates.
template <typename Board>
QPoint cellCentre(const Board& board, int x, int y) {
    const unsigned cs = board.cellSize();
    const Point o = board.drawOPoint(cs);
    return QPoint(static_cast<int>(o.x + cs * x + cs / 2), static_cast<int>(o.y + cs * y + cs / 2));
}

// The numbers of a text of whole numbers between spaces.
inline std::vector<int> numbers(const QString& text) {
    std::vector<int> out;
    for (const QString& token : text.split(' ', Qt::SkipEmptyParts)) {
        out.push_back(token.toInt());
    }
    return out;
}

// The integer statuses of every cell of `data` in order, joined by `separator`.
template <typename Data>
QString statusText(const Data& data, const QString& separator = QStringLiteral(" ")) {
    QStringList out;
    for (const CellStatus& s : data.status()) {
        out << QString::number(s.integerValue());
    }
    return out.join(separator);
}

// A colour as the opaque pixel it paints.
inline QRgb rgb(const Color& c) {
    return qRgb(qRound(c.red * 255), qRound(c.green * 255), qRound(c.blue * 255));
}

// One finger pressed at the first point, moved through the others, lifted at the last.
inline void touchDrag(QWidget* board, const std::vector<QPoint>& points) {
    QWidget* window = board->window();
    QTest::touchEvent(window, touchScreen()).press(1, points.front(), board);
    for (std::size_t i = 1; i < points.size(); ++i) {
        QTest::touchEvent(window, touchScreen()).move(1, points[i], board);
    }
    QTest::touchEvent(window, touchScreen()).release(1, points.back(), board);
}
inline void touchTap(QWidget* board, QPoint point) {
    touchDrag(board, {point});
}

// The left button pressed at the first point, moved through the others, released at the last.
inline void mouseDrag(QWidget* board, const std::vector<QPoint>& points) {
    QTest::mousePress(board, Qt::LeftButton, {}, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        QTest::mouseMove(board, points[i]);
    }
    QTest::mouseRelease(board, Qt::LeftButton, {}, points.back());
}

// A game screen of type Screen in a shown 320 x 480 window over a fresh temporary bundle
// holding one collection. A QTest class derives from it and calls setUpScreen() from init()
// and tearDownScreen() from cleanup(); screen_ is the screen in the window (owned by it).
template <typename Screen>
class GameScreenFixture {
protected:
    // Returns false when the window is not shown (the caller's QVERIFY reports it).
    [[nodiscard]] bool setUpScreen(const std::string& collection, const Value::Array& problems,
                                   bool rotateBoard, bool shiftBoard) {
        navigator_.calls.clear();
        collection_ = collection;
        bundle_ = std::make_unique<TempBundle>();
        bundle_->addCollection(collection, problems);
        bundle_->setSettings(false, rotateBoard, shiftBoard);
        setDialogPresenter(&dialogs_);
        window_ = std::make_unique<ScreenWindow>();
        window_->resize(320, 480);
        window_->show();
        return QTest::qWaitForWindowExposed(window_.get());
    }
    void tearDownScreen() {
        window_.reset();
        screen_ = nullptr;
        dialogs_.clear();
        setDialogPresenter(nullptr);
        bundle_.reset();
    }

    // A new game screen in the window (the previous one goes).
    void makeScreen() {
        auto screen = std::make_unique<Screen>();
        screen_ = screen.get();
        screen_->setTimerScheduler(clock_);
        screen_->setNavigator(&navigator_);
        screen_->setSaveStore(bundle_->store());
        window_->setCurrentController(std::move(screen));
    }
    // Opens problem `cono` of the collection in a new screen.
    std::shared_ptr<Problem> openProblem(int cono, bool load) {
        makeScreen();
        auto collection = bundle_->store().loadProblemCollection(collection_);
        auto problem = collection.problems().at(cono);
        screen_->loadProblem(problem, load);
        return problem;
    }

    std::unique_ptr<TempBundle> bundle_;
    std::unique_ptr<ScreenWindow> window_;
    Screen* screen_ = nullptr;  // owned by the window
    QueuedDialogPresenter dialogs_;
    ManualScheduler clock_;
    NavigatorSpy navigator_;

private:
    std::string collection_;
};

}  // namespace lumisk::test
