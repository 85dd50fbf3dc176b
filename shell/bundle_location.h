// Where the program finds its resource bundle: installed beside it (<prefix>/bin/lumisk
// with <prefix>/share/lumisk), or in the source tree it was built from.
#pragma once

#include <filesystem>
#include <optional>

namespace lumisk {

// The bundle directory for the program at `executable`: the installed one when it holds
// the menu file, else `builtTree` when that holds it; null when neither does.
std::optional<std::filesystem::path> findBundleDirectory(const std::filesystem::path& executable,
                                                         const std::filesystem::path& builtTree);

// The installed bundle's place relative to the program's directory.
inline constexpr const char* kInstalledBundle = "../share/lumisk";

}  // namespace lumisk
