// Scratch directories and file writing for the fuzz targets that read files.
#include "fuzz/fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

#include "storage/resource_utility.h"

namespace lumisk::fuzz {

namespace {

// ScratchRoot names its folder with this prefix and the stale scan looks for it. The process id
// must follow it directly, as the scan reads the number from there.
constexpr std::string_view kScratchPrefix = "lumisk-fuzz-";

// Removes the scratch folders "lumisk-fuzz-<pid>-..." in `base` whose process is gone: a
// run that crashed, or a child of a forking run that was killed, leaves its folder behind.
void removeStaleScratchFolders(const std::filesystem::path& base) {
    std::error_code error;
    // A base that cannot be opened gives an empty loop, so cleaning up is skipped and the run goes
    // on.
    for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kScratchPrefix)) {
            continue;
        }
        // Reading stops at the dash: "lumisk-fuzz-4711-Ab12Cd" gives 4711. A name without digits
        // gives 0, which the test below drops, since kill() takes 0 and negative numbers as
        // process groups.
        const long pid = std::strtol(name.c_str() + kScratchPrefix.size(), nullptr, 10);
        // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH means it
        // is gone; EPERM means it runs under another user, so its folder stays.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

// The scratch folder of the run; removes itself at exit.
struct ScratchRoot {
    std::filesystem::path root;
    ScratchRoot() {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error)) {
            base = std::filesystem::temp_directory_path();
        }
        removeStaleScratchFolders(base);
        std::string pattern =
            (base / (std::string(kScratchPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
                .string();
        // mkdtemp() replaces the X's in place, so `pattern` must be a writable string and holds
        // the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("lumisk fuzz: cannot make a scratch folder");
            std::abort();
        }
        root = pattern;
    }
    ~ScratchRoot() {
        // The overload with an error code reports a failed removal without throwing, which would
        // end the program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

}  // namespace

const ScratchDirectories& useScratchDirectories(Bundle bundle) {
    // Constructed before `directories` and so destroyed after it: the store is gone before its
    // folder is removed.
    static const ScratchRoot scratch;
    // Initialised once, so `bundle` counts only in the first call; a later call with the other
    // kind still gets the first one's folders.
    static const ScratchDirectories directories = [&] {
        ScratchDirectories made{bundle == Bundle::kShipped
                                    ? std::filesystem::path(LUMISK_BUNDLE_DIR)
                                    : scratch.root / "bundle",
                                scratch.root / "documents", nullptr};
        std::filesystem::create_directories(scratch.root / "bundle");
        std::filesystem::create_directories(made.documents);
        made.store = std::make_unique<const ProblemInfoLoader>(
            StoreDirectories{.bundle = made.bundle, .documents = made.documents});
        return made;
    }();
    return directories;
}

void emptyDocuments(const std::filesystem::path& documents) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(documents, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing forces buffered bytes out, so a full disk shows here; a failed open has already set
    // the same failure state.
    if (!out.flush()) {
        std::fprintf(stderr, "lumisk fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

}  // namespace lumisk::fuzz
