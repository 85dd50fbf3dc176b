// Fuzz target: the bytes of a collection status file ("sample.save" beside the shipped
// "sample" collection), read as the collection list reads it, then a solve of each of
// its problems stored as the game stores one. Any bytes must give progress values or
// untouched problems, never a crash or undefined arithmetic; an unreadable file is moved
// aside, not overwritten.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/board_data.h"
#include "core/timer_logic.h"
#include "fuzz/fuzz_support.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    const fuzz::ScratchDirectories& directories =
        fuzz::useScratchDirectories(fuzz::Bundle::kShipped);
    fuzz::emptyDocuments(directories.documents);
    const std::filesystem::path statusPath = directories.documents / "sample.save";
    fuzz::writeFile(statusPath, fuzz::inputText(data, size));

    const ProblemCollection collection = directories.store->loadProblemCollection("sample");
    TimerLogic::printNumberString(collection.times());
    for (const auto& problem : collection.problems()) {
        TimerLogic::printNumberString(problem->bestTime());
        // A solve at the saved clock, through the core's bookkeeping and the save store.
        BoardData board;
        board.loadProblem(problem);
        board.updateComplete(problem->saveTimerCount());
        if (!directories.store->updateComplete(*problem)) {
            std::abort();  // a scratch folder takes every write
        }
    }
    // Whatever was there, the file now holds the solves as a readable dictionary.
    if (!collection.problems().empty()) {
        const std::optional<Value> stored = readPropertyList(statusPath);
        if (!stored || !stored->isDictionary()) {
            std::abort();
        }
    }
    return 0;
}
