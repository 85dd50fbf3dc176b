// Fuzz target: the bytes of the preference file, filled with the shipped settings
// description's defaults as at every start and read back as the settings screen and the
// game screen read it. Any bytes must give a dictionary, never a crash; a file that
// cannot be read is replaced by one holding the defaults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "storage/resource_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    const fuzz::ScratchDirectories& directories =
        fuzz::useScratchDirectories(fuzz::Bundle::kShipped);
    fuzz::emptyDocuments(directories.documents);
    fuzz::writeFile(directories.documents / "preference.plist", fuzz::inputText(data, size));
    directories.store->resources().standardUserDefaults();
    if (!directories.store->resources().updateSettingsBundleResources()) {
        std::abort();  // a scratch folder takes every write
    }
    const Value::Dictionary defaults = directories.store->resources().standardUserDefaults();
    for (const std::string& key : directories.store->resources().standardUserDefaultsKeys()) {
        const auto it = defaults.find(key);
        if (it == defaults.end()) {
            std::abort();  // every setting has a value once the defaults are filled in
        }
        it->second.boolean();
    }
    return 0;
}
