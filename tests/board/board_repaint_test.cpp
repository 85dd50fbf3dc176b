// Redrawing only what a move changed: on seeded boards of every cell genre, random taps
// through the touch path, and after each the kept frame (drawn again only in the rectangles
// the move asked for) is compared pixel for pixel with a whole drawing of the same board.
#include <QTest>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "board/ui_cell_board_view.h"
#include "genres/ennolt/ui_ennolt_board_view.h"
#include "genres/ennolt/ui_ennolt_board_view_controller.h"
#include "genres/lumisk/ui_lumisk_board_view.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "genres/morvane/ui_morvane_board_view.h"
#include "genres/morvane/ui_morvane_board_view_controller.h"
#include "genres/stovid/ui_stovid_board_view.h"
#include "genres/stovid/ui_stovid_board_view_controller.h"
#include "genres/tressil/ui_tressil_board_view.h"
#include "genres/tressil/ui_tressil_board_view_controller.h"
#include "platform/view_frame.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

constexpr int kSide = 12;
constexpr float kPoints = 420;  // not a multiple of the side: cells land between pixels

std::shared_ptr<Problem> problem(int genre, const std::string& question) {
    return std::make_shared<Problem>(genre, "repaint", 0, kSide, kSide, 1, "r", std::nullopt,
                                     std::nullopt, std::nullopt, question);
}

// Numbers separated by spaces, each from `pick`.
std::string numbers(std::mt19937& random, const std::function<int(std::mt19937&)>& pick) {
    std::string question;
    for (int i = 0; i < kSide * kSide; ++i) {
        question += (i ? " " : "") + std::to_string(pick(random));
    }
    return question;
}

template <typename View, typename Data, typename Controller>
std::unique_ptr<UICellBoardView> makeView(int genre, const std::string& question) {
    auto view = std::make_unique<View>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setErrorColor(Controller::kErrorColor);
    setViewBackgroundColor(*view, Controller::kBackgroundColor);
    auto data = std::make_unique<Data>();
    data->loadProblem(problem(genre, question));
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, kPoints, kPoints});
    return view;
}

std::unique_ptr<UICellBoardView> boardOf(const QString& genre, std::mt19937& random) {
    if (genre == "lumisk") {
        std::string question;
        for (int i = 0; i < kSide * kSide; ++i) {
            const unsigned r = random() % 8;
            question += r < 1 ? char('0' + random() % 5) : r < 2 ? '5' : '9';
        }
        return makeView<UILumiskBoardView, LumiskBoardData, UILumiskBoardViewController>(14,
                                                                                         question);
    }
    if (genre == "morvane") {
        return makeView<UIMorvaneBoardView, MorvaneBoardData, UIMorvaneBoardViewController>(
            12, numbers(random, [](std::mt19937& r) {
                return r() % 6 == 0 ? 1 + static_cast<int>(r() % 12) : 0;
            }));
    }
    if (genre == "ennolt") {
        return makeView<UIEnnoltBoardView, EnnoltBoardData, UIEnnoltBoardViewController>(
            15, numbers(random, [](std::mt19937& r) { return 1 + static_cast<int>(r() % 12); }));
    }
    // Rooms of 3 x 3 cells, most of them numbered.
    std::string rooms;
    for (int y = 0; y < kSide; y += 3) {
        for (int x = 0; x < kSide; x += 3) {
            rooms += (rooms.empty() ? "" : ",") + std::to_string(x) + ' ' + std::to_string(y) +
                     " 3 3" + (random() % 4 ? ' ' + std::to_string(random() % 5) : "");
        }
    }
    return makeView<UIStovidBoardView, StovidBoardData, UIStovidBoardViewController>(13, rooms);
}

