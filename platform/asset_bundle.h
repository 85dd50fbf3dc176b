// The resource bundle the screens take their pictures (bundle_image.h), string tables
// (localized_string.h), sounds and pages from. The application names it once at start-up,
// the same directory its save store reads the collections from; tests name their temporary
// one. Not for the player's files: those are the save store's (storage/problem_info_loader.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace lumisk {

// Names the bundle; empty (the default) means there is none and every asset is missing.
void setAssetBundle(std::filesystem::path directory);
const std::filesystem::path& assetBundle();
// ResourceUtility::bundleResourcePath() in the asset bundle: the file `name` + "." + `type`
// inside the bundle's relative `directory`; null when there is no such file.
std::optional<std::filesystem::path> assetPath(std::string_view name, std::string_view type,
                                               std::string_view directory = {});

}  // namespace lumisk
