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
#include <tuple>

#include "board/ui_board_view.h"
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

// Makes a genre's busy n x n board in a view `points` wide.
using BoardMaker = std::function<std::unique_ptr<UIBoardView>(int n, float points)>;

// Registers the set most boards share: BM_Draw40x40Into1280 and BM_Draw10x10Into640 (drawing
// into an image, with the cell count as a counter) and BM_Record40x40 (recording only).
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
