// Shared by the storage tests: a temporary directory tree that stands in for the resource
// bundle and the documents directory, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk::testing {

// Makes <tmp>/bundle and <tmp>/documents, points ResourceUtility at them, and takes all of
// it away again (directories reset to none) when it goes.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumisk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        root_ = pattern;
        std::filesystem::create_directories(bundle());
        std::filesystem::create_directories(documents());
        ResourceUtility::setBundleDirectory(bundle());
        ResourceUtility::setDocumentsDirectory(documents());
    }
    ~TemporaryStore() {
        ResourceUtility::setBundleDirectory({});
        ResourceUtility::setDocumentsDirectory({});
        std::error_code ignored;
        std::filesystem::permissions(documents(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path bundle() const { return root_ / "bundle"; }
    std::filesystem::path documents() const { return root_ / "documents"; }

private:
    std::filesystem::path root_;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Writes `value` with the writer under test; the test fails when it cannot.
inline void writeValue(const std::filesystem::path& path, const Value& value) {
    ASSERT_TRUE(writePropertyList(path, value)) << path;
}

// The names of the entries of a directory.
inline std::set<std::string> listDirectory(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace lumisk::testing
