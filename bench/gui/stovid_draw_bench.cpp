// Drawing the room-shading board: a 40 x 40 board (rooms of up to 4 x 4 cells, most
// numbered and some with two digits, shaded cells, dots) into a 1280 x 1280 image, while
// editing and in error display with many cells tinted; a 10 x 10 one into 640 x 640; and
// the same drawing recorded, to tell the view's own cost from the painter's.
#include <random>
#include <string>

#include "bench/gui/draw_bench_support.h"
#include "genres/stovid/ui_stovid_board_view.h"
#include "genres/stovid/ui_stovid_board_view_controller.h"
#include "platform/view_frame.h"

namespace {

using namespace lumisk;
using S = StovidBoardData;
using Controller = UIStovidBoardViewController;

// The rooms of a board of side n: the board cut greedily, in reading order, into
// rectangles of 1 to 4 cells each way; three rooms in four numbered, every tenth of those
// with a two-digit number.
std::string roomsQuestion(int n, std::mt19937& random) {
    std::vector<bool> covered(static_cast<std::size_t>(n * n), false);
    std::string question;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (covered[static_cast<std::size_t>(x + y * n)]) {
                continue;
            }
            int w = 1;
            const int wantW = 1 + static_cast<int>(random() % 4);
            while (w < wantW && x + w < n && !covered[static_cast<std::size_t>(x + w + y * n)]) {
                ++w;
            }
            const int h = std::min(1 + static_cast<int>(random() % 4), n - y);
            for (int dy = 0; dy < h; ++dy) {
                for (int dx = 0; dx < w; ++dx) {
                    covered[static_cast<std::size_t>(x + dx + (y + dy) * n)] = true;
                }
            }
            if (!question.empty()) {
                question += ',';
            }
            question += std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(w) +
                        ' ' + std::to_string(h);
            if (random() % 4 != 0) {
                question += ' ' + std::to_string(random() % 10 == 0 ? 10 + random() % 90
                                                                    : random() % (w * h + 1));
            }
        }
    }
    return question;
}

// A busy board of side n in a view of `points` square: about one cell in four shaded (none
// touching), dots on a fifth of the rest. With `errors`, error display with a type-0 record
// for every fifth room, a touching pair every 25 cells and a third of the unshaded cells
// tinted as cut off.
std::unique_ptr<UIStovidBoardView> busyBoard(int n, float points, bool errors) {
    std::mt19937 random(1234);
    auto view = std::make_unique<UIStovidBoardView>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setBoxNumberColor(Controller::kBoxNumberColor);
    view->setErrorColor(Controller::kErrorColor);
    view->setErrorWeakColor(Controller::kErrorWeakColor);
    auto data = std::make_unique<S>();
    data->loadProblem(std::make_shared<Problem>(13, "bench", 0, n, n, 1, "b", std::nullopt,
                                                std::nullopt, std::nullopt,
                                                roomsQuestion(n, random)));
    std::vector<CheckElement> records;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool besideShaded =
                (x > 0 && data->isBlockX(x - 1, y)) || (y > 0 && data->isBlockX(x, y - 1));
            if (!besideShaded && random() % 2 == 0) {
                data->updateStatus(S::kBlock, 0, x, y);
                if (random() % 25 == 0) {
                    records.emplace_back(HeyaError::errorWithType(HeyaError::kAdjacentBlock, x, y));
                }
            } else {
                if (random() % 5 == 0) {
                    data->updateStatus(S::kMaru, 0, x, y);
                }
                if (random() % 3 == 0) {
                    records.emplace_back(HeyaError::errorWithType(HeyaError::kCutOffArea, x, y));
                }
            }
        }
    }
    for (std::size_t i = 0; i < data->heyaArray().size(); i += 5) {
        const Heya& heya = data->heyaArray()[i];
        records.emplace_back(HeyaError::errorWithType(HeyaError::kRoomCount, heya.x(), heya.y()));
    }
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, points, points});
    if (errors) {
        view->changeEditorStatus(UIBoardView::kEditorStatusErrorDisplay, records);
    }
    return view;
}

void drawIntoImage(benchmark::State& state, int n, int pixels, bool errors) {
    auto view = busyBoard(n, static_cast<float>(pixels), errors);
    lumisk::bench::drawLoop(state, *view, pixels);
    state.counters["cells"] = n * n;
    state.counters["rooms"] = static_cast<double>(view->boardData()->heyaArray().size());
}

void BM_Draw40x40Into1280(benchmark::State& state) {
    drawIntoImage(state, 40, 1280, false);
}
BENCHMARK(BM_Draw40x40Into1280)->Unit(benchmark::kMillisecond);

void BM_Draw40x40Into1280ErrorDisplay(benchmark::State& state) {
    drawIntoImage(state, 40, 1280, true);
}
BENCHMARK(BM_Draw40x40Into1280ErrorDisplay)->Unit(benchmark::kMillisecond);

void BM_Draw10x10Into640(benchmark::State& state) {
    drawIntoImage(state, 10, 640, false);
}
BENCHMARK(BM_Draw10x10Into640)->Unit(benchmark::kMillisecond);

void BM_Record40x40ErrorDisplay(benchmark::State& state) {
    auto view = busyBoard(40, 1280, true);
    lumisk::bench::recordLoop(state, *view);
}
BENCHMARK(BM_Record40x40ErrorDisplay)->Unit(benchmark::kMillisecond);

void BM_Repaint40x40AfterMove(benchmark::State& state) {
    auto view = busyBoard(40, 1280, false);
    lumisk::bench::repaintAfterMoveLoop(state, *view);
}
BENCHMARK(BM_Repaint40x40AfterMove)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return lumisk::bench::runDrawBenchmarks(argc, argv);
}
