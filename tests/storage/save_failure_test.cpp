// Every write of the save store on a disk that refuses it: a documents directory that is no
// directory, a write that fails half-way, a read-only file system and a full one (the last
// two on a small tmpfs of this process's own, when the machine lets a test mount one). Each
// write reports the failure with the system's reason, and nothing saved before is lost.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "storage/atomic_write.h"
#include "storage/problem_info_loader.h"
#include "storage_test_support.h"

namespace lumisk {
namespace {

using testing::listDirectory;
using testing::readBytes;
using testing::TemporaryStore;
using testing::writeBytes;
using testing::writeValue;

using Array = Value::Array;
using Dictionary = Value::Dictionary;

enum class Disk { kNotADirectory, kFailsHalfWay, kReadOnly, kFull };

const char* diskName(Disk disk) {
    switch (disk) {
        case Disk::kNotADirectory:
            return "NotADirectory";
        case Disk::kFailsHalfWay:
            return "FailsHalfWay";
        case Disk::kReadOnly:
            return "ReadOnly";
        case Disk::kFull:
            return "Full";
    }
    return "?";
}

// The reason each disk gives, as the player reads it.
const char* diskReason(Disk disk) {
    switch (disk) {
        case Disk::kNotADirectory:
            return "Not a directory";
        case Disk::kReadOnly:
            return "Read-only file system";
        default:
            return "No space left on device";
    }
}

// Mounts a tmpfs of `kilobytes` on `directory`, in a mount namespace of this process alone,
// so nothing is left mounted when the test ends however it ends. False when the machine
// does not allow it (not root, no namespaces, a container without the capability).
bool mountPrivateTmpfs(const std::filesystem::path& directory, int kilobytes) {
    static const bool privateNamespace =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    if (!privateNamespace) {
        return false;
    }
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    return ::mount("tmpfs", directory.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Fills the file system of `directory` until it takes no more bytes.
void fillUp(const std::filesystem::path& directory) {
    const int fd = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // A last byte-sized tail so not even a small file fits.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

std::shared_ptr<Problem> problem(int cono) {
    return Problem::parseProblem(Value(Dictionary{{"puzzleid", 14},
                                                  {"width", 7},
                                                  {"height", 7},
                                                  {"level", 1},
                                                  {"name", "p" + std::to_string(cono)},
                                                  {"question", "......."}}),
                                 "easy", cono);
}

Value savedHistory(int cono, bool flag, int clock, const char* moves) {
    Array saved{Value(Array{"easy", cono, flag, clock})};
    if (moves != nullptr) {
        saved.emplace_back(moves);
    }
    return Value(std::move(saved));
}

// The game as it stood before the write: p3 saved unfinished with its moves, p1 saved for
// resuming, the settings.
void writeSavedGame(const std::filesystem::path& documents) {
    writeValue(documents / "easy.save.3", savedHistory(3, true, 40, "0,1,0,5"));
    writeValue(documents / "ResumeData", savedHistory(1, true, 12, "1,1,0,2"));
    writeValue(documents / "LastPlayData", Value(Array{"easy", 1}));
    writeValue(documents / "easy.save",
               Value(Dictionary{
                   {"p3", Value(Dictionary{{"completeStatus", 1}, {"saveTimerCount", 40}})}}));
    writeValue(documents / "preference.plist", Value(Dictionary{{"touch_sound", true}}));
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& directory) {
    std::map<std::string, std::string> files;
    for (const std::string& name : listDirectory(directory)) {
        files[name] = readBytes(directory / name);
    }
    return files;
}

struct WriteCase {
    const char* name;
    std::function<WriteResult(const ProblemInfoLoader&)> write;
};

const WriteCase kWrites[] = {
    {"QuitAndSave",
     [](const ProblemInfoLoader& loader) {
         auto p = problem(3);
         p->setSaveTimerCount(75);
         return loader.saveDataBoard(*p, *savedHistory(3, true, 75, "0,1,0,5@2,1,0,70").array(),
                                     *savedHistory(3, false, 75, nullptr).array());
     }},
    {"Solve",
     [](const ProblemInfoLoader& loader) {
         auto p = problem(3);
         p->setStatus(kStatusSolved);
         p->setBestTime(90);
         p->setBestStep(2);
         p->setCompleteCount(1);
         return loader.updateComplete(*p);
     }},
    {"Suspend",
     [](const ProblemInfoLoader& loader) {
         return loader.saveResumeDataBoard(*savedHistory(3, true, 50, "0,1,0,5@4,1,0,49").array());
     }},
    {"Progress",
     [](const ProblemInfoLoader& loader) {
         return loader.saveProblemCollectionStatus(*problem(2));
     }},
    {"Settings",
     [](const ProblemInfoLoader& loader) {
         return loader.resources().updateUserDefaults(Dictionary{{"touch_sound", false}});
     }},
    {"OpenAProblem",
     [](const ProblemInfoLoader& loader) {
         WriteResult written;
         loader.startProblem("easy", 2, &written);
         return written;
     }},
};

void PrintTo(const WriteCase& write, std::ostream* out) {
    *out << write.name;
}
void PrintTo(Disk disk, std::ostream* out) {
    *out << diskName(disk);
}

class SaveFailure : public ::testing::TestWithParam<std::tuple<Disk, WriteCase>> {
protected:
    void TearDown() override {
        if (mounted_) {
            ::umount2(store_.documents().c_str(), MNT_DETACH);
        }
    }

    // Makes the documents directory refuse writes the way `disk` does, with the saved game
    // in it where the disk can hold one. False when the machine does not allow it.
    bool prepare(Disk disk) {
        const std::filesystem::path documents = store_.documents();
        switch (disk) {
            case Disk::kNotADirectory: {
                // A documents path below a regular file: every write fails, also for root.
                writeBytes(store_.root() / "file", "x");
                notADirectory_.emplace(StoreDirectories{
                    .bundle = store_.bundle(), .documents = store_.root() / "file" / "documents"});
                return true;
            }
            case Disk::kFailsHalfWay:
                writeSavedGame(documents);
                store_.resources().setWriteFaultForTesting(WriteFault{100, ENOSPC});
                return true;
            case Disk::kReadOnly:
                if (!mountPrivateTmpfs(documents, 256)) {
                    return false;
                }
                mounted_ = true;
                writeSavedGame(documents);
                return ::mount(nullptr, documents.c_str(), nullptr, MS_REMOUNT | MS_RDONLY,
                               nullptr) == 0;
            case Disk::kFull:
                if (!mountPrivateTmpfs(documents, 64)) {
                    return false;
                }
                mounted_ = true;
                writeSavedGame(documents);
                fillUp(documents);
                return true;
        }
        return false;
    }

    // The store the write goes to: a documents directory under a regular file, or the
    // temporary one.
    const ProblemInfoLoader& loader() const {
        return notADirectory_ ? *notADirectory_ : store_.loader();
    }

    TemporaryStore store_;
    std::optional<ProblemInfoLoader> notADirectory_;
    bool mounted_ = false;
};

TEST_P(SaveFailure, IsReportedWithItsReasonAndKeepsWhatWasSaved) {
    const auto& [disk, write] = GetParam();
    if (!prepare(disk)) {
        GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
    }
    const auto before = snapshot(store_.documents());
    const WriteResult result = write.write(loader());
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find(diskReason(disk)), std::string::npos) << result.error;

    auto after = snapshot(store_.documents());
    if (std::string(write.name) == "OpenAProblem" && before.contains("ResumeData")) {
        // Opening a problem drops the game saved for resuming where the disk allows that.
        after.emplace("ResumeData", before.at("ResumeData"));
    }
    EXPECT_EQ(after, before) << "a failed write changed the files";
}

INSTANTIATE_TEST_SUITE_P(Disks, SaveFailure,
                         ::testing::Combine(::testing::Values(Disk::kNotADirectory,
                                                              Disk::kFailsHalfWay, Disk::kReadOnly,
                                                              Disk::kFull),
                                            ::testing::ValuesIn(kWrites)),
                         [](const auto& info) {
                             return std::string(diskName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The fault stops a write after a given number of bytes: the temporary file goes, the old
// file stays whole, and the next write without the fault succeeds.
TEST(AtomicWrite, WriteThatFailsHalfWayNamesTheFileAndLeavesNoTrace) {
    TemporaryStore store;
    const auto path = store.documents() / "ResumeData";
    writeValue(path, savedHistory(1, true, 12, "1,1,0,2"));
    const std::string before = readBytes(path);
    for (const std::size_t afterBytes : {std::size_t{0}, std::size_t{1}, std::size_t{150}}) {
        const WriteResult result =
            writePropertyList(path, savedHistory(1, true, 99, "1,1,0,2@2,0,1,98"),
                              kMaxPropertyListBytes, WriteFault{afterBytes, EIO});
        EXPECT_EQ(result.error, std::string("ResumeData: ") + std::strerror(EIO)) << afterBytes;
        EXPECT_EQ(readBytes(path), before) << afterBytes;
        EXPECT_EQ(listDirectory(store.documents()), std::set<std::string>{"ResumeData"});
    }
    EXPECT_TRUE(writePropertyList(path, savedHistory(1, true, 99, "1,1,0,2")));
}

// With no documents directory there is nowhere to save: the writes say so.
TEST(NoDocumentsDirectory, WritesFailWithTheReason) {
    const ProblemInfoLoader loader(StoreDirectories{});
    EXPECT_EQ(loader.saveResumeDataBoard(*savedHistory(1, true, 1, "").array()).error,
              "no documents directory");
    EXPECT_EQ(loader.resources().updateUserDefaults({}).error, "no documents directory");
    // Nothing to write is no failure.
    EXPECT_TRUE(loader.saveResumeDataBoard(Array{}));
}

// The fault set for testing is the store's own: another store writes on.
TEST(WriteFault, BelongsToOneStore) {
    TemporaryStore failing;
    TemporaryStore other;
    failing.resources().setWriteFaultForTesting(WriteFault{0, ENOSPC});
    const Array saved = *savedHistory(1, true, 1, "1,1,0,2").array();
    EXPECT_EQ(failing.loader().saveResumeDataBoard(saved).error,
              std::string("ResumeData: ") + std::strerror(ENOSPC));
    EXPECT_TRUE(listDirectory(failing.documents()).empty());
    EXPECT_TRUE(other.loader().saveResumeDataBoard(saved));
    failing.resources().setWriteFaultForTesting(std::nullopt);
    EXPECT_TRUE(failing.loader().saveResumeDataBoard(saved));
}

}  // namespace
}  // namespace lumisk
