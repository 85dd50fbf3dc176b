// Fuzz target: the bytes of the last-played file, read as the collection list reads it to
// scroll to the problem played last. Any bytes must give a usable collection name and
// number or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    const fuzz::ScratchDirectories& directories =
        fuzz::useScratchDirectories(fuzz::Bundle::kScratch);
    fuzz::emptyDocuments(directories.documents);  // an unreadable file is moved aside
    fuzz::writeFile(directories.documents / "LastPlayData", fuzz::inputText(data, size));
    const std::optional<BaseProblem> last = directories.store->lastProblem();
    if (last && !ResourceUtility::isPlainFileName(last->collection())) {
        std::abort();  // the name would leave the documents directory
    }
    return 0;
}