// The bounds of the pixels where two images of one size differ.
QRect differences(const QImage& a, const QImage& b) {
    QRect bounds;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace

class BoardRepaintTest : public QObject {
    Q_OBJECT
private slots:
    void partialRepaintMatchesWholeDrawing_data() {
        QTest::addColumn<QString>("genre");
        for (const char* genre : {"lumisk", "morvane", "ennolt", "stovid"}) {
            QTest::newRow(genre) << QString(genre);
        }
    }

    // Taps and drags of both cycles on random cells; a tap that changes nothing asks for no
    // redraw, so the partial frames counted are the moves made.
    void partialRepaintMatchesWholeDrawing() {
        QFETCH(QString, genre);
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed);
            std::unique_ptr<UICellBoardView> view = boardOf(genre, random);
            const QSize pixels(static_cast<int>(kPoints), static_cast<int>(kPoints));
            QVERIFY(view->drawFrame(pixels, 1.0, false));
            const int bw = view->boardWidth();
            const int bh = view->boardHeight();
            int partialFrames = 0;
            for (int step = 0; step < 60; ++step) {
                const int position = static_cast<int>(random() % (bw * bh));
                view->setTouchMode(
                    view->tapStatusX(position % bw, position / bw, random() % 3 == 0));
                view->setTouchPos(position);
                view->updateTouch();
                const QImage partial = *view->drawFrame(pixels, 1.0);
                partialFrames += view->lastFrameWasWhole() ? 0 : 1;
                const QImage whole = *view->drawFrame(pixels, 1.0, false);
                if (partial != whole) {
                    whole.save(QString("repaint-%1-whole.png").arg(genre));
                    partial.save(QString("repaint-%1-partial.png").arg(genre));
                    QFAIL(qPrintable(QString("seed %1 step %2 (cell %3): the partial frame "
                                             "differs in (%4, %5) to (%6, %7)")
                                         .arg(seed)
                                         .arg(step)
                                         .arg(position)
                                         .arg(differences(partial, whole).left())
                                         .arg(differences(partial, whole).top())
                                         .arg(differences(partial, whole).right())
                                         .arg(differences(partial, whole).bottom())));
                }
            }
            QVERIFY2(partialFrames > 10, "too few moves made a partial frame");
        }
    }

    // The loop board: taps and secondary taps in the middle of random edges (lines, crosses
    // and their removal), at two sizes whose cells land between pixels, and after each the
    // kept frame compared with a whole drawing.
    void loopBoardRepaintMatchesWholeDrawing_data() {
        QTest::addColumn<float>("points");
        QTest::newRow("420 points") << 420.0f;
        QTest::newRow("333 points") << 333.0f;
    }
    void loopBoardRepaintMatchesWholeDrawing() {
        QFETCH(float, points);
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed);
            std::string question;
            for (int i = 0; i < kSide * kSide; ++i) {
                question += random() % 5 < 2 ? char('0' + random() % 4) : '9';
            }
            UITressilBoardView view;
            view.setLineColor(UITressilBoardViewController::kLineColor);
            view.setFixBoxColor(UITressilBoardViewController::kFixBoxColor);
            view.setErrorColor(UITressilBoardViewController::kErrorColor);
            setViewBackgroundColor(view, UITressilBoardViewController::kBackgroundColor);
            auto data = std::make_unique<TressilBoardData>();
            data->loadProblem(problem(11, question));
            view.setBoardData(std::move(data));
            setViewFrame(view, {0, 0, points, points});
            const QSize pixels(static_cast<int>(points), static_cast<int>(points));
            QVERIFY(view.drawFrame(pixels, 1.0, false));
            const int edges = static_cast<int>(view.boardData()->status().size());
            int partialFrames = 0;
            for (int step = 0; step < 80; ++step) {
                const int position = static_cast<int>(random() % static_cast<unsigned>(edges));
                const std::optional<Rect> place = view.placeRect(position);
                if (!place) {
                    continue;
                }
                const Touch touch{-1,
                                  {place->x + place->width / 2, place->y + place->height / 2},
                                  random() % 3 == 0,
                                  true};
                view.touchesBegan({touch});
                view.touchesEnded({touch});
                const QImage partial = *view.drawFrame(pixels, 1.0);
                partialFrames += view.lastFrameWasWhole() ? 0 : 1;
                const QImage whole = *view.drawFrame(pixels, 1.0, false);
                if (partial != whole) {
                    whole.save("repaint-tressil-whole.png");
                    partial.save("repaint-tressil-partial.png");
                    const QRect wrong = differences(partial, whole);
                    QFAIL(qPrintable(QString("seed %1 step %2 (edge %3): the partial frame "
                                             "differs in (%4, %5) to (%6, %7)")
                                         .arg(seed)
                                         .arg(step)
                                         .arg(position)
                                         .arg(wrong.left())
                                         .arg(wrong.top())
                                         .arg(wrong.right())
                                         .arg(wrong.bottom())));
                }
            }
            QVERIFY2(partialFrames > 10, "too few moves made a partial frame");
        }
    }

    // A paint that asks for more than the moves' rectangles (an exposure, a change through
    // setNeedsDisplay()) draws the whole frame; a size change too.
    void wholeFrameWhenMoreIsAsked() {
        std::mt19937 random(5);
        std::unique_ptr<UICellBoardView> view = boardOf("morvane", random);
        const QSize pixels(static_cast<int>(kPoints), static_cast<int>(kPoints));
        view->drawFrame(pixels, 1.0, false);
        view->drawFrame(pixels, 1.0);
        QVERIFY(!view->lastFrameWasWhole());
        view->drawFrame(pixels * 2, 2.0);
        QVERIFY(view->lastFrameWasWhole());
    }
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::BoardRepaintTest)
#include "board_repaint_test.moc"
