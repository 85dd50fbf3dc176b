// Saving during play on a 10 x 10 light-and-block board holding 500 moves: one whole save
// of the game (the snapshot and the atomic write with its flushes, as the worker thread
// makes it), the share of a save that runs on the user-interface thread (the snapshot and
// its hand-over), and a move and its undo through the game screen's rules object with saving
// during play on and off, whose difference is the latency that saving adds to two changes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>

#include "bench/gui/draw_bench_support.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "storage/background_writer.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace {

using namespace lumisk;
using L = LumiskBoardData;

constexpr int kSide = 10;
constexpr int kMoves = 500;

// A game screen over a temporary bundle and documents directory, showing a 10 x 10 board
// without blocks on which 500 moves were made.
class SavingGame {
public:
    SavingGame()
        : store_(StoreDirectories{.bundle = bundle_.path().toStdString(),
                                  .documents = documents_.path().toStdString()}) {
        const Value::Dictionary entry{
            {"puzzleid", Value(14)}, {"name", Value("bench")},
            {"width", Value(kSide)}, {"height", Value(kSide)},
            {"level", Value(1)},     {"question", Value(std::string(kSide * kSide, '9'))}};
        writePropertyList(std::filesystem::path(bundle_.path().toStdString()) / "bench.plist",
                          Value(Value::Array{Value(entry)}));
        screen_.setSaveStore(store_);
        screen_.view();
        screen_.loadProblem(store_.loadProblemCollection("bench").problems().at(0), false);
        for (int i = 0; i < kMoves; ++i) {
            move(i);
        }
    }
    ~SavingGame() { screen_.flushAutosave(); }

    // Move i: a light, then a dot, on cell i mod 100; every one is a real change.
    bool move(int i) {
        const int cell = i % (kSide * kSide);
        const int status = (i / (kSide * kSide)) % 2 == 0 ? L::kLight : L::kDot;
        return data().updateStatus(status, i, cell % kSide, cell / kSide);
    }
    LumiskBoardData& data() { return *screen_.lumiskBoardView()->boardData(); }
    UIBoardViewController& screen() { return screen_; }
    const ProblemInfoLoader& store() const { return store_; }
    bool ok() { return static_cast<int>(data().operationStatus().size()) == kMoves; }

private:
    QTemporaryDir bundle_;
    QTemporaryDir documents_;
    ProblemInfoLoader store_;
    UILumiskBoardViewController screen_;
};

// The whole save as the worker makes it: snapshot, XML, temporary file, flush, rename,
// directory flush.
void BM_Save10x10With500Moves(benchmark::State& state) {
    SavingGame game;
    if (!game.ok()) {
        state.SkipWithError("the moves were not made");
        return;
    }
    for (auto _ : state) {
        if (!game.store().saveResumeDataBoard(game.data().saveHistory(true))) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_Save10x10With500Moves)->Unit(benchmark::kMicrosecond);

// What a save costs the user-interface thread: the snapshot and handing it to the worker.
void BM_SaveShareOnTheInterfaceThread(benchmark::State& state) {
    SavingGame game;
    BackgroundWriter writer;
    for (auto _ : state) {
        writer.submit([&game, snapshot = game.data().saveHistory(true)] {
            return game.store().saveResumeDataBoard(snapshot);
        });
    }
    writer.flush();
}
BENCHMARK(BM_SaveShareOnTheInterfaceThread)->Unit(benchmark::kMicrosecond);

// A move and its undo with saving during play on (each change arms the screen's save timer)
// or off (no listener), so the history keeps its 500 moves; the screen's event loop does not
// run, as between two touches.
void BM_MoveAndUndo(benchmark::State& state) {
    SavingGame game;
    if (state.range(0) == 0) {
        game.data().setChangeListener(nullptr);
    }
    const int status = game.data().answerStateX(0, 0) == L::kLight ? L::kDot : L::kLight;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.data().updateStatus(status, kMoves, 0, 0));
        benchmark::DoNotOptimize(game.data().undoStatus());
    }
}
BENCHMARK(BM_MoveAndUndo)->ArgName("autosave")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    return lumisk::bench::runDrawBenchmarks(argc, argv);
}
