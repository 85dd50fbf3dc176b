// Writing a whole file so that a reader, a kill or a power cut sees either the old file or
// the complete new one, and the outcome of every write as a value the caller can show.
// Knows nothing of what the bytes mean (property_list.h writes property lists with it).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lumisk {

// The outcome of a write. `error` is empty on success; otherwise it names the file and the
// system's reason ("ResumeData: No space left on device"), in English, for showing to the
// player after a localized sentence.
struct WriteResult {
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static WriteResult success() { return {}; }
    static WriteResult failure(std::string why) { return {why.empty() ? "?" : std::move(why)}; }
    // "<file name>: <strerror(errorNumber)>".
    static WriteResult systemFailure(const std::filesystem::path& path, int errorNumber);
    // The first failure of the two, or success when both succeeded.
    static WriteResult firstFailure(WriteResult first, WriteResult second) {
        return first ? second : first;
    }
};

// A failure a test makes a write meet, as a full disk or an I/O error would: the write fails
// with `errorNumber` once `afterBytes` bytes of its temporary file are written.
struct WriteFault {
    std::size_t afterBytes = 0;
    int errorNumber = 0;
};

// Writes `bytes` into a temporary file beside `path` (".<name>.XXXXXX"), flushes it to disk,
// renames it over `path` and flushes the directory. On failure the old file is left as it
// was and the temporary file is removed. A new file gets mode 0644, a replaced one keeps its
// mode. With a `fault`, the write fails as that fault says (the old file stays as well).
WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const std::optional<WriteFault>& fault = std::nullopt);

// Makes a write over the process's file-size limit (RLIMIT_FSIZE) fail with EFBIG, so that
// writeFileAtomically() reports it, instead of the SIGXFSZ signal ending the program. Call
// once at start-up; it sets the signal's disposition for the whole process.
void ignoreFileSizeLimitSignal();

// True when `fileName` has the form of writeFileAtomically()'s temporary files: "." + the
// name of the file being written + "." + six letters or digits.
bool isTemporaryFileName(std::string_view fileName);

// Removes, from `directory` itself (not its subdirectories), every regular file whose name
// isTemporaryFileName(): what writes interrupted by a kill or a power cut left. Call it
// before anything writes there. Symbolic links and other kinds of files of that name are
// left alone. Returns how many were removed.
int removeLeftoverTemporaryFiles(const std::filesystem::path& directory);

// Removes `path`; a file that is already missing is no failure.
WriteResult removeFile(const std::filesystem::path& path);

}  // namespace lumisk
