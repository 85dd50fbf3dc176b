// Fuzz target: the bytes of the resume file, beside a real history file of the shipped
// "sample" collection, resumed as the menu's resume row does it: the problem and history
// loaded into the genre's rules, the clock restarted at the saved count and ticking. The
// game is then saved for resuming again and must come back with the same moves. Any
// bytes must resume a game or give nothing, never a crash or undefined arithmetic.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/board_data.h"
#include "core/timer_logic.h"
#include "fuzz/fuzz_support.h"
#include "genres/genre_registry.h"
#include "storage/problem_info_loader.h"
#include "tests/core/manual_scheduler.h"

namespace {

// A saved history of problem 0 of "sample", as the game writes one on quit and save.
constexpr std::string_view kSampleHistory =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<array>
	<array>
		<string>sample</string>
		<integer>0</integer>
		<true/>
		<integer>12</integer>
	</array>
	<string>1,0,1,3@7,0,2,5@7,2,0,6@12,0,1,9</string>
</array>
</plist>
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    const fuzz::ScratchDirectories& directories =
        fuzz::useScratchDirectories(fuzz::Bundle::kShipped);
    fuzz::emptyDocuments(directories.documents);
    fuzz::writeFile(directories.documents / "sample.save.0", kSampleHistory);
    fuzz::writeFile(directories.documents / "ResumeData", fuzz::inputText(data, size));

    if (!directories.store->hasResumeData()) {
        return 0;
    }
    const std::optional<ProblemAndHistory> record =
        directories.store->loadResumeProblemAndHistory();
    if (!record || !BoardData::canLoad(*record->problem())) {
        return 0;
    }
    std::unique_ptr<BoardData> board = makeRulesFor(record->problem()->puzzle());
    if (!board) {
        return 0;  // no game screen for this puzzle id
    }
    const int clock = board->loadProblem(record->problem(), record->history());
    ManualScheduler scheduler;
    TimerLogic timer(clock, scheduler, [](const std::string&) {});
    scheduler.tick();
    scheduler.tick();
    board->compleateCheck();

    // Suspended again: the resume file must give back the same game.
    board->problem()->setSaveTimerCount(timer.timerCount());
    if (!directories.store->saveResumeDataBoard(board->saveHistory(true))) {
        std::abort();
    }
    const std::optional<ProblemAndHistory> again = directories.store->loadResumeProblemAndHistory();
    if (!again) {
        std::abort();
    }
    std::unique_ptr<BoardData> resumed = makeRulesFor(again->problem()->puzzle());
    // A clock read from a file is held to the progress range, so one that ran past it
    // comes back at its end.
    const int expectedClock = clampProgressCount(timer.timerCount());
    if (resumed->loadProblem(again->problem(), again->history()) != expectedClock ||
        resumed->historyText() != board->historyText()) {
        std::abort();
    }
    return 0;
}
