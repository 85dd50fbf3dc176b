// Drawing the light-and-block board: a 40 x 40 board (blocks with clues, lit cells,
// lights, dots, error marks) into a 1280 x 1280 image and a 10 x 10 one into 640 x 640,
// through the QPainter context; and the same drawing recorded, to tell the view's own cost
// from the painter's.
#include <random>

#include "bench/gui/draw_bench_support.h"
#include "genres/lumisk/ui_lumisk_board_view.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "platform/view_frame.h"

namespace {

using namespace lumisk;
using L = LumiskBoardData;
using Controller = UILumiskBoardViewController;

// A busy board of side n in a view of `points` square: about one cell in six a block (a
// third of them numbered), lights placed wherever one is still unlit, dots on a fifth of
// the rest, and error display with one cell in twenty marked.
std::unique_ptr<UILumiskBoardView> busyBoard(int n, float points) {
    std::mt19937 random(1234);
    std::string question;
    for (int i = 0; i < n * n; ++i) {
        const unsigned r = random() % 18;
        question += r < 1 ? char('0' + random() % 5) : r < 3 ? '5' : '9';
    }
    auto view = std::make_unique<UILumiskBoardView>();
    view->setLineColor(Controller::kLineColor);
    view->setFixBoxColor(Controller::kFixBoxColor);
    view->setBoxNumberColor(Controller::kBoxNumberColor);
    view->setLightBoxColor(Controller::kLightBoxColor);
    view->setLightColor(Controller::kLightColor);
    view->setErrorColor(Controller::kErrorColor);
    auto data = std::make_unique<LumiskBoardData>();
    data->loadProblem(std::make_shared<Problem>(14, "bench", 0, n, n, 1, "b", std::nullopt,
                                                std::nullopt, std::nullopt, question));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (!data->isBlockX(x, y) && !data->isLightAreaX(x, y) && random() % 2 == 0) {
                data->updateStatus(L::kLight, 0, x, y);
            }
        }
    }
    std::vector<CheckElement> errors;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (data->isBlockX(x, y)) {
                if (data->blockNumberX(x, y) >= 0 && random() % 3 == 0) {
                    data->updateStatus(L::kNumberCheck, 0, x, y);
                }
            } else if (!data->isLightX(x, y) && random() % 5 == 0) {
                data->updateStatus(L::kDot, 0, x, y);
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
