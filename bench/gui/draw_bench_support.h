// What every board-drawing benchmark shares: drawing a view into a square image through the
// painter context, recording the same drawing, and the main() that starts Qt before the
// benchmarks. The boards themselves are each benchmark's own.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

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
