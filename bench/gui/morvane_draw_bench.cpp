// Drawing the wall-and-island board: a 40 x 40 board (numbers of one and two digits, walls,
// dots, error display) into a 1280 x 1280 image and a 10 x 10 one into 640 x 640, through
// the QPainter context; and the same drawing recorded, to tell the view's own cost from the
// painter's.
#include <random>

#include "bench/gui/draw_bench_support.h"
#include "genres/morvane/ui_morvane_board_view.h"
#include "genres/morvane/ui_morvane_board_view_controller.h"
#include "platform/view_frame.h"

namespace {

using namespace lumisk;
using M = MorvaneBoardData;
using Controller = UIMorvaneBoardViewController;

// A busy board of side n in a view of `points` square: one cell in eight numbered (a
// quarter of the numbers with two digits), walls on half of the plain cells, dots on a
// third of the rest, and error display with one cell in twenty marked.
std::unique_ptr<UIMorvaneBoardView> busyBoard(int n, float points) {
    std::mt19937 random(1234);
    std::string question;
    for (int i = 0; i < n * n; ++i) {
        const unsigned r = random() % 32;
        const unsigned clue = r < 3 ? 1 + random() % 9 : r < 4 ? 10 + random() % 30 : 0;
        question += (i ? " " : "") + std::to_string(clue);
    }
    auto view = std::make_unique<UIMorvaneBoardView>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setBoxNumberColor(Controller::kBoxNumberColor);
    view->setErrorColor(Controller::kErrorColor);
    auto data = std::make_unique<M>();
    data->loadProblem(std::make_shared<Problem>(12, "bench", 0, n, n, 1, "b", std::nullopt,
                                                std::nullopt, std::nullopt, question));
    std::vector<CheckElement> errors;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!data->isQuestionX(x, y)) {
                const unsigned r = random() % 6;
                data->updateStatus(r < 3 ? M::kWall : r < 4 ? M::kDot : M::kEmpty, 0, x, y);
            }
            if (random() % 20 == 0) {
                errors.emplace_back(data->getPosX(x, y));
            }
        }
    }
    view->setBoardData(std::move(data));
    setViewFrame(*view, {0, 0, points, points});
    view->changeEditorStatus(UIBoardView::kEditorStatusErrorDisplay, errors);
    return view;
}

}  // namespace

int main(int argc, char** argv) {
    lumisk::bench::registerBoardBenchmarks(
        [](int n, float points) -> std::unique_ptr<lumisk::UIBoardView> {
            return busyBoard(n, points);
        });
    return lumisk::bench::runDrawBenchmarks(argc, argv);
}
