// Redrawing only what a move changed: on seeded boards of every cell genre, random taps
// through the touch path, and after each the kept frame (drawn again only in the rectangles
// the move asked for) is compared pixel for pixel with a whole drawing of the same board, at
// sizes and pixel ratios where cells fall on whole pixels and where they fall between them.
#include <QTest>
#include <cmath>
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

// The view sizes (points) and device pixel ratios every board is drawn at: a size the side
// divides, sizes it does not (the board then stands off the view's edges by fractions of a
// point), and ratios that put whole points between device pixels.
constexpr float kSizes[] = {420, 421, 333, 999};
constexpr qreal kRatios[] = {1, 1.5, 2};

// The frame a paint of a view `points` large shows at `ratio`.
QSize framePixels(float points, qreal ratio) {
    const int side = static_cast<int>(std::ceil(points * ratio));
    return {side, side};
}

// Rows "<name> <size> x<ratio>" of every size and ratio, with the columns points and ratio.
void addSizeRows(const QString& name, const std::function<void(QTestData&)>& more = {}) {
    for (const float points : kSizes) {
        for (const qreal ratio : kRatios) {
            QTestData& row =
                QTest::newRow(qPrintable(QString("%1 %2 x%3").arg(name).arg(points).arg(ratio)));
            if (more) {
                more(row);
            }
            row << points << ratio;
        }
    }
}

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
std::unique_ptr<UICellBoardView> makeView(int genre, const std::string& question, float points) {
    auto view = std::make_unique<View>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setErrorColor(Controller::kErrorColor);
    setViewBackgroundColor(*view, Controller::kBackgroundColor);
    auto data = std::make_unique<Data>();
    data->loadProblem(problem(genre, question));
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, points, points});
    return view;
}

