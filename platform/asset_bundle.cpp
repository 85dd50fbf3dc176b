// The one asset bundle of the running program.
#include "platform/asset_bundle.h"

#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// The path lives in a function-local static, built on the first call, so it is ready even for code
// that runs during static initialisation. Setter and readers share this one object, without a
// lock.
std::filesystem::path& bundle() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

void setAssetBundle(std::filesystem::path directory) {
    bundle() = std::move(directory);
}

const std::filesystem::path& assetBundle() {
    return bundle();
}

std::optional<std::filesystem::path> assetPath(std::string_view name, std::string_view type,
                                               std::string_view directory) {
    return ResourceUtility::bundleResourcePath(bundle(), name, type, directory);
}

}  // namespace lumisk
