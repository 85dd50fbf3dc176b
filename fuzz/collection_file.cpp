// Fuzz target: the bytes of a collection file (XML or binary property list) in the bundle,
// read as the collection list reads it, with the texts a list row shows. Any bytes must
// give a collection, perhaps empty, never a crash. Built twice, with an XML and a binary
// seed corpus.
#include <cstddef>
#include <cstdint>

#include "core/timer_logic.h"
#include "fuzz/fuzz_support.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    const fuzz::ScratchDirectories& directories =
        fuzz::useScratchDirectories(fuzz::Bundle::kScratch);
    fuzz::writeFile(directories.bundle / "fuzz.plist", fuzz::inputText(data, size));
    const ProblemCollection collection = directories.store->loadProblemCollection("fuzz");
    for (const auto& problem : collection.problems()) {
        if (problem->standardTime()) {
            ResourceUtility::formatStandardTime(*problem->standardTime(), "en");
        }
        TimerLogic::printNumberString(problem->bestTime());
    }
    TimerLogic::printJaNumberString(collection.times());
    return 0;
}
