// What every board-drawing benchmark shares: drawing a view into a square image through the
// painter context, recording the same drawing, and the main() that starts Qt before the
// benchmarks. The boards themselves are each benchmark's own.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <random>
#include <tuple>

#include "board/ui_board_view.h"
#include "board/ui_cell_board_view.h"
#include "platform/painter_context.h"
#include "platform/recording_context.h"
#include "platform/view_frame.h"

namespace lumisk::bench {

// Times drawing `view` into a white `pixels` x `pixels` image, a new painter each round.
inline void drawLoop(benchmark::State& state, UIBoardView& view, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterContext context(painter);
        view.drawRect(context, viewBounds(view));
    }
}

// Times recording the drawing of `view`, which leaves out the painter's share.
inline void recordLoop(benchmark::State& state, UIBoardView& view) {
    for (auto _ : state) {
        RecordingContext context;
        view.drawRect(context, viewBounds(view));
        benchmark::DoNotOptimize(context.operations().size());
    }
}

// Times a move on a random cell of a 40 x 40 cell board (the genre's tap there), or a mouse
// click at a random point of another board (the loop board's edge nearest to it), and the
// repaint of its kept 1280 x 1280 frame that follows, which draws only what the move changed;
// `partial` is the share of repaints that did not draw the whole frame.
inline void repaintAfterMoveLoop(benchmark::State& state, UIBoardView& view) {
    auto* cells = dynamic_cast<UICellBoardView*>(&view);
    if (!viewBackgroundColor(view)) {
        setViewBackgroundColor(view, Color{1, 1, 1, 1});
    }
    // Moves are made while editing; error display turns taps into inspection.
    view.changeEditorStatus(UIBoardView::kEditorStatusEditing, std::nullopt);
    const QSize pixels(1280, 1280);
    view.drawFrame(pixels, 1.0, false);
    std::mt19937 random(7);
    const int bw = cells ? cells->boardWidth() : 0;
    const int bh = cells ? cells->boardHeight() : 0;
    const Rect bounds = viewBounds(view);
    double frames = 0;
    double partial = 0;
    for (auto _ : state) {
        if (cells) {
            const int position = static_cast<int>(random() % static_cast<unsigned>(bw * bh));
            cells->setTouchMode(cells->tapStatusX(position % bw, position / bw, false));
            cells->setTouchPos(position);
            cells->updateTouch();
        } else {
            const Touch click{
                -1,
                {bounds.x + bounds.width * static_cast<float>(random() % 1000) / 1000,
                 bounds.y + bounds.height * static_cast<float>(random() % 1000) / 1000},
                false,
                true};
            view.touchesBegan({click});
            view.touchesEnded({click});
        }
        benchmark::DoNotOptimize(view.drawFrame(pixels, 1.0));
        ++frames;
        partial += view.lastFrameWasWhole() ? 0 : 1;
    }
    state.counters["partial"] = frames > 0 ? partial / frames : 0;
}

// Makes a genre's busy n x n board in a view `points` wide.
using BoardMaker = std::function<std::unique_ptr<UIBoardView>(int n, float points)>;

// Registers the set most boards share: BM_Draw40x40Into1280 and BM_Draw10x10Into640 (drawing
// into an image, with the cell count as a counter), BM_Record40x40 (recording only) and
// BM_Repaint40x40AfterMove (a move and the partial repaint after it).
inline void registerBoardBenchmarks(const BoardMaker& makeBoard) {
    for (auto [name, n, pixels] : {std::tuple{"BM_Draw40x40Into1280", 40, 1280},
                                   std::tuple{"BM_Draw10x10Into640", 10, 640}}) {
        benchmark::RegisterBenchmark(name, [makeBoard, n = n,
                                            pixels = pixels](benchmark::State& state) {
            auto view = makeBoard(n, static_cast<float>(pixels));
            drawLoop(state, *view, pixels);
            state.counters["cells"] = n * n;
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Record40x40", [makeBoard](benchmark::State& state) {
        auto view = makeBoard(40, 1280);
        recordLoop(state, *view);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Repaint40x40AfterMove", [makeBoard](benchmark::State& state) {
        auto view = makeBoard(40, 1280);
        repaintAfterMoveLoop(state, *view);
    })->Unit(benchmark::kMillisecond);
}

// Runs the registered benchmarks with the application object fonts and widgets need, on
// the offscreen platform unless QT_QPA_PLATFORM names another.
inline int runDrawBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace lumisk::bench
