// Shared by the storage tests: a temporary directory tree that stands in for the resource
// bundle and the documents directory, small file helpers, and hand-made hostile bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk::testing {

// A new temporary directory; empty (with a test failure) when none could be made.
inline std::filesystem::path makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumisk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return {};
    }
    return pattern;
}

// Makes <tmp>/bundle and <tmp>/documents and a save store over them (loader(), with its
// resources()), and takes all of it away again when it goes.
class TemporaryStore {
public:
    TemporaryStore()
        : root_(makeTemporaryDirectory()),
          loader_(StoreDirectories{.bundle = bundle(), .documents = documents()}) {
        std::filesystem::create_directories(bundle());
        std::filesystem::create_directories(documents());
    }
    ~TemporaryStore() {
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
    ProblemInfoLoader& loader() { return loader_; }
    const ProblemInfoLoader& loader() const { return loader_; }
    ResourceUtility& resources() { return loader_.resources(); }
    const ResourceUtility& resources() const { return loader_.resources(); }

private:
    std::filesystem::path root_;
    ProblemInfoLoader loader_;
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

// --- Hostile bytes, hand-made to reach what libplist's own writer never produces ---

// A hand-made binary property list of `count` arrays: array i holds `refs` references to
// array i + 1 (the last one `selfRefs` references to itself, else none). Lets a test build
// nesting and sharing that libplist's own writer would not produce.
inline std::string arrayChain(std::uint32_t count, std::uint32_t refs, std::uint32_t selfRefs = 0) {
    auto put32 = [](std::string& out, std::uint64_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    };
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (std::uint32_t i = 0; i < count; ++i) {
        offsets.push_back(out.size());
        const bool last = i + 1 == count;
        const std::uint32_t n = last ? selfRefs : refs;
        out.push_back(static_cast<char>(0xA0 | n));  // n stays below 15
        for (std::uint32_t k = 0; k < n; ++k) {
            put32(out, last ? i : i + 1);
        }
    }
    const std::uint64_t tableAt = out.size();
    for (const std::uint64_t offset : offsets) {
        put32(out, offset);
    }
    out.append(6, '\0');
    out.push_back(4);  // offset size
    out.push_back(4);  // reference size
    for (const std::uint64_t v : {std::uint64_t{count}, std::uint64_t{0}, tableAt}) {
        put32(out, v >> 32);
        put32(out, v & 0xFFFFFFFFu);
    }
    return out;
}

// A binary property list with 1-byte offsets and references from the given objects; the
// first one is the top.
inline std::string binaryOf(const std::vector<std::string>& objects) {
    std::string out = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        table.push_back(static_cast<char>(out.size()));
        out += object;
    }
    const std::size_t tableAt = out.size();
    out += table;
    out.append(6, '\0');
    out.push_back(1);  // offset size
    out.push_back(1);  // reference size
    for (const std::uint64_t v :
         {std::uint64_t{objects.size()}, std::uint64_t{0}, std::uint64_t{tableAt}}) {
        for (int shift = 56; shift >= 0; shift -= 8) {
            out.push_back(static_cast<char>((v >> shift) & 0xFF));
        }
    }
    return out;
}

// A status-file-like dictionary {key: 5} whose key object is `keyObject`.
inline std::string dictionaryWithKey(std::string keyObject) {
    return binaryOf(
        {std::string("\xD1\x01\x02", 3), std::move(keyObject), std::string("\x10\x05", 2)});
}

inline std::string utf16(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        out.push_back(static_cast<char>(c >> 8));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

// libplist 2.2 aborts in plist_get_key_val on a UTF-16 key holding U+0000; 67 bytes.
inline std::string utf16NulKey() {
    return dictionaryWithKey("\x69" + utf16(std::u16string_view(u"bestTim\0e", 9)));
}

// XML nested `depth` arrays deep.
inline std::string deepXml(int depth) {
    std::string text = "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</array>";
    }
    return text + "</plist>";
}

}  // namespace lumisk::testing
