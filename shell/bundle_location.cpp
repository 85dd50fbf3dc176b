// Finding the resource bundle.
#include "shell/bundle_location.h"

namespace lumisk {

namespace {

// Tries two candidate directories in order and returns the first that holds the menu file: the
// place derived from the executable's resolved path, then the build tree. A lookup error counts as
// the file being absent.
bool holdsBundle(const std::filesystem::path& directory) {
    std::error_code error;
    return std::filesystem::is_regular_file(directory / "collections.plist", error);
}

}  // namespace

std::optional<std::filesystem::path> findBundleDirectory(const std::filesystem::path& executable,
                                                         const std::filesystem::path& builtTree) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::weakly_canonical(executable, error);
    if (error) {
        program = executable;
    }
    // A program at /usr/bin/lumisk gives /usr/share/lumisk.
    const std::filesystem::path installed =
        (program.parent_path() / kInstalledBundle).lexically_normal();
    if (holdsBundle(installed)) {
        return installed;
    }
    if (!builtTree.empty() && holdsBundle(builtTree)) {
        return builtTree;
    }
    return std::nullopt;
}

}  // namespace lumisk
