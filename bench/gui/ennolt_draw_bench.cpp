// Drawing the number-shading board: a 40 x 40 board (numbers of one and two digits, shaded
// cells, dot rings, error display) into a 1280 x 1280 image and a 10 x 10 one into
// 640 x 640, through the QPainter context; and the same drawing recorded, to tell the
// view's own cost from the painter's.
#include <random>

#include "bench/gui/draw_bench_support.h"
#include "genres/ennolt/ui_ennolt_board_view.h"
#include "genres/ennolt/ui_ennolt_board_view_controller.h"
#include "platform/view_frame.h"

namespace {

using namespace lumisk;
using E = EnnoltBoardData;
using Controller = UIEnnoltBoardViewController;

// A busy board of side n in a view of `points` square: numbers from 1 to n (so most have
// two digits on a large board), a quarter of the cells shaded and a quarter dotted, and
// error display with one cell in twenty marked.
std::unique_ptr<UIEnnoltBoardView> busyBoard(int n, float points) {
    std::mt19937 random(1234);
    std::string question;
    for (int i = 0; i < n * n; ++i) {
        question += (i ? " " : "") + std::to_string(1 + random() % n);
    }
    auto view = std::make_unique<UIEnnoltBoardView>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setNumberColor(Controller::kNumberColor);
    view->setErrorColor(Controller::kErrorColor);
    view->setErrorWeakColor(Controller::kErrorWeakColor);
    auto data = std::make_unique<E>();
    data->loadProblem(std::make_shared<Problem>(15, "bench", 0, n, n, 1, "b", std::nullopt,
                                                std::nullopt, std::nullopt, question));
    std::vector<CheckElement> errors;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const unsigned r = random() % 4;
            if (r < 2) {
                data->updateStatus(r == 0 ? E::kKabe : E::kDot, 0, x, y);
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
