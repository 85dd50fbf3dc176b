// Drawing the single-loop board: a 40 x 40 board (numbers, grid points, lines, crosses,
// error display) into a 1280 x 1280 image and a 10 x 10 one into 640 x 640, through the
// QPainter context; and the same drawing recorded, to tell the view's own cost from the
// painter's.
#include <random>

#include "bench/gui/draw_bench_support.h"
#include "genres/tressil/ui_tressil_board_view.h"
#include "genres/tressil/ui_tressil_board_view_controller.h"
#include "platform/view_frame.h"

namespace {

using namespace lumisk;
using T = TressilBoardData;
using Controller = UITressilBoardViewController;

CheckElement error(int type, int position) {
    return CheckElement(
        std::shared_ptr<const ErrorRecord>(TressilError::errorWithPosition(type, position)));
}

// A busy board of side n in a view of `points` square: two cells in five numbered, lines on
// half of the edges and crosses on a quarter, and error display with a number error, a
// point error and a loop error on one line in ten.
std::unique_ptr<UITressilBoardView> busyBoard(int n, float points) {
    std::mt19937 random(1234);
    std::string question;
    for (int i = 0; i < n * n; ++i) {
        question += random() % 5 < 2 ? char('0' + random() % 5) : '9';
    }
    auto view = std::make_unique<UITressilBoardView>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setBoxNumberColor(Controller::kBoxNumberColor);
    view->setErrorColor(Controller::kErrorColor);
    auto data = std::make_unique<T>();
    data->loadProblem(std::make_shared<Problem>(11, "bench", 0, n, n, 1, "b", std::nullopt,
                                                std::nullopt, std::nullopt, question));
    std::vector<CheckElement> errors{error(TressilError::kNumberError, n + 1),
                                     error(TressilError::kPointError, 2 * (n + 1) + 2)};
    for (int p = 0; p < static_cast<int>(data->status().size()); ++p) {
        if (!data->isEdgeOnBoard(p)) {
            continue;
        }
        const unsigned r = random() % 4;
        if (r < 2) {
            data->updateStatus(T::kLine, 0, p);
            if (random() % 10 == 0) {
                errors.push_back(error(TressilError::kLoopError, p));
            }
        } else if (r < 3) {
            data->updateStatus(T::kCross, 0, p);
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
