// The child of the kill test: plays a 10 x 10 board and saves it the way the game screen
// does, until it is killed. It removes the temporary files of interrupted saves, resumes the game
// saved for resuming (or opens problem 0 of the collection "kill"), then makes one move a
// millisecond: move k sets position k mod 100 to k + 1 at clock k, and once the history holds
// kRestartAt moves the board is restarted (the clock, k, runs on). Changes are gathered for
// DELAY_MS, then the snapshot of the whole game goes to a BackgroundWriter as the resume file;
// every 5th save also stores the problem's progress. It reports on standard output, one line per
// event:
//   r K        ready, the game resumed at clock K
//   m K T      K moves made at CLOCK_MONOTONIC T nanoseconds (every 25th move)
//   a K        the resume file at clock K is on disk
//   s K        the progress with clock K is on disk
//   e TEXT     a save failed
//   save_kill_child BUNDLE DOCUMENTS DELAY_MS
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "core/board_data.h"
#include "storage/background_writer.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace {

using namespace lumisk;
using Clock = std::chrono::steady_clock;

// The most moves the history holds before the board is restarted.
constexpr std::size_t kRestartAt = 500;

long long monotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: save_kill_child BUNDLE DOCUMENTS DELAY_MS\n", stderr);
        return 2;
    }
    const ProblemInfoLoader store(StoreDirectories{.bundle = argv[1], .documents = argv[2]});
    const auto delay = std::chrono::milliseconds(std::atoi(argv[3]));
    store.resources().removeLeftoverSaves();  // as the game does at start

    BoardData board;
    int moves = 0;
    if (const auto resumed = store.loadResumeProblemAndHistory()) {
        moves = board.loadProblem(resumed->problem(), resumed->history());
    } else {
        const ProblemCollection collection = store.loadProblemCollection("kill");
        if (collection.problems().empty()) {
            std::fputs("save_kill_child: no collection \"kill\" in the bundle\n", stderr);
            return 1;
        }
        store.startProblem("kill", 0);
        board.loadProblem(collection.problems()[0]);
    }
    ::dprintf(STDOUT_FILENO, "r %d\n", moves);

    // As the game screen: a change arms the deadline, the deadline takes the snapshot.
    std::optional<Clock::time_point> deadline;
    board.setChangeListener([&deadline, delay] {
        if (!deadline) {
            deadline = Clock::now() + delay;
        }
    });
    BackgroundWriter writer([](const WriteResult& result) {
        if (!result) {
            ::dprintf(STDOUT_FILENO, "e %s\n", result.error.c_str());
        }
    });
    int saves = 0;
    for (;;) {
        if (board.operationStatus().size() == kRestartAt) {
            board.clearStatus();
        } else {
            board.updateStatus(CellStatus::integer(moves + 1), moves, moves % 100);
            ++moves;
        }
        if (moves % 25 == 0) {
            ::dprintf(STDOUT_FILENO, "m %d %lld\n", moves, monotonicNanoseconds());
        }
        if (deadline && Clock::now() >= *deadline) {
            deadline.reset();
            board.problem()->setSaveTimerCount(moves);
            const bool progress = ++saves % 5 == 0;
            const std::shared_ptr<Problem> problem = board.problem();
            if (progress) {
                problem->setStatus(kStatusUnfinished);
            }
            const Problem record = *problem;
            writer.submit(
                [&store, snapshot = board.saveHistory(true), count = moves, progress, record] {
                    WriteResult saved = store.saveResumeDataBoard(snapshot);
                    if (saved) {
                        ::dprintf(STDOUT_FILENO, "a %d\n", count);
                    }
                    if (saved && progress) {
                        saved = store.saveProblemCollectionStatus(record);
                        if (saved) {
                            ::dprintf(STDOUT_FILENO, "s %d\n", count);
                        }
                    }
                    return saved;
                });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
