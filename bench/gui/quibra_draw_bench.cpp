// Drawing the rectangle-division board: 40 x 40 boards into a 1280 x 1280 image through
// the QPainter context (a board divided into rectangles of up to a dozen cells, in error
// display and with a rectangle being dragged; and the heaviest case, every cell a
// numbered one-cell rectangle), a 10 x 10 one into 640 x 640; and the busy drawing
// recorded, to tell the view's own cost from the painter's.
#include <random>

#include "bench/gui/draw_bench_support.h"
#include "genres/quibra/ui_quibra_board_view.h"
#include "genres/quibra/ui_quibra_board_view_controller.h"
#include "platform/view_frame.h"

namespace {

using namespace lumisk;

struct Cut {
    int x, y, w, h;
};

// Splits the board into rectangles of at most 12 cells, at random places.
void split(const Cut& r, std::mt19937& random, std::vector<Cut>& out) {
    if (r.w * r.h <= 12 && (r.w * r.h == 1 || random() % 3 != 0)) {
        out.push_back(r);
        return;
    }
    const bool across = r.w > r.h || (r.w == r.h && random() % 2 == 0);
    if (across && r.w > 1) {
        const int k = 1 + static_cast<int>(random() % (r.w - 1));
        split({r.x, r.y, k, r.h}, random, out);
        split({r.x + k, r.y, r.w - k, r.h}, random, out);
    } else {
        const int k = 1 + static_cast<int>(random() % (r.h - 1));
        split({r.x, r.y, r.w, k}, random, out);
        split({r.x, r.y + k, r.w, r.h - k}, random, out);
    }
}

std::unique_ptr<UIQuibraBoardView> makeView(int n, float points, const std::string& question) {
    auto view = std::make_unique<UIQuibraBoardView>();
    UIQuibraBoardViewController::setColors(*view);
    auto data = std::make_unique<QuibraBoardData>();
    data->loadProblem(std::make_shared<Problem>(17, "bench", 0, n, n, 1, "b", std::nullopt,
                                                std::nullopt, std::nullopt, question));
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, points, points});
    return view;
}

// A board of side n divided into rectangles, each numbered with its size in one cell;
// nine in ten placed, error display on the first failing cell, and a 3 x 4 rectangle
// being dragged (so its size label is drawn).
std::unique_ptr<UIQuibraBoardView> busyBoard(int n, float points) {
    std::mt19937 random(1234);
    std::vector<Cut> cuts;
    split({0, 0, n, n}, random, cuts);
    std::vector<int> numbers(n * n, 0);
    for (const Cut& c : cuts) {
        const int x = c.x + static_cast<int>(random() % c.w);
        const int y = c.y + static_cast<int>(random() % c.h);
        numbers[x + y * n] = c.w * c.h;
    }
    std::string question;
    for (const int number : numbers) {
        question += (question.empty() ? "" : " ") + std::to_string(number);
    }
    auto view = makeView(n, points, question);
    QuibraBoardData& data = *view->boardData();
    for (const Cut& c : cuts) {
        if (random() % 10 != 0) {
            data.updateStatus(QuibraArea::initAreaSx(c.x, c.y, c.x + c.w - 1, c.y + c.h - 1), 0,
                              c.x, c.y);
        }
    }
    const CompletionResult errors = data.compleateCheck();
    view->changeEditorStatus(UIBoardView::kEditorStatusErrorDisplay, errors);
    view->setCurrentArea(QuibraArea::initAreaSx(n / 2, n / 2, n / 2 + 2, n / 2 + 3));
    return view;
}

// Every cell a one-cell rectangle around its number 1: the most discs, numbers and
// rectangles a board of side n can hold.
std::unique_ptr<UIQuibraBoardView> fullBoard(int n, float points) {
    std::string question;
    for (int i = 0; i < n * n; ++i) {
        question += i == 0 ? "1" : " 1";
    }
    auto view = makeView(n, points, question);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            view->boardData()->updateStatus(QuibraArea::initAreaSx(x, y, x, y), 0, x, y);
        }
    }
    return view;
}

void drawIntoImage(benchmark::State& state, UIQuibraBoardView& view, int pixels) {
    lumisk::bench::drawLoop(state, view, pixels);
    state.counters["rectangles"] = static_cast<double>(view.boardData()->allArea().size());
}

void BM_DrawBusy40x40Into1280(benchmark::State& state) {
    auto view = busyBoard(40, 1280);
    drawIntoImage(state, *view, 1280);
}
BENCHMARK(BM_DrawBusy40x40Into1280)->Unit(benchmark::kMillisecond);

void BM_DrawFull40x40Into1280(benchmark::State& state) {
    auto view = fullBoard(40, 1280);
    drawIntoImage(state, *view, 1280);
}
BENCHMARK(BM_DrawFull40x40Into1280)->Unit(benchmark::kMillisecond);

void BM_DrawBusy10x10Into640(benchmark::State& state) {
    auto view = busyBoard(10, 640);
    drawIntoImage(state, *view, 640);
}
BENCHMARK(BM_DrawBusy10x10Into640)->Unit(benchmark::kMillisecond);

void BM_RecordBusy40x40(benchmark::State& state) {
    auto view = busyBoard(40, 1280);
    lumisk::bench::recordLoop(state, *view);
}
BENCHMARK(BM_RecordBusy40x40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return lumisk::bench::runDrawBenchmarks(argc, argv);
}
