// The atomic file write: temporary file, flush, rename, directory flush.
#include "storage/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace lumisk {

namespace {

// The temporary files: "." + the file's name + this, which mkstemp fills with six letters
// or digits.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// Writes all of `bytes` to `fd`; false with errno set when the system (or `fault`) refuses
// part of it.
bool writeAll(int fd, std::string_view bytes, const std::optional<WriteFault>& fault) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (fault) {
            if (done >= fault->afterBytes) {
                errno = fault->errorNumber;
                return false;
            }
            chunk = std::min(chunk, fault->afterBytes - done);
        }
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (fault && done >= fault->afterBytes) {
        errno = fault->errorNumber;  // the fault also stands for a failing flush
        return false;
    }
    return true;
}

}  // namespace

WriteResult WriteResult::systemFailure(const std::filesystem::path& path, int errorNumber) {
    std::string why = path.filename().string();
    why += ": ";
    why += std::strerror(errorNumber);
    return failure(std::move(why));
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const std::optional<WriteFault>& fault) {
    if (path.empty() || !path.has_filename()) {
        return WriteResult::failure("no file name");
    }
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string hidden(".");
    hidden += path.filename().string();
    hidden += kTemporarySuffix;
    std::string temporary = (directory / hidden).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return WriteResult::systemFailure(path, errno);
    }
    // A symbolic link is replaced by the new file, not followed, so it lends no mode.
    struct stat old {};
    const mode_t mode =
        ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0644;
    int error = 0;
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes, fault) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return WriteResult::systemFailure(path, error);
    }
    // The rename itself is made durable by flushing the directory; a failure here leaves
    // the new file in place, so it is not reported.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return WriteResult::success();
}

WriteResult removeFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return WriteResult::systemFailure(path, errno);
    }
    return WriteResult::success();
}

void ignoreFileSizeLimitSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool isTemporaryFileName(std::string_view fileName) {
    const std::size_t random = kTemporarySuffix.size() - 1;
    if (fileName.size() < 2 + kTemporarySuffix.size() || fileName[0] != '.' ||
        fileName[fileName.size() - kTemporarySuffix.size()] != '.') {
        return false;
    }
    for (const char c : fileName.substr(fileName.size() - random)) {
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

int removeLeftoverTemporaryFiles(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    int removed = 0;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path& entry = it->path();
        std::error_code ignored;
        if (isTemporaryFileName(entry.filename().string()) &&
            std::filesystem::symlink_status(entry, ignored).type() ==
                std::filesystem::file_type::regular &&
            std::filesystem::remove(entry, ignored)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace lumisk
