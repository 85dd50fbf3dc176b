// What the fuzz targets share: the input as text, a small reader for inputs that pack
// several fields, and scratch directories for the targets that read files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "storage/problem_info_loader.h"

namespace lumisk::fuzz {

inline std::string_view inputText(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Reads fields from the front of an input; past its end every read gives 0 or "".
class InputReader {
public:
    explicit InputReader(std::string_view bytes) : bytes_(bytes) {}

    bool empty() const { return bytes_.empty(); }
    std::uint8_t byte() {
        if (bytes_.empty()) {
            return 0;
        }
        const auto b = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    // Two bytes, the first the high one.
    int word() {
        const int high = byte();
        return high << 8 | byte();
    }
    // The next `n` bytes, or what is left when fewer remain.
    std::string_view take(std::size_t n) {
        const std::string_view taken = bytes_.substr(0, n);
        bytes_.remove_prefix(taken.size());
        return taken;
    }

private:
    std::string_view bytes_;
};

// The bundle a file-reading target works with.
enum class Bundle {
    kScratch,  // an empty scratch folder the target writes its files into
    kShipped,  // the resource bundle of the source tree, read only
};

// Creates, on first use, a scratch folder for the whole run (in memory under /dev/shm
// where the machine has it, else in the temporary directory) with a documents directory,
// and a save store made with the bundle and that documents directory. Later calls return
// the same folders and store; the folder is removed when the program ends normally, or
// else by a later run once its process is gone.
struct ScratchDirectories {
    std::filesystem::path bundle;
    std::filesystem::path documents;
    std::unique_ptr<const ProblemInfoLoader> store;
};
const ScratchDirectories& useScratchDirectories(Bundle bundle);

// Removes everything in the `documents` directory, so each input starts from nothing.
void emptyDocuments(const std::filesystem::path& documents);

// Replaces the file at `path` with `bytes`; aborts when it cannot, as the run would then
// test nothing.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lumisk::fuzz
