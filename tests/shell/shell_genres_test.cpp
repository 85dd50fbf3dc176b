// Every genre that has a collection in the shipped menu, played as a player would: from the
// menu, its first collection, problem 1 solved by touches on the board (the solution comes
// from the genre's solver, each move turned into the genre's own gestures), the check, the
// solved notice, and the list row finished with its best time, also after going back to the
// menu and opening the collection again. The shell's other journeys are shell_flow_test.
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/ui_board_view_controller.h"
#include "core/genre_rules.h"
#include "genres/ennolt/ui_ennolt_board_view.h"
#include "genres/genre_solver.h"
#include "genres/lumisk/ui_lumisk_board_view.h"
#include "genres/morvane/ui_morvane_board_view.h"
#include "genres/quibra/ui_quibra_board_view.h"
#include "genres/screen_registry.h"
#include "genres/stovid/ui_stovid_board_view.h"
#include "genres/tressil/ui_tressil_board_view.h"
#include "platform/localized_string.h"
#include "shell/problem_collection_view_controller.h"
#include "shell/shell_strings.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "storage/property_list.h"
#include "tests/platform/qt_test_main.h"
#include "tests/shell/shell_fixture.h"

namespace lumisk {

namespace {

using test::entryText;
using test::ShellFixture;
using test::shippedMenu;

// Where a board view draws its grid: the cell size and the top-left grid point.
struct Geometry {
    unsigned cell = 0;
    Point origin;
};

template <class View>
std::optional<Geometry> geometryOf(UIBoardView* board) {
    auto* view = dynamic_cast<View*>(board);
    if (view == nullptr) {
        return std::nullopt;
    }
    const unsigned cell = view->cellSize();
    return Geometry{cell, view->drawOPoint(cell)};
}

// How a genre's moves are made on its board.
enum class Gesture {
    kCellTaps,        // taps in the middle of cell (x, y)
    kEdgeTaps,        // taps on the midpoint of edge `pos`
    kRectangleDrags,  // a drag from the rectangle's start corner cell to its end corner cell
};

struct GenreJourney {
    // The row's name and the key prefix of the genre's collections in the menu.
    const char* genre;
    int puzzleId;
    Gesture gesture;
    // The statuses a place takes tap after tap, from empty (taps only).
    std::vector<int> tapCycle;
    std::optional<Geometry> (*geometry)(UIBoardView*);
};

const std::vector<GenreJourney>& journeys() {
    static const std::vector<GenreJourney> table{
        {"tressil",
         11,
         Gesture::kEdgeTaps,
         {TressilBoardData::kEmpty, TressilBoardData::kLine, TressilBoardData::kCross},
         &geometryOf<UITressilBoardView>},
        {"morvane",
         12,
         Gesture::kCellTaps,
         {MorvaneBoardData::kEmpty, MorvaneBoardData::kWall, MorvaneBoardData::kDot},
         &geometryOf<UIMorvaneBoardView>},
        {"stovid",
         13,
         Gesture::kCellTaps,
         {StovidBoardData::kUndecided, StovidBoardData::kBlock, StovidBoardData::kMaru},
         &geometryOf<UIStovidBoardView>},
        {"lumisk",
         14,
         Gesture::kCellTaps,
         {LumiskBoardData::kEmpty, LumiskBoardData::kLight, LumiskBoardData::kDot},
         &geometryOf<UILumiskBoardView>},
        {"ennolt",
         15,
         Gesture::kCellTaps,
         {EnnoltBoardData::kEmpty, EnnoltBoardData::kKabe, EnnoltBoardData::kDot},
         &geometryOf<UIEnnoltBoardView>},
        {"quibra", 17, Gesture::kRectangleDrags, {}, &geometryOf<UIQuibraBoardView>},
    };
    return table;
}

const GenreJourney* findJourney(int puzzleId) {
    for (const GenreJourney& journey : journeys()) {
        if (journey.puzzleId == puzzleId) {
            return &journey;
        }
    }
    return nullptr;
}

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

// One finger down at the first point, moved through the others, lifted at the last.
void touchPath(QWidget& board, const std::vector<QPoint>& points) {
    QWidget* window = board.window();
    QTest::touchEvent(window, touchScreen()).press(1, points.front(), &board);
    for (std::size_t i = 1; i < points.size(); ++i) {
        QTest::touchEvent(window, touchScreen()).move(1, points[i], &board);
    }
    QTest::touchEvent(window, touchScreen()).release(1, points.back(), &board);
}

QPoint cellMiddle(const Geometry& g, int x, int y) {
    return QPoint(int(g.origin.x + g.cell * (x + 0.5)), int(g.origin.y + g.cell * (y + 0.5)));
}

// The midpoint of edge `pos`: grid point (x, y) and a direction, two entries a grid point
// in reading order, the vertical edge (down from the point) first.
QPoint edgeMiddle(const Geometry& g, int width, int pos) {
    const int point = pos / 2;
    const int x = point % (width + 1);
    const int y = point / (width + 1);
    const bool horizontal = pos % 2 == TressilBoardData::kHorizontal;
    return QPoint(int(g.origin.x + g.cell * (x + (horizontal ? 0.5 : 0.0))),
                  int(g.origin.y + g.cell * (y + (horizontal ? 0.0 : 0.5))));
}

// The puzzle id of the first problem of a collection file in the bundle; -1 when it has none.
int collectionPuzzleId(const test::TempBundle& bundle, const std::string& key) {
    const auto problems = readPropertyList(bundle.bundle() / (key + ".plist"));
    if (!problems || !problems->array() || problems->array()->empty()) {
        return -1;
    }
    const Value* id = problems->array()->front().find("puzzleid");
    return id ? id->integerOr(-1) : -1;
}

}  // namespace

class ShellGenresTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell_ = std::make_unique<ShellFixture>();
        delegate().applicationDidFinishLaunching();
        shell_->settle();
    }
    void cleanup() { shell_.reset(); }

    // A genre added to the menu without a journey here would go unplayed.
    void everyCollectionInTheMenuHasAGenreJourney() {
        for (const Value& entry : shippedMenu(shell_->bundle())) {
            if (entryText(entry, "type") != "pl" ||
                entryText(entry, "key") == ShellFixture::kCollection) {
                continue;
            }
            const std::string key = entryText(entry, "key");
            const int puzzleId = collectionPuzzleId(shell_->bundle(), key);
            const GenreJourney* journey = findJourney(puzzleId);
            QVERIFY2(journey, key.c_str());
            QVERIFY2(key.starts_with(std::string(journey->genre) + "-"), key.c_str());
        }
    }

    // A genre has one name in each language, written the same way in the menu, on the help
    // pages (their titles and every link to them) and in the game's help command.
    void eachGenreHasOneNameInEachLanguage() {
        for (const GenreScreen* genre : allGenreScreens()) {
            std::string page(genre->name);
            for (char& c : page) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            for (const std::string language : {"en", "ja"}) {
                const std::string name =
                    localizedString("GenreName" + std::string(genre->name), language);
                QVERIFY2(!name.empty() && !name.starts_with("GenreName"), name.c_str());
                for (const Value& entry : shippedMenu(shell_->bundle())) {
                    if (entryText(entry, "type") == "pl" &&
                        entryText(entry, "key").starts_with(page + "-")) {
                        const std::string label = entryText(entry, language);
                        QVERIFY2(label.starts_with(name + " ") || label.starts_with(name + ":"),
                                 label.c_str());
                    }
                }
                const std::filesystem::path pages =
                    shell_->bundle().bundle() / "documents" / language;
                QFile own(QString::fromStdString((pages / (page + ".html")).string()));
                QVERIFY(own.open(QIODevice::ReadOnly));
                const QString text = QString::fromUtf8(own.readAll());
                QVERIFY2(text.contains("<h1>" + QString::fromStdString(name)),
                         qPrintable(own.fileName()));
                const QRegularExpression link("<a href=\"" + QString::fromStdString(page) +
                                              "\\.html\">([^<]*)</a>");
                for (const auto& file : std::filesystem::directory_iterator(pages)) {
                    QFile other(QString::fromStdString(file.path().string()));
                    QVERIFY(other.open(QIODevice::ReadOnly));
                    const QString html = QString::fromUtf8(other.readAll());
                    for (const auto& match : link.globalMatch(html)) {
                        QVERIFY2(match.captured(1) == QString::fromStdString(name),
                                 qPrintable(other.fileName() + ": " + match.captured(1)));
                    }
                }
                qputenv("LANGUAGE", language.c_str());
                std::unique_ptr<UIBoardViewController> screen = makeScreenFor(genre->puzzleId);
                QVERIFY(screen);
                screen->setSaveStore(shell_->store());
                QVERIFY(screen->view() && screen->helpAction());
                QCOMPARE(screen->helpAction()->text().toStdString(),
                         formatText(localizedString("MenuGenreHelpFormat", language), {name}));
                qputenv("LANGUAGE", "");
            }
        }
    }

    void problemOneOfTheFirstCollectionIsSolvedByTouches_data() {
        QTest::addColumn<int>("puzzleId");
        for (const GenreJourney& journey : journeys()) {
            QTest::newRow(journey.genre) << journey.puzzleId;
        }
    }
    void problemOneOfTheFirstCollectionIsSolvedByTouches() {
        QFETCH(int, puzzleId);
        const GenreJourney& journey = *findJourney(puzzleId);

        // The genre's first collection in the menu.
        const auto collection = test::firstCollectionOf(shell_->bundle(), journey.genre);
        if (!collection) {
            QSKIP("the menu lists no collection of this genre yet");
        }
        const std::string& key = collection->key;
        const std::string& title = collection->title;
        QCOMPARE(collectionPuzzleId(shell_->bundle(), key), puzzleId);

        // From the opening screen to the menu, the collection and its first problem.
        auto* opening = qobject_cast<OpeningViewController*>(delegate().currentViewController());
        QVERIFY(opening);
        QTest::mouseClick(opening->imageView(), Qt::LeftButton);
        shell_->settle();
        MenuViewController* menu = topMenu();
        QVERIFY(menu);
        const int menuRow = ShellFixture::menuRow(*menu, title);
        QVERIFY2(menuRow >= 0, title.c_str());
        ShellFixture::tapRow(*menu->tableView(), menuRow);
        UIWToolBarViewController* list = collectionList();
        QVERIFY(list);
        QCOMPARE(list->title(), title);
        const QString portfolio = list->portfolio()->text();
        ShellFixture::tapRow(*list->mainViewController()->tableView(), 0);
        UIBoardViewController* game = delegate().gameScreen();
        QVERIFY(game);
        QCOMPARE(delegate().mode(), LumiskAppDelegate::kModeBoard);
        BoardData* data = game->boardData();
        QVERIFY(data);
        const std::shared_ptr<Problem> problem = data->problem();
        QCOMPARE(problem->puzzle(), puzzleId);
        QCOMPARE(problem->cono(), 0);
        QCOMPARE(problem->name(), std::optional<std::string>("1"));
        QCOMPARE(problem->collection(), std::optional<std::string>(key));

        // The solver's moves, made by touches.
        const solver::GenreSolver* genreSolver = solver::findGenreSolver(puzzleId);
        QVERIFY2(genreSolver, "the genre has no solver");
        const solver::SolveResult solution = genreSolver->solve(*problem);
        QCOMPARE(solution.solutions, 1);
        QVERIFY(!solution.moves.empty());
        UIBoardView* board = game->boardView();
        QVERIFY(board);
        const std::optional<Geometry> geometry = journey.geometry(board);
        QVERIFY2(geometry, "the game screen shows another genre's board view");
        QVERIFY(geometry->cell > 0);
        shell_->screenshot(QString("genre-%1-start").arg(journey.genre));
        for (const MoveRequest& move : solution.moves) {
            play(journey, *geometry, *board, *data, move);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        tick(7);
        shell_->screenshot(QString("genre-%1-solved-board").arg(journey.genre));

        // The check: solved, and back to the list.
        QTest::mouseClick(game->checkButton(), Qt::LeftButton);
        QVERIFY2(shell_->dialogs().front(), "the check showed no notice");
        QCOMPARE(shell_->dialogs().front()->title(), std::string("Solved!"));
        QVERIFY(shell_->dialogs().answer(0));
        shell_->settle();
        list = collectionList();
        QVERIFY(list);
        QCOMPARE(list->title(), title);
        verifyFirstRowFinished(*list);
        QVERIFY(list->portfolio()->text() != portfolio);
        QVERIFY(list->portfolio()->text().contains("Solved 1"));
        QCOMPARE(list->totalTime()->text(), QString("Total of best times 07"));
        shell_->screenshot(QString("genre-%1-list").arg(journey.genre));

        // Back to the menu and into the collection again: the row stays finished.
        QTest::mouseClick(navigation()->navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        menu = topMenu();
        QVERIFY(menu);
        ShellFixture::tapRow(*menu->tableView(), ShellFixture::menuRow(*menu, title));
        list = collectionList();
        QVERIFY(list);
        verifyFirstRowFinished(*list);
    }

private:
    // Makes one solver move on the board by the genre's gestures and verifies the board took
    // it.
    void play(const GenreJourney& journey, const Geometry& g, UIBoardView& board, BoardData& data,
              const MoveRequest& move) {
        const std::string where = "move status " + std::to_string(move.status) + " at (" +
                                  std::to_string(move.x) + ", " + std::to_string(move.y) +
                                  ") pos " + std::to_string(move.pos);
        switch (journey.gesture) {
            case Gesture::kCellTaps:
            case Gesture::kEdgeTaps: {
                const auto at =
                    std::find(journey.tapCycle.begin(), journey.tapCycle.end(), move.status);
                QVERIFY2(at != journey.tapCycle.end(), where.c_str());
                const bool edge = journey.gesture == Gesture::kEdgeTaps;
                const QPoint point =
                    edge ? edgeMiddle(g, data.width(), move.pos) : cellMiddle(g, move.x, move.y);
                const int position = edge ? move.pos : move.x + move.y * data.width();
                for (auto tap = journey.tapCycle.begin(); tap != at; ++tap) {
                    touchPath(board, {point});
                }
                QVERIFY2(data.answerPos(position).integerValue() == move.status, where.c_str());
                break;
            }
            case Gesture::kRectangleDrags: {
                QVERIFY2(move.area, where.c_str());
                // Plain variables: the lambda below captures them (clang 14 cannot capture
                // structured bindings).
                const int sx = (*move.area)[0];
                const int sy = (*move.area)[1];
                const int ex = (*move.area)[2];
                const int ey = (*move.area)[3];
                // Across first, then down or up, one cell a step.
                std::vector<QPoint> points{cellMiddle(g, sx, sy)};
                int x = sx;
                int y = sy;
                while (x != ex || y != ey) {
                    if (x != ex) {
                        x += x < ex ? 1 : -1;
                    } else {
                        y += y < ey ? 1 : -1;
                    }
                    points.push_back(cellMiddle(g, x, y));
                }
                touchPath(board, points);
                const auto* rules = dynamic_cast<const QuibraBoardData*>(&data);
                QVERIFY(rules);
                const auto placed = rules->allArea();
                const bool found = std::any_of(placed.begin(), placed.end(), [&](const auto& a) {
                    return a->smallX() == unsigned(std::min(sx, ex)) &&
                           a->largeX() == unsigned(std::max(sx, ex)) &&
                           a->smallY() == unsigned(std::min(sy, ey)) &&
                           a->largeY() == unsigned(std::max(sy, ey));
                });
                QVERIFY2(found, where.c_str());
                break;
            }
        }
    }

    // The list's first row: finished, solved once, best time seven seconds.
    void verifyFirstRowFinished(UIWToolBarViewController& list) {
        TableViewCell* row = list.mainViewController()->tableView()->cellForRowAtIndexPath({0, 0});
        QVERIFY(row);
        QCOMPARE(row->reuseIdentifier(), std::string("ProblemCollectionViewControllerCell2"));
        QVERIFY(
            viewWithTag(*row->contentView(), ProblemCollectionViewController::kTagFinishedMark));
        QCOMPARE(label(*row, ProblemCollectionViewController::kTagCounter), QString("Solved 1"));
        QCOMPARE(label(*row, ProblemCollectionViewController::kTagBestTime), QString("Best 07"));
    }

    LumiskAppDelegate& delegate() { return shell_->delegate(); }
    NavigationController* navigation() { return shell_->navigation(); }
    MenuViewController* topMenu() { return shell_->topMenu(); }
    UIWToolBarViewController* collectionList() { return shell_->collectionList(); }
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

LUMISK_QTEST_MAIN(lumisk::ShellGenresTest)
#include "shell_genres_test.moc"
