// Fuzz target: the bytes of the menu file "collections.plist" in the bundle, read as the
// top menu reads it: every collection row's collection is loaded for the icon badge and
// its title looked up. The bundle also holds a copy of the shipped "sample" collection
// for rows to name. Any bytes must give a menu, perhaps empty, never a crash.
#include <cstddef>
#include <cstdint>

#include "core/application_badge.h"
#include "fuzz/fuzz_support.h"
#include "storage/problem_info_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumisk;
    const fuzz::ScratchDirectories& directories =
        fuzz::useScratchDirectories(fuzz::Bundle::kScratch);
    static const bool copied = std::filesystem::copy_file(
        std::filesystem::path(LUMISK_BUNDLE_DIR) / "sample.plist",
        directories.bundle / "sample.plist", std::filesystem::copy_options::overwrite_existing);
    (void)copied;
    fuzz::writeFile(directories.bundle / "collections.plist", fuzz::inputText(data, size));
    const std::optional<Value::Array> menu = directories.store->loadCollectionArray();
    if (!menu) {
        return 0;
    }
    int badge = 0;
    for (const Value& item : *menu) {
        const Value* type = item.find("type");
        const Value* key = item.find("key");
        if (type == nullptr || type->string() == nullptr || *type->string() != "pl" ||
            key == nullptr || key->string() == nullptr) {
            continue;
        }
        const ProblemCollection collection =
            directories.store->loadProblemCollection(*key->string());
        badge += collection.mada() + collection.totyu();
        directories.store->findCollectionName(*key->string());
    }
    ApplicationBadge::setNumber(badge);
    return 0;
}
