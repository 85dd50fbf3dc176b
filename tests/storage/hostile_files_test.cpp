// Files that must not hurt the game: every file the game reads, in the documents directory
// and in the bundle, replaced by something hostile (a FIFO, a directory, a link out of the
// documents directory, a device, a huge file, a key libplist aborts on, a tiny file that
// expands without bound, deep nesting, a string holding a NUL). Each loader answers its
// documented fallback at once; in the documents directory the thing is moved aside as
// "<name>.corrupt", of the same type and never deleted, and what a link points to is neither
// read nor touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <functional>

#include "storage/problem_info_loader.h"
#include "storage_test_support.h"

namespace lumisk {
namespace {

using testing::readBytes;
using testing::TemporaryStore;
using testing::writeBytes;
using testing::writeValue;

using Array = Value::Array;
using Dictionary = Value::Dictionary;

Value collectionOf(int count) {
    Array problems;
    for (int i = 0; i < count; ++i) {
        problems.emplace_back(Dictionary{{"puzzleid", 14},
                                         {"width", 3},
                                         {"height", 3},
                                         {"name", "p" + std::to_string(i)},
                                         {"question", "........."}});
    }
    return Value(std::move(problems));
}

// One file the game reads: where it lives, a good content (what a link out of the
// documents directory points to), and the loader call with a check of its fallback.
struct FileKind {
    const char* name;
    const char* file;  // relative to its directory
    bool documents;    // else the bundle
    Value good;
    std::function<bool(const ProblemInfoLoader&)> readsAsFallback;
};

const std::vector<FileKind>& fileKinds() {
    static const std::vector<FileKind> kinds = {
        {"Status", "easy.save", true,
         Value(Dictionary{{"p0", Value(Dictionary{{"completeStatus", 2}, {"bestTime", 9}})}}),
         [](const ProblemInfoLoader& loader) {
             const ProblemCollection c = loader.loadProblemCollection("easy");
             return c.problems().size() == 3 && c.mada() == 3 && c.problems()[0]->bestTime() == -1;
         }},
        {"History", "easy.save.1", true,
         Value(Array{Value(Array{"easy", 1, true, 5}), Value("0,0,1,3")}),
         [](const ProblemInfoLoader& loader) { return !loader.loadHistory("easy", 1); }},
        {"Resume", "ResumeData", true,
         Value(Array{Value(Array{"easy", 1, true, 5}), Value("0,0,1,3")}),
         [](const ProblemInfoLoader& loader) {
             // The menu stops offering it once resuming found it unusable.
             return !loader.loadResumeProblemAndHistory() && !loader.hasResumeData();
         }},
        {"LastPlayed", "LastPlayData", true, Value(Array{"easy", 2}),
         [](const ProblemInfoLoader& loader) { return !loader.lastProblem(); }},
        {"Preferences", "preference.plist", true, Value(Dictionary{{"touch_sound", true}}),
         [](const ProblemInfoLoader& loader) {
             return loader.resources().standardUserDefaults().empty();
         }},
        {"Collection", "easy.plist", false, collectionOf(3),
         [](const ProblemInfoLoader& loader) {
             return loader.loadProblemCollection("easy").problems().empty();
         }},
        {"Menu", "collections.plist", false,
         Value(Array{Value(Dictionary{{"type", "pl"}, {"key", "easy"}})}),
         [](const ProblemInfoLoader& loader) { return !loader.loadCollectionArray(); }},
    };
    return kinds;
}

// What is put at the file's place; false when this machine cannot make it (then the case
// is skipped).
struct HostileForm {
    const char* name;
    std::function<bool(const std::filesystem::path& at, const std::filesystem::path& outside)> make;
    bool documentsOnly = false;  // the bundle may follow links
};

const std::vector<HostileForm>& hostileForms() {
    static const std::vector<HostileForm> forms = {
        {"Fifo", [](const auto& at, const auto&) { return ::mkfifo(at.c_str(), 0644) == 0; }},
        {"Directory",
         [](const auto& at, const auto&) { return std::filesystem::create_directory(at); }},
        {"LinkOutOfTheDocuments",
         [](const auto& at, const auto& outside) {
             std::filesystem::create_symlink(outside, at);
             return true;
         },
         true},
        {"LinkToDevZero",
         [](const auto& at, const auto&) {
             std::filesystem::create_symlink("/dev/zero", at);
             return true;
         }},
        {"DeviceNode",
         [](const auto& at, const auto&) {
             return ::mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
         }},
        {"HugeSparseFile",
         [](const auto& at, const auto&) {
             writeBytes(at, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>");
             std::filesystem::resize_file(at, std::uintmax_t{1} << 30);
             return true;
         }},
        {"Utf16KeyWithNul",
         [](const auto& at, const auto&) {
             writeBytes(at, testing::utf16NulKey());
             return true;
         }},
        {"ExpansionBomb",
         [](const auto& at, const auto&) {
             writeBytes(at, testing::arrayChain(40, 2));  // 2^40 nodes from 400 bytes
             return true;
         }},
        {"DeepNesting",
         [](const auto& at, const auto&) {
             writeBytes(at, testing::deepXml(100000));
             return true;
         }},
        // The good content with one more string, holding a NUL (found by fuzzing): libplist
        // reads it, but no property list can hold it, so a file taken in could never be
        // written back and every later save of it would fail.
        {"StringWithNul",
         [](const auto& at, const auto& outside) {
             std::string bytes = readBytes(outside);
             const std::size_t plistEnd = bytes.rfind("</");
             const std::size_t topEnd = bytes.rfind("</", plistEnd - 1);
             const bool dictionary = bytes.compare(topEnd, 7, "</dict>") == 0;
             bytes.insert(topEnd, std::string(dictionary ? "<key>x</key>" : "") +
                                      std::string("<string>a\0b</string>", 20));
             writeBytes(at, bytes);
             return true;
         }},
    };
    return forms;
}

struct HostileFileCase {
    std::size_t kind;
    std::size_t form;
};

class HostileFile : public ::testing::TestWithParam<HostileFileCase> {};

TEST_P(HostileFile, ReadsAsTheFallbackAndIsMovedAsideNotDeleted) {
    const FileKind& kind = fileKinds()[GetParam().kind];
    const HostileForm& form = hostileForms()[GetParam().form];
    TemporaryStore store;
    if (std::string_view(kind.file) != "easy.plist") {
        writeValue(store.bundle() / "easy.plist", collectionOf(3));
    }
    const std::filesystem::path outside = store.root() / "outside.plist";
    writeValue(outside, kind.good);
    const std::string outsideBytes = readBytes(outside);
    const std::filesystem::path at =
        (kind.documents ? store.documents() : store.bundle()) / kind.file;
    if (!form.make(at, outside)) {
        GTEST_SKIP() << "cannot make a " << form.name << " here";
    }
    std::error_code error;
    const auto type = std::filesystem::symlink_status(at, error).type();

    EXPECT_TRUE(kind.readsAsFallback(store.loader()));

    std::filesystem::path aside = at;
    aside += ".corrupt";
    if (kind.documents) {
        EXPECT_EQ(std::filesystem::symlink_status(at, error).type(),
                  std::filesystem::file_type::not_found);
        EXPECT_EQ(std::filesystem::symlink_status(aside, error).type(), type);
    } else {
        EXPECT_EQ(std::filesystem::symlink_status(at, error).type(), type);  // not ours to move
    }
    EXPECT_EQ(readBytes(outside), outsideBytes);
}

std::vector<HostileFileCase> everyKindAndForm() {
    std::vector<HostileFileCase> cases;
    for (std::size_t k = 0; k < fileKinds().size(); ++k) {
        for (std::size_t f = 0; f < hostileForms().size(); ++f) {
            if (fileKinds()[k].documents || !hostileForms()[f].documentsOnly) {
                cases.push_back({k, f});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(everyKindAndForm()),
                         [](const auto& info) {
                             return std::string(fileKinds()[info.param.kind].name) +
                                    hostileForms()[info.param.form].name;
                         });

// The good content of every kind reads as itself, so the fallbacks above are not vacuous.
TEST(HostileFile, GoodFilesOfEveryKindAreRead) {
    for (const FileKind& kind : fileKinds()) {
        TemporaryStore store;
        writeValue(store.bundle() / "easy.plist", collectionOf(3));
        writeValue((kind.documents ? store.documents() : store.bundle()) / kind.file, kind.good);
        EXPECT_FALSE(kind.readsAsFallback(store.loader())) << kind.name;
    }
}

}  // namespace
}  // namespace lumisk