std::unique_ptr<UICellBoardView> boardOf(const QString& genre, std::mt19937& random,
                                         float points = kPoints) {
    if (genre == "lumisk") {
        std::string question;
        for (int i = 0; i < kSide * kSide; ++i) {
            const unsigned r = random() % 8;
            question += r < 1 ? char('0' + random() % 5) : r < 2 ? '5' : '9';
        }
        return makeView<UILumiskBoardView, LumiskBoardData, UILumiskBoardViewController>(
            14, question, points);
    }
    if (genre == "morvane") {
        return makeView<UIMorvaneBoardView, MorvaneBoardData, UIMorvaneBoardViewController>(
            12,
            numbers(
                random,
                [](std::mt19937& r) { return r() % 6 == 0 ? 1 + static_cast<int>(r() % 12) : 0; }),
            points);
    }
    if (genre == "ennolt") {
        return makeView<UIEnnoltBoardView, EnnoltBoardData, UIEnnoltBoardViewController>(
            15, numbers(random, [](std::mt19937& r) { return 1 + static_cast<int>(r() % 12); }),
            points);
    }
    // Rooms of 3 x 3 cells, most of them numbered.
    std::string rooms;
    for (int y = 0; y < kSide; y += 3) {
        for (int x = 0; x < kSide; x += 3) {
            rooms += (rooms.empty() ? "" : ",") + std::to_string(x) + ' ' + std::to_string(y) +
                     " 3 3" + (random() % 4 ? ' ' + std::to_string(random() % 5) : "");
        }
    }
    return makeView<UIStovidBoardView, StovidBoardData, UIStovidBoardViewController>(13, rooms,
                                                                                     points);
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
        QTest::addColumn<float>("points");
        QTest::addColumn<qreal>("ratio");
        for (const char* genre : {"lumisk", "morvane", "ennolt", "stovid"}) {
            addSizeRows(genre, [&](QTestData& row) { row << QString(genre); });
        }
    }

    // Taps and drags of both cycles on random cells; a tap that changes nothing asks for no
    // redraw, so the partial frames counted are the moves made.
    void partialRepaintMatchesWholeDrawing() {
        QFETCH(QString, genre);
        QFETCH(float, points);
        QFETCH(qreal, ratio);
        const QSize pixels = framePixels(points, ratio);
        for (const unsigned seed : {1u, 2u, 3u}) {
            std::mt19937 random(seed);
            std::unique_ptr<UICellBoardView> view = boardOf(genre, random, points);
            QVERIFY(view->drawFrame(pixels, ratio, false));
            const int bw = view->boardWidth();
            const int bh = view->boardHeight();
            int partialFrames = 0;
            for (int step = 0; step < 60; ++step) {
                const int position = static_cast<int>(random() % (bw * bh));
                view->setTouchMode(
                    view->tapStatusX(position % bw, position / bw, random() % 3 == 0));
                view->setTouchPos(position);
                view->updateTouch();
                const QImage partial = *view->drawFrame(pixels, ratio);
                partialFrames += view->lastFrameWasWhole() ? 0 : 1;
                const QImage whole = *view->drawFrame(pixels, ratio, false);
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
            // Where cells meet between device pixels every frame is whole; where they meet
            // on pixel edges, the moves redraw in parts.
            if (view->drawsExactlyInParts(ratio)) {
                QVERIFY2(partialFrames > 10, "too few moves made a partial frame");
            } else {
                QCOMPARE(partialFrames, 0);
            }
        }
    }

    // Cells on whole device pixels: the board redraws in parts; cells meeting between pixels
    // (the board's corner off the pixel grid, or cells of a fractional number of pixels):
    // whole frames.
    void partsOnlyWhereCellsFallOnPixels_data() {
        QTest::addColumn<float>("points");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("inParts");
        // 420 points: cells of 34 points from (6, 6); 421: from (6.5, 6.5); 333: cells of
        // 27 points from (4.5, 4.5).
        QTest::newRow("420 x1") << 420.0f << qreal(1) << true;
        QTest::newRow("420 x1.5") << 420.0f << qreal(1.5) << true;
        QTest::newRow("420 x1.25") << 420.0f << qreal(1.25) << false;
        QTest::newRow("421 x1") << 421.0f << qreal(1) << false;
        QTest::newRow("421 x2") << 421.0f << qreal(2) << true;
        QTest::newRow("333 x1.5") << 333.0f << qreal(1.5) << false;
        QTest::newRow("333 x2") << 333.0f << qreal(2) << true;
    }
    void partsOnlyWhereCellsFallOnPixels() {
        QFETCH(float, points);
        QFETCH(qreal, ratio);
        QFETCH(bool, inParts);
        std::mt19937 random(7);
        const std::unique_ptr<UICellBoardView> view = boardOf("ennolt", random, points);
        QCOMPARE(view->drawsExactlyInParts(ratio), inParts);
        const QSize pixels = framePixels(points, ratio);
        view->drawFrame(pixels, ratio, false);
        view->setNeedsDisplayInRects({*view->placeRect(0)});
        view->drawFrame(pixels, ratio);
        QCOMPARE(view->lastFrameWasWhole(), !inParts);
    }

    // The loop board: taps and secondary taps in the middle of random edges (lines, crosses
    // and their removal), at two sizes whose cells land between pixels, and after each the
    // kept frame compared with a whole drawing.
    void loopBoardRepaintMatchesWholeDrawing_data() {
        QTest::addColumn<float>("points");
        QTest::addColumn<qreal>("ratio");
        addSizeRows("tressil");
    }
    void loopBoardRepaintMatchesWholeDrawing() {
        QFETCH(float, points);
        QFETCH(qreal, ratio);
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
            const QSize pixels = framePixels(points, ratio);
            QVERIFY(view.drawFrame(pixels, ratio, false));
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
                const QImage partial = *view.drawFrame(pixels, ratio);
                partialFrames += view.lastFrameWasWhole() ? 0 : 1;
                const QImage whole = *view.drawFrame(pixels, ratio, false);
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
